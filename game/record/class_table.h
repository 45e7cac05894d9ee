// The class table: from the records of many machines, one row per child
// with each net's star, tries and best time, and per net the wrong answer
// the class gave most.
//
// The browser's record page (web/record.js) works the table out the same
// way; the tests hold both to the same CSV.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/record/record_reader.h"

namespace record {

inline constexpr int kTableNets = 11;

struct NetResult {
  bool solved = false;
  int tries = 0;                    // answers given for the net
  std::optional<int> best_seconds;  // of the right answers
};

struct ChildRow {
  std::string name;  // the records' name, else the file's name
  std::array<NetResult, kTableNets> nets;
  int solved = 0;
  std::string last_time;  // of the last event read, as written
};

struct ClassTable {
  std::vector<ChildRow> rows;  // in the order the children first appear
  // Per net the wrong verdict given most (the earlier in kVerdicts on a tie),
  // None when no one answered it wrongly.
  std::array<Verdict, kTableNets> most_wrong{};
};

// Records with the same name make one row; skipped records make none.
ClassTable class_table(const std::vector<Record>& records);

// The name a record goes by: the first name in its events, else its file's
// name without the folder and ".csv".
std::string child_name(const Record& record);

// The words a teacher reads for a wrong verdict, from the aids' texts where
// they have one.
std::string_view verdict_words(Verdict verdict);

// The table for a spreadsheet: the byte-order mark, a header row, one line
// per child and a last line of the most common wrong answers, CRLF.
std::string class_table_csv(const ClassTable& table);

}  // namespace record
