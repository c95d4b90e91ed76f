// The drawing view's message handlers through the object manager: the
// orders of the network pass and the index check, rename, owner, the
// forwards to the dimensions and the label search, the up-to-date test of
// a dependent view and the display limits of a view.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "View3Fixture.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdSetWireAt.h"
#include "drawview/CdV3ref.h"
#include "drawview/CdView3Disp.h"
#include "feature/CdObjGeneric.h"

namespace {

using view3_test::View3Test;

constexpr int kProbe = 509;  // a class that logs the messages it gets
std::vector<int> gSeen;      // the indices of the probes reached, in order
int gAnswer = 0;             // what a probe answers
// It logs the index before answering, so a probe that answers a failure still shows up in gSeen.
int Probe(JsObjHandle* h, JsObjMsg*) {
  gSeen.push_back(h->idx);
  return gAnswer;
}

// Reaches an index field by its byte offset from the start of the record, so the tests below pin
// the record's layout as well as the handler's order. The offset has to be a multiple of four
// inside JsView3.
int32_t* Word(JsView3* r, int off) { return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(r) + off); }

class View3Msg : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    for (int m : {kOmMethodNetMsg, kOmMethodClearDisp, kOmMethodLblMatch, 150}) OmMethodSet(kProbe, m, Probe);
    gSeen.clear();
    gAnswer = 0;
    v = RawView(kCdV3TypeProjFirst);
  }
  int NewProbe() {
    const int32_t word = 0;
    return AddRaw(kProbe, &word, sizeof(word));
  }
  int v = -1;
};

// Each offset gets a probe of its own, so the sequence of indices in gSeen tells which fields the
// pass visited and when.
TEST_F(View3Msg, ThePassGoesToEveryDependentInItsOrder) {
  // Filled in another order than the pass takes them.
  const std::vector<int> off = {992, 988, 980, 968, 484, 480, 956, 952, 936, 932, 928, 948, 944, 924, 920, 940,
                                916, 896, 820, 816, 908, 888, 884, 880, 876, 872, 840, 844, 848, 852, 856, 864,
                                812, 548, 544, 984, 540, 536, 528, 532, 524, 520, 516, 508, 504, 500, 492};
  std::vector<int> probes;
  for (int o : off) {
    const int p = NewProbe();
    *Word(V(v), o) = p;
    probes.push_back(p);
  }
  // Turns an offset into its probe through the shared position in off and probes. Offset 492 is
  // filled last, so it has the last probe made, yet the pass must reach that one first.
  auto at = [&](int o) {
    for (size_t k = 0; k < off.size(); ++k)
      if (off[k] == o) return probes[k];
    return -1;
  };
  ASSERT_EQ(Send(v, kOmMethodNetMsg, nullptr, nullptr), 0);
  // The order is not a plain climb through the record: 532 comes before 528, 984 sits between 540
  // and 544, and 864 runs down to 840. A loop over rising offsets would fail here.
  const int kOrder[] = {492, 500, 504, 508, 516, 520, 524, 532, 528, 536, 540, 984, 544, 548, 812, 864,
                        856, 852, 848, 844, 840, 872, 876, 880, 884, 888, 908, 816, 820, 896, 916, 940,
                        920, 924, 944, 948, 928, 932, 936, 952, 956, 480, 484, 968, 980, 988, 992};
  std::vector<int> want;
  for (int o : kOrder) want.push_back(at(o));
  EXPECT_EQ(gSeen, want);
  // The first failure ends the pass with its status.
  gSeen.clear();
  gAnswer = 7;
  EXPECT_EQ(Send(v, kOmMethodNetMsg, nullptr, nullptr), 7);
  EXPECT_EQ(gSeen, std::vector<int>{at(492)});
}

// Covers an index whose object lives, one whose object was deleted and one that is already -1. The
// last must not make the check fail.
TEST_F(View3Msg, TheCheckMendsDeadIndicesAndKeepsLiveOnes) {
  const int live = NewProbe();
  const int dead = NewProbe();
  ASSERT_EQ(OmDocObjDelIdx(doc, Bin(), dead), 0);
  JsView3* r = V(v);
  r->comp = live;
  // Two fields share the dead index, so each has to be mended for itself.
  r->dimGrp = dead;
  r->profGrp = dead;
  r->shellDir = -1;
  ASSERT_EQ(Send(v, kOmMethodIdxCheck, nullptr, nullptr), 0);
  r = V(v);
  EXPECT_EQ(r->comp, live);
  EXPECT_EQ(r->dimGrp, -1);
  EXPECT_EQ(r->profGrp, -1);
}

// One message serves both for counting and for renaming, and countOnly decides. Both passes report
// two matches, one for name1 and one for name2, but the counting pass must leave the names and the
// touch count alone. Renaming also clears tRegen (55 to 0) and val964 (9 to 0).
TEST_F(View3Msg, RenameReplacesEachEqualNameAndCounts) {
  JsView3* r = V(v);
  ASSERT_NE(r, nullptr);
  std::strcpy(r->name1, "old.prt");
  std::strcpy(r->name2, "old.prt");
  r->tRegen = 55;
  r->val964 = 9;
  JsCdV3refRename q{};
  q.countOnly = 1;
  std::strcpy(q.oldFile, "old.prt");
  std::strcpy(q.newFile, "new.prt");
  const int before = Touches(v);
  ASSERT_EQ(Send(v, kOmMethodUpdName, &q, nullptr), 0);
  EXPECT_EQ(q.fileMatches, 2);
  EXPECT_STREQ(V(v)->name1, "old.prt");
  EXPECT_EQ(Touches(v), before);
  q.countOnly = 0;
  // Without this reset the 2 left by the counting pass would satisfy the check even if the
  // renaming pass counted nothing.
  q.fileMatches = 0;
  ASSERT_EQ(Send(v, kOmMethodUpdName, &q, nullptr), 0);
  r = V(v);
  EXPECT_EQ(q.fileMatches, 2);
  EXPECT_STREQ(r->name1, "new.prt");
  EXPECT_STREQ(r->name2, "new.prt");
  EXPECT_EQ(r->tRegen, 0);
  EXPECT_EQ(r->val964, 0);
  // An empty old name matches nothing.
  JsCdV3refRename none{};
  // oldFile stays empty from the zero initialisation. A bare string comparison would call it equal
  // to an empty name field and write the new name there.
  std::strcpy(none.newFile, "x");
  ASSERT_EQ(Send(v, kOmMethodUpdName, &none, nullptr), 0);
  EXPECT_EQ(none.fileMatches, 0);
  EXPECT_STREQ(V(v)->name1, "new.prt");
}

// Storing the owner 12 over 12 must not mark the view, while 14 marks it once. The final check
// against the same starting count covers both steps together.
TEST_F(View3Msg, OwnerIsReadAndStoredOnlyWhenItChanges) {
  V(v)->owner = 12;
  JsObjHandle out{};
  ASSERT_EQ(Send(v, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 12);
  const int before = Touches(v);
  const JsObjHandle same{12, nullptr, 0}, other{14, nullptr, 0};
  ASSERT_EQ(Send(v, kOmMethodSetParent, &same, nullptr), 0);
  EXPECT_EQ(Touches(v), before);
  ASSERT_EQ(Send(v, kOmMethodSetParent, &other, nullptr), 0);
  EXPECT_EQ(V(v)->owner, 14);
  EXPECT_EQ(Touches(v), before + 1);
}

TEST_F(View3Msg, DimensionsGetMessage96OnlyForAFirstWordOfOne) {
  const int dim = NewProbe(), pmi = NewProbe();
  V(v)->dimGrp = Group({dim});
  V(v)->pmiDimGrp = Group({pmi});
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClearDisp);
  m.arg1 = 0;
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), v, &m), 0);
  EXPECT_TRUE(gSeen.empty());
  gAnswer = 3;  // their failures are not the view's
  m.arg1 = 1;
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), v, &m), 0);
  // The second probe is reached although the first answered 3, so a failing dimension neither ends
  // the walk nor becomes the status of the message. The members of dimGrp come before those of
  // pmiDimGrp.
  EXPECT_EQ(gSeen, (std::vector<int>{dim, pmi}));
}

TEST_F(View3Msg, TheLabelSearchTakesTheListsOfItsKind) {
  // Offsets of five list fields in the order the search must take them. Each gets a group with one
  // probe, so a probe in gSeen stands for its list.
  const int kLists[] = {812, 548, 876, 872, 840};
  std::vector<int> p;
  for (int off : kLists) {
    p.push_back(NewProbe());
    *Word(V(v), off) = Group({p.back()});
  }
  const int dim = NewProbe();
  V(v)->dimGrp = Group({dim});
  // The view's method and the global one differ on purpose: JgLblMethod must read 1 after the
  // search, so the view's 3 may not stay behind in the global.
  V(v)->lblMethod = 3;
  JgLblMethod = 1;
  const int dims[2] = {-77, 0};
  JsLblSearch s{dims, 0, 0};
  ASSERT_EQ(Send(v, kOmMethodLblMatch, &s, nullptr), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{p[0], p[1], p[2], p[3], p[4], dim}));
  EXPECT_EQ(s.depth, 0);
  EXPECT_EQ(JgLblMethod, 1);
  gSeen.clear();
  const int only[2] = {-140, 0};
  JsLblSearch s2{only, 0, 0};
  ASSERT_EQ(Send(v, kOmMethodLblMatch, &s2, nullptr), 0);
  EXPECT_EQ(gSeen, std::vector<int>{dim});
  gSeen.clear();
  const int other[2] = {5, 0};
  JsLblSearch s3{other, 0, 0};
  ASSERT_EQ(Send(v, kOmMethodLblMatch, &s3, nullptr), 0);
  EXPECT_TRUE(gSeen.empty());
  // A failing list ends the search before the dimensions.
  gAnswer = 4;
  JsLblSearch s4{dims, 0, 0};
  EXPECT_EQ(Send(v, kOmMethodLblMatch, &s4, nullptr), 4);
  EXPECT_EQ(gSeen, std::vector<int>{p[0]});
  // The depth is back at 0 after a failed search too, just as after a complete one, so the early
  // return may not skip that step.
  EXPECT_EQ(s4.depth, 0);
}

// The comparison is strict: against a base time of 100, a view at 99 is out of date (1), while one
// at 100 or 101 is not (0).
TEST_F(View3Msg, ADependentViewIsOutOfDateWhenItsBaseIsNewer) {
  const int base = RawView(kCdV3TypeProjFirst);
  V(base)->tRegen = 100;
  const int dep = RawView(kCdV3TypeDetailDep, base);
  const struct {
    int32_t own;
    int32_t want;
  } kCases[] = {{99, 1}, {100, 0}, {101, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.own);
    V(dep)->tRegen = c.own;
    // Neither answer is -5, so a handler that returns success without writing its result is
    // caught.
    int32_t out = -5;
    ASSERT_EQ(Send(dep, kOmMethodIsMod, nullptr, &out), 0);
    EXPECT_EQ(out, c.want);
  }
  // Without a base view a dependent view is up to date.
  V(dep)->base = -1;
  int32_t out = -5;
  ASSERT_EQ(Send(dep, kOmMethodIsMod, nullptr, &out), 0);
  EXPECT_EQ(out, 0);
}

// The two pointers are compared, not the characters, so the handler has to hand out the message
// table's own string and not a copy.
TEST_F(View3Msg, TheClassNameIsMessage273) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), v, &m), 0);
  EXPECT_EQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), 273));
}

// The display limits: the box grown by 6.0, drawn in colour 2, line type
// 2, width 1 on category 0's layer.
std::vector<double> gPts;
// The points are a flat run of x and y pairs, hence two doubles for each counted point. They are
// copied because the caller's array need not outlive the call.
int Pline(int, const DiPlineRec* rec) {
  const auto* p = static_cast<const double*>(rec->points);
  gPts.assign(p, p + 2 * rec->count);
  return 0;
}
JsWireAt gWire{};
int gLayer = 0;
int Wire(const JsWireAt* at, int layer) {
  gWire = *at;
  gLayer = layer;
  return 0;
}

TEST_F(View3Msg, TheLimitsBoxIsGrownAndDrawnInTheLimitsPen) {
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  // Both hooks are global and are put back at the end. The checks in between use EXPECT, since a
  // failing ASSERT would leave the test early and keep the stubs installed.
  const auto keepPline = dv->fn.polyline2;
  const auto keepWire = CdSetWireAt;
  dv->fn.polyline2 = Pline;
  CdSetWireAt = Wire;
  JsView3* r = V(v);
  r->lim[0] = 1, r->lim[1] = 5, r->lim[2] = 2, r->lim[3] = 4;
  // Nines in the view's own pen for category 0 make sure that the 2, 2 and 1 expected below cannot
  // have come from it; just the layer 17 is taken from the view.
  r->lines[0] = JsWireAt{9, 9, 9, 9};
  r->layers[0] = 17;
  JsObjHandle h = H(v);
  gPts.clear();
  EXPECT_EQ(CdView3DispLimAdd(&h, kOmMethodDisp), 0);
  // In x, 1 - 6 = -5 and 5 + 6 = 11; in y, 2 - 6 = -4 and 4 + 6 = 10. The first corner is repeated
  // as a fifth point to close the outline.
  EXPECT_EQ(gPts, (std::vector<double>{-5, -4, 11, -4, 11, 10, -5, 10, -5, -4}));
  EXPECT_EQ(gWire.color, 2);
  EXPECT_EQ(gWire.lineType, 2);
  EXPECT_EQ(gWire.width, 1);
  EXPECT_EQ(gLayer, 17);
  // Other display passes add nothing.
  gPts.clear();
  EXPECT_EQ(CdView3DispLimAdd(&h, kOmMethodDispFaces), 0);
  EXPECT_TRUE(gPts.empty());
  dv->fn.polyline2 = keepPline;
  CdSetWireAt = keepWire;
}

}  // namespace
