#!/usr/bin/env bash
# Builds the tests of the code that hands data between threads with ThreadSanitizer, in their own
# build folder, and runs them. Separate from the main test build, whose AddressSanitizer cannot be
# combined with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/tsan
TESTS=(ThreadPoolTest ParallelFunctionTest JSONRPC2ClientTest JSONRPC2DispatchTest RequestBasedJSONRPC2ClientTest)
GENERATOR=$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja" || true)
cmake -S . -B "$BUILD" $GENERATOR -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=OFF \
  -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target "${TESTS[@]/#/foundation_}"
pattern=$(IFS='|'; echo "${TESTS[*]}")
cd "$BUILD" && TSAN_OPTIONS=halt_on_error=1 ctest -R "foundation_(${pattern})\$" --output-on-failure
