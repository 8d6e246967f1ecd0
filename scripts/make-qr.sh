#!/usr/bin/env bash
# Makes the two QR images in assets/ from the store addresses in
# src/help/links.h. Each edge, margin included, spans 39 modules at one
# pixel per module: version 3 at level L with a 5-module margin.
set -euo pipefail
cd "$(dirname "$0")/.."

address() {
  sed -n "s/.*$1 = \"\\(.*\\)\";/\\1/p" src/help/links.h
}

make_qr() {
  local url
  url=$(address "$1")
  [[ -n "$url" ]] || { echo "make-qr: no $1 in src/help/links.h" >&2; exit 1; }
  qrencode -l L -v 3 -m 5 -s 1 -o "assets/$2" "$url"
  echo "make-qr: assets/$2 <- $url"
}

mkdir -p assets
make_qr QUENDLE_STORE_URL qr-quendle.png
make_qr BRISOMI_STORE_URL qr-brisomi.png
