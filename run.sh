#!/bin/bash
# Sets up and builds what is missing, prepares the working directory and starts TuMo there.
# The working directory is $TUMO_HOME, or ~/TuMo; it is created when missing, and the
# shipped files (language folder, help pages) are added without overwriting any file the
# user already has there.
set -euo pipefail
repo="$(cd "$(dirname "$0")" && pwd)"
"$repo/scripts/setup.sh"
workdir="${TUMO_HOME:-$HOME/TuMo}"
mkdir -p "$workdir"
cp -rn "$repo/build/workdir/." "$workdir/"
cd "$workdir"
exec "$repo/build/shell/TuMo" "$@"
