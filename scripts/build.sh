#!/usr/bin/env bash
# Configures and builds Scrivane with a preset of CMakePresets.json: default
# (the program lands in build/bin), werror or sanitize.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-default}"
cd "$top"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
