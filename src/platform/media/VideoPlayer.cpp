#include "platform/media/VideoPlayer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Printable.h"
#if !defined(__EMSCRIPTEN__)
#include "platform/media/VideoDecoderWebm.h"
#endif
#include "platform/ui/UI.h"
#include "platform/world/SpriteRenderer.h"

namespace engine {

namespace {
// Game time is a sum of frame deltas; this absorbs its rounding.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

RectInt UploadChangedRows(Texture& texture, const PixelBuffer& picture) {
    const int w = std::min(texture.width(), picture.width);
    const int h = std::min(texture.height(), picture.height);
    int low = -1, high = -1;
    Color32* pixels = texture.mutablePixels32();
    static_assert(sizeof(Color32) == 4, "a texel is four bytes, as in a picture");
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = picture.At(0, picture.height - 1 - y);
        Color32* dst = pixels + static_cast<std::size_t>(y) * texture.width();
        const std::size_t bytes = static_cast<std::size_t>(w) * 4;
        if (std::memcmp(dst, src, bytes) != 0) {
            std::memcpy(dst, src, bytes);
            low = low < 0 ? y : low;
            high = y;
        }
    }
    RectInt changed{};
    if (low >= 0) {
        changed = {0, low, w, high - low + 1};
        texture.MarkChanged(changed);
    }
    texture.Apply();
    return changed;
}

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other), clip_(other.clip_), looping_(other.looping_) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::string path) {
    if (path == clip_) {
        return;
    }
    Stop();
    decoder_.reset();
    length_ = 0;
    clip_ = std::move(path);
}

void VideoPlayer::AddEndReachedListener(std::function<void(VideoPlayer&)> listener) {
    if (listener) {
        endListeners_.push_back(std::move(listener));
    }
}

bool VideoPlayer::OpenClip() {
    decoder_.reset();
    framesShown_ = 0;
    std::string error;
    if (clip_.empty()) {
        error = "no clip set";
    } else if (VideoDecoderFactory* factory = engine().services().Get<VideoDecoderFactory>()) {
        decoder_ = factory->Open(clip_, error);
    } else {
#if defined(__EMSCRIPTEN__)
        error = "no video decoder";  // the page provides its own, the browser's
#else
        WebmVideoDecoderFactory pictures;
        decoder_ = pictures.Open(clip_, error);
#endif
    }
    if (!decoder_) {
        engine().log().Warn("Video clip could not be played: " + Printable(clip_) + " (" +
                            Printable(error) + ")");
        length_ = 0;
        return false;
    }
    length_ = decoder_->duration();
    return true;
}

void VideoPlayer::Play() {
    if (playing_) {
        return;
    }
    if (paused_ && decoder_) {
        paused_ = false;
        playing_ = true;
        return;
    }
    paused_ = false;
    time_ = 0;
    ++generation_;
    // Back to the start: rewind what is open, or open it (again).
    if (!(decoder_ && decoder_->Rewind()) && !OpenClip()) {
        // Run the end-reached listeners in the next frame, not inside Play().
        brokenReportFor_ = generation_;
        Invoke(&VideoPlayer::ReportBrokenClip, 0.0);
        return;
    }
    playing_ = true;
    if (decoder_->hasPictures() && decoder_->Advance()) {
        ShowCurrentFrame();  // the first frame shows at once
    }
}

void VideoPlayer::Pause() {
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
}

void VideoPlayer::Stop() {
    ++generation_;  // a broken-clip report still waiting is for a play that is over
    playing_ = false;
    paused_ = false;
    time_ = 0;
    CloseClip();
}

void VideoPlayer::CloseClip() {
    // A clip played to its end is most often not played again (the game's
    // intro): its decoder's buffers and the frame it decodes into would
    // otherwise stay for the rest of the run.
    decoder_.reset();
    frame_ = PixelBuffer{};
}

void VideoPlayer::ReportBrokenClip() {
    if (brokenReportFor_ != generation_ || playing_) {
        return;
    }
    brokenReportFor_ = 0;
    const auto listeners = endListeners_;
    for (const auto& listener : listeners) {
        listener(*this);
    }
}

void VideoPlayer::Update() {
    if (!playing_ || !decoder_) {
        return;
    }
    time_ += engine().time().deltaTime();
    if (decoder_->hasPictures()) {
        // Step past every frame that came due; only the last one is shown.
        bool advanced = false;
        for (;;) {
            const std::optional<double> next = decoder_->nextFrameTime();
            if (!next || *next > time_ + kTimeEpsilon || !decoder_->Advance()) {
                break;
            }
            advanced = true;
        }
        if (advanced) {
            ShowCurrentFrame();
        }
    }
    bool ended;
    if (length_ > 0) {
        ended = time_ + kTimeEpsilon >= length_;
    } else {
        // The file did not say how long it is: it ends with its last frame.
        ended = !decoder_->nextFrameTime() && time_ + kTimeEpsilon >= decoder_->frameTime();
    }
    if (ended) {
        ReachEnd();
    }
}

void VideoPlayer::ReachEnd() {
    const std::uint64_t generation = generation_;
    if (looping_ && length_ > 0 && decoder_->Rewind()) {
        time_ = std::max(0.0, time_ - length_);
        if (decoder_->hasPictures() && decoder_->Advance()) {
            while (decoder_->nextFrameTime() &&
                   *decoder_->nextFrameTime() <= time_ + kTimeEpsilon && decoder_->Advance()) {
            }
            ShowCurrentFrame();
        }
    } else {
        playing_ = false;
        time_ = length_ > 0 ? length_ : time_;
        CloseClip();
    }
    const auto listeners = endListeners_;
    for (const auto& listener : listeners) {
        if (generation != generation_) {
            break;  // a listener stopped or restarted the player
        }
        listener(*this);
    }
}

void VideoPlayer::ShowCurrentFrame() {
    if (auto direct = decoder_->DirectPicture()) {
        // The decoder's frame goes to the GPU as it is: the texture holds
        // none of it (its pixels, if read, are transparent).
        const int w = decoder_->width(), h = decoder_->height();
        if (!texture_ || texture_->width() != w || texture_->height() != h ||
            texture_->directPixels() != direct) {
            texture_ = Texture::Made(w, h, [](Texture&) {});
            texture_->SetDirectPixels(std::move(direct));
            sprite_.reset();
        } else {
            texture_->DirectPixelsChanged();
        }
        ++framesShown_;
        AttachTexture();
        return;
    }
    if (!decoder_->Picture(frame_)) {
        return;
    }
    if (!texture_ || texture_->width() != frame_.width || texture_->height() != frame_.height) {
        texture_ = Texture::Create(frame_.width, frame_.height);
        sprite_.reset();
    }
    UploadChangedRows(*texture_, frame_);
    ++framesShown_;
    AttachTexture();
}

void VideoPlayer::AttachTexture() {
    auto* image = gameObject().GetComponent<Image>();
    auto* renderer = image == nullptr ? gameObject().GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite_) {
        // On a sprite renderer the video takes the width of the sprite the
        // scene put there (its placeholder); a UI image stretches it anyway.
        float pixelsPerUnit = 100.0f;
        if (renderer != nullptr && renderer->sprite() && renderer->sprite()->worldSize().x > 0) {
            pixelsPerUnit =
                static_cast<float>(texture_->width()) / renderer->sprite()->worldSize().x;
        }
        sprite_ = Sprite::Whole(texture_, pixelsPerUnit);
    }
    if (image != nullptr && image->sprite() != sprite_) {
        image->SetSprite(sprite_);
    } else if (renderer != nullptr && renderer->sprite() != sprite_) {
        renderer->SetSprite(sprite_);
    }
}

}  // namespace engine
