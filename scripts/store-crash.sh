#!/usr/bin/env bash
# The preference store's crash tests at full size: a writing process killed at random points
# (PRANK_STORE_KILLS times) and two copies of the game started together on one store
# (PRANK_STORE_RACES times). The normal test run does a few of each.
#   scripts/store-crash.sh [BUILD_DIR]     (default build; KILLS and RACES default to 2000)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
if [ ! -x "$dir/tests/engine_tests" ]; then
    echo "store-crash: no $dir/tests/engine_tests; build first (see README)" >&2
    exit 2
fi
export PRANK_STORE_KILLS=${KILLS:-2000}
export PRANK_STORE_RACES=${RACES:-2000}
echo "store-crash: $PRANK_STORE_KILLS kills, $PRANK_STORE_RACES two-copy starts"
"$dir/tests/engine_tests" --gtest_filter='PrefStoreKill.*:PrefStoreRace.*'
