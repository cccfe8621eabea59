#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer in build/fuzz and runs every one of them,
# side by side, one per core, each in a network namespace of its own with only the loopback
# interface up: the sensor targets bind, send and connect where their inputs say, and no input may
# reach a device on the network or another host. Any crash, sanitizer report, hang or broken
# property fails the run; the input behind it is kept in build/fuzz/artifacts/.
#
#   check [cores]            the stage of make test: the same outcome on every run of the same code.
#                            Each target replays its committed inputs (fuzz/corpus/<Target>, in the
#                            order of their names) and then fuzzes for a fixed number of inputs from a
#                            fixed seed, never for a time and never from what earlier runs found.
#   explore SECONDS [cores]  make fuzz: randomized, for a wall-clock budget counted from the start,
#                            build included, from the committed inputs and what earlier explorations
#                            found (build/fuzz/corpus/<Target>). What it finds is mended and the input
#                            added to fuzz/corpus/<Target>/, so that the check replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
MODE=${1:?usage: scripts/run-fuzzers.sh check [cores] | explore SECONDS [cores]}
case "$MODE" in
  check) CORES=${2:-$(nproc)} ;;
  explore) BUDGET=${2:?explore needs a budget in seconds}; CORES=${3:-$(nproc)} ;;
  *) echo "Unknown mode $MODE (check or explore)." >&2; exit 2 ;;
esac
BUILD=build/fuzz

# The check's inputs a target (fuzz/check-runs.txt gives the slow targets fewer) and its seed. With
# them a deterministic target takes the same inputs on every run on any machine; each target takes
# a second or two of a quiet core, so the stage costs about as much as its build.
CHECK_RUNS=4000
CHECK_SEED=1
# An input that takes longer fails (libFuzzer's own limit); the outer limit only catches a target
# that stops answering outside libFuzzer's checks (a thread that never ends at its exit).
INPUT_SECONDS=20
CHECK_TARGET_SECONDS=600

GENERATOR=$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja" || true)
CC=clang CXX=clang++ cmake -S . -B "$BUILD" $GENERATOR -DCMAKE_BUILD_TYPE=Debug -DVANTREL_FUZZ=ON \
  -DVANTREL_TESTS=OFF -DVANTREL_STRICT=ON >/dev/null
cmake --build "$BUILD" -j "$CORES" --target fuzzers

# A user namespace maps this user to root inside, so no privileges are needed for the network one.
# Values a target compares steer libFuzzer's mutations (it records them), so they are the same on
# every run: addresses (randomisation off) and the process id (a process namespace of its own, in
# which the target is process 1; the targets name their files after it).
ISOLATED=(unshare --user --map-root-user --net --pid --fork --kill-child
          sh -c 'ip link set lo up && exec setarch "$(uname -m)" -R "$@"' isolated)
if ! "${ISOLATED[@]}" true; then
  echo "The fuzz stage needs user, network and process namespaces (unshare), ip (package iproute2)" \
    "and setarch." >&2
  exit 1
fi

mapfile -t TARGETS < "$BUILD/fuzzers/targets.txt"
rm -rf "$BUILD/logs"
mkdir -p "$BUILD/artifacts" "$BUILD/logs"
COMMON=(-timeout="$INPUT_SECONDS" -rss_limit_mb=2048 -print_final_stats=1)

# Replays the target's committed inputs, then fuzzes up to the inputs given from CHECK_SEED; its
# exit status goes to logs/<Target>.status. No leak check after each input: libFuzzer runs one
# when it counted more allocations than releases during the input, which a thread of the program
# can cause at any moment, and the extra run it makes then changes the path of the rest.
check_target() {
  local target=$1 runs=$2 status=0 list="$BUILD/logs/$1.seeds"
  # libFuzzer takes extra seed files in the order listed (ordered by size, then as listed), which a
  # folder could not give: the order a folder is read in differs between file systems.
  # (The list ends without a line feed, which libFuzzer would take as part of the last name.)
  find "fuzz/corpus/$target" -type f -size +0 2>/dev/null | LC_ALL=C sort | paste -sd, | tr -d '\n' >"$list"
  local seeds=()
  [[ -s $list ]] && seeds=(-seed_inputs=@"$list")
  timeout --kill-after=10 "$CHECK_TARGET_SECONDS" "${ISOLATED[@]}" "$BUILD/fuzzers/$target" "${COMMON[@]}" \
    -runs="$runs" -seed="$CHECK_SEED" -detect_leaks=0 -artifact_prefix="$BUILD/artifacts/$target-" "${seeds[@]}" \
    </dev/null >"$BUILD/logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$BUILD/logs/$target.status"
}

# Fuzzes the target for the seconds given from the committed inputs and the explorations' own.
explore_target() {
  local target=$1 seconds=$2 status=0
  mkdir -p "$BUILD/corpus/$target"
  timeout --kill-after=10 $(( seconds + 120 )) "${ISOLATED[@]}" "$BUILD/fuzzers/$target" "${COMMON[@]}" \
    -max_total_time="$seconds" -artifact_prefix="$BUILD/artifacts/$target-" \
    "$BUILD/corpus/$target" "fuzz/corpus/$target" </dev/null >"$BUILD/logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$BUILD/logs/$target.status"
}

if [[ $MODE == check ]]; then
  declare -A RUNS
  FIRST=()
  while read -r target runs; do
    [[ $target == "" || $target == \#* ]] && continue
    RUNS[$target]=$runs
    FIRST+=("$target")
  done < fuzz/check-runs.txt
  # The slow targets first, so that the fast ones fill the cores around them.
  ORDER=()
  for target in "${FIRST[@]}"; do [[ " ${TARGETS[*]} " == *" $target "* ]] && ORDER+=("$target"); done
  for target in "${TARGETS[@]}"; do [[ -v "RUNS[$target]" ]] || ORDER+=("$target"); done
  echo "Checking ${#TARGETS[@]} targets on $CORES cores: the committed inputs, then $CHECK_RUNS inputs" \
    "(fewer in the slow ones) from seed $CHECK_SEED."
  for target in "${ORDER[@]}"; do
    while (( $(jobs -rp | wc -l) >= CORES )); do wait -n || true; done
    check_target "$target" "${RUNS[$target]:-$CHECK_RUNS}" &
  done
else
  # Each target, as it starts, gets an equal share of the time left for the rounds still to come, so
  # time one did not use goes to the later ones; at least a second. libFuzzer counts its time from
  # the start of the process; what a target needs beyond it is its exit (final report, leak check).
  EXIT_OVERHEAD=2
  DEADLINE=$(( BUDGET - 5 ))
  echo "Exploring ${#TARGETS[@]} targets on $CORES cores in the $(( DEADLINE - SECONDS ))s left."
  for i in "${!TARGETS[@]}"; do
    while (( $(jobs -rp | wc -l) >= CORES )); do wait -n || true; done
    rounds=$(( (${#TARGETS[@]} - i + CORES - 1) / CORES ))
    seconds=$(( (DEADLINE - SECONDS) / rounds - EXIT_OVERHEAD ))
    (( seconds >= 1 )) || seconds=1
    explore_target "${TARGETS[$i]}" "$seconds" &
  done
fi
wait

FAILED=()
for target in "${TARGETS[@]}"; do
  log="$BUILD/logs/$target.log"
  if [[ $(cat "$BUILD/logs/$target.status") == 0 ]]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    added=$(sed -n 's/^stat::new_units_added: *//p' "$log")
    echo "  $target: ${runs:-?} inputs, ${added:-?} new, no findings"
  else
    FAILED+=("$target")
    echo "  $target: FAILED (log: $log)"
    tail -n 40 "$log" | sed 's/^/    /'
  fi
done
echo "Fuzz stage took ${SECONDS}s."
(( ${#FAILED[@]} == 0 )) || { echo "Fuzz targets with findings: ${FAILED[*]}"; exit 1; }
