#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer in build/fuzz and runs every one of them
# within a wall-clock budget counted from the stage's start, build included, however many targets
# there are: the targets run side by side, one per core, and each, as it starts, gets an equal share
# of the time left for the rounds still to come, so time one did not use goes to the later ones.
# Each target runs at least MIN_SECONDS, so a build that takes the budget or more (the clang build
# alone takes over ten minutes on a fresh 2-core machine, against seconds with a warm compiler
# cache) makes the stage its build plus the targets' minimum rounds and their exits, past the budget. Each starts
# from its committed seeds (fuzz/corpus/<Target>) and from what earlier runs found
# (build/fuzz/corpus/<Target>). Any crash, sanitizer report, hang or broken property fails the
# stage; the input behind it is kept in build/fuzz/artifacts/. Every target runs in a network
# namespace of its own with only the loopback interface up: the sensor targets bind, send and
# connect where their inputs say, and no input may reach a device on the network or another host.
# Usage: scripts/run-fuzzers.sh [budget in seconds, default 180] [cores, default all]
set -euo pipefail
cd "$(dirname "$0")/.."
BUDGET=${1:-180}
CORES=${2:-$(nproc)}
BUILD=build/fuzz
# libFuzzer counts its time from the start of the process (set-up and seeds included); what a target
# needs beyond it is its exit: the final report and the leak check. The stage ends this long after
# the last target's time at the latest.
EXIT_OVERHEAD=2
END_RESERVE=5
MIN_SECONDS=1

GENERATOR=$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja" || true)
CC=clang CXX=clang++ cmake -S . -B "$BUILD" $GENERATOR -DCMAKE_BUILD_TYPE=Debug -DVANTREL_FUZZ=ON \
  -DVANTREL_TESTS=OFF -DVANTREL_STRICT=ON >/dev/null
cmake --build "$BUILD" -j "$CORES" --target fuzzers

# A user namespace maps this user to root inside, so no privileges are needed for the network one.
ISOLATED=(unshare --user --map-root-user --net sh -c 'ip link set lo up && exec "$@"' isolated)
if ! "${ISOLATED[@]}" true; then
  echo "The fuzz stage needs network namespaces (unshare -rn) and ip (package iproute2)." >&2
  exit 1
fi

mapfile -t TARGETS < "$BUILD/fuzzers/targets.txt"
DEADLINE=$(( BUDGET - END_RESERVE ))
echo "Fuzzing ${#TARGETS[@]} targets on $CORES cores, $(( (${#TARGETS[@]} + CORES - 1) / CORES )) round(s)" \
  "in the $(( DEADLINE - SECONDS ))s left."

mkdir -p "$BUILD/artifacts" "$BUILD/logs"
# Runs the target for the seconds given; leaves its exit status in logs/<Target>.status.
run_target() {
  local target=$1 seconds=$2 status=0
  mkdir -p "$BUILD/corpus/$target"
  # The outer limit only catches a target that stops answering outside libFuzzer's own time checks.
  timeout --kill-after=10 $(( seconds + 120 )) "${ISOLATED[@]}" "$BUILD/fuzzers/$target" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$target-" \
    "$BUILD/corpus/$target" "fuzz/corpus/$target" </dev/null >"$BUILD/logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$BUILD/logs/$target.status"
}

for i in "${!TARGETS[@]}"; do
  while (( $(jobs -rp | wc -l) >= CORES )); do wait -n || true; done
  # The targets not started yet, this one included, fill this many rounds of the cores.
  rounds=$(( (${#TARGETS[@]} - i + CORES - 1) / CORES ))
  seconds=$(( (DEADLINE - SECONDS) / rounds - EXIT_OVERHEAD ))
  (( seconds >= MIN_SECONDS )) || seconds=$MIN_SECONDS
  echo "$seconds" >"$BUILD/logs/${TARGETS[$i]}.seconds"
  run_target "${TARGETS[$i]}" "$seconds" &
done
wait

FAILED=()
for target in "${TARGETS[@]}"; do
  if [[ $(cat "$BUILD/logs/$target.status") == 0 ]]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/logs/$target.log")
    echo "  $target: ${runs:-?} inputs in $(cat "$BUILD/logs/$target.seconds")s, no findings"
  else
    FAILED+=("$target")
    echo "  $target: FAILED (log: $BUILD/logs/$target.log)"
    tail -n 40 "$BUILD/logs/$target.log" | sed 's/^/    /'
  fi
done
echo "Fuzz stage took ${SECONDS}s."
(( ${#FAILED[@]} == 0 )) || { echo "Fuzz targets with findings: ${FAILED[*]}"; exit 1; }
