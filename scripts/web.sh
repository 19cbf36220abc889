#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, the program's
# .js, .wasm and .data files, the prepared pictures, the web app manifest, the
# icons and the service worker), installing what is missing first.
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build/web/ on 127.0.0.1 and print the address
# SALON_WEB_PORT sets the port (8080), SALON_WEB_JOBS the game's build jobs (6);
# SALON_WEB_DEPS_ONLY=1 stops once the libraries are built.
#
# The C libraries the game links (SDL2, SDL2_ttf, freetype, libpng, zlib,
# libogg, libvorbis) are Debian's own source packages, Debian's current
# version within each upstream version pinned below, built for the web once
# into a cache folder outside the clone (keyed by those versions and the
# compiler's), so later runs, from any clone, reuse them. The source packages
# are fetched through a deb-src entry this script adds to apt's sources
# (/etc/apt/sources.list.d/makeup-salon-src.sources).
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

serve=0
case "${1:-}" in
    "") ;;
    --serve) serve=1 ;;
    *)
        echo "usage: scripts/web.sh [--serve]" >&2
        exit 2
        ;;
esac

# --- Debian packages --------------------------------------------------------

PACKAGES=(emscripten chromium dpkg-dev python3 cmake pkg-config nlohmann-json3-dev googletest
    libtomlplusplus-dev librsvg2-bin fonts-dejavu-core gettext)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

# The source packages come from deb-src entries for the machine's own Debian
# sources (same mirrors, same suites), classic sources.list lines or deb822
# .sources files alike, written once into a file of ours.
SRC_SOURCES=/etc/apt/sources.list.d/makeup-salon-src.sources
updated=0
if [ ! -s "$SRC_SOURCES" ]; then
    if [ -n "$SUDO" ]; then
        $SUDO scripts/debian-sources.sh deb-src /etc/apt "$SRC_SOURCES"
    else
        scripts/debian-sources.sh deb-src /etc/apt "$SRC_SOURCES"
    fi
    # One update with the binary and the source lists together: an update
    # with only the deb-src file would drop the binary lists.
    $SUDO apt-get update -qq
    updated=1
fi
missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    if ((!updated)); then
        $SUDO apt-get update -qq
    fi
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- The libraries, built once per version set -----------------------------

# Source package and upstream version, as `apt-cache showsrc` names them: the
# build takes Debian's current version of each (security updates included),
# and stops with a clear line when the archive has none of that upstream
# version.
PINS=(
    "zlib=1.2.13"
    "libpng1.6=1.6.39"
    "freetype=2.12.1"
    "libogg=1.3.5"
    "libvorbis=1.3.7"
    "libsdl2=2.26.5"
    "libsdl2-ttf=2.20.1"
)
DEPS=()
for pin in "${PINS[@]}"; do
    version="$(scripts/debian-sources.sh current "${pin%%=*}" "${pin#*=}")" || exit 1
    DEPS+=("${pin%%=*}=$version")
done
# Raise when the recipes below change, so a cache built by older ones is not reused.
RECIPES=2

emversion="$(emcc -dumpversion)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/makeup-salon/web"
key="$(printf '%s\n' "${DEPS[@]}" "recipes $RECIPES" | sha256sum | cut -c1-12)"
deps="$cache_root/emscripten-$emversion-$key"
prefix="$deps/prefix"
jobs="$(nproc)"

# emscripten's JavaScript tools use Debian's node modules (node-acorn...), which
# a node from outside Debian does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# The test programs the libraries' configure scripts run under node load their
# .wasm file by path, which this emscripten does through fetch() whenever node
# has one (node 18 on): keep node's fetch out of their way.
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"

# One run at a time builds in the cache (other clones may run this too).
mkdir -p "$cache_root"
exec 9>"$cache_root/lock"
flock 9

# Debian's emscripten freezes its library cache in /usr/share; this copy of
# its config lets it build what it lacks into a cache of ours. That cache is
# seeded once with Debian's prebuilt system libraries.
emcache="$cache_root/emscripten-$emversion-cache"
export EM_CONFIG="$cache_root/emscripten-$emversion.config"
if [ ! -f "$EM_CONFIG" ]; then
    if [ ! -d "$emcache" ]; then
        rm -rf "$emcache.part"
        cp -a /usr/share/emscripten/cache "$emcache.part"
        # Debian's cache carries a config for the old SDL port; ours comes from
        # the source package.
        rm -rf "$emcache.part/sysroot/lib/cmake/SDL2" "$emcache.part/cache.lock"
        mv "$emcache.part" "$emcache"
    fi
    sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten \
        >"$EM_CONFIG.part"
    printf "\nCACHE = '%s'\n" "$emcache" >>"$EM_CONFIG.part"
    mv "$EM_CONFIG.part" "$EM_CONFIG"
fi

# Fetches one source package (apt checks its .dsc against the archive's signed
# index), checks that the .dsc is of the version chosen, and unpacks it into
# $deps/src/<name> (dpkg-source checks the tarballs against the .dsc); prints
# the folder.
unpack() {
    local pinned="$1" name="${1%%=*}" version="${1#*=}"
    local dir="$deps/src/$name"
    if [ ! -d "$dir" ]; then
        rm -rf "$deps/download/$name"
        mkdir -p "$deps/download/$name"
        (cd "$deps/download/$name" && apt-get source --download-only -qq "$pinned" >/dev/null)
        local dsc
        dsc="$(echo "$deps/download/$name"/*.dsc)"
        if [ ! -f "$dsc" ] || ! grep -qxF "Version: $version" "$dsc"; then
            echo "web.sh: the source package fetched for $name is not version $version ($dsc)" >&2
            exit 1
        fi
        rm -rf "$dir.part"
        mkdir -p "$deps/src"
        dpkg-source --no-copy -x "$deps/download/$name"/*.dsc "$dir.part" >/dev/null 2>&1
        mv "$dir.part" "$dir"
    fi
    echo "$dir"
}

# Runs one step of a library's build with its output in $deps/log/<name>.<step>,
# showing the end of that log if it fails.
step() {
    local log="$deps/log/$1.$2"
    shift 2
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "web.sh: building a library failed (whole log: $log)" >&2
        exit 1
    fi
}

# Configures, builds and installs one CMake project into the prefix.
cmake_dep() {
    local name="$1" src="$2"
    shift 2
    local build="$deps/build/$name"
    step "$name" configure emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    step "$name" build cmake --build "$build" -j "$jobs"
    step "$name" install cmake --install "$build"
}

# The same for a project built with its own configure script, in a copy of its
# sources.
configure_dep() {
    local name="$1" src="$2"
    shift 2
    local build="$deps/build/$name"
    rm -rf "$build"
    mkdir -p "$deps/build"
    cp -a "$src" "$build"
    (
        cd "$build"
        step "$name" configure emconfigure ./configure --prefix="$prefix" "$@"
        step "$name" build emmake make -j "$jobs"
        step "$name" install emmake make install
    )
}

# Builds one library unless its stamp says it is done.
dep() {
    local pinned="$1" name="${1%%=*}"
    shift
    [ -f "$deps/done/$name" ] && return 0
    echo "Building $pinned for the web (log: $deps/log/$name.*)"
    local src
    src="$(unpack "$pinned")"
    case "$name" in
        zlib) configure_dep "$name" "$src" --static ;;
        libpng1.6) cmake_dep "$name" "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
            -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" ;;
        # With the zlib above: its own copy would clash with it once the
        # game links libpng's reading too.
        freetype) cmake_dep "$name" "$src" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" \
            -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
            -DFT_DISABLE_BROTLI=ON ;;
        # Their CMake files cannot size types under emscripten; their configure scripts can.
        libogg) configure_dep "$name" "$src" --disable-shared --enable-static ;;
        libvorbis) configure_dep "$name" "$src" --disable-shared --enable-static \
            --disable-docs --disable-examples --disable-oggtest --with-ogg="$prefix" ;;
        libsdl2) cmake_dep "$name" "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
        libsdl2-ttf) cmake_dep "$name" "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
            -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON ;;
    esac
    touch "$deps/done/$name"
}

mkdir -p "$deps/done" "$deps/log" "$prefix/include"
for pinned in "${DEPS[@]}"; do
    dep "$pinned"
done
# Each library's licences beside it, for the page's licences file: the
# copyright file of the Debian source package it was built from.
for pinned in "${DEPS[@]}"; do
    name="${pinned%%=*}"
    mkdir -p "$prefix/share/doc/$name"
    cp "$deps/src/$name/debian/copyright" "$prefix/share/doc/$name/copyright"
done
# The header-only libraries come from the machine's Debian packages.
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
ln -sfn /usr/include/toml++ "$prefix/include/toml++"

flock -u 9
[ "${SALON_WEB_DEPS_ONLY:-0}" = 1 ] && exit 0

# --- The game ---------------------------------------------------------------

# The page's art is drawn ahead by a tool of the desktop build, with the
# desktop's rasteriser (librsvg): that build is made first, the tool alone.
scripts/setup.sh default --target salon-prepare-art >/dev/null

export SALON_WEB_PREFIX="$prefix"
# A build tree configured with another version set's libraries has found
# those (its cache keeps their paths): it is configured afresh.
web_cache=build/web-build/CMakeCache.txt
if [ -f "$web_cache" ] && ! grep -qxF "SALON_WEB_PREFIX:PATH=$prefix" "$web_cache"; then
    rm -f "$web_cache"
fi
cmake --preset web -DSALON_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web -j "${SALON_WEB_JOBS:-6}"

if ((serve)); then
    port="${SALON_WEB_PORT:-8080}"
    echo "Serving build/web/ at http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
fi
