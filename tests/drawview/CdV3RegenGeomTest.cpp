// The re-association of a regenerated view's geometry: identities and
// attributes carried either way, the strict label rule, the fallback of a
// shell reference on the view's first reference, the extra line kinds of
// a detail view, a failing walk, and the hatch-cut test by section method.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "annotobj/CdHatch.h"
#include "View3Fixture.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3Assoc.h"
#include "drawview/CdV3BrkTrans.h"
#include "drawview/CdV3RegenGeom.h"
#include "drawview/DrawViewHooks.h"
#include "base/ApBase.h"
#include "style/JsStyAttr.h"
#include "drawview/CdV3ref.h"
#include "feature/CdId.h"
#include "feature/CdLblWords.h"
#include "geom/GeomMake.h"
#include "sheet/CdText.h"
#include "view/CdViewState.h"
#include "om/OmArray.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"

namespace {

using view3_test::View3Test;

// A sheet line's record as the tests keep it: its identity, wire and layer.
struct Line {
  JsUid uid;
  JsWireAt wire;
  int32_t layer;
  double y = 0;  // its curve: from (0, y) to (1, y)
};
constexpr int kOther = 510;        // the label holders
constexpr int kClsEdgeCurve = 59;  // a curve class the strict label rule leaves alone

Line* L(JsObjHandle* h) { return static_cast<Line*>(h->obj->record); }
int GenAt(JsObjHandle* h, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  Line* r = L(h);
  if (at->dir == kJsObjGenAtRead) {
    at->wire = r->wire;
    at->layer = static_cast<uint8_t>(r->layer);
    return 0;
  }
  if (at->validWire) r->wire = at->wire;
  if (at->validLayer) r->layer = at->layer;
  return 0;
}
int Curve(JsObjHandle* h, JsObjMsg* m) {
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  const double a[3] = {0, L(h)->y, 0}, b[3] = {1, L(h)->y, 0};
  g->kind = 1;
  return MakeLine(a, b, 2, &g->crv);
}
int Uid(JsObjHandle* h, JsObjMsg* m) {
  if (m->arg1) L(h)->uid = *reinterpret_cast<const JsUid*>(m->arg1);
  if (m->arg2) *reinterpret_cast<JsUid*>(m->arg2) = L(h)->uid;
  return 0;
}

class RegenGeom : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    OmMethodSet(kCdClsLine2, kOmMethodGenAt, GenAt);
    OmMethodSet(kCdClsLine2, kOmMethodUid, Uid);
    OmMethodSet(kCdClsLine2, kOmMethodGeom, Curve);
    OmMethodSet(kClsEdgeCurve, kOmMethodGenAt, GenAt);
    OmMethodSet(kClsEdgeCurve, kOmMethodUid, Uid);
    v = RawView(kCdV3TypeProjFirst);
    for (int c = 0; c < kCdView3Categories; ++c) {
      V(v)->lines[c] = JsWireAt{7, 1, 1, 0};
      V(v)->layers[c] = kCdView3LayerFollow;
    }
    r1 = Ref({7, 1}, 0);
    V(v)->compDir = Group({r1});
    CdV3SetBrkTransUpdFlag(0);
  }
  void TearDown() override {
    CdV3ATblFree(&tbl);
    CdV3SetBrkTransUpdFlag(0);
    JgCdV3RegenAtFlag = 0;
    Halvern::Tarvo::Ap::Base::instance()->setFunction(158, static_cast<ApBaseFunc>(nullptr));
    View3Test::TearDown();
  }
  int Ref(const std::vector<int>& words, int depth, uint8_t shell = 0) { return ViewRef(v, words, depth, shell); }
  // A sheet line of the reference with the source label, identity and colour.
  int Elem(int ref, const std::vector<int>& label, int id, uint8_t colour, int cls = kCdClsLine2) {
    const Line rec{{id, id, id}, {colour, 1, 1, 0}, 3};
    const int e = AddRaw(cls, &rec, sizeof(rec));
    SetSource(e, ref, label, kOther);
    return e;
  }
  Line* Rec(int idx) {
    JsObjHandle h = H(idx);
    return L(&h);
  }
  // The table of the view's present (old) geometry.
  void Make() {
    tbl = JsV3AssTbl{};
    tbl.sortMode = 2;
    tbl.collect = kCdV3AssGeom | kCdV3AssDims;
    tbl.keepLbl = 1;
    JsObjHandle h = H(v);
    ASSERT_EQ(CdV3MakeAssTbl(&h, &tbl, 0), 0);
  }
  int Regen(int dir, int strict, int allKinds = 0, JsListObj* keep = nullptr) {
    JsObjHandle h = H(v);
    return CdV3RegenVuGeom(&h, &tbl, dir, strict, allKinds, keep);
  }
  const JsV3AssItem* OldItem(int elem) {
    for (int e = 0; e < tbl.ents->count; ++e) {
      const auto* ent = static_cast<const JsV3AssEnt*>(tbl.ents->data) + e;
      for (int k = 0; ent->geom && k < ent->geom->count; ++k) {
        const auto* it = static_cast<const JsV3AssItem*>(ent->geom->data) + k;
        if (static_cast<int>(it->elem) == elem) return it;
      }
    }
    return nullptr;
  }
  int v = -1, r1 = -1;
  JsV3AssTbl tbl{};
};

TEST_F(RegenGeom, DirectionZeroGivesTheOldElementTheNewIdentityAndAttributes) {
  const int old = Elem(r1, {-51, 4, 5}, 100, 2);
  V(v)->grp1 = Group({old});
  Make();
  const int fresh = Elem(r1, {-51, 4, 5}, 200, 9);
  V(v)->grp1 = Group({fresh});
  ASSERT_EQ(Regen(0, 0), 0);
  EXPECT_EQ(Rec(old)->uid.id0, 200);
  EXPECT_EQ(Rec(old)->wire.color, 9);
  EXPECT_EQ(Rec(old)->layer, 3);  // the category's layer follows the view: not carried
  EXPECT_EQ(Rec(fresh)->uid.id0, 200);
  ASSERT_NE(OldItem(old), nullptr);
  EXPECT_EQ(OldItem(old)->state[3], 1);
  EXPECT_EQ(OldItem(old)->state[2], 1);  // found by the first search
  EXPECT_EQ(CdV3RegenPhase(), 0);
}

TEST_F(RegenGeom, AnotherDirectionGivesTheNewObjectTheOldIdentity) {
  const int old = Elem(r1, {-51, 4, 5}, 100, 2);
  V(v)->grp1 = Group({old});
  Make();
  const int fresh = Elem(r1, {-51, 4, 5}, 200, 9);
  V(v)->grp1 = Group({fresh});
  ASSERT_EQ(Regen(1, 0), 0);
  EXPECT_EQ(Rec(fresh)->uid.id0, 100);
  EXPECT_EQ(Rec(fresh)->wire.color, 2);
  EXPECT_EQ(Rec(old)->uid.id0, 100);
}

TEST_F(RegenGeom, StrictLabelsRefuseACurveWithoutACurveOrPointMark) {
  for (const int strict : {1, 0}) {
    const int old = Elem(r1, {-46, 4, 5}, 100, 2);
    V(v)->grp1 = Group({old});
    Make();
    const int fresh = Elem(r1, {-46, 4, 5}, 200, 9);
    V(v)->grp1 = Group({fresh});
    ASSERT_EQ(Regen(0, strict), 0);
    EXPECT_EQ(Rec(old)->uid.id0, strict ? 100 : 200) << "strict " << strict;
    CdV3ATblFree(&tbl);
  }
}

// An edge named with its faces the other way round is found only by the
// second pass, which strict labels leave out.
TEST_F(RegenGeom, TheSecondPassFindsAnEdgeByItsFacesUnlessStrict) {
  using W = std::vector<int>;
  const W e = {kLblEdge, kLblFace, 5, 1, kLblNone, kLblFace, 5, 2, kLblNone, 3, 4};
  const W swapped = {kLblEdge, kLblFace, 5, 2, kLblNone, kLblFace, 5, 1, kLblNone, 4, 3};
  for (const int strict : {1, 0}) {
    const int old = Elem(r1, e, 100, 2, kClsEdgeCurve);
    V(v)->grp1 = Group({old});
    Make();
    const int fresh = Elem(r1, swapped, 200, 9, kClsEdgeCurve);
    V(v)->grp1 = Group({fresh});
    ASSERT_EQ(Regen(0, strict), 0);
    EXPECT_EQ(Rec(old)->uid.id0, strict ? 100 : 200) << "strict " << strict;
    EXPECT_EQ(Rec(old)->wire.color, 2) << "strict " << strict;  // kind 0: the identity alone
    CdV3ATblFree(&tbl);
  }
}

TEST_F(RegenGeom, AShellReferenceWithoutAnEntryIsMatchedUnderTheFirstReference) {
  const int old = Elem(r1, {-51, 6, 1}, 100, 2);
  V(v)->grp1 = Group({old});
  Make();
  const int shell = Ref({9, 9}, 0, 1);  // made after the table: no entry of its own
  const int fresh = Elem(shell, {-51, 6, 1}, 300, 4);
  V(v)->grp1 = Group({fresh});
  ASSERT_EQ(Regen(0, 0), 0);
  EXPECT_EQ(Rec(old)->uid.id0, 300);
  // A plain reference without an entry has no fallback.
  CdV3ATblFree(&tbl);
  const int old2 = Elem(r1, {-51, 6, 2}, 101, 2);
  V(v)->grp1 = Group({old2});
  Make();
  const int plain = Ref({9, 8}, 0);
  V(v)->grp1 = Group({Elem(plain, {-51, 6, 2}, 301, 4)});
  ASSERT_EQ(Regen(0, 0), 0);
  EXPECT_EQ(Rec(old2)->uid.id0, 101);
}

TEST_F(RegenGeom, ADetailViewAlwaysWalksItsCentreLinesAndThreads) {
  for (const uint8_t type : {kCdV3TypeProjFirst, kCdV3TypeDetail}) {
    V(v)->type = type;
    const int old = Elem(r1, {-51, 8, 1}, 100, 2);
    V(v)->grp8 = Group({old});  // centre lines
    V(v)->grp1 = -1;
    Make();
    const int fresh = Elem(r1, {-51, 8, 1}, 400, 9);
    V(v)->grp8 = Group({fresh});
    ASSERT_EQ(Regen(0, 0), 0);
    EXPECT_EQ(Rec(old)->uid.id0, type == kCdV3TypeDetail ? 400 : 100) << "type " << int(type);
    CdV3ATblFree(&tbl);
  }
  // The all-kinds flag does the same for any view.
  V(v)->type = kCdV3TypeProjFirst;
  const int old = Elem(r1, {-51, 8, 2}, 100, 2);
  V(v)->grp8 = Group({old});
  Make();
  V(v)->grp8 = Group({Elem(r1, {-51, 8, 2}, 500, 9)});
  ASSERT_EQ(Regen(0, 0, 1), 0);
  EXPECT_EQ(Rec(old)->uid.id0, 500);
}

// With the category's wire attribute unset the colour is carried only to
// targets of the keep list.
TEST_F(RegenGeom, AnUnsetWireAttributeCarriesTheColourOnlyToKeptTargets) {
  V(v)->lines[kCdV3CatVisible] = JsWireAt{255, 1, 1, 0};
  V(v)->layers[kCdV3CatVisible] = 4;
  JsListObj* keep = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(int32_t), 10, 10, 0, &keep), 0);
  for (const bool kept : {false, true}) {
    const int old = Elem(r1, {-51, 4, 5}, 100, 2);
    V(v)->grp1 = Group({old});
    Make();
    V(v)->grp1 = Group({Elem(r1, {-51, 4, 5}, 200, 9)});
    const int32_t w = old;
    if (kept) JkListIns(keep, keep->count, &w);
    ASSERT_EQ(Regen(0, 0, 0, keep), 0);
    EXPECT_EQ(Rec(old)->wire.color, kept ? 9 : 2) << "kept " << kept;
    EXPECT_EQ(Rec(old)->uid.id0, 200);
    CdV3ATblFree(&tbl);
  }
  JkListDel(&keep);
}

int gAskedKind = -1;
int NoColour(int kind, int* noColour, int* noLayer) {
  gAskedKind = kind;
  *noColour = 1;
  *noLayer = 0;
  return 0;
}

// With the regeneration switch set the host decides the colour per kind.
TEST_F(RegenGeom, TheHostMayKeepTheOldColour) {
  JgCdV3RegenAtFlag = 1;
  Halvern::Tarvo::Ap::Base::instance()->setFunction(158, reinterpret_cast<ApBaseFunc>(&NoColour));
  const int old = Elem(r1, {-51, 4, 5}, 100, 2);
  V(v)->grp1 = Group({old});
  Make();
  V(v)->grp1 = Group({Elem(r1, {-51, 4, 5}, 200, 9)});
  ASSERT_EQ(Regen(0, 0), 0);
  EXPECT_EQ(Rec(old)->wire.color, 2);
  EXPECT_EQ(Rec(old)->uid.id0, 200);
  EXPECT_EQ(gAskedKind, CdV3MapLnTypAssoc2Attr(0));
}

// Under a break-transform update mode a curve whose label agrees over the
// shorter one is matched by its geometry.
TEST_F(RegenGeom, UnderAnUpdateModeCurvesAreMatchedByGeometry) {
  struct Case {
    int mode;
    double y;
    int want;
  };
  for (const Case c : {Case{1, 0.0, 200}, Case{1, 0.5, 100}, Case{2, 0.0, 200}, Case{2, 0.5, 100}, Case{0, 0.0, 100}}) {
    CdV3SetBrkTransUpdFlag(0);
    const int old = Elem(r1, {-51, 4, 5, 6, 7, 8}, 100, 2);
    V(v)->grp1 = Group({old});
    Make();
    const int fresh = Elem(r1, {-51, 4, 5, 6, 7, 8, 9}, 200, 9);
    Rec(fresh)->y = c.y;
    V(v)->grp1 = Group({fresh});
    CdV3SetBrkTransUpdFlag(c.mode);
    ASSERT_EQ(Regen(0, 0), 0);
    EXPECT_EQ(Rec(old)->uid.id0, c.want) << "mode " << c.mode << " y " << c.y;
    CdV3ATblFree(&tbl);
  }
}

TEST_F(RegenGeom, AnotherClassIsRefused) {
  Make();
  const int32_t word = 0;
  JsObjHandle h = H(AddRaw(kOther, &word, sizeof(word)));
  EXPECT_EQ(CdV3RegenVuGeom(&h, &tbl, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(CdV3RegenPhase(), 0);
}

// A matched text takes the source text's attributes, in either direction.
TEST_F(RegenGeom, AMatchedTextTakesTheOtherTextsAttributes) {
  CdTextClassSetup();
  const JsCdTextLoc loc{};
  JsCdTextAt a{}, b{};
  a.charHeight = 2.5f;
  a.precision = 3;
  std::strcpy(a.fontName, "Roman");
  b.charHeight = 7.0f;
  b.precision = 1;
  std::strcpy(b.fontName, "Script");
  JsObjHandle oldText{}, newText{};
  ASSERT_EQ(CdTextCreate(kCdTextAtPoint, "old", &loc, &a, 0, nullptr, &oldText), 0);
  ASSERT_EQ(CdTextCreate(kCdTextAtPoint, "new", &loc, &b, 0, nullptr, &newText), 0);
  JsCdV3RegenCtx ctx{};
  ctx.view = v;
  ctx.dir = 0;
  ASSERT_EQ(CdV3RegenXferAt(&ctx, 0, nullptr, newText.idx, oldText.idx), 0);
  JsCdTextAt got{};
  ASSERT_EQ(CdTextGetAt(&oldText, &got), 0);
  EXPECT_EQ(got.charHeight, 7.0f);
  EXPECT_EQ(got.precision, 1);
  EXPECT_STREQ(got.fontName, "Script");
  // The other direction: the new text takes the old one's (now b) back
  // from a third text.
  JsObjHandle third{};
  ASSERT_EQ(CdTextCreate(kCdTextAtPoint, "third", &loc, &a, 0, nullptr, &third), 0);
  ctx.dir = 1;
  ASSERT_EQ(CdV3RegenXferAt(&ctx, 0, nullptr, newText.idx, third.idx), 0);
  ASSERT_EQ(CdTextGetAt(&newText, &got), 0);
  EXPECT_EQ(got.charHeight, 2.5f);
  EXPECT_STREQ(got.fontName, "Roman");
}

int HeadUid(JsObjHandle* h, JsObjMsg* m) {
  if (m->arg2) *reinterpret_cast<JsUid*>(m->arg2) = h->obj->uid;
  return 0;
}
int KeepOwnPattern() { return 1; }

// A matched hatch takes the new hatch's attributes; an old hatch left over
// takes those of its adjacent hatch (of a section view by feature face: the
// same position code), keeping its own pattern data while the host says so.
TEST_F(RegenGeom, AHatchLeftOverTakesItsNeighboursPattern) {
  OmMethodSet(kCdClsHatch, kOmMethodGenAt, GenAt);
  OmMethodSet(kCdClsHatch, kOmMethodUid, Uid);
  OmMethodSet(kOther, kOmMethodUid, HeadUid);
  SheetTarget();
  // A section view by feature face through a component.
  const int32_t w = 0;
  const int comp = AddRaw(kCdClsComp, &w, sizeof(w));
  JsObjHandle lbl = H(static_cast<const JsV3ref*>(H(r1).obj->record)->lblObj);
  const int words[] = {7, comp};
  ASSERT_EQ(OmDocIntegerMod(doc, Bin(), &lbl, 2, words), 0);
  const int ftr = AddRaw(kOther, &w, sizeof(w));
  Head(ftr)->uid = JsUid{4, 5, 6};
  V(v)->type = 20;
  V(v)->sectMeth = 2;
  V(v)->version = 1300;
  V(v)->obj540 = ftr;
  auto bound = [&](int code) {
    const int c = AddRaw(kOther, &w, sizeof(w));
    SetSource(c, 0, {-51, -51, -43, -16, 4, 5, 6, code, 1, -43, -16, 4, 5, 6, 9, 1}, kOther);
    return c;
  };
  Halvern::Tarvo::Ap::Base::instance()->setFunction(157, reinterpret_cast<ApBaseFunc>(&KeepOwnPattern));
  // Hatch records: the stand-in's identity, wire and layer first (the
  // hatch's indices), the hatch's own attribute fields where they are.
  auto hatch = [&](const std::vector<int>& label, int id, uint8_t colour) {
    uint8_t rec[kCdHatchSize] = {};
    const Line line{{id, id, id}, {colour, 1, 1, 0}, 3};
    std::memcpy(rec, &line, sizeof line);
    const int e = AddRaw(kCdClsHatch, rec, sizeof rec);
    SetSource(e, r1, label, kOther);
    return e;
  };
  auto set = [&](int idx, int pattern, double angle, double spacing) {
    JsObjHandle h = H(idx);
    auto* r = static_cast<JsCdHatch*>(h.obj->record);
    r->pattern = static_cast<int16_t>(pattern);
    r->angle = angle;
    r->spacing = spacing;
  };
  // The curves a hatch's boundary was built from (bytes 8..11 of the
  // stand-in identity: the identity's third word changes with them).
  auto curves = [&](int idx, const std::vector<int>& ids) {
    int list = -1;
    ASSERT_EQ(OmIdxListCreate(253, static_cast<int>(ids.size()), &list), 0);
    static_cast<JsCdHatch*>(H(idx).obj->record)->assCrvs = list;
    for (int c : ids) ASSERT_EQ(OmIdxListAdd(list, c, 1), 0);
  };
  auto get = [&](int idx) {
    JsObjHandle h = H(idx);
    JsHatAtInfo at{};
    EXPECT_EQ(CdHatchAtGet(&h, &at), 0);
    return at;
  };
  const int h1 = hatch({-51, 1, 1}, 100, 2);
  const int h2 = hatch({-51, 1, 2}, 101, 2);
  V(v)->grp1 = Group({h1, h2});
  Make();
  const int n1 = hatch({-51, 1, 1}, 200, 9);
  const int lone = Elem(r1, {-51, 9, 9, 9}, 300, 9);  // no partner: the second pass runs
  V(v)->grp1 = Group({n1, lone});
  set(n1, 7, 45.0, 2.0);
  set(h1, 1, 30.0, 5.0);
  set(h2, 2, 60.0, 8.0);
  curves(h1, {bound(3)});
  curves(h2, {bound(3)});
  ASSERT_EQ(Regen(0, 0), 0);
  EXPECT_EQ(get(h1).pattern, 7);
  EXPECT_EQ(get(h1).angle, 30.0);  // its own pattern data kept (bytes 8 to 23)
  EXPECT_EQ(get(h1).spacing, 5.0);
  EXPECT_EQ(get(h2).pattern, 7);  // the neighbour's, after it took the new one's
  EXPECT_EQ(get(h2).angle, 60.0);
  EXPECT_EQ(get(h2).spacing, 8.0);
  EXPECT_EQ(Rec(h1)->uid.id0, 100);  // hatches keep their identity
  // Without a neighbour outside the set nothing is written.
  CdV3ATblFree(&tbl);
  const int h3 = hatch({-51, 1, 3}, 102, 2);
  const int h4 = hatch({-51, 1, 4}, 103, 2);
  V(v)->grp1 = Group({h3, h4});
  Make();
  V(v)->grp1 = Group({hatch({-51, 1, 3}, 201, 9), Elem(r1, {-51, 9, 9, 8}, 301, 9)});
  set(h4, 4, 0, 0);
  curves(h4, {bound(5)});  // no other hatch has its code
  ASSERT_EQ(Regen(0, 0), 0);
  EXPECT_EQ(get(h4).pattern, 4);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(157, static_cast<ApBaseFunc>(nullptr));
}

TEST(SectHatCut, ByTheGroupOfTheSectionMethod) {
  struct Case {
    int group, ftr;
    std::vector<int> lbl;
    int level, want;
  };
  const Case cases[] = {
      {0, 5, {1, 2, -1, -1, 0}, 1000, 0},  // not a section group
      {1, 5, {1, 2, -1, -1, 0}, 1000, 0},  // third and fourth -1: not a cut
      {1, 5, {1, 2, -1, 3, 0}, 1000, 1},   // fourth not -1
      {3, 5, {1, 2, 4, -1, 0}, 1000, 1},   // third not -1
      {3, 5, {1, 2, -1, -1, 0}, 1250, 1},  // from level 1250 on
      {1, 5, {1, 2, 0}, 1000, 1},          // too short for the third word
      {2, 5, {5, 1, 7, 0}, 1000, 0},       // one part of the section feature, third words match
      {2, 5, {6, 1, 7, 0}, 1000, 1},       // another feature
      {2, 5, {-46, 5, 1, 7, 5, 1, 7, 0}, 1000, 0},
      {2, 5, {-46, 5, 1, 7, 5, 1, 8, 0}, 1000, 1},
      {1, 5, {0}, 1000, 0},  // no words
  };
  for (const Case& c : cases)
    EXPECT_EQ(CdV3SectHatCut(c.group, c.ftr, c.lbl.data(), static_cast<int>(c.lbl.size()), c.level), c.want)
        << "group " << c.group << " first word " << c.lbl[0] << " level " << c.level;
}

}  // namespace
