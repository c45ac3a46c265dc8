/*
 * Turns the bytes of a sound file into interleaved float samples. Decode gives libsndfile a set of
 * callbacks that read from a MemoryReader instead of a file, checks the encoding, channel count
 * and sample rate it reports, then reads in chunks until the data ends. Each failed check returns
 * through Failure with a reason and no samples. Sounds that turn out too long, damaged or empty
 * are refused as a whole, even after some chunks were decoded.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace engine {
namespace {

// A read-only view of the bytes for libsndfile's virtual I/O.
struct MemoryReader {
    // Not owned: the caller's bytes must stay alive until the file is closed.
    std::span<const std::uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->bytes.size());
}

// Works out the target from the start, the current position or the end, and moves only if it lies
// within the data. With 100 bytes, an offset of -10 from the end gives 90. The end itself is
// allowed, and a read there returns 0.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(reader->bytes.size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR) {
        target = reader->position + offset;
    } else if (whence == SEEK_END) {
        target = size + offset;
    }
    if (target < 0 || target > size) {
        return -1;
    }
    reader->position = target;
    return target;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(reader->bytes.size());
    const sf_count_t available = std::max<sf_count_t>(0, size - reader->position);
    // Short reads near the end are normal: with 100 bytes and the position at 90, a request for 16
    // copies 10.
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
    if (taken > 0) {
        std::memcpy(destination, reader->bytes.data() + reader->position, static_cast<std::size_t>(taken));
        reader->position += taken;
    }
    return taken;
}

// Fills the write slot of the callback table; the file is opened for reading only.
sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryReader*>(user)->position;
}

// The format value packs the container and the encoding into separate bits, so each is masked out
// first. Ogg counts only with Vorbis inside; another codec in an Ogg container gives UNKNOWN,
// which Decode refuses.
AudioType TypeOf(int format) {
    const int major = format & SF_FORMAT_TYPEMASK;
    const int minor = format & SF_FORMAT_SUBMASK;
    if (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX) {
        return AudioType::WAV;
    }
    if (major == SF_FORMAT_OGG && minor == SF_FORMAT_VORBIS) {
        return AudioType::OGGVORBIS;
    }
    if (major == SF_FORMAT_MPEG) {
        return AudioType::MPEG;
    }
    return AudioType::UNKNOWN;
}

AudioDecoder::Result Failure(std::string error, AudioType detected = AudioType::UNKNOWN) {
    AudioDecoder::Result result;
    result.detected = detected;
    result.error = std::move(error);
    return result;
}

} // namespace

AudioDecoder::Result AudioDecoder::Decode(std::span<const std::uint8_t> bytes, AudioType expected) {
    if (bytes.empty()) {
        return Failure("no audio data");
    }
    MemoryReader reader{bytes};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (file == nullptr) {
        // With no file handle to ask, a null argument makes libsndfile report why the last open
        // failed.
        return Failure(std::string("not a readable sound: ") + sf_strerror(nullptr));
    }
    // Closes the file on every return below. It is declared after `reader`, so it is destroyed
    // first and the callbacks never see a dead reader.
    struct Closer {
        SNDFILE* file;
        ~Closer() { sf_close(file); }
    } closer{file};

    const AudioType detected = TypeOf(info.format);
    if (detected == AudioType::UNKNOWN) {
        return Failure("unsupported sound encoding");
    }
    if (expected != AudioType::UNKNOWN && expected != detected) {
        return Failure("the sound is " + std::string(AudioTypeName(detected)) + ", not " +
                           std::string(AudioTypeName(expected)),
                       detected);
    }
    if (info.channels < 1 || info.channels > MaxChannels) {
        return Failure("unsupported channel count " + std::to_string(info.channels), detected);
    }
    if (info.samplerate < 1000 || info.samplerate > 384000) {
        return Failure("unsupported sample rate " + std::to_string(info.samplerate), detected);
    }
    // Integer sources are scaled to [-1, 1]; clipping guards float files with louder samples.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);

    AudioPcm pcm;
    pcm.channels = info.channels;
    pcm.frequency = info.samplerate;
    constexpr sf_count_t ChunkFrames = 4096;
    // One frame holds a sample for each channel, so a stereo chunk takes 4096 * 2 = 8192 floats.
    std::vector<float> chunk(static_cast<std::size_t>(ChunkFrames * info.channels));
    for (;;) {
        const sf_count_t read = sf_readf_float(file, chunk.data(), ChunkFrames);
        if (read <= 0) {
            break;
        }
        const auto count = static_cast<std::size_t>(read * info.channels);
        // Checked before the insert, so the vector never grows past the limit. The limit also
        // keeps the frame count below within an int.
        if (static_cast<std::int64_t>(pcm.samples.size() + count) > MaxSamples) {
            return Failure("the sound is longer than the decoder allows", detected);
        }
        pcm.samples.insert(pcm.samples.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(count));
    }
    // The loop ends alike at the end of the data and on a read error; only the error state tells
    // them apart.
    if (sf_error(file) != SF_ERR_NO_ERROR) {
        return Failure(std::string("the sound is damaged: ") + sf_strerror(file), detected);
    }
    pcm.frames = static_cast<int>(pcm.samples.size() / static_cast<std::size_t>(pcm.channels));
    if (pcm.frames == 0) {
        return Failure("the sound holds no samples", detected);
    }
    Result result;
    result.detected = detected;
    result.pcm = std::move(pcm);
    return result;
}

} // namespace engine
