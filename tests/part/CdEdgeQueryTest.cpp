// The edge queries: faces, coedges and shell of an edge, the open and seam
// tests, forwarding for coedges, the computation of the 3D curve and the
// curve agreement test, the edge label.
#include <cmath>
#include <string>

#include "EdgeQueryFixture.h"
#include "access/CdErr.h"
#include "access/CdObjLimits.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmLbl.h"
#include "om/OmFile.h"
#include "part/CdEdgeQuery.h"

namespace {

// Two faces on planes z = 0 and z = 5 (the second free-form when asked),
// each with a loop, and an edge from (1, 2) to (4, 2) with one coedge on
// each (or only on the first).
struct Body {
  int s[2], f[2], l[2], p[2], e, v[2];
};

class EdgeQuery : public EdgeQueryTest {
 protected:
  Body Make(int coedges = 2, int secondKind = JK_SRF_PLANE, double t0 = 0.0, double t1 = 1.0) {
    Body b{};
    b.s[0] = Surface(0.0);
    b.s[1] = Surface(5.0, secondKind);
    for (int k = 0; k < 2; ++k) {
      b.f[k] = Face(b.s[k], 7 + k, 30 + k);
      b.l[k] = Loop(b.f[k]);
      b.p[k] = Coedge(b.l[k], 1, 2, 4, 2, k == 0 ? 1 : -1, t0, t1);
    }
    b.v[0] = Vertex(1, 2, 0);
    b.v[1] = Vertex(4, 2, 0);
    std::vector<int> use{b.p[0]};
    if (coedges == 2) use.push_back(b.p[1]);
    b.e = Edge(use, 0, t0, t1, b.v[0], b.v[1]);
    return b;
  }
  JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }
  // A null placeholder as the edge's geometry: the curve to compute.
  int Placeholder(const Body& b) {
    int n = -1;
    EXPECT_EQ(OmNullCreateForDisplay(&n), 0);
    E(b.e)->geom = n;
    return n;
  }
  // The curve computed into the placeholder, as loaded again (the
  // replacement's change marks gone).
  int Computed(const Body& b) {
    const int n = Placeholder(b);
    JsObjHandle h = H(b.e);
    EXPECT_EQ(CdEdgeCalculate(&h), 0);
    Head(n)->flags = 0;
    Head(b.e)->flags = 0;
    return n;
  }
};

TEST_F(EdgeQuery, OneCoedgeGivesTheSameFaceTwiceAndIsOpen) {
  struct Case {
    int coedges;
    int second;  // 0 the first face, 1 the second
    int open;
  };
  for (const Case c : {Case{1, 0, 1}, Case{2, 1, 0}}) {
    const Body b = Make(c.coedges);
    JsObjHandle h = H(b.e);
    int face[2] = {0, 0};
    EXPECT_EQ(CdEdgeGetFace(&h, face), 0);
    EXPECT_EQ(face[0], b.f[0]);
    EXPECT_EQ(face[1], b.f[c.second]);
    EXPECT_EQ(CdEdgeIsOpen(&h), c.open);
    int one = 0;
    EXPECT_EQ(CdEdgeOnePedge(b.e, &one), 0);
    EXPECT_EQ(one, c.coedges == 1 ? b.p[0] : -1);
  }
}

TEST_F(EdgeQuery, TheFaceOfAGroupOrAnotherClassOrAnEdgeWithoutCoedges) {
  const int group = [&] {
    int g = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &g), 0);
    return g;
  }();
  const int loop = Loop(-1);
  const int bare = Edge({});
  struct Case {
    int obj;
    int status;
    int noCoedgeAlerts;
  };
  for (const Case c : {Case{group, 0, 0}, Case{loop, 1, 0}, Case{bare, 1, 1}}) {
    JkErrTestClear();
    JsObjHandle h = H(c.obj);
    int face[2] = {5, 5};
    EXPECT_EQ(CdEdgeGetFace(&h, face), c.status) << c.obj;
    EXPECT_EQ(face[0], -1);
    EXPECT_EQ(face[1], -1);
    EXPECT_EQ(DbLoggedCount(kDbErrEdgeNoPedges), c.noCoedgeAlerts) << c.obj;
  }
}

TEST_F(EdgeQuery, CoedgesByFaceByLoopAndTheirList) {
  const Body b = Make();
  JsObjHandle h = H(b.e);
  struct Case {
    int face, loop;
    int pedge, status;
  };
  for (const Case c : {Case{b.f[0], b.l[0], b.p[0], 0}, Case{b.f[1], b.l[1], b.p[1], 0}, Case{999, 998, -1, 1}}) {
    int p = 0;
    EXPECT_EQ(CdEdgeInqPedge(&h, c.face, &p), c.status);
    EXPECT_EQ(p, c.pedge);
    EXPECT_EQ(CdEdgeInqPedgeByLoop(&h, c.loop, &p), c.status);
    EXPECT_EQ(p, c.pedge);
    EXPECT_EQ(CdEdgeChkFace(b.e, c.face, &p), 0);
    EXPECT_EQ(p, c.pedge);
  }
  int n = 0;
  int* arr = nullptr;
  ASSERT_EQ(CdEdgeInqPedges(&h, &n, &arr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(arr[0], b.p[0]);
  EXPECT_EQ(arr[1], b.p[1]);
  JkMemFree(&arr);
  EXPECT_EQ(CdEdgeInqPedgeNum(&h, &n), 0);
  EXPECT_EQ(n, 2);
  int shell = 0;
  EXPECT_EQ(CdEdgeInqShell(b.e, &shell), 0);
  EXPECT_EQ(shell, 7);
  int vtx[2] = {0, 0};
  EXPECT_EQ(CdEdgeGetVtx(b.e, vtx), 0);
  EXPECT_EQ(vtx[0], b.v[0]);
  EXPECT_EQ(vtx[1], b.v[1]);
  EXPECT_EQ(CdEdgeGetVtx(0, vtx), 0);
  EXPECT_EQ(vtx[0], -1);
  JsCdIntArray faces{1, 0, 0, nullptr};
  EXPECT_EQ(CdEdgeFaces(b.e, &faces), 0);
  EXPECT_EQ(CdEdgeFaces(0, &faces), 0);
  ASSERT_EQ(faces.count, 2);
  EXPECT_EQ(faces.capacity, 2);
  EXPECT_EQ(faces.data[0], b.f[0]);
  EXPECT_EQ(faces.data[1], b.f[1]);
  JkMemFree(&faces.data);
  EXPECT_EQ(CdEdgeCheckFtr(&h, 31), 1);
  EXPECT_EQ(CdEdgeCheckFtr(&h, 30), 1);
  EXPECT_EQ(CdEdgeCheckFtr(&h, 32), 0);
  EXPECT_EQ(CdEdgeCheckFtr(&h, 0), 0);
}

TEST_F(EdgeQuery, AListWithoutLiveCoedgesGivesNoArrayAndLeaksNone) {
  // Entries below 1 only: "none found" answers 1 with nothing allocated.
  const int e = Edge({});
  E(e)->pedgeCount = 1;
  JsObjHandle l{E(e)->pedgeList, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&l, -1, 1, 2), 0);
  const long live = JkMemTestLiveBlocks();
  JsObjHandle h = H(e);
  int n = 5;
  int* arr = reinterpret_cast<int*>(&n);
  EXPECT_EQ(CdEdgeInqPedges(&h, &n, &arr), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // A stored count below 1, and no edge at all.
  E(e)->pedgeCount = 0;
  EXPECT_EQ(CdEdgeInqPedges(&h, &n, &arr), 1);
  JsObjHandle notEdge = H(Loop(-1));
  EXPECT_EQ(CdEdgeInqPedges(&notEdge, &n, &arr), 1);
  EXPECT_EQ(CdEdgeIsOpen(&notEdge), 1);
  EXPECT_EQ(CdEdgeType(&notEdge), 0);
}

// Counts the messages an edge receives.
int gToEdge = 0;
int CountMsg(JsObjHandle*, JsObjMsg*) {
  ++gToEdge;
  return 0;
}

TEST_F(EdgeQuery, ASeamOnOneFaceForwardsOnlyFromItsPositiveCoedge) {
  OmMethodSet(kCdEdgeClass, kOmMethodDisp, CountMsg);
  const int s = Surface(0.0);
  const int f = Face(s);
  const int l = Loop(f);
  const int plus = Coedge(l, 0, 0, 0, 1, 1), minus = Coedge(l, 1, 0, 1, 1, -1);
  const int seam = Edge({plus, minus}, 1);
  // The same coedges on two faces: both sides forward.
  const int l2 = Loop(Face(s));
  const int plus2 = Coedge(l, 0, 0, 0, 1, 1), minus2 = Coedge(l2, 1, 0, 1, 1, -1);
  const int twoFaces = Edge({plus2, minus2}, 1);
  JsObjHandle a = H(seam), b = H(twoFaces);
  EXPECT_EQ(CdEdgeSeamOnTwoFaces(&a), 0);
  EXPECT_EQ(CdEdgeSeamOnTwoFaces(&b), 1);
  struct Case {
    int coedge;
    int received;
  };
  for (const Case c : {Case{plus, 1}, Case{minus, 0}, Case{plus2, 1}, Case{minus2, 1}}) {
    gToEdge = 0;
    EXPECT_EQ(Send(c.coedge, kOmMethodDisp), 0);
    EXPECT_EQ(gToEdge, c.received) << c.coedge;
  }
}

TEST_F(EdgeQuery, TheShellCallbacksForwardOnlyForTheFirstFacesShell) {
  OmMethodSet(kCdEdgeClass, kOmMethodDisp, CountMsg);
  const Body b = Make();  // first face in shell 7
  JsObjHandle h = H(b.e);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  struct Case {
    int shell;
    int received;
  };
  for (const Case c : {Case{7, 1}, Case{8, 0}}) {
    gToEdge = 0;
    JsCdEdgeShellReq req{&m, nullptr, c.shell};
    EXPECT_EQ(CdEdgeMsgIfShell(&h, &req), 0);
    EXPECT_EQ(gToEdge, c.received) << c.shell;
  }
  JsCdEdgeShellReq none{nullptr, nullptr, 7};
  EXPECT_EQ(CdEdgeMsgIfShell(&h, &none), 1);
  EXPECT_EQ(CdEdgeXformIfShell(&h, &none), 1);
}

TEST_F(EdgeQuery, AClosedEdgeBetweenTwoFacesHasAdjacentFaces) {
  const Body open = Make();
  EXPECT_EQ(CdEdgeHasAdjFaces(open.e), 0);  // its ends lie 3 apart
  const Body closed = Make();
  E(closed.e)->vertex[1] = closed.v[0];
  EXPECT_EQ(CdEdgeHasAdjFaces(closed.e), 1);
  const Body one = Make(1);
  E(one.e)->vertex[1] = one.v[0];
  EXPECT_EQ(CdEdgeHasAdjFaces(one.e), 0);  // one face twice
}

TEST_F(EdgeQuery, TheToleranceResetMarksOnlyWhatChanges) {
  const Body b = Make();
  const int before = Head(b.e)->modCount;
  EXPECT_EQ(CdEdgeTolReset(b.e), 0);
  EXPECT_EQ(E(b.e)->tol, -1.0);
  EXPECT_EQ(E(b.e)->cont, -1);
  const int after = Head(b.e)->modCount;
  EXPECT_GT(after, before);
  EXPECT_EQ(CdEdgeTolReset(b.e), 0);
  EXPECT_EQ(Head(b.e)->modCount, after);
  EXPECT_EQ(CdEdgeTolReset(b.f[0]), 1);
}

TEST_F(EdgeQuery, TheLayerStateAndColourComeFromTheFirstFace) {
  const Body b = Make();
  JsObjHandle h = H(b.e);
  E(b.e)->wire.color = 3;
  EXPECT_EQ(CdEdgeFaceColor(&h, 0), 0);
  EXPECT_EQ(E(b.e)->layer, 4);
  EXPECT_EQ(E(b.e)->wire.color, 3);
  EXPECT_EQ(CdEdgeFaceColor(&h, 1), 0);
  EXPECT_EQ(E(b.e)->wire.color, 9);
  JsObjHandle bare = H(Edge({}));
  EXPECT_EQ(CdEdgeFaceColor(&bare, 1), 1);
}

TEST_F(EdgeQuery, TheCurveIsComputedFromTheCoedgeOnThePlane) {
  JgFtrVersion = 2200;
  struct Case {
    int secondKind;
    int swapFirst;  // the first coedge's face made free-form instead
    double z;       // the curve's height: the coedge it came from
  };
  for (const Case c : {Case{JK_SRF_PLANE, 0, 0.0}, Case{JK_SRF_FREE, 0, 0.0}, Case{JK_SRF_PLANE, 1, 5.0}}) {
    const Body b = Make(2, c.secondKind);
    if (c.swapFirst) {
      // The first face free-form, the second a plane: the second coedge's curve.
      JsObjHandle s0{b.s[0], nullptr, 0};
      JsGeomEnt g{};
      ASSERT_EQ(CdNrbGet(&s0, 0, 0, 0, &g), 0);
      g.srf->kind = JK_SRF_FREE;
      int free0 = -1;
      ASSERT_EQ(CdNsurfCreate(g.srf, &free0), 0);
      CdNrbFree(nullptr, &g);
      Rec<JsCdFace>(b.f[0])->idx_geom = free0;
    }
    const int placeholder = Placeholder(b);
    JsObjHandle h = H(b.e);
    ASSERT_EQ(CdEdgeCalculate(&h), 0) << c.secondKind;
    EXPECT_EQ(E(b.e)->geom, placeholder);  // replaced in place
    EXPECT_EQ(Head(placeholder)->classId, kCdClsNurbCurve);
    EXPECT_EQ(E(b.e)->tol, -1.0);
    const JsPoint mid = CurvePoint(b.e, 0.5);
    EXPECT_NEAR(mid.x, 2.5, 1e-12);
    EXPECT_NEAR(mid.y, 2.0, 1e-12);
    EXPECT_NEAR(mid.z, c.z, 1e-12) << c.secondKind << " " << c.swapFirst;
    // Already a curve: nothing to do, nothing changed.
    const int mods = Head(b.e)->modCount;
    EXPECT_EQ(CdEdgeCalculate(&h), 0);
    EXPECT_EQ(Head(b.e)->modCount, mods);
  }
}

TEST_F(EdgeQuery, AShortDomainIsWidenedBeforeReparametrisation) {
  const double t1 = 1.0 + 1e-10;
  const Body b = Make(1);
  E(b.e)->domain[0] = 1.0;
  E(b.e)->domain[1] = t1;
  Placeholder(b);
  JsObjHandle h = H(b.e);
  ASSERT_EQ(CdEdgeCalculate(&h), 0);
  EXPECT_EQ(E(b.e)->domain[0], t1 - 2e-9);
  EXPECT_EQ(E(b.e)->domain[1], t1);
}

TEST_F(EdgeQuery, ACurveThatCannotBeMadeIsReportedForALongDomainAndChangesNothing) {
  struct Case {
    double t1;
    int alerts;
  };
  for (const Case c : {Case{1.0, 1}, Case{5e-9, 0}}) {
    const Body b = Make(2, JK_SRF_PLANE, 0.0, c.t1);
    // Neither face has a surface.
    Rec<JsCdFace>(b.f[0])->idx_geom = -1;
    Rec<JsCdFace>(b.f[1])->idx_geom = -1;
    const int placeholder = Placeholder(b);
    const JsCdEdge before = *E(b.e);
    const int mods = Head(b.e)->modCount;
    JkErrTestClear();
    JsObjHandle h = H(b.e);
    EXPECT_EQ(CdEdgeCalculate(&h), 1);
    EXPECT_EQ(DbLoggedCount(kDbErrEdgeNoCurve), c.alerts) << c.t1;
    EXPECT_EQ(Head(b.e)->modCount, mods);
    EXPECT_EQ(E(b.e)->geom, before.geom);
    EXPECT_EQ(E(b.e)->tol, before.tol);
    EXPECT_EQ(Head(placeholder)->classId, kCdClsNullDisp);
  }
}

TEST_F(EdgeQuery, AnAllocationFailureWhileTheCurveIsComputedChangesNothing) {
  // One coedge: no second one to fall back on.
  const Body b = Make(1);
  const int placeholder = Placeholder(b);
  JsObjHandle h = H(b.e);
  int failures = 0;
  for (long n = 1; n < 400; ++n) {
    const JsCdEdge before = *E(b.e);
    JkMemTestFailAt(n);
    const int st = CdEdgeCalculate(&h);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failures;
    EXPECT_EQ(Head(placeholder)->classId, kCdClsNullDisp) << n;
    EXPECT_EQ(E(b.e)->geom, before.geom) << n;
    EXPECT_EQ(E(b.e)->tol, before.tol) << n;
    EXPECT_EQ(E(b.e)->domain[0], before.domain[0]) << n;
  }
  EXPECT_GE(failures, 1);
  EXPECT_EQ(Head(placeholder)->classId, kCdClsNurbCurve);
}

TEST_F(EdgeQuery, TheCurveAgreesWithItsCoedgeOnlyWhenAllTestsHold) {
  const Body b = Make();
  const int placeholder = Computed(b);
  JsObjHandle h = H(b.e);
  int16_t dep = 0;
  ASSERT_EQ(CdObjVarGetIdx(placeholder, 369, &dep), 0);
  EXPECT_EQ(dep, 1);  // the computed curve is dependent
  int same = -1;
  EXPECT_EQ(CdEdgeCrvMatchesPedge(&h, &same), 0);
  EXPECT_EQ(same, 1);
  // A vertex moved away, or a free-form face: no agreement.
  Rec<JsCdVertex>(b.v[1])->p[2] = 1.0;
  EXPECT_EQ(CdEdgeCrvMatchesPedge(&h, &same), 0);
  EXPECT_EQ(same, 0);
  JsObjHandle notEdge = H(b.f[0]);
  EXPECT_EQ(CdEdgeCrvMatchesPedge(&notEdge, &same), 1);
  EXPECT_EQ(same, 0);
}

TEST_F(EdgeQuery, CleanUpModeMinus5MarksAnAgreeingCurve) {
  struct Case {
    double z1;     // the end vertex's height
    int32_t mark;  // the curve's processing mark afterwards
  };
  for (const Case c : {Case{0.0, -9456791}, Case{1.0, 0}}) {
    const Body b = Make();
    const int placeholder = Computed(b);
    Head(placeholder)->procIdx = 0;
    Rec<JsCdVertex>(b.v[1])->p[2] = c.z1;
    int mode = -5;
    EXPECT_EQ(Send(b.e, kOmMethodZeroDisp, &mode), 0);
    EXPECT_EQ(Head(placeholder)->procIdx, c.mark) << c.z1;
  }
}

TEST_F(EdgeQuery, TheLabelJoinsTheFacesLabelsAndPositions) {
  const Body b = Make();
  const int l0[] = {-43, 11, 0}, l1[] = {-43, 12, 0};
  JsObjHandle f0 = H(b.f[0]), f1 = H(b.f[1]);
  ASSERT_EQ(OmUpdHandle(&f0), 0);
  ASSERT_EQ(OmLblSet(&f0, l0), 0);
  ASSERT_EQ(OmUpdHandle(&f1), 0);
  ASSERT_EQ(OmLblSet(&f1, l1), 0);
  ASSERT_EQ(CdEdgeLblMk(b.e, b.f[0], b.f[1], 0, 3), 0);
  const int* got = OmLblPtrIdx(b.e);
  ASSERT_NE(got, nullptr);
  const std::vector<int> want{-46, -43, 11, -43, 12, -1, 3};
  std::vector<int> words;
  for (const int* w = got; *w; ++w) words.push_back(*w);
  EXPECT_EQ(words, want);
  // A seam on one face under label method 8: the second face dropped, both
  // positions 9 without class-117 curves.
  const uint8_t method = JgLblMethod;
  JgLblMethod = 8;
  E(b.e)->type = 1;
  ASSERT_EQ(CdEdgeLblMk(b.e, b.f[0], b.f[0], 0, 0), 0);
  words.clear();
  for (const int* w = OmLblPtrIdx(b.e); *w; ++w) words.push_back(*w);
  EXPECT_EQ(words, (std::vector<int>{-46, -43, 11, -1, 9, 9}));
  JgLblMethod = method;
  JkErrTestClear();
  EXPECT_EQ(CdEdgeLblMk(Edge({}), b.f[0], b.f[1], 1, 2), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrEdgeNoLabel), 1);
}

TEST_F(EdgeQuery, Message47LabelsTheEdgeWithASingleLoopFaceFirst) {
  const Body b = Make();
  const int l0[] = {-43, 11, 0}, l1[] = {-43, 12, 0};
  for (int k = 0; k < 2; ++k) {
    JsObjHandle f = H(b.f[k]);
    ASSERT_EQ(OmUpdHandle(&f), 0);
    ASSERT_EQ(OmLblSet(&f, k == 0 ? l0 : l1), 0);
  }
  auto words = [&](int e) {
    std::vector<int> w;
    const int* p = OmLblPtrIdx(e);
    for (; p && *p; ++p) w.push_back(*p);
    return w;
  };
  // Only the second face has a single loop: it comes first.
  Rec<JsCdFace>(b.f[1])->idx_first_loop = b.l[1];
  ASSERT_EQ(Send(b.e, kOmMethodLblMake), 0);
  EXPECT_EQ(words(b.e), (std::vector<int>{-46, -43, 12, -43, 11, -1, -1}));
  // A label already there stays.
  Rec<JsCdFace>(b.f[1])->idx_first_loop = -1;
  ASSERT_EQ(Send(b.e, kOmMethodLblMake), 0);
  EXPECT_EQ(words(b.e), (std::vector<int>{-46, -43, 12, -43, 11, -1, -1}));
  // Two single-loop faces under label method 6 are ordered by their labels:
  // the second comes first when its label is lexically greater.
  const uint8_t method = JgLblMethod;
  JgLblMethod = 6;
  const int small[] = {-43, 11, 1, -1, 0}, big[] = {-43, 12, 1, -1, 0};
  const struct {
    const int* first;
    const int* second;
    std::vector<int> label;
  } cases[] = {
      {small, big, {-46, -43, 12, 1, -1, -43, 11, 1, -1, -1, -1}},
      {big, small, {-46, -43, 12, 1, -1, -43, 11, 1, -1, -1, -1}},
  };
  for (const auto& k : cases) {
    const Body c = Make();
    Rec<JsCdFace>(c.f[0])->idx_first_loop = c.l[0];
    Rec<JsCdFace>(c.f[1])->idx_first_loop = c.l[1];
    JsObjHandle f0 = H(c.f[0]), f1 = H(c.f[1]);
    ASSERT_EQ(OmLblSet(&f0, k.first), 0);
    ASSERT_EQ(OmLblSet(&f1, k.second), 0);
    ASSERT_EQ(Send(c.e, kOmMethodLblMake), 0);
    EXPECT_EQ(words(c.e), k.label);
  }
  JgLblMethod = method;
}

// The label words of object idx in bin b.
std::vector<int> Words(JsObjDoc* doc, JsObjBin* b, int idx) {
  JsObjBin* keep = doc->activeBin;
  doc->activeBin = b;
  const int* l = OmLblPtrIdx(idx);
  std::vector<int> out;
  for (; l && *l; ++l) out.push_back(*l);
  doc->activeBin = keep;
  return out;
}

// The edge label made from two labelled faces under label method 6 is made
// the same again by the edge of the reloaded document.
TEST_F(EdgeQuery, Method47MakesTheSameEdgeLabelAfterAReload) {
  const Body c = Make();
  Rec<JsCdFace>(c.f[0])->idx_first_loop = c.l[0];
  Rec<JsCdFace>(c.f[1])->idx_first_loop = c.l[1];
  JsObjHandle f0{c.f[0], nullptr, 0}, f1{c.f[1], nullptr, 0};
  const int small[] = {-43, 4, 1, -1, 0}, big[] = {-43, 4, 2, -1, 0};
  ASSERT_EQ(OmLblSet(&f0, small), 0);
  ASSERT_EQ(OmLblSet(&f1, big), 0);
  const uint8_t method = JgLblMethod;
  JgLblMethod = 6;
  ASSERT_EQ(Send(c.e, kOmMethodLblMake), 0);
  const std::vector<int> made = Words(doc, doc->activeBin, c.e);
  EXPECT_EQ(made, (std::vector<int>{-46, -43, 4, 2, -1, -43, 4, 1, -1, -1, -1}));
  JsObjBin* loaded = nullptr;
  SaveLoad(&loaded);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Words(doc, loaded, c.e), made);
  JsObjBin* keep = doc->activeBin;
  doc->activeBin = loaded;
  JsObjHandle e{c.e, nullptr, 0};
  ASSERT_EQ(OmLblDel(&e), 0);
  ASSERT_EQ(Send(c.e, kOmMethodLblMake), 0);
  doc->activeBin = keep;
  EXPECT_EQ(Words(doc, loaded, c.e), made);
  JgLblMethod = method;
  OmBinClose(&loaded);
}

// The display data: the placeholder made the polyline object holding the
// curve's list, in its place.
TEST_F(EdgeQuery, ThePlaceholderOfTheDisplayDataIsRefreshedFirst) {
  const Body b = Make();
  const int old = E(b.e)->disp;
  JsObjHandle h = H(b.e);
  int idx = 0;
  ASSERT_EQ(CdEdgeIdxDsp(&h, &idx), 0);
  EXPECT_EQ(idx, old);
  EXPECT_EQ(E(b.e)->disp, old);
  EXPECT_EQ(Head(idx)->classId, kCdClsPntStream3);
  // Built: not refreshed again, a word changed since stays.
  float* words = static_cast<float*>(Head(idx)->record);
  const int count = Head(idx)->size / static_cast<int>(sizeof(float));
  ASSERT_GE(count, 3);
  words[count - 1] = 7.0f;
  ASSERT_EQ(CdEdgeIdxDsp(&h, &idx), 0);
  EXPECT_EQ(idx, old);
  EXPECT_EQ(static_cast<float*>(Head(idx)->record)[count - 1], 7.0f);
}

TEST_F(EdgeQuery, AnEdgeWithItsDisplayDataHasNoTableIndex) {
  const Body b = Make();
  JsObjHandle h = H(b.e);
  int idx = 0;
  JkErrTestClear();
  EXPECT_EQ(CdEdgeIdxDsp(&h, &idx), 0);
  EXPECT_EQ(idx, E(b.e)->disp);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(CdEdgeTtIdx(&h, &idx), 0);
  EXPECT_EQ(idx, 0);
}

// The edge's box is its curve's: the box starts empty and the curve merges
// its extent into it, whatever the order of its ends.
TEST_F(EdgeQuery, TheLimitsOfAnEdgeAreItsCurvesBox) {
  struct Case {
    double p[3], q[3];
    double box[6];  // x min, x max, y min, y max, z min, z max
  };
  const Case cases[] = {
      {{1, 2, -3}, {4, 6, 5}, {1, 4, 2, 6, -3, 5}},
      {{4, 6, 5}, {1, 2, -3}, {1, 4, 2, 6, -3, 5}},
      {{-2, 0, 0}, {-2, 0, 7}, {-2, -2, 0, 0, 0, 7}},
  };
  for (const Case& c : cases) {
    const Body b = Make();
    JsNurbCurv* crv = nullptr;
    ASSERT_EQ(JkNrbMkCrv(1, 3, c.p, c.q, 1e-6, &crv), 0);
    int idx = -1;
    ASSERT_EQ(CdNcurvCreate(crv, nullptr, &idx), 0);
    JkCrvFree(&crv);
    E(b.e)->geom = idx;
    JsObjHandle h = H(b.e);
    double box[6] = {9, 9, 9, 9, 9, 9};
    ASSERT_EQ(CdObjInqLim(&h, 0, box), 0) << c.p[0];
    for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], c.box[k]) << c.p[0] << " " << k;
  }
}

}  // namespace
