#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan; PRANK_FUZZ=ON in build-fuzz) and runs
# each over seeds taken from content/.
#   scripts/fuzz.sh [SECONDS]   fuzz each target for SECONDS (default 60); new inputs are kept in
#                               build-fuzz/corpus/<target>, crashes in build-fuzz/findings/
#   scripts/fuzz.sh --ci        run each target over its seeds, then a few seconds of fuzzing (CI)
#   FUZZ_TARGETS="scene store" scripts/fuzz.sh 600   only those targets
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

ci=0
seconds=60
if [ "${1:-}" = "--ci" ]; then
    ci=1
    seconds=3
elif [ -n "${1:-}" ]; then
    seconds=$1
fi
dir=build-fuzz
jobs=${JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}

CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRANK_FUZZ=ON \
    -DPRANK_TESTS=OFF -DPRANK_BENCH=OFF -DPRANK_DESKTOP=OFF > /dev/null
cmake --build "$dir" -j"$jobs" --target fuzz

# Seeds: the shipped files each reader reads, and a small store made here.
seeds=$dir/seeds
rm -rf "$seeds"
mkdir -p "$seeds"
copy() {  # copy TARGET FILE...
    local target=$1
    shift
    mkdir -p "$seeds/$target"
    for f in "$@"; do cp "$f" "$seeds/$target/$(echo "${f#content/}" | tr / _)"; done
}
copy scene $(ls content/scenes/*.json | grep -v '/build.json$')
copy prefab $(find content/prefabs -name '*.json' | sort)
copy build_list content/scenes/build.json
copy material content/materials/*.json
copy animation $(find content/anim -name '*.json' | sort)
copy remote_config content/config/*.json
copy settings fuzz/seeds/settings/*.json
copy scenario content/scenarios/*.scn
mkdir -p "$seeds/store"
python3 - "$seeds/store/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("""
CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK (type IN (0, 1)),
  value CHECK ((type = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)
            OR (type = 1 AND typeof(value) IN ('real', 'null')))) WITHOUT ROWID;
INSERT INTO prefs VALUES ('CatCoins', 0, 120), ('Quest', 0, 3), ('TeacherHit', 1, 0.25), ('Nan', 1, NULL);
PRAGMA application_id = 1347568966;
PRAGMA user_version = 1;
""")
db.commit()
db.close()
PY

targets=${FUZZ_TARGETS:-"scene prefab build_list material animation remote_config settings scenario store"}
mkdir -p "$dir/findings"
failed=()
for t in $targets; do
    corpus=$dir/corpus/$t
    mkdir -p "$corpus"
    echo "fuzz: $t for ${seconds}s"
    # Inputs are kept small so each run covers many; the shipped scenes are the largest seeds.
    if ! "$dir/fuzz/fuzz_$t" "$corpus" "$seeds/$t" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=4096 -max_len=262144 -print_final_stats=1 \
        -artifact_prefix="$dir/findings/$t-" > "$dir/findings/$t.log" 2>&1; then
        failed+=("$t")
        tail -40 "$dir/findings/$t.log"
    fi
    grep -E "^stat::number_of_executed_units|^Done" "$dir/findings/$t.log" | tr '\n' ' '
    echo
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: findings in ${failed[*]} (inputs in $dir/findings/)" >&2
    exit 1
fi
