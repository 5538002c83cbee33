#!/usr/bin/env bash
# Fails when an include runs back up the layers. From the bottom: engine, game/framework,
# game/vehicles, then game/levels, game/frontend and game/demos side by side, then game/autoplay
# and game/ads side by side, then app. A file includes its own folder and the layers below it;
# folders side by side do not include each other, and the engine includes nothing of the game.
#   scripts/check_layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' engine game app |
  awk '
    function folder(p,   parts) {
      split(p, parts, "/")
      return parts[1] == "game" ? parts[1] "/" parts[2] : parts[1]
    }
    function rank(f) {
      if (f == "engine") return 0
      if (f == "game/framework") return 1
      if (f == "game/vehicles") return 2
      if (f == "game/levels" || f == "game/frontend" || f == "game/demos") return 3
      if (f == "game/autoplay" || f == "game/ads") return 4
      if (f == "app") return 5
      return -1
    }
    {
      file = $0; sub(/:.*/, "", file)
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      from = folder(file); to = folder(target)
      if (rank(to) < 0 || from == to) next
      if (rank(to) >= rank(from)) { print file " includes " target ": " from " may not reach " to; bad = 1 }
    }
    END {
      if (bad) { print "includes run back up the layers (docs/ARCHITECTURE.md, Layers)"; exit 1 }
      print "includes go one way"
    }'
