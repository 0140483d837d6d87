#!/bin/bash
# Sets up and builds what is missing, prepares the working directory and starts TuMo there.
# The working directory is $TUMO_HOME, or ~/TuMo; it is created when missing, and the
# shipped files (language folders, help pages, sounds, game systems) are added without
# overwriting any file the user already has there.
set -euo pipefail
repo="$(cd "$(dirname "$0")" && pwd)"
build="$repo/build"
# The set-up (package check and build) runs only when the build is missing or a file of the
# source tree changed after the last one began: an ordinary start costs a scan of the
# source tree, not a build.
stamp="$build/.setup-stamp"
if [ ! -x "$build/shell/TuMo" ] || [ ! -d "$build/workdir" ] || [ ! -f "$stamp" ] ||
   [ -n "$(find "$repo" \( -path "$build" -o -path "$repo/build-*" -o -path "$repo/.git" \) -prune \
           -o -newer "$stamp" -print -quit)" ]; then
  "$repo/scripts/setup.sh"
fi
workdir="${TUMO_HOME:-$HOME/TuMo}"
"$repo/scripts/prepare-workdir.sh" "$build/workdir" "$workdir"
cd "$workdir"
exec "$build/shell/TuMo" "$@"
