#!/usr/bin/env bash
# Installs the sample chart data set of the world's airports where the program installed in <home>
# reads chart data, unless a data set is there already:
#   install-sample-airports.sh <program home> <makeSampleAirports>
# That is the folder .Vantrel/ChartData/ of the storage location for chart data that <home>data/data.ini
# names ("Data"); before the first start, when there is no data.ini yet, the location the storage
# chooser offers for the user's home: ~/.Vantrel/ChartData/. Without the npm registry (exit code 77
# of the builder) the program starts without the set.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "Usage: $0 <program home> <makeSampleAirports>" >&2
  exit 2
fi
HOME_DIR=$1
MAKER=$2

# The "Data" key of the unnamed section, with the settings store's escapes ("\ " for a space,
# "\2" for "=" and so on) undone; empty when the file or the key is missing.
stored_location() {
  python3 - "$1" <<'EOF'
import sys
codes = {"t": "\t", "n": "\n", "r": "\r", " ": " ", "#": "#", ";": ";", "\\": "\\", "2": "=", "0": "[", "1": "]"}
def unescaped(text):
    out, i = "", 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in codes:
            out += codes[text[i + 1]]
            i += 2
        else:
            out += text[i]
            i += 1
    return out
try:
    lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
except OSError:
    sys.exit(0)
for line in lines:
    if line.lstrip().startswith("["):
        break
    key, sep, value = line.partition("=")
    if sep and key.strip() == "Data":
        print(unescaped(value.strip()))
        break
EOF
}

location=$(stored_location "$HOME_DIR/data/data.ini")
[ -n "$location" ] || location="$HOME/"
chart_data="${location%/}/.Vantrel/ChartData"
if ls "$chart_data"/*.sci >/dev/null 2>&1; then
  echo "Chart data are installed in $chart_data/"
  exit 0
fi
here=$(dirname "$0")
status=0
bash "$here/../tools/sampleairports/build-sample-airports.sh" "$chart_data" "$MAKER" || status=$?
case $status in
  0) echo "The sample airports are installed in $chart_data/" ;;
  77) echo "The sample airports could not be fetched; the program starts without chart data" ;;
  *) exit "$status" ;;
esac
