#!/bin/bash
# Checks that the libraries only look down (see README, "Layers"):
#  - no library includes a header of a library above it, nor links one;
#  - the headless core (datastore, model) includes no Qt module but Core, Gui and
#    Network, and links none (with --core-links, the link closure CMake wrote).
# Run by CTest as check_layers; by hand: scripts/check_layers.sh [--qt-headers DIR]
# [--core-links FILE]. Folders that are not a library of the list are not looked at.
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
qt_headers=""
core_links=""
while [ $# -gt 0 ]; do
  case "$1" in
    --qt-headers) qt_headers="$2"; shift 2 ;;
    --core-links) core_links="$2"; shift 2 ;;
    *) echo "usage: $0 [--qt-headers DIR] [--core-links FILE]" >&2; exit 2 ;;
  esac
done

# Bottom to top. A library may include headers of its own folder and of the libraries
# before it. The feature libraries stand between toolkit and shell in this order among
# themselves: a lower one never includes a higher one.
layers=(datastore model documents toolkit
        web rulebook compdocs masterdata registration resultsservice competition
        shell)
core=(datastore model)
allowed_qt_modules="QtCore QtGui QtNetwork"

cd "$repo" || exit 2
failures=0
fail() {
  echo "check_layers: $*"
  failures=$((failures + 1))
}

declare -A rank owner
for i in "${!layers[@]}"; do
  rank[${layers[$i]}]=$i
done
# Which library each header belongs to; a name in two libraries is ambiguous for every
# file that includes it by bare name.
for lib in "${layers[@]}"; do
  [ -d "$lib" ] || continue
  while IFS= read -r header; do
    name="${header##*/}"
    if [ -n "${owner[$name]:-}" ] && [ "${owner[$name]}" != "$lib" ]; then
      fail "$name is in ${owner[$name]}/ and in $lib/"
    else
      owner[$name]=$lib
    fi
  done < <(find "$lib" -name '*.h' -type f)
done

for lib in "${layers[@]}"; do
  [ -d "$lib" ] || continue
  own=${rank[$lib]}
  while IFS=: read -r file line header; do
    target="${owner[$header]:-}"
    [ -n "$target" ] || continue
    if [ "${rank[$target]}" -gt "$own" ]; then
      fail "$file:$line includes $header of $target/, which is above $lib/"
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s*"[^"]+"' "$lib" \
             | sed -E 's/^([^:]+):([0-9]+):\s*#\s*include\s*"([^"]+)".*/\1:\2:\3/; s/:[^:]*\/([^/:]+)$/:\1/')
done

# The core's Qt includes: <QWidget>, <QtWidgets/QWidget>, <QtWidgets> alike.
if [ -n "$qt_headers" ] && [ -d "$qt_headers" ]; then
  for lib in "${core[@]}"; do
    [ -d "$lib" ] || continue
    while IFS=: read -r file line header; do
      module=""
      case "$header" in
        Qt*/*) module="${header%%/*}" ;;
        Qt*) [ -d "$qt_headers/$header" ] && module="$header" ;;
      esac
      if [ -z "$module" ]; then
        for allowed in $allowed_qt_modules; do
          [ -f "$qt_headers/$allowed/$header" ] && module="$allowed" && break
        done
      fi
      if [ -z "$module" ]; then
        for dir in "$qt_headers"/Qt*/; do
          if [ -f "$dir$header" ]; then
            module="$(basename "$dir")"
            break
          fi
        done
      fi
      [ -n "$module" ] || continue
      case " $allowed_qt_modules " in
        *" $module "*) ;;
        *) fail "$file:$line includes <$header> of $module; $lib/ is headless (Qt Core, Gui, Network only)" ;;
      esac
    done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s*<Q[^>]*>' "$lib" \
               | sed -E 's/^([^:]+):([0-9]+):\s*#\s*include\s*<([^>]+)>.*/\1:\2:\3/')
  done
fi

# What the core links, as CMake resolved it: one "<library> <linked item>" per line.
if [ -n "$core_links" ]; then
  if [ ! -f "$core_links" ]; then
    fail "no link list $core_links"
  else
    while read -r lib item; do
      case "$item" in
        Qt5::Core|Qt5::Gui|Qt5::Network) ;;
        Qt5::*|*Widgets*|*PrintSupport*|*Multimedia*) fail "$lib links $item; the core links Qt Core, Gui and Network only" ;;
      esac
    done < "$core_links"
  fi
fi

# Link lines look down too: a library's CMakeLists names only libraries below it (or
# targets of its own folder).
for lib in "${layers[@]}"; do
  [ -f "$lib/CMakeLists.txt" ] || continue
  own=${rank[$lib]}
  while read -r item; do
    [ -n "${rank[$item]:-}" ] || continue
    if [ "${rank[$item]}" -gt "$own" ]; then
      fail "$lib/CMakeLists.txt links $item, which is above $lib/"
    fi
  done < <(tr '\n' ' ' < "$lib/CMakeLists.txt" \
             | grep -oE 'target_link_libraries\([^)]*\)' \
             | sed -E 's/^target_link_libraries\(//; s/\)$//' \
             | tr -s ' \t' '\n' | grep -vE '^(PUBLIC|PRIVATE|INTERFACE)$')
done

if [ "$failures" -gt 0 ]; then
  echo "check_layers: $failures fault(s)"
  exit 1
fi
echo "check_layers: every library looks only down"
