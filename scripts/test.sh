#!/usr/bin/env bash
# Builds and runs every test: once as built, once as a user's Release build
# (warnings still errors here), once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DGDL_WARNINGS_AS_ERRORS=ON \
  -DGDL_BENCHMARKS=OFF >/dev/null
cmake --build build-release -j"$jobs"
ctest --test-dir build-release --output-on-failure -j"$jobs" -LE benchmark
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DGDL_SANITIZE=ON -DGDL_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE benchmark
