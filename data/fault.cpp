/*
 * Joins the path and reason of a failed write into one message.
 */
#include "data/fault.h"

namespace kirnov {

std::string writeFaultText(const FileFault& fault) {
  return "cannot write the file " + fault.path + ": " + fault.reason;
}

}  // namespace kirnov
