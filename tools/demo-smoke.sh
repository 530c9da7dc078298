#!/usr/bin/env bash
# Starts the demo command offscreen and checks that the program comes up on the
# demo installation and keeps running (no start-up error ends it) until the
# time-out stops it.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen
log="$(mktemp)"
# The time-out asks the program to end (SIGTERM); should it still be running a
# few seconds later, it is killed outright.
timeout -k 5 20 "$ROOT/tools/demo.sh" >"$log" 2>&1
rc=$?
if [ "$rc" -ne 124 ] && [ "$rc" -ne 137 ]; then
  cat "$log"
  echo "demo smoke: the program ended on its own (exit code $rc) instead of running"
  exit 1
fi
echo "demo smoke: the program started on the demo installation and kept running"
