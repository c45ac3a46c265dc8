#include "engine/video/Mp4Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// H.264 through libx264 when the libraries have it; the built-in MPEG-4 Part 2 encoder is always there.
const AVCodec* ChooseEncoder() {
    // The encoders report every file they write; only errors reach the log.
    av_log_set_level(AV_LOG_ERROR);
    if (const AVCodec* h264 = avcodec_find_encoder_by_name("libx264")) {
        return h264;
    }
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

} // namespace

struct Mp4Encoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int frames = 0;
    bool headerWritten = false;
    std::string path;
    std::vector<uint8_t> flipped;

    ~State() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    // Moves every packet the encoder has ready into the file.
    Result<bool> Drain() {
        while (true) {
            const int received = avcodec_receive_packet(codec, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return true;
            }
            if (received < 0) {
                return Result<bool>::Failure("[Mp4Encoder] encode: " + AvError(received));
            }
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (written < 0) {
                return Result<bool>::Failure("[Mp4Encoder] write: " + AvError(written));
            }
        }
    }
};

Mp4Encoder::Mp4Encoder() = default;
Mp4Encoder::~Mp4Encoder() = default;

Result<bool> Mp4Encoder::Open(const std::string& path, int width, int height, int framesPerSecond) {
    _state.reset();
    _codecName.clear();
    const int evenWidth = width & ~1;
    const int evenHeight = height & ~1;
    if (evenWidth < 2 || evenHeight < 2 || framesPerSecond <= 0) {
        return Result<bool>::Failure("[Mp4Encoder] bad size or frame rate");
    }
    auto state = std::make_unique<State>();
    state->sourceWidth = width;
    state->sourceHeight = height;
    state->path = path;
    if (avformat_alloc_output_context2(&state->format, nullptr, "mp4", path.c_str()) < 0 || !state->format) {
        return Result<bool>::Failure("[Mp4Encoder] no MP4 muxer");
    }
    const AVCodec* encoder = ChooseEncoder();
    if (!encoder) {
        return Result<bool>::Failure("[Mp4Encoder] no H.264 or MPEG-4 encoder");
    }
    state->stream = avformat_new_stream(state->format, nullptr);
    state->codec = avcodec_alloc_context3(encoder);
    state->frame = av_frame_alloc();
    state->packet = av_packet_alloc();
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
        av_opt_set(codec->priv_data, "preset", "veryfast", 0);
        av_opt_set(codec->priv_data, "crf", "23", 0);
    } else {
        codec->bit_rate = static_cast<int64_t>(evenWidth) * evenHeight * framesPerSecond / 8;
        codec->qmin = 2;
        codec->qmax = 12;
    }
    if (state->format->oformat->flags & AVFMT_GLOBALHEADER) {
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (const int opened = avcodec_open2(codec, encoder, nullptr); opened < 0) {
        return Result<bool>::Failure("[Mp4Encoder] open encoder: " + AvError(opened));
    }
    avcodec_parameters_from_context(state->stream->codecpar, codec);
    state->stream->time_base = codec->time_base;
    state->frame->format = codec->pix_fmt;
    state->frame->width = evenWidth;
    state->frame->height = evenHeight;
    if (av_frame_get_buffer(state->frame, 0) < 0) {
        return Result<bool>::Failure("[Mp4Encoder] frame buffer");
    }
    state->scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, evenWidth, evenHeight, AV_PIX_FMT_YUV420P,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!state->scaler) {
        return Result<bool>::Failure("[Mp4Encoder] no colour converter");
    }
    if (const int io = avio_open(&state->format->pb, path.c_str(), AVIO_FLAG_WRITE); io < 0) {
        return Result<bool>::Failure("[Mp4Encoder] create " + path + ": " + AvError(io));
    }
    if (const int header = avformat_write_header(state->format, nullptr); header < 0) {
        return Result<bool>::Failure("[Mp4Encoder] header: " + AvError(header));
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
    const std::size_t expected = static_cast<std::size_t>(state.sourceWidth) * state.sourceHeight;
    if (pixels.size() != expected) {
        return Result<bool>::Failure("[Mp4Encoder] frame of " + std::to_string(pixels.size()) +
                                     " pixels, expected " + std::to_string(expected));
    }
    if (av_frame_make_writable(state.frame) < 0) {
        return Result<bool>::Failure("[Mp4Encoder] frame not writable");
    }
    // Texture order is bottom row first; the video's first row is the top one: read the rows backwards.
    const int stride = state.sourceWidth * 4;
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    const uint8_t* source[1] = {bytes + static_cast<std::size_t>(state.sourceHeight - 1) * stride};
    const int strides[1] = {-stride};
    sws_scale(state.scaler, source, strides, 0, state.sourceHeight, state.frame->data, state.frame->linesize);
    state.frame->pts = state.frames;
    if (const int sent = avcodec_send_frame(state.codec, state.frame); sent < 0) {
        return Result<bool>::Failure("[Mp4Encoder] send frame: " + AvError(sent));
    }
    ++state.frames;
    return state.Drain();
}

Result<bool> Mp4Encoder::Finish() {
    if (!_state) {
        return Result<bool>::Failure("[Mp4Encoder] not open");
    }
    std::unique_ptr<State> state = std::move(_state);
    avcodec_send_frame(state->codec, nullptr);
    Result<bool> drained = state->Drain();
    if (!drained.ok()) {
        return drained;
    }
    if (const int trailer = av_write_trailer(state->format); trailer < 0) {
        return Result<bool>::Failure("[Mp4Encoder] trailer: " + AvError(trailer));
    }
    return true;
}

bool Mp4Encoder::isOpen() const {
    return _state != nullptr;
}

int Mp4Encoder::frameCount() const {
    return _state ? _state->frames : 0;
}

std::string Mp4Encoder::codecName() const {
    return _codecName;
}

} // namespace engine
