// Loading sounds from Ogg Vorbis files written by the tests themselves with
// libvorbisenc.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "support/AudioTestScene.h"

namespace fs = std::filesystem;
using engine::AudioClip;

namespace {

class AudioClipTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) /
               ("audio-clip-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Encodes interleaved float samples as an Ogg Vorbis file.
    fs::path Write(const std::string& file, int channels, int rate,
                   const std::vector<float>& interleaved) {
        const fs::path path = dir_ / file;
        std::ofstream out(path, std::ios::binary);
        const auto put = [&out](const ogg_page& page) {
            out.write(reinterpret_cast<const char*>(page.header), page.header_len);
            out.write(reinterpret_cast<const char*>(page.body), page.body_len);
        };
        vorbis_info info;
        vorbis_info_init(&info);
        EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.6f), 0);
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        vorbis_dsp_state dsp;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block block;
        vorbis_block_init(&dsp, &block);
        ogg_stream_state stream;
        ogg_stream_init(&stream, 1);
        ogg_packet header, commentHeader, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) {
            put(page);
        }
        const int frames = static_cast<int>(interleaved.size()) / channels;
        if (frames > 0) {
            float** planes = vorbis_analysis_buffer(&dsp, frames);
            for (int f = 0; f < frames; ++f) {
                for (int c = 0; c < channels; ++c) {
                    planes[c][f] = interleaved[static_cast<std::size_t>(f * channels + c)];
                }
            }
            vorbis_analysis_wrote(&dsp, frames);
        }
        vorbis_analysis_wrote(&dsp, 0);
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    put(page);
                }
            }
        }
        while (ogg_stream_flush(&stream, &page) != 0) {
            put(page);
        }
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        return path;
    }
    fs::path WriteBytes(const std::string& file, const std::string& bytes) {
        const fs::path path = dir_ / file;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path dir_;
    engine::Log log_;
};

std::vector<float> Sine(double hz, int rate, double seconds, float amplitude, int channels = 1) {
    const auto frames = static_cast<std::size_t>(rate * seconds);
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
        for (int c = 0; c < channels; ++c) {
            // Each channel its own level, so a swap or a mix-up shows.
            out[i * channels + c] = v / static_cast<float>(c + 1);
        }
    }
    return out;
}

// Root mean square of one channel over the middle of the clip (away from the
// resampler's edges).
double MiddleRms(const AudioClip& clip, int channel) {
    const auto s = clip.samples();
    const std::size_t frames = clip.frames();
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t f = frames / 4; f < frames * 3 / 4; ++f, ++n) {
        sum += double(s[2 * f + channel]) * s[2 * f + channel];
    }
    return n == 0 ? 0.0 : std::sqrt(sum / double(n));
}

int ZeroCrossings(const AudioClip& clip) {
    const auto s = clip.samples();
    int count = 0;
    for (std::size_t f = 1; f < clip.frames(); ++f) {
        count += (s[2 * (f - 1)] < 0) != (s[2 * f] < 0);
    }
    return count;
}

// At the mixer's rate a stereo file loads whole, every frame of it, each
// channel its own.
TEST_F(AudioClipTest, StereoAtMixerRateLoadsEveryFrame) {
    const auto written = Sine(440, 48000, 0.5, 0.8f, 2);
    const auto path = Write("tone.ogg", 2, 48000, written);
    const AudioClip clip = AudioClip::Load(path, log_);
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_EQ(clip.name(), "tone");
    EXPECT_EQ(clip.frames(), 24000u);
    EXPECT_DOUBLE_EQ(clip.length(), 0.5);
    ASSERT_EQ(clip.samples().size(), written.size());
    EXPECT_NEAR(MiddleRms(clip, 0), 0.8 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(MiddleRms(clip, 1), 0.4 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(ZeroCrossings(clip), 440, 4);
}

// Another rate, higher or lower, is converted to 48 kHz with pitch, level
// and length kept (the converter's held-back tail included); mono plays on
// both channels.
TEST_F(AudioClipTest, OtherRatesAreResampledKeepingPitch) {
    const auto path = Write("voice.ogg", 1, 22050, Sine(1000, 22050, 1.0, 0.5f));
    const AudioClip clip = AudioClip::Load(path, log_);
    EXPECT_NEAR(static_cast<double>(clip.frames()), 48000.0, 2.0);
    EXPECT_NEAR(ZeroCrossings(clip), 2000, 3);
    EXPECT_NEAR(MiddleRms(clip, 0), 0.5 / std::sqrt(2.0), 0.01);
    for (std::size_t f = 0; f < clip.frames(); ++f) {
        ASSERT_EQ(clip.samples()[2 * f], clip.samples()[2 * f + 1]);
    }

    const AudioClip high = AudioClip::FromSamples("high", Sine(3000, 96000, 0.5, 0.5f), 1, 96000);
    EXPECT_NEAR(static_cast<double>(high.frames()), 24000.0, 2.0);
    EXPECT_NEAR(ZeroCrossings(high), 3000, 3);
    EXPECT_NEAR(MiddleRms(high, 0), 0.5 / std::sqrt(2.0), 0.01);
}

TEST_F(AudioClipTest, OggVorbisLoads) {
    const auto path = Write("music.ogg", 2, 44100, Sine(660, 44100, 1.0, 0.6f, 2));
    const AudioClip clip = AudioClip::Load(path, log_);
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_EQ(clip.name(), "music");
    EXPECT_NEAR(clip.length(), 1.0, 0.01);
    EXPECT_NEAR(MiddleRms(clip, 0), 0.6 / std::sqrt(2.0), 0.03);
    EXPECT_NEAR(MiddleRms(clip, 1), 0.3 / std::sqrt(2.0), 0.03);
    EXPECT_NEAR(ZeroCrossings(clip), 1320, 6);
}

// The music is read from its file as it plays: the same samples as the
// clip loaded whole, played through the mixer, around its loop and across
// the reader's blocks; a file at another rate is loaded whole instead, and
// a missing one is the usual line and silence.
TEST_F(AudioClipTest, AStreamedClipPlaysItsFileSampleForSampleAndLoops) {
    // 3000 frames: more than two reads, and not a whole number of them.
    std::vector<float> mono(3000);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = static_cast<float>(i % 200) / 400.0f - 0.25f;
    }
    const auto path = Write("music.ogg", 1, 48000, mono);
    const AudioClip whole = AudioClip::Load(path, log_);
    const AudioClip streamed = AudioClip::Stream(path, log_);
    EXPECT_TRUE(log_.Lines().empty());
    ASSERT_TRUE(streamed.streamed());
    EXPECT_EQ(streamed.name(), "music");
    EXPECT_EQ(streamed.frames(), 3000u);
    EXPECT_TRUE(streamed.samples().empty()) << "nothing decoded ahead";

    audio_test::AudioScene s(streamed);  // the music source loops it
    s.stepper.Step();                    // plays on awake, and the frame pulls its share
    const std::size_t start = s.sink.framesPulled();
    const std::vector<float> mix = [&] {
        const auto m = s.sink.Pull(7000);
        return std::vector<float>(m.begin(), m.end());
    }();
    // Past the volume's first glide, frame for frame the whole clip's, on
    // both channels, round the loop twice.
    for (std::size_t f = engine::AudioMixer::kGainRampFrames; f < 7000; ++f) {
        const std::size_t at = (start + f) % 3000;
        ASSERT_FLOAT_EQ(audio_test::Left(mix, f), whole.samples()[2 * at]) << "frame " << f;
        ASSERT_FLOAT_EQ(audio_test::Right(mix, f), whole.samples()[2 * at + 1]) << "frame " << f;
    }

    const auto other = Write("slow.ogg", 1, 22050, Sine(300, 22050, 0.5, 0.5f));
    const AudioClip converted = AudioClip::Stream(other, log_);
    EXPECT_FALSE(converted.streamed());
    EXPECT_NEAR(converted.length(), 0.5, 0.01);
    EXPECT_FALSE(converted.samples().empty());

    const AudioClip missing = AudioClip::Stream(dir_ / "none.ogg", log_);
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(log_.Lines().size(), 1u);
}

// Whatever is wrong with the file: one log line naming it, an empty clip
// that keeps its name, and playing it is silence.
TEST_F(AudioClipTest, MissingOrDamagedFilesGiveOneLineAndSilence) {
    const auto goodOgg = Write("good.ogg", 1, 48000, Sine(440, 48000, 1.0, 0.5f));
    std::string oggBytes;
    {
        std::ifstream in(goodOgg, std::ios::binary);
        oggBytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto headerOnly = Write("silent.ogg", 1, 48000, {});
    const struct {
        fs::path path;
        std::string name;
    } cases[] = {
        {dir_ / "chose.ogg", "chose"},
        {WriteBytes("noise.ogg", std::string(3000, '\x5a')), "noise"},
        {WriteBytes("empty.ogg", ""), "empty"},
        {WriteBytes("cut.ogg", oggBytes.substr(0, 60)), "cut"},
        {WriteBytes("notogg.ogg", "OggS" + std::string(500, '\x01')), "notogg"},
        {headerOnly, "silent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        log_.Clear();
        const AudioClip clip = AudioClip::Load(c.path, log_);
        EXPECT_TRUE(clip.empty());
        EXPECT_EQ(clip.length(), 0.0);
        EXPECT_EQ(clip.name(), c.name);
        const auto lines = log_.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Audio clip " + c.path.string() + " could not be loaded: "),
                  std::string::npos)
            << lines[0];

        audio_test::AudioScene s;
        s.effects().PlayOneShot(clip);
        s.effects().SetClip(clip);
        s.effects().Play();
        EXPECT_FALSE(s.effects().isPlaying());
        for (float v : s.sink.Pull(100)) {
            ASSERT_EQ(v, 0.0f);
        }
    }
}

TEST(AudioClipFromSamplesTest, ChannelsAndBadValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> mono = {0.1f, nan, -0.3f, inf};
    const AudioClip a = AudioClip::FromSamples("a", mono, 1, 48000);
    const std::vector<float> expected = {0.1f, 0.1f, 0, 0, -0.3f, -0.3f, 0, 0};
    EXPECT_EQ(std::vector<float>(a.samples().begin(), a.samples().end()), expected);

    // Beyond stereo, front left and right are kept.
    const std::vector<float> surround = {0.1f, 0.2f, 0.9f, 0.9f, 0.3f, 0.4f, 0.9f, 0.9f};
    const AudioClip b = AudioClip::FromSamples("b", surround, 4, 48000);
    EXPECT_EQ(std::vector<float>(b.samples().begin(), b.samples().end()),
              (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

    EXPECT_TRUE(AudioClip::FromSamples("c", mono, 0, 48000).empty());
    EXPECT_TRUE(AudioClip::FromSamples("d", mono, 1, 10).empty());
    EXPECT_EQ(AudioClip::FromSamples("d", mono, 1, 10).name(), "d");
    EXPECT_TRUE(AudioClip{}.empty());
    EXPECT_EQ(AudioClip{}.name(), "");
}

}  // namespace
