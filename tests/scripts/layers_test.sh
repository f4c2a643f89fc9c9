#!/usr/bin/env bash
# The folders are the layers: each folder includes only from the folders below
# it, and only qt/ and app/ include Qt (and the import's workbook reader
# its XML reader). A new include that points up, or Qt
# below the windows, fails here.
set -euo pipefail
root=$1
declare -A allowed=(
  [core]=""
  [ui]="core"
  [budget]="ui core"
  [cash]="budget ui core"
  [export]="ui core"
  [overview]="cash budget ui core"
  [import]="core"
  [cashimport]="import cash budget ui core"
  [qt]="overview import ui core"
  [app]="qt cashimport import export overview cash budget ui core"
)
failed=0
for folder in "${!allowed[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS=: read -r file line text; do
    target=$(sed -n 's/.*#include "\([^/"]*\)\/.*/\1/p' <<<"$text")
    [ -n "$target" ] && [ "$target" != "$folder" ] || continue
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "$file:$line: $folder/ may not include from $target/: $text"
      failed=1
    fi
  done < <(grep -rn '#include "' "$root/$folder" --include='*.h' --include='*.cpp' || true)
  if [ "$folder" != qt ] && [ "$folder" != app ]; then
    # The workbook reader of the import takes Qt Core's XML reader, and no more.
    if grep -rnE '#include <Q[A-Za-z]+>' "$root/$folder" --include='*.h' --include='*.cpp' |
      grep -vE '^[^:]*/import/xlsx_reader.cpp:[0-9]+:#include <Q(ByteArray|String|XmlStreamReader)>$'; then
      echo "$folder/ includes a Qt header: only qt/ and app/ may"
      failed=1
    fi
  fi
done
[ "$failed" -eq 0 ] && echo "every include points down"
exit "$failed"
