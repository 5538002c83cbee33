#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted with its .clang-format.
# Usage: scripts/check_format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="$(command -v clang-format || command -v clang-format-14 || true)"
if [ -z "$formatter" ]; then
  echo "clang-format not found: install the clang-format package" >&2
  exit 1
fi
mapfile -t files < <(git ls-files -- 'app/*' 'bench/*' 'engine/*' 'fuzz/*' 'game/*' 'tests/*' 'tools/*' |
  grep -E '\.(h|cpp)$')
if [ "${1:-}" = "--fix" ]; then
  # Twice: a few layouts settle only on the second pass.
  for _ in 1 2; do printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$formatter" -i; done
  exit 0
fi
log="$(mktemp)"
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$formatter" --dry-run --Werror 2>"$log"; then
  grep -E '^[^ ].*: error:' "$log" | cut -d: -f1 | sort -u | head -20 >&2
  rm -f "$log"
  echo "Files above are not formatted: run scripts/check_format.sh --fix" >&2
  exit 1
fi
rm -f "$log"
