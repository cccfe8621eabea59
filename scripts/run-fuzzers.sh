#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer in build/fuzz and runs every one of them,
# the whole stage (build included) within a wall-clock budget however many targets there are: the
# targets run side by side, one per core, in as few rounds as the cores allow, and each gets an equal
# share of the time left after the build. Each starts from its committed seeds (fuzz/corpus/<Target>)
# and from what earlier runs found (build/fuzz/corpus/<Target>). Any crash, sanitizer report, hang or
# broken property fails the stage; the input behind it is kept in build/fuzz/artifacts/.
# Usage: scripts/run-fuzzers.sh [budget in seconds, default 180] [cores, default all]
#        [folder to build the targets in, default build/fuzz; make test gives its test build, which
#        holds them too (scripts/configure-test-build.sh)]
set -euo pipefail
cd "$(dirname "$0")/.."
BUDGET=${1:-180}
CORES=${2:-$(nproc)}
BUILD=build/fuzz
BINARIES=${3:-$BUILD}
# Time a round needs beyond its fuzzing: start-up, loading the corpus, the final report.
ROUND_OVERHEAD=10
MIN_SECONDS=10

bash scripts/configure-test-build.sh "$BINARIES" >/dev/null
cmake --build "$BINARIES" -j "$CORES" --target fuzzers

mapfile -t TARGETS < "$BINARIES/fuzzers/targets.txt"
ROUNDS=$(( (${#TARGETS[@]} + CORES - 1) / CORES ))
EACH=$(( (BUDGET - SECONDS) / ROUNDS - ROUND_OVERHEAD ))
(( EACH >= MIN_SECONDS )) || EACH=$MIN_SECONDS
echo "Fuzzing ${#TARGETS[@]} targets on $CORES cores: $ROUNDS round(s), ${EACH}s per target."

mkdir -p "$BUILD/artifacts" "$BUILD/logs"
# Leaves the target's exit status in logs/<Target>.status.
run_target() {
  local target=$1 status=0
  mkdir -p "$BUILD/corpus/$target"
  # The outer limit only catches a target that stops answering outside libFuzzer's own time checks.
  timeout --kill-after=10 $(( EACH + 120 )) "$BINARIES/fuzzers/$target" -max_total_time="$EACH" -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$target-" \
    "$BUILD/corpus/$target" "fuzz/corpus/$target" </dev/null >"$BUILD/logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$BUILD/logs/$target.status"
}

for target in "${TARGETS[@]}"; do
  while (( $(jobs -rp | wc -l) >= CORES )); do wait -n || true; done
  run_target "$target" &
done
wait

FAILED=()
for target in "${TARGETS[@]}"; do
  if [[ $(cat "$BUILD/logs/$target.status") == 0 ]]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/logs/$target.log")
    echo "  $target: ${runs:-?} inputs, no findings"
  else
    FAILED+=("$target")
    echo "  $target: FAILED (log: $BUILD/logs/$target.log)"
    tail -n 40 "$BUILD/logs/$target.log" | sed 's/^/    /'
  fi
done
echo "Fuzz stage took ${SECONDS}s."
(( ${#FAILED[@]} == 0 )) || { echo "Fuzz targets with findings: ${FAILED[*]}"; exit 1; }
