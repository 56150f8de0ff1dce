#!/usr/bin/env bash
# Sets up everything, builds Scrivane and runs every test.
#   scripts/test.sh [--preset werror|sanitize] [ctest arguments...]
# The sanitize preset runs the tests without the network label.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
preset=default
if [ "${1:-}" = "--preset" ]; then
  preset="${2:?--preset needs a name}"
  shift 2
fi
"$top/scripts/install-dependencies.sh"
"$top/scripts/build.sh" "$preset"
cd "$top"
ctest --preset "$preset" -j "$(nproc)" "$@"
