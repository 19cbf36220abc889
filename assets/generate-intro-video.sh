#!/usr/bin/env bash
# Makes the intro video that the start screen plays the first time play is
# pressed: ten seconds of the game's own pictures. The game itself, run
# headless with a script of taps and brush strokes, takes seven pictures
# (the start screen, the girl in the salon, her cheeks, eyes and lips made
# up one after another, then dressed with a crown, pink hair and earrings,
# and framed on the finish page); ffmpeg then tells the makeover as a short
# story with slow zooms and pans, cross-fades, twinkling sparkles and the
# title at the end.
#
#   assets/generate-intro-video.sh [path/to/makeup-salon]
#
# The program defaults to build/default/src/makeup-salon (build it first);
# this script builds nothing. Output: assets/video/intro.webm, 576 x 1024
# (the game scales it to the canvas; the width is a multiple of 16 because
# the decoder's scaler writes whole blocks of a row), 30 frames a second,
# VP9, no sound track (the game plays its "Video" sound under it).
# The start screen waits exactly the video's length before the salon comes
# in: after changing the timeline below, set `game.wait_time` in
# src/content/GameSceneStart.cpp to the length this script prints.
# Needs: bash, awk, ffmpeg with libvpx and libfreetype, DejaVu fonts.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="$here/video/intro.webm"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

game="${1:-$root/build/default/src/makeup-salon}"
if [ ! -x "$game" ]; then
    echo "generate-intro-video.sh: no game program at $game" >&2
    echo "  build it first:  cmake --preset default && cmake --build --preset default" >&2
    echo "  or name it:      $0 path/to/makeup-salon" >&2
    exit 1
fi
game="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"
for tool in ffmpeg awk; do
    if ! command -v "$tool" >/dev/null; then
        echo "generate-intro-video.sh: $tool is missing (apt-get install ffmpeg gawk)" >&2
        exit 1
    fi
done
if [ ! -r "$font" ]; then
    echo "generate-intro-video.sh: no font at $font (apt-get install fonts-dejavu-core)" >&2
    exit 1
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# 1. The pictures, taken by the game at its full canvas size. The banner
# stays away (the demo network has nothing to show) so the salon's pictures
# are the salon alone. Points are canvas pixels from the top-left corner:
# the cheeks are near y 865, the eyelids near 740, the lash line near 755
# and the lips near 925; every stroke starts at the tool's rest place on
# the left and ends on the face.
printf '[demo_ads]\nfill = false\n' >"$tmp/quiet.toml"
cat >"$tmp/intro.script" <<'EOF'
wait 5
tap PrivacyAcceptButton
wait 1.6
screenshot a-start.png
tap StartButton
tap SkipButton
wait 1.5
screenshot b-plain.png

swipe forward
wait 0.8
tap BlushButton
wait 0.5
tap Blush2Button
wait 0.3
drag MovingBrush 400 850 0.6
drag MovingBrush 385 875 0.6
drag MovingBrush 410 870 0.6
drag MovingBrush 600 850 0.8
drag MovingBrush 610 875 0.8
drag MovingBrush 590 868 0.8
wait 0.3
screenshot c-blush.png

swipe forward
wait 0.8
tap FardButton
wait 0.5
tap Fards3Button
wait 0.3
drag MovingBrush 440 735 0.6
drag MovingBrush 415 725 0.6
drag MovingBrush 385 740 0.6
drag MovingBrush 630 735 0.8
drag MovingBrush 600 725 0.8
drag MovingBrush 565 740 0.8
swipe forward
wait 0.8
tap EyelinerButton
wait 0.5
tap Eyeliner7Button
wait 0.3
drag MovingBrush 470 752 0.6
drag MovingBrush 440 748 0.6
drag MovingBrush 410 750 0.6
drag MovingBrush 380 756 0.6
drag MovingBrush 640 756 0.8
drag MovingBrush 610 748 0.8
drag MovingBrush 580 748 0.8
drag MovingBrush 545 752 0.8
wait 0.3
screenshot d-eyes.png

swipe forward
wait 0.8
tap LipstickButton
wait 0.5
tap Lipstick1Button
wait 0.3
drag MovingLipstick 450 928 0.6
drag MovingLipstick 460 912 0.6
drag MovingLipstick 480 935 0.6
drag MovingLipstick 490 905 0.6
drag MovingLipstick 510 925 0.6
drag MovingLipstick 525 908 0.6
drag MovingLipstick 540 935 0.6
drag MovingLipstick 550 915 0.6
drag MovingLipstick 555 928 0.6
wait 0.3
screenshot e-lips.png

swipe forward
wait 0.8
tap CrownsButton
wait 0.5
tap Crowns1Button
wait 0.5
tap HairButton
wait 0.5
tap Hair3Button
wait 0.5
swipe forward
wait 0.8
tap EarringsButton
wait 0.5
tap Earrings4Button
wait 0.5
# The menu button folds the menu bar away, leaving the top of the mirror
# free (the next page or category brings it back).
tap MenuButton
wait 1
screenshot f-dressed.png

swipe forward
wait 0.8
swipe forward
wait 1.5
tap FramesButton
wait 0.5
tap MenuButton
wait 1
screenshot g-frame.png
EOF
if ! (cd "$tmp" && "$game" --headless --config quiet.toml --data-dir "$tmp/data" \
    --pictures-dir "$tmp/pictures" --script intro.script \
    >/dev/null 2>"$tmp/game.err"); then
    echo "generate-intro-video.sh: the game could not take the pictures:" >&2
    cat "$tmp/game.err" >&2
    exit 1
fi

# 2. The story. Times are in frames at 30 a second. Each shot is one of the
# pictures under a moving camera: a zoom (1 = the whole canvas) and the
# canvas point (x, y from the top-left of 1080 x 1920) at the middle of the
# picture, from the shot's first frame to its last; eased shots start and
# end gently. Each shot after the first comes in over the frames given,
# with an ffmpeg transition. The makeover's close-up (the plain face, then
# blush, eyes and lips, from frame 63 to 167) zooms in steadily by 0.0025 a
# frame: each of its pictures takes the zoom of the frames it is seen in,
# so the cross-fades line up. While the game shows its banner, the banner
# covers the top 80 pixels of the video: the crown and the frame stay below.
fps=30
W=576
H=1024
#    picture      frames  zoom from/to   centre from  centre to  ease  comes in over
shots=(
    "a-start.png    78  1.32   1.85     540 760     540 800    1     0  -"
    "b-plain.png    33  1.85   1.93     493 800     493 800    0    15  fade"
    "c-blush.png    33  1.9025 1.9825   493 800     493 800    0    12  fade"
    "d-eyes.png     33  1.955  2.035    493 800     493 800    0    12  fade"
    "e-lips.png     42  2.0075 2.11     493 800     493 800    0    12  fade"
    "f-dressed.png  60  2.075  1.60     493 800     493 797    1    15  fade"
    "g-frame.png   102  1.60   1.34     540 797     540 936    1    15  circleopen"
)

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

graph=""
inputs=()
total=0
n=0
for shot in "${shots[@]}"; do
    read -r pic frames z0 z1 x0 y0 x1 y1 ease fade kind <<<"$shot"
    inputs+=(-i "$tmp/$pic")
    last=$((frames - 1))
    # p runs from 0 to 1 over the shot.
    p="(on/$last)"
    if [ "$ease" = 1 ]; then
        p="($p*$p*(3-2*$p))"
    fi
    # The picture is doubled first so the camera moves in half-pixel steps.
    z="$z0+($z1-$z0)*$p"
    x="2*($x0+($x1-$x0)*$p)-iw/zoom/2"
    y="2*($y0+($y1-$y0)*$p)-ih/zoom/2"
    graph+="[$n:v]scale=2160:3840:flags=lanczos,format=yuv420p,"
    graph+="zoompan=z='$z':x='$x':y='$y':d=$frames:s=${W}x$H:fps=$fps,setsar=1[s$n];"
    if [ "$n" -eq 0 ]; then
        total=$frames
        graph+="[s0]null[v0];"
    else
        offset=$(calc "($total-$fade)/$fps")
        graph+="[v$((n - 1))][s$n]xfade=transition=$kind:duration=$(calc "$fade/$fps"):offset=${offset}[v$n];"
        total=$((total + frames - fade))
    fi
    n=$((n + 1))
done
story="v$((n - 1))"

# Sparkles: a four-pointed star that grows, shines and shrinks in 1.2 s
# (its rays reach the edges of its square at the brightest moment), put
# down where the story looks: around the title on the start screen, on each
# cheek, eyelid and the lips as the makeup appears, on the crown and
# earrings, on the frame's corners and about the title at the end. Each:
# the time in seconds, and the point in the video's pixels.
tw=120
c=$((tw / 2))
s="sin(PI*T/1.2)"
star="255*min(1\\,1.5*(max(0\\,1-abs(X-$c)/($c*$s+0.01))*max(0\\,1-abs(Y-$c)/(4*$s+0.3))"
star+="+max(0\\,1-abs(Y-$c)/($c*$s+0.01))*max(0\\,1-abs(X-$c)/(4*$s+0.3))"
star+="+max(0\\,1-hypot(X-$c\\,Y-$c)/(17*$s+0.01))))"
sparkles=(
    "0.2 70 160" "0.6 470 150" "1.0 90 560" "1.4 480 470" "1.9 300 110" "2.3 130 330"
    "2.9 173 578" "3.1 389 578" "3.6 202 460" "3.75 378 460" "4.3 290 656" "4.55 350 640"
    "5.7 288 113" "6.0 107 592" "6.25 466 592" "6.5 200 160"
    "7.1 14 90" "7.35 562 90" "7.6 14 738" "7.85 562 738"
    "8.3 60 800" "8.6 520 810" "8.9 80 960" "9.2 470 770" "9.5 300 730"
)
graph+="color=c=black@0:s=${tw}x$tw:r=$fps:d=1.2,format=rgba,"
graph+="geq=r=255:g=246:b=200:a='$star',split=${#sparkles[@]}"
for ((i = 0; i < ${#sparkles[@]}; i++)); do
    graph+="[tw$i]"
done
graph+=";"
prev="$story"
for ((i = 0; i < ${#sparkles[@]}; i++)); do
    read -r at sx sy <<<"${sparkles[$i]}"
    graph+="[tw$i]setpts=PTS-STARTPTS+$at/TB[sp$i];"
    graph+="[$prev][sp$i]overlay=x=$((sx - c)):y=$((sy - c)):eof_action=pass[o$i];"
    prev="o$i"
done

# The title under the framed girl: a purple band fades in along the bottom
# edge, "Makeup" drops in with a little bounce and "Salon" follows, in the
# start screen's colours.
title=7.6
band_h=280
graph+="color=c=0x5a2080:s=${W}x$band_h:r=$fps:d=$(calc "$total/$fps"),format=rgba,"
graph+="geq=r=90:g=32:b=128:a='240*min(1\\,Y/110)',"
graph+="fade=in:st=$title:d=0.4:alpha=1[band];"
graph+="[$prev][band]overlay=x=0:y=$((H - band_h)):eof_action=pass,"
drop="min(1\\,max(0\\,(t-$title)/0.45))"
bounce="(1-$drop)*(1-$drop)"
graph+="drawtext=fontfile=$font:text='Makeup':fontsize=92:fontcolor=white:borderw=7:"
graph+="bordercolor=0xd8206f:x=(w-text_w)/2:y=$((H - 248))-200*$bounce:alpha='$drop',"
pop="min(1\\,max(0\\,(t-$title-0.35)/0.35))"
graph+="drawtext=fontfile=$font:text='Salon':fontsize=108:fontcolor=0xffe066:borderw=7:"
graph+="bordercolor=0xd8206f:x=(w-text_w)/2:y=$((H - 150))+40*(1-$pop):alpha='$pop',"
graph+="format=yuv420p[out]"

mkdir -p "$here/video"
ffmpeg -y -loglevel error "${inputs[@]}" -filter_complex "$graph" -map "[out]" \
    -frames:v "$total" -r "$fps" -c:v libvpx-vp9 -b:v 1000k -crf 32 -row-mt 1 \
    -deadline good -cpu-used 2 -an -fflags +bitexact "$tmp/intro.webm"
mv "$tmp/intro.webm" "$out"
seconds=$(awk "BEGIN { printf \"%.3f\", $total / $fps }")
echo "wrote $out: $total frames, $seconds s, $(wc -c <"$out") bytes"
echo "the start screen's wait (game.wait_time in src/content/GameSceneStart.cpp) must be $seconds s"
