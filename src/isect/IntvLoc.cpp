// Interval location words and the interval record of a segmented cut
// pre-edge.
#include "isect/IntvLoc.h"

#include <algorithm>

#include "table/TopoInit.h"

// Prints interval locations and keeps the coincidence lists of a cut pre-edge interval free of
// duplicates. The Add methods search the list before they insert, and the two for boundary
// pre-edges also set the location to ON. Dump prints the location word first and then the lists
// that apply to it.
void IntvLocPrint(std::FILE* out, int loc) {
  if (!out) return;
  const char* word = " UNKNOWN";
  switch (loc) {
    case JK_LOC_END: word = " END"; break;
    case JK_LOC_IN: word = " IN"; break;
    case JK_LOC_OUT: word = " OUT"; break;
    case JK_LOC_ON: word = " ON"; break;
    case JK_LOC_TINY: word = "TINY"; break;
    default: break;
  }
  std::fprintf(out, "%s\n", word);
}

bool JkXRefListHas(const std::vector<JsXRef2>& list, const JsXRef2& x) {
  return std::any_of(list.begin(), list.end(), [&](const JsXRef2& y) { return y.a == x.a && y.b == x.b; });
}

void CutPreEdgeInterval::AddCoincidentPreEdgeFirst(const JsXRef2& pe) {
  loc = JK_LOC_ON;
  // A pre-edge already present keeps its place: adding (2 5) to (1 3), (2 5) leaves (1 3) in
  // front.
  if (!JkXRefListHas(coincidentPreEdges, pe)) coincidentPreEdges.insert(coincidentPreEdges.begin(), pe);
}

void CutPreEdgeInterval::AddCoincidentPreEdge(const JsXRef2& pe) {
  loc = JK_LOC_ON;
  if (!JkXRefListHas(coincidentPreEdges, pe)) coincidentPreEdges.push_back(pe);
}

// Running along another cut pre-edge says nothing about the face boundary, so loc is left for the
// classification to set.
void CutPreEdgeInterval::AddCoincidentCutPreEdge(int preImg) {
  if (std::find(coincidentCutPreEdges.begin(), coincidentCutPreEdges.end(), preImg) == coincidentCutPreEdges.end())
    coincidentCutPreEdges.push_back(preImg);
}

void CutPreEdgeInterval::Dump() const {
  std::FILE* out = JgTopoDbgFileDesc;
  if (!out) return;
  IntvLocPrint(out, loc);
  if (loc == JK_LOC_ON) {
    std::fprintf(out, "        %d Coincident Pre-Edges: ", static_cast<int>(coincidentPreEdges.size()));
    for (const JsXRef2& pe : coincidentPreEdges) std::fprintf(out, "(%d %d) ", pe.a, pe.b);
    std::fprintf(out, "\n");
  }
  // The list may be filled while the interval is OUT or TINY; it is then kept but not printed.
  if (!coincidentCutPreEdges.empty() && loc != JK_LOC_OUT && loc != JK_LOC_TINY) {
    std::fprintf(out, "        %d Coincident CutPre-Edges: ", static_cast<int>(coincidentCutPreEdges.size()));
    for (int p : coincidentCutPreEdges) std::fprintf(out, "%d ", p);
    std::fprintf(out, "\n");
  }
}
