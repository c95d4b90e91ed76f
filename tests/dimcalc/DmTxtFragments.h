#pragma once
// The fragments of a dimension text block as (kind, text) pairs, for the
// tests of the text path.
#include <string>
#include <utility>
#include <vector>

#include "dimeval/JsDimOut.h"

using Piece = std::pair<int, std::string>;  // kind, text
using Pieces = std::vector<Piece>;

inline const JsDmTextLine& ItemOf(const JsDimTextBndl& b, int i) {
  return static_cast<const JsDmTextLine*>(b.lines.data)[i];
}

inline std::string TextOf(const JsDmTextLine& item) {
  const JsDimVList& c = item.chars;
  return c.data ? std::string(static_cast<const char*>(c.data), static_cast<size_t>(c.count)) : std::string();
}

inline Pieces PiecesOf(const JsDimTextBndl& b) {
  Pieces out;
  for (int i = 0; i < b.lines.count; ++i) out.emplace_back(ItemOf(b, i).kind, TextOf(ItemOf(b, i)));
  return out;
}
