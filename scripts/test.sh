#!/usr/bin/env bash
# Builds and runs every test: once as built, once as a user's Release build
# (warnings still errors here), once under AddressSanitizer and
# UndefinedBehaviorSanitizer, and once built with every optional part off.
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
without_parts=(-DGDL_WITH_WINDOW=OFF -DGDL_WITH_CHAFA=OFF -DGDL_WITH_PDF=OFF -DGDL_WITH_SERIAL=OFF
               -DGDL_WITH_SIGROK=OFF -DGDL_WITH_POSTGRES=OFF)
cmake -S . -B build-without-parts -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGDL_BENCHMARKS=OFF \
  "${without_parts[@]}" >/dev/null
cmake --build build-without-parts -j"$jobs"
ctest --test-dir build-without-parts --output-on-failure -j"$jobs" -LE benchmark
