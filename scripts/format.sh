#!/usr/bin/env bash
# Formats our C++ sources with .clang-format; --check only reports where they
# differ from it, and fails if they do.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing (Debian: apt-get install clang-format)." >&2
  exit 2
fi
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run -Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
