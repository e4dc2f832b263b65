#!/usr/bin/env bash
# Installs what the tests need when it is missing, then builds and runs the
# whole suite twice (optimised, then under AddressSanitizer and
# UndefinedBehaviorSanitizer), runs the benchmarks briefly so they cannot rot,
# and fuzzes the filter designer's dialogue for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make libgtest-dev libbenchmark-dev libmpfr-dev libmpc-dev clang libclang-rt-14-dev
          lintian man-db dpkg-dev file)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

jobs=$(nproc)

echo "== optimised build"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

if [ -x tools/fuzz.sh ]; then
  echo "== fuzzing"
  tools/fuzz.sh
fi

echo "== benchmarks (brief run)"
build/release/bench/xpbench --benchmark_min_time=0.01

# Last, so the suite's own summary closes the output.
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXP_SANITIZE=ON -DXP_BENCH=OFF
cmake --build build/sanitize -j"$jobs"
ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
