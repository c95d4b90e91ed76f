// Drawing a drawing view: the fixed order of its geometry lists with the
// attribute of each line category, the views and lists left out (frozen
// layer, hidden dependent view, hidden lines off, a category not drawn,
// render styles), the boundary lines, the echo frame, the stencil areas of
// broken-out views and crops, renormalised normals, live regeneration and
// the report of a failing sketch group.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "View3Fixture.h"
#include "sketch/CdSmrtpnt.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdSetWireAt.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdView3Disp.h"
#include "drawview/CdView3Draw.h"
#include "drawview/CdView3Geom.h"
#include "drawview/DrawViewHooks.h"
#include "gl/GlRec.h"
#include "pick/CdLayer.h"
#include "pick/CdPickState.h"

namespace {

using view3_test::View3Test;

constexpr int kProbe = 508;  // a class that notes the display messages it gets
struct Seen {
  int idx;      // the probe
  JsWireAt at;  // the attribute in force when it was drawn
  int layer;
};
std::vector<Seen> gSeen;
int gAnswer = 0;  // what a probe answers
JsWireAt gAt{};
int gLayer = -1;
int Probe(JsObjHandle* h, JsObjMsg*) {
  gSeen.push_back({h->idx, gAt, gLayer});
  return gAnswer;
}
int Wire(const JsWireAt* at, int layer) {
  gAt = *at;
  gLayer = layer;
  return 0;
}

class View3Draw : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    DiTestReset();
    OmMethodSet(kProbe, kOmMethodDisp, Probe);
    keepWire = CdSetWireAt;
    CdSetWireAt = Wire;
    Dv()->renderStyle = 0;
    gSeen.clear();
    gAnswer = 0;
    v = RawView(kCdV3TypeProjFirst);
    JsView3* r = V(v);
    r->layer = 0;
    for (int c = 0; c < kCdView3Categories; ++c) {
      r->lines[c] = JsWireAt{static_cast<uint8_t>(c + 1), 1, 2, 0};  // colour: category + 1
      r->layers[c] = kCdView3LayerFollow;
    }
    r->lim[0] = 0, r->lim[1] = 10, r->lim[2] = 0, r->lim[3] = 5;
    GlRecClear();
  }
  void TearDown() override {
    CdSetWireAt = keepWire;
    JgCdV3DpndCalls = {};
    Halvern::Tarvo::Ap::Base::instance()->setFunction(236, static_cast<ApBaseFunc>(nullptr));
    DiTestReset();
    View3Test::TearDown();
  }
  static YeDispPubVars* Dv() { return YeDispPubVars::get(nullptr); }
  int NewProbe() {
    const int32_t word = 0;
    return AddRaw(kProbe, &word, sizeof(word));
  }
  int32_t* Field(int view, int off) { return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(V(view)) + off); }
  // A probe in a new group of the list kind; the probe.
  int Put(int view, int kind) {
    const int p = NewProbe();
    *Field(view, CdView3GeomListOffset(kind)) = Group({p});
    return p;
  }
  int Draw(int view) {
    JsObjHandle h = H(view);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDisp);
    return CdView3Draw(&h, &m);
  }
  std::vector<int> Order() const {
    std::vector<int> o;
    for (const Seen& s : gSeen) o.push_back(s.idx);
    return o;
  }
  const Seen* Of(int probe) const {
    for (const Seen& s : gSeen)
      if (s.idx == probe) return &s;
    return nullptr;
  }
  decltype(CdSetWireAt) keepWire = nullptr;
  int v = -1;
};

// The wire drawing: lists by kind in their order, each in its category's
// attribute; hidden lists only with hidden lines shown.
TEST_F(View3Draw, TheListsAreDrawnInTheirOrderEachInItsCategory) {
  JsView3* r = V(v);
  r->hiddenLines = 1;
  r->showThreads = r->showCenterLines = r->showBendLines = r->show3DCurves = r->show3DAnno = r->showWeldBeads = 1;
  // {kind, category + 1 (its colour); 0 for the lists drawn in their own attribute}
  struct Row {
    int kind, colour;
    bool hidden;
  };
  const Row rows[] = {{3, 2, true},    {5, 10, true},   {4, 3, false},  {2, 1, false},   {1, 1, false},
                      {14, 13, true},  {22, 17, true},  {6, 7, false},  {21, 16, false}, {13, 12, true},
                      {12, 12, true},  {8, 6, false},   {9, 6, false},  {20, 15, true},  {24, 15, true},
                      {19, 14, false}, {23, 14, false}, {11, 11, true}, {10, 9, false},  {15, 9, false},
                      {17, 0, false},  {0, 0, false},   {26, 0, false}, {27, 18, false}};
  std::vector<int> want, wantShown;
  std::vector<int> colour;
  for (const Row& row : rows) {
    int p = -1;
    if (row.kind == 0) {  // the break lines
      p = NewProbe();
      V(v)->brkGrp = Group({p});
    } else {
      p = Put(v, row.kind);
    }
    want.push_back(p);
    if (!row.hidden) wantShown.push_back(p);
    colour.push_back(row.colour);
  }
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(Order(), want);
  for (size_t k = 0; k < gSeen.size(); ++k)
    if (colour[k]) {
      EXPECT_EQ(gSeen[k].at.color, colour[k]) << "list " << rows[k].kind;
      EXPECT_EQ(gSeen[k].layer, 0) << "list " << rows[k].kind;
    }
  EXPECT_EQ(CdView3DrawDepth(), 0);  // popped
  EXPECT_EQ(JgCdV3RenderMode, kCdV3RenderNone);
  // Hidden lines off: no hidden edges, threads, centre lines, bend lines or 3D curves.
  V(v)->hiddenLines = 0;
  gSeen.clear();
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(Order(), wantShown);
}

TEST_F(View3Draw, ACategoryNotDrawnRemovesJustItsList) {
  const int hid = Put(v, 3);
  const int l4 = Put(v, 4);
  const int vis = Put(v, 2);
  const int l27 = Put(v, 27);
  V(v)->hiddenLines = 1;
  struct Case {
    int cat;
    int gone;
  };
  for (const Case c :
       {Case{kCdV3CatHidden, hid}, Case{kCdV3CatList4, l4}, Case{kCdV3CatVisible, vis}, Case{kCdV3CatList27, l27}}) {
    V(v)->lines[c.cat].lineType = 255;
    gSeen.clear();
    ASSERT_EQ(Draw(v), 0);
    std::vector<int> want;
    for (int p : {hid, l4, vis, l27})
      if (p != c.gone) want.push_back(p);
    EXPECT_EQ(Order(), want) << "category " << c.cat;
    V(v)->lines[c.cat].lineType = 1;
  }
}

TEST_F(View3Draw, AFrozenLayerDrawsNothingNotEvenTheFrame) {
  Put(v, 2);
  V(v)->lines[kCdV3CatVisible].last = 1;  // the limits frame
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 1);
  V(v)->layer = 5;
  int frozen = 1, visible = 1;
  ASSERT_EQ(CdLayerFrozenVisible(5, kCdLyrFvTableSet, &frozen, &visible), 0);
  gSeen.clear();
  GlRecClear();
  ASSERT_EQ(Draw(v), 0);
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
  frozen = 0;
  CdLayerFrozenVisible(5, kCdLyrFvTableSet, &frozen, &visible);
}

TEST_F(View3Draw, AHiddenDependentViewDrawsNothingAHiddenPlainWireViewDraws) {
  const int p = Put(v, 2);
  V(v)->dispState = 255;
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(Order(), std::vector<int>{p});
  const int d = RawView(kCdV3TypeSect22);
  V(d)->lines[0] = JsWireAt{1, 1, 1, 0};
  V(d)->dispState = 255;
  Put(d, 2);
  gSeen.clear();
  ASSERT_EQ(Draw(d), 0);
  EXPECT_TRUE(gSeen.empty());
  // The echo flag 3 hides any view.
  V(v)->dispState = 0;
  V(v)->echo = 3;
  ASSERT_EQ(Draw(v), 0);
  EXPECT_TRUE(gSeen.empty());
}

TEST_F(View3Draw, RenderStylesThatCannotShowAModeLeaveTheViewOut) {
  const int comp = NewProbe();
  V(v)->comp = comp;
  struct Case {
    int mode, style, hidden;
    bool drawn;
  };
  const Case cases[] = {{2, 12, 0, false}, {2, 13, 0, false}, {2, 14, 0, false}, {2, 14, 1, true},
                        {2, 0, 0, true},   {3, 3, 1, false},  {3, 16, 0, false}, {3, 12, 0, true},
                        {1, 4, 0, false},  {1, 12, 0, false}, {1, 5, 0, true}};
  for (const Case& c : cases) {
    V(v)->dispMode = static_cast<uint8_t>(c.mode);
    V(v)->hiddenLines = static_cast<uint8_t>(c.hidden);
    Dv()->renderStyle = c.style;
    gSeen.clear();
    ASSERT_EQ(Draw(v), 0);
    // A shaded view draws its component; a wire one its (empty) lists: the
    // probe marks the shaded ones only, the wire case asks the render mode.
    if (c.mode >= 2) {
      EXPECT_EQ(Of(comp) != nullptr, c.drawn) << "mode " << c.mode << " style " << c.style;
    }
  }
  // Task code 0 with the regeneration flag: wire views are not drawn.
  V(v)->dispMode = 1;
  Dv()->renderStyle = 5;
  const int p = Put(v, 2);
  Dv()->regenFlag = 1;
  gSeen.clear();
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(Of(p), nullptr);
  Dv()->taskCode = 2;
  ASSERT_EQ(Draw(v), 0);
  EXPECT_NE(Of(p), nullptr);
}

// Boundary lines of a dependent section view: list 18 in category 3's
// attribute, 16 with its width doubled unless the arrow format is 1 or 2
// (saturating at 255), then 1 plain.
TEST_F(View3Draw, BoundaryLinesDoubleTheWidthOfList16) {
  const int d = RawView(kCdV3TypeSect22);
  V(d)->layers[kCdV3CatSectArrow] = kCdView3LayerFollow;
  const int a = Put(d, 18), b = Put(d, 16), c = Put(d, 1);
  struct Case {
    uint8_t width, format, wide;
  };
  for (const Case k : {Case{3, 0, 6}, Case{3, 1, 3}, Case{3, 2, 3}, Case{200, 3, 255}}) {
    V(d)->lines[kCdV3CatSectArrow] = JsWireAt{4, 1, k.width, 0};
    V(d)->arrowFormat = k.format;
    gSeen.clear();
    JsObjHandle h = H(d);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDisp);
    EXPECT_FALSE(CdView3DrawBndLines(&h, &m));
    ASSERT_EQ(Order(), (std::vector<int>{a, b, c}));
    EXPECT_EQ(gSeen[0].at.width, k.width);
    EXPECT_EQ(gSeen[1].at.width, k.wide) << "format " << int(k.format);
    EXPECT_EQ(gSeen[2].at.width, k.width);
  }
  // An interrupted list ends them.
  gAnswer = kCdV3DispInterrupted;
  gSeen.clear();
  JsObjHandle h = H(d);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  EXPECT_TRUE(CdView3DrawBndLines(&h, &m));
  EXPECT_EQ(Order(), std::vector<int>{a});
}

TEST_F(View3Draw, AnInterruptionEndsTheDrawingAndIsPassedBack) {
  const int a = Put(v, 4);
  Put(v, 2);
  gAnswer = kCdV3DispInterrupted;
  EXPECT_EQ(Draw(v), kCdV3DispInterrupted);
  EXPECT_EQ(Order(), std::vector<int>{a});
  EXPECT_EQ(CdView3DrawDepth(), 0);
  // Other failures of a group are not passed on.
  gAnswer = 7;
  gSeen.clear();
  EXPECT_EQ(Draw(v), 0);
  EXPECT_EQ(gSeen.size(), 2u);
}

TEST_F(View3Draw, AnEchoedViewFillsItsGrownLimitsIntoTheStencil) {
  const int e = RawView(1);
  V(e)->lim[0] = 0, V(e)->lim[1] = 10, V(e)->lim[2] = 0, V(e)->lim[3] = 5;
  V(e)->echo = 2;
  ASSERT_EQ(Draw(e), 0);
  const int w = GlRecFind("diStencilMode", 0);
  ASSERT_NE(w, kGlRecNone);
  GlRecEntry en{};
  GlRecGet(w, &en);
  EXPECT_EQ(en.ints[0], kDiStencilWrite);
  const int f = GlRecFind("diFillRect2", w);
  ASSERT_NE(f, kGlRecNone);
  GlRecGet(f, &en);
  ASSERT_EQ(en.nPoints, 4);
  EXPECT_EQ(std::vector<double>(en.points, en.points + 8), (std::vector<double>{-6, -6, 16, -6, 16, 11, -6, 11}));
  const int t = GlRecFind("diStencilMode", f);
  GlRecGet(t, &en);
  EXPECT_EQ(en.ints[0], kDiStencilTest);
  EXPECT_GT(GlRecFind("diStencilEnd", t), t);
  // A view of another type has no echo frame.
  GlRecClear();
  V(v)->echo = 2;
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(GlRecCountOf("diFillRect2"), 0);
  EXPECT_EQ(GlRecCountOf("diStencilEnd"), 0);
}

// A shaded view's stencil: its broken-out views' boundaries at boundary x
// scale + origin, excluded; then its crop, drawn inside.
TEST_F(View3Draw, StencilAreasLieAtBoundaryTimesScalePlusOrigin) {
  const int s = SheetTarget();
  const int comp = NewProbe();
  JsView3* r = V(v);
  r->comp = comp;
  r->dispMode = 2;
  r->scale = 2.0;
  r->origin[0] = 10, r->origin[1] = 20;
  r->bndKind = 3;
  const int rect = RawView(kCdV3TypeBrkOut, v), circ = RawView(kCdV3TypeBrkOut, v);
  V(rect)->bndKind = 1;
  V(rect)->rect[0] = 1, V(rect)->rect[1] = 3, V(rect)->rect[2] = 1, V(rect)->rect[3] = 2;
  V(circ)->bndKind = 2;
  V(circ)->circCenter[0] = 1, V(circ)->circCenter[1] = 1;
  V(circ)->radius = 0.5;
  static_cast<JsSheet*>(Head(s)->record)->viewGrp = Group({v, rect, circ});
  // The crop's definition points: the centre, then the boundary square.
  CdClass141Setup();
  std::vector<int> sq;
  const double pts[5][2] = {{0.5, 0.5}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const double o[3] = {0, 0, 0};
  for (const auto& p : pts) {
    JsSmrtpntData d{};
    d.p[0] = p[0], d.p[1] = p[1];
    int idx = -1;
    ASSERT_EQ(CdSmrtpntCreate(&d, o, 1.0, -1, -1, &idx), 0);
    sq.push_back(idx);
  }
  V(v)->defGrp = Group(sq);
  ASSERT_EQ(Draw(v), 0);
  std::vector<std::string> calls;
  for (int i = 0; i < GlRecCount(); ++i) {
    GlRecEntry en{};
    GlRecGet(i, &en);
    const std::string c = en.call;
    if (c.rfind("di", 0) == 0 && c != "diNormalize")
      calls.push_back(c + (en.nInts ? ":" + std::to_string(en.ints[0]) : ""));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"diStencilMode:1", "diFillRect2", "diFillCircle2", "diStencilMode:3",
                                             "diStencilMode:1", "diFillTris2:2", "diStencilMode:2", "diStencilEnd"}));
  GlRecEntry en{};
  GlRecGet(GlRecFind("diFillRect2", 0), &en);
  EXPECT_EQ(std::vector<double>(en.points, en.points + 8), (std::vector<double>{12, 22, 16, 22, 16, 24, 12, 24}));
  GlRecGet(GlRecFind("diFillCircle2", 0), &en);
  EXPECT_EQ(std::vector<double>(en.reals, en.reals + 3), (std::vector<double>{12, 22, 1}));
  GlRecGet(GlRecFind("diFillTris2", 0), &en);
  ASSERT_EQ(en.nPoints, 6);
  // The boundary square in two triangles.
  EXPECT_EQ(std::vector<double>(en.points, en.points + 12),
            (std::vector<double>{10, 22, 10, 20, 12, 20, 12, 20, 12, 22, 10, 22}));
  EXPECT_NE(Of(comp), nullptr);
  // Without the polygon's points the crop is left out, the stencil still ended.
  V(v)->defGrp = -1;
  GlRecClear();
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(GlRecCountOf("diFillTris2"), 0);
  EXPECT_EQ(GlRecCountOf("diStencilEnd"), 1);
}

TEST_F(View3Draw, AShadedViewAwayFromScaleOneRenormalises) {
  V(v)->comp = NewProbe();
  V(v)->dispMode = 2;
  for (const double sc : {0.94, 1.0, 1.06}) {
    V(v)->scale = sc;
    GlRecClear();
    ASSERT_EQ(Draw(v), 0);
    EXPECT_EQ(GlRecCountOf("diNormalize"), sc == 1.0 ? 0 : 2) << sc;
  }
}

// Live regeneration: the host rebuilds the lists for the pass, drawn with
// categories 0 and 2 on; the lists are cleared after, the bytes put back.
int gHostAnswer = 0;
int gHostGrp = -1;
JsWireAt gHostSaw[2];
int gHostMode = -1;
int Host236(JsObjHandle* view, JsV3AssTbl* tbl) {
  JsView3* r = static_cast<JsView3*>(view->obj->record);
  gHostSaw[0] = r->lines[0];
  gHostSaw[1] = r->lines[2];
  gHostMode = r->dispMode;
  EXPECT_EQ(tbl->sortMode, 1);
  EXPECT_EQ(tbl->skipMarked, 1);
  if (gHostAnswer == 0) r->grp4 = gHostGrp;
  return gHostAnswer;
}

TEST_F(View3Draw, LiveRegenerationDrawsTheNewListsAndClearsThemOnlyOnSuccess) {
  OmMethodSet(kProbe, kOmMethodGenAt, [](JsObjHandle*, JsObjMsg*) { return 0; });
  JsView3* r = V(v);
  r->comp = NewProbe();
  r->dispMode = 3;
  r->lines[0] = JsWireAt{5, 255, 1, 0};
  r->lines[2] = JsWireAt{6, 255, 1, 0};
  const int kept = Put(v, 2);
  Dv()->renderStyle = 11;
  Halvern::Tarvo::Ap::Base::instance()->setFunction(236, reinterpret_cast<ApBaseFunc>(&Host236));
  const int fresh = NewProbe();
  gHostGrp = Group({fresh});
  gHostAnswer = 0;
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(gHostSaw[0].lineType, 0);
  EXPECT_EQ(gHostSaw[1].lineType, 0);
  EXPECT_EQ(gHostSaw[1].color, 5);
  EXPECT_EQ(gHostMode, 1);
  ASSERT_NE(Of(fresh), nullptr);
  EXPECT_EQ(Of(fresh)->at.color, 5);
  EXPECT_EQ(V(v)->grp4, -1);  // cleared after the pass
  EXPECT_EQ(V(v)->grp2, -1);
  EXPECT_EQ(V(v)->lines[0].lineType, 255);  // put back
  EXPECT_EQ(V(v)->lines[2].color, 6);
  EXPECT_EQ(V(v)->dispMode, 3);
  // A failing host leaves the lists as they were.
  V(v)->grp2 = Group({kept});
  const int g2 = V(v)->grp2;
  gHostAnswer = 1;
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(V(v)->grp2, g2);
  EXPECT_EQ(V(v)->lines[0].lineType, 255);
  EXPECT_EQ(V(v)->dispMode, 3);
}

// Two failures of the sketch group within 30 seconds: one report.
constexpr int kFailing = 507;
int Fail(JsObjHandle*, JsObjMsg*) { return 3; }

TEST_F(View3Draw, AFailingSketchGroupIsReportedOnceIn30Seconds) {
  OmMethodSet(kFailing, kOmMethodDisp, Fail);
  const int32_t word = 0;
  V(v)->profGrp = Group({AddRaw(kFailing, &word, sizeof(word))});
  JkTimeTestSet(100000);
  const int before = DbLoggedCount(21);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(Send(v, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(DbLoggedCount(21), before + 1);
  JkTimeTestSet(100030);
  EXPECT_EQ(Send(v, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(DbLoggedCount(21), before + 2);
  JkTimeTestSet(0);
}

// While highlighting, a view that is not dependent draws its box alone,
// unless it ends the displayed highlight path (then nothing).
TEST_F(View3Draw, WhileHighlightingAPlainViewDrawsOnlyItsBox) {
  Put(v, 2);
  JgCdActHighLightFlag = 1;
  ASSERT_EQ(Draw(v), 0);
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 1);
  Dv()->hiPathCount = 1;
  Dv()->hiPath[0] = v;
  GlRecClear();
  ASSERT_EQ(Draw(v), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
  EXPECT_EQ(CdView3DrawDepth(), 0);
  JgCdActHighLightFlag = 0;
}

// A dependent view whose mode is forced (here by its echo flag) draws its
// component and its labels, nothing of its lists.
TEST_F(View3Draw, AForcedDependentViewDrawsItsComponentAndLabelsOnly) {
  const int d = RawView(kCdV3TypeSect22);
  for (int c = 0; c < kCdView3Categories; ++c) V(d)->lines[c] = JsWireAt{1, 1, 1, 0};
  const int comp = NewProbe(), label = NewProbe();
  V(d)->comp = comp;
  V(d)->labelGrp = Group({label});
  V(d)->dispMode = 1;
  V(d)->echo = 1;
  Put(d, 2);
  ASSERT_EQ(Draw(d), 0);
  EXPECT_EQ(Order(), (std::vector<int>{comp, label}));
  EXPECT_EQ(CdWireAtOverrideCount(), 0);  // the override popped
}

}  // namespace
