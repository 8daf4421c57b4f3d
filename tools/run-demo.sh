#!/usr/bin/env bash
# Installs what is missing, builds, makes a demo program folder on the embedded SQLite database
# and starts the program (under a virtual display when there is none; its size is
# $ZELVORI_DEMO_SCREEN, 1024x768 by default, the smallest terminal screen).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZELVORI_BUILD_DIR:-$root/build}"
demo="${ZELVORI_DEMO_DIR:-$root/demo}"
screen="${ZELVORI_DEMO_SCREEN:-1024x768}"

"$root/tools/ensure-packages.sh"
"$root/tools/build.sh"
"$build/tools/zelvori-setup" demo "$demo"

export ZELVORI_HOME="$demo"
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    exec xvfb-run -a -s "-screen 0 ${screen}x24" "$build/app/zelvori-pos" DB/ZELVORI.db "$@"
fi
exec "$build/app/zelvori-pos" DB/ZELVORI.db "$@"
