#!/usr/bin/env bash
# Plays the game: installs what is missing, builds, starts dinodrive. Extra arguments go to the game
# (for example --headless, --scene title, --autoplay).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default
exec build/dinodrive "$@"
