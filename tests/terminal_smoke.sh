#!/usr/bin/env bash
# The terminal backend as a user sees it: kirnov in an 80x25 tmux window on a
# private tmux server. Checks the title screen cell for cell, the disclaimer
# after Enter, keys typed while the window is too small, and that Ctrl-C
# ends the program with the terminal put back as it was (keyboard mode, main
# screen, cursor shown, autowrap on); then the same for runs ended by
# SIGTERM, by SIGSEGV and by SIGABRT (a crash and an abort), each of which
# must still end the program by its signal.
#
# usage: terminal_smoke.sh KIRNOV
set -euo pipefail

harness=terminal_smoke
session=smoke
# shellcheck source=tests/tmux_harness.sh
source "$(dirname "$0")/tmux_harness.sh"

# Waits until the file exists, with something in it.
wait_for_file() {
  wait_until test -s "$1" || { fail "waited $wait_limit s for $1"; return 1; }
}

# The pane must be exactly the 25 lines that screen_of makes of the pairs.
expect_screen() {
  local what=$1
  shift
  if diff <(screen_of "$@") <(pane | sed 's/[[:space:]]*$//') >"$work/diff"; then
    pass
  else
    fail "$what differs from the expected screen (< expected, > shown):"
    sed 's/^/  /' "$work/diff" >&2
  fi
}

# 25 screen lines from "N:TEXT" pairs, every other line empty.
screen_of() {
  local -a lines
  local line
  for ((line = 1; line <= 25; ++line)); do lines[line]=""; done
  for pair in "$@"; do lines[${pair%%:*}]=${pair#*:}; done
  for ((line = 1; line <= 25; ++line)); do printf '%s\n' "${lines[line]}"; done
}

# The session runs a small script that keeps the window open after kirnov
# ends and notes the terminal mode before and after it.
cat >"$work/session.sh" <<SESSION
#!/bin/sh
cd "$work"
ulimit -c 0
stty -g >mode.before
sh -c 'echo \$\$ >pid.1; exec "\$0"' "$kirnov" 2>stderr.txt
echo \$? >status.txt
stty -g >mode.after
echo "SESSION OVER"
while [ ! -f second.go ]; do sleep 0.05; done
# The second run in the background of this shell, keeping the terminal as
# its input, so that its process number can be noted for the signal.
exec 3<&0
"$kirnov" <&3 3<&- 2>stderr2.txt &
echo \$! >pid2.txt
wait \$!
echo \$? >status2.txt
stty -g >mode.after2
echo "SECOND RUN OVER"
for run in 3 4; do
  while [ ! -f go.\$run ]; do sleep 0.05; done
  "$kirnov" <&3 3<&- 2>stderr.\$run &
  echo \$! >pid.\$run
  wait \$!
  echo \$? >status.\$run
  stty -g >mode.after.\$run
  echo "RUN \$run OVER"
done
exec sleep 600
SESSION
chmod +x "$work/session.sh"

tmux_ new-session -d -s "$session" -x 80 -y 25 "$work/session.sh"

# Title screen.
if wait_for "PRESS ENTER TO CONTINUE"; then
  expect_screen "title screen" \
    "6:        KIRNOV  :  SYSTEM PRESSURE DROP ANALYSIS CODE *******" \
    "21:                                                 VERSION 1.0 : 4/6/91" \
    "24:                        PRESS ENTER TO CONTINUE"
  expect_equal "cursor on the title screen (column,line from 0)" "0,24" \
    "$(pane_flag cursor_x),$(pane_flag cursor_y)"
  expect_equal "alternate screen while running" "1" "$(pane_flag alternate_on)"
fi

# Disclaimer after Enter.
tmux_ send-keys -t "$session" Enter
if wait_for "DISCLAIMER"; then
  shown=$(pane)
  expect_equal "disclaimer heading on line 6" "                                   DISCLAIMER" \
    "$(sed -n 6p <<<"$shown" | sed 's/[[:space:]]*$//')"
  expect_equal "disclaimer's continue line 21" "                             PRESS ENTER TO CONTINUE" \
    "$(sed -n 21p <<<"$shown" | sed 's/[[:space:]]*$//')"
  if grep -qF "KIRNOV  :" <<<"$shown"; then fail "the title is still on the disclaimer screen"; else pass; fi
fi

# Keys typed while the window is too small are kept: 0.03 typed, the window
# shrunk to 70x20 (kirnov asks for a larger one), 61 typed, the window
# enlarged again; the line reads 0.0361 and Enter takes it.
tmux_ send-keys -t "$session" Enter
if wait_for "WOULD YOU LIKE TO"; then
  tmux_ send-keys -t "$session" A Enter
  if wait_for "ENTER FLUID VISCOSITY"; then
    tmux_ send-keys -t "$session" -l 0.03
    wait_for "= 0.03"
    tmux_ resize-window -t "$session" -x 70 -y 20
    if wait_for "please enlarge it"; then
      # The keys reach kirnov while the window is still small: it has read
      # them before the window is enlarged.
      before=$(bytes_read "$(cat "$work/pid.1")")
      tmux_ send-keys -t "$session" -l 61
      wait_read "$(cat "$work/pid.1")" "$before" 2
      tmux_ resize-window -t "$session" -x 80 -y 25
      wait_for "ENTER FLUID VISCOSITY" && tmux_ send-keys -t "$session" Enter
      if wait_for "ENTER FLUID DENSITY"; then
        expect_equal "viscosity line after the small window" \
          "         1.)  ENTER FLUID VISCOSITY (lbm/in*s) = 0.0361" \
          "$(pane | sed -n 5p | sed 's/[[:space:]]*$//')"
      fi
    fi
  fi
fi

# Ctrl-C ends the program and gives the terminal back.
tmux_ send-keys -t "$session" C-c
if wait_for "SESSION OVER"; then
  expect_equal "exit status after Ctrl-C" "130" "$(cat "$work/status.txt")"
  expect_equal "terminal mode after the program" "$(cat "$work/mode.before")" "$(cat "$work/mode.after")"
  expect_equal "alternate screen after the program" "0" "$(pane_flag alternate_on)"
  expect_equal "cursor shown after the program" "1" "$(pane_flag cursor_flag)"
  expect_equal "autowrap after the program" "1" "$(pane_flag wrap_flag)"
  if pane | grep -qF "DISCLAIMER"; then fail "the program's screen is left on the terminal"; else pass; fi
  if grep -qF "interrupted" "$work/stderr.txt"; then pass; else fail "no note of the interruption on standard error"; fi
fi

# SIGTERM ends the second run by the signal, with the terminal given back.
touch "$work/second.go"
if wait_for "PRESS ENTER TO CONTINUE"; then
  kill -TERM "$(cat "$work/pid2.txt")"
  if wait_for "SECOND RUN OVER"; then
    expect_equal "exit status after SIGTERM" "143" "$(cat "$work/status2.txt")"
    expect_equal "terminal mode after SIGTERM" "$(cat "$work/mode.before")" \
      "$(cat "$work/mode.after2")"
    expect_equal "alternate screen after SIGTERM" "0" "$(pane_flag alternate_on)"
    expect_equal "cursor shown after SIGTERM" "1" "$(pane_flag cursor_flag)"
    if grep -qF "ended by a signal" "$work/stderr2.txt"; then pass; else fail "no note of the signal"; fi
  fi
fi

# A crash (SIGSEGV) and an abort (SIGABRT): the terminal given back all the
# same, and the program ended by the signal itself (128 + its number).
run=3
for signal in SEGV ABRT; do
  touch "$work/go.$run"
  if wait_for "PRESS ENTER TO CONTINUE" && wait_for_file "$work/pid.$run"; then
    kill -"$signal" "$(cat "$work/pid.$run")"
    if wait_for "RUN $run OVER"; then
      expect_equal "exit status after SIG$signal" "$((128 + $(kill -l "$signal")))" \
        "$(cat "$work/status.$run")"
      expect_equal "terminal mode after SIG$signal" "$(cat "$work/mode.before")" \
        "$(cat "$work/mode.after.$run")"
      expect_equal "alternate screen after SIG$signal" "0" "$(pane_flag alternate_on)"
      expect_equal "cursor shown after SIG$signal" "1" "$(pane_flag cursor_flag)"
      expect_equal "autowrap after SIG$signal" "1" "$(pane_flag wrap_flag)"
      if grep -qF "ended by a signal" "$work/stderr.$run"; then pass; else fail "no note of SIG$signal"; fi
    fi
  fi
  run=$((run + 1))
done

echo "terminal smoke: $checks passed, $failures failed"
((failures == 0))
