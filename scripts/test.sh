#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

logs=$(mktemp -d)
deps=
# An installation under way is never cut short: dpkg would leave its packages half set up.
trap '[ -z "$deps" ] || wait "$deps"; rm -rf "$logs"' EXIT
# What the build needs first; the servers, the print system and the PDF tools the tests start are
# installed while the sanitizer tree compiles, as unpacking leaves a core idle half the time. Not
# where sudo would ask for a password: a job in the background cannot be answered.
scripts/deps.sh --build
if [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; then
    scripts/deps.sh >"$logs/deps.out" 2>&1 &
    deps=$!
else
    scripts/deps.sh
fi
# deps.sh has installed every tool the tests use: a test that lacks one fails, naming its package,
# rather than skipping a whole area unseen.
export TVP_REQUIRE_TOOLS=1
jobs=$(nproc)
# ccache (when present) serves a fresh clone in another folder too: paths are taken relative to
# the checkout and the build folder is not hashed into debug builds.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

# Runs ctest, keeping its output to count the results at the end; never stops the script.
run_ctest() {
    local name=$1
    shift
    "$@" 2>&1 | tee "$logs/$name.log" || true
}

# The readers of outside files run under AddressSanitizer and UBSan, and only there. That tree
# builds only the reader tests and what they run, to keep the run short. A refused file must never
# cost a large allocation: past 256 MB the sanitizer stops the test.
# Line tables are all the sanitizer's reports need (-g1); full debug information nearly doubles the
# time of compiling and linking.
cmake -S . -B build-asan -G Ninja -DTVP_SANITIZE=ON -DTVP_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build build-asan -j"$jobs" --target reader_tests
if [ -n "$deps" ]; then
    status=0
    wait "$deps" || status=$?
    deps=
    cat "$logs/deps.out"
    [ "$status" -eq 0 ] || { echo "scripts/deps.sh failed"; exit "$status"; }
fi
# They run while the optimised tree builds: much of their time is spent waiting on the test servers.
run_ctest asan env TVP_FIXTURE_CACHE="$logs/fixtures-asan" ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:max_allocation_size_mb=256 \
    ctest --test-dir build-asan -L reader --output-on-failure -j"$jobs" &

# Unoptimised and without debug information (a crash's trace comes from the symbol table): the
# program and every test but the readers'. The tests spend their time in Qt, Mesa and the servers
# they start, not in our code: at -O1 this tree took a sixth longer to compile, to save its tests a
# twentieth of their CPU time. scripts/run.sh builds the program optimised, and the benchmarks are
# built by a plain configuration (TVP_BENCH, on by default), -O2, and run by hand.
cmake -S . -B build -G Ninja -DTVP_WERROR=ON -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O0 -DNDEBUG" \
    -DTVP_READER_TESTS=OFF -DTVP_BENCH=OFF >/dev/null
cmake --build build -j"$jobs"
# The demo content a test lays out is written once for the run of a tree, by the first test that
# needs it, and copied by the others: generating it costs a few seconds of CPU in each.
export TVP_FIXTURE_CACHE="$logs/fixtures"
# Tests without the label "gl" pick the offscreen platform themselves; "gl" tests need a display.
# Both kinds run at once: many tests wait on a server, a timer or the display more than they compute.
run_ctest main ctest --test-dir build -LE gl --output-on-failure -j"$jobs" &

# The "gl" tests share their screen, so a display runs one at a time: one Xvfb for each core, each
# taking the next entry of the list, the costliest first, until none is left. The runs of one test
# class make one entry and follow each other (the parts of a test split with TVP_TEST_SHARD go on
# displays of their own); each run has a home folder of its own (tvp_add_test); a test that sets up
# another's fixture is left off: ctest runs it before the one that needs it. Xvfb resets when its
# last client leaves and refuses connections while it does: -noreset keeps it up between tests.
ctest --test-dir build -L gl --show-only=json-v1 | python3 -c '
import json, re, sys
tests = json.load(sys.stdin)["tests"]
def prop(test, name, default):
    return next((p["value"] for p in test.get("properties", []) if p["name"] == name), default)
# The setup of a fixture runs first in the entry of each test that requires it: its time counts there.
setup_costs = {}
for test in tests:
    for fixture in prop(test, "FIXTURES_SETUP", []):
        setup_costs[fixture] = setup_costs.get(fixture, 0) + float(prop(test, "COST", 0))
entries = {}
for test in tests:
    if prop(test, "FIXTURES_SETUP", None) is not None:
        continue
    command, key = test.get("command", []), test["name"]
    for i, arg in enumerate(command[:-1]):
        if re.search(r"/tests_[a-z_]+$", arg):
            key = command[i + 1]
            break
    key += "".join(" " + e for e in prop(test, "ENVIRONMENT", []) if e.startswith("TVP_TEST_SHARD="))
    cost = float(prop(test, "COST", 0)) + sum(setup_costs.get(f, 0) for f in prop(test, "FIXTURES_REQUIRED", []))
    entry = entries.setdefault(key, [[], 0])
    entry[0].append(test["name"])
    entry[1] += cost
for names, cost in sorted(entries.values(), key=lambda entry: -entry[1]):
    print("|".join(names))' >"$logs/gl.queue"
gl_display() {
    local queue=$1 names
    while names=$(flock "$queue.lock" sh -c 'head -n 1 "$0"; sed -i 1d "$0"' "$queue") && [ -n "$names" ]; do
        ctest --test-dir build -R "^($names)\$" --output-on-failure || true
    done
}
displays=$(( jobs < 4 ? jobs : 4 ))
for ((display = 0; display < displays; display++)); do
    # Server numbers of their own, so that starting together they never pick the same.
    run_ctest "gl$display" xvfb-run -a -n $((200 + 20 * display)) -s "-screen 0 1280x1024x24 -noreset" \
        bash -c "$(declare -f gl_display); gl_display $logs/gl.queue" &
done
wait

passed=0
failed=0
for log in "$logs"/*.log; do
    lines=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$log" || true)
    if [ -z "$lines" ]; then
        echo "no test summary in $(basename "$log" .log): counted as a failure"
        failed=$((failed + 1))
        continue
    fi
    # One summary for each ctest run in the log.
    while read -r line; do
        total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
        bad=$(sed -E 's/.*tests passed, ([0-9]+) tests failed.*/\1/' <<<"$line")
        passed=$((passed + total - bad))
        failed=$((failed + bad))
    done <<<"$lines"
done
echo
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
