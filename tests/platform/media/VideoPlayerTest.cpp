// The video player and its decoders: a small clip generated here decodes to
// frames, the player paces them by game time onto its object's texture,
// loops, and a missing or broken clip never leaves the game waiting.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/media/VideoDecoderWebm.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/UI.h"
#include "platform/world/SpriteRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A one-second 64 x 48 clip at 10 frames per second, made once per run.
struct Clips {
    fs::path dir;
    std::string webm;    // empty when ffmpeg could not make it
    std::string broken;  // a text file dressed as a video

    Clips() {
        // The process id keeps test processes running side by side from writing over or deleting
        // each other's clips.
        dir = fs::temp_directory_path() / ("salon-video-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Written before ffmpeg is tried, so the broken-clip tests have their file on a machine
        // without ffmpeg too.
        broken = (dir / "broken.webm").string();
        std::ofstream(broken) << "not a video at all\n";
        const std::string out = (dir / "clip.webm").string();
        // One second at rate 10 gives ten frames, at 0.0, 0.1 and so on to 0.9; the counts and
        // times in the tests below rest on that. The path is in single quotes for a temporary
        // directory with spaces in its name.
        const std::string cmd =
            "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=64x48:rate=10 -t 1 "
            "-c:v libvpx -pix_fmt yuv420p '" +
            out + "' > /dev/null 2>&1";
        // Both must hold: a zero exit status and a file on disk. Otherwise webm stays empty, which
        // is what REQUIRE_CLIP looks at.
        if (std::system(cmd.c_str()) == 0 && fs::exists(out)) {
            webm = out;
        }
    }
    ~Clips() {
        // The error_code form does not throw on a failed removal; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const Clips& TheClips() {
    static const Clips clips;  // test-local, made on first use
    return clips;
}

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in:
// inside a helper it would leave only the helper and the test would run on.
#define REQUIRE_CLIP()                                                               \
    if (TheClips().webm.empty()) {                                                   \
        GTEST_SKIP() << "ffmpeg with libvpx is not available to make the test clip"; \
    }

TEST(VideoDecoderTest, ClipDecodesToTimedRgbaFrames) {
    REQUIRE_CLIP();
    std::string error;
    auto dec = OpenWebmVideo(TheClips().webm, VideoDecodeMode::Pictures, error);
    ASSERT_NE(dec, nullptr) << error;
    EXPECT_TRUE(dec->hasPictures());
    EXPECT_EQ(dec->width(), 64);
    EXPECT_EQ(dec->height(), 48);
    // The slack is a little over one frame (0.1 s), so a length counted to the start of the last
    // frame, 0.9, passes as well as 1.0.
    EXPECT_NEAR(dec->duration(), 1.0, 0.11);

    PixelBuffer first, pic;
    int frames = 0;
    // Below any frame time, so the strict comparison in the loop also holds for the first frame at
    // 0.0.
    double last = -1;
    bool sawChange = false;
    while (dec->Advance()) {
        EXPECT_GT(dec->frameTime(), last);
        last = dec->frameTime();
        ASSERT_TRUE(dec->Picture(pic));
        ASSERT_EQ(pic.width, 64);
        ASSERT_EQ(pic.height, 48);
        EXPECT_EQ(pic.At(10, 10)[3], 255) << "video pictures are opaque";
        if (frames == 0) {
            first = pic;
            EXPECT_NEAR(dec->frameTime(), 0.0, 1e-6);
        } else {
            sawChange = sawChange || pic.rgba != first.rgba;
        }
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_NEAR(last, 0.9, 1e-6);
    EXPECT_TRUE(sawChange) << "the test pattern moves";
    EXPECT_FALSE(dec->nextFrameTime().has_value());

    // Rewinding does not itself give a frame: Advance has to follow before the time and picture
    // are those of the first frame again.
    ASSERT_TRUE(dec->Rewind());
    ASSERT_TRUE(dec->Advance());
    EXPECT_NEAR(dec->frameTime(), 0.0, 1e-6);
    ASSERT_TRUE(dec->Picture(pic));
    EXPECT_EQ(pic.rgba, first.rgba);
}

TEST(VideoDecoderTest, TimelineOnlyReadsTheLengthAlone) {
    REQUIRE_CLIP();
    WebmVideoDecoderFactory timeline(VideoDecodeMode::TimelineOnly);
    std::string error;
    auto dec = timeline.Open(TheClips().webm, error);
    ASSERT_NE(dec, nullptr) << error;
    EXPECT_FALSE(dec->hasPictures());
    EXPECT_NEAR(dec->duration(), 1.0, 0.11);
    // The file holds ten frames, yet none is offered: without pictures there is only the length to
    // go by.
    EXPECT_FALSE(dec->Advance());
}

// Needs no ffmpeg, so there is no skip here. A directory and a web address have to fail just as a
// missing file does, with no decoder and a reason given.
TEST(VideoDecoderTest, MissingAndBrokenFilesSayWhy) {
    for (auto mode : {VideoDecodeMode::Pictures, VideoDecodeMode::TimelineOnly}) {
        for (const std::string& path :
             {(TheClips().dir / "missing.webm").string(), TheClips().broken,
              TheClips().dir.string(), std::string("http://127.0.0.1:9/intro.webm")}) {
            SCOPED_TRACE(path);
            // Fresh for each path, so a message left by the path before cannot pass for this
            // one's.
            std::string error;
            EXPECT_EQ(OpenWebmVideo(path, mode, error), nullptr);
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(VideoUploadTest, OnlyChangedRowsAreMarkedAndRowsAreFlipped) {
    auto tex = Texture::Create(4, 3);
    PixelBuffer pic(4, 3);
    // The return value is what this call changed, while pendingUpload gathers what is still owed.
    // A new texture therefore owes all of itself even though the blank picture matched it.
    EXPECT_EQ(UploadChangedRows(*tex, pic), RectInt{}) << "a blank picture changes nothing";
    EXPECT_EQ(tex->pendingUpload(), (RectInt{0, 0, 4, 3})) << "a new texture uploads whole";
    // Clears the pending area, so that the next check sees the changed row alone.
    tex->TakePendingUpload();

    pic.At(1, 0)[0] = 200;  // the picture's top row
    pic.At(1, 0)[3] = 255;
    // Picture rows count from the top and texture rows from the bottom: row 0 of 3 lands on 3 - 1
    // - 0 = 2. One changed pixel marks its row at the full width of 4.
    EXPECT_EQ(UploadChangedRows(*tex, pic), (RectInt{0, 2, 4, 1}));
    EXPECT_EQ(tex->pendingUpload(), (RectInt{0, 2, 4, 1}));
    EXPECT_EQ(tex->GetPixel32(1, 2), (Color32{200, 0, 0, 255}));

    pic.At(3, 2)[1] = 9;  // and now the bottom row
    // Row 2 lands on 3 - 1 - 2 = 0. The top row's pixel is still set in the picture but already on
    // the texture, so it is not reported again.
    EXPECT_EQ(UploadChangedRows(*tex, pic), (RectInt{0, 0, 4, 1}));
    EXPECT_EQ(UploadChangedRows(*tex, pic), RectInt{});
}

// --- the player in a scene ----------------------------------------------------------

struct VideoPlayerTest : ::testing::Test {
    Engine engine;
    // Has to come after engine, since members are initialised in the order they are declared.
    headless::FrameStepper stepper{engine};
    // Set by the scene's builder in SetUp; the scene's object holds the components, so these only
    // point at them.
    VideoPlayer* player = nullptr;
    Image* image = nullptr;
    int ends = 0;

    void SetUp() override {
        engine.RegisterScene(0, "Intro", [this](Scene& s) {
            GameObject& obj = s.CreateObject("VideoPlayer");
            obj.AddComponent<UIRect>().SetSize({1080, 1920});
            image = &obj.AddComponent<Image>();
            player = &obj.AddComponent<VideoPlayer>();
            player->AddEndReachedListener([this](VideoPlayer&) { ++ends; });
        });
        engine.LoadScene(0);
        stepper.Step(1);
    }
};

TEST_F(VideoPlayerTest, FramesArePacedByGameTimeOntoTheImage) {
    REQUIRE_CLIP();
    player->SetClip(TheClips().webm);
    player->Play();
    ASSERT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->length(), 1.0, 0.11);
    EXPECT_EQ(player->framesShown(), 1u) << "the first frame shows at once";
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->texture(), player->texture());

    stepper.RunSeconds(0.5);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    EXPECT_EQ(player->framesShown(), 6u);  // 0.0 .. 0.5

    // What is on the texture is the frame at 0.5 s.
    std::string error;
    auto reference = OpenWebmVideo(TheClips().webm, VideoDecodeMode::Pictures, error);
    PixelBuffer expected;
    // The first Advance lands on 0.0, so the sixth lands on 0.5.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(reference->Advance());
    }
    ASSERT_TRUE(reference->Picture(expected));
    EXPECT_EQ(player->texture()->ToPixelBuffer().rgba, expected.rgba);

    // Paused game time (a full-screen ad) holds the video.
    engine.time().SetPaused(true);
    // Longer than the rest of the clip, so a video that ignored the pause would reach its end
    // here.
    stepper.RunSeconds(1.0);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    EXPECT_EQ(ends, 0);
    engine.time().SetPaused(false);

    stepper.RunSeconds(0.6);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->framesShown(), 10u);
    EXPECT_FALSE(player->clipOpen()) << "its decoder is let go at the end";
    EXPECT_EQ(image->sprite()->texture(), player->texture()) << "the last frame stays";
    stepper.RunSeconds(0.5);
    EXPECT_EQ(ends, 1);

    player->Play();  // after the end: from the start again
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->clipOpen());
    EXPECT_EQ(player->time(), 0.0);
    // The count starts over with the new run; carried on from before, it would be 11.
    EXPECT_EQ(player->framesShown(), 1u) << "the first frame shows at once again";
    stepper.RunSeconds(1.1);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(player->framesShown(), 10u);
}

TEST_F(VideoPlayerTest, LoopingRestartsAndReportsEveryEnd) {
    REQUIRE_CLIP();
    player->SetClip(TheClips().webm);
    player->SetLooping(true);
    player->Play();
    // With a length of 1.0 the ends fall at 1.0 and 2.0, and the third round is half way through.
    stepper.RunSeconds(2.5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 2);
    // Measured against the length the decoder reports, which need not be exactly 1.0. The slack of
    // 0.02 is just over one step of 1/60 s.
    EXPECT_NEAR(player->time(), 2.5 - 2 * player->length(), 0.02);

    EXPECT_TRUE(player->clipOpen()) << "a looping clip stays open through its ends";
    player->Stop();
    EXPECT_FALSE(player->clipOpen());
    stepper.RunSeconds(1.0);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 2) << "stopping is not an end";
}

TEST_F(VideoPlayerTest, PauseHoldsAndPlayGoesOn) {
    REQUIRE_CLIP();
    player->SetClip(TheClips().webm);
    player->Play();
    stepper.RunSeconds(0.3);
    player->Pause();
    EXPECT_FALSE(player->isPlaying());
    stepper.RunSeconds(0.5);
    EXPECT_NEAR(player->time(), 0.3, 1e-6);
    player->Play();
    stepper.RunSeconds(0.2);
    // 0.3 before the pause and 0.2 after it; the half second in between does not count.
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
}

TEST_F(VideoPlayerTest, MissingOrBrokenClipLogsOnceShowsNothingAndStillEnds) {
    for (const std::string& path :
         {(TheClips().dir / "missing.webm").string(), TheClips().broken}) {
        SCOPED_TRACE(path);
        // Both paths go through the same player and engine, so the count and the log are cleared
        // to keep the first path's end and line out of the second's checks.
        ends = 0;
        engine.log().Clear();
        player->SetClip(path);
        player->Play();
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(ends, 0) << "not from inside Play()";
        const auto lines = engine.log().Lines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind from position 0 asks whether the line starts this way; the reason inside the
        // brackets is left open.
        EXPECT_EQ(lines[0].rfind("Video clip could not be played: " + path + " (", 0), 0u)
            << lines[0];
        EXPECT_EQ(image->sprite(), nullptr);

        stepper.Step(1);
        EXPECT_EQ(ends, 1) << "the game is not left waiting for the video";
        stepper.Step(10);
        EXPECT_EQ(ends, 1);
    }

    // Skipped before the report came: nobody is waiting any more.
    ends = 0;
    // The broken clip is still set, so this Play fails as well and its end is due on the next
    // step; Stop comes first and withdraws it.
    player->Play();
    player->Stop();
    stepper.Step(2);
    EXPECT_EQ(ends, 0);
}

// Headless runs follow the timeline: no pictures, the same end.
class FixedTimeline : public VideoDecoderFactory {
  public:
    // Takes no notice of the path, so a name with no file behind it opens as a two-second clip.
    std::unique_ptr<VideoDecoder> Open(const std::string&, std::string&) override {
        return std::make_unique<TimelineVideoDecoder>(2.0);
    }
};

TEST_F(VideoPlayerTest, HeadlessTimelineReachesItsEnd) {
    FixedTimeline timeline;
    engine.services().Provide<VideoDecoderFactory>(&timeline);
    player->SetClip("intro.webm");
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->length(), 2.0);
    // Steps are 1/60 s: 119 of them make about 1.983 s, just short of the 2.0 s length, and the
    // 120th reaches it.
    stepper.Step(119);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 0);
    stepper.Step(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->texture(), nullptr);
    EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(VideoPlayerTest, TimelineOfARealFileAndASpriteRendererTarget) {
    REQUIRE_CLIP();
    WebmVideoDecoderFactory timeline(VideoDecodeMode::TimelineOnly);
    engine.services().Provide<VideoDecoderFactory>(&timeline);
    player->SetClip(TheClips().webm);
    player->Play();
    stepper.RunSeconds(1.1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->framesShown(), 0u);

    // With pictures on a world sprite: the video takes the placeholder's width.
    WebmVideoDecoderFactory pictures;
    // Takes the place of the timeline factory for clips opened from here on, so the new player
    // below gets pictures.
    engine.services().Provide<VideoDecoderFactory>(&pictures);
    GameObject& screen = engine.scene()->CreateObject("Screen");
    auto& renderer = screen.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Sprite::Whole(Texture::Create(8, 8), 4.0f));  // 2 world units wide
    auto& onSprite = screen.AddComponent<VideoPlayer>();
    onSprite.SetClip(TheClips().webm);
    onSprite.Play();
    ASSERT_EQ(renderer.sprite()->texture(), onSprite.texture());
    // 64 pixels across 2 units is 32 pixels per unit; at the placeholder's 4 per unit the video
    // would be 16 units wide.
    EXPECT_FLOAT_EQ(renderer.sprite()->worldSize().x, 2.0f);
}

}  // namespace
