#!/usr/bin/env bash
# Makes the PNG sizes of the application icon from corvalis-player.svg (the ring and play arrow of the logo,
# src/app/assets/img/logo.png) with rsvg-convert (Debian package librsvg2-bin); the results are committed.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" corvalis-player.svg -o "corvalis-player-$size.png"
done
