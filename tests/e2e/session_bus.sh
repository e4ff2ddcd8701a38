# A desktop session's message bus for a test, in a private runtime folder, as a login gives one.
#   start_session_bus FOLDER   makes FOLDER/runtime, starts the bus there and exports
#                              XDG_RUNTIME_DIR and DBUS_SESSION_BUS_ADDRESS; fails when the bus
#                              cannot start
#   stop_session_bus           ends the bus started by start_session_bus

SESSION_BUS_PID=""

start_session_bus() {
  local folder="$1"
  mkdir -m 700 "$folder/runtime"
  export XDG_RUNTIME_DIR="$folder/runtime"
  dbus-daemon --session --nofork --print-address=3 3>"$folder/bus_address" >"$folder/bus.log" 2>&1 &
  SESSION_BUS_PID=$!
  for _ in $(seq 100); do
    [ -s "$folder/bus_address" ] || ! kill -0 "$SESSION_BUS_PID" 2>/dev/null && break
    sleep 0.1
  done
  [ -s "$folder/bus_address" ] || return 1
  DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$folder/bus_address")"
  export DBUS_SESSION_BUS_ADDRESS
}

stop_session_bus() {
  if [ -n "$SESSION_BUS_PID" ]; then
    kill "$SESSION_BUS_PID" 2>/dev/null
    wait "$SESSION_BUS_PID" 2>/dev/null
    SESSION_BUS_PID=""
  fi
}
