#!/usr/bin/env bash
# Installs what building, running and testing the editor needs on Debian 12,
# then configures and builds it in Release. Safe to run again: it installs
# only what is missing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev qt6-translations-l10n libgl-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xdotool openbox xclip imagemagick x11-utils
  fcitx5 fcitx5-anthy fcitx5-frontend-qt6 dbus
  at-spi2-core python3-pyatspi
  desktop-file-utils appstream lintian xdg-utils libfile-mimeinfo-perl libglib2.0-bin shared-mime-info
  libxml2-utils man-db
  unrtf libkf5syntaxhighlighting-tools
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j 2
