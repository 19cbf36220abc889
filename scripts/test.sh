#!/usr/bin/env bash
# Builds and runs every test: the optimised build, the whole suite again under
# the address and undefined-behaviour sanitizers, and the threaded tests under
# the thread sanitizer (the tsan preset defines only the threaded subsystems' tests).
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

scripts/setup.sh default
ctest --preset default -j "$jobs"

scripts/setup.sh asan
ctest --preset asan -j "$jobs"

scripts/setup.sh tsan
ctest --preset tsan -j "$jobs"
