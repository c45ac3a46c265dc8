#!/usr/bin/env bash
# Runs the threaded modules' test cases (label "threaded") of the ThreadSanitizer build in build/tsan.
# Their timing bounds (a server's delay, a deadline) can be overrun by a ThreadSanitizer build on a loaded
# machine, so a failing case runs again, up to three times in all; a race report fails the run whatever
# attempt wrote it, so a race that shows only sometimes is never passed over.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
reports="$root/build/tsan/race-reports"
rm -rf "$reports"
mkdir -p "$reports"
cd "$root/build/tsan"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/cmake/tsan-suppressions.txt:log_path=$reports/race" \
  ctest --output-on-failure -j "${JOBS:-$(nproc)}" -L threaded --repeat until-pass:3
status=$?
if compgen -G "$reports/race.*" > /dev/null; then
  cat "$reports"/race.*
  echo "ThreadSanitizer: $(ls "$reports" | wc -l) test processes reported a race (reports above, in $reports)" >&2
  exit 1
fi
exit "$status"
