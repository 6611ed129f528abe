# The harness of the terminal tests: kirnov in an 80x25 window of a private
# tmux server, the checks counted, and the waits for what the pane shows.
# Sourced by a test script after it sets `harness` (its own name, for
# messages) and `session` (the tmux session it makes), with the program's
# path as its first argument.

kirnov=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[[ -x $kirnov ]] || { echo "$harness: $1 is not a program" >&2; exit 2; }
command -v tmux >/dev/null || { echo "$harness: tmux not found" >&2; exit 2; }

work=$(mktemp -d)
socket=kirnov-$session-$$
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

# The pane as text, one line per screen line, trailing blanks trimmed.
pane() { tmux_ capture-pane -p -t "$session"; }
pane_flag() { tmux_ display-message -p -t "$session" "#{$1}"; }

expect_equal() {
  local what=$1 expected=$2 actual=$3
  if [[ $expected == "$actual" ]]; then pass; else fail "$what: expected \"$expected\", got \"$actual\""; fi
}

# Waits up to 10 s until the pane holds the text (wait_for -E PATTERN for a
# pattern).
wait_for() {
  local deadline=$((SECONDS + 10))
  local mode=-F
  if [[ $1 == -E ]]; then
    mode=-E
    shift
  fi
  until pane 2>/dev/null | grep -q "$mode" -- "$1"; do
    if ! tmux_ has-session -t "$session" 2>/dev/null; then
      fail "the tmux session ended while waiting for \"$1\""
      return 1
    fi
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
