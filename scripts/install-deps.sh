#!/usr/bin/env bash
# Installs the Debian packages the build needs: the program's own, each
# optional part's that the build is configured with, and the tests' and
# their tools when the tests are built. Give the same -D options as to
# cmake (-DGDL_WITH_SIGROK=OFF, -DBUILD_TESTING=OFF, ...); every part is on
# unless turned off. --list prints the packages instead. As root it runs
# apt-get; otherwise it prints the apt command to run.
set -euo pipefail

declare -A on=([WINDOW]=1 [CHAFA]=1 [PDF]=1 [SERIAL]=1 [SIGROK]=1 [POSTGRES]=1 [TESTING]=1
               [BENCHMARKS]=1)
list=0
for option in "$@"; do
  case "$option" in
    --list) list=1 ;;
    -DGDL_WITH_*=* | -DBUILD_TESTING=* | -DGDL_BENCHMARKS=*)
      name=${option#-D}
      value=${name#*=}
      name=${name%%=*}
      name=${name#GDL_WITH_}
      name=${name#BUILD_}
      name=${name#GDL_}
      [ -n "${on[$name]+set}" ] || { echo "install-deps.sh: no such part: $option" >&2; exit 2; }
      case "${value^^}" in
        OFF | 0 | NO | FALSE) on[$name]=0 ;;
        *) on[$name]=1 ;;
      esac
      ;;
    *)
      echo "install-deps.sh: not an option of the build: $option" >&2
      exit 2
      ;;
  esac
done

# The program: the compiler, CLI11, libpng (its PNG plugin), zlib, and the
# console fonts it embeds when it is built. gdl-analyze and gdl-results add JSON and SQLite.
packages=(g++ cmake make libcli11-dev libpng-dev zlib1g-dev kbd console-data
          nlohmann-json3-dev libsqlite3-dev)
optional=0
for part in WINDOW CHAFA PDF SERIAL SIGROK POSTGRES; do
  [ "${on[$part]}" -eq 1 ] && optional=1
done
[ "$optional" -eq 1 ] && packages+=(pkg-config)
[ "${on[WINDOW]}" -eq 1 ] && packages+=(libsdl2-dev libpixman-1-dev)
[ "${on[CHAFA]}" -eq 1 ] && packages+=(libchafa-dev libglib2.0-dev)
[ "${on[PDF]}" -eq 1 ] && packages+=(libcairo2-dev fonts-dejavu-core)
[ "${on[SERIAL]}" -eq 1 ] && packages+=(libserialport-dev)
[ "${on[SIGROK]}" -eq 1 ] && packages+=(libsigrok-dev libsigrok4)
[ "${on[POSTGRES]}" -eq 1 ] && packages+=(libpq-dev)
if [ "${on[TESTING]}" -eq 1 ]; then
  # clang builds the fuzz targets' libFuzzer variants.
  packages+=(libgtest-dev libgmock-dev libgmp-dev libcsv-dev strace tmux groff-base clang libclang-rt-14-dev)
  [ "${on[BENCHMARKS]}" -eq 1 ] && packages+=(libbenchmark-dev)
  [ "${on[WINDOW]}" -eq 1 ] && packages+=(libx11-dev xvfb x11-apps)
  [ "${on[PDF]}" -eq 1 ] && packages+=(poppler-utils)
  [ "${on[SERIAL]}" -eq 1 ] && packages+=(socat)
  [ "${on[POSTGRES]}" -eq 1 ] && packages+=(postgresql)
fi
if [ "$list" -eq 1 ]; then
  echo "${packages[@]}"
  exit 0
fi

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
