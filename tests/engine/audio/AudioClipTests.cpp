/*
 * Checks that sound bytes become the samples they encode and that bad bytes or sizes give a null
 * clip. WAV data comes from a fixture file, Ogg Vorbis is encoded on the spot with libsndfile, and
 * the last test fills a clip by hand. Counts and offsets are in frames, while sample buffers hold
 * one float per channel and frame, interleaved.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioType;

// A file that cannot be opened gives an empty vector rather than an error, so the caller has to
// check for that.
std::vector<std::uint8_t> ReadFixture(const char* name) {
    std::ifstream in(std::string(GAME_FIXTURES_DIR) + "/audio/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AudioClipTest : public ::testing::Test {
protected:
    engine::testing::EngineHarness harness;
};

TEST_F(AudioClipTest, DecodesTheWavFixtureExactly) {
    const auto bytes = ReadFixture("ramp-mono-8k.wav");
    ASSERT_FALSE(bytes.empty());
    // UNKNOWN leaves it to the decoder to recognise the format; both ways must give the same clip.
    for (AudioType type : {AudioType::UNKNOWN, AudioType::WAV}) {
        auto clip = AudioClip::Decode(bytes, type, "ramp");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 8000);
        ASSERT_EQ(clip->samples(), 8);
        EXPECT_FLOAT_EQ(clip->length(), 8.0f / 8000.0f);
        std::vector<float> data(8);
        ASSERT_TRUE(clip->GetData(data, 0));
        const std::vector<float> expected{0.0f, 0.25f, 0.5f, -0.5f, -1.0f, 0.125f, 0.0f, -0.25f};
        // Exact comparison works because each value is a multiple of 1/8, which a float holds
        // without rounding.
        EXPECT_EQ(data, expected);
    }
}

TEST_F(AudioClipTest, RefusesBytesThatAreNotTheAskedSound) {
    const auto wav = ReadFixture("ramp-mono-8k.wav");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        AudioType type;
    };
    // In a plain WAV the RIFF header takes 12 bytes, the format chunk runs to byte 36 and the data
    // chunk's header to 44, so the cuts at 12, 30 and 44 each lose a different part.
    const std::vector<Case> cases{
        {"empty", {}, AudioType::UNKNOWN},
        {"a WAV asked as Vorbis", wav, AudioType::OGGVORBIS},
        {"the RIFF header only", {wav.begin(), wav.begin() + 12}, AudioType::UNKNOWN},
        {"cut inside the format chunk", {wav.begin(), wav.begin() + 30}, AudioType::UNKNOWN},
        {"the header without samples", {wav.begin(), wav.begin() + 44}, AudioType::WAV},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, AudioType::UNKNOWN},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a count of 1 means that this one refusal logged one
        // error.
        engine::testing::LogCapture log;
        EXPECT_EQ(AudioClip::Decode(c.bytes, c.type, "bad"), nullptr) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.what;
    }
}

// The process id in the file name keeps test processes that run at the same time from sharing a
// file.
TEST_F(AudioClipTest, DecodesOggVorbis) {
    // Encode a 440 Hz tone with the system library, then read it back through the clip.
    const auto path =
        std::filesystem::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()) + ".ogg");
    constexpr int Rate = 44100;
    constexpr int Frames = Rate / 2;
    {
        SF_INFO info{};
        info.samplerate = Rate;
        info.channels = 1;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        std::vector<float> tone(Frames);
        for (int i = 0; i < Frames; ++i) {
            tone[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i / Rate);
        }
        sf_writef_float(file, tone.data(), Frames);
        // Closing writes out what the encoder still holds; the file is complete only after this.
        sf_close(file);
    }
    auto asWav = AudioClip::Load(path, AudioType::WAV);
    EXPECT_EQ(asWav, nullptr);
    auto clip = AudioClip::Load(path, AudioType::OGGVORBIS);
    // The file goes before the assertion below, so a failed decode leaves nothing behind; the
    // error_code overload reports a failure without throwing.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), Rate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->samples(), Frames, 64);
    std::vector<float> data(static_cast<std::size_t>(clip->samples()));
    ASSERT_TRUE(clip->GetData(data, 0));
    double sum = 0;
    for (float v : data) {
        sum += double(v) * v;
    }
    // A sine of amplitude 0.5 has an RMS of 0.354; lossy coding keeps it close.
    EXPECT_NEAR(std::sqrt(sum / data.size()), 0.354, 0.02);
}

TEST_F(AudioClipTest, CreateSetAndGetData) {
    engine::testing::LogCapture log;
    EXPECT_EQ(AudioClip::Create("none", 0, 1, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("too many channels", 10, 9, 8000), nullptr);

    auto clip = AudioClip::Create("stereo", 4, 2, 48000);
    ASSERT_NE(clip, nullptr);
    auto before = clip->pcm();
    // The offset is in frames: frame 2 of a stereo clip starts at sample 4. Values are clamped to
    // -1..1, so 2 and -3 read back as 1 and -1.
    EXPECT_TRUE(clip->SetData(std::vector<float>{0.5f, -0.5f, 2.0f, -3.0f}, 2));
    EXPECT_FALSE(clip->SetData(std::vector<float>(4, 0.1f), 3)) << "writes past the end are refused";
    std::vector<float> tail(4);
    ASSERT_TRUE(clip->GetData(tail, 2));
    EXPECT_EQ(tail, (std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f}));
    EXPECT_EQ(before->samples[4], 0.0f) << "a voice that holds the old samples keeps them";

    // The shared_ptr keeps the C++ object alive, so the destroyed clip can still be asked and
    // answers as empty.
    engine::Object::DestroyImmediate(clip.get());
    EXPECT_EQ(clip->pcm(), nullptr);
    EXPECT_EQ(clip->samples(), 0);
}

} // namespace
