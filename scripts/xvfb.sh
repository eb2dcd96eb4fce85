# Sourced by the scripts and tests that need a virtual display:
#   start_xvfb [WIDTHxHEIGHTxDEPTH]
# starts Xvfb on a display number the server picks itself (-displayfd), so
# that it never takes one another program is using, exports DISPLAY and sets
# XVFB_PID. A server that does not come up is reported with its own words.
start_xvfb() {
  local screen=${1:-640x480x24} log number
  log=$(mktemp)
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number" 2>"$log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$number" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$log" >&2
    kill "$XVFB_PID" 2>/dev/null || true
    rm -f "$log" "$number"
    return 1
  fi
  export DISPLAY=:$(head -n 1 "$number")
  rm -f "$log" "$number"
}
