// cubenets-icon: writes the program's icon in every size, as PNG and .ico.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/icon_picture.h"
#include "tools/icon/icon_files.h"

namespace {

// Draws the icon once for each size in icon::kIconSizes and writes each drawing as its own PNG.
// The drawings are kept, because the single .ico is built from all of them at the end. The first
// write that fails stops the run with status 1, leaving the files already written in place.
constexpr const char* kUsage = "usage: cubenets-icon OUTPUT_DIR";

bool write(const std::string& path, const std::vector<unsigned char>& bytes) {
  if (auto failure = icon::write_file(path, bytes)) {
    std::fprintf(stderr, "cubenets-icon: cannot write %s: %s\n", path.c_str(),
                 failure->c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::puts(kUsage);
    return 0;
  }
  // A first character of "-" is refused as an unknown option, so a directory with such a name has
  // to be given as ./-name.
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  const std::string directory = argv[1];
  try {
    std::vector<icon::IconImage> images;
    for (int size : icon::kIconSizes) {
      images.push_back(icon::draw_icon(size));
      const std::string name =
          directory + "/cubenets-" + std::to_string(size) + ".png";
      if (!write(name, icon::png_bytes(images.back()))) return 1;
    }
    if (!write(directory + "/cubenets.ico", icon::ico_bytes(images))) return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cubenets-icon: %s\n", error.what());
    return 1;
  }
  return 0;
}
