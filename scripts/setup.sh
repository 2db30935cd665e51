#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Safe to run again: packages already there are skipped.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config git clang-14 libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev libssl-dev libmbedtls-dev nlohmann-json3-dev
  libvorbis-dev libogg-dev libstb-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dotgothic16 fonts-misaki
  xvfb xauth
  xdg-utils
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
