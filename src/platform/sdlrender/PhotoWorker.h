#pragma once

#include <memory>
#include <optional>

#include "platform/core/Async.h"
#include "platform/core/Log.h"
#include "platform/core/TaskThread.h"
#include "platform/device/ScreenCapture.h"
#include "platform/sdlrender/CanvasPhoto.h"

namespace engine::sdlrender {

// Develops the photos the backends take: draws each snapshot, hands the
// picture to the request's store (the gallery: PNG encoding and the file)
// and makes its thumbnail, one photo after another, on a thread of its own,
// so that the frame taking a photo keeps its pace. The outcome comes back
// through the main-thread queue, as an awaited operation.
//
// Photos still waiting when the worker goes are developed first: quitting
// right after a photo never loses it. Whatever a request's store uses (the
// gallery) must outlive the worker.
//
// Without a thread of its own (a browser build, or `Mode::AtOnce`: headless
// runs, whose frames must be the same on every run) a photo is developed at
// once, inside Develop, exactly as on the thread.
class PhotoWorker {
  public:
    enum class Mode { OwnThread, AtOnce };

    PhotoWorker(Log& log, SdlCanvas::Options options, Mode mode = Mode::OwnThread);
    // Waits for the photos still being developed.
    ~PhotoWorker();
    PhotoWorker(const PhotoWorker&) = delete;
    PhotoWorker& operator=(const PhotoWorker&) = delete;

    AsyncOperation<PhotoOutcome> Develop(PhotoSnapshot snapshot, PhotoRequest request);
    // Blocks until every photo handed over so far is developed.
    void Flush();

    // Develops one photo where it is called.
    static PhotoOutcome DevelopNow(const PhotoSnapshot& snapshot, const PhotoRequest& request,
                                   Log& log, const SdlCanvas::Options& options);

  private:
    Log& log_;
    SdlCanvas::Options options_;
    std::optional<TaskThread> thread_;  // last: joined first
};

}  // namespace engine::sdlrender
