#!/usr/bin/env bash
# Writes the stand-in's demo replies, fixtures/sagres_demo/<kind>.json, from
# the demo database's own generated files: builds a throwaway demo
# installation from fixtures/, generates January to April 2019 of both
# managing units with the program's writers, and turns each file's records
# into the rows the web query lists. The same fixtures give the same bytes,
# so the replies are regenerated and committed whenever the demo rows or a
# writer change (the sagresdemo tests say when they no longer agree).
#
#     tools/sagres-demo-fixtures.sh
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_DIR="$BUILD_DIR" "$ROOT/tools/build.sh" kova_makedb sagresdemo
. "$ROOT/tools/firebird-lock.sh"

install="$(mktemp -d "${TMPDIR:-/tmp}/sagres-demo.XXXXXX")"
trap 'rm -rf "$install"' EXIT
mkdir -p "$install/KOVA_8/ARQ2019" "$install/KOVA_8/TABDEF"
makedb="$BUILD_DIR/tools/makedb/kova_makedb"
"$makedb" "$install/KOVA_8/ARQ2019/KOVA2019.FDB" NONE "$ROOT/fixtures/kova_schema.sql" "$ROOT/fixtures/kova_demo.sql"
"$makedb" "$install/KOVA_8/TABDEF/TCE_PCASP.FDB" WIN1252 "$ROOT/fixtures/pcasp_schema.sql" "$ROOT/fixtures/pcasp_demo.sql"
cp "$ROOT"/fixtures/court/*.XML "$install/KOVA_8/TABDEF/"
"$ROOT/tools/kova-ini.sh" "$install/KOVA.INI" 2019 "$install/KOVA_8"

"$BUILD_DIR/tools/sagresdemo/sagresdemo" --ini "$install/KOVA.INI" --fixtures "$ROOT/fixtures/sagres_demo" >/dev/null
echo "fixtures/sagres_demo written from the demo's files"
