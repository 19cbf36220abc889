#!/usr/bin/env bash
# Makes the game's sounds: the fourteen catalogue sounds and the looping music,
# as 48 kHz OGG files in assets/sounds/ (the game's own rate, so nothing is
# resampled at load). Voices come from espeak-ng, the rest from sox.
# Needs: sox (with OGG), espeak-ng, awk. Run from anywhere; the files are committed.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/sounds"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fmt=(-r 48000 -c 1 -b 16)

calc() { awk "BEGIN { print $1 }"; }

# A soft chime: a few sine partials with a quick attack and a long fade.
chime() {  # name freq seconds
    sox -n "${fmt[@]}" "$tmp/$1.wav" synth "$3" sine "$2" sine "$(calc "$2*2")" \
        sine "$(calc "$2*3")" remix 1-3 fade q 0.005 "$3" "$(calc "$3*0.85")" \
        gain -n -3
}

# A cheerful voice, pitched up and brightened.
voice() {  # name text
    espeak-ng -v en-us+f3 -s 150 -p 70 -w "$tmp/$1-raw.wav" "$2"
    sox "$tmp/$1-raw.wav" "${fmt[@]}" "$tmp/$1.wav" pitch 200 treble +4 reverb 20 gain -n -2
}

# Interface sounds.
sox -n "${fmt[@]}" "$tmp/play.wav" synth 0.35 sine 523:1046 fade q 0.01 0.35 0.2 gain -n -3
sox -n "${fmt[@]}" "$tmp/swipe.wav" synth 0.3 pinknoise highpass 1800 lowpass 6000 fade q 0.05 0.3 0.2 gain -n -6
sox -n "${fmt[@]}" "$tmp/menu.wav" synth 0.12 sine 880 fade q 0.005 0.12 0.08 gain -n -4
sox -n "${fmt[@]}" "$tmp/select.wav" synth 0.15 sine 660:990 fade q 0.005 0.15 0.1 gain -n -4
chime chose 1175 0.4
sox -n "${fmt[@]}" "$tmp/finish.wav" synth 0.2 sine 784 sine 988 remix 1-2 fade q 0.005 0.2 0.15 gain -n -4
sox -n "${fmt[@]}" "$tmp/side.wav" synth 0.1 sine 587 fade q 0.005 0.1 0.07 gain -n -5
voice wow "Wow!"
voice perfect "Perfect!"
voice sonice "So nice!"
# The camera: a click and a short shutter noise.
sox -n "${fmt[@]}" "$tmp/click.wav" synth 0.02 square 1500 gain -n -3
sox -n "${fmt[@]}" "$tmp/shutter.wav" synth 0.18 whitenoise band -n 3000 2000 fade q 0.002 0.18 0.15 gain -n -8
sox "$tmp/click.wav" "$tmp/shutter.wav" "$tmp/foto.wav"
# Removing makeup: a soft downward whoosh.
sox -n "${fmt[@]}" "$tmp/remove.wav" synth 0.5 brownnoise lowpass 2500 fade q 0.05 0.5 0.3 gain -n -6
# The finish page: a rising run of chimes.
for i in 0 1 2 3; do chime "c$i" "$(calc "1047*(1.26^$i)")" 0.6; done
sox "$tmp/c0.wav" "$tmp/c0p.wav" pad 0 0.36
sox "$tmp/c1.wav" "$tmp/c1p.wav" pad 0.12 0.24
sox "$tmp/c2.wav" "$tmp/c2p.wav" pad 0.24 0.12
sox "$tmp/c3.wav" "$tmp/c3p.wav" pad 0.36 0
sox -m "$tmp/c0p.wav" "$tmp/c1p.wav" "$tmp/c2p.wav" "$tmp/c3p.wav" "$tmp/chimes.wav" gain -n -3
# Behind the intro video: a gentle pad of a major chord, ten seconds.
sox -n "${fmt[@]}" "$tmp/video.wav" synth 10 sine 262 sine 330 sine 392 remix 1-3 \
    tremolo 0.5 30 fade q 1 10 2 gain -n -8

# The music: a short, happy loop (C F G C), four bars of plucked notes over a pad.
notes=(523 659 784 659 698 880 1047 880 784 988 1175 988 523 659 784 1047)
i=0
for n in "${notes[@]}"; do
    sox -n "${fmt[@]}" "$tmp/n$i.wav" synth 0.375 pluck "$n" fade q 0.005 0.375 0.3 gain -n -10
    i=$((i + 1))
done
sox $(for j in $(seq 0 15); do echo "$tmp/n$j.wav"; done) "$tmp/melody.wav"
sox -n "${fmt[@]}" "$tmp/padc.wav" synth 1.5 sine 131 sine 165 sine 196 remix 1-3 gain -n -18
sox -n "${fmt[@]}" "$tmp/padf.wav" synth 1.5 sine 175 sine 220 sine 262 remix 1-3 gain -n -18
sox -n "${fmt[@]}" "$tmp/padg.wav" synth 1.5 sine 196 sine 247 sine 294 remix 1-3 gain -n -18
sox "$tmp/padc.wav" "$tmp/padf.wav" "$tmp/padg.wav" "$tmp/padc.wav" "$tmp/pad.wav"
sox -m "$tmp/melody.wav" "$tmp/pad.wav" "$tmp/bar.wav" gain -n -3
sox "$tmp/bar.wav" "$tmp/bar.wav" "$tmp/bar.wav" "$tmp/bar.wav" "$tmp/music.wav"

for name in play swipe menu select chose finish side wow perfect sonice foto remove chimes video music; do
    sox "$tmp/$name.wav" -C 3 "$out/$name.ogg"
done
echo "Sounds written to $out"
