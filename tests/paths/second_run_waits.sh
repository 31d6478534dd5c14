#!/usr/bin/env bash
# A second ./run-tests in the same checkout waits for the one that holds the build trees, and
# says so, instead of building in them at the same time. Registered with ctest; by hand:
# tests/paths/second_run_waits.sh
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d)"
second=""
trap '[ -z "$second" ] || kill -- "-$second" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Under ./run-tests the lock is already held by the run this test belongs to; run directly, the
# test holds it itself.
mkdir -p "$source_dir/build"
exec 8>"$source_dir/build/.run-tests.lock"
flock --nonblock 8 || true

setsid "$source_dir/run-tests" -R 'no test has this name' >"$scratch/out" 2>&1 </dev/null &
second=$!
for _ in $(seq 100); do
  if grep -q "waiting for it to finish" "$scratch/out"; then
    break
  fi
  sleep 0.1
done
if ! grep -q "^run-tests: another ./run-tests is building and testing in this checkout;" \
  "$scratch/out"; then
  echo "the second run did not say it waits; it printed:" >&2
  cat "$scratch/out" >&2
  exit 1
fi
sleep 1
if ! kill -0 "$second" 2>/dev/null || [ "$(wc -l <"$scratch/out")" -ne 1 ]; then
  echo "the second run went on instead of waiting; it printed:" >&2
  cat "$scratch/out" >&2
  exit 1
fi
echo "the second run waits: $(cat "$scratch/out")"
