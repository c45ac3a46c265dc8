/*
 * Encodes small generated frames to a real file and checks the result from outside with ffprobe,
 * then checks the calls the encoder must refuse. The order under test is Open, AddFrame for each
 * picture, then Finish. Each test writes to its own temporary folder and removes it at the end.
 */
#include "engine/video/Mp4Encoder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "mp4-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so pattern holds the real
    // folder afterwards. An empty path means that it failed.
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// ffprobe's reading of the first video stream: "codec,width,height,frames".
std::string Probe(const fs::path& file) {
    const std::string command = "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                "stream=codec_name,width,height,nb_read_frames -of csv=p=0 '" +
                                file.string() + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) {
            output += buffer.data();
        }
        ::pclose(pipe);
    }
    // Drops the line end so that the caller can compare the whole answer with one exact string.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

std::vector<engine::Color32> Frame(int width, int height, int index) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red changes with the index, so successive frames differ. The cast wraps at 256: at x
            // 64 and index 3, 259 becomes 3.
            pixels[static_cast<std::size_t>(y) * width + x] = {static_cast<std::uint8_t>(x * 4 + index),
                                                               static_cast<std::uint8_t>(y * 4), 128, 255};
        }
    }
    return pixels;
}

} // namespace

TEST(Mp4EncoderTest, WritesAFileThatFfprobeReadsWithEveryFrameAndTheSize) {
    if (std::system("command -v ffprobe >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffprobe is missing (scripts/install-deps.sh installs ffmpeg)";
    }
    const fs::path folder = TempFolder();
    const fs::path file = folder / "replay.mp4";
    engine::Mp4Encoder encoder;
    // An odd size is rounded down to even.
    ASSERT_TRUE(encoder.Open(file.string(), 65, 48, 30).ok());
    for (int i = 0; i < 12; ++i) {
        // Frames keep the width given to Open, 65, although the video is 64 wide.
        ASSERT_TRUE(encoder.AddFrame(Frame(65, 48, i)).ok());
    }
    EXPECT_EQ(encoder.frameCount(), 12);
    ASSERT_TRUE(encoder.Finish().ok());
    EXPECT_FALSE(encoder.isOpen());
    // The codec name comes from the encoder, so the check holds whichever codec it picked.
    EXPECT_EQ(Probe(file), encoder.codecName() + ",64,48,12");
    fs::remove_all(folder);
}

TEST(Mp4EncoderTest, RefusesWhatItCannotEncode) {
    const fs::path folder = TempFolder();
    engine::Mp4Encoder encoder;
    // A width of 1 rounded down to even would leave 0. The next two calls fail on a rate of zero
    // and on a folder that does not exist.
    EXPECT_FALSE(encoder.Open((folder / "a.mp4").string(), 1, 48, 30).ok());
    EXPECT_FALSE(encoder.Open((folder / "a.mp4").string(), 64, 48, 0).ok());
    EXPECT_FALSE(encoder.Open((folder / "missing" / "a.mp4").string(), 64, 48, 30).ok());
    // None of the three failed calls may leave the encoder open, so there is nothing to add a
    // frame to.
    EXPECT_FALSE(encoder.AddFrame(Frame(64, 48, 0)).ok());
    ASSERT_TRUE(encoder.Open((folder / "b.mp4").string(), 64, 48, 30).ok());
    // A frame of another size is refused, not read past its end.
    EXPECT_FALSE(encoder.AddFrame(Frame(32, 48, 0)).ok());
    // The refused frame must not spoil the open file, so the first Finish succeeds. The second has
    // nothing left to close and fails.
    EXPECT_TRUE(encoder.Finish().ok());
    EXPECT_FALSE(encoder.Finish().ok());
    fs::remove_all(folder);
}
