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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
tarball=$("$root/tools/fetch-npm-package.sh" "$HEEBO_PACKAGE" "$HEEBO_VERSION" "$HEEBO_INTEGRITY" "$work" sdffgen) ||
  status=$?
[ $status -eq 0 ] || exit $status
tar -xzf "$tarball" -C "$work" package/500Medium/Heebo_500Medium.ttf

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
