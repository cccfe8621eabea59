#!/usr/bin/env bash
# Builds the programs of the tests labelled "threads" with ThreadSanitizer, in their own build
# folder, and runs those tests. Separate from the main test build, whose AddressSanitizer cannot be
# combined with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/tsan
GENERATOR=$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja" || true)
cmake -S . -B "$BUILD" $GENERATOR -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=thread -DVANTREL_STRICT=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target threads-tests
cd "$BUILD" && ctest -L threads -j "$(nproc)" --output-on-failure
