#!/usr/bin/env bash
# Writes the product's configuration file of a stand-alone installation, as the
# product writes it: Windows line ends and Windows-1252 text, so a folder with
# accented letters ("Paraíba") reads back as it is named. A folder name with a
# character Windows-1252 lacks is written in UTF-8 behind a byte-order mark,
# which the program reads as UTF-8.
#
#     tools/kova-ini.sh <KOVA.INI to write> <year> <installation folder>
set -euo pipefail

if [ "$#" -ne 3 ]; then
  echo "usage: $0 <KOVA.INI to write> <year> <installation folder>" >&2
  exit 2
fi
ini="$1" year="$2" base="${3%/}/"

lines() {
  printf '%s\r\n' \
    "[KOVA]" \
    "Ano=$year" \
    "DLL=" \
    "Servidor=" \
    "SO_Servidor=LINUX" \
    "Caminho_Base_Dados=$base" \
    "Diretorio_Servidor=$base" \
    "TERMINAL_SERVICES=N"
}

# Written beside and renamed: a failed write keeps the old file.
if ! lines | iconv -f UTF-8 -t WINDOWS-1252 >"$ini.novo" 2>/dev/null; then
  { printf '\xEF\xBB\xBF'; lines; } >"$ini.novo"
fi
mv -f "$ini.novo" "$ini"
