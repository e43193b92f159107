#!/usr/bin/env bash
# Runs every benchmark, one after another, shows its output, and ends with a table of all
# RESULT lines. Called by `make bench` with the build folder as $1 (default: build).
#
# What counts as a benchmark (add one and it is picked up, nothing to register):
#   - an executable file named bench_* directly in the build folder (a CMake target
#     bench_<name> in bench/CMakeLists.txt lands there), run without arguments;
#   - a script bench/<name>.sh other than this one, run with bash and the build folder as $1.
# Each must end by printing one line
#   RESULT <name> | <figures> | ratio <r> | goal <goal>
# Benchmarks are not tests: CTest never runs them. This script exits non-zero when a
# benchmark fails or prints no RESULT line, so a broken one does not go unnoticed.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
if [ ! -d "$build" ]; then
    echo "no build folder '$build'; run 'make build' first" >&2
    exit 1
fi
build="$(cd "$build" && pwd)"

benchmarks=()
while IFS= read -r -d '' program; do
    benchmarks+=("$program")
done < <(find "$build" -maxdepth 1 -type f -name 'bench_*' -perm -u+x -print0 | sort -z)
for script in "$here"/*.sh; do
    [ "$(basename "$script")" = "run_all.sh" ] && continue
    [ -f "$script" ] && benchmarks+=("$script")
done

if [ ${#benchmarks[@]} -eq 0 ]; then
    echo "no benchmarks found in $build or $here" >&2
    exit 1
fi

results=()
problems=()
for benchmark in "${benchmarks[@]}"; do
    name="$(basename "$benchmark")"
    echo "=== $name"
    output="$(mktemp)"
    if [[ "$benchmark" == *.sh ]]; then
        bash "$benchmark" "$build" 2>&1 | tee "$output"
    else
        "$benchmark" 2>&1 | tee "$output"
    fi
    status=${PIPESTATUS[0]}
    result="$(grep '^RESULT ' "$output" | tail -n 1)"
    rm -f "$output"
    if [ "$status" -ne 0 ]; then
        problems+=("$name: exit status $status")
    elif [ -z "$result" ]; then
        problems+=("$name: printed no RESULT line")
    fi
    [ -n "$result" ] && results+=("${result#RESULT }")
    echo
done

echo "=== results"
{
    echo "benchmark|figures|ratio|goal"
    for line in "${results[@]}"; do echo "$line"; done
} | awk -F'|' '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    {
        for (i = 1; i <= 4; i++) {
            cell[NR, i] = trim($i)
            sub(/^ratio /, "", cell[NR, i]); sub(/^goal /, "", cell[NR, i])
            if (length(cell[NR, i]) > width[i]) width[i] = length(cell[NR, i])
        }
    }
    END {
        for (r = 1; r <= NR; r++)
            printf "%-*s  %-*s  %*s  %*s\n", width[1], cell[r, 1], width[2], cell[r, 2],
                   width[3], cell[r, 3], width[4], cell[r, 4]
    }'

if [ ${#problems[@]} -gt 0 ]; then
    echo
    printf 'problem: %s\n' "${problems[@]}"
    exit 1
fi
