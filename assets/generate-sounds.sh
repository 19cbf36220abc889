#!/usr/bin/env bash
# Makes the game's sounds: the fourteen catalogue sounds, the photo's failure
# sound, the music and the brush's sound, as 48 kHz mono OGG files in assets/sounds/ (the game's own
# rate, so nothing is resampled at load). Voices come from espeak-ng, the
# rest from sox.
#
# Every file is brought to one loudness, kTarget LUFS (EBU R128 integrated
# loudness, measured by ffmpeg's ebur128 filter), so that the game's volumes
# alone say how loud each sound is heard. Two passes: each sound is measured
# and given the gain that brings it to the target, then the encoded file is
# measured again and made once more with what the encoder moved. A sound
# shorter than three seconds is measured as it sounds played back to back
# (whole repetitions, at least six seconds), because the measure's blocks
# are 400 ms long; tests/sound/SoundAssetsTest.cpp measures the same way.
#
# Needs: sox (with OGG), espeak-ng, ffmpeg, awk. Run from anywhere; the files
# are committed.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/sounds"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

kTarget=-18   # LUFS
kMaxPeak=-1   # dBTP, the highest true peak any file may reach

fmt=(-r 48000 -c 1 -b 16)

calc() { awk "BEGIN { print $1 }"; }

# The integrated loudness (LUFS) and true peak (dBTP) of a file, on one line.
measure() {
    local length reps
    length="$(soxi -D "$1")"
    reps="$(awk -v l="$length" 'BEGIN { r = l < 3 ? int(6 / l) + 1 : 1; print r }')"
    ffmpeg -hide_banner -nostats -stream_loop "$((reps - 1))" -i "$1" \
        -af ebur128=peak=true -f null - 2>&1 |
        awk '/^ +I:/ { i = $2 } /^ +Peak:/ { p = $2 } END { print i, p }'
}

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
sox -n "${fmt[@]}" "$tmp/swipe.wav" synth 0.3 pinknoise gain -6 highpass 1800 lowpass 6000 fade q 0.05 0.3 0.2 gain -n -6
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
# A photo that could not be stored: two soft, low notes falling, no words.
sox -n "${fmt[@]}" "$tmp/oops1.wav" synth 0.14 sine 440 fade q 0.01 0.14 0.06
sox -n "${fmt[@]}" "$tmp/oops2.wav" synth 0.3 sine 330 fade q 0.01 0.3 0.24
sox "$tmp/oops1.wav" "$tmp/oops2.wav" "$tmp/oops.wav" lowpass 2000 gain -n -6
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

# The brush on the face: a soft, airy swish that loops without a seam (it
# starts and ends at the same low point of its slow swell), played while a
# brush or the lipstick paints.
sox -n "${fmt[@]}" "$tmp/brush.wav" synth 2 pinknoise gain -6 highpass 900 lowpass 4500 \
    tremolo 0.5 40 gain -n -6

# The music: 64 seconds at 120 beats a minute, four sections of eight bars
# (C G Am F..., F G Em Am..., Am F C G..., F C G Am...), each bar's melody
# drawn afresh from its chord's notes, over a bass and a soft pad whose
# rhythm and voicing are drawn afresh too, and, in the
# second and fourth sections, a light shaker. No stretch of it comes back
# within the track, so looping it repeats nothing within a minute.
chords=(C G Am F C G F C  F G Em Am Dm G C C  Am F C G Am F G G  F C G Am F G C C)
notes_of() {  # chord -> three frequencies, low to high (the melody's octave)
    case "$1" in
        C) echo "523 659 784" ;;
        Dm) echo "587 698 880" ;;
        Em) echo "659 784 988" ;;
        F) echo "698 880 1047" ;;
        G) echo "784 988 1175" ;;
        Am) echo "880 1047 1319" ;;
    esac
}
sox -n "${fmt[@]}" "$tmp/rest.wav" trim 0 0.25
seed=7
random() {  # next pseudo-random number 0..32767, in $seed
    seed=$(((seed * 1103515245 + 12345) % 2147483648))
    rnd=$(((seed / 65536) % 32768))
}
melody=() bass=() pads=() shaker=()
for bar in "${!chords[@]}"; do
    chord="${chords[$bar]}"
    read -r f1 f2 f3 <<<"$(notes_of "$chord")"
    tones=("$f1" "$f2" "$f3" "$(calc "$f1*2")")
    section=$((bar / 8))
    for step in 0 1 2 3 4 5 6 7; do
        random
        # Every beat sounds; the off-beats rest now and then, less in the
        # busier second and fourth sections.
        if ((step % 2 == 1 && rnd % 4 < (section % 2 == 1 ? 1 : 2))); then
            melody+=("$tmp/rest.wav")
            continue
        fi
        random
        f="${tones[$((rnd % 4))]}"
        file="$tmp/m$bar-$step.wav"
        sox -n "${fmt[@]}" "$file" synth 0.25 pluck "$f" fade q 0.004 0.25 0.2 gain -n -10
        melody+=("$file")
    done
    # The bass: the chord's root two octaves down, in one of four rhythms
    # (halves, root and fifth, quarters, a long note and a pick-up).
    root="$(calc "$f1/4")" fifth="$(calc "$f3/4")"
    random
    case $((rnd % 4)) in
        0) bassline=("$root" 1 "$root" 1) ;;
        1) bassline=("$root" 1 "$fifth" 1) ;;
        2) bassline=("$root" 0.5 "$root" 0.5 "$fifth" 0.5 "$root" 0.5) ;;
        3) bassline=("$root" 1.5 "$fifth" 0.5) ;;
    esac
    parts=()
    for ((k = 0; k < ${#bassline[@]}; k += 2)); do
        f="${bassline[$k]}" d="${bassline[$((k + 1))]}"
        sox -n "${fmt[@]}" "$tmp/bh$k.wav" synth "$d" triangle "$f" \
            fade q 0.01 "$d" "$(calc "$d*0.6")" gain -n -12
        parts+=("$tmp/bh$k.wav")
    done
    file="$tmp/b$bar.wav"
    sox "${parts[@]}" "$file"
    bass+=("$file")
    # The pad: the chord an octave below the melody, in one of three voicings.
    random
    case $((rnd % 3)) in
        0) voicing=("$f1" "$f2" "$f3") ;;
        1) voicing=("$f2" "$f3" "$(calc "$f1*2")") ;;
        2) voicing=("$(calc "$f3/2")" "$f1" "$f2") ;;
    esac
    file="$tmp/p$bar.wav"
    sox -n "${fmt[@]}" "$file" synth 2 sine "$(calc "${voicing[0]}/2")" \
        sine "$(calc "${voicing[1]}/2")" sine "$(calc "${voicing[2]}/2")" remix 1-3 \
        fade q 0.3 2 0.3 gain -n -20
    pads+=("$file")
    file="$tmp/s$bar.wav"
    if ((section % 2 == 1)); then
        sox -n "${fmt[@]}" "$tmp/tick.wav" synth 0.25 whitenoise gain -6 highpass 6000 \
            fade q 0.002 0.25 0.22 gain -n -30
        sox "$tmp/rest.wav" "$tmp/tick.wav" "$tmp/rest.wav" "$tmp/tick.wav" \
            "$tmp/rest.wav" "$tmp/tick.wav" "$tmp/rest.wav" "$tmp/tick.wav" "$file"
    else
        sox -n "${fmt[@]}" "$file" trim 0 2
    fi
    shaker+=("$file")
done
sox "${melody[@]}" "$tmp/melody.wav"
sox "${bass[@]}" "$tmp/bass.wav"
sox "${pads[@]}" "$tmp/pad.wav"
sox "${shaker[@]}" "$tmp/shaker.wav"
sox -m "$tmp/melody.wav" "$tmp/bass.wav" "$tmp/pad.wav" "$tmp/shaker.wav" "$tmp/music.wav" gain -n -3

# Loudness: every file to the target, in two passes (see the top).
encode() {  # name gain-dB
    local quality=3
    if [ "$1" = music ]; then
        quality=0  # the long track, kept small
    fi
    sox "$tmp/$1.wav" -C "$quality" "$out/$1.ogg" gain "$2"
}
for name in play swipe menu select chose finish side wow perfect sonice foto oops remove chimes \
    video music brush; do
    read -r loudness _ <<<"$(measure "$tmp/$name.wav")"
    gain="$(calc "$kTarget - ($loudness)")"
    encode "$name" "$gain"
    read -r loudness _ <<<"$(measure "$out/$name.ogg")"
    gain="$(calc "$gain + $kTarget - ($loudness)")"
    encode "$name" "$gain"
    read -r loudness peak <<<"$(measure "$out/$name.ogg")"
    printf '%-8s %6s LUFS  true peak %5s dBTP\n' "$name" "$loudness" "$peak"
    if awk -v p="$peak" -v m="$kMaxPeak" 'BEGIN { exit !(p > m) }'; then
        echo "generate-sounds.sh: $name peaks at $peak dBTP, over $kMaxPeak: lower kTarget" >&2
        exit 1
    fi
done
echo "Sounds written to $out"
