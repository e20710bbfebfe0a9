#!/usr/bin/env bash
# Makes the wave clips of every encoding that the player's tests play: a 200 ms square wave
# of 25 Hz at about a quarter of full scale (the tone the tests' own clips carry), written by
# sox in each encoding of a WAV container that Windows-era clips use, and an AIFF file named
# as a wave clip. The clips are kept in
# the repository; sox is needed only to make them again: tests/platform/clips/make_clips.sh
set -euo pipefail
cd "$(dirname "$0")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
sox -n -r 8000 -c 1 -b 16 "$tmp/tone.wav" synth 0.2 square 25 vol 0.25
make() {  # clip name, sox output options
  local name="$1"; shift
  sox "$tmp/tone.wav" "$@" "$name.wav"
}
make pcm-u8-11025 -r 11025 -e unsigned -b 8
make pcm-s16-stereo -c 2 -e signed -b 16
make pcm-s24 -e signed -b 24
make pcm-s32 -e signed -b 32
make float32 -e floating-point -b 32
make float64 -e floating-point -b 64
make ima-adpcm -e ima-adpcm
make ms-adpcm -e ms-adpcm
make u-law -e u-law
make a-law -e a-law
make gsm -e gsm-full-rate
# No wave clip, though named like one: 10 ms of an AIFF file.
sox "$tmp/tone.wav" -t aiff aiff.wav trim 0 0.01
