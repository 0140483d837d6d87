#!/bin/bash
# Installs what the build needs (Debian 12 packages, only when missing) and builds
# everything into build/. Sourced by run.sh and test.sh.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qtmultimedia5-dev libqt5multimedia5-plugins
  qttools5-dev-tools qttranslations5-l10n
  libsqlite3-dev libcrypt-dev libxlsxwriter-dev zlib1g-dev libpng-dev
  adwaita-icon-theme poppler-utils python3-openpyxl python3-xlrd
  espeak-ng
  openssl
  # the print tests' queue: the print service and a printer that writes PDF files
  cups printer-driver-cups-pdf
  # the virtual X server in which the logo paste test uses a real X11 clipboard, and xcb
  # for the test's clipboard owner that never answers
  xvfb libxcb1-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

build="$repo/build"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# run.sh skips the set-up while nothing in the source tree is newer than this stamp; it is
# taken before the build, so that a file changed while the build runs still counts.
touch "$build/.setup-stamp.new"
cmake --build "$build" --parallel "$(nproc)"
mv -f "$build/.setup-stamp.new" "$build/.setup-stamp"
