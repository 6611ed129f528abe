// The terminal backend: raw keyboard through termios, the alternate screen,
// and the painter's bytes for the cells that changed since the last refresh
// (terminal_painter.cpp), sent in one write. The terminal is put back as it
// was on every way out: the normal end, error exits, the end of input and
// the signals that end a session.
//
// Every escape sequence the program sends:
//   ESC [ ? 1049 h / l   alternate screen on / off (the user's screen is kept)
//   ESC [ ? 7 l / h      autowrap off / on: a cell written in column 80 of
//                        line 25 must never scroll the terminal
//   ESC [ ? 25 l / h     cursor hidden / shown, around cells drawn off the
//                        cursor's line
//   ESC [ 0 m            attributes reset
//   ESC [ H, ESC [ 2 J   cursor home, screen cleared (a full redraw)
//   ESC [ L ; C H        cursor to line L, column C (ESC [ L H: column 1)
//   ESC [ N A / B / C / D  cursor N lines up / down, N columns right / left
//                        (N left out when 1)
//   CR, CR LF, BS        cursor to column 1, to column 1 of the next line
//                        (never from line 25), one column left
//   ESC [ K              line cleared from the cursor to its end
// On the way out the changes are undone in the reverse order of the way in.
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "core/console_backend.h"

namespace kirnov::console_detail {

namespace {

constexpr int kCtrlC = 0x03;

// Alternate screen, autowrap off (a cell in column 80 of line 25 must never
// scroll the terminal), attributes reset, screen cleared.
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
// Autowrap back on, cursor visible, main screen back.
constexpr char kLeaveSequence[] = "\x1b[?7h\x1b[?25h\x1b[0m\x1b[?1049l";

// The descriptors of the terminal, set once when the backend starts; the
// signal handler reads them too.
int inputFd = STDIN_FILENO;
int outputFd = STDOUT_FILENO;
termios savedMode;
volatile std::sig_atomic_t terminalTaken = 0;
volatile std::sig_atomic_t windowChanged = 0;

void writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(outputFd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Async-signal-safe: only write and tcsetattr.
void giveTerminalBack() {
  if (!terminalTaken) return;
  terminalTaken = 0;
  writeAll(kLeaveSequence, sizeof kLeaveSequence - 1);
  ::tcsetattr(inputFd, TCSAFLUSH, &savedMode);
}

// A terminating signal: the terminal back, a note, and then the signal's own
// default action, so that the parent sees how the program ended.
void onEndingSignal(int signal) {
  giveTerminalBack();
  static constexpr char kNote[] = "kirnov: ended by a signal; nothing was saved\n";
  const ssize_t ignored = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
  (void)ignored;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void onWindowChange(int) { windowChanged = 1; }

void installHandlers() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(signal, &action, nullptr);
  struct sigaction resize {};
  resize.sa_handler = onWindowChange;
  sigemptyset(&resize.sa_mask);
  ::sigaction(SIGWINCH, &resize, nullptr);
  std::atexit(giveTerminalBack);
}

bool windowLargeEnough(int& columns, int& lines) {
  winsize size{};
  if (::ioctl(outputFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return true;
  columns = size.ws_col;
  lines = size.ws_row;
  return columns >= kScreenColumns && lines >= kScreenLines;
}

// A byte from the keyboard within the time (-1 waits for ever); kNoByte
// when none came, kInputEnded at the end of input.
int readByte(int timeoutMs) {
  for (;;) {
    pollfd input{inputFd, POLLIN, 0};
    const int ready = ::poll(&input, 1, timeoutMs);
    if (ready < 0) {
      if (errno == EINTR) {
        if (windowChanged) return kNoByte;
        continue;
      }
      return kInputEnded;
    }
    if (ready == 0) return kNoByte;
    unsigned char byte = 0;
    const ssize_t got = ::read(inputFd, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return kInputEnded;
  }
}

class TerminalBackend : public Backend {
 public:
  TerminalBackend() {
    ::tcgetattr(inputFd, &savedMode);
    termios raw = savedMode;
    raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | IXON | INLCR | IGNCR | ISTRIP | BRKINT));
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    installHandlers();
    ::tcsetattr(inputFd, TCSAFLUSH, &raw);
    terminalTaken = 1;
    writeAll(kEnterSequence, sizeof kEnterSequence - 1);
  }

  bool readLine(std::string& line) override {
    line.clear();
    for (;;) {
      refresh();
      switch (editLine(line, decodeKey(keyboardBytes_))) {
        case LineStep::typing:
          break;
        case LineStep::ended:
          return true;
        case LineStep::endOfInput:
          return false;
        case LineStep::interrupted:
          interrupt();
      }
    }
  }

  bool waitKey() override {
    for (;;) {
      refresh();
      const Key key = decodeKey(keyboardBytes_);
      if (key.kind == KeyKind::interrupt) interrupt();
      if (key.kind == KeyKind::endOfInput) return false;
      if (key.kind != KeyKind::none) return true;
    }
  }

  bool keyWaiting() override {
    if (!typedWhileSmall_.empty()) return true;
    pollfd input{inputFd, POLLIN, 0};
    return ::poll(&input, 1, 0) > 0;
  }

  void finish() override {
    int columns = 0;
    int lines = 0;
    if (terminalTaken && windowLargeEnough(columns, lines)) refresh();
    giveTerminalBack();
  }

 private:
  [[noreturn]] void interrupt() {
    endProgram(kExitInterrupted, "kirnov: interrupted; nothing was saved");
  }

  // Brings the terminal up to the virtual screen. A window smaller than
  // 80x25 gets a note and is waited for; after any change of the window the
  // whole screen is drawn afresh.
  void refresh() {
    int columns = 0;
    int lines = 0;
    if (windowChanged) {
      windowChanged = 0;
      fullDrawNeeded_ = true;
    }
    while (!windowLargeEnough(columns, lines)) {
      std::string note = "\x1b[H\x1b[2J";
      // Short lines: autowrap is off and the window may be narrow.
      note += "kirnov needs 80 x 25\r\nthis window: " + std::to_string(columns) + " x " +
              std::to_string(lines) + "\r\nplease enlarge it";
      writeAll(note.data(), note.size());
      fullDrawNeeded_ = true;
      windowChanged = 0;
      // Wait for the window to change; Ctrl-C still ends the program.
      while (!windowChanged) {
        const int byte = readByte(250);
        if (byte == kCtrlC) interrupt();
        if (byte == kInputEnded) return;
        if (byte >= 0) typedWhileSmall_.push_back(byte);
        if (byte == kNoByte && !windowChanged && windowLargeEnough(columns, lines)) break;
      }
      windowChanged = 0;
    }
    const std::string bytes = paintChanges(drawn_, screenState(), fullDrawNeeded_);
    fullDrawNeeded_ = false;
    drawn_ = screenState();
    writeAll(bytes.data(), bytes.size());
  }

  // The next keyboard byte: first those typed while the window was too
  // small, which the line editor gets once the screen can be seen again.
  int nextByte(int timeoutMs) {
    if (typedWhileSmall_.empty()) return readByte(timeoutMs);
    const int byte = typedWhileSmall_.front();
    typedWhileSmall_.pop_front();
    return byte;
  }

  // The terminal as the last refresh left it: blank after the clear of the
  // way in, so the first refresh sends no clear of its own.
  ScreenState drawn_;
  bool fullDrawNeeded_ = false;
  std::deque<int> typedWhileSmall_;
  const ByteSource keyboardBytes_ = [this](int timeoutMs) { return nextByte(timeoutMs); };
};

}  // namespace

std::unique_ptr<Backend> makeTerminalBackend(int input, int output) {
  if (!::isatty(input) || !::isatty(output)) return nullptr;
  inputFd = input;
  outputFd = output;
  return std::make_unique<TerminalBackend>();
}

}  // namespace kirnov::console_detail
