#!/usr/bin/env bash
# Builds and runs the fuzzers (clang + libFuzzer, not part of the CMake build).
#   tools/fuzz/build.sh [seconds] [archive|nrbf|lzf|all]   default 60 s each, all; output in build/fuzz/
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/fuzz"
seconds="${1:-60}"
which="${2:-all}"
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -I"$root")
fuzz_flags=(-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
engine_core=("$root"/engine/scene/*.cpp "$root"/engine/tasks/*.cpp "$root"/engine/base/*.cpp)

if [ "$which" = all ] || [ "$which" = archive ]; then
  mkdir -p "$out/corpus"
  sources=("$root"/engine/platform/archive/*.cpp "$root"/engine/physics/*.cpp "${engine_core[@]}")
  zip_flags=($(pkg-config --cflags libzip))
  libs=($(pkg-config --libs libzip) -lpthread)
  clang++ "${flags[@]}" "${zip_flags[@]}" "${fuzz_flags[@]}" \
    "$root/tools/fuzz/ContentArchiveFuzz.cpp" "${sources[@]}" "${libs[@]}" -o "$out/content_archive_fuzz"
  clang++ "${flags[@]}" "${zip_flags[@]}" -DSEED_MAIN "$root/tools/fuzz/ContentArchiveFuzz.cpp" "${sources[@]}" \
    "${libs[@]}" -o "$out/content_archive_seed"
  "$out/content_archive_seed" "$out/corpus/seed.zip" "$out/corpus/seed-manifest.json"
  "$out/content_archive_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 "$out/corpus"
fi

if [ "$which" = all ] || [ "$which" = nrbf ]; then
  # Seeded with the save files the platform's own serialiser wrote.
  mkdir -p "$out/nrbf-corpus"
  cp "$root"/tests/fixtures/nrbf/*.bin "$out/nrbf-corpus/"
  sources=("$root"/engine/platform/nrbf/*.cpp "$root"/core/models/*.cpp "$root"/core/debug/*.cpp
           "$root"/engine/platform/*.cpp "$root"/engine/base/*.cpp)
  clang++ "${flags[@]}" "${fuzz_flags[@]}" "$root/tools/fuzz/NrbfReaderFuzz.cpp" "${sources[@]}" -lpthread \
    -o "$out/nrbf_reader_fuzz"
  "$out/nrbf_reader_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 "$out/nrbf-corpus"
fi

if [ "$which" = all ] || [ "$which" = lzf ]; then
  mkdir -p "$out/lzf-corpus"
  clang++ "${flags[@]}" "${fuzz_flags[@]}" "$root/tools/fuzz/LzfFramingFuzz.cpp" "$root"/engine/platform/lzf/*.cpp -I/usr/include/liblzf \
    -llzf -o "$out/lzf_framing_fuzz"
  "$out/lzf_framing_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 "$out/lzf-corpus"
fi
