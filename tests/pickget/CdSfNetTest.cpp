// The active control net of a face: set-up and release, the drawing of a
// 3 by 2 net through the display's recorded entries, window and number
// picks with their centroid, and what every failure leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "RenderPubVars.h"
#include "annot/CdNum.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "gl/GlRec.h"
#include "input/JkInp.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"
#include "pickget/CdSfNet.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"
#include "OmTestAdd.h"

namespace {

constexpr int kFaceCls = 43;
constexpr int kHiColour = 9;

// A 3 by 2 net (u fastest), degree 2 in u and 1 in v; with rational set every
// point carries weight 2 and is stored weighted.
struct Net {
  // The knot counts follow from points + degree + 1: 3 + 2 + 1 = 6 in u and 2 + 1 + 1 = 4 in v.
  double uk[6] = {0, 0, 0, 1, 1, 1};
  double vk[4] = {0, 0, 1, 1};
  // Room for six points of four doubles; the plain net fills only the first 18.
  double cps[24] = {};
  // The surface points into this object's own arrays, so a Net must outlive every use of s, and a
  // copied Net would still point at the arrays of its source.
  JsNurbSurf s{};
  explicit Net(bool rational) {
    const double pts[6][3] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {0, 3, 0}, {1, 3, 2}, {2, 3, 0}};
    const int stride = rational ? 4 : 3;
    for (int i = 0; i < 6; ++i) {
      const double w = rational ? 2.0 : 1.0;
      // Coordinates are stored multiplied by the weight: point 1, (1, 0, 1), becomes 2, 0, 2, 2 in
      // the rational net.
      for (int k = 0; k < 3; ++k) cps[i * stride + k] = pts[i][k] * w;
      if (rational) cps[i * stride + 3] = w;
    }
    s.kind = JK_SRF_FREE;
    s.uk = {0, 2, 6, 0.0, 1.0, uk};
    s.vk = {0, 1, 4, 0.0, 1.0, vk};
    s.rational = rational ? 1 : 0;
    s.stride = stride;
    s.ncp = 6;
    s.cps = cps;
  }
};

// What the face's method 21 hands out: a copy of gGiven (kind 2), a curve
// when gGiveCurve is set.
const JsNurbSurf* gGiven = nullptr;
bool gGiveCurve = false;
// The entity to fill comes in as an address in arg2. The surface is handed out as a copy, so the
// receiver can free it without touching the fixture's net. A copy that could not be made answers
// 1, which is how a failed allocation reaches the caller.
int Give21(JsObjHandle*, JsObjMsg* m) {
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  if (gGiveCurve) {
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
    g->kind = JK_ENT_CURVE;
    return MakeLine(a, b, 3, &g->crv);
  }
  g->kind = JK_ENT_SURF;
  g->srf = JkSrfCpy(gGiven);
  return g->srf ? 0 : 1;
}

// The draw operation in force at each marker and line.
std::vector<int> gOps;
// The display's own entries, to which the two recorders below pass each call on. They must be set
// before the recorders are installed, or the first marker would call through null.
int (*gMarker)(const DiMarkerRec*) = nullptr;
int (*gLine)(int, const DiLineRec*) = nullptr;
int OpMarker(const DiMarkerRec* r) {
  gOps.push_back(YeDispPubVars::get(nullptr)->drawOp);
  return gMarker(r);
}
int OpLine(int id, const DiLineRec* r) {
  gOps.push_back(YeDispPubVars::get(nullptr)->drawOp);
  return gLine(id, r);
}

struct Point {
  double x, y, z;
  // Exact comparison is sound here: the coordinates are small whole numbers or halves and the
  // weight is 2, so no step rounds.
  bool operator==(const Point&) const = default;
};

class SfNet : public ::testing::Test {
 protected:
  // The library is started once for the suite, while each test gets a document of its own from
  // SetUp.
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }
  void SetUp() override {
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    // Slot 4 shares the bin of slot 0. TearDown has to empty slot 4 before OmDocFree, so that the
    // document does not hold the same bin twice when it is freed.
    doc->bins[4] = doc->bins[0];
    RenderPubVarsStore();
    DiTestReset();
    OmMethodSet(kFaceCls, 21, Give21);
    gGiven = &plain.s;
    gGiveCurve = false;
    savedHi = JgWireHiColor;
    JgWireHiColor = kHiColour;
    // Each colour uses a different channel, so the rgb in a recorded entry tells which of the
    // three palette entries was drawn with.
    const DiColor colours[] = {{20, 0, 0}, {0, 140, 0}, {0, 0, 90}};
    const int at[] = {kCdSfPointColour, kCdSfLineColour, kHiColour};
    for (int k = 0; k < 3; ++k) {
      savedEnv[k] = JgColorEnv.color[at[k]];
      JgColorEnv.color[at[k]] = colours[k];
    }
    face = AddFace();
    GlRecClear();
  }
  // The net is released first, while the document that holds its face still exists; the document
  // itself goes last, after JgOm has stopped pointing at it.
  void TearDown() override {
    CdSfFree();
    const int at[] = {kCdSfPointColour, kCdSfLineColour, kHiColour};
    for (int k = 0; k < 3; ++k) JgColorEnv.color[at[k]] = savedEnv[k];
    JgWireHiColor = savedHi;
    OmMethodSet(kFaceCls, 21, static_cast<JfOmMethodFn>(nullptr));
    DiTestReset();
    doc->bins[4] = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int AddFace() {
    int32_t body[2] = {0, 0};
    JsOmAddHead h = TestAddHead(body, sizeof(body), OmClassWord(kFaceCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->bins[0], &h, &idx), 0);
    return idx;
  }
  // Collects the recorded calls of one name in the order they were made; each search starts one
  // past the last match, so no entry is taken twice.
  static std::vector<GlRecEntry> Entries(const char* call) {
    std::vector<GlRecEntry> out;
    for (int i = GlRecFind(call, 0); i != kGlRecNone; i = GlRecFind(call, i + 1)) {
      GlRecEntry e{};
      GlRecGet(i, &e);
      out.push_back(e);
    }
    return out;
  }
  // Strings the points of the entries together, three doubles to a point. A line segment thus
  // gives its two ends, and a corner shared by two segments appears twice.
  static std::vector<Point> Points(const std::vector<GlRecEntry>& es) {
    std::vector<Point> out;
    for (const GlRecEntry& e : es)
      for (int k = 0; k < e.nPoints; ++k) out.push_back({e.points[3 * k], e.points[3 * k + 1], e.points[3 * k + 2]});
    return out;
  }
  // The rgb of palette entry i as the recording's three integers.
  static std::vector<int> Rgb(int i) {
    const DiColor c = JgColorEnv.color[i];
    return {c.r, c.g, c.b};
  }
  // The complete empty state of the net's globals: no face, no surface, no flags, no point copy
  // and a centroid at the origin. Every failed activation has to end here.
  static bool Cleared() {
    return JgSfFaceIdx == -1 && JgSfEnt.kind == JK_ENT_END && !JgSfEnt.srf && !JgSfFlags && !JgSfCp &&
           JgSfBary[0] == 0.0 && JgSfBary[1] == 0.0 && JgSfBary[2] == 0.0;
  }
  // Viewport 0 shows the world as it is: local = world.
  static void IdentityView() {
    // With the identity frame, the limits of a pick window can be read directly as x and y of the
    // net's points.
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->nVports = 1;
    pv->vports[0].view.frame = JgIdentMat3;
  }
  // Puts number objects holding the values into field 1 of a new list, in the given order, and
  // returns the list's index for use as input data.
  int SetNumbers(const std::vector<double>& values) {
    int data = -1;
    EXPECT_EQ(OmIdxListCreate(0, 2, &data), 0);
    for (double v : values) {
      JsObjHandle n{};
      EXPECT_EQ(CdNumCreate(kCdNumPlain, v, 0, 0, nullptr, -1, nullptr, &n), 0);
      EXPECT_EQ(JkLogIdx_Append(data, 1, n.idx), 0);
    }
    return data;
  }

  Net plain{false};
  JsObjDoc* doc = nullptr;
  int face = -1;
  int savedHi = 0;
  DiColor savedEnv[3]{};
};

const std::vector<Point> kNet = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {0, 3, 0}, {1, 3, 2}, {2, 3, 0}};

TEST_F(SfNet, ActivationDrawsTheMarkersInOrderThenTheNetLines) {
  ASSERT_EQ(CdSfActivate(face, kCdSfActAlways), 0);
  EXPECT_EQ(JgSfFaceIdx, face);
  ASSERT_NE(JgSfCp, nullptr);
  // 18 doubles are six points of three coordinates, u running fastest as in the net.
  EXPECT_EQ(std::memcmp(JgSfCp, plain.cps, 18 * sizeof(double)), 0);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->drawOp, kCdSfOpDraw);

  const std::vector<GlRecEntry> markers = Entries("entry.marker");
  ASSERT_EQ(markers.size(), 6u);
  EXPECT_EQ(Points(markers), kNet);
  for (size_t i = 0; i < markers.size(); ++i) {
    const GlRecEntry& m = markers[i];
    // flag, rgb, the two marker bytes, kind
    EXPECT_EQ(std::vector<int>(m.ints, m.ints + 7),
              (std::vector<int>{i == 0 ? 0 : kCdSfMarkerCont, 20, 0, 0, kCdSfPointMarker, 4, 0}))
        << i;
  }
  const std::vector<GlRecEntry> at = Entries("entry.wireAt");
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(std::vector<int>(at[0].ints, at[0].ints + 6), (std::vector<int>{0, 0, 140, 0, 0, 1}));
  // The line settings are recorded once, after the last marker; the markers are therefore complete
  // before the first line starts.
  EXPECT_LT(GlRecFindLast("entry.marker"), GlRecFind("entry.wireAt", 0));
  // Three polylines over v (one segment each), then two over u (two each).
  const std::vector<Point> want = {kNet[0], kNet[3], kNet[1], kNet[4], kNet[2], kNet[5], kNet[0],
                                   kNet[1], kNet[1], kNet[2], kNet[3], kNet[4], kNet[4], kNet[5]};
  // 3 polylines of 1 segment and 2 of 2 segments make 7 segments, so 14 points.
  EXPECT_EQ(Points(Entries("entry.line")), want);
}

TEST_F(SfNet, DrawOperationThreeDrawsTheLinesOnly) {
  ASSERT_EQ(CdSfActivate(face, kCdSfActAlways), 0);
  GlRecClear();
  YeDispPubVars::get(nullptr)->drawOp = kCdSfOpLinesOnly;
  CdSfDisp();
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
  EXPECT_EQ(GlRecCountOf("entry.line"), 7);
}

TEST_F(SfNet, AnEscapeStopsTheDrawing) {
  ASSERT_EQ(CdSfActivate(face, kCdSfActAlways), 0);
  const int savedFlag = JgEscapeFlag, savedDisable = JgEscapeDisable;
  // The expected count of one marker shows that the escape takes effect after the first point has
  // been drawn, not before it, and that the lines are then skipped as well.
  JgEscapeFlag = 1;
  JgEscapeDisable = 0;
  GlRecClear();
  CdSfDisp();
  EXPECT_EQ(GlRecCountOf("entry.marker"), 1);
  EXPECT_EQ(GlRecCountOf("entry.line"), 0);
  // With escapes disabled the flag is not looked at.
  JgEscapeDisable = 1;
  GlRecClear();
  CdSfDisp();
  EXPECT_EQ(GlRecCountOf("entry.marker"), 6);
  EXPECT_EQ(GlRecCountOf("entry.line"), 7);
  JgEscapeFlag = savedFlag;
  JgEscapeDisable = savedDisable;
}

TEST_F(SfNet, ARationalNetIsDrawnAtItsWeightedPositions) {
  Net rational(true);
  // The net is passed directly, without an activation. Point 1 is stored as 2, 0, 2 with weight 2
  // and must come out divided, at (1, 0, 1).
  CdSfDrawNet(&rational.s, kCdSfPointColour, 0, kCdSfLineColour, 0, kCdSfDrawPoints, nullptr);
  EXPECT_EQ(Points(Entries("entry.marker")), kNet);
  EXPECT_EQ(GlRecCountOf("entry.line"), 0);
  // A point of weight 0 has no position: it is left out.
  rational.cps[4 * 1 + 3] = 0.0;
  GlRecClear();
  CdSfDrawNet(&rational.s, kCdSfPointColour, 0, kCdSfLineColour, 0, kCdSfDrawPoints, nullptr);
  EXPECT_EQ(Points(Entries("entry.marker")), (std::vector<Point>{kNet[0], kNet[2], kNet[3], kNet[4], kNet[5]}));
}

TEST_F(SfNet, AWindowPickIsStrictAndSetsTheCentroid) {
  ASSERT_EQ(CdSfActivate(face, kCdSfActAlways), 0);
  IdentityView();
  // The limits are x from, x to, y from, y to. All six points lie on the border of the first
  // window, so none is picked. The second holds only point 1, at x 1 and y 0. The third reaches up
  // to y 4 and adds point 4, which gives the centroid ((1 + 1) / 2, (0 + 3) / 2, (1 + 2) / 2) =
  // (1, 1.5, 1.5).
  struct Case {
    const char* what;
    double box[4];
    std::vector<int> flags;
    Point bary;
  } cases[] = {
      {"points on the border", {0.0, 2.0, 0.0, 3.0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0}},
      {"one point", {0.5, 1.5, -1.0, 1.0}, {0, 1, 0, 0, 0, 0}, {1, 0, 1}},
      {"two points", {0.5, 1.5, -1.0, 4.0}, {0, 1, 0, 0, 1, 0}, {1, 1.5, 1.5}},
  };
  for (const Case& c : cases) {
    // Flags of the window before are wiped, so each expected row stands for one window alone.
    std::memset(JgSfFlags, 0, 6);
    CdSfPickCpt(1, 0, c.box);
    EXPECT_EQ(std::vector<int>(JgSfFlags, JgSfFlags + 6), c.flags) << c.what;
    EXPECT_EQ((Point{JgSfBary[0], JgSfBary[1], JgSfBary[2]}), c.bary) << c.what;
    // Point 1 is picked in every case that picks anything, so its flag doubles as the expected
    // answer.
    EXPECT_EQ(CdSfCptArePicked(), c.flags[1]) << c.what;
  }
  // A viewport the display does not hold picks nothing.
  std::memset(JgSfFlags, 0, 6);
  // This window encloses the whole net, so only the viewport number can keep points from being
  // picked: 1 is one past the single viewport, -1 lies below the first.
  const double all[4] = {-9, 9, -9, 9};
  CdSfPickCpt(1, 1, all);
  CdSfPickCpt(1, -1, all);
  EXPECT_EQ(CdSfCptArePicked(), 0);
  // Picked points are drawn in the highlight colour.
  CdSfPickCpt(1, 0, cases[1].box);
  GlRecClear();
  CdSfDisp();
  const std::vector<GlRecEntry> m = Entries("entry.marker");
  ASSERT_EQ(m.size(), 6u);
  // A marker continues the one before it only while the colour stays the same. The colour changes
  // at point 1 and changes back at point 2, so both start afresh, and continuation begins at point
  // 3.
  const std::vector<int> flag = {0, 0, 0, kCdSfMarkerCont, kCdSfMarkerCont, kCdSfMarkerCont};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(std::vector<int>(m[i].ints + 1, m[i].ints + 4), Rgb(i == 1 ? kHiColour : kCdSfPointColour)) << i;
    EXPECT_EQ(m[i].ints[0], flag[i]) << i;
  }
}

TEST_F(SfNet, NumbersThatTruncateToAPointFlagIt) {
  ASSERT_EQ(CdSfActivate(face, kCdSfActAlways), 0);
  // The points are numbered 0 to 5. 0.0 flags point 0 and 2.9 is cut to 2; -1.0, 6.0 and 1e300,
  // which no int can hold, flag nothing, yet the call still answers 0. Points 0 and 2 have their
  // centroid at (1, 0, 0).
  const int data = SetNumbers({0.0, 2.9, -1.0, 6.0, 1e300});
  EXPECT_EQ(CdSfInpCpt(data, 1), 0);
  EXPECT_EQ(std::vector<int>(JgSfFlags, JgSfFlags + 6), (std::vector<int>{1, 0, 1, 0, 0, 0}));
  // The drag origin follows the flags.
  EXPECT_EQ((Point{JgSfBary[0], JgSfBary[1], JgSfBary[2]}), (Point{1, 0, 0}));
  // An item that is no number ends the reading with 1.
  std::memset(JgSfFlags, 0, 6);
  // The list becomes 1.0, the face, 3.0. Point 1 is flagged before the face stops the reading and
  // stays flagged; the 3.0 behind it is not reached, so point 3 stays unflagged.
  const int bad = SetNumbers({1.0});
  ASSERT_EQ(JkLogIdx_Append(bad, 1, face), 0);
  JsObjHandle three{};
  ASSERT_EQ(CdNumCreate(kCdNumPlain, 3.0, 0, 0, nullptr, -1, nullptr, &three), 0);
  ASSERT_EQ(JkLogIdx_Append(bad, 1, three.idx), 0);
  EXPECT_EQ(CdSfInpCpt(bad, 1), 1);
  EXPECT_EQ(std::vector<int>(JgSfFlags, JgSfFlags + 6), (std::vector<int>{0, 1, 0, 0, 0, 0}));
}

TEST_F(SfNet, WithoutANetEveryOperationDoesNothingButTheNumberPickFails) {
  // The list is built before the log is cleared, so the single logged error belongs to the number
  // pick.
  const int data = SetNumbers({0.0});
  JkErrTestClear();
  EXPECT_EQ(CdSfInpCpt(data, 1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  const double box[4] = {-9, 9, -9, 9};
  IdentityView();
  CdSfPickCpt(1, 0, box);
  CdSfDisp();
  CdSfUnpickAll();
  CdSfBary();
  EXPECT_EQ(CdSfCptArePicked(), 0);
  EXPECT_EQ(CdSfIsValid(), 0);
  EXPECT_EQ(GlRecCount(), 0);
  EXPECT_TRUE(Cleared());
}

TEST_F(SfNet, ModesAndFacesThatDrawNothing) {
  YeDbPubVars& vars = YeDbPubVars::get(JgOm->owner ? JgOm : nullptr);
  // The render mode is shared state that the cases overwrite; it is put back at the end.
  const int savedMode = vars.baseDispMode;
  struct Case {
    const char* what;
    // A face of -1 stands for the fixture's face, whose index is known only at run time; 0 is
    // passed on as it is.
    int face, mode, baseMode;
    bool active;
    int markers;
  } cases[] = {
      {"no face", 0, kCdSfActAlways, 0, false, 0},
      {"mode 1 in another render mode", -1, kCdSfActIfWire, 2, true, 0},
      {"mode 1 in render mode 1", -1, kCdSfActIfWire, 1, true, 6},
      {"mode 3", -1, 3, 1, true, 0},
  };
  for (const Case& c : cases) {
    // Without this release, the face left active by one case could pass for the result of the
    // next.
    CdSfFree();
    GlRecClear();
    vars.baseDispMode = c.baseMode;
    EXPECT_EQ(CdSfActivate(c.face < 0 ? face : c.face, c.mode), 0) << c.what;
    // Activation and drawing are separate: the face becomes active even in the cases where the
    // mode lets no marker be drawn.
    EXPECT_EQ(JgSfFaceIdx, c.active ? face : -1) << c.what;
    EXPECT_EQ(GlRecCountOf("entry.marker"), c.markers) << c.what;
  }
  vars.baseDispMode = savedMode;
}

TEST_F(SfNet, UnpickAllErasesClearsAndRedraws) {
  ASSERT_EQ(CdSfActivate(face, kCdSfActAlways), 0);
  IdentityView();
  const double box[4] = {0.5, 1.5, -1.0, 1.0};
  CdSfPickCpt(1, 0, box);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // The original entries are saved before the recorders replace them, and put back before the
  // checks, since a failing ASSERT leaves the test at once.
  gMarker = pv->fn.marker;
  gLine = pv->fn.line;
  pv->fn.marker = OpMarker;
  pv->fn.line = OpLine;
  gOps.clear();
  GlRecClear();
  CdSfUnpickAll();
  pv->fn.marker = gMarker;
  pv->fn.line = gLine;
  // One pass over the net makes 6 marker calls and 7 line calls, 13 in all: the first 13 must run
  // under the erase operation and the next 13 under the draw operation.
  std::vector<int> want(13, kCdSfOpErase);
  want.resize(26, kCdSfOpDraw);
  EXPECT_EQ(gOps, want);
  // The erase shows the picked point highlighted, the redraw no longer.
  const std::vector<GlRecEntry> m = Entries("entry.marker");
  ASSERT_EQ(m.size(), 12u);
  // Entry 1 is point 1 in the erasing pass; entry 7 is the same point in the redraw, after the 6
  // markers of the first pass. Erasing has to happen before the flags are cleared, or the point
  // would not be erased in the colour it was drawn in.
  EXPECT_EQ(std::vector<int>(m[1].ints + 1, m[1].ints + 4), Rgb(kHiColour));
  EXPECT_EQ(std::vector<int>(m[7].ints + 1, m[7].ints + 4), Rgb(kCdSfPointColour));
  EXPECT_EQ(CdSfCptArePicked(), 0);
  EXPECT_EQ((Point{JgSfBary[0], JgSfBary[1], JgSfBary[2]}), (Point{0, 0, 0}));
  EXPECT_EQ(pv->drawOp, kCdSfOpDraw);
}

TEST_F(SfNet, TheNetIsValidWhileItsFaceIsLiveAndActive) {
  ASSERT_EQ(CdSfActivate(face, kCdSfActAlways), 0);
  EXPECT_EQ(CdSfIsValid(), 1);
  JsObjHandle h{face, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // The bit is set on the object itself rather than by deleting the face, so that it can be taken
  // back and the same net seen to be valid again.
  h.obj->flags |= 0x10;
  EXPECT_EQ(CdSfIsValid(), 0);
  h.obj->flags &= static_cast<uint8_t>(~0x10);
  EXPECT_EQ(CdSfIsValid(), 1);
  // The active bin is the one the test found, its buffer file reset.
  EXPECT_EQ(JgOm->activeBin, doc->bins[0]);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  CdSfFree();
  EXPECT_EQ(CdSfIsValid(), 0);
  EXPECT_TRUE(Cleared());
}

TEST_F(SfNet, AFaceWithoutASurfaceHoldsNoNet) {
  // A net is set up first, so that the failing activation has something to release.
  ASSERT_EQ(CdSfActivate(face, kCdSfActAlways), 0);
  gGiveCurve = true;
  // Counted while the first net is still held: the failing call must end with fewer live blocks,
  // not merely as many.
  const long live = JkMemTestLiveBlocks();
  EXPECT_EQ(CdSfActivate(face, kCdSfActAlways), 1);
  EXPECT_TRUE(Cleared());
  EXPECT_LT(JkMemTestLiveBlocks(), live);  // the previous net went too
  EXPECT_EQ(JgOm->activeBin, doc->bins[0]);
}

TEST_F(SfNet, AFailedAllocationLeavesNoNetAndNothingHeld) {
  const long live = JkMemTestLiveBlocks();
  int failures = 0;
  // Makes the first allocation fail, then the second, and so on until an activation gets through.
  // With four allocations to fail, n = 5 is the first success and ends the loop; the limit of 40
  // only keeps it finite, and running into it would show as a wrong failure count.
  for (long n = 1; n < 40; ++n) {
    JkMemTestFailAt(n);
    const int st = CdSfActivate(face, kCdSfActAlways);
    // The forced failure is switched off right after the call, so it cannot hit an allocation made
    // by the checks or the release.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(JgSfFaceIdx, face) << n;
      CdSfFree();
      // After a success the release must give back every block, just as each failure has to return
      // to the same count by itself.
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
      break;
    }
    ++failures;
    EXPECT_EQ(st, 1) << n;
    EXPECT_TRUE(Cleared()) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  // The surface copy (its record and its block), the flags, the point copy.
  EXPECT_EQ(failures, 4);
}

}  // namespace
