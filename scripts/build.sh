#!/usr/bin/env bash
# Configures and builds everything into build/ (Release unless BUILD_TYPE says otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_TYPE=${BUILD_TYPE:-Release}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null

# The moc step of an incremental build does not notice a newly added Q_OBJECT header
# in a globbed target; when that set of headers changes, regenerate the moc output.
list=$(grep -rl --include='*.h' 'Q_OBJECT' platform control demo tests 2>/dev/null | sort | md5sum | cut -d' ' -f1)
if [ "$(cat build/.qobject-headers 2>/dev/null)" != "$list" ]; then
  rm -rf build/*/*_autogen build/*_autogen
  echo "$list" > build/.qobject-headers
fi
cmake --build build -j"$(nproc)"
