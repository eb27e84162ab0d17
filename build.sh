#!/bin/sh
# ./build.sh run   builds the calculator and starts it
# ./build.sh test  builds everything and runs the whole test suite
# Each installs what it lacks with apt-get when run as root, and otherwise
# stops with the line to install it.
set -eu
cd "$(dirname "$0")"

case "${1:-}" in
  run) packages="g++ cmake ninja-build libncurses-dev" ;;
  test) packages="g++ cmake ninja-build libncurses-dev libgtest-dev tmux" ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

if command -v dpkg-query >/dev/null 2>&1; then
  missing=""
  for p in $packages; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]; then
      missing="$missing $p"
    fi
  done
  if [ -n "$missing" ]; then
    if [ "$(id -u)" = 0 ]; then
      apt-get update
      DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing
    else
      echo "Missing packages:$missing" >&2
      echo "Install them with: sudo apt-get install -y$missing" >&2
      exit 1
    fi
  fi
fi

cmake -S . -B build -G Ninja >/dev/null
case "$1" in
  run)
    cmake --build build --target calculadora
    exec build/calculadora
    ;;
  test)
    cmake --build build
    exec ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
esac
