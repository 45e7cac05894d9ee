// The worksheets' texts: Japanese for the children, English beside in small
// type.
#pragma once

#include <array>
#include <string_view>

namespace print {

struct Bilingual {
  std::string_view japanese;
  std::string_view english;
};

inline constexpr std::string_view kDocumentTitle =
    "立方体の展開図 ワークシート";

inline constexpr Bilingual kCutoutTitle = {
    .japanese = "切り取って、立方体を作ろう",
    .english = "Cut out and make a cube"};
inline constexpr std::array<Bilingual, 4> kCutoutSteps = {{
    {.japanese = "1. 太い線にそって切り取ります。",
     .english = "Cut along the solid lines."},
    {.japanese = "2. 点線で山折りにします。",
     .english = "Fold along the dashed lines, print outside."},
    {.japanese = "3. 灰色ののりしろを、同じ文字の辺の内がわにはります。",
     .english = "Glue each grey tab inside the side with its letter."},
    {.japanese = "4. 色のついた面が、立方体の底になります。",
     .english = "The coloured face is the bottom of the cube."},
}};

inline constexpr Bilingual kPuzzleTitle = {
    .japanese = "どの辺を切ると、この展開図になるかな？",
    .english = "Which edges make this net?"};
inline constexpr std::array<Bilingual, 4> kPuzzleSteps = {{
    {.japanese = "1. 立方体の辺を7本切ると、展開図ができます。",
     .english = "Cutting seven edges unfolds the cube."},
    {.japanese = "2. 切る辺の番号に○をつけ、□に書きましょう。",
     .english = "Circle the edges to cut; write their numbers."},
    {.japanese = "3. 色のついた底の面が、展開図の色の面になります。",
     .english = "The coloured bottom becomes the net's coloured face."},
    {.japanese = "4. 点線の辺は、うしろにかくれている辺です。",
     .english = "Dashed edges are hidden at the back."},
}};
inline constexpr Bilingual kPuzzleAnswerRow = {.japanese = "切る辺",
                                               .english = "Edges to cut"};

inline constexpr Bilingual kAnswerTitle = {.japanese = "こたえ",
                                           .english = "Answers"};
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

}  // namespace print
