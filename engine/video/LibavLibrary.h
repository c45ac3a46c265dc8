#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace engine {

// The FFmpeg functions the encoder calls, taken from the libraries at first use rather than linked:
// linked, the libraries and the hundred they depend on (codecs, TLS, ...) are mapped and relocated in
// every run of the game, about 16 MiB resident, while most runs never film a replay.
#define ENGINE_LIBAV_FUNCTIONS(X)                                                                            \
    X(avutil, av_strerror)                                                                                   \
    X(avutil, av_log_set_level)                                                                              \
    X(avutil, av_opt_set)                                                                                    \
    X(avutil, av_frame_alloc)                                                                                \
    X(avutil, av_frame_free)                                                                                 \
    X(avutil, av_frame_get_buffer)                                                                           \
    X(avutil, av_frame_make_writable)                                                                        \
    X(avcodec, avcodec_find_encoder_by_name)                                                                 \
    X(avcodec, avcodec_find_encoder)                                                                         \
    X(avcodec, avcodec_alloc_context3)                                                                       \
    X(avcodec, avcodec_free_context)                                                                         \
    X(avcodec, avcodec_open2)                                                                                \
    X(avcodec, avcodec_parameters_from_context)                                                              \
    X(avcodec, avcodec_send_frame)                                                                           \
    X(avcodec, avcodec_receive_packet)                                                                       \
    X(avcodec, av_packet_alloc)                                                                              \
    X(avcodec, av_packet_free)                                                                               \
    X(avcodec, av_packet_unref)                                                                              \
    X(avcodec, av_packet_rescale_ts)                                                                         \
    X(avformat, avformat_alloc_output_context2)                                                              \
    X(avformat, avformat_free_context)                                                                       \
    X(avformat, avformat_new_stream)                                                                         \
    X(avformat, avformat_write_header)                                                                       \
    X(avformat, av_interleaved_write_frame)                                                                  \
    X(avformat, av_write_trailer)                                                                            \
    X(avformat, avio_open)                                                                                   \
    X(avformat, avio_closep)                                                                                 \
    X(swscale, sws_getContext)                                                                               \
    X(swscale, sws_freeContext)                                                                              \
    X(swscale, sws_scale)

struct LibavLibrary {
#define ENGINE_LIBAV_POINTER(library, name) decltype(&::name) name = nullptr;
    ENGINE_LIBAV_FUNCTIONS(ENGINE_LIBAV_POINTER)
#undef ENGINE_LIBAV_POINTER
};

// The libraries of the major versions the encoder was built against, opened once for the run and kept
// open; null when one of them or one of its functions is missing, with the reason in `error`.
const LibavLibrary* OpenLibav(std::string& error);

} // namespace engine
