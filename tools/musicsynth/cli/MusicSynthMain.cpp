// Writes the packaged music: for each track of the catalogue an Ogg Vorbis file and its cover (raw RGB24
// pixels in LZF framing, as the music covers are read) under <out>/musics.
#include "engine/platform/lzf/Lzf.h"
#include "tools/musicsynth/MusicSynth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sndfile.h>
#include <string>

namespace {

bool WriteOgg(const std::filesystem::path& path, const musicsynth::Pcm& pcm) {
    SF_INFO info{};
    info.samplerate = pcm.sampleRate;
    info.channels = pcm.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!file) {
        // With no handle to ask, a null argument makes sf_strerror report why the last open
        // failed.
        std::fprintf(stderr, "musicsynth: cannot write %s: %s\n", path.string().c_str(),
                     sf_strerror(nullptr));
        return false;
    }
    double quality = 0.45;
    // Has to come before the first samples are written, since the encoder is set up by then.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    // sf_writef_float counts frames, one sample per channel, so 88200 stereo samples are 44100
    // frames.
    const sf_count_t frames =
        static_cast<sf_count_t>(pcm.samples.size() / static_cast<std::size_t>(pcm.channels));
    const bool ok = sf_writef_float(file, pcm.samples.data(), frames) == frames;
    // Runs after a short write too, as closing finishes the stream and frees the handle.
    sf_close(file);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: musicsynth <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "musics";
    std::error_code error;
    // The error-code overload does not throw on a file system error; a folder that could not be
    // made shows up as a failed open in WriteOgg.
    std::filesystem::create_directories(folder, error);
    for (const musicsynth::TrackSpec& track : musicsynth::PackagedTracks()) {
        const musicsynth::Pcm pcm = musicsynth::Synthesize(track);
        if (!WriteOgg(folder / (track.key + ".ogg"), pcm)) {
            return 1;
        }
        // 256 by 256 pixels of 3 bytes are 196608 bytes before packing.
        const std::vector<std::uint8_t> cover = musicsynth::Cover(track, 256);
        const std::optional<std::vector<std::uint8_t>> framed = engine::Lzf::Compress(cover);
        if (!framed) {
            std::fprintf(stderr, "musicsynth: cannot pack the cover of %s\n", track.key.c_str());
            return 1;
        }
        std::ofstream out(folder / (track.key + "_cover.bytes"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(framed->data()),
                  static_cast<std::streamsize>(framed->size()));
        // A stream that failed to open stays failed through the write, so this one test catches
        // that as well.
        if (!out) {
            return 1;
        }
        std::printf("musicsynth: %s (%.1f s)\n", track.key.c_str(), pcm.seconds());
    }
    return 0;
}
