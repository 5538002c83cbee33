#!/usr/bin/env bash
# Builds the default preset (installing what is missing) and prints the benchmark table: frame
# cost of the drive against the bare physics step, headless play speed, scene load times in both
# builds, drawn frames, start-up time and memory with drawing over laps; section names as arguments
# (drive, play, loads, drawing, startup, memory, ads) run only those; ads: the advert rules and
# pictures at their limits. docs/PERFORMANCE.md keeps the table.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default >/dev/null
cd build
./dd_bench ./dinodrive "$@"
