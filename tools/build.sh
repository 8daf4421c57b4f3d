#!/usr/bin/env bash
# Configures and builds into build/ (or $ZELVORI_BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZELVORI_BUILD_DIR:-$root/build}"

# ccache hits across clones in other folders need paths relative to the clone's parent.
export CCACHE_BASEDIR="$(dirname "$root")"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZELVORI_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build"
