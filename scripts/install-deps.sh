#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the fonts need.
# As root it runs apt-get; otherwise it prints the apt command to run.
set -euo pipefail

packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libcli11-dev libpng-dev zlib1g-dev kbd console-data clang libclang-rt-14-dev libx11-dev xvfb x11-apps
          libcairo2-dev fonts-dejavu-core poppler-utils libsdl2-dev libpixman-1-dev libchafa-dev libglib2.0-dev
          libsqlite3-dev libpq-dev postgresql libserialport-dev libsigrok-dev libsigrok4 nlohmann-json3-dev
          libcsv-dev strace socat tmux groff-base libgmp-dev)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
