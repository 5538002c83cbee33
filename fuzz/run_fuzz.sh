#!/usr/bin/env bash
# Builds the fuzz targets through CMake (clang, libFuzzer, address and undefined-behaviour
# sanitizers: -DDD_FUZZ=ON) and runs each on its seeds for its share of a bounded time, at least
# 3 s each. A crash, hang (5 s for one input), leak or 2 GB of memory fails the run; the input that
# caused it is kept as <build>/<target>-crash-* (or -timeout-, -leak-, -oom-).
# Skips cleanly without clang or libFuzzer.
#   fuzz/run_fuzz.sh [seconds] [target...]   (seconds in all, default 20; DD_FUZZ_SECONDS overrides;
#                                              every fuzz/*_fuzz.cpp when no target is named)
#   fuzz/run_fuzz.sh 3600                     a long run: an hour shared by all targets
#   fuzz/run_fuzz.sh 600 scene_fuzz           ten minutes of one target
# The build is in build-fuzz/ (DD_FUZZ_BUILD overrides); what the fuzzer finds new stays in
# <build>/<target>_corpus and seeds the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${DD_FUZZ_SECONDS:-20}}"
shift $(($# > 0 ? 1 : 0))
out="${DD_FUZZ_BUILD:-build-fuzz}"
cxx="${DD_FUZZ_CXX:-clang++}"
cc="${DD_FUZZ_CC:-clang}"
jobs="${DD_FUZZ_JOBS:-$(nproc)}"
if ! command -v "$cxx" >/dev/null 2>&1 || ! command -v "$cc" >/dev/null 2>&1; then
  echo "fuzz: $cxx or $cc not found, skipping the fuzz run"
  exit 0
fi
mkdir -p "$out"
probe="$out/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe"
if ! "$cxx" -fsanitize=fuzzer "$probe" -o "$out/probe" >/dev/null 2>&1; then
  echo "fuzz: $cxx has no libFuzzer, skipping the fuzz run"
  exit 0
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# Longest input per target: the advert feed up to the download's limit for a feed (kFeedMaxBytes
# in game/ads/ad_net.h), so the fuzzer reaches the big feeds; the others the libFuzzer default.
max_len_of() {
  case "$1" in
    ad_feed_fuzz) echo 1048576 ;;
    *) echo 0 ;;
  esac
}

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDD_FUZZ=ON \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" >/dev/null
cmake --build "$out" -j "$jobs" --target "${targets[@]}"

per=$((seconds / ${#targets[@]}))
[ "$per" -ge 3 ] || per=3
failed=()
for target in "${targets[@]}"; do
  seeds="fuzz/corpus/${target%_fuzz}"
  work="$out/${target}_corpus"
  mkdir -p "$work"
  cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  [ "$target" != ad_feed_fuzz ] || cp -n tests/data/ads/*.json "$work"/ 2>/dev/null || true
  log="$out/$target.log"
  if "$out/$target" "$work" -max_total_time="$per" -max_len="$(max_len_of "$target")" -rss_limit_mb=2048 \
    -timeout=5 -artifact_prefix="$out/$target-" -print_final_stats=1 >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "fuzz: $target: ${runs:-?} inputs in ${per} s, no fault"
  else
    tail -n 60 "$log"
    echo "fuzz: $target found a fault (log: $log)" >&2
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by: ${failed[*]}" >&2
  exit 1
fi
