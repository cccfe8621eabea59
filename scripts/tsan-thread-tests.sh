#!/usr/bin/env bash
# Builds the thread tests with ThreadSanitizer in their own build folder and runs them.
# Separate from `make test`, whose build uses AddressSanitizer (the two cannot be combined).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/tsan
GENERATOR=$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja" || true)
cmake -S . -B "$BUILD" $GENERATOR -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=OFF \
  -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$BUILD" --target foundation_ThreadPoolTest foundation_ParallelFunctionTest -j "$(nproc)"
cd "$BUILD" && TSAN_OPTIONS=halt_on_error=1 ctest -R "foundation_(ThreadPool|ParallelFunction)Test" --output-on-failure
