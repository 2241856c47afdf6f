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

if [ -x build/app/Tovel ]; then
    exec build/app/Tovel "$@"
fi
tool=build/tools/tvptool/tvptool
cat <<MSG
The demo content is in $content. The program window itself is not built yet; what there is to run:
  $tool catalogue dump $content/demo.base --summary
  $tool catalogue dump $content/demo.base --module Cabinets/Wardrobe.module
  $tool catalogue prices $content/demo.base
  $tool catalogue deep-test $content/demo.base
  xvfb-run -a $tool render $content/demo.base --module Cabinets/Wardrobe.module --mode 0 --out wardrobe.png
  $tool obj $content/demo.base --module Cabinets/Wardrobe.module wardrobe.obj
  $tool scene tree $content/demo.base $content/Examples/demo.tvp
  scripts/test.sh                               every test
MSG
