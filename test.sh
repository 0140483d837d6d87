#!/bin/bash
# Sets up and builds what is missing, then runs every test, headless and in parallel.
set -euo pipefail
repo="$(cd "$(dirname "$0")" && pwd)"
"$repo/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
ctest --test-dir "$repo/build" --output-on-failure -j "$(nproc)" "$@"
