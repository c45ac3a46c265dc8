/*
 * Encodes RGBA frames to an MP4 file through the FFmpeg function table. Open builds the whole
 * chain (muxer, encoder, colour converter, output file) and writes the header; AddFrame converts
 * one picture, sends it to the encoder and moves finished packets to the file; Finish flushes the
 * encoder and writes the trailer. The calls must come in that order, and AddFrame and Finish fail
 * when nothing is open. All FFmpeg objects live in one State, whose destruction closes the file.
 */
#include "engine/video/Mp4Encoder.h"

#include "engine/video/LibavLibrary.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

std::string AvError(const LibavLibrary& av, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(code, text, sizeof(text));
    return text;
}

// H.264 through libx264 when the libraries have it; the built-in MPEG-4 Part 2 encoder is always there.
const AVCodec* ChooseEncoder(const LibavLibrary& av) {
    // The encoders report every file they write; only errors reach the log.
    av.av_log_set_level(AV_LOG_ERROR);
    if (const AVCodec* h264 = av.avcodec_find_encoder_by_name("libx264")) {
        return h264;
    }
    return av.avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

} // namespace

struct Mp4Encoder::State {
    explicit State(const LibavLibrary& library) : av(library) {}

    const LibavLibrary& av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
    // Frames the encoder has accepted, and also the next timestamp in units of 1/framesPerSecond:
    // at 30 per second, frame 45 is shown at 1.5 s.
    int frames = 0;
    bool headerWritten = false;
    std::string path;
    std::vector<uint8_t> flipped;

    // Also runs on a State that Open left half built, which works because these free functions
    // accept null. The stream has no call of its own: it belongs to the format context. The file
    // is closed first, while the context still holds its handle.
    ~State() {
        av.sws_freeContext(scaler);
        av.av_packet_free(&packet);
        av.av_frame_free(&frame);
        av.avcodec_free_context(&codec);
        if (format) {
            if (format->pb) {
                av.avio_closep(&format->pb);
            }
            av.avformat_free_context(format);
        }
    }

    // Moves every packet the encoder has ready into the file.
    Result<bool> Drain() {
        while (true) {
            const int received = av.avcodec_receive_packet(codec, packet);
            // Both are normal ends: EAGAIN means the encoder wants another frame first, EOF that a
            // flush has delivered everything.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return true;
            }
            if (received < 0) {
                return Result<bool>::Failure("[Mp4Encoder] encode: " + AvError(av, received));
            }
            // The encoder counts in frames, but the muxer may have chosen a finer stream time base
            // when the header was written. With 1/30 and 1/15360, timestamp 1 becomes 512.
            av.av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av.av_interleaved_write_frame(format, packet);
            av.av_packet_unref(packet);
            if (written < 0) {
                return Result<bool>::Failure("[Mp4Encoder] write: " + AvError(av, written));
            }
        }
    }
};

Mp4Encoder::Mp4Encoder() = default;
// Defined here, where State is complete, because deleting it through the unique_ptr needs the full
// type.
Mp4Encoder::~Mp4Encoder() = default;

Result<bool> Mp4Encoder::Open(const std::string& path, int width, int height, int framesPerSecond) {
    // A recording still open is dropped here without a trailer, even if the new arguments are then
    // rejected.
    _state.reset();
    _codecName.clear();
    // YUV 4:2:0 halves the chroma in both directions, so the low bit is cleared: 641 becomes 640,
    // and 1 becomes 0 and is refused below.
    const int evenWidth = width & ~1;
    const int evenHeight = height & ~1;
    if (evenWidth < 2 || evenHeight < 2 || framesPerSecond <= 0) {
        return Result<bool>::Failure("[Mp4Encoder] bad size or frame rate");
    }
    std::string missing;
    const LibavLibrary* library = OpenLibav(missing);
    if (library == nullptr) {
        return Result<bool>::Failure(missing);
    }
    const LibavLibrary& av = *library;
    // Kept local until every step has succeeded, so an early return frees what was built and
    // leaves the encoder closed.
    auto state = std::make_unique<State>(av);
    state->sourceWidth = width;
    state->sourceHeight = height;
    state->path = path;
    if (av.avformat_alloc_output_context2(&state->format, nullptr, "mp4", path.c_str()) < 0 ||
        !state->format) {
        return Result<bool>::Failure("[Mp4Encoder] no MP4 muxer");
    }
    const AVCodec* encoder = ChooseEncoder(av);
    if (!encoder) {
        return Result<bool>::Failure("[Mp4Encoder] no H.264 or MPEG-4 encoder");
    }
    state->stream = av.avformat_new_stream(state->format, nullptr);
    state->codec = av.avcodec_alloc_context3(encoder);
    state->frame = av.av_frame_alloc();
    state->packet = av.av_packet_alloc();
    if (!state->stream || !state->codec || !state->frame || !state->packet) {
        return Result<bool>::Failure("[Mp4Encoder] out of memory");
    }
    AVCodecContext* codec = state->codec;
    codec->width = evenWidth;
    codec->height = evenHeight;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = AVRational{1, framesPerSecond};
    codec->framerate = AVRational{framesPerSecond, 1};
    codec->gop_size = framesPerSecond;
    if (encoder->id == AV_CODEC_ID_H264) {
        av.av_opt_set(codec->priv_data, "preset", "veryfast", 0);
        av.av_opt_set(codec->priv_data, "crf", "23", 0);
    } else {
        // One bit for every eight pixels: 1280 x 720 at 30 gives 3,456,000 bits per second. The
        // cast comes first so that the product is computed in 64 bits.
        codec->bit_rate = static_cast<int64_t>(evenWidth) * evenHeight * framesPerSecond / 8;
        codec->qmin = 2;
        codec->qmax = 12;
    }
    // Such a container stores the codec's headers once in its own header, and the encoder must
    // know this before avcodec_open2.
    if (state->format->oformat->flags & AVFMT_GLOBALHEADER) {
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (const int opened = av.avcodec_open2(codec, encoder, nullptr); opened < 0) {
        return Result<bool>::Failure("[Mp4Encoder] open encoder: " + AvError(av, opened));
    }
    // Copied after opening, because opening the encoder is what fills in its extra header data.
    av.avcodec_parameters_from_context(state->stream->codecpar, codec);
    state->stream->time_base = codec->time_base;
    state->frame->format = codec->pix_fmt;
    state->frame->width = evenWidth;
    state->frame->height = evenHeight;
    if (av.av_frame_get_buffer(state->frame, 0) < 0) {
        return Result<bool>::Failure("[Mp4Encoder] frame buffer");
    }
    // Scales from the full source size to the even size, so an odd row or column is blended in
    // rather than cut off.
    state->scaler = av.sws_getContext(width, height, AV_PIX_FMT_RGBA, evenWidth, evenHeight,
                                      AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!state->scaler) {
        return Result<bool>::Failure("[Mp4Encoder] no colour converter");
    }
    // Comes after the encoder and converter are ready, so a failure in those steps does not create
    // or truncate the file.
    if (const int io = av.avio_open(&state->format->pb, path.c_str(), AVIO_FLAG_WRITE); io < 0) {
        return Result<bool>::Failure("[Mp4Encoder] create " + path + ": " + AvError(av, io));
    }
    if (const int header = av.avformat_write_header(state->format, nullptr); header < 0) {
        return Result<bool>::Failure("[Mp4Encoder] header: " + AvError(av, header));
    }
    state->headerWritten = true;
    _codecName = encoder->id == AV_CODEC_ID_H264 ? "h264" : "mpeg4";
    _state = std::move(state);
    return true;
}

Result<bool> Mp4Encoder::AddFrame(std::span<const Color32> pixels) {
    if (!_state) {
        return Result<bool>::Failure("[Mp4Encoder] not open");
    }
    State& state = *_state;
    const LibavLibrary& av = state.av;
    const std::size_t expected = static_cast<std::size_t>(state.sourceWidth) * state.sourceHeight;
    // Compared with the size given to Open, not the even size that is encoded.
    if (pixels.size() != expected) {
        return Result<bool>::Failure("[Mp4Encoder] frame of " + std::to_string(pixels.size()) +
                                     " pixels, expected " + std::to_string(expected));
    }
    // The encoder may still hold a reference to the buffer of an earlier frame; this gives the
    // frame a fresh one in that case, so the conversion can't overwrite a picture in use.
    if (av.av_frame_make_writable(state.frame) < 0) {
        return Result<bool>::Failure("[Mp4Encoder] frame not writable");
    }
    // Texture order is bottom row first; the video's first row is the top one: read the rows backwards.
    const int stride = state.sourceWidth * 4;
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    // For 2 x 4 pixels the stride is 8 bytes, so reading starts at byte 24 and steps back by 8 to
    // reach byte 0.
    const uint8_t* source[1] = {bytes + static_cast<std::size_t>(state.sourceHeight - 1) * stride};
    const int strides[1] = {-stride};
    av.sws_scale(state.scaler, source, strides, 0, state.sourceHeight, state.frame->data,
                 state.frame->linesize);
    state.frame->pts = state.frames;
    if (const int sent = av.avcodec_send_frame(state.codec, state.frame); sent < 0) {
        return Result<bool>::Failure("[Mp4Encoder] send frame: " + AvError(av, sent));
    }
    // Counted only after the encoder took the frame, so a failed send does not use up a timestamp.
    // Draining after each frame keeps room for the next send.
    ++state.frames;
    return state.Drain();
}

Result<bool> Mp4Encoder::Finish() {
    if (!_state) {
        return Result<bool>::Failure("[Mp4Encoder] not open");
    }
    // Taken out of the member first, so the encoder is closed and its file released whichever way
    // this returns.
    std::unique_ptr<State> state = std::move(_state);
    const LibavLibrary& av = state->av;
    // A null frame tells the encoder that no more input follows; Drain then collects the packets
    // it had delayed, which must be in the file before the trailer.
    av.avcodec_send_frame(state->codec, nullptr);
    Result<bool> drained = state->Drain();
    if (!drained.ok()) {
        return drained;
    }
    if (const int trailer = av.av_write_trailer(state->format); trailer < 0) {
        return Result<bool>::Failure("[Mp4Encoder] trailer: " + AvError(av, trailer));
    }
    return true;
}

bool Mp4Encoder::isOpen() const {
    return _state != nullptr;
}

// Falls back to 0 once Finish has run, as the count goes with the State.
int Mp4Encoder::frameCount() const {
    return _state ? _state->frames : 0;
}

// Unlike the frame count, the name outlives Finish; it is cleared by the next Open and set again
// only if that succeeds.
std::string Mp4Encoder::codecName() const {
    return _codecName;
}

} // namespace engine
