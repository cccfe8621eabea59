#!/usr/bin/env bash
# Regenerates the distance-field fonts under media/sdff/: Roboto from its Debian package, Heebo
# Medium (the user interface's font, SIL Open Font License 1.1) from the npm package
# @expo-google-fonts/heebo 0.4.2, which ships its TTF files; the package is fetched with `npm pack`
# (from npm's cache when it is there) and checked against its published digest.
# Usage: generate.sh [output folder]   (default: media/sdff/)
# With SDFFGEN naming a built generator, that one is used; otherwise it is built under build/sdffgen.
# Exit code 77 (skipped) when the npm registry cannot be reached and the package is not cached.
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

HEEBO_PACKAGE=@expo-google-fonts/heebo
HEEBO_VERSION=0.4.2
HEEBO_INTEGRITY="sha512-mNSjLv9kikSexvdNteFElzeYEOrOPXHQctAJOGEfnUZPU9PgiEaSMcKM6K50Geahy2Aiq/xlbMD0OwhGRhSBiQ=="
SKIPPED=77

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! command -v npm >/dev/null 2>&1; then
  echo "sdffgen: npm is missing; skipped" >&2
  exit $SKIPPED
fi
if ! tarball=$(cd "$work" && timeout 120 npm pack "$HEEBO_PACKAGE@$HEEBO_VERSION" --prefer-offline --fetch-retries=0 \
      --fetch-timeout=20000 --silent 2>"$work/npm.log" | tail -n 1) || [ ! -f "$work/$tarball" ]; then
  echo "sdffgen: npm could not fetch $HEEBO_PACKAGE@$HEEBO_VERSION; skipped" >&2
  cat "$work/npm.log" >&2
  exit $SKIPPED
fi
actual="sha512-$(python3 -c 'import base64, hashlib, sys; print(base64.b64encode(hashlib.sha512(open(sys.argv[1], "rb").read()).digest()).decode())' "$work/$tarball")"
if [ "$actual" != "$HEEBO_INTEGRITY" ]; then
  echo "sdffgen: $HEEBO_PACKAGE@$HEEBO_VERSION has integrity $actual, not the published $HEEBO_INTEGRITY" >&2
  exit 1
fi
tar -xzf "$work/$tarball" -C "$work" package/500Medium/Heebo_500Medium.ttf

roboto=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
fallback=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
out="${1:-$root/media/sdff}"
mkdir -p "$out"
# Pixel size 48 with a 4-pixel spread: the fonts' default smoothing then gives about a
# 1.5-pixel edge at every scale. The fonts are made side by side.
pids=()
"$sdffgen" "$roboto/Roboto-Regular.ttf" "$fallback" "Roboto" 48 4 "$out/Roboto-Regular" & pids+=($!)
"$sdffgen" "$roboto/Roboto-Medium.ttf" "$fallback" "Roboto Medium" 48 4 "$out/Roboto-Medium" & pids+=($!)
"$sdffgen" "$work/package/500Medium/Heebo_500Medium.ttf" "$fallback" "Heebo Medium" 48 4 "$out/Heebo-Medium" & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid"; done
