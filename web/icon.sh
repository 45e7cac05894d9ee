#!/bin/sh
# Draws the app's icons from the program's own selection screen: the cube
# figure, cut out of the page the replay tool renders, on black, scaled by
# whole pixels.
#   icon.sh REPLAY OUT_DIR   writes OUT_DIR/icon-192.png, icon-512.png and
#                            icon-maskable-512.png
set -eu
replay="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
out="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf 'png selection.png\n' >"$work/selection.txt"
(cd "$work" && "$replay" selection.txt)

mkdir -p "$out"
# The cube fills (29, 79)-(181, 231); the label "切る" beside it is painted
# out, then 160 x 160 around the cube is kept and framed.
convert "$work/selection.png" -fill black -draw 'rectangle 0,60 60,92' \
  -crop 160x160+26+76 +repage "$work/cube.png"
convert "$work/cube.png" -bordercolor black -border 16 \
  -strip -define png:color-type=2 "$out/icon-192.png"
convert "$work/cube.png" -filter point -resize 300% -bordercolor black -border 16 \
  -strip -define png:color-type=2 "$out/icon-512.png"
# The maskable icon, which the system cuts to its own shape: the cube 1.9 times
# as large, well inside the safe zone (the middle circle of 80 % of the
# width, 409 pixels here), on black to the edges.
convert "$work/cube.png" -filter point -resize 190% -bordercolor black -border 104 \
  -strip -define png:color-type=2 "$out/icon-maskable-512.png"
