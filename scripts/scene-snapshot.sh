#!/usr/bin/env bash
# Plays three scripts headless and files what they show in one folder, so
# that a change meant to keep the game as it is (a refactoring) can be
# checked byte for byte against the same run before it:
#   - docs/painting.script at 1080 x 1920: every painted category picked,
#     painted and taken off again, then the skin tone and the accessories;
#   - tests/refactor/categories.script at 1080 x 1920: the other categories
#     (brows, eyes, hair, crowns, stickers, gems) picked and taken off;
#   - tests/refactor/reward.script at 1080 x 1920: a locked colour unlocked
#     by the rewarded video, painted, and taken off;
#   - docs/screenshots.script at 540 x 960: every screen of a first game.
# Each screenshot step is followed by a dump of the state beside it, and
# each run keeps its whole log.
#   scripts/scene-snapshot.sh OUT [path/to/makeup-salon]
#   diff -r before/ after/      (nothing printed: the same game)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: scene-snapshot.sh OUT [path/to/makeup-salon]}"
game="${2:-$root/build/default/src/makeup-salon}"
if [ ! -x "$game" ]; then
    echo "scene-snapshot.sh: no game program at $game" >&2
    exit 1
fi
game="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# The ads quick and the more-games feed off: nothing from the network.
config='[demo_ads]
load_delay = 0.5
rewarded_seconds = 1.0
[promo]
feed_url = ""'

play() {  # name script size
    local run="$out/$1"
    rm -rf "$run"
    mkdir -p "$run"
    printf '%s\n' "$config" >"$run/config.toml"
    # A dump after every screenshot, named after it.
    sed -E 's/^screenshot ([^ ]+)\.png(.*)$/screenshot \1.png\2\ndump \1.json/' "$2" >"$run/run.script"
    if ! (cd "$run" && "$game" --headless --size "$3" --config config.toml --data-dir data \
        --pictures-dir pictures --lang en --script run.script --log game.log \
        >/dev/null 2>stderr.txt); then
        echo "scene-snapshot.sh: $1 stopped:" >&2
        cat "$run/stderr.txt" >&2
        exit 1
    fi
    rm -rf "$run/data"
    # The photos' names carry the wall clock: numbered instead, here and in
    # the log, which also names the folder the run was in.
    local n=0 photo
    if [ -d "$run/pictures" ]; then
        for photo in "$run/pictures"/*; do
            n=$((n + 1))
            mv "$photo" "$run/photo-$n.png"
        done
        rmdir "$run/pictures"
    fi
    sed -i -E -e "s#$run/pictures/[^:]*\.png#photo.png#g" -e "s#$run#RUN#g" "$run/game.log"
}

play painting "$root/docs/painting.script" 1080x1920
play categories "$root/tests/refactor/categories.script" 1080x1920
play reward "$root/tests/refactor/reward.script" 1080x1920
play screenshots "$root/docs/screenshots.script" 540x960
echo "scene-snapshot.sh: filed in $out"
