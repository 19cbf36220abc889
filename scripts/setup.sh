#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only those that are
# missing), then configures and builds the given CMake preset incrementally.
#   scripts/setup.sh [preset] [cmake --build arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
    build-essential cmake pkg-config git
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libsdl2-dev libsdl2-ttf-dev libx11-dev fonts-dejavu-core
    librsvg2-dev libcurl4-openssl-dev libpng-dev libturbojpeg0-dev
    libvorbis-dev libvpx-dev libwebm-dev libtomlplusplus-dev
    libcpp-httplib-dev nlohmann-json3-dev libfontconfig-dev
    librsvg2-bin dpkg-dev file appstream desktop-file-utils xdg-utils gettext
    lintian devscripts
    xvfb xauth xdotool x11-utils ffmpeg openbox
    chromium nodejs
)
# The fuzzing programs are built with clang and its libFuzzer.
if [ "${1:-default}" = fuzz ]; then
    PACKAGES+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
# The page's tests run npm; Debian packages it apart from node, while a node
# from elsewhere brings its own (and conflicts with Debian's package).
if ! command -v npm >/dev/null; then
    missing+=(npm)
fi
if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then
        SUDO="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

preset="${1:-default}"
shift || true
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "$@"
