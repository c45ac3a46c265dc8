#!/usr/bin/env bash
# Builds the fuzz targets of tools/fuzz/CMakeLists.txt as libFuzzer programs (clang) and runs each.
#   tools/fuzz/build.sh [seconds] [<target>|all]   default 60 s each, all; the build is build/fuzz/
# A target starts from its corpus (its seeds, its saved crashes and its seed folders), copied into
# build/fuzz/corpus/<target>/ where the inputs it finds accumulate. An input that crashes it is saved in
# tools/fuzz/crashes/<target>/: `make test` replays that folder, so commit it with the fix.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/fuzz"
seconds="${1:-60}"
which="${2:-all}"

CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_TESTS=OFF -DGAME_FUZZ=ON > /dev/null

ran=0
failed=0
for folders in "$out"/tools/fuzz/*.corpus; do
  name="$(basename "$folders" .corpus)"
  if [ "$which" != all ] && [ "$which" != "$name" ]; then
    continue
  fi
  ran=$((ran + 1))
  if ! cmake --build "$out" -j "${JOBS:-$(nproc)}" --target "${name}_fuzz"; then
    echo "== $name does not build with clang" >&2
    failed=1
    continue
  fi
  work="$out/corpus/$name"
  crashes="$root/tools/fuzz/crashes/$name"
  mkdir -p "$work" "$crashes"
  while read -r folder; do
    if [ -d "$folder" ]; then
      find "$folder" -type f -exec cp -t "$work" {} +
    fi
  done < "$folders"
  echo "== $name ($seconds s)"
  "$out/tools/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
    -artifact_prefix="$crashes/" "$work" || failed=1
done
if [ "$ran" -eq 0 ]; then
  echo "no fuzz target named $which" >&2
  exit 1
fi
exit "$failed"
