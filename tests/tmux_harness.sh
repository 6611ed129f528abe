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

# Every wait is for an event (text in the pane, a flag, a file, bytes read),
# up to a limit far beyond what any machine needs, so that a slow one waits
# longer instead of failing.
wait_limit=30

# Waits until the command succeeds; false after the limit.
wait_until() {
  local deadline=$((SECONDS + wait_limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# The bytes a process has read so far, all descriptors together.
bytes_read() { sed -n 's/^rchar: //p' "/proc/$1/io" 2>/dev/null || true; }

# Waits until the process has read at least COUNT bytes since it had read
# FROM. Where the system does not count them, says so and goes on.
wait_read() {
  local pid=$1 from=$2 count=$3
  if [[ -z $from ]]; then
    echo "$harness: /proc/$pid/io not readable; not waiting for the keys to be read" >&2
    return 0
  fi
  wait_until has_read "$pid" $((from + count)) || fail "waited $wait_limit s for $count bytes to be read"
}
has_read() {
  local got
  got=$(bytes_read "$1")
  [[ -n $got ]] && ((got >= $2))
}

# Waits until the pane holds the text (wait_for -E PATTERN for a pattern).
wait_for() {
  local deadline=$((SECONDS + wait_limit))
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
      fail "waited $wait_limit s for \"$1\"; the pane shows:"
      pane | sed 's/^/  |/' >&2
      return 1
    fi
    sleep 0.05
  done
}

# Waits until a pane flag has the value.
wait_flag() {
  local deadline=$((SECONDS + wait_limit))
  until [[ $(pane_flag "$1") == "$2" ]]; do
    if ((SECONDS >= deadline)); then
      fail "waited $wait_limit s for #{$1} to be $2"
      return 1
    fi
    sleep 0.05
  done
}
