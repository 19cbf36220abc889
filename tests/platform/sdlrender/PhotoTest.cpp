// A photo of the game: the whole canvas in full detail whatever the screen's
// size, without the ad views and the controls, drawn from the picture as it
// stood when it was taken, on the photo's own thread, and never lost to
// quitting (PhotoThreadTest: on the photo thread, run by the tsan preset).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/device/ScreenCapture.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/MemoryPictureGallery.h"
#include "platform/media/SvgRaster.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/LeftOutOfPhoto.h"
#include "platform/ui/UI.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr Color32 kBackground{0, 0, 128, 255};
constexpr Color32 kRed{255, 0, 0, 255};

// Stripes one canvas pixel wide, black and white: at the canvas's size they
// are crisp, made smaller and drawn larger again they blur into grey.
class StripesRecipe final : public PictureRecipe {
  public:
    StripesRecipe(int w, int h) : w_(w), h_(h) {}
    int canvasWidth() const override { return w_; }
    int canvasHeight() const override { return h_; }
    std::shared_ptr<Texture> MakeAtCanvasSize(Log&) const override {
        ++made;
        auto t = Texture::Create(w_, h_);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const std::uint8_t v = x % 2 == 0 ? 0 : 255;
                t->SetPixel32(x, y, {v, v, v, 255});
            }
        }
        t->Apply();
        return t;
    }
    mutable std::atomic<int> made{0};

  private:
    int w_, h_;
};

std::shared_ptr<Texture> Solid(int w, int h, Color32 c) {
    auto tex = Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            tex->SetPixel32(x, y, c);
        }
    }
    tex->Apply();
    return tex;
}

// A screen a tenth of the canvas: a painted world sprite (red, 200 x 200
// canvas pixels about the middle), art drawn at the screen's scale (stripes,
// 400 x 200 at the top), a control and an ad view over everything.
struct PhotoScene {
    explicit PhotoScene(sdlrender::PhotoWorker::Mode photos) {
        headless::HeadlessRenderer::Options options;
        options.width = 108;
        options.height = 192;
        options.photos = photos;
        renderer.emplace(engine, options);
        engine.services().Provide<PictureGallery>(&gallery);
        engine.RegisterScene(0, "Photo", [this](Scene& s) {
            GameObject& cam = s.CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.transform().SetLocalPosition({0, 0, -10});
            cam.AddComponent<Camera>().SetBackgroundColor(Color::From(kBackground));
            paint = Solid(20, 20, kRed);
            s.CreateObject("Paint").AddComponent<SpriteRenderer>().SetSprite(
                Sprite::Whole(paint, 10));  // 2 x 2 world units: 200 canvas pixels
            auto small = Solid(40, 20, {128, 128, 128, 255});
            small->SetRecipe(recipe);
            GameObject& art = s.CreateObject("Art");
            art.transform().SetLocalPosition({540, 1700, 0});
            art.AddComponent<UIRect>().SetSize({400, 200});
            art.AddComponent<Image>().SetSprite(Sprite::Whole(small));
            GameObject& control = s.CreateObject("Control");
            control.transform().SetLocalPosition({540, 400, 0});
            control.AddComponent<UIRect>().SetSize({300, 300});
            control.AddComponent<LeftOutOfPhoto>();
            GameObject& button = s.CreateObject("Button", &control);
            button.AddComponent<UIRect>().SetSize({300, 300});
            button.AddComponent<Image>().SetColor({1, 1, 0, 1});
            GameObject& ad = s.CreateObject("Banner");
            ad.transform().SetLocalPosition({540, 100, 0});
            ad.AddComponent<UIRect>().SetSize({1080, 200});
            ad.AddComponent<Image>().SetColor({0, 1, 0, 1});
            ad.AddComponent<AdOverlay>();
        });
        engine.LoadScene(0);
        stepper.Step();
    }
    ~PhotoScene() { engine.UnloadScene(); }

    PhotoRequest Request() {
        PhotoRequest request;
        request.store = [this](const PixelBuffer& p) { return gallery.Store(p, "Name", "Text"); };
        request.thumbnailWidth = 54;
        request.thumbnailHeight = 96;
        return request;
    }

    Engine engine;
    headless::MemoryPictureGallery gallery{engine.log()};
    std::optional<headless::HeadlessRenderer> renderer;
    headless::FrameStepper stepper{engine};
    std::shared_ptr<StripesRecipe> recipe = std::make_shared<StripesRecipe>(400, 200);
    std::shared_ptr<Texture> paint;
};

Color32 At(const PixelBuffer& p, int x, int yFromBottom) {
    const std::uint8_t* px = p.At(x, p.height - 1 - yFromBottom);
    return {px[0], px[1], px[2], px[3]};
}

TEST(PhotoTest, TheWholeCanvasInFullDetailWithoutControlsOrAds) {
    PhotoScene scene(sdlrender::PhotoWorker::Mode::AtOnce);
    const std::shared_ptr<Texture> photo = scene.renderer->CapturePhoto();
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(photo->width(), 1080);
    ASSERT_EQ(photo->height(), 1920);
    const PixelBuffer p = photo->ToPixelBuffer();
    EXPECT_EQ(At(p, 540, 960), kRed);
    // The art was made again at its canvas size: every stripe crisp.
    for (int x = 400; x < 420; ++x) {
        const Color32 c = At(p, x, 1700);
        EXPECT_TRUE(c.r == 0 || c.r == 255) << "x " << x << ": " << int(c.r);
    }
    EXPECT_NE(At(p, 400, 1700), At(p, 401, 1700));
    EXPECT_EQ(At(p, 540, 400), kBackground) << "no control";
    EXPECT_EQ(At(p, 540, 100), kBackground) << "no ad";
    // The screen still shows them.
    EXPECT_EQ(scene.renderer->PixelAt(54, 40).b, 0) << "the control on the screen";
}

TEST(PhotoThreadTest, DrawnFromThePictureAsItWasTakenAndEqualToTheMainThreadsDraw) {
    PhotoScene scene(sdlrender::PhotoWorker::Mode::OwnThread);
    const std::shared_ptr<Texture> reference = scene.renderer->CapturePhoto();
    ASSERT_NE(reference, nullptr);
    AsyncOperation<PhotoOutcome> taken = scene.renderer->TakePhoto(scene.Request());
    // The game paints on while the photo is drawn: the photo keeps what was.
    Color32* px = scene.paint->mutablePixels32();
    for (int i = 0; i < 400; ++i) {
        px[i] = {255, 255, 255, 255};
    }
    scene.paint->MarkChanged({0, 0, 20, 20});
    scene.paint->Apply();
    scene.renderer->FlushPhotos();
    ASSERT_TRUE(taken.IsDone());
    const PhotoOutcome outcome = taken.await_resume();
    ASSERT_TRUE(outcome.stored.ok()) << outcome.stored.error;
    ASSERT_EQ(scene.gallery.pictures().size(), 1u);
    EXPECT_EQ(scene.gallery.pictures()[0].pixels.rgba, reference->ToPixelBuffer().rgba);
    ASSERT_NE(outcome.thumbnail, nullptr);
    EXPECT_EQ(outcome.thumbnail->width(), 54);
    EXPECT_EQ(outcome.thumbnail->height(), 96);
    EXPECT_TRUE(outcome.thumbnail->GetPixel32(27, 48).r > 200) << "the red middle, made small";
    EXPECT_EQ(scene.recipe->made, 2) << "made for each photo, not kept";
}

TEST(PhotoThreadTest, APhotoTakenJustBeforeQuittingIsStillStored) {
    std::optional<PhotoScene> scene;
    scene.emplace(sdlrender::PhotoWorker::Mode::OwnThread);
    (void)scene->renderer->TakePhoto(scene->Request());
    scene->engine.UnloadScene();
    scene->renderer.reset();  // the window goes while the photo is drawn
    ASSERT_EQ(scene->gallery.pictures().size(), 1u);
    EXPECT_EQ(At(scene->gallery.pictures()[0].pixels, 540, 960), kRed);
}

TEST(PhotoThreadTest, AFailedStoreAndAPhotoThatCannotBeDrawnComeBackAsFailures) {
    PhotoScene scene(sdlrender::PhotoWorker::Mode::OwnThread);
    scene.gallery.SetFailure("No space left on device");
    AsyncOperation<PhotoOutcome> full = scene.renderer->TakePhoto(scene.Request());
    scene.renderer->FlushPhotos();
    EXPECT_EQ(full.await_resume().stored.error, "No space left on device");

    scene.engine.UnloadScene();
    AsyncOperation<PhotoOutcome> none = scene.renderer->TakePhoto(scene.Request());
    ASSERT_TRUE(none.IsDone());
    EXPECT_FALSE(none.await_resume().stored.ok());
    EXPECT_TRUE(scene.gallery.pictures().empty());
}

// Art (librsvg) made on the photo thread while the game goes on making its
// own pictures on the main thread.
class SvgRecipe final : public PictureRecipe {
  public:
    int canvasWidth() const override { return 400; }
    int canvasHeight() const override { return 200; }
    std::shared_ptr<Texture> MakeAtCanvasSize(Log& log) const override {
        return SvgRaster::Rasterize(kSvg, 400, 200, log, "stripes");
    }
    static constexpr const char* kSvg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 200'>"
        "<rect width='400' height='200' fill='#fff'/><circle cx='200' cy='100' r='90' "
        "fill='#000'/></svg>";
};

TEST(PhotoThreadTest, ArtIsMadeWhileTheGameMakesItsOwn) {
    PhotoScene scene(sdlrender::PhotoWorker::Mode::OwnThread);
    auto art = Solid(40, 20, {128, 128, 128, 255});
    art->SetRecipe(std::make_shared<SvgRecipe>());
    scene.engine.scene()->FindObject("Art")->GetComponent<Image>()->SetSprite(Sprite::Whole(art));
    AsyncOperation<PhotoOutcome> taken = scene.renderer->TakePhoto(scene.Request());
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(SvgRaster::Rasterize(SvgRecipe::kSvg, 200, 100, scene.engine.log()), nullptr);
    }
    scene.renderer->FlushPhotos();
    ASSERT_TRUE(taken.await_resume().stored.ok());
    const PixelBuffer& p = scene.gallery.pictures().at(0).pixels;
    EXPECT_EQ(At(p, 540, 1700), (Color32{0, 0, 0, 255})) << "the circle's middle";
    EXPECT_EQ(At(p, 350, 1620), (Color32{255, 255, 255, 255})) << "its white corner";
}

// A picture written to is no longer what its recipe makes: a photo copies
// its pixels instead of making it again.
TEST(PhotoTest, APictureWrittenToForgetsItsRecipe) {
    auto t = Solid(4, 4, kRed);
    t->SetRecipe(std::make_shared<StripesRecipe>(8, 8));
    t->SetMaker([](Texture& again) { again.mutablePixels32()[0] = kRed; });
    ASSERT_TRUE(t->ReleasePixels());
    (void)t->GetPixel32(0, 0);  // made again: still the same picture
    EXPECT_NE(t->recipe(), nullptr);
    t->SetPixel32(1, 1, {0, 0, 0, 255});
    EXPECT_EQ(t->recipe(), nullptr);
}

}  // namespace
