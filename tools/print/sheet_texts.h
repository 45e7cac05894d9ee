// The worksheets' texts: Japanese for the children, English beside in small
// type, or either alone.
#pragma once

#include <array>
#include <string_view>

namespace print {

// Fixed wording that the sheet code reads at run time, each item kept in both languages so that
// one entry serves every language setting. The Japanese carries its step mark inside the string,
// while the English keeps its mark apart, because beside the Japanese the mark would be printed
// twice. Everything is a view onto a string literal, so the constants last for the whole run and
// copying one copies no text. The name line is described as a row of words and blanks instead,
// with a second row for sheets in English alone.
struct Bilingual {
  std::string_view japanese;  // a step's mark ("1. ", "※ ") included
  std::string_view english;
  // A step's mark on English-only sheets, where the English stands alone.
  std::string_view english_mark = {};
};

// This names the PDF in its metadata: draw_worksheets takes the English for English-only documents
// and the Japanese for the rest, bilingual ones included.
inline constexpr Bilingual kDocumentTitle = {
    .japanese = "立方体の展開図 ワークシート",
    .english = "Cube nets worksheets"};

inline constexpr Bilingual kCutoutTitle = {
    .japanese = "切り取って、立方体を作ろう",
    .english = "Cut out and make a cube"};
// The size is written out, so a sixth step fails to compile until the 5 is raised, but removing a
// step without lowering it leaves an empty entry at the end. The mark has to be changed in both
// the Japanese string and english_mark when steps are renumbered.
inline constexpr std::array<Bilingual, 5> kCutoutSteps = {{
    {.japanese = "1. 太い線にそって切り取ります。",
     .english = "Cut along the thick solid lines.",
     .english_mark = "1."},
    {.japanese = "2. 点線で山折りにします。",
     .english = "Fold along the dashed lines, print outside.",
     .english_mark = "2."},
    {.japanese = "3. 灰色ののりしろを、同じ文字の辺の内がわにはります。",
     .english = "Glue each grey tab inside the side with its letter.",
     .english_mark = "3."},
    {.japanese = "4. 色のついた面が、立方体の底になります。",
     .english = "The coloured face is the bottom of the cube.",
     .english_mark = "4."},
    {.japanese = "※ 画面とは左右が反対です。印刷した面が、立方体の外がわに"
                 "なるからです。",
     .english = "Left and right are swapped from the screen: the printed "
                "side is the outside of the cube.",
     .english_mark = "Note:"},
}};

inline constexpr Bilingual kPuzzleTitle = {
    .japanese = "どの辺を切ると、この展開図になるかな？",
    .english = "Which edges make this net?"};
// The seven in step 1 follows from the cube: it has 12 edges, and a net of 6 faces in one piece is
// held together by 5 of them, so 12 - 5 = 7 are cut.
inline constexpr std::array<Bilingual, 5> kPuzzleSteps = {{
    {.japanese = "1. 立方体の辺を7本切ると、展開図ができます。",
     .english = "Cutting seven edges unfolds the cube.",
     .english_mark = "1."},
    {.japanese = "2. 切る辺の○をぬりつぶし、その番号を□に書きましょう。",
     .english = "Colour in the circles of the edges to cut; write their "
                "numbers in the boxes.",
     .english_mark = "2."},
    {.japanese = "3. 色のついた底の面が、展開図の色の面になります。",
     .english = "The coloured bottom becomes the net's coloured face.",
     .english_mark = "3."},
    {.japanese = "4. 点線の辺は、うしろにかくれている辺です。",
     .english = "Dashed edges are hidden at the back.",
     .english_mark = "4."},
    {.japanese = "5. 展開図は、立方体を開いて色の面を下に置き、上から見た形"
                 "です。",
     .english = "The net is the cube opened flat on the desk, coloured face "
                "down, seen from above.",
     .english_mark = "5."},
}};
inline constexpr Bilingual kPuzzleAnswerRow = {.japanese = "切る辺",
                                               .english = "Edges to cut"};

inline constexpr Bilingual kAnswerTitle = {.japanese = "こたえ",
                                           .english = "Answers"};
// These notes are unnumbered in either language, so english_mark stays at its empty default.
inline constexpr std::array<Bilingual, 2> kAnswerNotes = {{
    {.japanese = "4つの切り方は、立方体を回して見た同じ切り方です。",
     .english = "The four are the same cuts, the cube turned."},
    {.japanese = "どれか1つと同じなら、正かいです。",
     .english = "Matching any one of them is right."},
}};
inline constexpr Bilingual kAnswerNetColumn = {.japanese = "展開図",
                                               .english = "Net"};
inline constexpr Bilingual kAnswerCutsColumn = {.japanese = "切る辺の番号",
                                                .english = "Edges cut"};

// The line for the child's name, class and date: words, and blanks to write
// in (a blank of width 0 takes the rest of the line).
struct NamePiece {
  // It has no default, so each piece names its kind; text matters for the two word kinds and
  // blank_mm for Blank.
  enum Kind { Japanese, English, Blank } kind;
  std::string_view text = {};
  // Words keep this 0 too, so it means "the rest of the line" only together with kind Blank.
  double blank_mm = 0;
};

// The fixed blanks take 4 x 9 = 36 mm, and the one blank without a width, after the name, gets
// what is left. Words and blanks still follow it, so their widths must be known before its own can
// be.
inline constexpr NamePiece kNameLine[] = {
    {.kind = NamePiece::Blank, .blank_mm = 9},
    {.kind = NamePiece::Japanese, .text = "年"},
    {.kind = NamePiece::Blank, .blank_mm = 9},
    {.kind = NamePiece::Japanese, .text = "組"},
    {.kind = NamePiece::English, .text = "Class"},
    {.kind = NamePiece::Japanese, .text = "　名前"},
    {.kind = NamePiece::English, .text = "Name"},
    {.kind = NamePiece::Blank},
    {.kind = NamePiece::Japanese, .text = "　"},
    {.kind = NamePiece::Blank, .blank_mm = 9},
    {.kind = NamePiece::Japanese, .text = "月"},
    {.kind = NamePiece::Blank, .blank_mm = 9},
    {.kind = NamePiece::Japanese, .text = "日"},
    {.kind = NamePiece::English, .text = "Date"},
};

// The same line on English-only sheets, its words at the Japanese's size.
inline constexpr NamePiece kEnglishNameLine[] = {
    {.kind = NamePiece::English, .text = "Class "},
    {.kind = NamePiece::Blank, .blank_mm = 18},
    {.kind = NamePiece::English, .text = "   Name "},
    {.kind = NamePiece::Blank},
    {.kind = NamePiece::English, .text = "   Date "},
    {.kind = NamePiece::Blank, .blank_mm = 30},
};

}  // namespace print
