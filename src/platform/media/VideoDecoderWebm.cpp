/*
 * Plays VP8 and VP9 clips from memory. OpenWebmVideo lets the parser feed a ClipReader, which
 * gathers the video track's packets, their bytes and the clock, then checks what was found and
 * works out the length. For a timeline-only run that length is all that is passed on; otherwise a
 * WebmVideoDecoder takes the packets over and must pass Start before it is handed out. It stays
 * one decoded frame ahead, so Advance is a swap followed by a decode, and RGBA is produced only
 * when Picture asks.
 */
#include "platform/media/VideoDecoderWebm.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <webm/callback.h>
#include <webm/file_reader.h>
#include <webm/webm_parser.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Larger pictures are refused before anything is allocated for them.
constexpr int kMaxSide = 4096;
// A clip with more damaged packets than this is given up.
constexpr int kMaxBadPackets = 64;
// The clip's compressed frames are held in memory while it plays; a file
// that claims more than this is refused rather than read whole.
constexpr std::size_t kMaxClipBytes = std::size_t{256} * 1024 * 1024;
// Frames are read in pieces of at most this, so a size a damaged file
// states is never allocated before its bytes are there.
constexpr std::size_t kReadPiece = 64 * 1024;

// One compressed frame of the video track: its bytes in the clip's store and
// its time in the segment's ticks.
struct Packet {
    // An offset rather than a pointer, because the store moves in memory as it grows.
    std::size_t offset = 0;
    std::size_t size = 0;
    std::int64_t ticks = 0;
};

// What the container says: the first video track, its frames and the
// segment's clock. Frames of other tracks are skipped unread.
class ClipReader : public webm::Callback {
  public:
    // Without keepFrames the packets carry only their times, with size 0, which is enough to work
    // out a length.
    explicit ClipReader(bool keepFrames) : keepFrames_(keepFrames) {}

    webm::Status OnEbml(const webm::ElementMetadata&, const webm::Ebml& ebml) override {
        const std::string& type = ebml.doc_type.value();
        isWebm_ = type == "webm" || type == "matroska";
        // An error status ends the parse here. isWebm_ also stays false if no header is ever
        // reached, and OpenWebmVideo tests it before anything else.
        return webm::Status(isWebm_ ? webm::Status::kOkCompleted
                                    : webm::Status::kInvalidElementValue);
    }
    webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
        // Nanoseconds per tick: at 1000000, a stated duration of 2500 ticks is 2.5 seconds.
        tickNs_ = info.timecode_scale.value();
        if (info.duration.is_present() && info.duration.value() > 0) {
            durationTicks_ = info.duration.value();
        }
        return webm::Status(webm::Status::kOkCompleted);
    }
    webm::Status OnTrackEntry(const webm::ElementMetadata&,
                              const webm::TrackEntry& track) override {
        // Track 0 stands for "none yet", so the first video track wins and later ones change
        // nothing.
        if (track_ == 0 && track.track_type.value() == webm::TrackType::kVideo) {
            track_ = track.track_number.value();
            codec_ = track.codec_id.value();
            if (track.video.is_present()) {
                width_ = static_cast<std::int64_t>(track.video.value().pixel_width.value());
                height_ = static_cast<std::int64_t>(track.video.value().pixel_height.value());
            }
            if (track.default_duration.is_present()) {
                frameNs_ = track.default_duration.value();
            }
        }
        return webm::Status(webm::Status::kOkCompleted);
    }
    webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                                webm::Action* action) override {
        // Blocks give their times relative to their cluster, so this is kept for BlockBegins.
        clusterTicks_ = static_cast<std::int64_t>(cluster.timecode.value());
        *action = webm::Action::kRead;
        return webm::Status(webm::Status::kOkCompleted);
    }
    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                    webm::Action* action) override {
        return BlockBegins(block, action);
    }
    webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block,
                              webm::Action* action) override {
        return BlockBegins(block, action);
    }
    webm::Status OnFrame(const webm::FrameMetadata& metadata, webm::Reader* reader,
                         std::uint64_t* bytesRemaining) override {
        if (!inVideoBlock_) {
            return Callback::OnFrame(metadata, reader, bytesRemaining);  // skips it
        }
        // The packet is added to the list only after its last byte has arrived. If the read fails
        // midway, the list still holds just whole frames, and those remain playable.
        Packet packet{bytes_.size(), 0, blockTicks_};
        if (!keepFrames_) {
            packets_.push_back(packet);
            return Callback::OnFrame(metadata, reader, bytesRemaining);
        }
        while (*bytesRemaining > 0) {
            // A frame of 150000 bytes is read as 65536, 65536 and 18928.
            const std::size_t piece =
                static_cast<std::size_t>(std::min<std::uint64_t>(*bytesRemaining, kReadPiece));
            // Tested before the store grows, and against the sum of the frames so far, not this
            // frame alone.
            if (bytes_.size() + piece > kMaxClipBytes) {
                tooLarge_ = true;
                return webm::Status(webm::Status::kNotEnoughMemory);
            }
            const std::size_t at = bytes_.size();
            bytes_.resize(at + piece);
            std::uint64_t got = 0;
            const webm::Status status = reader->Read(piece, bytes_.data() + at, &got);
            // A read may deliver less than was asked for; the unused tail is cut so the next piece
            // joins on directly.
            bytes_.resize(at + static_cast<std::size_t>(got));
            *bytesRemaining -= got;
            // A read that succeeds with no bytes would keep this loop going forever, so it counts
            // as the end of the file.
            if (!status.ok() || got == 0) {
                return status.ok() ? webm::Status(webm::Status::kEndOfFile) : status;
            }
        }
        packet.size = bytes_.size() - packet.offset;
        packets_.push_back(packet);
        return webm::Status(webm::Status::kOkCompleted);
    }

    bool isWebm() const { return isWebm_; }
    bool tooLarge() const { return tooLarge_; }
    std::uint64_t track() const { return track_; }
    const std::string& codec() const { return codec_; }
    std::int64_t width() const { return width_; }
    std::int64_t height() const { return height_; }
    double secondsPerTick() const { return static_cast<double>(tickNs_) * 1e-9; }
    double durationTicks() const { return durationTicks_; }
    double frameSeconds() const { return static_cast<double>(frameNs_) * 1e-9; }
    // Handed out as mutable references so that WebmVideoDecoder can move the contents away instead
    // of copying them.
    std::vector<Packet>& packets() { return packets_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    webm::Status BlockBegins(const webm::Block& block, webm::Action* action) {
        // Remembered for the OnFrame calls that follow for this block. Blocks that come before a
        // video track is known are skipped.
        inVideoBlock_ = track_ != 0 && block.track_number == track_;
        // A block at 33 in a cluster at 5000 is at tick 5033. Frames sharing one block get the
        // same time.
        blockTicks_ = clusterTicks_ + block.timecode;
        *action = webm::Action::kRead;
        return webm::Status(webm::Status::kOkCompleted);
    }

    bool keepFrames_;
    bool isWebm_ = false;
    bool tooLarge_ = false;
    std::uint64_t track_ = 0;
    std::string codec_;
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    std::uint64_t tickNs_ = 1000000;
    double durationTicks_ = 0;
    // Stays 0 when the track states no frame duration; OpenWebmVideo then estimates one.
    std::uint64_t frameNs_ = 0;
    std::int64_t clusterTicks_ = 0;
    std::int64_t blockTicks_ = 0;
    bool inVideoBlock_ = false;
    std::vector<Packet> packets_;
    std::vector<std::uint8_t> bytes_;
};

std::uint8_t Clamp255(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// One decoded picture, kept as its planes (the decoder reuses its own
// buffers on the next packet); converted to RGBA only when it is shown.
struct Frame {
    int width = 0;
    int height = 0;
    int chromaShiftX = 1;
    int chromaShiftY = 1;
    std::vector<std::uint8_t> y, u, v;
    double time = 0;

    // Rounded up, so an odd last column still has a chroma sample: 101 pixels at shift 1 need 51.
    // At shift 0 this is the width itself.
    int chromaWidth() const { return (width + (1 << chromaShiftX) - 1) >> chromaShiftX; }
    int chromaHeight() const { return (height + (1 << chromaShiftY) - 1) >> chromaShiftY; }

    // Packs the plane tightly. The source rows are stride bytes apart, which can be more than w,
    // so they are copied one by one.
    static void CopyPlane(const vpx_image_t& image, int plane, int w, int h,
                          std::vector<std::uint8_t>& into) {
        into.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int row = 0; row < h; ++row) {
            std::memcpy(
                into.data() + static_cast<std::size_t>(row) * w,
                image.planes[plane] + static_cast<std::ptrdiff_t>(row) * image.stride[plane],
                static_cast<std::size_t>(w));
        }
    }
    void CopyFrom(const vpx_image_t& image) {
        // The shown size, not the padded size of the decoder's buffer. It and the shifts must be
        // set before the planes are copied, since chromaWidth and chromaHeight depend on them.
        width = static_cast<int>(image.d_w);
        height = static_cast<int>(image.d_h);
        chromaShiftX = static_cast<int>(image.x_chroma_shift);
        chromaShiftY = static_cast<int>(image.y_chroma_shift);
        CopyPlane(image, VPX_PLANE_Y, width, height, y);
        CopyPlane(image, VPX_PLANE_U, chromaWidth(), chromaHeight(), u);
        CopyPlane(image, VPX_PLANE_V, chromaWidth(), chromaHeight(), v);
    }

    // Studio-range BT.601, each chroma sample shared by the pixels it
    // covers, in the fixed-point steps of the libraries' own converters:
    // values scaled by 8, coefficients in 1/8192ths, each product's high 16
    // bits.
    void ToRgba(PixelBuffer& out) const {
        if (out.width != width || out.height != height) {
            out = PixelBuffer(width, height);
        }
        // Scaling by 8 and by 8192 multiplies to 65536, which the shift removes. White, luma 235,
        // is 1752 after the offset, and 1752 * 9539 >> 16 = 255; black, luma 16, gives 0.
        const auto high = [](int a, int b) { return (a * b) >> 16; };
        const int cw = chromaWidth();
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* ys = y.data() + static_cast<std::size_t>(row) * width;
            // At a vertical shift of 1, rows 0 and 1 both read chroma row 0.
            const std::size_t chromaRow = static_cast<std::size_t>(row >> chromaShiftY) * cw;
            std::uint8_t* px = out.At(0, row);
            for (int x = 0; x < width; ++x, px += 4) {
                const int luma = high(ys[x] * 8 - kLumaOffset, kLuma);
                const int d = u[chromaRow + (x >> chromaShiftX)] * 8 - kChromaOffset;
                const int e = v[chromaRow + (x >> chromaShiftX)] * 8 - kChromaOffset;
                // Sums can leave the byte range and need the clamp: V = 240 adds 178 to red, so on
                // white it would be 433.
                px[0] = Clamp255(luma + high(e, kRedFromV));
                px[1] = Clamp255(luma + high(d, kGreenFromU) + high(e, kGreenFromV));
                px[2] = Clamp255(luma + high(d, kBlueFromU));
                px[3] = 255;
            }
        }
    }

    static constexpr int kLumaOffset = 16 * 8;
    static constexpr int kChromaOffset = 128 * 8;
    // 255 / 219 * 8192, rounded; the other coefficients are scaled the same way.
    static constexpr int kLuma = 9539;         // 255 / 219
    static constexpr int kRedFromV = 13075;    // 1.596
    static constexpr int kGreenFromU = -3209;  // -0.392
    static constexpr int kGreenFromV = -6660;  // -0.813
    static constexpr int kBlueFromU = 16525;   // 2.017
};

// Decodes the packets in order, one frame ahead of the player: current_ is the frame being shown
// and next_ the one after it, each valid only while its flag is set. The frame ahead is what lets
// nextFrameTime answer without moving on.
class WebmVideoDecoder : public VideoDecoder {
  public:
    // Empties the clip's packets and bytes, and needs at least one packet. startTicks_ reads
    // packets_ after the move, which works because packets_ is declared before it; keep that
    // order.
    WebmVideoDecoder(ClipReader& clip, double duration)
        : packets_(std::move(clip.packets())),
          bytes_(std::move(clip.bytes())),
          width_(static_cast<int>(clip.width())),
          height_(static_cast<int>(clip.height())),
          duration_(duration),
          secondsPerTick_(clip.secondsPerTick()),
          startTicks_(packets_.front().ticks),
          vp9_(clip.codec() == "V_VP9") {}
    ~WebmVideoDecoder() override {
        if (open_) {
            vpx_codec_destroy(&codec_);
        }
    }
    WebmVideoDecoder(const WebmVideoDecoder&) = delete;
    WebmVideoDecoder& operator=(const WebmVideoDecoder&) = delete;

    // Sets up the decoder and decodes the first frame.
    bool Start(std::string& error) {
        // Rewind comes through here too: the codec is torn down and set up afresh, and the packets
        // in memory are decoded again from the first, without touching the file.
        if (open_) {
            vpx_codec_destroy(&codec_);
            open_ = false;
        }
        vpx_codec_dec_cfg_t config{};
        // hardware_concurrency may return 0 when the count is unknown, hence the lower bound.
        config.threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        if (vpx_codec_dec_init(&codec_, vp9_ ? vpx_codec_vp9_dx() : vpx_codec_vp8_dx(), &config,
                               0) != VPX_CODEC_OK) {
            error = vpx_codec_error(&codec_);
            return false;
        }
        open_ = true;
        nextPacket_ = 0;
        draining_ = false;
        badPackets_ = 0;
        hasCurrent_ = false;
        // Decoding right away makes a clip without a usable frame fail at opening rather than
        // during play.
        hasNext_ = Decode(next_);
        if (!hasNext_) {
            error = "no frame could be decoded";
        }
        return hasNext_;
    }

    double duration() const override { return duration_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool hasPictures() const override { return true; }

    bool Advance() override {
        if (!hasNext_) {
            return false;
        }
        // The swap hands the old frame's buffers to next_, so frames of the same size need no new
        // memory.
        std::swap(current_, next_);
        hasCurrent_ = true;
        hasNext_ = Decode(next_);
        // True even if nothing could be decoded behind this frame; it is the following call that
        // returns false.
        return true;
    }
    double frameTime() const override { return hasCurrent_ ? current_.time : 0.0; }
    std::optional<double> nextFrameTime() const override {
        return hasNext_ ? std::optional<double>(next_.time) : std::nullopt;
    }
    bool Picture(PixelBuffer& out) override {
        if (!hasCurrent_) {
            return false;
        }
        current_.ToRgba(out);
        return true;
    }
    bool Rewind() override {
        std::string error;
        // Afterwards there is no current frame until Advance is called. The reason for a failure
        // is dropped.
        return Start(error);
    }

  private:
    // The next shown picture into `into`; false at the end of the clip or
    // when it is too damaged to go on.
    bool Decode(Frame& into) {
        // Frames the decoder already has ready are taken first, and only then is another packet
        // fed. A packet may produce no shown picture, so one call can consume several.
        for (;;) {
            if (vpx_image_t* image = vpx_codec_get_frame(&codec_, &frames_)) {
                // Returning false leaves hasNext_ unset, so the clip ends at the last frame before
                // such a picture.
                if (image->fmt & VPX_IMG_FMT_HIGHBITDEPTH || image->d_w == 0 || image->d_h == 0 ||
                    image->d_w > kMaxSide || image->d_h > kMaxSide) {
                    return false;  // a picture this player does not show
                }
                into.CopyFrom(*image);
                // Times count from the first packet: with 1 ms ticks, a start at 40 and a frame at
                // 73 give 0.033 seconds. Ticks before the start are held at 0.
                into.time =
                    std::max(0.0, static_cast<double>(frameTicks_ - startTicks_) * secondsPerTick_);
                return true;
            }
            // The flush has been done and nothing more came out, so this is the real end.
            if (draining_) {
                return false;
            }
            // The iterator belongs to the output of one decode call and must be null again before
            // the next call's frames are fetched.
            frames_ = nullptr;
            if (nextPacket_ == packets_.size()) {
                // The end: let the decoder hand out what it still holds.
                draining_ = true;
                vpx_codec_decode(&codec_, nullptr, 0, nullptr, 0);
                continue;
            }
            const Packet& p = packets_[nextPacket_++];
            frameTicks_ = p.ticks;
            // A damaged packet is skipped and the next one tried. Failures add up from Start on,
            // in a row or not: 64 are tolerated and the 65th ends the clip. The size fits an
            // unsigned because the whole store is capped at kMaxClipBytes.
            if (vpx_codec_decode(&codec_, bytes_.data() + p.offset, static_cast<unsigned>(p.size),
                                 nullptr, 0) != VPX_CODEC_OK &&
                ++badPackets_ > kMaxBadPackets) {
                return false;
            }
        }
    }

    std::vector<Packet> packets_;
    std::vector<std::uint8_t> bytes_;
    int width_;
    int height_;
    double duration_;
    double secondsPerTick_;
    std::int64_t startTicks_;
    bool vp9_;
    vpx_codec_ctx_t codec_{};
    bool open_ = false;
    vpx_codec_iter_t frames_ = nullptr;
    std::size_t nextPacket_ = 0;
    std::int64_t frameTicks_ = 0;
    bool draining_ = false;
    int badPackets_ = 0;
    Frame current_, next_;
    bool hasCurrent_ = false;
    bool hasNext_ = false;
};

}  // namespace

std::unique_ptr<VideoDecoder> OpenWebmVideo(const std::string& path, VideoDecodeMode mode,
                                            std::string& error) {
    // A clip is a local file; its name is never taken as an address.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return nullptr;
    }
    // The reader owns the file from here and closes it on every return below.
    webm::FileReader reader(file);
    ClipReader clip(mode == VideoDecodeMode::Pictures);
    webm::WebmParser parser;
    // A failed status is not a refusal by itself; it only picks the wording when no frame was
    // read.
    const webm::Status status = parser.Feed(&clip, &reader);
    if (!clip.isWebm()) {
        error = "not a WebM file";
        return nullptr;
    }
    // Frames read before the limit was hit may exist, but the clip is refused rather than played
    // short.
    if (clip.tooLarge()) {
        error = "the clip is larger than " + std::to_string(kMaxClipBytes >> 20) + " MB";
        return nullptr;
    }
    if (clip.track() == 0) {
        error = "no video track";
        return nullptr;
    }
    if (clip.codec() != "V_VP8" && clip.codec() != "V_VP9") {
        error = "no decoder for " + clip.codec();
        return nullptr;
    }
    if (clip.packets().empty()) {
        error = status.completed_ok() ? "the clip has no frames" : "a damaged WebM file";
        return nullptr;
    }
    // A damaged or cut file plays the frames read before the damage.
    if (clip.width() <= 0 || clip.height() <= 0 || clip.width() > kMaxSide ||
        clip.height() > kMaxSide) {
        error = "unsupported picture size " + std::to_string(clip.width()) + "x" +
                std::to_string(clip.height());
        return nullptr;
    }
    // The length the segment states, or else the last frame's end.
    const std::vector<Packet>& packets = clip.packets();
    double duration = clip.durationTicks() * clip.secondsPerTick();
    // Span plus one frame, since the last frame is shown for a while too. 25 packets from 0 to 960
    // ms span 0.96 seconds; without a stated frame duration the step is 0.96 / 24 = 0.04, so the
    // length is 1 second. A lone packet counts as 1/25 second.
    if (duration <= 0) {
        const double span = static_cast<double>(packets.back().ticks - packets.front().ticks) *
                            clip.secondsPerTick();
        const double step = clip.frameSeconds() > 0 ? clip.frameSeconds()
                            : packets.size() > 1    ? span / static_cast<double>(packets.size() - 1)
                                                    : 1.0 / 25.0;
        duration = span + step;
    }
    if (mode == VideoDecodeMode::TimelineOnly) {
        return std::make_unique<TimelineVideoDecoder>(duration);
    }
    // The constructor moves the packets out of the clip, so everything needed from them must be
    // worked out above.
    auto decoder = std::make_unique<WebmVideoDecoder>(clip, duration);
    if (!decoder->Start(error)) {
        return nullptr;
    }
    return decoder;
}

}  // namespace engine
