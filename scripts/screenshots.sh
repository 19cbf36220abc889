#!/usr/bin/env bash
# Refreshes the README's screenshots: plays docs/screenshots.script on the
# built game, headless at 540 x 960, and files the pictures in
# docs/screenshots/ (the privacy card, the start screen, the more-games
# panel offline, the rate and exit panels, the painted makeup, the
# accessories, the card before a rewarded video, the undo after the eraser,
# the framed finish page, the photo's flash and flight, and the
# photo itself as it was stored), and the privacy card again in German,
# French and Russian; then plays docs/painting.script at 1080 x 1920 and
# crops the face out of its pictures (each painted category and the skin
# tone, paint-*.png) and the side column out of its pick-list pictures
# (picks-*.png), with ffmpeg. Builds nothing: it runs build/default's
# program, else build/release's, or the one named. The ad-free edition's
# program (build/release-noads's, or the second one named) plays the same
# script for the pictures its metainfo shows, without a banner, into
# docs/screenshots/no-ads/; without that program they are left as they are.
#   scripts/screenshots.sh [path/to/makeup-salon [path/to/ad-free/makeup-salon]]
# Each run starts from nothing: a fresh data folder (so the privacy panel
# asks), a fresh pictures folder and the default settings; English, whatever
# the environment's language.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
script="$root/docs/screenshots.script"
out="$root/docs/screenshots"
pictures=(privacy.png start.png more-games.png rate-panel.png exit-panel.png makeup.png
    accessories.png reward-card.png undo.png finish.png photo-flash.png photo-flight.png)
languages=(de fr ru)

game="${1:-}"
noads="${2:-$root/build/release-noads/src/makeup-salon}"
noads_pictures=(start.png makeup.png accessories.png finish.png)
if [ -z "$game" ]; then
    for candidate in "$root/build/default/src/makeup-salon" "$root/build/release/src/makeup-salon"; do
        if [ -x "$candidate" ]; then
            game="$candidate"
            break
        fi
    done
fi
if [ -z "$game" ] || [ ! -x "$game" ]; then
    if [ -n "$game" ]; then
        echo "screenshots.sh: no game program at $game" >&2
    else
        echo "screenshots.sh: no built game in build/default or build/release" >&2
    fi
    echo "  build it first:  cmake --preset default && cmake --build --preset default" >&2
    echo "  or name it:      $0 path/to/makeup-salon" >&2
    exit 1
fi
game="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
: >"$tmp/settings.toml"  # every setting at its default, whatever the user's own file says
if ! (cd "$tmp" && "$game" --headless --size 540x960 --config "$tmp/settings.toml" \
    --data-dir "$tmp/data" --pictures-dir "$tmp/pictures" --lang en \
    --script "$script" >/dev/null 2>"$tmp/game.err"); then
    echo "screenshots.sh: the game stopped before the pictures were all taken:" >&2
    cat "$tmp/game.err" >&2
    exit 1
fi
# The photo the game stored in its pictures folder, as the child keeps it.
shopt -s nullglob
stored=("$tmp"/pictures/*.png)
shopt -u nullglob
if ((${#stored[@]} != 1)); then
    echo "screenshots.sh: the game stored ${#stored[@]} photos, not one" >&2
    exit 1
fi
mv "${stored[0]}" "$tmp/photo.png"
pictures+=(photo.png)
# The privacy card in other languages: the loading bar fills and the card
# asks, as in the first picture.
for language in "${languages[@]}"; do
    printf 'wait 5\nscreenshot privacy-%s.png\n' "$language" >"$tmp/privacy-$language.script"
    if ! (cd "$tmp" && "$game" --headless --size 540x960 --config "$tmp/settings.toml" \
        --data-dir "$tmp/data-$language" --pictures-dir "$tmp/pictures" --lang "$language" \
        --script "$tmp/privacy-$language.script" >/dev/null 2>"$tmp/game.err"); then
        echo "screenshots.sh: the game stopped before the $language privacy card was taken:" >&2
        cat "$tmp/game.err" >&2
        exit 1
    fi
    pictures+=("privacy-$language.png")
done
# Close-ups of the painting at the canvas's own size: the face, and the pick
# lists' column.
if ! (cd "$tmp" && "$game" --headless --size 1080x1920 --config "$tmp/settings.toml" \
    --data-dir "$tmp/data-paint" --pictures-dir "$tmp/pictures" --lang en \
    --script "$root/docs/painting.script" >/dev/null 2>"$tmp/game.err"); then
    echo "screenshots.sh: the game stopped before the painting was all taken:" >&2
    cat "$tmp/game.err" >&2
    exit 1
fi
for shot in "$tmp"/paint-*.png "$tmp"/picks-*.png; do
    name="$(basename "$shot")"
    case "$name" in
        paint-*) crop="560:760:215:420" ;;  # the face, the neck down to the collar
        *) crop="460:1290:620:290" ;;       # the side column and its paging arrows
    esac
    if ! ffmpeg -loglevel error -y -i "$shot" -vf "crop=$crop" "$tmp/crop-$name"; then
        echo "screenshots.sh: ffmpeg could not crop $name" >&2
        exit 1
    fi
    mv "$tmp/crop-$name" "$shot"
    pictures+=("$name")
done
# The ad-free edition: the same makeover, for its metainfo's pictures,
# without the steps that need a video lock (between "# with ads {" and
# "# with ads }").
if [ -x "$noads" ]; then
    mkdir -p "$tmp/no-ads"
    sed '/^# with ads {/,/^# with ads }/d' "$script" >"$tmp/no-ads.script"
    if ! (cd "$tmp/no-ads" && "$noads" --headless --size 540x960 --config "$tmp/settings.toml" \
        --data-dir "$tmp/data-no-ads" --pictures-dir "$tmp/pictures-no-ads" --lang en \
        --script "$tmp/no-ads.script" >/dev/null 2>"$tmp/game.err"); then
        echo "screenshots.sh: the ad-free game stopped before the pictures were all taken:" >&2
        cat "$tmp/game.err" >&2
        exit 1
    fi
    for picture in "${noads_pictures[@]}"; do
        pictures+=("no-ads/$picture")
    done
else
    echo "screenshots.sh: no ad-free program at $noads: docs/screenshots/no-ads/ stays as it is" >&2
fi
for picture in "${pictures[@]}"; do
    if [ ! -s "$tmp/$picture" ]; then
        echo "screenshots.sh: the script did not write $picture" >&2
        exit 1
    fi
done

# Only a complete set replaces the pictures in the repository.
mkdir -p "$out/no-ads"
for picture in "${pictures[@]}"; do
    mv "$tmp/$picture" "$out/$picture"
    echo "wrote docs/screenshots/$picture"
done
