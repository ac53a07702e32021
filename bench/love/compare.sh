#!/bin/sh
# Runs the sprite benchmark and the same scene in the peer engine in turn,
# N times each (default 5), and prints every figure of milliseconds per
# frame with the median of each. Needs the build (bench_sprites) and the
# Debian package "love"; headless under SDL_VIDEODRIVER=offscreen.
#   bench/love/compare.sh [N] [build folder]
set -eu
runs=${1:-5}
build=${2:-build}
here=$(dirname "$0")
out=$(mktemp -d)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
i=0
while [ "$i" -lt "$runs" ]; do
  "$build/bench/bench_sprites" --benchmark_min_time=1 2>/dev/null |
    awk '/^BM_DrawSpriteExt\/4 /{print $2 >> "'"$out"'/ours4"} /^BM_DrawSpriteExt\/32 /{print $2 >> "'"$out"'/ours32"}'
  for size in 4 32; do
    love "$here/sprites" "$size" 2>/dev/null |
      awk '/^draw\//{print $2 >> "'"$out"'/draw'"$size"'"} /^spritebatch\//{print $2 >> "'"$out"'/batch'"$size"'"}'
  done
  i=$((i + 1))
done
for name in ours4 draw4 batch4 ours32 draw32 batch32; do
  printf '%-8s %s  median %s ms/frame\n' "$name" "$(sort -n "$out/$name" | tr '\n' ' ')" \
    "$(sort -n "$out/$name" | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}')"
done
rm -r "$out"
