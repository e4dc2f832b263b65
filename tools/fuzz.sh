#!/usr/bin/env bash
# Fuzzes the filter designer's dialogue and command line and the calculator's
# interpreter with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, each program for a bounded time (FUZZ_SECONDS,
# default 60). Any crash, sanitizer report or
# input that runs longer than 10 seconds fails the script; the input that
# caused it is left in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=build/fuzz

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DXP_FUZZ=ON -DXP_TESTS=OFF -DXP_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target dialogue_fuzz options_fuzz interpreter_fuzz

# The filter designer's time is shared by its dialogue and its command line.
# The inputs of the dialogue transcripts in the tests seed the dialogue's
# corpus, a few command lines the options'; what the fuzzers find stays in
# build/fuzz/corpus and build/fuzz/options_corpus for the next run.
filter_seconds=$(( (seconds + 1) / 2 ))
mkdir -p "$build/corpus" "$build/seeds" "$build/options_corpus"
cp tests/filter/cases/*.in "$build/seeds/"
"$build/filter/dialogue_fuzz" "$build/corpus" "$build/seeds" \
    -dict=filter/fuzz/dialogue.dict -max_len=4096 -max_total_time="$filter_seconds" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/" -print_final_stats=1
"$build/filter/options_fuzz" "$build/options_corpus" filter/fuzz/options_seeds \
    -dict=filter/fuzz/options.dict -max_len=1024 -max_total_time="$filter_seconds" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/options_" -print_final_stats=1

# The calculator's transcript cases seed its corpus.
mkdir -p "$build/calc_corpus" "$build/calc_seeds"
cp tests/calc/cases/*.in "$build/calc_seeds/"
"$build/calc/interpreter_fuzz" "$build/calc_corpus" "$build/calc_seeds" \
    -dict=calc/fuzz/interpreter.dict -max_len=4096 -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/calc_" -print_final_stats=1
