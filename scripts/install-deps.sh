#!/usr/bin/env bash
# Installs the Debian packages the program needs, only those missing (and, for the page's
# tests, the npm modules of tests/web/package.json).
#   scripts/install-deps.sh run    what building and starting the program needs
#   scripts/install-deps.sh web    what building the page for the browser and testing it in
#                                  Chromium need
#   scripts/install-deps.sh test   all of that, plus what the tests and benchmarks need
set -euo pipefail

mode="${1:-run}"

run_packages=(
  cmake g++ make pkg-config
  qt6-base-dev
  # Qt's own texts in French: an edit field's context menu, a scroll bar's, the file dialog
  qt6-translations-l10n
  fonts-liberation fontconfig
  # xdpyinfo: whether the display answers
  x11-utils
)
test_packages=(
  # the virtual screens of the tests, the benchmarks and the screenshots
  xvfb xauth
  # compiled objects kept from one run of the tests to the next
  ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  xdotool imagemagick
  clang libclang-rt-14-dev
  file dpkg-dev
  python3-xlib python3-pyatspi at-spi2-core dbus-daemon dbus-bin
  # a desktop's session bus started on demand for an X display: the program must not start one
  dbus-x11
  desktop-file-utils
  # the display-free core built for 64-bit ARM, its tests run under emulation, with
  # GoogleTest built from its sources
  g++-aarch64-linux-gnu qemu-user googletest
)
# Emscripten builds GoogleTest from Debian's sources (googletest) for the browser; the page
# embeds fonts-liberation; Chromium runs it under Selenium.
web_packages=(
  cmake make
  emscripten googletest
  fonts-liberation
  chromium chromium-driver python3-selenium
)
# Emscripten runs on Node.js: any will do, Debian's only when there is none. npm brings the
# page tests' accessibility checker.
if ! command -v node >/dev/null 2>&1; then
  web_packages+=(nodejs)
fi
if ! command -v npm >/dev/null 2>&1; then
  web_packages+=(npm)
fi

case "$mode" in
  run) wanted=("${run_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
  *) echo "usage: $0 run|web|test" >&2; exit 2 ;;
esac

# axe-core, the accessibility checker that the page's tests run in Chromium, at the version
# tests/web/package-lock.json pins, into tests/web/node_modules; again when the lock changes.
install_npm_modules() {
  case "$mode" in web|test) ;; *) return 0 ;; esac
  local folder
  folder="$(cd "$(dirname "$0")/../tests/web" && pwd)"
  if [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error
  fi
}

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ "${#missing[@]}" -eq 0 ]; then
  install_npm_modules
  exit 0
fi

echo "Installation des paquets manquants : ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Ces paquets doivent être installés en tant que root : ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Waits for another package manager that holds the lock (an automatic update, another script)
# rather than failing at once.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${wait_for_lock[@]}" update -q
"${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
install_npm_modules
