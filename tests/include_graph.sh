#!/bin/bash
# Fails when the folders of src/ include each other in a cycle: every
# '#include "folder/..."' in src/<from>/ is an edge from -> folder, and tsort
# refuses a graph with a loop (naming the folders in it). Prints the graph.
set -euo pipefail
src="${1:?usage: include_graph.sh SRC_DIR}"
edges=$(cd "$src" && grep -rHoE '^#include "[a-z0-9_]+/' --include='*.h' --include='*.cpp' -- */ |
  sed -E 's|^([a-z0-9_]+)/[^:]*:#include "([a-z0-9_]+)/|\1 \2|' | awk '$1 != $2' | sort -u)
echo "$edges"
if ! loop=$(tsort <<<"$edges" 2>&1 >/dev/null); then
  echo "$loop" >&2
  echo "the folders above include each other in a cycle" >&2
  exit 1
fi
