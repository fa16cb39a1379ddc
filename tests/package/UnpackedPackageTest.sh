#!/usr/bin/env bash
# The Debian package as a machine without the build gets it: unpacked into an empty root, its
# host runs on the plug-in and libraries of that root (never the build tree's), checks a demo
# session and prints an invoice mirror byte for byte as the build tree's host prints it.
# Usage: UnpackedPackageTest.sh PACKAGE_DIR BUILD_HOST WORK_DIR
set -euo pipefail
package_dir=$1 build_host=$2
# Resolved, as the host resolves its own folder when it names the plug-in it loaded.
work=$(realpath -m "$3")

fail() { echo "FAIL: $*" >&2; exit 1; }

packages=("$package_dir"/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "expected one package in $package_dir: ${packages[*]}"
rm -rf "$work"
mkdir -p "$work"
root=$work/root
dpkg-deb -x "${packages[0]}" "$root"

host=$root/usr/bin/zemar-host
[ -x "$host" ] || fail "no usr/bin/zemar-host in the package"
plugin=$(find "$root/usr/lib" -name libzemarlib.so)
[ -n "$plugin" ] || fail "no libzemarlib.so under usr/lib in the package"

# Every shared object of ours that the host and the plug-in need is found inside the root.
for binary in "$host" "$plugin"; do
  libraries=$(ldd "$binary")
  if grep -q "not found" <<< "$libraries"; then
    fail "$binary misses libraries: $(grep 'not found' <<< "$libraries")"
  fi
  while read -r line; do
    [[ $line == *"=> $root/"* ]] || fail "$binary takes a library of ours from outside the package: $line"
  done < <(grep zemar <<< "$libraries")
done

# The desktop entry starts a program of the package and names an icon of it.
entry=$root/usr/share/applications/zemar-host.desktop
[ -f "$entry" ] || fail "no desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "zemar-host gui" ] || fail "the desktop entry runs '$exec_line'"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon.svg in the package"

export QT_QPA_PLATFORM=offscreen
cd "$work"
"$host" demo-db demo.db

check=$("$host" check --db demo.db)
echo "$check"
[ "$(head -n1 <<< "$check")" = "plug-in: $plugin" ] || fail "check did not load the package's plug-in $plugin"
grep -q "^company: 1 " <<< "$check" || fail "check shows no company 1"

invoices=$("$host" sql --db demo.db \
  "SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'N' ORDER BY NOTA_SAIDA" \
  | sed -n '2,4p' | paste -sd, -)
[ -n "$invoices" ] || fail "the demo database has no issued invoice of company 1"
for program in "$host" "$build_host"; do
  name=$([ "$program" = "$host" ] && echo installed || echo built)
  "$program" mirror --db demo.db --company 1 --layout tervina --invoices "$invoices" --output "$name.txt"
done
[ -s installed.txt ] || fail "the installed host printed an empty mirror"
cmp installed.txt built.txt || fail "the installed host's mirror differs from the build tree's"
echo "mirror of invoices $invoices printed from the package as from the build tree"
