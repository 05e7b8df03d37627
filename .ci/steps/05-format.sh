#!/usr/bin/env bash
# Fails naming every C++ file that clang-format would change (the style is in
# .clang-format).
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-missing clang-format-14

differ=()
while IFS= read -r file; do
  if ! clang-format-14 --style=file "$file" | cmp -s - "$file"; then
    differ+=("$file")
  fi
done < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
                          'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')

if [ ${#differ[@]} -gt 0 ]; then
  for file in "${differ[@]}"; do echo "not formatted: $file (run clang-format-14 -i $file)"; done
  exit 1
fi
echo "every file is formatted"
