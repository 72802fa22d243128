#!/usr/bin/env bash
# Builds and starts Tallowby. Without a display it starts under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a ./build/demo/Tallowby "$@"
fi
exec ./build/demo/Tallowby "$@"
