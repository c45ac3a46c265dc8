#!/usr/bin/env bash
# Every sample model file the platform's serialiser wrote (tests/fixtures/nrbf/models) goes through
# `savefile print` and `savefile write`, and the platform's serialiser (under mono) must read the written
# file as the same content as the sample.
#   check-with-platform.sh <savefile binary> <source dir> <work dir>
set -euo pipefail
savefile="$1"
source_dir="$2"
work="$3"
generator="$source_dir/tests/fixtures/nrbf/generator/GameModels.cs"
mkdir -p "$work"
exe="$work/Assembly-CSharp.exe"
if [ ! -f "$exe" ] || [ "$generator" -nt "$exe" ]; then
  mcs -out:"$exe" "$generator" >/dev/null
fi
failed=0
count=0
for sample in "$source_dir"/tests/fixtures/nrbf/models/*.save "$source_dir"/tests/fixtures/nrbf/models/*.numbers; do
  name="$(basename "$sample")"
  json="$work/$name.json"
  written="$work/$name.written"
  rm -f "$written" "$written.old"
  # print names the class on stderr as "<file>: <class>".
  type="$("$savefile" print "$sample" 2>&1 >"$json" | sed -n 's/^.*: //p' | tail -n 1)"
  if ! "$savefile" write "$json" "$written" --type "$type" >/dev/null 2>"$work/$name.err"; then
    echo "$name: savefile write failed: $(cat "$work/$name.err")"
    failed=1
    continue
  fi
  if ! mono "$exe" same "$sample" "$written"; then
    failed=1
  fi
  count=$((count + 1))
done
echo "$count sample files read back by the platform's serialiser as written"
exit $failed
