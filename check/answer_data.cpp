// Reading the answer data item by item.
#include "check/answer_data.h"

namespace check {

std::string_view AnswerReader::next() {
  if (row_ >= kAnswerData.size()) return {};
  std::string_view row = kAnswerData[row_];
  std::size_t comma = row.find(',', offset_);
  std::string_view item = row.substr(offset_, comma - offset_);
  if (comma == std::string_view::npos) {
    ++row_;
    offset_ = 0;
  } else {
    offset_ = comma + 1;
  }
  return item;
}

}  // namespace check
