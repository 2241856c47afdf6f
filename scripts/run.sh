#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"

if [ -x build/app/Tovel ]; then
    exec build/app/Tovel "$@"
fi
cat <<MSG
The program itself is not built yet. What there is to run:
  build/tools/tvptool/tvptool                 the developer tool (ddval files, math tables)
  scripts/test.sh                             every test
MSG
