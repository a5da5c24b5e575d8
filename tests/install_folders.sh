#!/bin/bash
# Where an install puts the zsh completion: below a prefix of its own, in
# the folder that a zsh of that prefix searches (share/zsh/site-functions);
# below /usr, where Debian's packages keep theirs (vendor-completions). Each
# install goes into a folder of its own (DESTDIR), never onto the machine.
# $1 is the build folder.
set -euo pipefail
build=${1:?usage: $0 BUILD_FOLDER}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

check() {  # check PREFIX WHERE
  local prefix=$1 want=$2 found
  rm -rf "$stage/root"
  DESTDIR=$stage/root cmake --install "$build" --prefix "$prefix" >/dev/null
  found=$(cd "$stage/root" && find . -name _vlnoskop | sed 's|^\.||')
  if [ "$found" != "$want" ]; then
    echo "FAIL: --prefix $prefix put _vlnoskop at '$found', not $want" >&2
    exit 1
  fi
}

check /usr/local /usr/local/share/zsh/site-functions/_vlnoskop
check /opt/vlnoskop/ /opt/vlnoskop/share/zsh/site-functions/_vlnoskop
check /usr /usr/share/zsh/vendor-completions/_vlnoskop
check /usr/ /usr/share/zsh/vendor-completions/_vlnoskop
echo PASS
