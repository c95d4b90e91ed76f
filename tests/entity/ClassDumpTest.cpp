// The dumps (method 1) of the vertex, attribute, surface attribute, window,
// thread and transformation-matrix classes: their lines, in order, as the
// dump printers write them.
#include <cstring>
#include <string>
#include <vector>

#include "DbSettingsScope.h"
#include "SmallClassFixture.h"
#include "entity/CdThread.h"
#include "entity/CdTmat.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "om/OmIdxList.h"
#include "pick/CdPpath.h"
#include "settings/CdPrt.h"
#include "startup/DbInit.h"

namespace {

// Makes one object of each small class, asks it for its dump through OmDocObjMsgIdx and compares
// the whole text, or its start or end, with an expected string. Most expected strings come from
// the message table and the same CdPrt printers the dump is held to, so the tests fix the order of
// the lines, their labels and their indentation. The dump must run before the object is changed or
// deleted, because headings and list entries carry live object indices. The last test runs outside
// the fixture, since it needs the real start-up.
const char* L(int n) { return JkMsg(JkDbMsgID(), n); }

class ClassDump : public SmallClassTest {
 protected:
  // The base runs first because it calls OmInit and makes the document; the thread and matrix
  // classes are registered on top of that.
  void SetUp() override {
    SmallClassTest::SetUp();
    CdThreadClassSetup();
    CdTmatClassSetup();
  }
  // The dump of the object at idx at the given depth; *depthAfter: the
  // message's depth when the dump is done.
  std::string Dump(int idx, uint8_t depth = 250, uint8_t* depthAfter = nullptr) {
    // Starts at -1 so that the check below also fails if the callback never runs.
    int st = -1;
    const std::string s = Printed(
        [&](JsObjMsg* m) {
          st = OmDocObjMsgIdx(doc, bin, idx, m);
          // The message exists only inside the callback, so its final depth has to be copied out
          // here.
          if (depthAfter) *depthAfter = m->depth;
        },
        depth);
    EXPECT_EQ(st, 0);
    return s;
  }
  static std::string Heading(int label, int idx) { return std::string(L(label)) + " (" + std::to_string(idx) + ")\n"; }
  // A vertex at (1, 2, 3) with tolerance 0.25 whose edge list holds edges.
  int Vertex(const std::vector<int>& edges) {
    int v = -1;
    EXPECT_EQ(CdVertexEdgeObjAdd(&v), 0);
    JsCdVertex* r = Rec<JsCdVertex>(v);
    r->p[0] = 1;
    r->p[1] = 2;
    r->p[2] = 3;
    r->tol = 0.25;
    // The count and the list are filled separately and have to agree; both come from edges.
    r->edgeCount = static_cast<int16_t>(edges.size());
    JsObjHandle list{r->edgeList, nullptr, 0};
    // List entries are numbered from 1, so edges[0] goes to entry 1.
    for (size_t k = 0; k < edges.size(); ++k) EXPECT_EQ(OmIdxListSet(&list, edges[k], static_cast<int>(k) + 1, 2), 0);
    return v;
  }
  static JsMat3 Placement() {
    JsMat3 m{};
    // Read as three rows of a rotation and an offset, this is a quarter turn about y followed by a
    // shift of (1, 2, 3): the point (1, 0, 0) goes to (1, 2, 2).
    const double rows[3][4] = {{0, 0, 1, 1}, {0, 1, 0, 2}, {-1, 0, 0, 3}};
    std::memcpy(m.m, rows, sizeof(rows));
    return m;
  }
};

TEST_F(ClassDump, VertexShowsToleranceAndPointThenItsEdgesOneLevelDeeper) {
  const int e1 = Point(0, 0, 0).idx, e2 = Point(1, 0, 0).idx;
  const int v = Vertex({e1, e2});
  const int list = Rec<JsCdVertex>(v)->edgeList;
  const double p[3] = {1, 2, 3};
  for (uint8_t depth : {uint8_t{250}, uint8_t{249}}) {
    // Depth counts down from 250 and each level indents by two spaces: 250 gives none, 249 gives
    // two.
    const std::string in(2 * (250 - depth), ' ');
    uint8_t after = 0;
    const std::string got = Dump(v, depth, &after);
    // The entry lines add two spaces of their own to the vertex's indent, so at depth 249 they
    // start four spaces in.
    const std::string want = in + Heading(15, v) + Printed([&](JsObjMsg* m) { CdPrtValUnit(m, L(38), 0.25); }, depth) +
                             Printed([&](JsObjMsg* m) { CdPrtPnt3Unit(m, p, L(7)); }, depth) + in + L(100) + " = " +
                             std::to_string(list) + " \n" + in + "  = " + std::to_string(e1) + "\n" + in + "  = " +
                             std::to_string(e2) + "\n\n\n";
    // Braced to int because a uint8_t would be streamed as a character.
    EXPECT_EQ(got, want) << int{depth};
    // The entries' deeper level is the vertex's own: the caller's depth is
    // as it was.
    EXPECT_EQ(after, depth);
  }
}

TEST_F(ClassDump, VertexWhoseEdgeListIsGoneShowsNoEntries) {
  const int v = Vertex({Point(0, 0, 0).idx});
  JsCdVertex* r = Rec<JsCdVertex>(v);
  const int list = r->edgeList;
  // Only the list object goes; the vertex still holds its index and an edge count of 1, so the
  // dump has to cope with an index that leads nowhere.
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, list), 0);
  const std::string got = Dump(v);
  const std::string tail = std::string(L(100)) + " = " + std::to_string(list) + " \n\n\n";
  // Guards the subtraction below, which would wrap round for a text shorter than the tail and make
  // substr throw.
  ASSERT_GE(got.size(), tail.size());
  EXPECT_EQ(got.substr(got.size() - tail.size()), tail);
}

TEST_F(ClassDump, AttributeShowsItsHeadingThenNameValueAndInteger) {
  const int owner = Point(0, 0, 0).idx;
  JsCdSat sat{};
  std::strcpy(sat.name, "mass");
  sat.value = 2.5;
  sat.integer = 7;
  int a = -1;
  ASSERT_EQ(CdSatCreate(owner, 3, &sat, &a), 0);
  JsObjHandle h{a, nullptr, 0};
  // Fills in the object pointer from the index before the handle is given to the printer.
  ASSERT_EQ(OmUpdHandle(&h), 0);
  const std::string heading = Printed([&](JsObjMsg* m) { CdPrtIdxVal(m, &h); });
  EXPECT_EQ(Dump(a), heading + "mass, 2.5, 7\n\n");
}

TEST_F(ClassDump, SurfaceAttributeShowsItsHeadingOnly) {
  JsSurfAt at{};
  std::strcpy(at.name, "steel");
  int s = -1;
  ASSERT_EQ(CdSfatCreate("polished", &at, &s), 0);
  JsObjHandle h{s, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // Comparing the whole text also proves that nothing follows the heading.
  EXPECT_EQ(Dump(s), Printed([&](JsObjMsg* m) { CdPrtIdxVal(m, &h); }));
}

TEST_F(ClassDump, WindowShowsItsClassLineThenWhatIsAttachedToIt) {
  const double v[4] = {1, 2, 3, 4};
  int w = -1;
  ASSERT_EQ(CdWinCreate(2, &JgIdentMat3, v, &w), 0);
  // Neither the matrix nor the four values given at creation appear: the heading is the whole
  // dump.
  EXPECT_EQ(Dump(w), Heading(268, w));
  // An attached transformation matrix dumps itself after the window.
  const JsMat3 m = Placement();
  ASSERT_EQ(CdTmatAttach(&m, w), 0);
  JsObjHandle owner{w, nullptr, 0}, tm{-1, nullptr, 0};
  // CdTmatAttach returns just a status, so the new matrix is looked up from the window by its
  // class to learn the index its heading shows.
  ASSERT_EQ(OmBinObjGetInh(bin, &owner, kCdTmatClass, &tm), 0);
  ASSERT_GE(tm.idx, 1);
  // The attached matrix shows -1 as its linked index, unlike the one made with an index of 7 in
  // the last fixture test.
  const std::string want =
      Heading(268, w) + Heading(195, tm.idx) + Printed([&](JsObjMsg* c) { CdPrtMat(c, &m); }) + L(488) + " = -1\n";
  EXPECT_EQ(Dump(w), want);
}

TEST_F(ClassDump, ThreadShowsItsPlacementThenDiameterLengthAndPitch) {
  const JsMat3 m = Placement();
  const JsWireAt at{2, 1, 1, 0};
  JsObjHandle t{-1, nullptr, 0};
  ASSERT_EQ(CdThreadCreate(&m, 10, 20, 1.5, 2, &at, &t), 0);
  const std::string want =
      Heading(1219, t.idx) + Printed([&](JsObjMsg* c) { CdPrtMat(c, &m); }) + Printed([&](JsObjMsg* c) {
        // The three values differ, so a swapped pair of lines would show. The remaining creation
        // arguments, 2 and the wire attribute, add no line.
        CdPrtValUnit(c, L(1078), 10);
        CdPrtValUnit(c, L(1076), 20);
        CdPrtValUnit(c, L(1218), 1.5);
      });
  EXPECT_EQ(Dump(t.idx), want);
}

TEST_F(ClassDump, TransformationMatrixShowsItsMatrixAndTheLinkedIndex) {
  const JsMat3 m = Placement();
  JsObjHandle x{-1, nullptr, 0};
  // The 7 is printed as given; the test makes no object for it to refer to.
  ASSERT_EQ(CdTmatCreate2(&m, 7, &x), 0);
  const std::string want = Heading(195, x.idx) + Printed([&](JsObjMsg* c) { CdPrtMat(c, &m); }) + L(488) + " = 7\n";
  EXPECT_EQ(Dump(x.idx), want);
}

// Start-up gives the pick paths, which lie below the dump printers, the
// printers' label lines.
TEST(ClassDumpStartUp, APathDumpShowsItsWordsThroughThePrinters) {
  const DbSettingsScope settings;  // the start reads the configuration
  ASSERT_EQ(JkDbInit(0, 0), 0);
  // The label printer is reached through a function pointer, which start-up has to have set before
  // a path is dumped.
  EXPECT_EQ(JkDbPrtLbl, &CdPrtLbl);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  // CdPpathCreate takes no document, so the global has to be set before the call.
  JgOm = doc;
  const int words[] = {-2, 5, 7};
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPpathCreate(0, 3, words, &h), 0);
  int st = -1;
  const std::string got = Printed([&](JsObjMsg* m) { st = OmDocObjMsg(doc, doc->activeBin, &h, m); });
  EXPECT_EQ(st, 0);
  const std::string want = std::string(L(215)) + " (" + std::to_string(h.idx) + ")\n\n" + L(882) + "\n";
  ASSERT_GE(got.size(), want.size());
  // Only the start is compared, up to the line with label 882; what the dump writes for the words
  // themselves is left open.
  EXPECT_EQ(got.substr(0, want.size()), want);
  // Cleared before the document is freed, so the global never points at freed memory; the exit
  // comes last, as the counterpart of JkDbInit.
  JgOm = nullptr;
  OmDocFree(&doc);
  JkDbExit();
}

}  // namespace
