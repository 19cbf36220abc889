/*
 * Develops photos by drawing, storing and shrinking them, on a task thread or in the caller, and
 * reports both ways through the same kind of promise.
 */
#include "platform/sdlrender/PhotoWorker.h"

namespace engine::sdlrender {

PhotoWorker::PhotoWorker(Log& log, SdlCanvas::Options options, Mode mode)
    : log_(log), options_(std::move(options)) {
    if (mode == Mode::OwnThread && TaskThread::kOwnThread) {
        thread_.emplace();
    }
}

PhotoWorker::~PhotoWorker() = default;

PhotoOutcome PhotoWorker::DevelopNow(const PhotoSnapshot& snapshot, const PhotoRequest& request,
                                     Log& log, const SdlCanvas::Options& options) {
    PhotoOutcome outcome;
    const std::shared_ptr<Texture> photo = snapshot.Draw(log, options);
    if (!photo) {
        outcome.stored.error = "the photo could not be drawn";
        return outcome;
    }
    outcome.stored = request.store ? request.store(photo->ToPixelBuffer())
                                   : StoredPicture{"", "nowhere to store the photo"};
    // Made whether or not the store succeeded, so a failed save can still come with a thumbnail.
    outcome.thumbnail = Thumbnail(*photo, request.thumbnailWidth, request.thumbnailHeight);
    return outcome;
}

AsyncOperation<PhotoOutcome> PhotoWorker::Develop(PhotoSnapshot snapshot, PhotoRequest request) {
    AsyncPromise<PhotoOutcome> promise;
    AsyncOperation<PhotoOutcome> operation = promise.Operation();
    // The job owns its snapshot and request but reaches log_ and options_ through this, so it must
    // finish before they go; thread_, declared last, is destroyed first.
    auto develop = [this, promise, snapshot = std::move(snapshot),
                    request = std::move(request)]() mutable {
        promise.Complete(DevelopNow(snapshot, request, log_, options_));
    };
    if (thread_) {
        thread_->Post(std::move(develop));
    } else {
        develop();
    }
    return operation;
}

void PhotoWorker::Flush() {
    // Without a thread nothing can be waiting: Develop finishes each photo before it returns.
    if (thread_) {
        thread_->Flush();
    }
}

}  // namespace engine::sdlrender
