#!/usr/bin/env bash
# Runs the tests: installs what is missing, builds (warnings as errors), runs ctest in parallel.
# With DD_SANITIZE=1 the address and undefined-behaviour sanitizer build runs the tests as well.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
jobs="$(nproc)"
scripts/setup.sh ci
# The tree keeps its own formatting (scripts/check_format.sh --fix formats it).
scripts/check_format.sh
ctest --test-dir build-ci -j "$jobs" --output-on-failure --timeout 300
# Once more as one process (ctest runs each test alone): a test that leaves a process-wide setting
# changed makes a later test fail here.
one_process_log=build-ci/dd_tests_one_process.log
if ! DD_SOAK_LAPS=3 build-ci/dd_tests >"$one_process_log" 2>&1; then
  grep -E '^\[  FAILED  \]|Failure$' "$one_process_log" | head -40 >&2 || true
  echo "dd_tests failed when run as one process: $one_process_log" >&2
  exit 1
fi
# Every fuzz target under libFuzzer for a few seconds (skipped without clang).
DD_FUZZ_BUILD=build-ci/fuzz fuzz/run_fuzz.sh "${DD_FUZZ_SECONDS:-20}"
if [ "${DD_SANITIZE:-1}" = "1" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  # The soak's shorter form under the sanitizers: three laps still check the baseline. Leak detection
  # is on: a test process that ends with memory nobody holds fails.
  DD_SOAK_LAPS=3 ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600
fi
