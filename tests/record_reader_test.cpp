// The record reader: good lines read into events, every refusal naming its
// file and line, the rest of the file still read.
#include "game/record/record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/record/record_line.h"

namespace {

const std::string kHead =
    "\xEF\xBB\xBF"
    "format,time,event,name,net,cuts,verdict,seconds\r\n";
const std::string kStart =
    "cubenets-record-1,2026-11-05T10:00:00+09:00,start,3,,,,\r\n";
const std::string kAnswer =
    "cubenets-record-1,2026-11-05T10:01:00+09:00,answer,3,4,1 2 3 4 5 6 7,"
    "right,42\r\n";

// The four lines differ on purpose: a time offset ahead of UTC, one behind it and a plain Z; a
// bare name and a quoted one with a comma and doubled quotes; cuts given and cuts left out.
TEST(RecordReader, ReadsEveryFieldOfGoodLines) {
  const auto r = record::read_record_text(
      "a.csv",
      kHead + kStart + kAnswer +
          "cubenets-record-1,2026-11-05T10:02:00Z,answer,\"Sato, \"\"Ken\"\"\","
          "11,,loop,0\r\n"
          "cubenets-record-1,2026-11-05T10:03:00-05:30,end,,,,,\r\n");
  EXPECT_TRUE(r.problems.empty()) << r.problems.front();
  // Stops the test here if the count is wrong, because the checks below index into the events.
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[0].kind, record::EventKind::Start);
  EXPECT_EQ(r.events[0].name, "3");
  const record::Entry& a = r.events[1];
  EXPECT_EQ(a.kind, record::EventKind::Answer);
  EXPECT_EQ(a.line, 3);
  EXPECT_EQ(a.time, "2026-11-05T10:01:00+09:00");
  EXPECT_EQ(a.net, 4);
  EXPECT_EQ(a.cuts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(a.verdict, record::Verdict::Right);
  EXPECT_EQ(a.seconds, 42);
  EXPECT_EQ(r.events[2].name, "Sato, \"Ken\"");
  EXPECT_EQ(r.events[2].net, 11);
  // An empty cuts field on an answer is accepted and gives an empty list; it is not reported as a
  // problem.
  EXPECT_TRUE(r.events[2].cuts.empty());
  EXPECT_EQ(r.events[2].verdict, record::Verdict::Loop);
  EXPECT_EQ(r.events[3].kind, record::EventKind::End);
  EXPECT_FALSE(r.skipped);
}

TEST(RecordReader, NameHoldingALineEndKeepsTheLineNumbersTrue) {
  const auto r = record::read_record_text(
      "a.csv", kHead +
                   "cubenets-record-1,2026-11-05T10:00:00Z,start,\"a\r\nb\","
                   ",,,\r\n" +
                   "cubenets-record-1,2026-11-05T10:01:00Z,answer,,4,,right,"
                   "x\r\n");
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0].name, "a\r\nb");
  ASSERT_EQ(r.problems.size(), 1u);
  // rfind with position 0 can match only at the very start, so this checks the prefix and leaves
  // the wording after it free.
  EXPECT_EQ(r.problems[0].rfind("a.csv:4: ", 0), 0u) << r.problems[0];
}

struct BadLine {
  const char* what;
  std::string line;     // the third line of the file, after a good one
  std::string message;  // the whole problem line
};

// Each bad line is skipped alone, named by file and line; the good line
// after it is still read.
TEST(RecordReader, EachBadLineNamesFileAndLineAndIsSkipped) {
  // Ends after the name field, so a case adds only net, cuts, verdict and seconds: "4,1
  // 2,right,-3" is net 4, cuts 1 and 2, verdict right, seconds -3.
  const std::string a = "cubenets-record-1,2026-11-05T10:01:00+09:00,answer,3,";
  // Each row has a single fault, so exactly one message is expected. The cuts "1 2" pass beside
  // the verdict right: the reader checks the form of the fields, not whether those cuts really
  // solve the net.
  const std::vector<BadLine> cases = {
      {"negative seconds", a + "4,1 2,right,-3",
       "b.csv:3: seconds \"-3\" is negative; line skipped"},
      {"seconds not a number", a + "4,1 2,right,3s",
       "b.csv:3: seconds \"3s\" is not a number; line skipped"},
      {"no seconds", a + "4,1 2,right,",
       "b.csv:3: seconds \"\" is not a number; line skipped"},
      {"unknown net", a + "12,1 2,right,5",
       "b.csv:3: net \"12\" is not a net from 1 to 11; line skipped"},
      {"net zero", a + "0,1 2,right,5",
       "b.csv:3: net \"0\" is not a net from 1 to 11; line skipped"},
      {"unknown verdict", a + "4,1 2,almost,5",
       "b.csv:3: verdict \"almost\" is not right, loop, pieces, other-net, "
       "turned-over or base-elsewhere; line skipped"},
      {"unknown event",
       "cubenets-record-1,2026-11-05T10:01:00+09:00,pause,3,,,,",
       "b.csv:3: event \"pause\" is not start, answer or end; line skipped"},
      {"edges not rising", a + "4,2 1,right,5",
       "b.csv:3: cuts \"2 1\" are not edge numbers from 1 to 12, rising, one "
       "space apart; line skipped"},
      {"edge 13", a + "4,1 13,right,5",
       "b.csv:3: cuts \"1 13\" are not edge numbers from 1 to 12, rising, "
       "one space apart; line skipped"},
      {"bad time", "cubenets-record-1,yesterday,start,3,,,,",
       "b.csv:3: time \"yesterday\" is not a local time "
       "YYYY-MM-DDTHH:MM:SS+HH:MM; line skipped"},
      {"too few fields", "cubenets-record-1,2026-11-05T10:01:00Z,start",
       "b.csv:3: it has 3 fields, not 8; line skipped"},
      {"garbled format", "xx,2026-11-05T10:01:00Z,start,3,,,,",
       "b.csv:3: format \"xx\" is not cubenets-record-1; line skipped"},
      {"text after a quote", a + "4,\"1 2\"x,right,5",
       "b.csv:3: a quoted field goes on after its closing quote; line "
       "skipped"},
  };
  for (const BadLine& c : cases) {
    std::string text = kHead + kStart;
    text += c.line;
    text += "\r\n";
    text += kAnswer;
    const auto r = record::read_record_text("b.csv", text);
    ASSERT_EQ(r.problems.size(), 1u) << c.what;
    EXPECT_EQ(r.problems[0], c.message) << c.what;
    ASSERT_EQ(r.events.size(), 2u) << c.what;
    EXPECT_EQ(r.events[1].line, 4) << c.what;
    EXPECT_FALSE(r.skipped) << c.what;
  }
}

TEST(RecordReader, TornLastLineIsSkippedAndTheRestRead) {
  // Cut off in the middle of the verdict and without a line end. The missing line end is what gets
  // reported, not the unfinished verdict or the missing seconds field.
  const std::string torn =
      "cubenets-record-1,2026-11-05T10:05:00+09:00,answer,3,5,1 2,ri";
  const auto r =
      record::read_record_text("c.csv", kHead + kStart + kAnswer + torn);
  ASSERT_EQ(r.events.size(), 2u);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0],
            "c.csv:4: the last line has no line end (the file was cut short); "
            "line skipped");
  // Torn inside a quoted name too.
  const auto q = record::read_record_text(
      "c.csv",
      kHead + kStart + "cubenets-record-1,2026-11-05T10:05:00Z,start,\"Ta");
  ASSERT_EQ(q.problems.size(), 1u);
  EXPECT_EQ(q.problems[0].rfind("c.csv:3: the last line has no line end", 0),
            0u);
  EXPECT_EQ(q.events.size(), 1u);
}

// Unlike in BadLine, the text here is the whole file, header included.
struct ForeignFile {
  const char* what;
  std::string text;
  std::string message;
};

TEST(RecordReader, AFileOfAnotherKindIsSkippedWhole) {
  // In the last case a well-formed but different version number refuses the whole file, while the
  // garbled "xx" among the bad lines costs only its own line.
  const std::vector<ForeignFile> cases = {
      {"no byte-order mark",
       "format,time,event,name,net,cuts,verdict,seconds\r\n" + kStart,
       "d.csv:1: not a class record (it has no byte-order mark); file "
       "skipped"},
      {"another header",
       "\xEF\xBB\xBF"
       "name,score\r\nKen,3\r\n",
       "d.csv:1: not a class record (its first row is not "
       "format,time,event,name,net,cuts,verdict,seconds); file skipped"},
      {"empty", "",
       "d.csv:1: not a class record (it has no byte-order mark); "
       "file skipped"},
      {"another version",
       kHead + kStart +
           "cubenets-record-2,2026-11-05T10:01:00Z,answer,3,4,,"
           "right,5\r\n" +
           kAnswer,
       "d.csv:3: format \"cubenets-record-2\" is not cubenets-record-1; file "
       "skipped"},
  };
  for (const ForeignFile& c : cases) {
    const auto r = record::read_record_text("d.csv", c.text);
    EXPECT_TRUE(r.skipped) << c.what;
    EXPECT_TRUE(r.events.empty()) << c.what;
    ASSERT_EQ(r.problems.size(), 1u) << c.what;
    EXPECT_EQ(r.problems[0], c.message) << c.what;
  }
}

TEST(RecordReader, AFileThatCannotBeOpenedIsNamed) {
  const auto r = record::read_record_file("/nonexistent/e.csv");
  EXPECT_TRUE(r.skipped);
  ASSERT_EQ(r.problems.size(), 1u);
  // No line number appears, as nothing was read. The reason is the system's own text for a missing
  // file, so the comparison depends on that wording.
  EXPECT_EQ(r.problems[0],
            "cannot read /nonexistent/e.csv: No such file or directory; file "
            "skipped");
}

// The name is empty here as well, and that is accepted without a problem.
TEST(RecordReader, LineEndsOfLfAloneAreReadToo) {
  const auto r = record::read_record_text(
      "f.csv",
      "\xEF\xBB\xBF"
      "format,time,event,name,net,cuts,verdict,seconds\n"
      "cubenets-record-1,2026-11-05T10:01:00Z,answer,,2,3 4,pieces,9\n");
  EXPECT_TRUE(r.problems.empty());
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0].verdict, record::Verdict::Pieces);
  EXPECT_EQ(r.events[0].seconds, 9);
}

// The writer's lines read back as they were written, a name that needs
// quotes included.
TEST(RecordReader, ReadsBackWhatTheWriterWrites) {
  // The quotes, the comma and the line end each force the writer to quote this name, and the
  // Japanese text must come through byte for byte.
  const std::string name = "3年2組 \"あおい\", 12\nB";
  // Fields not named in an initializer keep their defaults, so the start and end lines also check
  // that what the writer puts for unset fields is accepted by the reader.
  const std::string text =
      record::file_start() +
      record::event_line({.time = "2026-11-05T10:00:00+09:00",
                          .event = "start",
                          .name = name}) +
      record::event_line({.time = "2026-11-05T10:00:41+09:00",
                          .event = "answer",
                          .name = name,
                          .net = 4,
                          .cuts = "1 2 4 7 8 9 12",
                          .verdict = "other-net",
                          .seconds = 41}) +
      record::event_line(
          {.time = "2026-11-05T10:01:00Z", .event = "end", .name = name});
  const auto r = record::read_record_text("w.csv", text);
  EXPECT_TRUE(r.problems.empty()) << r.problems.front();
  ASSERT_EQ(r.events.size(), 3u);
  for (const record::Entry& e : r.events) EXPECT_EQ(e.name, name);
  EXPECT_EQ(r.events[1].line, 4);  // the name's line end counts
  EXPECT_EQ(r.events[1].cuts, (std::vector<int>{1, 2, 4, 7, 8, 9, 12}));
  EXPECT_EQ(r.events[1].verdict, record::Verdict::OtherNet);
  EXPECT_EQ(r.events[1].seconds, 41);
  EXPECT_EQ(r.events[2].kind, record::EventKind::End);
  EXPECT_EQ(r.events[2].time, "2026-11-05T10:01:00Z");
}

}  // namespace
