// Closed standard streams are reopened on /dev/null before anything opens.
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child: close `closed`, reopen, then open a file; the child's status
// is 0 when every standard descriptor is /dev/null or as it was and the new
// file got a descriptor above 2.
int child_status(std::initializer_list<int> closed) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (int fd : closed) ::close(fd);
    platform::open_closed_standard_streams();
    struct stat null_status {};
    if (::stat("/dev/null", &null_status) != 0) ::_exit(10);
    for (int fd : closed) {
      struct stat status {};
      if (::fstat(fd, &status) != 0) ::_exit(20 + fd);
      if (status.st_rdev != null_status.st_rdev) ::_exit(30 + fd);
    }
    const int file = ::open("/dev/zero", O_RDONLY);
    ::_exit(file > 2 ? 0 : 40 + file);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardStreams, ClosedOnesBecomeDevNull) {
  EXPECT_EQ(child_status({0}), 0);
  EXPECT_EQ(child_status({1}), 0);
  EXPECT_EQ(child_status({2}), 0);
  EXPECT_EQ(child_status({0, 2}), 0);
  EXPECT_EQ(child_status({0, 1, 2}), 0);
}

TEST(StandardStreams, OpenOnesAreLeftAlone) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    struct stat before {};
    ::fstat(1, &before);
    platform::open_closed_standard_streams();
    struct stat after {};
    ::fstat(1, &after);
    ::_exit(before.st_ino == after.st_ino && before.st_dev == after.st_dev ? 0
                                                                           : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
