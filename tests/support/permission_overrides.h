// Root passes every permission check through the capabilities that override
// them, so a read-only directory or a write-protected file means nothing to
// it. Without those capabilities the mode bits hold for root as for any
// owner, which is how the tests of refused writes run as root, wherever the
// checkout lies.
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace kirnov {

// Drops the overriding capabilities from this process for good, also from
// the bounding set, so that a program it executes (which as root would
// otherwise get its full set back) goes without them too. False when they
// could not be dropped.
inline bool dropPermissionOverrides() {
  constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
  for (const int capability : kOverrides)
    if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) return false;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct sets[2] = {};
  if (::syscall(SYS_capget, &header, sets) != 0) return false;
  for (const int capability : kOverrides) {
    const unsigned bit = 1u << (capability % 32);
    auto& set = sets[capability / 32];
    set.effective &= ~bit;
    set.permitted &= ~bit;
    set.inheritable &= ~bit;
  }
  return ::syscall(SYS_capset, &header, sets) == 0;
}

// The check's result, run in a child process without the overriding
// capabilities; nothing when they could not be dropped there.
inline std::optional<bool> checkWithoutOverrides(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (!dropPermissionOverrides()) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
    return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

}  // namespace kirnov
