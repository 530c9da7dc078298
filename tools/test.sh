#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/tools/setup.sh"
BUILD_DIR="$BUILD_DIR" "$ROOT/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
. "$ROOT/tools/firebird-lock.sh"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 600
