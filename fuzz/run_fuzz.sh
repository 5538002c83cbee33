#!/usr/bin/env bash
# Builds the fuzz targets through CMake (clang, libFuzzer, address and undefined-behaviour
# sanitizers: -DDD_FUZZ=ON) and runs the advert feed target for a bounded time on the seed feeds.
# Skips cleanly without clang or libFuzzer.
#   fuzz/run_fuzz.sh [seconds]     (default 20; DD_FUZZ_SECONDS overrides; build in build-fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${DD_FUZZ_SECONDS:-20}}"
out="${DD_FUZZ_BUILD:-build-fuzz}"
cxx="${DD_FUZZ_CXX:-clang++}"
cc="${DD_FUZZ_CC:-clang}"
jobs="${DD_FUZZ_JOBS:-$(nproc)}"
if ! command -v "$cxx" >/dev/null 2>&1 || ! command -v "$cc" >/dev/null 2>&1; then
  echo "fuzz: $cxx or $cc not found, skipping the feed fuzz run"
  exit 0
fi
mkdir -p "$out"
probe="$out/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe"
if ! "$cxx" -fsanitize=fuzzer "$probe" -o "$out/probe" >/dev/null 2>&1; then
  echo "fuzz: $cxx has no libFuzzer, skipping the feed fuzz run"
  exit 0
fi
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDD_FUZZ=ON \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" >/dev/null
cmake --build "$out" -j "$jobs" --target ad_feed_fuzz
work="$out/ad_feed_corpus"
mkdir -p "$work"
cp -n fuzz/corpus/ad_feed/* tests/data/ads/*.json "$work"/ 2>/dev/null || true
"$out/ad_feed_fuzz" "$work" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 -timeout=5 \
  -artifact_prefix="$out/" -print_final_stats=1 2>&1 | tail -n 40
