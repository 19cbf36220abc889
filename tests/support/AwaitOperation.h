// Waits for an engine operation from a test's own thread, without an engine
// to run frames: the operation completes on the thread that serves it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Async.h"

namespace testsupport {

template <class T>
T Await(engine::AsyncOperation<T> operation,
        std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!operation.IsDone() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!operation.IsDone()) {
        ADD_FAILURE() << "the request did not finish";
        return T{};
    }
    return operation.await_resume();
}

}  // namespace testsupport
