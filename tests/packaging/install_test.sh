#!/bin/bash
# make install and make uninstall, here over the test's own build (debug
# information included, so that the strip shows): the installed program is
# stripped and runs; uninstall removes every file and every folder that the
# install made, and keeps the folder that was there before.
#   install_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# A make of its own, not a job of the make that may have started the tests.
run_make() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source_dir" "$@" INSTALL_FROM="$build"; }

root=$work/root
# A folder that stood before the install, under the prefix, empty.
mkdir -p "$root/usr/local/share/man"
if ! run_make install PREFIX=/usr/local DESTDIR="$root" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  exit 1
fi
[ ! -e "$build/install-stage" ] || fail "install leaves its scratch folder $build/install-stage"
program=$root/usr/local/bin/vlnoskop
[ -x "$program" ] || { echo "install put no program in $program"; exit 1; }

sections=$(readelf -SW "$program")
for section in .symtab .debug_info .debug_line .comment; do
  ! grep -qF " $section " <<<"$sections" || fail "the installed program keeps its $section section"
done
grep -qF " .debug_info " <<<"$(readelf -SW "$build/vlnoskop")" ||
  fail "the build's own program has no debug information: the strip is not shown"
version=$("$program" --version) || fail "the installed program does not run"
[[ $version == "vlnoskop "* ]] || fail "the installed program says '$version' for --version"

if ! run_make uninstall PREFIX=/usr/local DESTDIR="$root" >"$work/uninstall.log" 2>&1; then
  cat "$work/uninstall.log"
  exit 1
fi
left=$(cd "$root" && find . -mindepth 1 | sort)
[ "$left" = "$(printf '%s\n' ./usr ./usr/local ./usr/local/share ./usr/local/share/man)" ] ||
  fail "after uninstall the folder holds: $left"

# An install into a folder that did not exist: uninstall leaves nothing of
# it, the prefix itself and the folders above it included.
if run_make install PREFIX=/opt/vlnoskop DESTDIR="$work/new/stage" >"$work/install.log" 2>&1 &&
  run_make uninstall PREFIX=/opt/vlnoskop DESTDIR="$work/new/stage" >"$work/uninstall.log" 2>&1; then
  [ ! -e "$work/new" ] || fail "after uninstall from a new folder there remain: $(find "$work/new")"
else
  cat "$work/install.log" "$work/uninstall.log"
  fail "install or uninstall into a new folder failed"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "installed stripped, uninstalled whole"
