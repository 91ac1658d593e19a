#!/bin/sh
# Synthesises the practice program's intro sound: a soft rising C major arpeggio
# (C5 E5 G5 C6) over a held chord, about 3.4 seconds, encoded as MP3.
# Needs sox and lame (Debian packages sox, lame); the MP3 is committed, so a normal
# build never runs this.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
note() { # name frequency its-octave start-delay length
    sox -n -r 44100 -c 1 "$tmp/$1.wav" synth "$5" sine "$2" sine "$3" \
        remix - fade q 0.02 "$5" 1.2 gain -12 pad "$4" 0
}
note c 523.25 1046.50 0.00 2.6
note e 659.25 1318.51 0.35 2.3
note g 783.99 1567.98 0.70 2.0
note hc 1046.50 2093.00 1.05 2.3
sox -n -r 44100 -c 1 "$tmp/pad.wav" synth 3.4 sine 261.63 sine 392.00 remix - fade h 0.6 3.4 1.6 gain -24
sox -m "$tmp/c.wav" "$tmp/e.wav" "$tmp/g.wav" "$tmp/hc.wav" "$tmp/pad.wav" "$tmp/mix.wav" \
    reverb 40 50 60 gain -n -3 fade t 0 3.4 0.5
lame --quiet -b 128 -m m "$tmp/mix.wav" tolvarintro.mp3
