// Reading the answer data into edge numbers.
#include "tools/print/accepted_cuts.h"

#include <stdexcept>
#include <string_view>

#include "figures/answer_data.h"
#include "figures/edge_table.h"

namespace print {

namespace {

// Turns patterns of "0" and "1" into edge numbers. accepted_cuts() sizes its table by kAnswerData
// and takes one pattern from the reader for each slot; edges_cut_by() checks it and lists the
// places holding "1".
EdgeNumbers edges_cut_by(std::string_view pattern) {
  if (pattern.size() != figures::kEdgeCount)
    throw std::logic_error("an answer pattern is not twelve edges long");
  EdgeNumbers edges;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    // Places count from 0 and edges from 1: "110000000001" gives 1, 2, 12.
    if (pattern[k] == '1')
      edges.push_back(static_cast<int>(k) + 1);
    else if (pattern[k] != '0')
      throw std::logic_error("an answer pattern holds something not 0 or 1");
  }
  return edges;
}

}  // namespace

std::vector<std::array<EdgeNumbers, kPatternsPerNet>> accepted_cuts() {
  figures::AnswerReader reader;
  std::vector<std::array<EdgeNumbers, kPatternsPerNet>> nets(
      figures::kAnswerData.size());
  // The reader hands out patterns in sequence, so the slots must be filled net by net.
  for (auto& patterns : nets)
    for (EdgeNumbers& edges : patterns) edges = edges_cut_by(reader.next());
  return nets;
}

std::string listed(const EdgeNumbers& edges) {
  std::string text;
  for (int edge : edges) {
    if (!text.empty()) text += ", ";
    text += std::to_string(edge);
  }
  return text;
}

}  // namespace print
