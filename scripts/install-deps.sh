#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the benchmarks
# use; it is the only place that names them. Does nothing when all are
# present, so a second run takes a second or two. Installing needs root: run
# as someone else, it lists what is missing, prints the command to install it
# and fails.
set -euo pipefail

PACKAGES=(
  # compiler, make (the Makefile), CMake and Ninja
  build-essential cmake ninja-build
  # compiler cache for warm rebuilds (the build works without it)
  ccache
  # lld: the build links with it when present, much faster than ld
  lld
  # GoogleTest and GoogleMock: every test program
  libgtest-dev libgmock-dev
  # Google Benchmark: the programs in bench/
  libbenchmark-dev
  # Qt 5 Core, Gui, Widgets and Test (headers, libraries, moc)
  qtbase5-dev qtbase5-dev-tools
  # Boost 1.74: headers (geometry, dynamic_bitset, ...) and the log,
  # log_setup, thread, filesystem, date_time and system libraries
  libboost-dev libboost-log-dev libboost-thread-dev libboost-filesystem-dev
  libboost-date-time-dev libboost-system-dev
  # HDF5 and zlib: QORF storage
  libhdf5-dev zlib1g-dev
  # h5dump: the storage tests compare file layouts with it
  hdf5-tools
  # VTK 9 (CommonCore, CommonDataModel, IOXML): the unstructured grid bridge
  libvtk9-dev
  # OpenGL headers and Mesa's software renderer (the graphics windows draw
  # under xvfb-run with it)
  libgl-dev libgl1-mesa-dri
  # FFmpeg's libraries (the video writer) and ffprobe (its tests read the
  # written files back)
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
  # Qhull: reference triangulation of the geometry tests and its benchmark
  libqhull-dev
  # CGAL, GDAL, Gmsh: the peer libraries that bench/ compares with
  libcgal-dev libgdal-dev libgmsh-dev
  # Arial and the other core faces that the drawing layer's fonts ask for
  fonts-liberation
  # X server and xauth for xvfb-run, which `make test` runs the tests under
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

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing Debian packages: ${missing[*]}" >&2
  echo "install-deps: install them as root with:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
