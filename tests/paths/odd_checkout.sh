#!/usr/bin/env bash
# Proves that the build and the tests work from a checkout whose path has a space and a
# non-ASCII letter: copies the source tree there, builds the game under the sanitizers with the
# art converter, and runs the converter's test and one whole sanitized game from that copy. Registered with ctest;
# by hand: tests/paths/odd_checkout.sh
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/glomba odd path.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/chèckout dir"
mkdir -p "$copy"
# The source tree without anyone's build trees.
tar -C "$source_dir" --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$copy" -xf -

cmake -S "$copy" --preset sanitize >"$scratch/configure.log" \
  || { cat "$scratch/configure.log"; exit 1; }
nice cmake --build "$copy/build-sanitize" --target glomba atlas_converter >"$scratch/build.log" \
  || { cat "$scratch/build.log"; exit 1; }
"$copy/scripts/with-display" ctest --test-dir "$copy/build-sanitize" --output-on-failure \
  -R '^(tools\.atlas_converter|e2e\.sanitized_game)$' --no-tests=error
