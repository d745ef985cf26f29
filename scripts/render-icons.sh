#!/usr/bin/env bash
# Renders the programs' icons from their SVGs (res/icons/*.svg) into the PNG
# sizes of the hicolor theme (res/icons/hicolor/) and into the window icons
# compiled into the programs. Run after changing an SVG and commit the PNGs:
# the build itself needs no SVG renderer. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v rsvg-convert >/dev/null; then
  echo "Installing librsvg2-bin"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends librsvg2-bin >/dev/null
fi

for name in tolvane vardel attendance; do
  for size in 16 22 24 32 48 64 128 256; do
    folder=res/icons/hicolor/${size}x${size}/apps
    mkdir -p "$folder"
    rsvg-convert -w "$size" -h "$size" "res/icons/$name.svg" -o "$folder/$name.png"
  done
done
cp res/icons/hicolor/32x32/apps/tolvane.png res/tolvane/tolvane.png
cp res/icons/hicolor/32x32/apps/vardel.png res/Vardel/vardel.png
mkdir -p res/Attendance
cp res/icons/hicolor/32x32/apps/attendance.png res/Attendance/attendance.png
