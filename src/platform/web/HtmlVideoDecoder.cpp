#include "platform/web/HtmlVideoDecoder.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>

// The page's video elements, by the number the game holds for each.
// clang-format off
EM_JS(void, salon_video_define_table, (), {
    if (!Module.salonVideos) {
        Module.salonVideos = {next: 1, open: {}};
    }
});

// Opens `address` (relative to the page) in a muted video element and waits
// for its length and size. Returns its number, or 0 with the reason in `why`.
EM_ASYNC_JS(int, salon_video_open, (const char* address, double* info, char* why, int whyBytes), {
    const video = document.createElement("video");
    video.muted = true;
    video.playsInline = true;
    video.preload = "auto";
    const reason = await new Promise((resolve) => {
        const limit = setTimeout(() => resolve("no answer within 10 s"), 10000);
        video.addEventListener("loadedmetadata", () => { clearTimeout(limit); resolve(""); },
                               {once: true});
        video.addEventListener("error", () => {
            clearTimeout(limit);
            const codes = ["", "stopped", "network error", "cannot be decoded",
                           "not found or not a format this browser plays"];
            resolve(video.error ? codes[video.error.code] || "error " + video.error.code : "error");
        }, {once: true});
        video.src = UTF8ToString(address);
    });
    if (reason !== "") {
        video.removeAttribute("src");
        video.load();
        stringToUTF8(reason, why, whyBytes);
        return 0;
    }
    HEAPF64[info >> 3] = isFinite(video.duration) ? video.duration : 0;
    HEAPF64[(info >> 3) + 1] = video.videoWidth;
    HEAPF64[(info >> 3) + 2] = video.videoHeight;
    const table = Module.salonVideos;
    const id = table.next++;
    const canvas = new OffscreenCanvas(video.videoWidth, video.videoHeight);
    table.open[id] = {video: video, context: canvas.getContext("2d", {willReadFrequently: true})};
    return id;
});

// Keeps the element playing at the timeline's time `t`; 1 while it has not
// reached its end.
EM_JS(int, salon_video_follow, (int id, double t), {
    const video = Module.salonVideos.open[id].video;
    if (Math.abs(video.currentTime - t) > 0.3) {
        video.currentTime = t;
    }
    if (video.paused && !video.ended) {
        video.play().catch(() => {});  // refused: the timeline goes on without it
    }
    return video.ended ? 0 : 1;
});

EM_JS(int, salon_video_ended, (int id), {
    return Module.salonVideos.open[id].video.ended ? 1 : 0;
});

// The element's current picture as RGBA rows from the top, into `out`
// (width x height); 0 while it has none.
EM_JS(int, salon_video_picture, (int id, std::uint8_t* out, int width, int height), {
    const clip = Module.salonVideos.open[id];
    if (clip.video.readyState < 2) {
        return 0;
    }
    clip.context.drawImage(clip.video, 0, 0, width, height);
    HEAPU8.set(clip.context.getImageData(0, 0, width, height).data, out);
    return 1;
});

// Whether the element has a picture to show.
EM_JS(int, salon_video_has_picture, (int id), {
    return Module.salonVideos.open[id].video.readyState >= 2 ? 1 : 0;
});

// The element's current picture into the GPU texture bound now (its size);
// while it has none, the texture keeps the one it had.
EM_JS(void, salon_video_send, (int id), {
    const clip = Module.salonVideos.open[id];
    if (clip.video.readyState >= 2) {
        GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, 0, 0, GLctx.RGBA, GLctx.UNSIGNED_BYTE, clip.video);
        if (!clip.sent) {
            clip.sent = true;
            console.log("The video goes straight from its element to the GPU");
        }
    }
});

EM_JS(void, salon_video_rewind, (int id), {
    const video = Module.salonVideos.open[id].video;
    video.pause();
    video.currentTime = 0;
});

EM_JS(void, salon_video_close, (int id), {
    const video = Module.salonVideos.open[id].video;
    video.pause();
    video.removeAttribute("src");
    video.load();  // lets go of the decoder and the file at once
    delete Module.salonVideos.open[id];
});

// A relative address with each part of the path percent-encoded.
EM_JS(void, salon_video_address, (const char* path, char* out, int outBytes), {
    const address = UTF8ToString(path).split("/").map(encodeURIComponent).join("/");
    stringToUTF8(address, out, outBytes);
});
// clang-format on

namespace engine::web {

namespace {

// The timeline's steps: the clip's pictures are taken at most this often.
constexpr double kFramesPerSecond = 30;

// The element's picture, sent straight from it into the player's GPU
// texture: no copy through the program.
class ElementPicture final : public DirectPixels {
  public:
    explicit ElementPicture(int id) : id_(id) {}
    Outcome SendToBoundTexture(int, int) override {
        salon_video_send(id_);
        return Outcome::Sent;
    }

  private:
    int id_;
};

class HtmlVideoDecoder final : public VideoDecoder {
  public:
    HtmlVideoDecoder(int id, double duration, int width, int height)
        : id_(id), duration_(duration), width_(width), height_(height) {}
    ~HtmlVideoDecoder() override { salon_video_close(id_); }

    double duration() const override { return duration_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool hasPictures() const override { return true; }

    bool Advance() override {
        if (!HasFrame(frame_ + 1)) {
            return false;
        }
        ++frame_;
        salon_video_follow(id_, frameTime());
        return true;
    }
    double frameTime() const override { return frame_ < 0 ? 0 : frame_ / kFramesPerSecond; }
    std::optional<double> nextFrameTime() const override {
        if (!HasFrame(frame_ + 1)) {
            return std::nullopt;
        }
        return (frame_ + 1) / kFramesPerSecond;
    }
    bool Picture(PixelBuffer& out) override {
        if (frame_ < 0 || width_ <= 0 || height_ <= 0) {
            return false;
        }
        if (out.width != width_ || out.height != height_) {
            out = PixelBuffer(width_, height_);
        }
        return salon_video_picture(id_, out.rgba.data(), width_, height_) == 1;
    }
    std::shared_ptr<DirectPixels> DirectPicture() override {
        if (frame_ < 0 || width_ <= 0 || height_ <= 0 || salon_video_has_picture(id_) == 0) {
            return nullptr;
        }
        if (!picture_) {
            picture_ = std::make_shared<ElementPicture>(id_);
        }
        return picture_;
    }
    bool Rewind() override {
        frame_ = -1;
        salon_video_rewind(id_);
        return true;
    }

  private:
    // A clip whose length the file does not tell ends with the element.
    bool HasFrame(long frame) const {
        if (duration_ > 0) {
            return frame / kFramesPerSecond < duration_;
        }
        return salon_video_ended(id_) == 0;
    }

    int id_;
    double duration_;
    int width_;
    int height_;
    long frame_ = -1;
    std::shared_ptr<DirectPixels> picture_;
};

}  // namespace

HtmlVideoDecoderFactory::HtmlVideoDecoderFactory(std::filesystem::path assetsFolder)
    : assetsFolder_(std::move(assetsFolder)) {}

std::string HtmlVideoDecoderFactory::AddressOf(const std::filesystem::path& clip) const {
    const std::filesystem::path relative =
        clip.lexically_normal().lexically_relative(assetsFolder_.lexically_normal());
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
        return {};
    }
    const std::string path = relative.generic_string();
    std::string address(path.size() * 3 + 1, '\0');
    salon_video_address(path.c_str(), address.data(), static_cast<int>(address.size()));
    address.resize(std::char_traits<char>::length(address.c_str()));
    return address;
}

std::unique_ptr<VideoDecoder> HtmlVideoDecoderFactory::Open(const std::string& path,
                                                            std::string& error) {
    const std::string address = AddressOf(path);
    if (address.empty()) {
        error = "not one of the game's files";
        return nullptr;
    }
    salon_video_define_table();
    std::array<double, 3> info{};
    std::array<char, 256> why{};
    const int id =
        salon_video_open(address.c_str(), info.data(), why.data(), static_cast<int>(why.size()));
    if (id == 0) {
        error = "the browser cannot play it: " + std::string(why.data());
        return nullptr;
    }
    return std::make_unique<HtmlVideoDecoder>(id, info[0], static_cast<int>(info[1]),
                                              static_cast<int>(info[2]));
}

}  // namespace engine::web
