// Standard input, output and error made safe to use before anything opens.
//
// A program started with one of descriptors 0-2 closed would hand that
// number to the next file it opens (the X connection, a page file), and a
// later message to standard error would then be written into it. Opening
// /dev/null on every closed one first keeps them apart.
#pragma once

#if defined(_WIN32)

namespace platform {
inline void open_closed_standard_streams() {}
}  // namespace platform

#else

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

inline void open_closed_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free descriptor: this one.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

}  // namespace platform

#endif
