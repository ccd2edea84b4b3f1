#!/usr/bin/env bash
# Builds the program and starts it on the simulated instrument, in the
# working folder ./work (or the folder given with --dir).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target gdl gdl-analyze gdl-print gdl-results
folder=work
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  [ "${args[$i]}" = "--dir" ] && folder=${args[$((i + 1))]:-work}
done
bash scripts/prepare-folder.sh "$folder"
has_dir=0
for arg in "$@"; do [ "$arg" = "--dir" ] && has_dir=1; done
if [ "$has_dir" -eq 1 ]; then
  exec build/gdl "$@"
else
  exec build/gdl --dir "$folder" "$@"
fi
