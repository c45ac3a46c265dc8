#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev liblzf-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libpng-dev libjpeg62-turbo-dev
  fonts-dejavu-core fonts-dejavu-extra
  libzip-dev libdeflate-dev librsvg2-dev libglu1-mesa-dev openclipart-svg
  clang libclang-rt-14-dev clang-format
  libsdl2-dev libsndfile1-dev
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev ffmpeg
  xvfb xauth xdotool
  mono-mcs mono-runtime
  python3
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
