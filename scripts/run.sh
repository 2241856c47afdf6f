#!/usr/bin/env bash
# Installs what is missing, builds, lays out a program folder with the demo content and starts
# the program from it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
# Optimised, whatever scripts/test.sh left in the tree: it builds its tests there unoptimised.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what runs here: the program, and the tool that lays out the demo content (with the
# translations it and the program load). The tests and benchmarks are built by scripts/test.sh.
cmake --build build -j"$(nproc)" --target Tovel tvptool

# The program folder is the executable's own folder, and the program writes into it (logs, dealer
# data, tips): the binary is copied, not linked. We have no content from the furniture maker: the
# demo content is our own, written anew; projects saved there are kept.
program=build/program
build/tools/tvptool/tvptool demo "$program" >/dev/null
cp -f build/app/Tovel "$program/Tovel"

# On a fresh profile the options dialog comes first, with the demo catalogue chosen.
exec "$program/Tovel" "$@"
