#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# The program as a native Wayland client of a headless Weston (pixman renderer,
# screenshots with weston-screenshooter, which needs --debug), compared pixel
# for pixel with the same windows under X11 (Xvfb), at scale 1 and 2.
#
# 1. spiral-insert itself, started as on a Wayland desktop (WAYLAND_DISPLAY set,
#    an X display beside it as Xwayland would be, no QT_QPA_PLATFORM): it joins
#    Weston, not X; its app id is the desktop entry's name, whose Icon and
#    StartupWMClass agree (and, under X11, the window's class); its main window's
#    client area shows exactly the pixels it shows under X11.
# 2. spiral-insert-driver (the program with its clicks read from standard input:
#    a headless Weston has no input device) walks both windows through a run,
#    the dampers, the scheme window and back, a refused total's modal message
#    box and the title bar's close. After every step both platforms show the
#    same windows, with the same client pixels; a hidden window is gone from the
#    screen; the main window's drawing survives hiding and showing; the close
#    ends the program with status 0.
#
# A headless Weston gives no window the keyboard focus (it has no keyboard), so
# the X11 side is compared with the focus moved away from the program too: a
# focused button would draw its dotted focus frame. Windows are found in the
# compositor's screenshot wherever it placed them: placement is the
# compositor's on Wayland, and a window shown again may stand elsewhere.
#
# Usage: wayland.sh PROGRAM DRIVER FIND-WINDOW SOURCE-DIR
set -euo pipefail
PROGRAM=$1 DRIVER=$2 FIND=$3 SOURCE=$4
APP_ID=spiral-insert
DESKTOP=$SOURCE/packaging/spiral-insert.desktop
. "$SOURCE/tests/e2e/xvfb.sh"

work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "${failed:-}" ]; then
    # The screenshots and references, for a look at what differed.
    rm -rf "$work/runtime" "${TMPDIR:-/tmp}/spiral-wayland-failure"
    mv "$work" "${TMPDIR:-/tmp}/spiral-wayland-failure" && echo "screenshots kept in ${TMPDIR:-/tmp}/spiral-wayland-failure" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  failed=1
  echo "FAIL: $*" >&2
  [ -s "$work/driver.log" ] && { echo "the driver's standard error:" >&2; tail -n 20 "$work/driver.log" >&2; }
  exit 1
}
note() { echo "--- $*"; }

command -v weston >/dev/null && command -v weston-screenshooter >/dev/null ||
  fail "Debian's weston is needed (tools/setup-deps installs it)"

# ---- the two display servers ------------------------------------------------------

# An X server with no window manager: nothing takes the focus back once moved
# away. It stands in for one where it matters, the window's frame: it announces
# that windows' frames are given by _NET_FRAME_EXTENTS, and x_frame sets them.
# -noreset: the announcement outlives the clients.
x_start() {
  xvfb_start -noreset -screen 0 2048x1600x24
  pids+=("$XVFB_PID")
  xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_FRAME_EXTENTS 2>/dev/null ||
    fail "Xvfb $DISPLAY did not start"
}
# x_frame WINDOW LEFT,RIGHT,TOP,BOTTOM SCALE: the frame a window manager would
# give it, in logical pixels (X11 counts device pixels); the move makes Qt read it again.
x_frame() {
  local l r t b
  IFS=, read -r l r t b <<<"$2"
  l=$((l * $3)) r=$((r * $3)) t=$((t * $3)) b=$((b * $3))
  xprop -id "$1" -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS "$l, $r, $t, $b"
  xdotool windowmove "$1" "$l" "$t"
}
x_unfocus() { xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')"; }
# x_shot WINDOW FILE: the window's client area once two shots 0.2 s apart agree.
x_shot() {
  for _ in $(seq 20); do
    import -window "$1" "$2"
    sleep 0.2
    import -window "$1" "$2.again.png"
    compare -metric AE "$2" "$2.again.png" null: 2>/dev/null && { rm -f "$2.again.png"; return 0; }
  done
  fail "window $1 under X11 never stopped changing"
}

# weston_start SCALE: a headless Weston of 1000 x 800 logical pixels at that
# scale, with no animations, on a socket of its own; sets WESTON and WL_SOCKET.
weston_start() {
  local scale=$1
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  WL_SOCKET=wayland-spiral-$$-$scale
  cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
startup-animation=none
animation=none
close-animation=none
focus-animation=none
EOF
  weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman --width=1000 --height=800 \
    --scale="$scale" --socket="$WL_SOCKET" --debug --log="$work/weston-$scale.log" 2>/dev/null &
  WESTON=$!
  pids+=("$WESTON")
  mkdir -p "$work/shots"
  # Ready once it takes a screenshot.
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WL_SOCKET" ] &&
      (cd "$work/shots" && WAYLAND_DISPLAY=$WL_SOCKET weston-screenshooter >/dev/null 2>&1) && return 0
    sleep 0.1
  done
  fail "weston did not start: $(tail -n 5 "$work/weston-$scale.log")"
}
weston_stop() {
  kill "$WESTON" 2>/dev/null || true
  wait "$WESTON" 2>/dev/null || true
}

# wayland_shot FILE: the whole output now.
wayland_shot() {
  mkdir -p "$work/shots"
  rm -f "$work"/shots/*
  (cd "$work/shots" && WAYLAND_DISPLAY=$WL_SOCKET weston-screenshooter >/dev/null 2>&1) || fail "weston-screenshooter"
  mv "$work"/shots/wayland-screenshot-*.png "$1"
}

# expect_shown REFERENCE WHAT: the reference (a client area taken under X11) is
# somewhere on the Wayland output, every pixel the same. Retried for up to 5 s:
# the compositor shows a window once it has drawn it.
expect_shown() {
  local result
  for _ in $(seq 25); do
    wayland_shot "$work/wayland.png"
    result=$("$FIND" "$work/wayland.png" "$1") && return 0
    sleep 0.2
  done
  fail "$2: not on the Wayland output as under X11 ($result; compare wayland.png with $(basename "$1"))"
}
# expect_gone REFERENCE WHAT: no part of the output shows it any more.
expect_gone() {
  for _ in $(seq 25); do
    wayland_shot "$work/wayland.png"
    "$FIND" "$work/wayland.png" "$1" >/dev/null || return 0
    sleep 0.2
  done
  fail "$2: still shown on the Wayland output"
}

# ---- part 1: spiral-insert itself ---------------------------------------------------

x_start

for scale in 1 2; do
  note "spiral-insert at scale $scale"
  # Under X11: the reference, the window's class and its emblem.
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$PROGRAM" 2>/dev/null &
  app=$!
  pids+=("$app")
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^изменяем угол поворота$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "the X11 window did not appear"
  sleep 1
  x_unfocus
  sleep 0.5
  x_shot "$win" "$work/x11-program-$scale.png"
  wm_class=$(xprop -id "$win" WM_CLASS)
  [ "$wm_class" = "WM_CLASS(STRING) = \"$APP_ID\", \"$APP_ID\"" ] || fail "X11 window class: $wm_class"
  icons=$(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort | tr '\n' ' ')
  case $scale in
    1) [ "$icons" = "Icon (64 x 64) " ] || fail "X11 window emblem at scale 1: $icons" ;;
    # Qt's xcb hands over each size of the icon at the screen's ratio: the 128 x 128 emblem.
    2) grep -q 'Icon (128 x 128)' <<<"$icons" || fail "X11 window emblem at scale 2: $icons" ;;
  esac
  kill "$app"
  wait "$app" 2>/dev/null || true

  # Under Wayland, started as a desktop session starts it.
  weston_start "$scale"
  env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$WL_SOCKET" \
    WAYLAND_DEBUG=client "$PROGRAM" 2>"$work/wayland-debug.log" &
  app=$!
  pids+=("$app")
  expect_shown "$work/x11-program-$scale.png" "the main window of spiral-insert at scale $scale"
  xdotool search --name '^изменяем угол поворота$' >/dev/null 2>&1 && fail "the program opened an X11 window"
  # libwayland logs a request as interface@id (1.21) or interface#id (1.23).
  grep -q "xdg_toplevel[@#][0-9]*\.set_app_id(\"$APP_ID\")" "$work/wayland-debug.log" ||
    fail "app id: $(grep -o 'set_app_id([^)]*)' "$work/wayland-debug.log" || echo none)"
  if [ "$scale" = 2 ]; then
    grep -q 'wl_surface[@#][0-9]*\.set_buffer_scale(2)' "$work/wayland-debug.log" || fail "no buffer of scale 2"
  fi
  kill "$app"
  wait "$app" 2>/dev/null || true
  weston_stop
done

# The desktop entry the app id names, its emblem and the X11 class agree.
[ "$(basename "$DESKTOP" .desktop)" = "$APP_ID" ] || fail "the desktop entry is not $APP_ID.desktop"
grep -qx "Icon=$APP_ID" "$DESKTOP" || fail "the desktop entry's Icon is not $APP_ID"
grep -qx "StartupWMClass=$APP_ID" "$DESKTOP" || fail "the desktop entry's StartupWMClass is not $APP_ID"

# ---- part 2: both windows, step by step ---------------------------------------------

# Talking to the driver.
send() { echo "$*" >&"${DRV[1]}"; }
answer() {
  local line
  IFS= read -r -t 60 line <&"${DRV[0]}" || fail "the driver did not answer"
  echo "$line"
}
cmd() {
  local got
  send "$@"
  got=$(answer)
  [ "$got" = ok ] || fail "$*: $got"
}
# Prints the windows shown, one a line: "FORM WIDTHxHEIGHT ratio=R modal=M frame=L,R,T,B ID".
shown() {
  local line
  send settle
  while true; do
    line=$(answer) || exit 1
    [ "$line" = end ] && return 0
    # window NAME id=ID WxH ratio=R modal=M frame=L,R,T,B title=...
    read -r _ name id size ratio modal frame _ <<<"$line"
    echo "$name $size $ratio $modal $frame ${id#id=}"
  done
}

# checkpoint PLATFORM SCALE STEP: what both platforms must agree on after a step.
checkpoint() {
  local platform=$1 scale=$2 step=$3 name size ratio modal frame id
  local list=$work/$platform-$scale-$step.windows
  shown >"$list.full"
  if [ "$platform" = x11 ]; then
    # Each window in the frame Qt draws around it under Weston, and unfocused.
    while read -r name size ratio modal frame id; do
      x_frame "$id" "$FRAME" "$scale"
    done <"$list.full"
    x_unfocus
    shown >"$list.full" # once the windows have repainted
    while read -r name size ratio modal frame id; do
      x_shot "$id" "$work/x11-$scale-$step-$name.png"
    done <"$list.full"
  fi
  cut -d' ' -f1-5 "$list.full" | sort >"$list"
  [ "$platform" = x11 ] && return 0
  cmp -s "$list" "$work/x11-$scale-$step.windows" ||
    fail "after $step at scale $scale the windows shown differ: Wayland $(tr '\n' ';' <"$list"), X11 $(tr '\n' ';' <"$work/x11-$scale-$step.windows")"
  while read -r name _; do
    # With the message box up, the main window lies partly under it.
    [ "$step" = message ] && [ "$name" = Form1 ] && continue
    expect_shown "$work/x11-$scale-$step-$name.png" "$name after $step at scale $scale"
  done <"$list"
}

# steps PLATFORM SCALE: the walk through both windows.
steps() {
  local p=$1 s=$2
  checkpoint "$p" "$s" start
  cmd type 0
  cmd click Form1.Command1 # ПРОФИЛЬ with a refused total: a modal message box
  checkpoint "$p" "$s" message
  grep -q '^message .* modal=1 ' "$work/$p-$s-message.windows" || fail "no modal message box on $p at scale $s"
  cmd accept
  checkpoint "$p" "$s" accepted
  cmd type 360
  cmd click Form1.Command1 # ПРОФИЛЬ
  cmd finish
  cmd click Form1.Command5 # Дросселирование
  checkpoint "$p" "$s" run
  cmd click Form1.Command4 # Основная схема: the main window hides, the scheme window shows
  checkpoint "$p" "$s" scheme
  [ "$p" = wayland ] && expect_gone "$work/x11-$s-run-Form1.png" "the hidden main window at scale $s"
  cmd click Form2.Command2 # ДЫМОСОС
  checkpoint "$p" "$s" exhauster
  cmd click Form2.Command1 # Закрыть: back to the main window, its drawing intact
  checkpoint "$p" "$s" back
  if [ "$p" = wayland ]; then
    expect_gone "$work/x11-$s-exhauster-Form2.png" "the hidden scheme window at scale $s"
    expect_shown "$work/x11-$s-run-Form1.png" "the main window's drawing after hiding and showing at scale $s"
  fi
  cmd close Form1 # the title bar's close of the main window ends the program
}

# run_driver PLATFORM SCALE: the walk in a fresh driver; the driver must end with status 0.
run_driver() {
  local p=$1 s=$2 status=0
  if [ "$p" = x11 ]; then
    coproc DRV { QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$s exec "$DRIVER" 2>>"$work/driver.log"; }
  else
    coproc DRV { exec env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$WL_SOCKET" "$DRIVER" 2>>"$work/driver.log"; }
  fi
  local driver=$DRV_PID
  pids+=("$driver")
  steps "$p" "$s"
  for _ in $(seq 100); do kill -0 "$driver" 2>/dev/null || break; sleep 0.1; done
  wait "$driver" || status=$?
  [ "$status" -eq 0 ] || fail "on $p at scale $s the close ended the program with status $status"
}

# The profile's size follows the main window's outer height, title bar
# included. Under Weston, Qt draws the window's frame itself and knows its
# size; under X11 the window manager draws it. The X11 side is given the frame
# Qt draws under Weston, as a window manager with frames of that size would.
probe_frame() {
  local line
  coproc DRV { exec env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$WL_SOCKET" "$DRIVER" 2>>"$work/driver.log"; }
  local driver=$DRV_PID
  pids+=("$driver")
  shown >"$work/probe.windows"
  line=$(grep '^Form1 ' "$work/probe.windows") || fail "no main window under Weston"
  cmd close Form1
  wait "$driver" || true
  FRAME=$(cut -d' ' -f5 <<<"$line")
  FRAME=${FRAME#frame=}
}

for scale in 1 2; do
  weston_start "$scale"
  probe_frame
  note "both windows at scale $scale: X11, in a frame of $FRAME (left, right, top, bottom)"
  run_driver x11 "$scale"
  note "both windows at scale $scale: Wayland"
  run_driver wayland "$scale"
  weston_stop
done
echo "spiral-insert runs natively on Wayland, as under X11, at scale 1 and 2"
