#!/usr/bin/env bash
# Fails naming every shell script of the project that shellcheck warns about
# (warnings and errors; its style notes are left to taste).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-missing shellcheck
scripts=()
while IFS= read -r file; do
  head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b' && scripts+=("$file")
done < <(git ls-files -- scripts .ci bench fuzz)
shellcheck -S warning "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts, no warning"
