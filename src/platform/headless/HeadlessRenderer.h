#pragma once

#include <memory>

#include "platform/core/FrameSystem.h"
#include "platform/core/Input.h"
#include "platform/device/ScreenCapture.h"
#include "platform/sdlrender/PhotoWorker.h"
#include "platform/sdlrender/SdlCanvas.h"
#include "platform/ui/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace engine::headless {

// The headless render step: SDL's software renderer drawing into an
// off-screen ARGB8888 surface of the given size (no display, no SDL_Init,
// the same bits on every run). It sets engine.screen() to that size with the
// canvas letterboxed in it, and provides the ScreenCapture service.
//
// With `renderEveryFrame` false the render step only notes that the frame
// changed, and the scene is drawn when a picture is asked for (a capture or
// a pixel): long scripted runs pay only for the pictures they take.
//
// Adds itself to the engine and removes itself when destroyed (destroy it
// before the engine).
class HeadlessRenderer : public FrameSystem, public ScreenCapture {
  public:
    struct Options {
        int width = Screen::kCanvasWidth;
        int height = Screen::kCanvasHeight;
        bool renderEveryFrame = true;
        sdlrender::SdlCanvas::Options canvas;
        // At once: a photo is developed (drawn, stored, made small) in the
        // frame that takes it, so that a headless run's frames are the same
        // on every run. OwnThread develops it as the window does.
        sdlrender::PhotoWorker::Mode photos = sdlrender::PhotoWorker::Mode::AtOnce;
    };

    explicit HeadlessRenderer(Engine& engine);
    HeadlessRenderer(Engine& engine, Options options);
    HeadlessRenderer(Engine& engine, int width, int height, bool renderEveryFrame = true);
    ~HeadlessRenderer() override;
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // A new surface of this size (the screen follows; the picture is cleared).
    void Resize(int width, int height);

    // One pixel of the last picture, in screen pixels from the bottom-left
    // (outside: transparent black).
    Color32 PixelAt(int x, int y);
    int framesDrawn() const { return framesDrawn_; }
    const sdlrender::UploadStats& uploads() const { return canvas_->uploads(); }
    const sdlrender::SdlCanvas& canvas() const { return *canvas_; }
    const DrawList& lastDrawList() const { return list_; }

    void Render(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

    std::shared_ptr<Texture> CaptureRect(RectInt screenRect) override;
    Screen capturedScreen() const override { return list_.screen; }
    std::shared_ptr<Texture> CapturePhoto() override;
    AsyncOperation<PhotoOutcome> TakePhoto(PhotoRequest request) override;
    // Waits until the photos taken so far are developed (their outcomes
    // reach the game in the next frame).
    void FlushPhotos() { photos_.Flush(); }

  private:
    void DrawNow(Scene& scene);
    void DrawIfDue();
    void Open(int width, int height);
    void Close();

    Engine& engine_;
    Options options_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdlrender::SdlCanvas> canvas_;
    DrawListBuilder builder_;
    DrawList list_;
    Scene* due_ = nullptr;  // lazy mode: the scene whose frame is not drawn yet
    int framesDrawn_ = 0;
    sdlrender::PhotoWorker photos_;  // last: its photos are developed before the rest goes
};

}  // namespace engine::headless
