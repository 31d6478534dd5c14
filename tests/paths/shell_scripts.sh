#!/usr/bin/env bash
# Checks every shell script of the project with shellcheck, so that an unquoted path or another
# shell trap never comes back. Registered with ctest; by hand: tests/paths/shell_scripts.sh
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

scripts=()
while IFS= read -r -d '' file; do
  if head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b'; then
    scripts+=("$file")
  fi
done < <(find "$source_dir" \( -name 'build*' -o -name .git \) -prune -o -type f -print0)
if [ ${#scripts[@]} -eq 0 ]; then
  echo "no shell scripts found under $source_dir" >&2
  exit 1
fi
shellcheck "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
