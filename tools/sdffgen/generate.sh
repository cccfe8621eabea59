#!/usr/bin/env bash
# Regenerates the distance-field fonts under media/sdff/ from the Debian font packages.
# Usage: generate.sh [output folder]   (default: media/sdff/)
# With SDFFGEN naming a built generator, that one is used; otherwise it is built under build/sdffgen.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
sdffgen="${SDFFGEN:-}"
if [ -z "$sdffgen" ]; then
  build="$root/build/sdffgen"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" >/dev/null
  sdffgen="$build/sdffgen"
fi

roboto=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
fallback=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
out="${1:-$root/media/sdff}"
mkdir -p "$out"
# Pixel size 48 with a 4-pixel spread: the fonts' default smoothing then gives about a
# 1.5-pixel edge at every scale. The two fonts are made side by side.
"$sdffgen" "$roboto/Roboto-Regular.ttf" "$fallback" "Roboto" 48 4 "$out/Roboto-Regular" &
regular=$!
"$sdffgen" "$roboto/Roboto-Medium.ttf" "$fallback" "Roboto Medium" 48 4 "$out/Roboto-Medium" &
medium=$!
wait "$regular"
wait "$medium"
