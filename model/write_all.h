// Writing a whole buffer to a file descriptor.
#pragma once

#include <cstddef>

namespace kirnov {

// Writes all `size` bytes, going on after short writes and interruptions by
// a signal. False, with errno set, when a write fails. Async-signal-safe:
// nothing but write is called.
bool writeAll(int fd, const char* data, std::size_t size);

}  // namespace kirnov
