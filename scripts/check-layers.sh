#!/usr/bin/env bash
# Fails when a file under SRC (default: src) includes a header of a folder it
# may not use. Dependencies point down only:
#   main.cpp -> app -> dial, tray, help -> core; app -> alarm -> core
set -euo pipefail

src=${1:-src}

allowed() {
  case $1 in
    core) echo "core" ;;
    alarm) echo "alarm core" ;;
    dial | tray | help) echo "$1 core" ;;
    app) echo "app dial tray help core alarm" ;;
    main) echo "app core" ;;
    *) echo "" ;;
  esac
}

# An include of a header in a folder: #include "folder/...".
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]+)/'

status=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  folder=${rel%%/*}
  [[ $rel == */* ]] || folder=main
  ok=$(allowed "$folder")
  # Bash matches each line itself: a process per line made the check slow.
  while IFS= read -r line || [[ -n $line ]]; do
    [[ $line =~ $include ]] || continue
    target=${BASH_REMATCH[1]}
    if [[ " $ok " != *" $target "* ]]; then
      echo "$rel includes $target/: $folder may use only: $ok" >&2
      status=1
    fi
  done <"$file"
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

if [[ $status -eq 0 ]]; then
  echo "include layers: ok"
fi
exit $status
