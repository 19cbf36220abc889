#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/PixelBuffer.h"
#include "platform/core/Rect.h"
#include "platform/media/VideoDecoder.h"
#include "platform/world/Sprite.h"
#include "platform/world/Texture.h"

namespace engine {

// Plays a video clip (a file path) on its object, paced by game time: it
// holds while time is paused and while its object is hidden. The picture is
// a texture of its own that it sets on the object's UI Image, or else on its
// SpriteRenderer, and updates in place as frames come due (only the rows that
// changed are marked for upload).
//
// A clip that cannot be opened (missing, not a video, undecodable) writes one
// log line and shows nothing; the player is then not playing, and the
// end-reached listeners still run (in the next frame), so nothing waits for
// a video that will never end.
//
// Decoders come from the engine's VideoDecoderFactory service (the desktop
// decodes pictures, a headless run follows the timeline only); without one
// the player decodes pictures itself.
class VideoPlayer : public Behaviour {
  public:
    VideoPlayer() = default;
    // A copy (a template copied into the scene) takes the settings, not the playback.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    const std::string& clip() const { return clip_; }
    // A new clip stops the current one.
    void SetClip(std::string path);
    bool isLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }

    // Starts from the beginning, or goes on after Pause(). Playing already: nothing.
    void Play();
    // Holds at the current time.
    void Pause();
    // Ends playback and goes back to the start; the end-reached listeners do not run.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // The clip's length in seconds (known once it has been opened; 0 before).
    double length() const { return length_; }
    // Seconds into the clip.
    double time() const { return time_; }

    // Runs on the main thread each time the clip reaches its end (every
    // loop when looping), and once after a clip that cannot be played.
    void AddEndReachedListener(std::function<void(VideoPlayer&)> listener);

    // The picture, sized as the clip (null until a clip with pictures opens).
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Frames put on the texture since the clip was opened.
    std::uint64_t framesShown() const { return framesShown_; }
    // Whether the clip is open: from Play() until it ends (unless it loops)
    // or is stopped. Its decoder and frame buffer go then (the texture keeps
    // the last frame shown), and the next Play() opens the clip again.
    bool clipOpen() const { return decoder_ != nullptr; }

    void Update() override;

  private:
    bool OpenClip();
    void CloseClip();
    void ReportBrokenClip();
    void ReachEnd();
    void ShowCurrentFrame();
    void AttachTexture();

    std::string clip_;
    bool looping_ = false;
    std::vector<std::function<void(VideoPlayer&)>> endListeners_;

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Sprite> sprite_;
    PixelBuffer frame_;
    bool playing_ = false;
    bool paused_ = false;
    double length_ = 0;
    double time_ = 0;
    std::uint64_t framesShown_ = 0;
    std::uint64_t generation_ = 0;       // counts plays and stops
    std::uint64_t brokenReportFor_ = 0;  // the play whose broken clip is still to be reported
};

// Puts a picture (RGBA rows from the top, the texture's size) onto a texture
// (rows from the bottom), writing and marking only the rows that differ, and
// applies it. Returns the rectangle marked for upload (empty if nothing changed).
RectInt UploadChangedRows(Texture& texture, const PixelBuffer& picture);

}  // namespace engine
