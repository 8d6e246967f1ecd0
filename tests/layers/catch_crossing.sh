# The layer check fails on each kind of crossing: a folder reaching up, and
# two folders of one level reaching across. Usage: catch_crossing.sh CHECK SRC
set -euo pipefail

check=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

bash "$check" "$src" >/dev/null 2>&1 || { echo "FAIL: the tree itself does not pass" >&2; exit 1; }

for crossing in 'dial/DialCanvas.cpp:app/PimbrelUI.h' 'tray/TrayIcon.cpp:dial/DialState.h' \
                'core/Geometry.h:dial/DisplayList.h' 'help/HelpWindow.cpp:tray/TrayIcon.h'; do
  file=${crossing%%:*}
  header=${crossing#*:}
  rm -rf "$tmp/src"
  cp -r "$src" "$tmp/src"
  printf '#include "%s"\n' "$header" >>"$tmp/src/$file"
  if bash "$check" "$tmp/src" >/dev/null 2>&1; then
    echo "FAIL: $file including $header passed the check" >&2
    exit 1
  fi
done
echo "catch_crossing: ok"
