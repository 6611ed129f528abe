// The keyboard of the terminal backend: raw bytes decoded into keys, and the
// line editor that builds one typed line from them with its echo.
#include "console/console.h"
#include "console/console_backend.h"

namespace kirnov::console_detail {

namespace {

constexpr int kCtrlD = 0x04;
constexpr int kCtrlH = 0x08;
constexpr int kEsc = 0x1b;
constexpr int kDelete = 0x7f;
// How long the bytes of one escape sequence may lag behind its Esc.
constexpr int kSequenceWaitMs = 40;
// A control sequence longer than this is not a key; the rest is dropped
// as ordinary ignored bytes.
constexpr int kLongestSequence = 64;

bool isFinalByte(int byte) { return byte >= 0x40 && byte <= 0x7e; }

Key escapeOrSequence(const ByteSource& next) {
  const int second = next(kSequenceWaitMs);
  if (second < 0) return {KeyKind::escape};
  if (second == '[') {
    // Control sequence: parameter and intermediate bytes up to a final
    // byte in @..~.
    for (int count = 0; count < kLongestSequence; ++count) {
      const int byte = next(kSequenceWaitMs);
      if (byte < 0 || isFinalByte(byte)) break;
    }
  } else if (second == 'O') {
    next(kSequenceWaitMs);  // SS3 sequences: one more byte
  }
  return {KeyKind::ignored};
}

void takeBack(Console& console, std::string& line) {
  line.pop_back();
  console.eraseBackOne();
}

}  // namespace

Key decodeKey(const ByteSource& next) {
  const int byte = next(-1);
  if (byte == kInputEnded) return {KeyKind::endOfInput};
  if (byte == kNoByte) return {KeyKind::none};
  if (byte == '\r' || byte == '\n') return {KeyKind::enter};
  if (byte == kDelete || byte == kCtrlH) return {KeyKind::backspace};
  if (byte == kCtrlC) return {KeyKind::interrupt};
  if (byte == kCtrlD) return {KeyKind::endOfInput};
  if (byte == kEsc) return escapeOrSequence(next);
  if (isPrintableAscii(static_cast<unsigned char>(byte)))
    return {KeyKind::character, static_cast<char>(byte)};
  return {KeyKind::ignored};
}

LineStep editLine(Console& console, std::string& line, const Key& key) {
  switch (key.kind) {
    case KeyKind::character:
      if (line.size() >= kMaxTypedLine) return LineStep::dropped;
      line.push_back(key.character);
      console.writeText(std::string_view(&key.character, 1));
      return LineStep::typing;
    case KeyKind::backspace:
      if (!line.empty()) takeBack(console, line);
      return LineStep::typing;
    case KeyKind::escape:
      if (line.empty()) return LineStep::backedOut;
      while (!line.empty()) takeBack(console, line);
      return LineStep::typing;
    case KeyKind::enter:
      console.writeLineEnd();
      return LineStep::ended;
    case KeyKind::endOfInput:
      return line.empty() ? LineStep::endOfInput : LineStep::typing;
    case KeyKind::interrupt:
      return LineStep::interrupted;
    case KeyKind::ignored:
    case KeyKind::none:
      break;
  }
  return LineStep::typing;
}

}  // namespace kirnov::console_detail
