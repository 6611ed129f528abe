// The standard descriptors of a program that may be started with some of
// them closed (`>&-`, `2>&-`). A closed one is opened on /dev/null before
// any file is opened, so that no output or input file takes its number and
// receives text meant for the terminal.
#pragma once

namespace kirnov {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, and
// sets SIGXFSZ to be ignored, so that a write beyond the file size limit
// fails with EFBIG (reported as "File too large") instead of ending the
// program without a word. False when a closed descriptor cannot be opened.
bool prepareStandardDescriptors();

}  // namespace kirnov
