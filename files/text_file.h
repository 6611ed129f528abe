// Whole-file text output with CR LF line ends. A file is written to a
// temporary file in the same directory and renamed over the old one only when
// complete, so a failed or interrupted write never leaves half a file in
// place of the previous one.
#pragma once

#include <string>
#include <vector>

namespace kirnov {

// Writes the lines to path, each followed by CR LF. On any failure the
// program ends at once with kExitFileFailure and a message naming the file
// and the reason; files written before stay as they are.
void writeTextFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace kirnov
