#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs=$(nproc)

# The readers of outside files also run under AddressSanitizer and UBSan; that build holds only
# the core library and its tests, to keep the run short.
cmake -S . -B build-asan -G Ninja -DTVP_SANITIZE=ON -DTVP_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs"
# A refused file must never cost a large allocation: past 256 MB the sanitizer stops the test.
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:max_allocation_size_mb=256 \
    ctest --test-dir build-asan -L reader --output-on-failure -j"$jobs"

cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$jobs"
# Tests labelled "gl" need a display; the others pick the offscreen platform themselves.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j"$jobs"
