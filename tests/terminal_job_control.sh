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

harness=terminal_job_control
session=jobs
# shellcheck source=tests/tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

# The keyboard mode of the pane's terminal as it stands now: canonical
# (line) input and echo on or off.
tty_mode() {
  stty -a -F "$(pane_flag pane_tty)" | tr ' ' '\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '
}

# The title screen, cell for cell.
for ((line = 1; line <= 25; ++line)); do
  case $line in
    6) echo "        KIRNOV  :  SYSTEM PRESSURE DROP ANALYSIS CODE *******" ;;
    21) echo "                                                 VERSION 1.0 : 4/6/91" ;;
    24) echo "                        PRESS ENTER TO CONTINUE" ;;
    *) echo "" ;;
  esac
done >"$work/title"
title_shown() { diff "$work/title" <(pane | sed 's/[[:space:]]*$//') >"$work/diff"; }

# Waits for the whole title screen to be drawn afresh.
expect_title_screen() {
  if wait_until title_shown; then
    pass
  else
    fail "$1: the title screen is not drawn afresh (< expected, > shown):"
    sed 's/^/  /' "$work/diff" >&2
  fi
}

# Back from a stop: the program's own screen and keyboard mode.
expect_resumed() {
  if wait_flag alternate_on 1 && wait_for "PRESS ENTER TO CONTINUE"; then
    expect_title_screen "$1"
    expect_equal "$1: keyboard mode" "-icanon -echo " "$(tty_mode)"
  fi
}

# An interactive shell with job control, with a prompt to wait for.
tmux_ new-session -d -s "$session" -x 80 -y 25 \
  "env -i PATH=$PATH HOME=$work HISTFILE=/dev/null TERM=screen PS1='READY\$ ' bash --norc --noprofile -i"
wait_for 'READY$' || exit 1
# The program keeps the process number that sh notes for it.
tmux_ send-keys -t "$session" "cd $work; sh -c 'echo \$\$ >pid; exec $kirnov' 2>stderr.txt" Enter
if wait_flag alternate_on 1; then wait_for "PRESS ENTER TO CONTINUE"; fi

# Ctrl-Z: the program stops and the shell is back on its own screen.
tmux_ send-keys -t "$session" C-z
if wait_for "Stopped"; then
  expect_equal "main screen while stopped" "0" "$(pane_flag alternate_on)"
  expect_equal "cursor shown while stopped" "1" "$(pane_flag cursor_flag)"
  expect_equal "autowrap while stopped" "1" "$(pane_flag wrap_flag)"
  if tmux_ capture-pane -p -J -t "$session" | grep -qF "exec $kirnov"; then pass; else fail "the shell's own screen is not back"; fi
fi
tmux_ send-keys -t "$session" "fg" Enter
expect_resumed "after Ctrl-Z and fg"

# SIGTSTP sent from elsewhere: the same.
kill -TSTP "$(cat "$work/pid")"
if wait_for "Stopped"; then
  expect_equal "main screen after SIGTSTP" "0" "$(pane_flag alternate_on)"
fi
tmux_ send-keys -t "$session" "fg" Enter
expect_resumed "after SIGTSTP and fg"

# Keys work as before: Enter goes on to the disclaimer, and a typed
# character is shown once, by the program.
tmux_ send-keys -t "$session" Enter
if wait_for "DISCLAIMER"; then
  # Any echo by the terminal itself is sent when the key arrives, before
  # the program can read it; the program's own echo follows its read.
  before=$(bytes_read "$(cat "$work/pid")")
  tmux_ send-keys -t "$session" "q"
  wait_read "$(cat "$work/pid")" "$before" 1
  wait_for "q"
  expect_equal "a typed character shown once" "1" "$(pane | grep -o q | wc -l | tr -d ' ')"
fi
# Ctrl-C still ends the program; fg gives its exit status.
tmux_ send-keys -t "$session" C-c
if wait_flag alternate_on 0; then
  tmux_ send-keys -t "$session" 'echo "final=$?"' Enter
  # The typed command shows "final=" too: wait for the status itself.
  if wait_for -E "final=[0-9]"; then
    expect_equal "exit status after Ctrl-C" "final=130" "$(pane | grep -o 'final=[0-9]*' | tail -n 1)"
  fi
fi

echo "terminal job control: $checks passed, $failures failed"
((failures == 0))
