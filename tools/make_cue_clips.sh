#!/usr/bin/env bash
# Speaks the navigation cues into the wave clips of the sample start folder, and the sample
# chartlet's name into the clip beside it in charts/: mono, 16-bit, 16 kHz, silence trimmed.
# Needs espeak-ng and sox (only to make the clips again).
set -euo pipefail
out="${1:-$(cd "$(dirname "$0")/.." && pwd)/examples/home}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
speak() {  # clip name (below the start folder), words
    espeak-ng -v en-gb -s 150 -w "$tmp/clip.wav" "$2"
    sox "$tmp/clip.wav" -r 16000 -c 1 -b 16 "$out/$1" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
}
speak left.wav "Steer left"
speak right.wav "Steer right"
speak OnTrack.wav "On track"
speak approach.wav "Approaching waypoint"
speak select.wav "Select next waypoint"
speak charts/portsmouth-harbour.wav "Portsmouth harbour"
