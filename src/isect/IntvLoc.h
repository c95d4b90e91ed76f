#pragma once
// Interval locations of the classifications (the words they print), and the
// interval record of a segmented cut pre-edge: its location and the boundary
// pre-edges and other cut pre-edges it runs along.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "DbApi.h"
#include "table/TopTable.h"

// Location of an interval between two break points or rows (JeIntvLoc).
enum JeIntvLoc : int32_t {
  JK_LOC_END = 0,      // no interval: the last row or break point
  JK_LOC_IN = 1,       // inside the face
  JK_LOC_OUT = 2,      // outside the face
  JK_LOC_ON = 3,       // along a boundary pre-edge of the face
  JK_LOC_UNKNOWN = 4,  // not classified yet
  JK_LOC_TINY = 5,     // too short to be a piece of its own
};

// Called by the segment classifications once per written piece with the
// source and the result cut edge.
using JsClsfySgCallback = void (*)(int sourceCutEdge, int resultCutEdge);

// Writes the location's word and a newline: " END", " IN", " OUT", " ON",
// " UNKNOWN", "TINY" (no blank); any other value " UNKNOWN". A null stream
// writes nothing.
TARVO_DB_API void IntvLocPrint(std::FILE* out, int loc);

// One interval of a segmented cut pre-edge. Neither list holds an entry twice.
struct TARVO_DB_API CutPreEdgeInterval {
  int32_t loc = JK_LOC_UNKNOWN;             // JeIntvLoc
  std::vector<JsXRef2> coincidentPreEdges;  // boundary pre-edges {loop, pre-edge} it runs along; the first counts
  std::vector<int> coincidentCutPreEdges;   // other cut pre-edges (pre-image indices) it coincides with

  // loc ON; pe put first unless present.
  void AddCoincidentPreEdgeFirst(const JsXRef2& pe);
  // loc ON; pe appended unless present.
  void AddCoincidentPreEdge(const JsXRef2& pe);
  // preImg appended unless present; loc unchanged.
  void AddCoincidentCutPreEdge(int preImg);
  // The location word, the coincident pre-edges of an ON interval and the
  // coincident cut pre-edges of an interval neither OUT nor TINY, to the
  // topology debug stream (nothing while it is null).
  void Dump() const;
};

// Whether list holds the pair (both numbers equal).
TARVO_DB_API bool JkXRefListHas(const std::vector<JsXRef2>& list, const JsXRef2& x);
