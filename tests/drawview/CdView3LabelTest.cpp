// The label texts of a drawing view, their placement above or below it,
// the regeneration of its name and scale texts and a detail view's label
// on its base view.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "View3Fixture.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimClass.h"
#include "annotobj/CdDimCreate.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdLine2.h"
#include "drawview/CdView3Label.h"
#include "drawview/CdView3Query.h"
#include "dimeval/JsDimInfo.h"
#include "feature/CdDmat.h"
#include "feature/CdId.h"
#include "sheet/CdText.h"

namespace {

using view3_test::View3Test;

std::string Msg(int n) { return JkMsg(JkDbMsgID(), n); }

class V3Label : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    CdTextClassSetup();
    CdLine2ClassSetup();
    v = RawView(kCdV3TypeProjFirst);
    std::snprintf(V(v)->label, sizeof(V(v)->label), "A");
  }
  std::string Label(int part) {
    JsObjHandle h = H(v);
    char* t = nullptr;
    EXPECT_EQ(CdView3GetLabel(&h, part, &t), 0);
    std::string s = t ? t : "<null>";
    JkMemFree(&t);
    return s;
  }
  std::vector<int> Labels() {
    std::vector<int> m = Members(V(v)->labelGrp);
    if (!m.empty()) m.erase(m.begin());  // the head
    return m;
  }
  int RoleOf(int obj) {
    int r = -1;
    EXPECT_EQ(CdIdGet(obj, kCdIdKindLblRole, &r), 0);
    return r;
  }
  std::vector<float> Loc(int text) {
    JsObjHandle h = H(text);
    JsCdTextLoc loc{};
    EXPECT_EQ(CdTextGetLoc(&h, &loc), 0);
    return {loc.ins[0], loc.ins[1]};
  }
  std::string Str(int text) {
    JsObjHandle h = H(text);
    char* s = nullptr;
    EXPECT_EQ(CdTextGetStr(&h, &s), 0);
    std::string out = s ? s : "";
    JkMemFree(&s);
    return out;
  }
  // The sheet as the target and the view showing both labels of height 5
  // with the note alignment.
  JsView3* ShowBoth(int align) {
    SheetTarget();
    JsView3* r = V(v);
    r->showLabel = r->showScale = 1;
    r->noteAlign = static_cast<uint8_t>(align);
    r->charHeight = 5;
    return r;
  }
  int v = -1;
};

TEST_F(V3Label, NameAndScaleTexts) {
  JsView3* r = V(v);
  const struct {
    int format, prefix;
    std::string want;
  } kNames[] = {
      {1, 0, "A-A"},           {2, 0, "AA"}, {3, 0, "A"}, {1, 1, Msg(1092) + " A-A"}, {2, 4, Msg(766) + " AA"},
      {0, 3, Msg(767) + " A"},
  };
  for (const auto& c : kNames) {
    r->labelFormat = static_cast<uint8_t>(c.format);
    r->labelPrefix = static_cast<uint8_t>(c.prefix);
    EXPECT_EQ(Label(kCdV3LblName), c.want) << c.format << " " << c.prefix;
  }
  r->scaleNum = 1, r->scaleDen = 2, r->scale = 0.5;
  const struct {
    int format, prefix;
    std::string want;
  } kScales[] = {
      {4, 2, Msg(768) + ": (1:2)"},
      {0, 0, "1/2"},
      {1, 1, Msg(768) + " 1:2"},
      {2, 0, "0.50"},
      {3, 0, "(1/2)"},
      {5, 0, "(0.50)"},
      {6, 0, ""},
  };
  for (const auto& c : kScales) {
    r->scaleFormat = static_cast<uint8_t>(c.format);
    r->scalePrefix = static_cast<uint8_t>(c.prefix);
    EXPECT_EQ(Label(kCdV3LblScale), c.want) << c.format;
  }
  r->labelPrefix = 0;
  r->showLabel = 1;
  EXPECT_EQ(Label(kCdV3LblDetail), "A");
  r->labelPrefix = 1;
  EXPECT_EQ(Label(kCdV3LblDetail), Msg(769) + " A");
  r->labelPrefix = 0, r->showLabel = 0;
  EXPECT_EQ(Label(kCdV3LblDetail), "");
  // A long name and a long prefix word are sized from their lengths.
  std::memset(r->label, 'N', sizeof(r->label) - 1);
  r->labelFormat = 1;
  EXPECT_EQ(Label(kCdV3LblName), std::string(31, 'N') + "-" + std::string(31, 'N'));
  JsObjHandle h = H(v);
  char* t = nullptr;
  EXPECT_EQ(CdView3GetLabel(&h, 3, &t), 1);
  EXPECT_EQ(t, nullptr);
}

// Box {0, 100, 0, 50}, both heights 5, spacing 0.5, angle 0, stacked.
TEST_F(V3Label, PlacedAfreshAboveOrBelowTheBox) {
  JsView3* r = V(v);
  r->noteAlign = 1;
  const double box[4] = {0, 100, 0, 50};
  auto text = [] {
    JsV3LblText t{};
    t.exists = 1, t.h = 5, t.spacing = 0.5, t.aspect = 1;
    return t;
  };
  JsV3LblText n = text(), s = text();
  ASSERT_EQ(CdView3LabelPlace(r, box, &n, &s), 0);
  EXPECT_EQ((std::vector<double>{n.loc[0], n.loc[1], s.loc[0], s.loc[1]}), (std::vector<double>{50, 71, 50, 63.5}));
  r->noteLoc = 11;  // below, once
  n = text(), s = text();
  n.placed = 1;  // a placed text is placed afresh all the same
  ASSERT_EQ(CdView3LabelPlace(r, box, &n, &s), 0);
  EXPECT_EQ((std::vector<double>{n.loc[0], n.loc[1], s.loc[0], s.loc[1]}), (std::vector<double>{50, -8.5, 50, -16}));
  EXPECT_EQ(r->noteLoc, 1);
  EXPECT_EQ(n.placed, 0);
  // A placed name stays; the scale follows 7.5 below it.
  n = text(), s = text();
  n.placed = 1, n.loc[0] = 20, n.loc[1] = 30;
  ASSERT_EQ(CdView3LabelPlace(r, box, &n, &s), 0);
  EXPECT_EQ((std::vector<double>{n.loc[0], n.loc[1], s.loc[0], s.loc[1]}), (std::vector<double>{20, 30, 20, 22.5}));
  EXPECT_EQ(s.placed, 1);
  // Side by side (alignment 0): the scale starts after the name.
  r->noteAlign = 0;
  n = text(), s = text();
  n.placed = 1, n.loc[0] = 20, n.loc[1] = 30;
  n.width = s.width = 10, n.height = s.height = 5;  // half a box each, then a character and a half
  ASSERT_EQ(CdView3LabelPlace(r, box, &n, &s), 0);
  EXPECT_EQ((std::vector<double>{s.loc[0], s.loc[1]}), (std::vector<double>{20 + 5 + 5 + 1.5 * 5, 30}));
  EXPECT_EQ(CdView3LabelPlace(r, nullptr, &n, &s), 1);
}

TEST_F(V3Label, RegenerationMakesPlacesAndReplacesTheTexts) {
  JsView3* r = ShowBoth(1);
  r->lim[0] = 0, r->lim[1] = 100, r->lim[2] = 0, r->lim[3] = 50;
  r->scaleFormat = 1;
  JsObjHandle h = H(v);
  ASSERT_EQ(CdView3RegenLabel(&h), 0);
  std::vector<int> l = Labels();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(RoleOf(l[0]), kCdV3LblRoleName);
  EXPECT_EQ(RoleOf(l[1]), kCdV3LblRoleScale);
  EXPECT_EQ(Str(l[0]), "A");
  EXPECT_EQ(Str(l[1]), "1:1");
  const float h5 = 5.0f, k = JgCdTextAt.charSpace;
  const float y0 = 50 + h5 + h5 + k * h5 + k * h5 + 6;
  EXPECT_EQ(Loc(l[0]), (std::vector<float>{50, y0}));
  // The user moves the name: it keeps its place, the scale follows.
  JsObjHandle hn = H(l[0]);
  JsCdTextLoc loc{};
  ASSERT_EQ(CdTextGetLoc(&hn, &loc), 0);
  loc.ins[0] = 10, loc.ins[1] = 90;
  ASSERT_EQ(CdTextSetLoc(&hn, &loc), 0);
  int id = -1;
  ASSERT_EQ(CdIdCreate(l[0], kCdIdKindPlaced, kCdV3LblPlacedMark, &id), 0);
  ASSERT_EQ(CdView3RegenLabel(&h), 0);
  const std::vector<int> again = Labels();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_NE(again[0], l[0]);  // new objects replace the old
  EXPECT_EQ(Loc(again[0]), (std::vector<float>{10, 90}));
  EXPECT_EQ(Loc(again[1]), (std::vector<float>{10, 90 - h5 - k * h5}));
  // Without the show flags the texts go.
  V(v)->showLabel = V(v)->showScale = 0;
  ASSERT_EQ(CdView3RegenLabel(&h), 0);
  EXPECT_TRUE(Labels().empty());
}

// The separator line is measured on both texts: a text that cannot be
// measured fails the regeneration, and the texts already made stay.
TEST_F(V3Label, ASeparatorNeedsBothTextBoxes) {
  ShowBoth(2);
  JsObjHandle h = H(v);
  EXPECT_EQ(CdView3RegenLabel(&h), 1);  // no font table
  const std::vector<int> l = Labels();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(RoleOf(l[0]), kCdV3LblRoleName);
  EXPECT_EQ(RoleOf(l[1]), kCdV3LblRoleScale);
}

TEST_F(V3Label, ViewsWithoutLabelObjects) {
  JsView3* r = V(v);
  r->showLabel = 1;
  r->type = kCdV3TypeDetailDep;
  r->bndKind = 4;  // an old break boundary: no detail label
  JsObjHandle h = H(v);
  EXPECT_EQ(CdView3LabelRegen(&h), 0);
  EXPECT_EQ(r->labelGrp, -1);
  r->type = 22;
  EXPECT_EQ(CdView3LabelRegen(&h), 0);
  EXPECT_EQ(r->labelGrp, -1);
  CdPnt3ClassSetup();
  JsObjHandle other{view3_test::AddPoint(0, 0), nullptr, 0};
  EXPECT_EQ(CdView3LabelRegen(&other), 1);
}

// The anchors of a detail view's label on a base view of scale 2 at
// (10, 0): by the boundary kind, the nearest boundary point, the centre and
// a point 2 beside it.
TEST_F(V3Label, TheDetailLabelsAnchorsByBoundaryKind) {
  CdPnt3ClassSetup();
  V(v)->scale = 2.0;
  V(v)->origin[0] = 10.0;
  const int d = RawView(kCdV3TypeDetailDep, v);
  JsView3* r = V(d);
  JsObjHandle h = H(d);
  double a[3][2];
  auto expect = [&](std::vector<double> want) {
    ASSERT_EQ(CdView3DtlAnchorPts(&h, a), 0);
    EXPECT_EQ((std::vector<double>{a[0][0], a[0][1], a[1][0], a[1][1], a[2][0], a[2][1]}), want);
  };
  r->bndKind = 1;  // centre (2, 1): sheet (14, 2); both edges as near, the first ones
  r->rect[0] = 0, r->rect[1] = 4, r->rect[2] = 0, r->rect[3] = 2;
  expect({10, 0, 14, 2, 12, 2});
  r->bndKind = 2;  // the centres meet: leftwards, radius 1.5 on the sheet 3
  r->circCenter[0] = 1, r->circCenter[1] = 1, r->radius = 1.5;
  expect({9, 2, 12, 2, 10, 2});
  r->bndKind = 3;  // centre (1, 1) of the square: the first corner nearest on ties
  r->defGrp = Group(
      {view3_test::AddPoint(0, 0), view3_test::AddPoint(2, 0), view3_test::AddPoint(2, 2), view3_test::AddPoint(0, 2)});
  expect({10, 0, 12, 2, 14, 2});
  r->defGrp = Group({view3_test::AddPoint(0, 0)});  // one point: no label
  EXPECT_EQ(CdView3DtlAnchorPts(&h, a), 1);
  r->bndKind = 4;
  EXPECT_EQ(CdView3DtlAnchorPts(&h, a), 1);
  JsObjHandle base = H(v);
  EXPECT_EQ(CdView3DtlAnchorPts(&base, a), 1);  // not a detail view
}

// Detail label type 2: the name text at the detail centre on the base
// view, the old detail label replaced; type 1 none; a leader is not made.
TEST_F(V3Label, ADetailLabelTextSitsAtTheCentre) {
  SheetTarget();
  const int d = RawView(kCdV3TypeDetailDep, v);
  JsView3* r = V(d);
  r->label[0] = 'B';
  r->showLabel = 1;
  r->charHeight = 5;
  r->bndKind = 1;
  r->rect[1] = 4, r->rect[3] = 2;
  r->dtlLabelType = 2;
  JsObjHandle h = H(d);
  ASSERT_EQ(CdView3LabelRegen(&h), 0);
  std::vector<int> l = Members(V(d)->labelGrp);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(RoleOf(l[1]), kCdV3LblRoleDetail);
  EXPECT_EQ(Str(l[1]), "B");
  EXPECT_EQ(Loc(l[1]), (std::vector<float>{2, 1}));
  ASSERT_EQ(CdView3LabelRegen(&h), 0);
  const std::vector<int> again = Members(V(d)->labelGrp);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_NE(again[1], l[1]);
  V(d)->dtlLabelType = 1;
  ASSERT_EQ(CdView3LabelRegen(&h), 0);
  EXPECT_EQ(Members(V(d)->labelGrp).size(), 1u);  // the head alone
  // Another type: a leader dimension through the three anchor points
  // with the view's arrows, the current dimension attributes kept.
  CdDimClassSetup();
  CdDatClassSetup();
  CdDmatClassSetup();
  V(d)->dtlLabelType = 0;
  V(d)->layer = 3;
  V(d)->arrowType1 = 7;
  const JsDimAttr before = JgCdDimAttr;
  ASSERT_EQ(CdView3LabelRegen(&h), 0);
  EXPECT_EQ(std::memcmp(&before, &JgCdDimAttr, sizeof(JsDimAttr)), 0);
  l = Members(V(d)->labelGrp);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(RoleOf(l[1]), kCdV3LblRoleDetail);
  JsObjHandle dim = H(l[1]);
  JsDimInfo info{};
  ASSERT_EQ(CdDimGet(0, &dim, &info), 0);
  ASSERT_EQ(info.pointCount, 3);
  EXPECT_EQ(info.points[0].u, 0.0);  // the first corner
  EXPECT_EQ(info.points[1].u, 2.0);  // the centre
  EXPECT_EQ(info.points[2].u, 0.0);  // 2 to its left
  EXPECT_STREQ(info.text, "B");
  dmFreeDimInfo(&info);
  JsDimAttr at{};
  ASSERT_EQ(CdDimGetAt(&dim, &at), 0);
  EXPECT_EQ(at.trmType1, 7);
  EXPECT_EQ(at.trmType2, 7);
}

}  // namespace
