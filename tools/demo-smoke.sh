#!/usr/bin/env bash
# Starts the demo command offscreen and checks that the program comes up on the
# demo installation and keeps running (no start-up error ends it) until the
# time-out stops it.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen
log="$(mktemp)"
# The embedded database engine traps SIGTERM, so the program is killed outright
# a few seconds after the time-out asks it to end.
timeout -k 5 20 "$ROOT/tools/demo.sh" >"$log" 2>&1
rc=$?
if [ "$rc" -ne 124 ] && [ "$rc" -ne 137 ]; then
  cat "$log"
  echo "demo smoke: the program ended on its own (exit code $rc) instead of running"
  exit 1
fi
echo "demo smoke: the program started on the demo installation and kept running"
