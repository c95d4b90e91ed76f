// The drawing's traversals and accessors: the groups each traversal walks
// and their order, the walks into its views, the markup comments, the net
// message, the template and configuration names, the active view, the
// content groups, the view matrix and the format groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SheetTravFixture.h"
#include "access/CdObjVar.h"
#include "om/OmName.h"
#include "sheet/CdDrawingAccess.h"
#include "sheet/CdDrawingExtra.h"
#include "sheet/CdDrawingTrav.h"

namespace {

using sheet_test::SheetTravTest;
using sheet_test::VisitMsg;
using sheet_test::Visits;
using Trav = int (*)(JsObjHandle*, JsObjMsg*);

constexpr int kBlockClass = 171;
constexpr int kBorderClass = 170;

// The kind byte (variable 13) of a test block: the first byte of its record.
int BlockVar(JsObjHandle* h, JsObjMsg* m) {
  const int32_t n = *reinterpret_cast<int32_t*>(m->arg1);
  if (n != -13) {
    *reinterpret_cast<int32_t*>(m->arg1) = 0;
    return 0;
  }
  *reinterpret_cast<uint8_t*>(m->arg2) = *static_cast<const uint8_t*>(h->obj->record);
  return 0;
}
// Parents set on format members (message 36).
std::vector<std::pair<int, int>> gParents;
int SetParent(JsObjHandle* h, JsObjMsg* m) {
  gParents.emplace_back(h->idx, reinterpret_cast<JsObjHandle*>(m->arg1)->idx);
  return 0;
}

class DrawingTrav : public SheetTravTest {
 protected:
  void SetUp() override {
    SheetTravTest::SetUp();
    OmMethodSet(kBlockClass, kOmMethodVar, BlockVar);
    for (int c : {kBlockClass, kBorderClass}) OmMethodSet(c, kOmMethodSetParent, SetParent);
    gParents.clear();
    s = SheetWith(1, &d);
    dwg = d[0];
  }
  int Block(uint8_t kind) {
    uint8_t rec[8] = {kind};
    return AddRaw(kBlockClass, rec, sizeof rec);
  }
  std::vector<int> Run(Trav t, uint8_t flag = 0) {
    Visits v;
    JsObjMsg m = VisitMsg(&v);
    m.flag = flag;
    JsObjHandle h = Handle(dwg);
    EXPECT_EQ(t(&h, &m), 0);
    return v.seen;
  }
  std::vector<int> d;
  int s = -1, dwg = -1;
};

// Each traversal walks its groups in its order; a group the page does not
// have sends nothing.
TEST_F(DrawingTrav, EachTraversalWalksItsGroupsInOrder) {
  int32_t JsDrawing::*fields[] = {&JsDrawing::geomGrp,  &JsDrawing::dimGrp,   &JsDrawing::textGrp,
                                  &JsDrawing::hatchGrp, &JsDrawing::symGrp,   &JsDrawing::viewGrp,
                                  &JsDrawing::grp2d,    &JsDrawing::eqnGrp,   &JsDrawing::tblGrp,
                                  &JsDrawing::profGrp,  &JsDrawing::blockGrp, &JsDrawing::borderGrp};
  std::vector<int> m;  // one member per field, in the order above
  for (auto f : fields) {
    m.push_back(Plain());
    const int g = Group(dwg, {m.back()});
    Drawing(dwg)->*f = g;
  }
  const struct {
    Trav trav;
    std::vector<int> want;
  } cases[] = {
      {CdDrawingTravGeom, {m[0]}}, {CdDrawingTravDim, {m[1]}},         {CdDrawingTravText, {m[2]}},
      {CdDrawingTravHat, {m[3]}},  {CdDrawingTravSym, {m[4]}},         {CdDrawingTravView, {m[5]}},
      {CdDrawingTravGrp, {m[6]}},  {CdDrawingTravEq, {m[7]}},          {CdDrawingTravTbl, {m[8]}},
      {CdDrawingTravProf, {m[9]}}, {CdDrawingTravFmt, {m[10], m[11]}}, {CdDrawingTravDrag, {m[5], m[0], m[9], m[2]}},
  };
  for (size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(Run(cases[k].trav), cases[k].want) << k;
  Drawing(dwg)->hatchGrp = -1;
  EXPECT_TRUE(Run(CdDrawingTravHat).empty());
}

TEST_F(DrawingTrav, AnotherClassFailsBeforeAnythingIsSent) {
  Sheet(s)->geomGrp = Group(s, {Plain()});
  for (Trav t : {CdDrawingTravGeom, CdDrawingTravFmt, CdDrawingTravViewGeom, CdDrawingTravExtraEnt}) {
    Visits v;
    JsObjMsg m = VisitMsg(&v);
    JsObjHandle h = Handle(s);
    EXPECT_EQ(t(&h, &m), 1);
    EXPECT_TRUE(v.seen.empty());
  }
}

// With the flag byte clear only the dimension group is walked; set, each
// view's associated dimensions follow. The walks into the views skip
// members that are no drawing views.
TEST_F(DrawingTrav, TheFlagByteAddsTheViewsAssociatedDimensions) {
  const int dim = Plain(), assoc = Plain(), geom = Plain(), sub = Plain(), shell = Plain();
  const int view = View(1);
  ViewRec(view)->assocDimGrp = Group(view, {assoc});
  ViewRec(view)->grp2 = Group(view, {geom});
  ViewRec(view)->compDir = Group(view, {sub});
  ViewRec(view)->shellDir = Group(view, {shell});
  Drawing(dwg)->dimGrp = Group(dwg, {dim});
  Drawing(dwg)->viewGrp = Group(dwg, {Plain(), view});
  EXPECT_EQ(Run(CdDrawingTravDim), std::vector<int>{dim});
  EXPECT_EQ(Run(CdDrawingTravDim, 1), (std::vector<int>{dim, assoc}));
  EXPECT_EQ(Run(CdDrawingTravViewGeom), std::vector<int>{geom});
  EXPECT_EQ(Run(CdDrawingTravViewDim), std::vector<int>{assoc});
  EXPECT_EQ(Run(CdDrawingTravSubRef), (std::vector<int>{sub, shell}));
}

// The markup comments of the drawing-extra object; none without one.
TEST_F(DrawingTrav, TheMarkupCommentsOfTheExtraObject) {
  EXPECT_TRUE(Run(CdDrawingTravExtraEnt).empty());
  JsDrawingExtra x{};
  const int extra = AddRaw(kCdDrawingExtraClass, &x, sizeof x);
  const std::vector<int> comments = Plains(2);
  const int g = Group(extra, comments);
  static_cast<JsDrawingExtra*>(Handle(extra).obj->record)->commentGrp = g;
  Drawing(dwg)->extra = extra;
  EXPECT_EQ(Run(CdDrawingTravExtraEnt), comments);
  JsObjHandle other = Handle(Plain());
  Visits v;
  JsObjMsg m = VisitMsg(&v);
  EXPECT_EQ(CdDrawingExtraGrpMsg(&other, &m), 1);
}

// A net message reaches what the drawing holds; its own name is no object
// to pass it to.
TEST_F(DrawingTrav, ANetWalkReachesTheGroupsMembers) {
  const std::vector<int> geom = Plains(2);
  Drawing(dwg)->geomGrp = Group(dwg, geom);
  Visits v;
  JsObjMsg m = VisitMsg(&v);
  JsObjHandle h = Handle(dwg);
  ASSERT_EQ(OmDocNetMsg(doc, Bin(), &h, &m), 0);
  for (int g : geom) EXPECT_NE(std::find(v.seen.begin(), v.seen.end(), g), v.seen.end()) << g;
}

// A stored active view that was deleted counts as none: the first view with
// the fallback, -1 without; a stored 0 stays 0.
TEST_F(DrawingTrav, TheActiveViewFallsBackToTheFirstView) {
  JsObjHandle h = Handle(dwg), sh = Handle(s);
  const int first = View(1), second = View(1);
  Drawing(dwg)->viewGrp = Group(dwg, {first, second});
  ASSERT_EQ(CdDrawingSetActiveView(&h, second), 0);
  EXPECT_EQ(Drawing(dwg)->activeView, second);
  EXPECT_EQ(CdDrawingGetActiveView(&h, 0), second);
  Head(second)->flags |= 0x10;  // deleted, kept inactive
  EXPECT_EQ(CdDrawingGetActiveView(&h, 1), first);
  EXPECT_EQ(CdDrawingGetActiveView(&h, 0), -1);
  Drawing(dwg)->activeView = 0;
  EXPECT_EQ(CdDrawingGetActiveView(&h, 1), 0);
  Drawing(dwg)->activeView = -1;
  Drawing(dwg)->viewGrp = -1;
  EXPECT_EQ(CdDrawingGetActiveView(&h, 1), -1);
  EXPECT_EQ(CdDrawingGetActiveView(&sh, 1), -1);
  EXPECT_EQ(CdDrawingSetActiveView(&sh, first), 1);
}

TEST_F(DrawingTrav, TheTemplateAndConfigurationNames) {
  JsObjHandle h = Handle(dwg), sh = Handle(s);
  char text[kCdDwgTemplateBytes] = "left";
  // Reading an empty name.
  ASSERT_EQ(CdDrawingTemplateName(&h, 0, text), 0);
  EXPECT_STREQ(text, "");
  const int before = Touches(dwg);
  char empty[] = "";
  ASSERT_EQ(CdDrawingTemplateName(&h, kCdDwgAccessWrite, empty), 0);
  EXPECT_EQ(Touches(dwg), before);  // the same name: not touched
  char name[] = "A3 frame";
  ASSERT_EQ(CdDrawingTemplateName(&h, kCdDwgAccessWrite, name), 0);
  EXPECT_GT(Touches(dwg), before);
  ASSERT_EQ(CdDrawingTemplateName(&h, 0, text), 0);
  EXPECT_STREQ(text, "A3 frame");
  EXPECT_EQ(CdDrawingTemplateName(&sh, 0, text), 1);
  EXPECT_STREQ(text, "A3 frame");
  // The configuration name: 32 characters, cleared for another class in
  // mode 0.
  char cfg[kCdDrawingCfgBytes] = "Config 2";
  ASSERT_EQ(CdDrawingConfigName(&h, kCdDwgAccessWrite, cfg), 0);
  char got[kCdDrawingCfgBytes] = "junk";
  ASSERT_EQ(CdDrawingConfigName(&h, 0, got), 0);
  EXPECT_STREQ(got, "Config 2");
  const int touched = Touches(dwg);
  ASSERT_EQ(CdDrawingConfigName(&h, kCdDwgAccessWrite, cfg), 0);
  EXPECT_EQ(Touches(dwg), touched);
  EXPECT_EQ(CdDrawingConfigName(&sh, 0, got), 1);
  EXPECT_STREQ(got, "");
  std::strcpy(got, "kept");
  EXPECT_EQ(CdDrawingConfigName(&sh, 2, got), 1);
  EXPECT_STREQ(got, "kept");
}

TEST_F(DrawingTrav, TheContentGroupsAndTheViewMatrix) {
  JsObjHandle h = Handle(dwg);
  const int32_t groups[10] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  ASSERT_EQ(CdDrawingGeomSet(&h, groups), 0);
  const JsDrawing& r = *Drawing(dwg);
  const int32_t got[10] = {r.geomGrp, r.dimGrp, r.textGrp, r.hatchGrp, r.symGrp,
                           r.viewGrp, r.grp2d,  r.eqnGrp,  r.tblGrp,   r.tenthGrp};
  EXPECT_EQ(std::memcmp(got, groups, sizeof got), 0);
  JsMat3 mat = JgIdentMat3;
  mat.m[0][3] = 7.5;
  double zoom = 3.0;
  ASSERT_EQ(CdDrawingViewMat(&h, 1, &mat, &zoom), 0);
  JsMat3 back{};
  double z = 0.0;
  ASSERT_EQ(CdDrawingViewMat(&h, 0, &back, &z), 0);
  EXPECT_EQ(back.m[0][3], 7.5);
  EXPECT_EQ(z, 3.0);
  JsObjHandle sh = Handle(s);
  EXPECT_EQ(CdDrawingGeomSet(&sh, groups), 1);
}

// Blocks are found by their kind; a page without a block group has none.
TEST_F(DrawingTrav, BlocksByKindAndTheBorder) {
  JsObjHandle h = Handle(dwg), out{};
  EXPECT_EQ(CdDrawingBlockGet(&h, 0, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(CdDrawingBorderGet(&h, &out), 1);
  EXPECT_EQ(out.idx, -1);
  const int title = Block(0), codes = Block(2);
  Drawing(dwg)->blockGrp = Group(dwg, {title, codes});
  const int border = AddRaw(kBorderClass, "", 1);
  Drawing(dwg)->borderGrp = Group(dwg, {border});
  ASSERT_EQ(CdDrawingBlockGet(&h, 2, &out), 0);
  EXPECT_EQ(out.idx, codes);
  EXPECT_EQ(CdDrawingBlockGet(&h, 1, &out), 1);
  EXPECT_EQ(out.idx, -1);
  ASSERT_EQ(CdDrawingBorderGet(&h, &out), 0);
  EXPECT_EQ(out.idx, border);
  // Cleared with their nets.
  ASSERT_EQ(CdDrawingBlocksClear(&h), 0);
  EXPECT_EQ(Drawing(dwg)->blockGrp, -1);
  EXPECT_EQ(Head(title), nullptr);
  EXPECT_EQ(Head(codes), nullptr);
  ASSERT_EQ(CdDrawingBorderClear(&h), 0);
  EXPECT_EQ(Drawing(dwg)->borderGrp, -1);
  EXPECT_EQ(Head(border), nullptr);
  JsObjHandle sh = Handle(s);
  EXPECT_EQ(CdDrawingBorderClear(&sh), 1);
}

// A format group stored makes the drawing its members' parent.
TEST_F(DrawingTrav, AFormatGroupStoredTakesTheDrawingAsParent) {
  JsObjHandle h = Handle(dwg);
  const int a = Block(0), b = Block(1);
  int group = Group(s, {a, b});
  ASSERT_EQ(CdDrawingFmtGrpIdx(&h, kCdDwgFmtBlocks, 1, &group), 0);
  EXPECT_EQ(Drawing(dwg)->blockGrp, group);
  EXPECT_EQ(gParents, (std::vector<std::pair<int, int>>{{a, dwg}, {b, dwg}}));
  int read = 0;
  ASSERT_EQ(CdDrawingFmtGrpIdx(&h, kCdDwgFmtBorder, 0, &read), 0);
  EXPECT_EQ(read, -1);
  ASSERT_EQ(CdDrawingFmtGrpIdx(&h, kCdDwgFmtBlocks, 0, &read), 0);
  EXPECT_EQ(read, group);
  EXPECT_EQ(CdDrawingFmtGrpIdx(&h, 2, 0, &read), 1);
}

}  // namespace
