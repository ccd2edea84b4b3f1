#!/usr/bin/env bash
# Prepares a working folder for the program: a REZA.DAT naming device 1 and
# the raw-data ring's index. Existing files are left as they are.
set -euo pipefail
folder=${1:?usage: prepare-folder.sh FOLDER}
mkdir -p "$folder"
if [ ! -e "$folder/REZA.DAT" ]; then
  printf '; REZA board configuration\r\n; device 1: analog-input board type 91 at port 300h, interrupt line 5\r\n1 \\T=91 \\B=300 \\V=5\r\n' > "$folder/REZA.DAT"
fi
if [ ! -e "$folder/RawIndex.dat" ]; then
  printf ' 0 \r\n' > "$folder/RawIndex.dat"
fi
