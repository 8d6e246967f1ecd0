# Sourced by the bench scripts that run programs side by side, after
# tests/e2e/lib.sh and with `declare -A PID`.
# on_own_x NAME CMD...: a fresh Xvfb with a tray panel, then CMD on it, with
# its own settings folder.
on_own_x() {
  local name=$1
  shift
  e2e_start_x 96
  e2e_spawn trayer --edge top --align right --widthtype pixel --width 200 --height 32 \
    --transparent false 2>/dev/null
  export APPDATA="$E2E_TMP/appdata-$name"
  mkdir -p "$APPDATA/Pimbrel"
  CONFIG="$APPDATA/Pimbrel/timer_config.json"
  printf '{"minutes": 99}' >"$CONFIG"
  sleep 0.5
  "$@" >"$E2E_TMP/$name.out" 2>&1 &
  PID[$name]=$!
  APP_PID=$! # e2e_wait_window looks for this process's window
  E2E_PIDS+=($!)
}
