#!/usr/bin/env bash
# Builds the Debian package with cpack in a temporary folder and looks inside: the program,
# its desktop entry and its icons, and the packages it depends on.
#   debian_package_test.sh CPACK BUILD_DIR SOURCE_DIR VERSION PROGRAM_NAME
set -uo pipefail

usage="usage: debian_package_test.sh CPACK BUILD_DIR SOURCE_DIR VERSION PROGRAM_NAME"
cpack="${1:?$usage}"
build="${2:?$usage}"
source_dir="${3:?$usage}"
version="${4:?$usage}"
program_name="${5:?$usage}"
failures=0

for tool in dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL: $tool is missing (scripts/install-deps.sh test installs it)."
    exit 1
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pass() { echo "ok   - $1"; }
fail() {
  echo "FAIL - $1"
  echo "       expected: $2"
  echo "       seen:     $3"
  failures=$((failures + 1))
}
check_equal() {  # what expected seen
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1" "$2" "$3"; fi
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  echo "FAIL: cpack could not build the package:"
  cat "$work/cpack.log"
  exit 1
fi
shopt -s nullglob
packages=("$work"/out/quildra_*.deb)
if [ "${#packages[@]}" -ne 1 ]; then
  echo "FAIL: cpack made ${#packages[@]} packages named quildra_*.deb, not one:"
  ls -l "$work/out"
  exit 1
fi
package="${packages[0]}"
architecture="$(dpkg --print-architecture)"
check_equal "the package's file name" "quildra_${version}_${architecture}.deb" "$(basename "$package")"

field() { dpkg-deb -f "$package" "$1"; }
check_equal "Package" "quildra" "$(field Package)"
check_equal "Version" "$version" "$(field Version)"
check_equal "Architecture" "$architecture" "$(field Architecture)"
check_equal "Section" "education" "$(field Section)"
maintainer="$(field Maintainer)"
if [[ "$maintainer" =~ ^.+\ \<.+@.+\>$ ]]; then
  pass "Maintainer ($maintainer)"
else
  fail "Maintainer" "Name <address>" "'$maintainer'"
fi
description="$(field Description)"
if [[ "$description" == *"vingt pièces"* && "$description" == *"twenty"* ]]; then
  pass "Description in French and English"
else
  fail "Description in French and English" "'vingt pièces' and 'twenty'" "$description"
fi
depends="$(field Depends)"
# The package names alone, between commas: versions dropped, alternatives split.
depends_names=",$(sed -e 's/([^)]*)//g' -e 's/ //g' -e 's/|/,/g' <<<"$depends"),"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation qt6-translations-l10n; do
  if [[ "$depends_names" == *",$needed,"* ]]; then
    pass "Depends names $needed"
  else
    fail "Depends names $needed" "$needed in Depends" "$depends"
  fi
done

contents="$(dpkg-deb -c "$package" | awk '{ print $1, $NF }')"
expect_entry() {  # mode path
  if grep -qxF -e "$1 $2" <<<"$contents"; then
    pass "holds $2 ($1)"
  else
    fail "holds $2" "$1 $2" "$(grep -F -e "$2" <<<"$contents" || echo 'not in the package')"
  fi
}
expect_entry -rwxr-xr-x "./usr/bin/$program_name"
expect_entry -rw-r--r-- ./usr/share/applications/quildra.desktop
expect_entry -rw-r--r-- ./usr/share/pixmaps/quildra.xpm
expect_entry -rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/quildra.png

dpkg-deb -x "$package" "$work/root"
kind() { file -b "$1" 2>/dev/null || echo "missing"; }
program_kind="$(kind "$work/root/usr/bin/$program_name")"
check_equal "the program is a stripped ELF executable" "yes" \
  "$([[ "$program_kind" == ELF*executable* && "$program_kind" == *", stripped"* ]] && echo yes || echo "no: $program_kind")"
png_kind="$(kind "$work/root/usr/share/icons/hicolor/32x32/apps/quildra.png")"
check_equal "the PNG icon is 32 × 32" "yes" \
  "$([[ "$png_kind" == "PNG image data, 32 x 32,"* ]] && echo yes || echo "no: $png_kind")"
check_equal "the XPM icon is the program's own" "same" \
  "$(cmp -s "$source_dir/app/resources/MAINICON.xpm" "$work/root/usr/share/pixmaps/quildra.xpm" && echo same || echo different)"
check_equal "the desktop entry is the one in packaging/" "same" \
  "$(cmp -s "$source_dir/packaging/quildra.desktop" "$work/root/usr/share/applications/quildra.desktop" && echo same || echo different)"

[ "$failures" -eq 0 ]
