#!/usr/bin/env bash
# Plays the game in a real window on a virtual X server with real X pointer events:
# start screen -> play -> restart -> start screen -> store -> back.
# Every step waits on what the game reports (its log, line-buffered), never on a fixed sleep.
# Usage: x_window_test.sh GAME WORK_DIR
set -euo pipefail

game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/data"
log="$work/game.log"
timeout_s=120

fail() {
  echo "x_window_test: $*" >&2
  echo "--- last lines of the game's log ---" >&2
  tail -n 30 "$log" >&2 || true
  exit 1
}

for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "x_window_test: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done

pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

# A display of its own: Xvfb takes the first free number under its own lock and writes it to fd 3
# once it accepts clients, so neither a race for a number nor a server still starting can bite.
# -noreset: an X server resets when its last client leaves, and a client that connects during the
# reset is refused; the readiness check and the game's display query are such last clients.
display=""
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do
  if grep -qE '^[0-9]+$' "$work/display" 2>/dev/null && xdpyinfo -display ":$(cat "$work/display")" >/dev/null 2>&1; then
    display="$(cat "$work/display")"
    break
  fi
  kill -0 "${pids[-1]}" 2>/dev/null || break
  sleep 0.1
done
[ -n "$display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$display"
# The test command may ask SDL for its offscreen driver; this test needs the real window.
export SDL_VIDEODRIVER=x11

ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 stdbuf -oL -eL "$game" --data-dir "$work/data" --log-level info >"$log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

# Waits until the log has at least COUNT lines matching TEXT.
wait_log() {
  local text="$1" count="${2:-1}"
  local deadline=$((SECONDS + timeout_s))
  while [ $SECONDS -lt $deadline ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for '$text'"
    if [ "$(grep -cF -- "$text" "$log" || true)" -ge "$count" ]; then
      return 0
    fi
    sleep 0.1
  done
  fail "waited ${timeout_s}s for '$text' (x$count)"
}

# A press and a release at window pixel X Y (from the top-left), with real X events.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}

# Clicks at window pixel X Y until the log has COUNT lines of TEXT. Under a bare X server the focus
# follows the pointer, so the window may lose it and pause the game; a click that only resumed the
# game ("Game resumed") is followed by another, at most three in all.
press_until() {
  local x="$1" y="$2" text="$3" count="$4"
  for _ in 1 2 3; do
    local resumed
    resumed="$(grep -cF "Game resumed" "$log" || true)"
    click "$x" "$y"
    local deadline=$((SECONDS + timeout_s))
    while [ $SECONDS -lt $deadline ]; do
      kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for '$text'"
      if [ "$(grep -cF -- "$text" "$log" || true)" -ge "$count" ]; then
        return 0
      fi
      if [ "$(grep -cF "Game resumed" "$log" || true)" -gt "$resumed" ]; then
        break
      fi
      sleep 0.1
    done
    if [ "$(grep -cF "Game resumed" "$log" || true)" -le "$resumed" ]; then
      fail "waited ${timeout_s}s for '$text' (x$count) after a click at $x,$y"
    fi
  done
  fail "three clicks at $x,$y only resumed the game; '$text' (x$count) never came"
}

window=""
deadline=$((SECONDS + timeout_s))
while [ -z "$window" ] && [ $SECONDS -lt $deadline ]; do
  window="$(xdotool search --onlyvisible --name '^Marble Mob$' 2>/dev/null | head -n1 || true)"
  if grep -qF "SDL video could not start" "$log"; then
    xdpyinfo -display ":$display" >/dev/null 2>&1 && answer="answers" || answer="does not answer"
    fail "the game could not open a window on :$display (the server $answer)"
  fi
  [ -n "$window" ] || sleep 0.2
done
[ -n "$window" ] || fail "no game window appeared"
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
echo "x_window_test: window $window on $DISPLAY, ${width}x${height}"

# The start screen of the first level.
wait_log "UIStartPanel: shown" 1
# A press on the screen, away from its buttons, starts the level.
press_until $((width / 2)) $((height * 3 / 4)) "GameState -> LevelPlaying" 1
# The in-level restart button (top right) brings the start screen back.
press_until $((width - width * 86 / 750)) $((height * 100 / 1334)) "GameState -> LevelStart" 2
wait_log "UIStartPanel: shown" 2
# The store button of the ad bar (left column), then the store's close button (top right).
press_until $((width * 82 / 750)) $((height * 250 / 1334)) "UIStorePanel: shown" 1
press_until $((width - width * 80 / 750)) $((height * 110 / 1334)) "UIStorePanel: hidden" 1
# Back on the start screen, which is still waiting for its press.
if grep -qF "GameState -> LevelPlaying" <(tail -n +"$(grep -nF 'UIStorePanel: shown' "$log" | head -n1 | cut -d: -f1)" "$log"); then
  fail "a press in the store reached the start screen"
fi
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
echo "x_window_test: start screen -> play -> restart -> store -> back: passed"
