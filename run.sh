#!/bin/bash
# Sets up and builds what is missing, then starts TuMo in the current directory.
set -euo pipefail
here="$(pwd)"
repo="$(cd "$(dirname "$0")" && pwd)"
"$repo/scripts/setup.sh"
cd "$here"
exec "$repo/build/shell/TuMo" "$@"
