#!/usr/bin/env bash
# Installs the Debian packages the build needs; a second run only checks.
set -euo pipefail

packages=(
  cmake g++ ninja-build clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libfmt-dev libglm-dev zlib1g-dev libstb-dev libcurl4-openssl-dev libsdl2-dev libbox2d-dev libbullet-dev
  openclipart-svg librsvg2-bin python3
  pkg-config libfreetype-dev libharfbuzz-dev fonts-comic-neue fonts-dejavu-core fonts-droid-fallback
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
