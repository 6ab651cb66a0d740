#!/usr/bin/env bash
# Renders the logo (src/app/ui/assets/logo.svg) to the PNG sizes of the Linux icon theme and to the
# Windows icon. Run it after changing the logo and commit the results in packaging/icons/.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils); the build itself needs neither.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in rsvg-convert icotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: apt-get install librsvg2-bin icoutils" >&2; exit 1; }
done
svg=src/app/ui/assets/logo.svg
out=packaging/icons
mkdir -p "$out"
for size in 16 24 32 48 64 128 256 512; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$out/logo-$size.png"
done
# 256 px and up are stored as PNG inside the icon; the small ones as bitmaps, as older shells want.
icotool -c -o "$out/quillo.ico" "$out"/logo-{16,24,32,48,64}.png -r "$out/logo-256.png"
ls -l "$out"
