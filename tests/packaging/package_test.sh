#!/bin/bash
# The Debian package as make deb makes it, here from the test's own build:
# it holds the desktop entry, its icons and the examples, the README
# compressed, and names what helps it without being needed; the desktop
# entry passes desktop-file-validate without a word.
#   package_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/vlnoskop_*.deb)
[ -f "${debs[0]}" ] || { echo "cpack made no package"; cat "$work/cpack.log"; exit 1; }
deb=${debs[0]}

# dpkg -c: every file that a user of the desktop and of the examples needs.
contents=$(dpkg -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for path in \
  /usr/share/applications/vlnoskop.desktop \
  /usr/share/icons/hicolor/48x48/apps/vlnoskop.png \
  /usr/share/icons/hicolor/128x128/apps/vlnoskop.png \
  /usr/share/icons/hicolor/256x256/apps/vlnoskop.png \
  /usr/share/icons/hicolor/scalable/apps/vlnoskop.svg \
  /usr/share/doc/vlnoskop/README.md.gz \
  /usr/share/doc/vlnoskop/examples/README \
  /usr/share/doc/vlnoskop/examples/days-batch.txt \
  /usr/share/doc/vlnoskop/examples/agreement-batch.txt \
  /usr/share/doc/vlnoskop/examples/child-batch.txt \
  /usr/share/doc/vlnoskop/examples/vysledky.txt \
  /usr/share/doc/vlnoskop/examples/crontab; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
! grep -qxF /usr/share/doc/vlnoskop/README.md <<<"$contents" ||
  fail "the README is installed uncompressed"

# dpkg -I: what helps without being needed.
suggests=$(dpkg-deb -f "$deb" Suggests)
for package in recode xterm; do
  grep -qw "$package" <<<"$suggests" || fail "Suggests ($suggests) does not name $package"
done

dpkg-deb -x "$deb" "$work/root"
entry=$work/root/usr/share/applications/vlnoskop.desktop
if [ -f "$entry" ]; then
  said=$(desktop-file-validate "$entry" 2>&1)
  [ -z "$said" ] || fail "desktop-file-validate says: $said"
  # A terminal program, started by the name the package installs, under the
  # icon it installs, named in Slovak, Czech and English.
  for line in 'Terminal=true' 'Exec=vlnoskop' 'Icon=vlnoskop' 'Type=Application'; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
  done
  for key in Name GenericName Comment Keywords; do
    for language in '' '[sk]' '[cs]'; do
      # A line that begins with KEY[LANGUAGE]= and has a value.
      awk -v start="$key$language=" 'index($0, start) == 1 && length($0) > length(start) { found = 1 }
        END { exit !found }' "$entry" || fail "the desktop entry lacks $key$language"
    done
  done
  [ -x "$work/root/usr/bin/vlnoskop" ] || fail "the program the entry starts is not in the package"
fi

# recode, which reads a results file, is only suggested: the README says how
# to install it.
readme=$work/root/usr/share/doc/vlnoskop/README.md.gz
if [ -f "$readme" ]; then
  # Not a pipe: grep -q stops at the line, and zcat, cut off, would fail the
  # pipeline under pipefail.
  grep -qxF 'sudo apt-get install recode' <(zcat "$readme") ||
    fail "the README does not say how to install recode"
fi

# The crontab line names the program where the package puts it, which
# cron's PATH (/usr/bin:/bin) holds.
crontab=$work/root/usr/share/doc/vlnoskop/examples/crontab
if [ -f "$crontab" ]; then
  grep -q '^5 0 \* \* \* /usr/bin/vlnoskop days ' "$crontab" ||
    fail "the crontab line does not name /usr/bin/vlnoskop: $(grep -v '^#' "$crontab")"
fi

# Each PNG icon is as large as its folder says (IHDR: width and height,
# big-endian, at bytes 16 to 23), the scalable one declares its square.
for size in 48 128 256; do
  icon=$work/root/usr/share/icons/hicolor/${size}x${size}/apps/vlnoskop.png
  [ -f "$icon" ] || continue
  signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || fail "$size px icon is not a PNG"
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$width $height" = "$size $size" ] || fail "the ${size}x$size icon is $width x $height"
done
svg=$work/root/usr/share/icons/hicolor/scalable/apps/vlnoskop.svg
if [ -f "$svg" ]; then
  grep -q '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256"' \
    "$svg" || fail "the scalable icon is no 256 x 256 SVG"
  grep -q '<path fill="#ffff55" d="M' "$svg" || fail "the scalable icon draws nothing"
  tail -c 7 "$svg" | grep -qx '</svg>' || fail "the scalable icon is not closed"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "the package holds the desktop entry, its icons and the examples"
