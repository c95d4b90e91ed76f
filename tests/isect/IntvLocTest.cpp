// Interval location words and the interval record of a segmented cut
// pre-edge: its lists without repeats and its dump to the debug stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "IsectFixture.h"
#include "isect/IntvLoc.h"
#include "table/TopoInit.h"

using namespace isecttest;

namespace {

// The dump of iv with the debug stream set to a temporary file.
std::string Dumped(const CutPreEdgeInterval& iv) {
  return Written([&](std::FILE* f) {
    // Dump takes no stream argument and writes to the global one, so that is swapped around the
    // call. The old value goes back before Written rewinds and closes its file; otherwise the
    // global would be left pointing at a closed stream.
    std::FILE* saved = JgTopoDbgFileDesc;
    JgTopoDbgFileDesc = f;
    iv.Dump();
    JgTopoDbgFileDesc = saved;
  });
}

}  // namespace

TEST(IntvLoc, EveryLocationPrintsItsWord) {
  const struct {
    int loc;
    const char* text;
  } cases[] = {{JK_LOC_END, " END\n"},         {JK_LOC_IN, " IN\n"},    {JK_LOC_OUT, " OUT\n"}, {JK_LOC_ON, " ON\n"},
               {JK_LOC_UNKNOWN, " UNKNOWN\n"}, {JK_LOC_TINY, "TINY\n"}, {9, " UNKNOWN\n"},      {-1, " UNKNOWN\n"}};
  // Values outside the named locations, here 9 and -1, print as UNKNOWN. TINY is the one word
  // without a leading space.
  for (const auto& c : cases) EXPECT_EQ(Written([&](std::FILE* f) { IntvLocPrint(f, c.loc); }), c.text) << c.loc;
  // Nothing is compared here: the call passes by returning from a null stream.
  IntvLocPrint(nullptr, JK_LOC_IN);
}

TEST(IntvLoc, PreEdgesAreAddedOnceAndTheFirstGoesInFront) {
  CutPreEdgeInterval iv;
  EXPECT_EQ(iv.loc, JK_LOC_UNKNOWN);
  iv.AddCoincidentPreEdge({1, 2});
  iv.AddCoincidentPreEdge({1, 3});
  // Moves loc off ON, so the next call shows that adding a pair already listed still sets ON while
  // the list stays at two.
  iv.loc = JK_LOC_IN;
  iv.AddCoincidentPreEdge({1, 2});
  EXPECT_EQ(iv.loc, JK_LOC_ON);
  ASSERT_EQ(iv.coincidentPreEdges.size(), 2u);
  iv.AddCoincidentPreEdgeFirst({2, 1});
  // A pair already listed keeps its place. {2, 1} was new and went to the front, while {1, 3}
  // stays last, which gives (2 1) (1 2) (1 3).
  iv.AddCoincidentPreEdgeFirst({1, 3});
  ASSERT_EQ(iv.coincidentPreEdges.size(), 3u);
  const JsXRef2 want[3] = {{2, 1}, {1, 2}, {1, 3}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(iv.coincidentPreEdges[i].a, want[i].a);
    EXPECT_EQ(iv.coincidentPreEdges[i].b, want[i].b);
  }
  // Unlike coincident pre-edges, coincident cut pre-edges leave loc as it was. They are kept in
  // the order added, so 4 stays ahead of 2.
  iv.loc = JK_LOC_OUT;
  iv.AddCoincidentCutPreEdge(4);
  iv.AddCoincidentCutPreEdge(4);
  iv.AddCoincidentCutPreEdge(2);
  EXPECT_EQ(iv.loc, JK_LOC_OUT);
  EXPECT_EQ(iv.coincidentCutPreEdges, (std::vector<int>{4, 2}));
}

TEST(IntvLoc, TheDumpShowsWhatTheLocationAllows) {
  CutPreEdgeInterval iv;
  // Both lists stay filled for every case, so a list absent from the text was left out because of
  // loc alone: OUT and TINY show neither, IN only the cut pre-edges, ON both.
  iv.coincidentPreEdges = {{1, 2}, {3, 4}};
  iv.coincidentCutPreEdges = {5, 6};
  const struct {
    int loc;
    const char* text;
  } cases[] = {
      {JK_LOC_OUT, " OUT\n"},
      {JK_LOC_TINY, "TINY\n"},
      {JK_LOC_IN, " IN\n        2 Coincident CutPre-Edges: 5 6 \n"},
      {JK_LOC_ON, " ON\n        2 Coincident Pre-Edges: (1 2) (3 4) \n        2 Coincident CutPre-Edges: 5 6 \n"},
  };
  for (const auto& c : cases) {
    iv.loc = c.loc;
    EXPECT_EQ(Dumped(iv), c.text) << c.loc;
  }
  // No debug stream: nothing is written anywhere.
  std::FILE* saved = JgTopoDbgFileDesc;
  JgTopoDbgFileDesc = nullptr;
  iv.Dump();
  JgTopoDbgFileDesc = saved;
}
