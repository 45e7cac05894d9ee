// The class record's lines, its torn-line rule and its default place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/record/record_clock.h"
#include "game/record/record_line.h"
#include "game/record/record_options.h"
#include "game/record/record_writer.h"
#include "platform/record/file_recorder.h"
#include "platform/record/record_place.h"

namespace {

// Checks the class record piece by piece, from the quoting of one cell up to the path of the file.
// Most tests run a table of inputs through one function and print the failing input. The option
// test instead passes one options struct through several calls, so each check there depends on the
// calls before it. The path test changes the process environment, and a scope guard puts the old
// values back after each case.
TEST(RecordLine, QuotesOnlyWhatNeedsIt) {
  struct Case {
    // A comma, a quote, CR or LF makes a cell quoted; spaces and non-ASCII text do not. Inner
    // quotes are doubled, so a lone quote becomes four: opening, two for the quote itself,
    // closing.
    std::string field, cell;
  } cases[] = {
      {"", ""},
      {"Aoi", "Aoi"},
      {"3年2組 12", "3年2組 12"},
      {"a,b", "\"a,b\""},
      {R"(say "hi")", R"("say ""hi""")"},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {R"(")", R"("""")"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(record::csv_field(c.field), c.cell) << c.field;
}

TEST(RecordLine, TimeWithItsOffset) {
  std::tm clock{};
  // std::tm counts years from 1900 and months from 0, so this is 2 January 2027.
  clock.tm_year = 2027 - 1900;
  clock.tm_mon = 0;
  clock.tm_mday = 2;
  clock.tm_hour = 9;
  clock.tm_min = 5;
  clock.tm_sec = 7;
  struct Case {
    // Seconds east of UTC. The clock is already local, so the offset is only appended and never
    // shifts the time: -19800 gives -05:30 after the same 09:05:07.
    long offset;
    std::string text;
  } cases[] = {
      {0, "2027-01-02T09:05:07Z"},
      {9 * 3600, "2027-01-02T09:05:07+09:00"},
      {-(5 * 3600 + 30 * 60), "2027-01-02T09:05:07-05:30"},
      {45 * 60, "2027-01-02T09:05:07+00:45"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(record::time_text(clock, c.offset), c.text) << c.offset;
}

TEST(RecordLine, AnswerAndSittingLines) {
  // The literal is split after the byte order mark because a hex escape takes every hex digit that
  // follows, and the f of "format" is one.
  EXPECT_EQ(record::file_start(),
            "\xEF\xBB\xBF"
            "format,time,event,name,net,cuts,verdict,seconds\r\n");
  // Unset fields still leave their commas, so the row keeps the header's eight cells.
  EXPECT_EQ(
      record::event_line({.time = "2000-01-01T00:00:00Z", .event = "start"}),
      "cubenets-record-1,2000-01-01T00:00:00Z,start,,,,,\r\n");
  // A given 0 seconds is written as 0, unlike the empty cell of an unset one.
  EXPECT_EQ(record::event_line({.time = "2000-01-01T00:00:05Z",
                                .event = "answer",
                                .name = "Aoi, 12",
                                .net = 11,
                                .cuts = "1 12",
                                .verdict = "pieces",
                                .seconds = 0}),
            "cubenets-record-1,2000-01-01T00:00:05Z,answer,\"Aoi, 12\",11,1 "
            "12,pieces,0\r\n");
  // Edges are numbered from 1, so entry 0 is only filler.
  const bool cut[13] = {false, true,  false, true,  false, false, false,
                        false, false, false, false, false, true};
  EXPECT_EQ(record::cut_text([&cut](int edge) { return cut[edge]; }), "1 3 12");
  EXPECT_EQ(record::cut_text([](int) { return false; }), "");
}

TEST(RecordLine, ScriptClockFrom2000) {
  using std::chrono::seconds;
  EXPECT_EQ(record::script_time(seconds(0)), "2000-01-01T00:00:00Z");
  // One day plus 1 h 1 min 1 s; the 999 ms are dropped, not rounded up.
  EXPECT_EQ(record::script_time(seconds(86400 + 3661) +
                                std::chrono::milliseconds(999)),
            "2000-01-02T01:01:01Z");
}

TEST(RecordWriter, KeepsEveryWholeLine) {
  struct Case {
    std::string content;
    // Bytes up to and including the last CRLF outside quotes. In the fifth case that is 3 for the
    // first line and 8 for the second, whose inner CRLF belongs to the cell.
    std::size_t kept;
  } cases[] = {
      {"", 0},
      {"a\r\n", 3},
      {"a\r\nb", 3},
      {"a\r\nb\r", 3},
      {"a\r\n\"b\r\nc\"\r\n", 11},  // a line end inside quotes
      {"a\r\n\"b\r\nc", 3},         // torn inside quotes
      {"a\r\n\"b\"\"\r\nc\"", 3},   // a doubled quote stays inside
      {"a\r\n\"b\"\"\"\r\nc", 10},  // ... and the cell closes after it
  };
  for (const Case& c : cases)
    EXPECT_EQ(record::whole_lines_length(c.content), c.kept) << c.content;
}

TEST(RecordOptions, WordsAndAddresses) {
  record::RecordOptions options;
  EXPECT_TRUE(record::set_record_option("--record", options));
  EXPECT_EQ(options.keep, record::RecordOptions::Keep::On);
  EXPECT_EQ(options.file, "");
  EXPECT_TRUE(record::set_record_option("--record=class.csv", options));
  EXPECT_EQ(options.file, "class.csv");
  // An empty file name is refused, while an empty name for the sitting is accepted below and still
  // sets named.
  EXPECT_FALSE(record::set_record_option("--record=", options));
  EXPECT_FALSE(record::set_record_option("--records", options));
  EXPECT_TRUE(record::set_record_option("--record-name=", options));
  EXPECT_TRUE(options.named);
  EXPECT_EQ(record::record_options_conflict(options), "");

  // A fresh struct, because the conflict is a name given without recording switched on.
  record::RecordOptions named;
  EXPECT_TRUE(record::set_record_option("--record-name=12", named));
  EXPECT_NE(record::record_options_conflict(named), "");

  record::RecordOptions page;
  EXPECT_FALSE(record::set_record_address_option("record", "0", page));
  EXPECT_EQ(page.keep, record::RecordOptions::Keep::Off);
  EXPECT_TRUE(record::set_record_address_option("record", "1", page));
  EXPECT_TRUE(record::set_record_address_option("name", "Aoi", page));
  EXPECT_EQ(page.keep, record::RecordOptions::Keep::On);
  EXPECT_EQ(page.name, "Aoi");
}

// Sets (or, for nullopt, unsets) an environment variable for one scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value)
      : name_(name) {
    // Copied into a string before the change, since setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    // An empty old_ means the variable was unset, which differs from set to "".
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Not a copy: the name must outlive the guard, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(RecordPlace, UsersDataFolder) {
  struct Case {
    std::optional<std::string> data, home;
    std::optional<std::string> path;
  } cases[] = {
      {"/data", "/home/aoi", "/data/cubenets/record.csv"},
      {"/data/", "/home/aoi", "/data/cubenets/record.csv"},
      {std::nullopt, "/home/aoi", "/home/aoi/.local/share/cubenets/record.csv"},
      {"", "/home/aoi", "/home/aoi/.local/share/cubenets/record.csv"},
      // Relative: not a data folder by the XDG rules.
      {"data", "/home/aoi", "/home/aoi/.local/share/cubenets/record.csv"},
      {std::nullopt, std::nullopt, std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    // Both guards end with each pass, so no case sees another's values.
    const ScopedVariable data("XDG_DATA_HOME", c.data);
    const ScopedVariable home("HOME", c.home);
    std::string why;
    EXPECT_EQ(platform::default_record_path(why), c.path)
        << c.data.value_or("(unset)") << " " << c.home.value_or("(unset)");
    // A reason is given exactly when there is no path.
    EXPECT_EQ(why.empty(), c.path.has_value());
  }
}

}  // namespace
