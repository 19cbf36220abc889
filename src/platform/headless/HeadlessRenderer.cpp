/*
 * Draws the engine's scene into an SDL software surface in memory and reads pictures back from it.
 * Render either draws at once or only remembers the scene in due_; PixelAt and CaptureRect settle
 * that debt through DrawIfDue before they read. Open and Close make and release the surface,
 * renderer and canvas as one set. The two photo calls skip the pending frame and work from the
 * engine's current scene.
 */
#include "platform/headless/HeadlessRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/sdlrender/CanvasPhoto.h"

namespace engine::headless {

HeadlessRenderer::HeadlessRenderer(Engine& engine) : HeadlessRenderer(engine, Options{}) {}

HeadlessRenderer::HeadlessRenderer(Engine& engine, int width, int height, bool renderEveryFrame)
    : HeadlessRenderer(engine, [&] {
          Options o;
          o.width = width;
          o.height = height;
          o.renderEveryFrame = renderEveryFrame;
          return o;
      }()) {}

HeadlessRenderer::HeadlessRenderer(Engine& engine, Options options)
    : engine_(engine),
      options_(std::move(options)),
      photos_(engine.log(), options_.canvas, options_.photos) {
    Open(options_.width, options_.height);
    engine_.AddSystem(*this);
    engine_.services().Provide<ScreenCapture>(this);
}

HeadlessRenderer::~HeadlessRenderer() {
    // Withdraws the service only while it is still this renderer, so one provided later by another
    // stays in place.
    if (engine_.services().Get<ScreenCapture>() == this) {
        engine_.services().Provide<ScreenCapture>(nullptr);
    }
    engine_.RemoveSystem(*this);
    Close();
}

void HeadlessRenderer::Open(int width, int height) {
    // A size below 1 becomes 1, in the surface and the screen layout alike: 0 x -5 opens as 1 x 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        // Only memory runs out here; without a surface nothing is drawn.
        engine_.log().Warn(std::string("Headless renderer: no surface of ") +
                           std::to_string(width) + " x " + std::to_string(height) + ": " +
                           SDL_GetError());
    } else {
        canvas_ = std::make_unique<sdlrender::SdlCanvas>(renderer_, engine_.log(), options_.canvas);
    }
    // Runs even when no surface could be made, so the layout still follows the size.
    engine_.screen() = Screen::Letterboxed(width, height);
    list_ = DrawList{};
    list_.screen = engine_.screen();
}

void HeadlessRenderer::Close() {
    // Users go before what they use: canvas, renderer, then surface. The nulled pointers make a
    // second Close harmless.
    canvas_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

void HeadlessRenderer::Resize(int width, int height) {
    Close();
    // A frame still waiting is dropped, so the new surface stays undrawn until the next Render.
    due_ = nullptr;
    Open(width, height);
}

void HeadlessRenderer::Render(Scene& scene) {
    if (options_.renderEveryFrame) {
        DrawNow(scene);
    } else {
        due_ = &scene;
    }
}

void HeadlessRenderer::DrawNow(Scene& scene) {
    // Cleared before the canvas check, so a frame that cannot be drawn is not tried again.
    due_ = nullptr;
    if (canvas_ == nullptr) {
        return;
    }
    builder_.Build(scene, engine_.screen(), list_);
    canvas_->Draw(list_);
    ++framesDrawn_;
}

void HeadlessRenderer::DrawIfDue() {
    if (due_ != nullptr) {
        DrawNow(*due_);
    }
}

void HeadlessRenderer::SceneUnloading(Scene& scene) {
    // DrawIfDue would otherwise follow this pointer after the scene is gone.
    if (due_ == &scene) {
        due_ = nullptr;
    }
}

Color32 HeadlessRenderer::PixelAt(int x, int y) {
    DrawIfDue();
    if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return {};
    }
    // Surface rows run from the top but y from the bottom: with a height of 1920, y = 0 reads row
    // 1919. The pitch counts bytes, hence the byte pointer.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                      static_cast<std::size_t>(surface_->h - 1 - y) * surface_->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    // ARGB8888 keeps alpha in the top byte: 0xFF102030 gives red 0x10, green 0x20, blue 0x30,
    // alpha 0xFF.
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
}

std::shared_ptr<Texture> HeadlessRenderer::CaptureRect(RectInt rect) {
    DrawIfDue();
    if (canvas_ == nullptr || framesDrawn_ == 0) {
        engine_.log().Warn("Screen capture: nothing has been drawn yet");
        return nullptr;
    }
    return canvas_->Read(rect);
}

std::shared_ptr<Texture> HeadlessRenderer::CapturePhoto() {
    if (engine_.scene() == nullptr) {
        engine_.log().Warn("Screen capture: no scene to take a photo of");
        return nullptr;
    }
    return sdlrender::DrawCanvasPhoto(*engine_.scene(), canvas_.get(), engine_.log(),
                                      options_.canvas);
}

AsyncOperation<PhotoOutcome> HeadlessRenderer::TakePhoto(PhotoRequest request) {
    if (engine_.scene() == nullptr) {
        engine_.log().Write("Screen capture: no scene to take a photo of");
        AsyncPromise<PhotoOutcome> none;
        // Completed before it is handed out, so the caller gets the failure without the photo
        // worker.
        none.Complete({{"", "no scene to take a photo of", ""}, nullptr});
        return none.Operation();
    }
    return photos_.Develop(sdlrender::PhotoSnapshot::Take(*engine_.scene(), canvas_.get()),
                           std::move(request));
}

}  // namespace engine::headless
