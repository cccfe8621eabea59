#!/usr/bin/env bash
# Installs every package the build, the tests and the asset generators need.
# Idempotent: does nothing when all packages are already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  libirrlicht-dev libcurl4-openssl-dev zlib1g-dev libusb-1.0-0-dev
  librtlsdr-dev libjpeg-dev libpng-dev libfreetype-dev
  libgtest-dev libgmock-dev
  xvfb xauth mesa-utils libgl1-mesa-dri
  fonts-roboto fonts-dejavu-core libharfbuzz-dev
  python3-pil
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
