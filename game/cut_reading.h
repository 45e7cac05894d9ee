// What a set of cuts does to the cube, worked out from its faces and edges:
// whether the faces fall apart, still hold together in a loop, or open flat,
// and then into which net and whether the right way up.
#pragma once

#include <array>
#include <bitset>

#include "game/net_squares.h"

namespace game {

// Bit k - 1 set: edge k is cut.
using CutSet = std::bitset<12>;

enum class CutVerdict {
  Pieces,         // the joined edges leave the faces in two or more pieces
  Loop,           // one piece, but its faces are joined round a loop
  RightNet,       // flat, into the chosen net with its base face below
  OtherNet,       // flat, into another net with its base face below
  Mirrored,       // flat, into a net turned over: the coloured face inside
  BaseElsewhere,  // flat, into a net's shape, the bottom on another square
};

struct CutReading {
  CutVerdict verdict = CutVerdict::Pieces;
  int pieces = 6;  // how many pieces the faces fall into
  // When flat: the net whose shape the cuts give, and where each face
  // (in figures::kCubeFaces order) lands, turned so that the shape lies as
  // in that net's figure, or as its mirror image left to right when only
  // turning it over makes it that net. For RightNet these are the squares
  // of the net's own figure.
  int net = 0;
  std::array<Square, 6> face_squares{};
  // The face each face was unfolded from, towards the bottom face (the
  // bottom face names itself): the joined edges as a tree.
  std::array<int, 6> unfolded_from{};
  // Faces in the order they were unfolded, the bottom face first.
  std::array<int, 6> unfolding_order{};
};

CutReading read_cuts(const CutSet& cuts, int chosen_net);

// The cut flags of the program, B(1) to B(12), as a cut set.
CutSet cuts_of(const std::array<float, 13>& flags);

}  // namespace game
