#!/usr/bin/env bash
# Job control as a user sees it: kirnov started from an interactive shell in
# an 80x25 tmux window, stopped with Ctrl-Z and with SIGTSTP, and brought back
# with fg. While it is stopped the shell has its own screen back (not the
# program's alternate screen); after fg the program has the terminal in its
# keyboard mode again and the whole screen drawn afresh, and keys work as
# before (each shown once).
#
# usage: terminal_job_control.sh KIRNOV
set -euo pipefail

kirnov=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[[ -x $kirnov ]] || { echo "terminal_job_control: $1 is not a program" >&2; exit 2; }
command -v tmux >/dev/null || { echo "terminal_job_control: tmux not found" >&2; exit 2; }

work=$(mktemp -d)
socket=kirnov-jobs-$$
unset TMUX
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
checks=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { checks=$((checks + 1)); }

pane() { tmux_ capture-pane -p -t jobs; }
pane_flag() { tmux_ display-message -p -t jobs "#{$1}"; }
expect_equal() {
  local what=$1 expected=$2 actual=$3
  if [[ $expected == "$actual" ]]; then pass; else fail "$what: expected \"$expected\", got \"$actual\""; fi
}

# Waits up to 10 s until the pane holds the text.
wait_for() {
  local deadline=$((SECONDS + 10))
  until pane 2>/dev/null | grep -qF -- "$1"; do
    if ((SECONDS >= deadline)); then
      fail "waited 10 s for \"$1\"; the pane shows:"
      pane | sed 's/^/  |/' >&2
      return 1
    fi
    sleep 0.05
  done
}

# Waits up to 10 s until a pane flag has the value.
wait_flag() {
  local deadline=$((SECONDS + 10))
  until [[ $(pane_flag "$1") == "$2" ]]; do
    if ((SECONDS >= deadline)); then
      fail "waited 10 s for #{$1} to be $2"
      return 1
    fi
    sleep 0.05
  done
}

# The keyboard mode of the pane's terminal as it stands now: canonical
# (line) input and echo on or off.
tty_mode() {
  stty -a -F "$(pane_flag pane_tty)" | tr ' ' '\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '
}

# The title screen, cell for cell.
expect_title_screen() {
  for ((line = 1; line <= 25; ++line)); do
    case $line in
      6) echo "        KIRNOV  :  SYSTEM PRESSURE DROP ANALYSIS CODE *******" ;;
      21) echo "                                                 VERSION 1.0 : 4/6/91" ;;
      24) echo "                        PRESS ENTER TO CONTINUE" ;;
      *) echo "" ;;
    esac
  done >"$work/title"
  if diff "$work/title" <(pane | sed 's/[[:space:]]*$//') >"$work/diff"; then
    pass
  else
    fail "$1: the title screen is not drawn afresh (< expected, > shown):"
    sed 's/^/  /' "$work/diff" >&2
  fi
}

# Back from a stop: the program's own screen and keyboard mode.
expect_resumed() {
  if wait_flag alternate_on 1 && wait_for "PRESS ENTER TO CONTINUE"; then
    sleep 0.2  # the whole drawing
    expect_title_screen "$1"
    expect_equal "$1: keyboard mode" "-icanon -echo " "$(tty_mode)"
  fi
}

# An interactive shell with job control, with a prompt to wait for.
tmux_ new-session -d -s jobs -x 80 -y 25 \
  "env -i PATH=$PATH HOME=$work HISTFILE=/dev/null TERM=screen PS1='READY\$ ' bash --norc --noprofile -i"
wait_for 'READY$' || exit 1
# The program keeps the process number that sh notes for it.
tmux_ send-keys -t jobs "cd $work; sh -c 'echo \$\$ >pid; exec $kirnov' 2>stderr.txt" Enter
if wait_flag alternate_on 1; then wait_for "PRESS ENTER TO CONTINUE"; fi

# Ctrl-Z: the program stops and the shell is back on its own screen.
tmux_ send-keys -t jobs C-z
if wait_for "Stopped"; then
  expect_equal "main screen while stopped" "0" "$(pane_flag alternate_on)"
  expect_equal "cursor shown while stopped" "1" "$(pane_flag cursor_flag)"
  expect_equal "autowrap while stopped" "1" "$(pane_flag wrap_flag)"
  if tmux_ capture-pane -p -J -t jobs | grep -qF "exec $kirnov"; then pass; else fail "the shell's own screen is not back"; fi
fi
tmux_ send-keys -t jobs "fg" Enter
expect_resumed "after Ctrl-Z and fg"

# SIGTSTP sent from elsewhere: the same.
kill -TSTP "$(cat "$work/pid")"
if wait_for "Stopped"; then
  expect_equal "main screen after SIGTSTP" "0" "$(pane_flag alternate_on)"
fi
tmux_ send-keys -t jobs "fg" Enter
expect_resumed "after SIGTSTP and fg"

# Keys work as before: Enter goes on to the disclaimer, and a typed
# character is shown once, by the program.
tmux_ send-keys -t jobs Enter
if wait_for "DISCLAIMER"; then
  tmux_ send-keys -t jobs "q"
  sleep 0.3
  expect_equal "a typed character shown once" "1" "$(pane | grep -o q | wc -l | tr -d ' ')"
fi
# Ctrl-C still ends the program; fg gives its exit status.
tmux_ send-keys -t jobs C-c
if wait_flag alternate_on 0; then
  tmux_ send-keys -t jobs 'echo "final=$?"' Enter
  if wait_for "final="; then
    expect_equal "exit status after Ctrl-C" "final=130" "$(pane | grep -o 'final=[0-9]*' | tail -n 1)"
  fi
fi

echo "terminal job control: $checks passed, $failures failed"
((failures == 0))
