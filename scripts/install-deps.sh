#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Does nothing when
# all of them are present, so a second run takes a second or two.
set -euo pipefail

PACKAGES=(
  # build tools
  build-essential cmake ninja-build ccache pkg-config git
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # Qt 5
  qtbase5-dev qtbase5-dev-tools libqt5xmlpatterns5-dev libqt5sql5-sqlite libqt5opengl5-dev
  # Boost 1.74
  libboost-dev libboost-log-dev libboost-date-time-dev libboost-filesystem-dev
  libboost-system-dev libboost-thread-dev libboost-program-options-dev
  # numerics and storage
  libhdf5-dev hdf5-tools zlib1g-dev libvtk9-dev libsqlite3-dev libnetcdf-dev
  # geometry references for tests and benchmarks
  libcgal-dev libqhull-dev libgdal-dev libgmsh-dev
  # drawing
  libftgl-dev libglu1-mesa-dev libgl1-mesa-dri
  # display for GUI tests
  xvfb xauth
  # the source layout check run by the tests
  python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
