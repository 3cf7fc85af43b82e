# Helpers for scripts/e2e, sourced: an X display, the program and the simulated instrument in a
# throw-away program folder, windows found by title, keys and clicks sent through XTEST as a
# person's would be, and screenshots. Every wait is bounded and checks that the program lives.
#
# State shared by the helpers (set by scripts/e2e and the helpers themselves):
#   WM           "openbox" or "none"
#   OUT          screenshot and log folder of this window-manager run
#   SCENARIO     name of the running scenario; STEP the step within it; FAILURES_NOTED how many
#                of its checks failed without ending it
#   FOLDER       the program's folder; PROGRAM_PID, SIM_PID, LOADER_PID the running processes
#   WINDOW       the window found by the last wait_window
#   WIN_X WIN_Y WIN_W WIN_H  the client area of the window given to window_geometry

readonly REPO=$PWD
readonly MAIN_TITLE='^Kx Veltrane3( - \[.*\])?$'
readonly MESSAGE_TITLE='^Veltrane3$'   # message boxes carry the program's name (so do open menus)
readonly PYTHON=/usr/bin/python3   # the system one: python3-xlib is installed for it

# ---- Reporting ----------------------------------------------------------------------------

step() {
  STEP=$1
  echo "  [$WM] $SCENARIO: $STEP"
}

# Saves the whole screen as build/e2e/<wm>/<nn>-<scenario>-<name>.png, numbered in the order
# taken.
shot() {
  local count
  count=$(find "$OUT" -maxdepth 1 -name '*.png' | wc -l)
  import -display "$DISPLAY" -window root "$OUT/$(printf '%02d' $((count + 1)))-$SCENARIO-$1.png" 2>/dev/null || true
}

# Reports a failure naming the step; the scenario goes on.
note_failure() {
  echo "e2e FAILED [$WM] $SCENARIO, step '$STEP': $*" >&2
  shot failed
  FAILURES_NOTED=$((FAILURES_NOTED + 1))
}

end_if_failures_noted() {
  [ "$FAILURES_NOTED" -eq 0 ] || exit 1
}

# Reports a failure naming the step and ends the scenario (its subshell).
fail() {
  note_failure "$@"
  if [ -s "$OUT/veltrane-$SCENARIO.log" ]; then
    echo "    last lines of the program's output:" >&2
    tail -n 5 "$OUT/veltrane-$SCENARIO.log" | sed 's/^/      /' >&2
  fi
  exit 1
}

# ---- The display ----------------------------------------------------------------------------

# Starts Xvfb on a free display and, for WM=openbox, the window manager; exports DISPLAY.
start_display() {
  local number_file=$OUT/display-number
  : >"$number_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" >"$OUT/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local deadline=$((SECONDS + 10))
  until [ -s "$number_file" ]; do
    [ $SECONDS -lt $deadline ] && kill -0 "$XVFB_PID" 2>/dev/null || { echo "e2e: Xvfb did not start" >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$number_file")"
  # The server is ready once a client can connect.
  until xdotool getdisplaygeometry >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || { echo "e2e: Xvfb on $DISPLAY accepts no connection" >&2; return 1; }
    sleep 0.1
  done
  WM_PID=
  [ "$WM" = openbox ] || return 0
  openbox --sm-disable >"$OUT/openbox.log" 2>&1 &
  WM_PID=$!
  # The window manager is ready once it answers the desktop-count property.
  deadline=$((SECONDS + 10))
  until xdotool get_num_desktops >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || { echo "e2e: openbox did not start" >&2; return 1; }
    sleep 0.1
  done
}

stop_display() {
  local pid
  for pid in ${WM_PID:-} ${XVFB_PID:-}; do stop_process "$pid"; done
}

# Asks child process $1 to end, kills it after 5 s, and collects it.
stop_process() {
  kill "$1" 2>/dev/null || true
  local deadline=$((SECONDS + 5))
  while running "$1" && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# True while process $1 runs (an ended child stays a zombie until waited for).
running() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# ---- The program and the instrument -------------------------------------------------------

# A fresh program folder: a copy of the executable (the program's folder is where its binary
# really lies, so a symbolic link would not do) and a configuration for COM1 at 9600 baud, odd
# parity, station 1, no retries, so that failures show quickly.
make_program_folder() {
  FOLDER=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-e2e.XXXXXX")
  cp "$REPO/build/veltrane" "$FOLDER/"
  printf '%s\r\n' \
    '[COMM]' 'PORT=1' 'SPEED=9600' 'PARITY=O' 'STOP_BIT=1' 'TRANS_METHOD=RS485' 'STATION_NO=01' 'RETRY_NO=0' \
    '[SYSTEM]' 'UNIT_FLAG=0' 'SYSTEM_LANG_FLAG=0' 'LANG_FLAG=1' 'USER_INFO=Standard' 'VLN=Q426' \
    'INI_FILENAME=QLX.ini' >"$FOLDER/QLX.ini"
  mkdir -m 700 "$FOLDER/.runtime"
}

# Starts the simulated instrument on the folder's com1 link; every request it receives is
# appended to $FOLDER/<log>. SIM_STATIONS, when set, lists further stations on the line.
start_instrument() {
  SIM_LOG=$FOLDER/$1
  : >"$SIM_LOG"
  "$REPO/build/instrument-sim" --link "$FOLDER/com1" --station 1 ${SIM_STATIONS:+--stations "$SIM_STATIONS"} \
    --speed 9600 --parity O --log "$SIM_LOG" >>"$OUT/instrument-$SCENARIO.log" 2>&1 &
  SIM_PID=$!
  wait_link "$FOLDER/com1" "$SIM_PID" "the simulated instrument"
}

# Waits (at most 5 s) until simulator $2, named $3, has made its link $1.
wait_link() {
  local deadline=$((SECONDS + 5))
  until [ -L "$1" ]; do
    [ $SECONDS -lt $deadline ] && kill -0 "$2" 2>/dev/null || fail "$3 did not start"
    sleep 0.05
  done
}

# Starts the simulated firmware loader on the folder's com2 link, with its module files written
# into $FOLDER/firmware-modules, as scripts/run starts it.
start_loader() {
  "$REPO/build/loader-sim" --link "$FOLDER/com2" --demo-modules "$FOLDER/firmware-modules" \
    >>"$OUT/loader-$SCENARIO.log" 2>&1 &
  LOADER_PID=$!
  wait_link "$FOLDER/com2" "$LOADER_PID" "the simulated loader"
}

# Pulls the instrument: the simulator ends, its terminal closes and the com1 link goes.
stop_instrument() {
  [ -n "${SIM_PID:-}" ] || return 0
  stop_process "$SIM_PID"
  SIM_PID=
}

# True while the program holds terminal $1 open, as its open port does.
holds_terminal() {
  find "/proc/$PROGRAM_PID/fd" -lname "$1" 2>/dev/null | grep -q .
}

# Waits (at most 10 s) until the program has closed terminal $1.
wait_terminal_closed() {
  local deadline=$((SECONDS + 10))
  while holds_terminal "$1"; do
    require_alive
    [ $SECONDS -lt $deadline ] || fail "$2: the program still holds $1 open after 10 s"
    sleep 0.1
  done
}

start_program() {
  (cd "$FOLDER" && XDG_RUNTIME_DIR="$FOLDER/.runtime" QT_QPA_PLATFORM=xcb exec ./veltrane) \
    >"$OUT/veltrane-$SCENARIO.log" 2>&1 &
  PROGRAM_PID=$!
}

program_alive() {
  [ -n "${PROGRAM_PID:-}" ] && running "$PROGRAM_PID"
}

# Collects the ended program and sets PROGRAM_END to "exited with code N" or "ended by signal
# NAME" (SEGV, ABRT: a crash). Run in this shell, not in a command substitution: only the
# program's parent can wait for it.
collect_program_end() {
  local code=0
  wait "$PROGRAM_PID" 2>/dev/null || code=$?
  PROGRAM_PID=
  if [ "$code" -gt 128 ]; then
    PROGRAM_END="ended by signal $(kill -l $((code - 128)))"
  else
    PROGRAM_END="exited with code $code"
  fi
}

require_alive() {
  program_alive && return 0
  collect_program_end
  fail "the program $PROGRAM_END"
}

# Stops whatever the scenario left running and removes its folder.
teardown() {
  [ -z "${PROGRAM_PID:-}" ] || stop_process "$PROGRAM_PID"
  stop_instrument
  [ -z "${LOADER_PID:-}" ] || stop_process "$LOADER_PID"
  [ -n "${FOLDER:-}" ] && rm -rf "$FOLDER"
}

# Program CPU time so far in clock ticks (user + system).
cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$PROGRAM_PID/stat"
}

# ---- Windows --------------------------------------------------------------------------------

find_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# Waits (at most $3 seconds, default 10) for a shown window whose title matches $1; sets WINDOW.
wait_window() {
  local deadline=$((SECONDS + ${3:-10}))
  while :; do
    require_alive
    WINDOW=$(find_window "$1")
    [ -n "$WINDOW" ] && return 0
    [ $SECONDS -lt $deadline ] || fail "$2 (title /$1/) did not show within ${3:-10} s"
    sleep 0.1
  done
}

wait_window_gone() {
  local deadline=$((SECONDS + ${3:-10}))
  while [ -n "$(find_window "$1")" ]; do
    require_alive
    [ $SECONDS -lt $deadline ] || fail "$2 (title /$1/) still shows after ${3:-10} s"
    sleep 0.1
  done
  require_alive
}

# Waits for a window of the program other than the main window, such as an open menu; $2, when
# given, lists the windows shown already in place of the main window.
wait_popup() {
  local deadline=$((SECONDS + 5)) shown=() window
  for window in ${2:-$MAIN}; do shown+=(-e "$window"); done
  until xdotool search --onlyvisible --class veltrane 2>/dev/null | grep -qvx "${shown[@]}"; do
    require_alive
    [ $SECONDS -lt $deadline ] || fail "$1 did not open within 5 s"
    sleep 0.05
  done
}

# The program lives and shows its main window, whole on the screen; no message box is left
# open.
expect_main_window_only() {
  wait_window "$MAIN_TITLE" "the main window" 2
  expect_on_screen "$WINDOW" "the main window"
  [ -z "$(find_window "$MESSAGE_TITLE")" ] || fail "an unexpected message box shows"
}

# Window $1 with the window manager's frame around it (title bar included) lies on the screen.
# Noted as a failure, not ended: the steps after it still say whether the window works.
expect_on_screen() {
  window_geometry "$1"
  local left=0 right=0 top=0 bottom=0 extents screen_w screen_h
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^.* = //p')
  [ -z "$extents" ] || IFS=', ' read -r left right top bottom <<<"$extents"
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  local x0=$((WIN_X - left)) y0=$((WIN_Y - top)) x1=$((WIN_X + WIN_W + right)) y1=$((WIN_Y + WIN_H + bottom))
  [ "$x0" -ge 0 ] && [ "$y0" -ge 0 ] && [ "$x1" -le "$screen_w" ] && [ "$y1" -le "$screen_h" ] ||
    note_failure "$2 lies partly off the screen: frame ($x0,$y0)-($x1,$y1) on ${screen_w}x${screen_h}"
}

# The client area of window $1 in screen coordinates. xdotool's own geometry counts a window
# manager's frame twice; xwininfo gives the absolute position.
window_geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || fail "window $1 vanished"
  WIN_X=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  WIN_Y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  WIN_W=$(awk '/Width:/ {print $2}' <<<"$info")
  WIN_H=$(awk '/Height:/ {print $2}' <<<"$info")
}

# Clicks at ($2, $3) inside window $1's client area; negative offsets count from its right or
# bottom edge.
click_in() {
  window_geometry "$1"
  local x=$2 y=$3
  [ "$x" -ge 0 ] || x=$((WIN_W + x))
  [ "$y" -ge 0 ] || y=$((WIN_H + y))
  xdotool mousemove $((WIN_X + x)) $((WIN_Y + y)) click 1
}

# Gives window $1 the keyboard as a person would by clicking on it: through the window manager
# when there is one.
focus_window() {
  if [ "$WM" = openbox ]; then
    timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null || fail "window $1 could not be activated"
  else
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || fail "window $1 could not take the focus"
  fi
}

# Sends keys to window $1.
keys_to() {
  local window=$1
  shift
  focus_window "$window"
  xdotool key --delay 60 "$@"
}

# Closes window $1 as its title bar's close button would: Alt+F4 through the window manager, or
# without one the WM_DELETE_WINDOW message a window manager would send.
close_window() {
  if [ "$WM" = openbox ]; then
    keys_to "$1" alt+F4
    return
  fi
  "$PYTHON" - "$1" <<'PY' || fail "could not ask window $1 to close"
import sys
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object('window', int(sys.argv[1]))
message = protocol.event.ClientMessage(
    window=window, client_type=d.intern_atom('WM_PROTOCOLS'),
    data=(32, [d.intern_atom('WM_DELETE_WINDOW'), X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
d.flush()
PY
}

# The text of the line edit at ($2, $3) in window $1, taken as a person would take it: a click
# into it, select all, copy. The clipboard is emptied first, so a copy that failed reads empty.
copied_text() {
  : | xclip -selection clipboard
  click_in "$1" "$2" "$3"
  keys_to "$1" ctrl+a ctrl+c
  timeout 5 xclip -o -selection clipboard 2>/dev/null
}

# The line edit at ($2, $3) in window $1 shows $4 (blanks at its end aside); $5 names it.
expect_text() {
  local text
  text=$(copied_text "$1" "$2" "$3")
  text=${text%"${text##*[! ]}"}
  [ "$text" = "$4" ] || fail "$5 shows '$text', not '$4'"
}

# ---- The instrument's log -------------------------------------------------------------------

# Waits (at most $3 seconds) until the instrument has received a request starting with the hex
# bytes $1 (lower case, blank-separated, as logged).
wait_request() {
  local deadline=$((SECONDS + ${3:-10}))
  until grep -q "^$1" "$SIM_LOG"; do
    require_alive
    [ $SECONDS -lt $deadline ] || fail "$2: the instrument received no request '$1' within ${3:-10} s"
    sleep 0.05
  done
}

# Waits (at most 10 s) until no request has reached the instrument for over a second: the
# sequence that sent them has ended.
wait_instrument_quiet() {
  local deadline=$((SECONDS + 10)) size last_size=-1 quiet_since=$SECONDS
  while :; do
    require_alive
    size=$(stat -c %s "$SIM_LOG")
    if [ "$size" != "$last_size" ]; then
      last_size=$size
      quiet_since=$SECONDS
    elif [ $((SECONDS - quiet_since)) -ge 2 ]; then
      return 0
    fi
    [ $SECONDS -lt $deadline ] || fail "$1: requests still reach the instrument after 10 s"
    sleep 0.1
  done
}
