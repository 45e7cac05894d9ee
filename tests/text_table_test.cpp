// The texts converted at build time are, byte for byte, the Shift_JIS texts
// the program was first written with.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "figures/texts.h"

namespace {

// The bytes as they were typed before the texts became a table.
const std::vector<std::pair<figures::Text, std::string_view>> kTyped = {
    {figures::texts::kInstruction0,
     "\x97\xa7\x95\xfb\x91\xcc\x82\xcc\x95\xd3\x82\xf0\x90\xd8\x82\xc1\x82\xc4"
     "\x81\x43\x93\x57\x8a\x4a\x90\x7d\x82\xf0\x8d\xec\x82\xe8\x82\xdc\x82\xb7"
     "\x81\x42"},
    {figures::texts::kInstruction1,
     "\x82\x50\x81\x44\x96\xe2\x91\xe8\x82\xc6\x82\xb7\x82\xe9\x93\x57\x8a\x4a"
     "\x90\x7d\x82\xf0\x83\x4e\x83\x8a\x83\x62\x83\x4e\x82\xb5\x82\xc4\x82\xad"
     "\x82\xbe\x82\xb3\x82\xa2\x81\x42"},
    {figures::texts::kInstruction2,
     "\x82\x51\x81\x44\x83\x7d\x83\x45\x83\x58\x82\xc5\x95\xd3\x82\xcc\x81\x9b"
     "\x82\xf0\x83\x4e\x83\x8a\x83\x62\x83\x4e\x82\xb7\x82\xe9\x82\xc6\x90\xd8"
     "\x82\xe9\x82\xb1\x82\xc6\x82\xaa\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81"
     "\x42"},
    {figures::texts::kQuit, "\x8f\x49\x82\xed\x82\xe8"},
    {figures::texts::kPromptLine1, "\x93\x57\x8a\x4a\x90\x7d\x82\xf0"},
    {figures::texts::kPromptLine2,
     "\x91\x49\x82\xd1\x82\xdc\x82\xb5\x82\xe5\x82\xa4"},
    {figures::texts::kCut, "\x90\xd8\x82\xe9"},
    {figures::texts::kWrong, "\x88\xe1\x82\xa2\x82\xdc\x82\xb7"},
    {figures::texts::kOk, "OK"},
};

TEST(TextTable, ConvertsToTheBytesTheProgramWasWrittenWith) {
  for (std::size_t i = 0; i < kTyped.size(); ++i)
    EXPECT_EQ(kTyped[i].first.standard, kTyped[i].second) << "text " << i;
}

// Kana only: the double-byte characters of Shift_JIS's first rows, the
// symbols, digits, hiragana and katakana (lead bytes 0x81 to 0x84); kanji
// start at 0x88.
TEST(TextTable, TheKanaColumnHoldsNoKanji) {
  for (const figures::Text* text : figures::texts::kAll) {
    const std::string_view kana = text->kana;
    for (std::size_t i = 0; i < kana.size(); ++i) {
      const auto byte = static_cast<unsigned char>(kana[i]);
      if (byte < 0x80) continue;
      EXPECT_LE(byte, 0x84) << "byte " << i << " of a kana text";
      ++i;  // its trail byte
    }
  }
}

}  // namespace
