// cubenets-export-figures OUTPUT.json: the program's tables as JSON.
//
// The file is written beside its final name and renamed into place, so a
// failed run leaves no half-written file. Exit status 0 when it was written,
// 1 when it could not be, 2 for a bad command line; a failure is one line on
// stderr.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/export_figures/figures_json.h"

namespace {

int fail(int status, const std::string& reason) {
  std::cerr << "cubenets-export-figures: " << reason << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail(2, "usage: cubenets-export-figures OUTPUT.json");
  const std::string path = argv[1];
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
      return fail(1,
                  "cannot write \"" + partial + "\": " + std::strerror(errno));
    }
    out << export_figures::figures_json().dump(2) << '\n';
    out.close();
    if (!out) {
      const std::string reason = std::strerror(errno);
      std::remove(partial.c_str());
      return fail(1, "cannot write \"" + partial + "\": " + reason);
    }
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    std::remove(partial.c_str());
    return fail(1, "cannot write \"" + path + "\": " + reason);
  }
  return 0;
}
