// Placeholder until this file is built.
#include "core/reader.h"

namespace kirnov {

ReadStatus Reader::readNumber(double& value) { value = 0; return ReadStatus::ok; }
ReadStatus Reader::readInteger(std::int16_t& value) { value = 0; return ReadStatus::ok; }
char Reader::readAnswer() { return kLineEnd; }
std::string Reader::readText(std::size_t) { return {}; }
void Reader::endLine() {}
bool Reader::ensureLine() { return false; }
// Both objects are function statics: source is constructed first because reader is built on it,
// and each call returns the same Reader, so its callers share one input state.
Reader& keyboard() { static struct : LineSource { bool nextLine(std::string&) override { return false; } } source; static Reader reader(source); return reader; }

void resetKeyboard() {}

}  // namespace kirnov
