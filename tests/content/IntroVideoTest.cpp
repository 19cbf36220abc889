// The intro video the start screen plays on the first press of play: the
// committed clip decodes to the end, lasts as long as the start screen
// waits before the salon comes in, and the game scene shows it whole.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GameSceneTest.h"
#include "navigation/SwipeTableElements.h"
#include "platform/media/VideoDecoderWebm.h"
#include "platform/media/VideoPlayer.h"
#include "shell/StartGame.h"
#include "support/RunShell.h"

namespace content_test {
namespace {

constexpr double kFrame = 1.0 / 30;  // the clip's frame rate

// How different two pictures of the same size are: the mean difference of
// their colour channels, 0 to 255.
double MeanDifference(const engine::PixelBuffer& a, const engine::PixelBuffer& b) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            ++n;
        }
    }
    return n == 0 ? 0 : sum / static_cast<double>(n);
}

// How far a picture is from a single flat colour: the spread of its
// brightness (a blank or failed decode is near 0).
double BrightnessSpread(const engine::PixelBuffer& p) {
    double sum = 0, squares = 0;
    const std::size_t n = p.rgba.size() / 4;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        const double y = 0.3 * p.rgba[i] + 0.59 * p.rgba[i + 1] + 0.11 * p.rgba[i + 2];
        sum += y;
        squares += y * y;
    }
    const double mean = sum / static_cast<double>(n);
    return std::sqrt(squares / static_cast<double>(n) - mean * mean);
}

struct StartScreen {
    GameSceneRun run;
    game::StartGame* start = nullptr;
    engine::VideoPlayer* player = nullptr;

    StartScreen() {
        start = run.scene().FindObjectOfType<game::StartGame>();
        player = run.Find("VideoPlayer").GetComponent<engine::VideoPlayer>();
    }
};

TEST(IntroVideoTest, TheCommittedClipDecodesToItsEndAndLastsTheStartScreensWait) {
    StartScreen s;
    ASSERT_NE(s.start, nullptr);
    ASSERT_NE(s.player, nullptr);
    const double wait = s.start->wait_time;

    std::string error;
    auto video = engine::OpenWebmVideo(s.player->clip(), engine::VideoDecodeMode::Pictures, error);
    ASSERT_NE(video, nullptr) << s.player->clip() << ": " << error;
    // Shown over the whole 1080 x 1920 canvas without stretching, in whole
    // 16-pixel blocks.
    EXPECT_EQ(video->width() % 16, 0) << video->width();
    EXPECT_EQ(video->width() * 1920, video->height() * 1080)
        << video->width() << " x " << video->height();
    EXPECT_NEAR(video->duration(), wait, 2 * kFrame);

    engine::PixelBuffer picture, first, middle;
    int frames = 0;
    double end = 0;
    while (video->Advance()) {
        ASSERT_TRUE(video->Picture(picture)) << "frame " << frames;
        ASSERT_EQ(picture.width, video->width());
        ASSERT_EQ(picture.height, video->height());
        end = video->nextFrameTime().value_or(video->frameTime() + kFrame);
        if (frames == 0) {
            first = picture;
        } else if (video->frameTime() <= wait / 2) {
            middle = picture;
        }
        ++frames;
    }
    // The pictures run to the end of the wait, a frame or two either way.
    EXPECT_NEAR(end, wait, 2 * kFrame);
    EXPECT_NEAR(frames, wait / kFrame, 2);

    // A story, not a still: the start, the middle and the end all differ,
    // and none of them is a flat colour.
    for (const engine::PixelBuffer* p : {&first, &middle, &picture}) {
        EXPECT_GT(BrightnessSpread(*p), 20);
    }
    EXPECT_GT(MeanDifference(first, middle), 15);
    EXPECT_GT(MeanDifference(middle, picture), 15);
}

// The game's decoder shows the pictures the reference decoder (ffmpeg's own
// VP9 decoder and RGBA conversion) makes of the committed clip: each frame's
// every channel within one level.
TEST(IntroVideoTest, TheCommittedClipDecodesToTheReferencePictures) {
    if (testsupport::RunShell("command -v ffmpeg").status != 0) {
        GTEST_SKIP() << "ffmpeg is not installed: no reference pictures";
    }
    StartScreen s;
    std::string error;
    auto video = engine::OpenWebmVideo(s.player->clip(), engine::VideoDecodeMode::Pictures, error);
    ASSERT_NE(video, nullptr) << error;
    const std::string command =
        "ffmpeg -v error -nostdin -i '" + s.player->clip() + "' -f rawvideo -pix_fmt rgba -";
    FILE* reference = popen(command.c_str(), "r");
    ASSERT_NE(reference, nullptr);
    engine::PixelBuffer picture;
    std::vector<std::uint8_t> expected;
    int frames = 0, framesDiffering = 0, worst = 0;
    while (video->Advance()) {
        ASSERT_TRUE(video->Picture(picture));
        expected.resize(picture.rgba.size());
        if (std::fread(expected.data(), 1, expected.size(), reference) != expected.size()) {
            ADD_FAILURE() << "the reference has " << frames << " frames, the game more";
            break;
        }
        int frameWorst = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            frameWorst = std::max(frameWorst, std::abs(int(expected[i]) - int(picture.rgba[i])));
        }
        framesDiffering += frameWorst > 0;
        worst = std::max(worst, frameWorst);
        ++frames;
    }
    const bool referenceDone = std::fgetc(reference) == EOF;
    EXPECT_EQ(pclose(reference), 0) << command;
    EXPECT_TRUE(referenceDone) << "the reference has more than the game's " << frames << " frames";
    EXPECT_LE(worst, 1) << framesDiffering << " of " << frames << " frames differ";
    EXPECT_NEAR(frames, s.start->wait_time / kFrame, 2);
}

TEST(IntroVideoTest, TheStartScreenShowsTheWholeVideoThenTheSalonComesIn) {
    StartScreen s;
    GameSceneRun& run = s.run;
    run.stepper.RunUntil([&] { return !run.Find("LoadingPanel").activeSelf(); }, 200);
    if (run.Find("PrivacyPolicyPanel").activeSelf()) {
        run.Tap("PrivacyAcceptButton");
    }
    ASSERT_TRUE(run.input.Tap(run.Find("StartButton")));
    run.stepper.RunUntil([&] { return s.player->isPlaying(); }, 5);
    ASSERT_TRUE(s.player->isPlaying());
    const double pressed = run.engine.time().time();
    const double wait = s.start->wait_time;
    EXPECT_NEAR(s.player->length(), wait, 2 * kFrame);

    // Just before the wait ends the video is still up and still playing,
    // having shown nearly all of its frames.
    run.stepper.RunUntil([&] { return run.engine.time().time() - pressed >= wait - 3 * kFrame; },
                         static_cast<int>(wait * 60) + 10);
    EXPECT_TRUE(run.Find("VideoPlayer").activeSelf());
    EXPECT_TRUE(s.player->isPlaying());
    EXPECT_GE(s.player->framesShown(), static_cast<std::uint64_t>(wait / kFrame) - 5);
    EXPECT_TRUE(run.Find("StartPanel").activeSelf());

    // Then the salon enters: the video gives way and the pages can be swiped.
    run.stepper.Step(12);
    EXPECT_FALSE(run.Find("VideoPlayer").activeSelf());
    EXPECT_FALSE(run.Find("StartPanel").activeSelf());
    EXPECT_TRUE(run.scene().FindObjectOfType<game::SwipeTableElements>()->GameStarted());
}

}  // namespace
}  // namespace content_test
