#!/bin/sh
# Makes the intro video the start screen plays the first time play is
# pressed: six seconds of a starry title card, 576 x 1024 (the game scales it
# to the canvas), VP8 in WebM, no sound (the game plays its "Video" sound
# under it). Its width is a multiple of 16 pixels: the decoder's scaler writes
# whole blocks of a row. Needs ffmpeg with libvpx and libfreetype, and DejaVu fonts.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
out="$here/video/intro.webm"
mkdir -p "$here/video"

title="drawtext=fontfile=$font:text='Makeup':fontsize=110:fontcolor=white:borderw=8:bordercolor=0xd8206f:x=(w-text_w)/2:y=300-60*max(0\,1-t):alpha=min(1\,t)"
title2="drawtext=fontfile=$font:text='Salon':fontsize=130:fontcolor=0xffe066:borderw=8:bordercolor=0xd8206f:x=(w-text_w)/2:y=430:alpha=min(1\,max(0\,t-0.6))"
line="drawtext=fontfile=$font:text='Get ready to shine!':fontsize=44:fontcolor=white:x=(w-text_w)/2:y=700:alpha=min(1\,max(0\,t-2))"
# Twinkling stars: a few sparkles that blink at their own pace.
stars=""
for s in "60 120 1.3" "470 90 1.7" "90 820 1.1" "440 860 1.9" "270 190 2.3" "40 560 1.5" "500 600 2.1"; do
    set -- $s
    stars="${stars}drawtext=fontfile=$font:text='*':fontsize=64:fontcolor=0xfff6c8:x=$1:y=$2:alpha=0.5+0.5*sin(t*$3*3),"
done

ffmpeg -y -loglevel error \
    -f lavfi -i "gradients=s=576x1024:c0=0x3b1f7a:c1=0xb44fb8:x0=288:y0=0:x1=288:y1=1024:d=6:r=30" \
    -vf "format=rgb24,$stars$title,$title2,$line,format=yuv420p" \
    -t 6 -c:v libvpx -b:v 800k -an "$out"
echo "wrote $out"
