#!/usr/bin/env bash
# Builds the page for the browser (web preset), says where it is, and serves build/web/ on
# http://127.0.0.1:8000/ until Ctrl-C. The page also works opened straight from the disk.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
page=tests/web/event_loop_page.html

"$root/scripts/install-deps.sh" web
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web --target event_loop_page -j"$(nproc)"

echo "La page est prête : $root/build/web/$page"
echo "Elle s'ouvre telle quelle depuis le disque, ou à l'adresse http://127.0.0.1:8000/$page"
echo "(Ctrl-C pour arrêter le serveur)."
exec python3 -m http.server --bind 127.0.0.1 --directory "$root/build/web" 8000
