#!/bin/bash
# Prepares TuMo's working directory: creates it when missing and adds the shipped files
# (language folders with help pages and translations, the clock's sounds in WAVE, the game
# systems in TUMO_Templates) without overwriting any file already there, so that what the
# user changed or chose stays.
# Usage: prepare-workdir.sh SHIPPED_FOLDER WORKING_DIRECTORY
set -euo pipefail
shipped="$1"
workdir="$2"
mkdir -p "$workdir"
cp -rn "$shipped/." "$workdir/"
