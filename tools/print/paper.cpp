// Looking up a paper size by name.
#include "tools/print/paper.h"

#include <algorithm>
#include <cctype>

namespace print {

// Finds a paper by lowering the case of the typed name only, so names in kPapers must be lower
// case; an unknown name gives nullopt.
std::optional<Paper> paper_named(std::string_view name) {
  for (const Paper& paper : kPapers) {
    if (paper.name.size() == name.size() &&
        std::equal(name.begin(), name.end(), paper.name.begin(),
                   [](char a, char b) {
                     return std::tolower(static_cast<unsigned char>(a)) == b;
                   }))
      return paper;
  }
  return std::nullopt;
}

}  // namespace print
