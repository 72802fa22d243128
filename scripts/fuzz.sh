#!/usr/bin/env bash
# A longer fuzz campaign over the readers of outside text.
# Usage: scripts/fuzz.sh [count per target] [seed] [extra gtest arguments]
# The tests' own campaign is short and fixed; a finding prints its input and the seed
# that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000000}
seed=${2:-$(date +%s)}
shift $(( $# > 2 ? 2 : $# )) || true
[ -x build/tests/test_fuzz ] || bash scripts/build.sh
echo "fuzz: $count inputs per target, seed $seed"
FUZZ_COUNT="$count" FUZZ_SEED="$seed" QT_QPA_PLATFORM=offscreen build/tests/test_fuzz --gtest_filter='Fuzz.*' "$@"
