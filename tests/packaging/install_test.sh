#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, and plays the installed program
# from another folder; then validates the menu entry and the metadata it installed.
#   install_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build="$1" app_id="$2" version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix="$work/moved"
mkdir "$work/elsewhere"
cd "$work/elsewhere"

fail() { echo "install_test: $*" >&2; exit 1; }

for f in bin/truck-workshop share/truck-workshop/sprites share/truck-workshop/sounds \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$app_id.svg" "share/icons/hicolor/48x48/apps/$app_id.png" \
         "share/icons/hicolor/256x256/apps/$app_id.png" share/man/man6/truck-workshop.6; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

# The installed program finds its art beside itself, not in the source tree it was built from.
env -u TW_ASSET_DIR "$prefix/bin/truck-workshop" --headless --prefs :memory: --scene main --frames 30 \
  --screenshot title.png 2>log.txt || { cat log.txt >&2; fail "the installed program did not run"; }
[ -s title.png ] || fail "no screenshot"
if grep -q "cannot be loaded" log.txt; then cat log.txt >&2; fail "art missing"; fi

# The program's version is the package's.
reported="$("$prefix/bin/truck-workshop" --version)"
case "$reported" in *"$version"*) ;; *) fail "--version says \"$reported\", the package is $version" ;; esac
grep -q "release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "metainfo lacks $version"

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml"
man -l "$prefix/share/man/man6/truck-workshop.6" >/dev/null 2>man.txt || fail "man page: $(cat man.txt)"
echo "install_test: installed, moved and played from $prefix"
