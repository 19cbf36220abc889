#pragma once

#include "platform/device/GrownUpsGate.h"

namespace testsupport {

// A grown-up at the gate: picks the right choice of each question shown
// until the gate lets the request through (two questions in a row today).
// Stops after a few questions, so a gate that never passes fails the test
// that relies on it instead of hanging it.
inline void AnswerTheGate(engine::GrownUpsGate& gate) {
    for (int question = 0; question < 8 && gate.shown(); ++question) {
        gate.Answer(gate.question().answer());
    }
}

}  // namespace testsupport
