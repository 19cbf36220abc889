#!/usr/bin/env bash
# Builds and runs every test: the optimised build and the page for the browser,
# the ad-free edition (its release build and the tests of what sets it apart,
# label edition), the whole suite again under the address and
# undefined-behaviour sanitizers (but the page's tests), the threaded tests
# under the thread sanitizer (the tsan preset defines only the threaded
# subsystems' tests), and the Debian package built with the deb preset (its
# tests pack it and a second clone).
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

scripts/setup.sh default
# The page in the browser, for the web tests (label web): they play it against
# this build's desktop program, once; not again under the sanitizers.
scripts/web.sh
ctest --preset default -j "$jobs"

# The ad-free edition, as the Debian package is built: its program and only
# its edition tests.
scripts/setup.sh release-noads
ctest --preset release-noads -j "$jobs"

scripts/setup.sh asan
ctest --preset asan -j "$jobs" -LE '^web$'

scripts/setup.sh tsan
ctest --preset tsan -j "$jobs"

scripts/setup.sh deb
ctest --preset deb
