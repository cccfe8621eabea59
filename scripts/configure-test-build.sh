#!/usr/bin/env bash
# Configures a test build (default build/test): clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and the fuzz targets, which link the very libraries
# the tests link, so one build serves both. make test and the fuzz stage configure through here.
# Usage: scripts/configure-test-build.sh [build folder] [further cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/test}
shift $(( $# > 0 ? 1 : 0 ))
GENERATOR=$(command -v ninja >/dev/null 2>&1 && echo "-G Ninja" || true)
cmake -S . -B "$BUILD" $GENERATOR -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTREL_SANITIZE=address -DVANTREL_FUZZ=ON -DVANTREL_STRICT=ON "$@"
