#!/bin/bash
# Brings the English translation source up to date with the program's texts: new texts
# come in unfinished, texts no longer in the code are dropped. Translate the new entries
# (Qt Linguist, or by hand) before committing; the build compiles the file with lrelease.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
lupdate -no-obsolete -locations none -target-language en_GB \
  datastore model documents toolkit web rulebook compdocs masterdata registration resultsservice \
  competition shell \
  -ts translations/tumo_en.ts
