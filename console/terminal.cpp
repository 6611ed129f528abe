// The terminal backend: raw keyboard through termios, the alternate screen,
// and the painter's bytes for the cells that changed since the last refresh
// (terminal_painter.cpp), sent in one write. The terminal is put back as it
// was on every way out: the normal end, error exits, the end of input, the
// signals that end a session, a crash (a fault signal or an abort) and an
// exception that nothing catches. A stop (Ctrl-Z) gives the terminal back to
// the shell for as long as the program is stopped; the program takes it again
// and draws the whole screen afresh when it is continued.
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
#include <exception>

#include "console/console.h"
#include "console/console_backend.h"
#include "model/pending_file.h"
#include "model/write_all.h"

namespace kirnov::console_detail {

namespace {

// Alternate screen, autowrap off (a cell in column 80 of line 25 must never
// scroll the terminal), attributes reset, screen cleared.
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
// Autowrap back on, cursor visible, main screen back.
constexpr char kLeaveSequence[] = "\x1b[?7h\x1b[?25h\x1b[0m\x1b[?1049l";

// The descriptors of the terminal and its modes, set once when the backend
// starts. They are the one state of the console kept for the whole process,
// and only because the signal, exit and terminate handlers must give the
// terminal back with async-signal-safe calls alone: a handler is handed
// nothing, so it cannot be given the console. savedMode is only ever set from
// a tcgetattr that succeeded.
int inputFd = STDIN_FILENO;
int outputFd = STDOUT_FILENO;
termios savedMode;
termios rawMode;
volatile std::sig_atomic_t terminalTaken = 0;
volatile std::sig_atomic_t windowChanged = 0;
// Set when a stop gave the terminal back: the next continue takes it again.
volatile std::sig_atomic_t takeBackOnContinue = 0;
std::terminate_handler previousTerminate = nullptr;
// The fault handlers run on a stack of their own, so that even a stack
// overflow gives the terminal back.
alignas(16) char faultStack[64 * 1024];

// A terminal that takes no more output cannot be told so: a failed write
// is dropped.
void writeToTerminal(const char* data, std::size_t size) { writeAll(outputFd, data, size); }

// Async-signal-safe: only write and tcsetattr.
void giveTerminalBack() {
  if (!terminalTaken) return;
  terminalTaken = 0;
  writeToTerminal(kLeaveSequence, sizeof kLeaveSequence - 1);
  ::tcsetattr(inputFd, TCSAFLUSH, &savedMode);
}

// After a stop: raw mode and the alternate screen again, and the whole
// screen to be drawn afresh by the next refresh, as after a change of the
// window. Only in the foreground: a job continued in the background leaves
// the terminal to the shell until it is brought to the foreground, which
// continues it once more. Async-signal-safe.
void takeTerminalAgain() {
  if (!takeBackOnContinue || terminalTaken) return;
  // A terminal without job control (not the controlling one) has no
  // foreground to wait for.
  const pid_t foreground = ::tcgetpgrp(inputFd);
  if (foreground != -1 && foreground != ::getpgrp()) return;
  takeBackOnContinue = 0;
  ::tcsetattr(inputFd, TCSAFLUSH, &rawMode);
  terminalTaken = 1;
  writeToTerminal(kEnterSequence, sizeof kEnterSequence - 1);
  windowChanged = 1;
}

// A signal that ends the program (a request to end, a fault or an abort):
// the terminal back, the temporary file of a save removed, a note, and then
// the signal's own default action, so that the parent sees how the program
// ended. A fault signal raised by the faulting instruction itself comes back
// when the instruction is retried, with the default action then.
void onEndingSignal(int signal) {
  const int savedErrno = errno;
  giveTerminalBack();
  removePendingFile();
  // The files of a save are put in place with the ending signals held
  // back, so they are either all saved or none is.
  static constexpr char kNothingSaved[] = "kirnov: ended by a signal; nothing was saved\n";
  static constexpr char kSaved[] = "kirnov: ended by a signal after the files were saved\n";
  const bool saved = filesWerePlaced();
  const ssize_t ignored = saved ? ::write(STDERR_FILENO, kSaved, sizeof kSaved - 1)
                                : ::write(STDERR_FILENO, kNothingSaved, sizeof kNothingSaved - 1);
  (void)ignored;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  errno = savedErrno;
}

void onStop(int);

void installStopHandler() {
  struct sigaction stop {};
  stop.sa_handler = onStop;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, nullptr);
}

// Ctrl-Z or SIGTSTP: the terminal back to the shell as on exit, then the
// stop itself by the default action. The program stops inside the raise
// and goes on from there when continued.
void onStop(int) {
  const int savedErrno = errno;
  if (terminalTaken) {
    giveTerminalBack();
    takeBackOnContinue = 1;
  }
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Continued, or never stopped (the system does not stop a process group
  // that no shell could continue).
  installStopHandler();
  takeTerminalAgain();
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  takeTerminalAgain();
  errno = savedErrno;
}

void onWindowChange(int) { windowChanged = 1; }

// An exception that nothing catches: the terminal back and the pending file
// removed before the previous handler names the exception and aborts.
[[noreturn]] void onTerminate() {
  giveTerminalBack();
  removePendingFile();
  if (previousTerminate) previousTerminate();
  std::abort();
}

void installHandlers() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : endingSignals()) ::sigaction(signal, &action, nullptr);

  stack_t faultStackArea{};
  faultStackArea.ss_sp = faultStack;
  faultStackArea.ss_size = sizeof faultStack;
  const bool ownStack = ::sigaltstack(&faultStackArea, nullptr) == 0;
  struct sigaction fault = action;
  if (ownStack) fault.sa_flags |= SA_ONSTACK;
  for (const int signal : crashSignals()) ::sigaction(signal, &fault, nullptr);

  installStopHandler();
  struct sigaction resume {};
  resume.sa_handler = onContinue;
  sigemptyset(&resume.sa_mask);
  ::sigaction(SIGCONT, &resume, nullptr);

  struct sigaction resize {};
  resize.sa_handler = onWindowChange;
  sigemptyset(&resize.sa_mask);
  ::sigaction(SIGWINCH, &resize, nullptr);
  // A second terminal backend (the tests make several) must not register
  // again: the handler it replaced would be its own, and an uncaught
  // exception would call it without end.
  static bool registered = false;
  if (registered) return;
  registered = true;
  std::atexit(giveTerminalBack);
  previousTerminate = std::set_terminate(onTerminate);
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
  // savedMode holds the terminal's mode as it was.
  TerminalBackend() {
    rawMode = savedMode;
    rawMode.c_iflag &= static_cast<tcflag_t>(~(ICRNL | IXON | INLCR | IGNCR | ISTRIP | BRKINT));
    rawMode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
    // Ctrl-C and Ctrl-\ arrive as keys; only the suspend key (Ctrl-Z) still
    // makes the terminal stop the program, so that the shell's job control
    // works as with any other program.
    rawMode.c_lflag |= ISIG;
    rawMode.c_cc[VINTR] = _POSIX_VDISABLE;
    rawMode.c_cc[VQUIT] = _POSIX_VDISABLE;
    rawMode.c_cc[VMIN] = 1;
    rawMode.c_cc[VTIME] = 0;
    installHandlers();
    ::tcsetattr(inputFd, TCSAFLUSH, &rawMode);
    terminalTaken = 1;
    writeToTerminal(kEnterSequence, sizeof kEnterSequence - 1);
  }

  LineRead readLine(Console& console, std::string& line, bool backOutAllowed) override {
    line.clear();
    LineLength length;
    for (;;) {
      refresh(console);
      const LineStep step = editLine(console, line, decodeKey(keyboardBytes_));
      length.after(step, line);
      switch (step) {
        case LineStep::typing:
        case LineStep::dropped:
          break;
        case LineStep::backedOut:
          if (backOutAllowed) return LineRead::backedOut;
          break;
        case LineStep::ended:
          return length.taken();
        case LineStep::endOfInput:
          return LineRead::inputEnded;
        case LineStep::interrupted:
          interrupt(console);
      }
    }
  }

  bool waitKey(Console& console) override {
    for (;;) {
      refresh(console);
      const Key key = decodeKey(keyboardBytes_);
      if (key.kind == KeyKind::interrupt) interrupt(console);
      if (key.kind == KeyKind::endOfInput) return false;
      if (key.kind != KeyKind::none) return true;
    }
  }

  void finish(Console& console) override {
    int columns = 0;
    int lines = 0;
    if (terminalTaken && windowLargeEnough(columns, lines)) refresh(console);
    giveTerminalBack();
  }

 private:
  [[noreturn]] void interrupt(Console& console) { console.interrupt(); }

  // Brings the terminal up to the virtual screen. A window smaller than
  // 80x25 gets a note and is waited for; after any change of the window the
  // whole screen is drawn afresh.
  void refresh(Console& console) {
    int columns = 0;
    int lines = 0;
    if (windowChanged) {
      windowChanged = 0;
      fullDrawNeeded_ = true;
    }
    while (!windowLargeEnough(columns, lines)) {
      std::string note = "\x1b[H\x1b[2J";
      // Short lines: autowrap is off and the window may be narrow.
      note += "kirnov needs " + std::to_string(kScreenColumns) + " x " +
              std::to_string(kScreenLines) + "\r\nthis window: " + std::to_string(columns) + " x " +
              std::to_string(lines) + "\r\nplease enlarge it";
      writeToTerminal(note.data(), note.size());
      fullDrawNeeded_ = true;
      windowChanged = 0;
      // Wait for the window to change; Ctrl-C still ends the program.
      while (!windowChanged) {
        const int byte = readByte(250);
        if (byte == kCtrlC) interrupt(console);
        if (byte == kInputEnded) return;
        if (byte >= 0) typedWhileSmall_.push_back(byte);
        if (byte == kNoByte && !windowChanged && windowLargeEnough(columns, lines)) break;
      }
      windowChanged = 0;
    }
    const std::string bytes = paintChanges(drawn_, console.screen(), fullDrawNeeded_);
    fullDrawNeeded_ = false;
    drawn_ = console.screen();
    writeToTerminal(bytes.data(), bytes.size());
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
  // A mode that cannot be read could not be put back: no raw mode then.
  if (::tcgetattr(input, &savedMode) != 0) return nullptr;
  inputFd = input;
  outputFd = output;
  return std::make_unique<TerminalBackend>();
}

}  // namespace kirnov::console_detail
