#!/usr/bin/env bash
# Installs the build into a temporary prefix (DESTDIR) and checks the installed program on its
# own: the files of the desktop integration, and the command line provisioning and reading its
# configuration from the installed data with the source tree out of reach (hidden by an empty
# mount where the system allows a private mount namespace).
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /opt/corvana >"$stage/install.log" ||
  { cat "$stage/install.log" >&2; fail "cmake --install"; }
prefix="$stage/root/opt/corvana"

for file in bin/corvana bin/corvana-cli bin/corvana-cli-full share/corvana/DE.txt share/corvana/templates/TP2.fwv \
            share/corvana/db/lsp_db.db share/corvana/db/bauteil_db.db \
            share/applications/corvana.desktop share/mime/packages/corvana.xml \
            share/icons/hicolor/scalable/apps/corvana.svg; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/corvana.png"
  [ -s "$icon" ] || fail "icon missing: ${size}x${size}"
  # PNG header: width and height as big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon ${size}x${size} is ${width}x${height}"
done
desktop-file-validate "$prefix/share/applications/corvana.desktop" || fail "desktop-file-validate"
grep -q '^Exec=corvana %F$' "$prefix/share/applications/corvana.desktop" || fail "Exec line"
for glob in pr fwd geh eqs frd zma; do
  grep -q "pattern=\"\\*\\.$glob\"" "$prefix/share/mime/packages/corvana.xml" || fail "no MIME type for .$glob"
done

# The installed command line in a folder of its own, the source tree hidden when possible.
home="$stage/home"
mkdir -p "$home/config" "$home/documents"
run() {
  local -a command=(env -u CORVANA_DATA_DIR -u CORVANA_SHIPPED_DB_DIR
                    CORVANA_CONFIG_DIR="$home/config" CORVANA_DOCUMENTS_DIR="$home/documents"
                    LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@")
  if unshare -rm true 2>/dev/null; then
    unshare -rm sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$source_dir" "${command[@]}"
  else
    "${command[@]}"
  fi
}
run "$prefix/bin/corvana-cli" provision >"$stage/provision.log" 2>&1 ||
  { cat "$stage/provision.log" >&2; fail "provision"; }
[ -s "$home/documents/Corvana/database/lsp_db.db" ] || fail "provision wrote no driver database"
[ -s "$home/documents/Corvana/database/bauteil_db.db" ] || fail "provision wrote no article database"
dump="$(run "$prefix/bin/corvana-cli" config dump)" || fail "config dump"
grep -qx "/path=$(cd "$prefix/share/corvana" && pwd -P)/" <<<"$dump" ||
  fail "the installed program does not use its installed data: $(grep '^/path=' <<<"$dump")"
assisted="$(run "$prefix/bin/corvana-cli" xover assist "$prefix/share/corvana/templates/TP2.fwv" --f1 2000 --z1 8)" ||
  fail "xover assist on an installed template"
grep -q '"unit":"mH"' <<<"$assisted" || fail "xover assist printed no coil"
# A drawing command: corvana-cli hands it to the installed corvana-cli-full.
printf '20 80\n200 86\n2000 84\n20000 78\n' >"$stage/curve.frd"
run "$prefix/bin/corvana-cli" curve plot "$stage/curve.frd" --out "$stage/plot.png" >"$stage/plot.log" 2>&1 ||
  { cat "$stage/plot.log" >&2; fail "curve plot through the installed corvana-cli-full"; }
[ -s "$stage/plot.png" ] || fail "curve plot wrote no picture"
echo "installed program works in $prefix"
