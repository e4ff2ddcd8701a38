#!/usr/bin/env bash
# Builds the program as one page for the browser (web preset), build/web/quildra.html, says
# where it is, and serves it on http://127.0.0.1:8000/ until Ctrl-C. The page also works opened
# straight from the disk, or copied to any static web host.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
page=quildra.html

"$root/scripts/install-deps.sh" web
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web --target Quildra -j"$(nproc)"

# The server's folder holds the page alone, as its index too: the address of the folder opens
# the program.
site="$root/build/web/site"
mkdir -p "$site"
ln -sf "../$page" "$site/$page"
ln -sf "../$page" "$site/index.html"

echo "La page est prête : $root/build/web/$page"
echo "Elle s'ouvre telle quelle depuis le disque, ou à l'adresse http://127.0.0.1:8000/"
echo "(Ctrl-C pour arrêter le serveur)."
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" 8000
