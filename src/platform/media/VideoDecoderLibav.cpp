/*
 * Reads a local video file with libavformat, decodes it with libavcodec and converts frames to
 * RGBA with libswscale. The decoder works one frame ahead: opening already decodes the first frame
 * into a lookahead slot, and each advance swaps that frame into the current slot and decodes the
 * following one, so the next frame's time is known before it is due. Conversion waits until a
 * picture is asked for. Opening must succeed before anything else is called, and there is no
 * current frame until the first advance, nor after a rewind until the next one.
 */
#include "platform/media/VideoDecoderLibav.h"

#include <cstring>
#include <vector>

#include <algorithm>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

// Larger pictures are refused before anything is allocated for them.
constexpr int kMaxSide = 4096;
// A clip with more damaged packets than this is given up.
constexpr int kMaxBadPackets = 64;

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

class LibavVideoDecoder : public VideoDecoder {
  public:
    // Also cleans up after an Open that failed halfway: pointers not yet set are still null, which
    // these free functions accept.
    ~LibavVideoDecoder() override {
        sws_freeContext(sws_);
        av_frame_free(&current_);
        av_frame_free(&next_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
    }

    bool Open(const std::string& path, VideoDecodeMode mode, std::string& error);

    double duration() const override { return duration_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool hasPictures() const override { return codec_ != nullptr; }

    bool Advance() override {
        if (!hasNext_) {
            return false;
        }
        // Swapping the pointers copies no pixels. The old current frame becomes the target of the
        // next decode, which drops its picture. When that decode finds nothing, this call still
        // returns true for the last frame, and the following call returns false.
        std::swap(current_, next_);
        currentTime_ = nextTime_;
        hasCurrent_ = true;
        hasNext_ = Decode(next_);
        if (hasNext_) {
            nextTime_ = TimeOf(next_, currentTime_);
        }
        return true;
    }
    double frameTime() const override { return hasCurrent_ ? currentTime_ : 0.0; }
    std::optional<double> nextFrameTime() const override {
        return hasNext_ ? std::optional<double>(nextTime_) : std::nullopt;
    }
    bool Picture(PixelBuffer& out) override;
    bool Rewind() override;

  private:
    bool Decode(AVFrame* into);
    double TimeOf(const AVFrame* frame, double previous) const;
    bool ReadDurationFromPackets();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwsContext* sws_ = nullptr;
    AVPacket* packet_ = nullptr;
    // The frame being shown and the one decoded ahead of it. Their contents count only while
    // hasCurrent_ and hasNext_ are true.
    AVFrame* current_ = nullptr;
    AVFrame* next_ = nullptr;
    // The scaler's own picture: rows aligned and padded, because its vector
    // code writes past the end of a row whose width is not a multiple of 16.
    std::vector<std::uint8_t> scaled_;
    int stream_ = -1;
    AVRational timeBase_{1, 1};
    // In timeBase_ units, like the packet and frame timestamps. It is subtracted from them so that
    // a clip's time starts at 0.
    std::int64_t startPts_ = 0;
    double duration_ = 0;
    // Seconds per frame, used for frames without a timestamp. The 0.04 stays when no frame rate
    // can be guessed.
    double frameStep_ = 1.0 / 25.0;
    int width_ = 0;
    int height_ = 0;
    bool hasCurrent_ = false;
    bool hasNext_ = false;
    // Set once the file has run out and the decoder has been told so. It accepts no more packets
    // until Rewind flushes it.
    bool draining_ = false;
    int badPackets_ = 0;
    double currentTime_ = 0;
    double nextTime_ = 0;
};

bool LibavVideoDecoder::Open(const std::string& path, VideoDecodeMode mode, std::string& error) {
    // A clip is a local file: no network protocol may be reached through its name.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // On failure this frees the context and leaves format_ null. The dictionary comes back holding
    // the options that were not used, so it is freed on both outcomes.
    int r = avformat_open_input(&format_, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (r < 0) {
        error = AvError(r);
        return false;
    }
    if ((r = avformat_find_stream_info(format_, nullptr)) < 0) {
        error = AvError(r);
        return false;
    }
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream_ < 0) {
        error = "no video stream";
        return false;
    }
    const AVStream* st = format_->streams[stream_];
    timeBase_ = st->time_base;
    startPts_ = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    width_ = st->codecpar->width;
    height_ = st->codecpar->height;
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) {
        error =
            "unsupported picture size " + std::to_string(width_) + "x" + std::to_string(height_);
        return false;
    }
    const AVRational rate = av_guess_frame_rate(format_, const_cast<AVStream*>(st), nullptr);
    if (rate.num > 0 && rate.den > 0) {
        frameStep_ = av_q2d(av_inv_q(rate));
    }
    // The stream's own length counts in timeBase_ units, for example 180000 at 1/90000 is 2
    // seconds; the container's counts in microseconds. If neither is known, duration_ stays 0,
    // which is an error only in TimelineOnly mode, and there only after the packets were searched
    // too.
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
        duration_ = static_cast<double>(st->duration) * av_q2d(timeBase_);
    } else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
        duration_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
    }
    packet_ = av_packet_alloc();
    if (packet_ == nullptr) {
        error = "out of memory";
        return false;
    }

    if (mode == VideoDecodeMode::TimelineOnly) {
        if (duration_ <= 0 && !ReadDurationFromPackets()) {
            error = "the clip's length is unknown";
            return false;
        }
        return true;
    }

    const AVCodec* decoder = avcodec_find_decoder(st->codecpar->codec_id);
    if (decoder == nullptr) {
        error = std::string("no decoder for ") + avcodec_get_name(st->codecpar->codec_id);
        return false;
    }
    codec_ = avcodec_alloc_context3(decoder);
    current_ = av_frame_alloc();
    next_ = av_frame_alloc();
    if (codec_ == nullptr || current_ == nullptr || next_ == nullptr) {
        error = "out of memory";
        return false;
    }
    if ((r = avcodec_parameters_to_context(codec_, st->codecpar)) < 0) {
        error = AvError(r);
        return false;
    }
    codec_->thread_count = 0;  // as many decoding threads as the library sees fit
    if ((r = avcodec_open2(codec_, decoder, nullptr)) < 0) {
        error = AvError(r);
        return false;
    }
    // Fills the lookahead slot, which also proves that the clip decodes before Open reports
    // success.
    hasNext_ = Decode(next_);
    if (!hasNext_) {
        error = "no frame could be decoded";
        return false;
    }
    // With minus one step as the previous time, a first frame without a timestamp lands on 0.
    nextTime_ = TimeOf(next_, -frameStep_);
    return true;
}

bool LibavVideoDecoder::Decode(AVFrame* into) {
    for (;;) {
        // Asking for a frame before feeding a packet matters: one packet can yield several frames,
        // and the decoder may refuse input until they are taken. EAGAIN means that it needs more
        // input.
        int r = avcodec_receive_frame(codec_, into);
        if (r == 0) {
            if (into->width <= 0 || into->height <= 0 || into->width > kMaxSide ||
                into->height > kMaxSide) {
                return false;  // the stream changed to a size we refuse
            }
            return true;
        }
        if (r != AVERROR(EAGAIN) || draining_) {
            return false;  // the end, or a decoding error that ends the clip
        }
        r = av_read_frame(format_, packet_);
        if (r < 0) {
            // End of the file: let the decoder hand out what it still holds.
            draining_ = true;
            // A null packet starts draining: the loop then collects the frames held back for
            // reordering until the decoder reports its end.
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (packet_->stream_index == stream_) {
            r = avcodec_send_packet(codec_, packet_);
            // The count rises only for real errors, so 64 bad packets are skipped and the 65th
            // ends the clip. Rewind does not reset it.
            if (r < 0 && r != AVERROR(EAGAIN) && ++badPackets_ > kMaxBadPackets) {
                av_packet_unref(packet_);
                return false;
            }
        }
        av_packet_unref(packet_);
    }
}

double LibavVideoDecoder::TimeOf(const AVFrame* frame, double previous) const {
    const std::int64_t ts = frame->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) {
        return previous + frameStep_;
    }
    // With a start of 1000 and a time base of 1/1000, timestamp 3000 gives 2.0 seconds. Frames
    // stamped before the start are held at 0.
    return std::max(0.0, static_cast<double>(ts - startPts_) * av_q2d(timeBase_));
}

bool LibavVideoDecoder::ReadDurationFromPackets() {
    // Only demuxing: the last packet's end is the clip's end.
    std::int64_t end = AV_NOPTS_VALUE;
    while (av_read_frame(format_, packet_) >= 0) {
        if (packet_->stream_index == stream_ && packet_->pts != AV_NOPTS_VALUE) {
            const std::int64_t e = packet_->pts + std::max<std::int64_t>(packet_->duration, 0);
            // Packets come in decoding order, so with reordered frames the last one read need not
            // end last; the largest end is kept. This loop leaves the file read to its end.
            end = end == AV_NOPTS_VALUE ? e : std::max(end, e);
        }
        av_packet_unref(packet_);
    }
    if (end == AV_NOPTS_VALUE) {
        return false;
    }
    duration_ = static_cast<double>(end - startPts_) * av_q2d(timeBase_);
    return duration_ > 0;
}

bool LibavVideoDecoder::Picture(PixelBuffer& out) {
    if (!hasCurrent_ || codec_ == nullptr) {
        return false;
    }
    const int w = current_->width, h = current_->height;
    // Reuses the scaler while size and pixel format stay the same and replaces it when the stream
    // changes them. The size is the frame's own, so it can differ from width() and height().
    sws_ = sws_getCachedContext(sws_, w, h, static_cast<AVPixelFormat>(current_->format), w, h,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (sws_ == nullptr) {
        return false;
    }
    if (out.width != w || out.height != h) {
        out = PixelBuffer(w, h);
    }
    // Rounds the row up to a multiple of 64 bytes: 100 pixels are 400 bytes, giving a stride of
    // 448. The buffer has a spare row and 64 bytes more for writes past the end.
    const int stride = (w * 4 + 63) & ~63;
    scaled_.resize(static_cast<std::size_t>(stride) * (h + 1) + 64);
    std::uint8_t* dst[4] = {scaled_.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {stride, 0, 0, 0};
    if (sws_scale(sws_, current_->data, current_->linesize, 0, h, dst, dstStride) != h) {
        return false;
    }
    // The padded rows are copied one by one, leaving out the padding.
    for (int y = 0; y < h; ++y) {
        std::memcpy(out.At(0, y), scaled_.data() + static_cast<std::size_t>(y) * stride,
                    static_cast<std::size_t>(w) * 4);
    }
    return true;
}

bool LibavVideoDecoder::Rewind() {
    if (codec_ == nullptr) {
        return true;  // a timeline has nothing to go back to
    }
    // The first seek looks for a key frame at or before the start; the second tries again with the
    // start as the upper limit. If both fail, the decoding state is left as it was.
    if (av_seek_frame(format_, stream_, startPts_, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(format_, stream_, INT64_MIN, startPts_, startPts_, 0) < 0) {
        return false;
    }
    // Must follow the seek and precede decoding: it discards frames from the old position and lets
    // a drained decoder take packets again.
    avcodec_flush_buffers(codec_);
    draining_ = false;
    hasCurrent_ = false;
    hasNext_ = Decode(next_);
    if (hasNext_) {
        nextTime_ = TimeOf(next_, -frameStep_);
    }
    return hasNext_;
}

}  // namespace

std::unique_ptr<VideoDecoder> OpenLibavVideo(const std::string& path, VideoDecodeMode mode,
                                             std::string& error) {
    auto decoder = std::make_unique<LibavVideoDecoder>();
    if (!decoder->Open(path, mode, error)) {
        return nullptr;
    }
    if (mode == VideoDecodeMode::TimelineOnly) {
        // Only the length is carried over; the opened file is closed when the local decoder goes
        // out of scope.
        return std::make_unique<TimelineVideoDecoder>(decoder->duration());
    }
    return decoder;
}

}  // namespace engine
