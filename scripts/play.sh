#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it. Extra arguments
# go to the game, for example: scripts/play.sh --headless --frames 120
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release --target makeup-salon
exec build/release/src/makeup-salon "$@"
