// Output files: where a path leads, and a write kept whole or not at all.
#include "platform/output_file/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Devices;
using platform::OutputFile;
using platform::OutputKind;

// Runs the output code against real files in a fresh directory for each test, which is removed
// afterwards. Tests either ask output_target where a path leads, or take an OutputFile through
// construction, write() and finish() and then inspect the directory, where names() also reveals
// leftover temporary files. Some tests change process-wide state, such as descriptor 1 or the file
// size limit, so the point at which it is put back matters.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so it needs a writable string, and dir_ is set
    // only once the directory exists.
    std::string name = (fs::temp_directory_path() / "cubenets-out-XXXXXX");
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string at(const std::string& name) const { return dir_ + "/" + name; }
  void make(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is in the file on
    // return; an existing file is truncated first.
    std::ofstream(at(name)) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(at(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      found.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, and the tests compare whole lists.
    std::sort(found.begin(), found.end());
    return found;
  }

  std::string dir_;
};

// Everything at once from a fixture folder: each path followed to the end.
TEST_F(OutputFileTest, EachPathIsFollowedToWhatAWriteWouldReach) {
  make("old.pgm", "old");
  fs::create_directories(at("deep/er"));
  make("deep/er/end.pgm", "end");
  fs::create_symlink("er/end.pgm", at("deep/hop"));  // read from deep/
  // Two hops: chain.pgm leads to deep/hop, whose own target is relative to deep/, giving
  // deep/er/end.pgm. Resolving the second hop from the top directory would miss the file.
  fs::create_symlink("deep/hop", at("chain.pgm"));
  // No directory called nowhere exists, so the expected path keeps the ".." as written instead of
  // being shortened to gone.pgm.
  fs::create_symlink("nowhere/../gone.pgm", at("dangling.pgm"));
  fs::create_symlink("loop_b", at("loop_a"));
  fs::create_symlink("loop_a", at("loop_b"));
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  const int closed = ::open("/dev/null", O_RDONLY);
  ::close(closed);  // a descriptor number that is surely not open

  // The Devices value alone decides /dev/zero, which is why it appears twice. The fifo is refused
  // even with WrittenInPlace, while the standard streams are accepted even with Refused.
  const struct {
    std::string path;
    Devices devices;
    OutputKind kind;
    std::string reached;  // the path written, or the refusal
  } cases[] = {
      {at("old.pgm"), Devices::Refused, OutputKind::Replaced, at("old.pgm")},
      {at("new.pgm"), Devices::Refused, OutputKind::NewFile, at("new.pgm")},
      {at("chain.pgm"), Devices::Refused, OutputKind::Replaced,
       at("deep/er/end.pgm")},
      {at("dangling.pgm"), Devices::Refused, OutputKind::NewFile,
       at("nowhere/../gone.pgm")},
      {at("loop_a"), Devices::Refused, OutputKind::Refused,
       "Too many levels of symbolic links"},
      {dir_, Devices::Refused, OutputKind::Refused, "Is a directory"},
      {at("pipe"), Devices::WrittenInPlace, OutputKind::Refused,
       "not a regular file"},
      {"/dev/stdout", Devices::Refused, OutputKind::Stream, "/dev/stdout"},
      {"/proc/self/fd/2", Devices::Refused, OutputKind::Stream,
       "/proc/self/fd/2"},
      {"/dev/fd/" + std::to_string(closed), Devices::Refused,
       OutputKind::Refused, "Bad file descriptor"},
      {"/dev/zero", Devices::WrittenInPlace, OutputKind::Device, "/dev/zero"},
      {"/dev/zero", Devices::Refused, OutputKind::Refused,
       "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const platform::OutputTarget target =
        platform::output_target(c.path, c.devices);
    EXPECT_EQ(target.kind, c.kind);
    EXPECT_EQ(target.kind == OutputKind::Refused ? target.refusal : target.path,
              c.reached);
  }
  EXPECT_EQ(platform::output_target("/dev/stderr", Devices::Refused).descriptor,
            2);
  // Asking for a target must only look: the file at the end of the chain and the looping links are
  // unchanged.
  EXPECT_EQ(read("deep/er/end.pgm"), "end");
  EXPECT_EQ(fs::read_symlink(at("loop_a")), "loop_b");
}

// Standard output redirected into a file is found by that file's name too,
// however the name is reached.
TEST_F(OutputFileTest, AFileThatIsStandardOutputIsItsStream) {
  make("log.txt", "");
  fs::create_symlink("log.txt", at("log_link"));
  const int saved = ::dup(1);
  ASSERT_GE(saved, 0);
  const int log = ::open(at("log.txt").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(log, 0);
  // Text still buffered for the real standard output must go out now, or it would land in log.txt
  // once descriptor 1 is switched.
  std::fflush(stdout);
  ::dup2(log, 1);
  const platform::OutputTarget by_name =
      platform::output_target(at("log.txt"), Devices::Refused);
  const platform::OutputTarget by_link =
      platform::output_target(at("log_link"), Devices::Refused);
  ::dup2(saved, 1);
  ::close(saved);
  ::close(log);
  // Checked only after descriptor 1 is restored, so that a failure message reaches the real output
  // and not the log.
  EXPECT_EQ(by_name.kind, OutputKind::Stream);
  EXPECT_EQ(by_name.descriptor, 1);
  EXPECT_EQ(by_link.kind, OutputKind::Stream);
  EXPECT_EQ(by_link.descriptor, 1);
}

TEST_F(OutputFileTest, AStreamIsWrittenWhereItStandsAndStaysOpen) {
  const int log =
      ::open(at("log.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(log, 0);
  ASSERT_EQ(::write(log, "earlier\n", 8), 8);
  {
    OutputFile output("/dev/fd/" + std::to_string(log), Devices::Refused);
    ASSERT_FALSE(output.failure()) << *output.failure();
    EXPECT_TRUE(output.write("page\n", 5));
    // finish() returns an optional error text, so false here means success, the reverse of
    // write().
    EXPECT_FALSE(output.finish());
  }
  // Writing through the same descriptor after the OutputFile is destroyed proves that its
  // destructor left the descriptor open.
  EXPECT_EQ(::write(log, "later\n", 6), 6) << "the stream was closed";
  ::close(log);
  EXPECT_EQ(read("log.txt"), "earlier\npage\nlater\n");
  EXPECT_EQ(names(), std::vector<std::string>{"log.txt"});
}

TEST_F(OutputFileTest, AnOutputNeverFinishedLeavesTheOldFileAndNothingElse) {
  make("old.pgm", "old");
  {
    OutputFile output(at("old.pgm"), Devices::Refused);
    ASSERT_FALSE(output.failure());
    EXPECT_TRUE(output.write("new", 3));
    // Two names are old.pgm and the unfinished file; leaving the block without finish() must
    // remove the second.
    EXPECT_EQ(names().size(), 2u) << "the new file is made beside the old";
  }
  EXPECT_EQ(read("old.pgm"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"old.pgm"});
}

// A write that fails only when the buffer is flushed, at the end, fails the
// output as one that fails at once does: the old file stays.
TEST_F(OutputFileTest, AWriteThatFailsLateIsAFailure) {
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write over the limit fail with an
  // error that can be reported.
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  for (const std::size_t size : {std::size_t{100}, std::size_t{100000}}) {
    SCOPED_TRACE(size);
    make("old.pgm", "old");
    std::optional<std::string> failure;
    {
      OutputFile output(at("old.pgm"), Devices::Refused);
      ASSERT_FALSE(output.failure());
      struct rlimit limited = before;
      // Only the soft limit is lowered; the hard limit stays, so an unprivileged process may raise
      // it again.
      limited.rlim_cur = 50;
      ::setrlimit(RLIMIT_FSIZE, &limited);
      // Both sizes exceed the 50-byte limit. The result of write() is left unchecked because the
      // error may show here or only at the flush; either way finish() has to report it.
      output.write(std::string(size, 'x').data(), size);
      // finish() must run while the limit is still in force, since a late flush happens inside it.
      failure = output.finish();
      ::setrlimit(RLIMIT_FSIZE, &before);
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "File too large");
    EXPECT_EQ(read("old.pgm"), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"old.pgm"});
  }
  std::signal(SIGXFSZ, previous_handler);
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsModeAndANewOneGetsTheUsual) {
  // Under a common umask such as 022 a new file would get 0644, so finding 0604 afterwards shows
  // that the old file's mode was carried over.
  make("old.pgm", "old");
  ::chmod(at("old.pgm").c_str(), 0604);
  for (const std::string name : {"old.pgm", "new.pgm"}) {
    OutputFile output(at(name), Devices::Refused);
    ASSERT_TRUE(output.write("new", 3));
    ASSERT_FALSE(output.finish());
  }
  // The umask can be read only by setting it, hence the second call that puts it back. With 022,
  // new.pgm is expected to have 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status(at("old.pgm")).permissions(), fs::perms(0604));
  EXPECT_EQ(fs::status(at("new.pgm")).permissions(), fs::perms(0666 & ~mask));
  EXPECT_EQ(read("old.pgm"), "new");
  EXPECT_EQ(names(), (std::vector<std::string>{"new.pgm", "old.pgm"}));
}

}  // namespace
