#!/usr/bin/env bash
# The demo command: installs what is missing, builds, lays out a demo
# installation of the accounting product under demo/ and starts the program on
# it. Safe to run again: the demo databases are rebuilt fresh from fixtures/
# each time (edits made in the demo are lost), the INI file and the program
# are written anew. Refuses (exit 3) while the program or another process runs
# on the demo databases. Works as root or through sudo.
#
#     tools/demo.sh [--no-start] [program arguments...]
#
# --no-start builds the installation without starting the program; any other
# argument is handed to the program.
#
# Layout (a stand-alone installation, database server on Linux):
#     demo/pravolt2019                     the program, next to its INI file
#     demo/KOVA.INI                        the product's configuration
#     demo/KOVA_8/ARQ2019/KOVA2019.FDB     the year's accounting database
#     demo/KOVA_8/TABDEF/TCE_PCASP.FDB     the PCASP reference database
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
DEMO="$ROOT/demo"
YEAR=2019

start=1
program_args=()
for arg in "$@"; do
  if [ "$arg" = "--no-start" ]; then start=0; else program_args+=("$arg"); fi
done

"$ROOT/tools/setup.sh"
# Only what the demo runs: the program, the database builder and the stand-in
# of the court's web service.
BUILD_DIR="$BUILD_DIR" "$ROOT/tools/build.sh" pravolt2019 kova_makedb sagresstub

. "$ROOT/tools/firebird-lock.sh"

makedb="$BUILD_DIR/tools/makedb/kova_makedb"
data="$DEMO/KOVA_8/ARQ$YEAR"
tabdef="$DEMO/KOVA_8/TABDEF"
mkdir -p "$data" "$tabdef"

# Rebuilding the databases under a running program would pull them from under
# its work: refuse while any process runs the demo's program or holds one of
# its databases open.
demo_in_use() {
  local found
  found="$( (find /proc/[0-9]*/exe -maxdepth 0 -lname "$DEMO/pravolt2019*"
             find /proc/[0-9]*/fd -maxdepth 1 \( -lname "$data/KOVA$YEAR.FDB" -o -lname "$tabdef/TCE_PCASP.FDB" \)
            ) 2>/dev/null | head -n 1 || true)"
  [ -n "$found" ] || return 1
  found="${found#/proc/}"
  echo "${found%%/*}"
}
if pid="$(demo_in_use)"; then
  echo "demo: the program is running on the demo installation (process $pid)." >&2
  echo "demo: close it first; its databases are not rebuilt while in use." >&2
  exit 3
fi

echo "Building the demo databases in $DEMO/KOVA_8"
"$makedb" --replace "$data/KOVA$YEAR.FDB" NONE \
  "$ROOT/fixtures/kova_schema.sql" "$ROOT/fixtures/kova_demo.sql"
"$makedb" --replace "$tabdef/TCE_PCASP.FDB" WIN1252 \
  "$ROOT/fixtures/pcasp_schema.sql" "$ROOT/fixtures/pcasp_demo.sql"

# The court's reference tables the generation and the registers read.
cp -f "$ROOT"/fixtures/court/*.XML "$tabdef/"

# The product's INI file, in the product's encoding. The program finds it
# beside its executable, so the executable is copied (a link would be resolved
# back to the build folder).
"$ROOT/tools/kova-ini.sh" "$DEMO/KOVA.INI" "$YEAR" "$DEMO/KOVA_8"
cp -f "$BUILD_DIR/app/pravolt2019" "$DEMO/pravolt2019"
echo "Demo installation ready: $DEMO"

if [ "$start" -eq 0 ]; then exit 0; fi

if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the program runs offscreen (set DISPLAY to see its window)."
  export QT_QPA_PLATFORM=offscreen
fi
# Qt wants a runtime folder of this user's own, mode 0700, and warns in English
# when it is missing or not so (as root, or through sudo with the user's
# folder). A private one then; set only now, so the Firebird lock folder
# chosen above stays the one every other run on these databases shares.
runtime="${XDG_RUNTIME_DIR:-}"
if [ -z "$runtime" ] || [ ! -d "$runtime" ] || [ ! -O "$runtime" ] || [ "$(stat -c %a "$runtime")" != 700 ]; then
  XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/pravolt2019-runtime.XXXXXX")"
  export XDG_RUNTIME_DIR
fi
# The court's SAGRES web service: a local stand-in on a free loopback port,
# serving the demo's replies in fixtures/sagres_demo (each cut to the managing
# unit and period asked), which the module's settings point at (TCEPBPARAM.INI,
# section SAGRES_WEB). It ends by itself once the program has ended.
url_file="$DEMO/sagresstub.url"
rm -f "$url_file"
"$BUILD_DIR/tools/sagresstub/sagresstub" --porta 0 --fixtures "$ROOT/fixtures/sagres_demo" --vigia $$ >"$url_file" &
for _ in $(seq 50); do [ -s "$url_file" ] && break; sleep 0.1; done
param="$data/TCEPBPARAM.INI"
{ [ -f "$param" ] && awk '/^\[/ { skip = ($0 ~ /^\[SAGRES_WEB\]/) } !skip' "$param"
  printf '[SAGRES_WEB]\r\nURL_BASE=%s\r\n' "$(head -n 1 "$url_file")"; } >"$param.new"
mv -f "$param.new" "$param"
echo "SAGRES web query served by the local stand-in at $(head -n 1 "$url_file")"

cd "$DEMO"
exec "$DEMO/pravolt2019" "${program_args[@]}"
