// Fuzz target: the replay script reader with arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // An exact-size copy, so a read past the end is caught.
  auto text = std::make_unique<char[]>(size);
  if (size) std::memcpy(text.get(), data, size);
  replay::ParsedScript script =
      replay::parse_script(std::string_view(text.get(), size));
  // Every line the reader accepts must hold what it promises.
  for (const replay::Line& line : script.lines) {
    if (line.line_number < 1) __builtin_trap();
    if (line.x < replay::kCoordinateMin || line.x > replay::kCoordinateMax)
      __builtin_trap();
    if (line.y < replay::kCoordinateMin || line.y > replay::kCoordinateMax)
      __builtin_trap();
  }
  for (const replay::ScriptError& error : script.errors) {
    if (error.line_number < 1 || error.message.empty()) __builtin_trap();
  }
  return 0;
}
