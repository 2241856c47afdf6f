#!/usr/bin/env bash
# Installs what is missing, builds, writes the demo content and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)"

# We have no content from the furniture maker: the demo content is our own, written anew.
content=build/content
build/tools/tvptool/tvptool demo "$content"

# The program opens the demo catalogue and its furnished example room.
exec build/app/Tovel --base "$PWD/$content/demo.base" "$PWD/$content/Examples/demo.tvp" "$@"
