#!/bin/sh
# ./build.sh run [ARG]    builds the calculator and starts it (with ARG, say --help)
# ./build.sh test         builds everything and runs the whole test suite:
#                         the warnings as errors with g++ and clang++, the
#                         tests, again with the sanitizers, the fuzzer, and
#                         the Windows program's tests under wine, with the
#                         sweep that compares the results of Linux, Windows
#                         and the page
# ./build.sh fuzz [SECS]  fuzzes for SECS seconds (default 600), shared by the targets
# ./build.sh bench        measures the built program, and the package's beside it,
#                         and tells where its instructions go
# ./build.sh web          builds the page, build-web/calculadora.html
# ./build.sh windows      cross-builds build-windows/calculadora.exe
# ./build.sh dist [--dirty]  builds the release in dist/ and checks it (release/dist.sh)
# Each installs what it lacks with apt-get when run as root, and otherwise
# stops with the line to run as root to install it.
set -eu
cd "$(dirname "$0")"

# test and dist build the Debian package: dpkg-buildpackage wants
# build-essential besides debian/control's Build-Depends.
case "${1:-}" in
  run) packages="g++ cmake ninja-build libncurses-dev" ;;
  test) packages="g++ cmake ninja-build libncurses-dev libgtest-dev libmpfr-dev tmux groff-base clang libclang-rt-dev locales emscripten
                  chromium nodejs npm g++-mingw-w64-x86-64-posix googletest librsvg2-bin icoutils wine wine64 build-essential dpkg-dev debhelper lintian" ;;
  fuzz) packages="cmake ninja-build libncurses-dev clang libclang-rt-dev locales" ;;
  bench) packages="g++ cmake ninja-build libncurses-dev dpkg-dev python3 valgrind strace bc emscripten chromium nodejs npm" ;;
  web) packages="cmake ninja-build emscripten" ;;
  windows) packages="cmake ninja-build g++-mingw-w64-x86-64-posix googletest librsvg2-bin icoutils" ;;
  dist) packages="git g++ cmake ninja-build libncurses-dev build-essential dpkg-dev debhelper lintian mmdebstrap
                  g++-mingw-w64-x86-64-posix googletest librsvg2-bin icoutils zip unzip wine wine64 emscripten chromium nodejs npm" ;;
  *) echo "usage: $0 run [ARG]|test|fuzz [seconds]|bench|web|windows|dist [--dirty]" >&2; exit 2 ;;
esac

# Installs those of $@ that are missing, or says how to.
install_missing() {
  command -v dpkg-query >/dev/null 2>&1 || return 0
  missing=""
  for p in "$@"; do
    # a Node.js from elsewhere brings its own npm
    if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]; then
      missing="$missing $p"
    fi
  done
  [ -n "$missing" ] || return 0
  if [ "$(id -u)" = 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing
  else
    echo "Missing packages:$missing" >&2
    echo "Install them as root with:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
    exit 1
  fi
}

# A release is refused before anything is installed for it: git first,
# where a repository needs it to be judged, then the tree.
if [ "$1" = dist ]; then
  if ! command -v git >/dev/null 2>&1 && [ -e .git ] && [ "$(id -u)" = 0 ]; then
    install_missing git
  fi
  sh release/tree.sh ${2:+"$2"}
fi
# shellcheck disable=SC2086
install_missing $packages

jobs=$(nproc)
build() {  # configures and builds a preset
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" ${2:+--target "$2"}
}
# The Windows build's own wine, set up before anything runs in it: listing
# the unit tests on a cold prefix would outlast its timeout.
wine_prefix() {
  export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
  fi
}

# The program as debian/rules builds it, beside the other builds' static
# PIE: Debian's flags, linked against the shared libraries.
package_program() {
  (
    DEB_BUILD_MAINT_OPTIONS=hardening=+all
    export DEB_BUILD_MAINT_OPTIONS
    eval "$(dpkg-buildflags --export=sh)"
    cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DCALCULADORA_STATIC=OFF >/dev/null
    cmake --build build-package --target calculadora
  )
}

# The browser driver the page's tests, the benchmark and the release's check use.
driver() {
  if [ ! tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund)
  fi
}
page_and_driver() {
  build web
  driver
}

case "$1" in
  run)
    build default calculadora
    shift
    exec build/calculadora "$@"
    ;;
  test)
    # every warning an error, with g++ and with clang++
    build dev
    build dev-clang
    build default
    ctest --preset default -j "$jobs"
    # the page in headless Chromium against the in-memory console
    page_and_driver
    node --test tests/web/page.test.mjs tests/docs.test.mjs
    # the Windows program under wine, against the Linux one and, in the
    # sweep, the page's build
    build windows
    wine_prefix
    ctest --preset windows -j "$jobs"
    build sanitize
    ctest --preset sanitize -j "$jobs"
    build fuzz
    ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
    ;;
  windows)
    build windows calculadora
    echo "build-windows/calculadora.exe"
    ;;
  bench)
    build default calculadora
    cmake --build --preset default --target bench_floor bench_echo
    package_program
    page_and_driver
    python3 bench/bench.py build build-web/calculadora.html build-package/calculadora
    # where the instructions go, per multiplication and per key
    exec python3 bench/profile.py build
    ;;
  web)
    build web
    echo "The page: build-web/calculadora.html"
    ;;
  dist)
    driver
    shift
    exec sh release/dist.sh "$@"
    ;;
  fuzz)
    build fuzz
    sh tests/locales.sh build-fuzz/locales
    export LOCPATH="$PWD/build-fuzz/locales"
    # the time shared between the targets, one after another
    share=$(( ${2:-600} / 5 ))
    for what in keys decoder plain terminal terminal_update; do
      sh fuzz/run.sh build-fuzz/fuzz_$what build-fuzz -max_total_time="$share"
    done
    ;;
esac
