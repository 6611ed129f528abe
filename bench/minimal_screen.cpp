// The yardstick for start-up measurements: the least a C++ program can do to
// show one 80x25 screen on a terminal the way kirnov does (raw keyboard,
// alternate screen, the whole screen sent in one write), then wait for Enter
// and put the terminal back. bench/startup.sh runs it beside kirnov.
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {

void writeAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

int main() {
  termios saved{};
  const bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | IXON));
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  }
  // The same text and places as kirnov's title screen.
  std::string screen = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
  screen += "\x1b[6;1H        KIRNOV  :  SYSTEM PRESSURE DROP ANALYSIS CODE ******* ";
  screen += "\x1b[21;50HVERSION 1.0 : 4/6/91";
  screen += "\x1b[24;1H                        PRESS ENTER TO CONTINUE";
  screen += "\x1b[25;1H";
  writeAll(screen);
  char key = 0;
  while (::read(STDIN_FILENO, &key, 1) == 1 && key != '\r' && key != '\n') {
  }
  writeAll("\x1b[?7h\x1b[?25h\x1b[0m\x1b[?1049l");
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return 0;
}
