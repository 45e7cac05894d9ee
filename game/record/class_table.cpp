// Working out the class table from the records' answers.
#include "game/record/class_table.h"

#include <algorithm>

#include "figures/texts.h"
#include "game/record/csv_line.h"
#include "game/record/record_format.h"

namespace record {

namespace {

// The order matters twice: a verdict's position here is its column in the wrong-answer counts, and
// the earlier one wins a tie. Right and None are left out so that they are never counted as
// mistakes.
constexpr std::array<Verdict, 5> kWrongVerdicts = {
    Verdict::Loop, Verdict::Pieces, Verdict::OtherNet, Verdict::TurnedOver,
    Verdict::BaseElsewhere};

constexpr std::string_view kMostWrongRow = "いちばん多いまちがい";

// Cuts at the last slash of either kind, so paths from Windows and from elsewhere both work:
// "a/b/7.csv" gives "7". The length test keeps a file called just ".csv" from ending up with an
// empty name.
std::string file_name(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (path.size() > 4 && path.ends_with(".csv")) path.remove_suffix(4);
  return std::string(path);
}

}  // namespace

std::string child_name(const Record& record) {
  for (const Entry& event : record.events)
    if (!event.name.empty()) return event.name;
  return file_name(record.file);
}

// Right and None give an empty view, which leaves the cell blank for a net no one got wrong.
std::string_view verdict_words(Verdict verdict) {
  switch (verdict) {
    case Verdict::Loop:
      return figures::texts::kLoopLine1.standard_utf8;
    case Verdict::Pieces:
      return figures::texts::kPiecesLine1.standard_utf8;
    case Verdict::OtherNet:
      return "べつの てんかいず";
    case Verdict::TurnedOver:
      return "うらがえし";
    case Verdict::BaseElsewhere:
      return figures::texts::kBaseElsewhereLine2.standard_utf8;
    case Verdict::Right:
    case Verdict::None:
      break;
  }
  return {};
}

// Gathers tries, best times and wrong counts event by event, then works out the solved totals and
// most common mistakes once all records are in, since several records may feed one row.
ClassTable class_table(const std::vector<Record>& records) {
  ClassTable table;
  // Indexed by net - 1, then by position in kWrongVerdicts.
  std::array<std::array<int, kWrongVerdicts.size()>, kTableNets> wrong{};
  for (const Record& record : records) {
    if (record.skipped) continue;
    const std::string name = child_name(record);
    auto row = std::find_if(table.rows.begin(), table.rows.end(),
                            [&](const ChildRow& r) { return r.name == name; });
    if (row == table.rows.end()) {
      table.rows.push_back(
          {.name = name, .nets = {}, .solved = 0, .last_time = {}});
      // push_back may move the rows and invalidate the iterator, so it is taken afresh.
      row = table.rows.end() - 1;
    }
    for (const Entry& event : record.events) {
      // Compared as text: year-first, zero-padded times sort in time order as long as their
      // offsets agree.
      if (event.time > row->last_time) row->last_time = event.time;
      if (event.kind != EventKind::Answer) continue;
      // Start and end events, which have no net, are passed over above; at() throws for a net
      // outside 1 to 11.
      NetResult& net = row->nets.at(event.net - 1);
      ++net.tries;
      if (event.verdict == Verdict::Right) {
        net.solved = true;
        if (!net.best_seconds || event.seconds < *net.best_seconds)
          net.best_seconds = event.seconds;
      }
      // A right answer is not found in the list and so adds to no count.
      const auto kind = std::find(kWrongVerdicts.begin(), kWrongVerdicts.end(),
                                  event.verdict);
      if (kind != kWrongVerdicts.end())
        ++wrong.at(event.net - 1).at(kind - kWrongVerdicts.begin());
    }
  }
  for (ChildRow& row : table.rows)
    row.solved = static_cast<int>(
        std::count_if(row.nets.begin(), row.nets.end(),
                      [](const NetResult& n) { return n.solved; }));
  for (int net = 0; net < kTableNets; ++net) {
    const auto& counts = wrong.at(net);
    // max_element gives the first of equal counts: {2, 0, 2, 0, 0} picks Loop.
    const auto most = std::max_element(counts.begin(), counts.end());
    table.most_wrong.at(net) =
        *most == 0 ? Verdict::None : kWrongVerdicts.at(most - counts.begin());
  }
  return table;
}

std::string class_table_csv(const ClassTable& table) {
  std::string csv(kByteOrderMark);
  // Two cells and then three per net, 35 in all; the rows below must fill the same cells in the
  // same order.
  std::vector<std::string> cells = {"name", "solved"};
  for (int net = 1; net <= kTableNets; ++net) {
    const std::string n = "No." + std::to_string(net);
    cells.push_back(n + " ★");
    cells.push_back(n + " tries");
    cells.push_back(n + " best seconds");
  }
  csv += csv_line(cells) + "\r\n";
  for (const ChildRow& row : table.rows) {
    cells = {row.name, std::to_string(row.solved)};
    for (const NetResult& net : row.nets) {
      cells.emplace_back(net.solved ? "★" : "");
      cells.push_back(net.tries > 0 ? std::to_string(net.tries) : "");
      cells.push_back(net.best_seconds ? std::to_string(*net.best_seconds)
                                       : "");
    }
    csv += csv_line(cells) + "\r\n";
  }
  // The words go under each net's star column, with two empty cells after them to keep the columns
  // lined up.
  cells = {std::string(kMostWrongRow), ""};
  for (const Verdict verdict : table.most_wrong) {
    cells.emplace_back(verdict_words(verdict));
    cells.emplace_back();
    cells.emplace_back();
  }
  csv += csv_line(cells) + "\r\n";
  return csv;
}

}  // namespace record
