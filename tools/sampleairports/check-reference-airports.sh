#!/usr/bin/env bash
# Checks the committed list of reference airports against what extract_airports.py makes of the
# airport database that build-sample-airports.sh kept: the airports whose data makeSampleAirports
# checks (one per continent, and San Francisco with its four runways), Oakland, and a few that show
# how odd entries are taken (a runway with one end, one without ends, frequencies outside the band,
# a tower frequency, displaced thresholds). Exit code 77 (skipped) when no database was kept.
# Usage: check-reference-airports.sh <folder the database was kept in> <output folder> <committed folder>
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "Usage: $0 <kept folder> <output folder> <committed folder>" >&2
  exit 2
fi
DATABASE=$1/airports.sqlite
HERE=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$DATABASE" ]; then
  echo "check-reference-airports: $DATABASE was not kept (npm registry unreachable); skipped" >&2
  exit 77
fi
exec cmake -DOUTPUT="$2" -DREFERENCE="$3" -P "$HERE/../../tests/generated/checkGenerated.cmake" \
  python3 "$HERE/extract_airports.py" "$DATABASE" "$2/reference-airports.json" \
  EDDF KJFK YSSY SBGR FAOR RJTT KSFO KOAK KTIK BGGH EGDM LEDA
