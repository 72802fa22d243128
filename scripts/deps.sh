#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demonstration need, and
# those named as arguments (scripts/clang.sh asks for clang).
# Does no network work when everything is already installed.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev libfontconfig-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation2 xvfb openbox x11-utils ccache libemf2svg-dev poppler-utils qt6-tools-dev
          qt6-tools-private-dev qt6-base-private-dev libxcb1-dev e2fsprogs dosfstools fusefat bindfs btrfs-progs util-linux
          abigail-tools "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# gold, the faster linker the build uses where it is installed (cmake/BuildSettings.cmake),
# comes with binutils on older releases and as a package of its own (binutils-gold) on
# newer ones; where no package has it, the default linker links.
if ! command -v ld.gold >/dev/null; then
  apt-cache show binutils-gold >/dev/null 2>&1 || $SUDO apt-get update -qq
  if apt-cache show binutils-gold >/dev/null 2>&1; then
    missing+=(binutils-gold)
  fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
