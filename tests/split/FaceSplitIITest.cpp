// The face split driver (JkFaceSplitII): the square face [0, 10]^2 split by
// a chord, a diagonal, a circle and a dangling edge at the feature versions
// and split modes that choose the insertion and the rebuild; its refusals,
// the report a failure files, and what a failure leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/JkGlobals.h"
#include "geom/GeomCircleProbe.h"
#include "geom/GeomMake.h"
#include "table/LoopLim.h"
#include "repair/FailureReportLog.h"
#include "split/FaceSplitII.h"
#include "split/FaceSplitIIMatch.h"
#include "table/FcXRef.h"
#include "table/TopoErr.h"
#include "SplitFaceFixture.h"
#include "table/TtBuild.h"
#include "table/TtSeamShapes.h"

using namespace tttest;
using splittest::LblMethod;

namespace {

// The host's switch of the older rebuild for one scope.
struct NoOldRebuild {
  int saved = JgNoOldLpFcSplit;
  explicit NoOldRebuild(int v) { JgNoOldLpFcSplit = v; }
  ~NoOldRebuild() { JgNoOldLpFcSplit = saved; }
};

// The square [0, 10]^2 of the plane z = 0 with boundary vertices at its
// corners and at (5, 0) and (5, 10), one face of an open shell; split edges
// are 3D lines between vertices (found by position, else made) with their
// uv lines on the face kept by the fixture.
struct SquareSplit {
  JsApplTopTable* tt;
  Builder b;
  int shell = -1, face = 0, loop = -1;
  std::vector<int> edges;
  std::vector<JsNurbCurv*> uv1;
  explicit SquareSplit(JsApplTopTable* t) : tt(t), b(t) {
    const double box[6] = {0, 10, 0, 10, 0, 0};
    shell = b.Shell(1, box);
    int surf = -1;
    face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10), nullptr, box, &surf);
    const JsPoint2 uv[6] = {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}};
    loop = b.Loop(shell, face, uv, 6);
  }
  ~SquareSplit() {
    for (JsNurbCurv*& c : uv1) JkCrvFree(&c);
  }
  // A line split edge from a to b (points of the plane, (u, v) = (x, y)).
  int Line(JsPoint2 a, JsPoint2 c) {
    const int va = b.Vertex({a.u, a.v, 0});
    const int vb = b.Vertex({c.u, c.v, 0});
    const int e = AppendEdge(tt, va, vb, MakeLine3({a.u, a.v, 0}, {c.u, c.v, 0}), true);
    edges.push_back(e);
    uv1.push_back(MakeLine2(a, c));
    return e;
  }
  // A circle split edge about (cx, cy) of radius r, closed at its vertex
  // (cx + r, cy); its uv circle is marked closed.
  int Circle(double cx, double cy, double r) {
    JsNurbCurv* c3 = MakeCircleAt(3, cx, cy, r);
    JsNurbCurv* c2 = MakeCircleAt(2, cx, cy, r);
    EXPECT_EQ(c2->kv.closed, 1);
    const int v = b.Vertex({cx + r, cy, 0});
    const int e = AppendEdge(tt, v, v, c3, true);
    edges.push_back(e);
    uv1.push_back(c2);
    return e;
  }
  int Split(int mode, int* nFaces, int** faces, double tol = 1e-3) {
    return JkFaceSplitII(tt, mode, &faceRef(), static_cast<int>(edges.size()), edges.data(), nullptr, uv1.data(),
                         nullptr, nullptr, tol, 0, nFaces, faces);
  }
  const JsXRef2& faceRef() {
    ref = {shell, face};
    return ref;
  }
  JsXRef2 ref{};
};

JsFace* FaceAt(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  return fc;
}

// The live pre-edges of a loop.
int LivePEdgs(JsApplTopTable* tt, int loop) {
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  int n = 0;
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) n += At<JsPreEdge>(lp->list_uvcv, i)->mod != JK_TT_DELETED;
  return n;
}

// The pre-images of an edge whose pre-edge is not DELETED.
int LiveImages(JsApplTopTable* tt, int edge) {
  const JsEdge* e = At<JsEdge>(tt->tbl_edge, edge);
  int n = 0;
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2 r{};
    EXPECT_EQ(JkListGet(e->list_img, i, &r), 0);
    n += At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, r.a)->list_uvcv, r.b)->mod != JK_TT_DELETED;
  }
  return n;
}

// A face's loops as {live pre-edges of the first loop, number of its holes,
// the first loop's uv box}.
struct FaceShape {
  int pedgs;
  int holes;
  double box[4];
};

FaceShape ShapeOf(JsApplTopTable* tt, int shell, int face) {
  FaceShape s{};
  const JsFace* fc = FaceAt(tt, shell, face);
  s.pedgs = LivePEdgs(tt, fc->lp_indx);
  for (int h = At<JsLoop>(tt->tbl_loop, fc->lp_indx)->lp_in; h >= 0; h = At<JsLoop>(tt->tbl_loop, h)->lp_nxt) {
    ++s.holes;
  }
  EXPECT_EQ(JkLoopGtTiteBox(tt, fc->lp_indx, 0, s.box), 0);
  return s;
}

// The text of the last entry of the error log that is Topo alert number
// ("" when there is none).
std::string LastTopoText(int number) {
  for (int i = JkErrTestCount() - 1; i >= 0; --i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkTopoErrID() && e.number == number) return e.text;
  }
  return "";
}

class FaceSplitIITest : public TableTest {
 protected:
  void SetUp() override { FailureReportsClear(); }
  void TearDown() override {
    JkMemFree(&faces);
    FailureReportsClear();
    TableTest::TearDown();
  }
  int nFaces = -1;
  int* faces = nullptr;
  LblMethod lbl{2};
};

void ExpectBox(const double* box, double u0, double u1, double v0, double v1) {
  EXPECT_NEAR(box[0], u0, 1e-9);
  EXPECT_NEAR(box[1], u1, 1e-9);
  EXPECT_NEAR(box[2], v0, 1e-9);
  EXPECT_NEAR(box[3], v1, 1e-9);
}

}  // namespace

TEST_F(FaceSplitIITest, WithoutSplitEdgesTheLoopsAreRebuiltIntoOneNewFace) {
  // The older rebuild keeps a walk that is exactly one old loop in that
  // loop; the newer one moves it into a new loop and deletes the old. The
  // older one serves unless the host switches it off, and always below
  // version 1400.
  struct Case {
    int version;
    int noOld;
    bool reused;  // the new face's loop is the old one
  };
  const Case cases[] = {{2300, 0, true}, {1400, 0, true}, {2300, 1, false}, {1400, 1, false}, {1390, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " noOld " + std::to_string(c.noOld));
    Table tab;
    FtrVersion v(c.version);
    NoOldRebuild old(c.noOld);
    SquareSplit s(tab.get());
    int n = -1;
    int* out = nullptr;
    ASSERT_EQ(s.Split(0, &n, &out), 0);
    ASSERT_EQ(n, 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(FaceAt(tab.get(), s.shell, 0)->mod, JK_TT_DELETED);
    const FaceShape f = ShapeOf(tab.get(), s.shell, out[0]);
    EXPECT_EQ(f.pedgs, 6);
    EXPECT_EQ(f.holes, 0);
    ExpectBox(f.box, 0, 10, 0, 10);
    EXPECT_EQ(FaceAt(tab.get(), s.shell, out[0])->lp_indx == s.loop, c.reused);
    EXPECT_EQ(At<JsLoop>(tab->tbl_loop, s.loop)->mod == JK_TT_DELETED, !c.reused);
    JkMemFree(&out);
    EXPECT_TRUE(FailureReports().empty());
  }
}

TEST_F(FaceSplitIITest, AChordSplitsTheFaceInTwoAtEveryVersionAndMode) {
  struct Case {
    int version;
    int mode;
    int noOld;
  };
  const Case cases[] = {
      {2300, 0, 0}, {2300, 1, 0}, {2300, 0, 1}, {2300, 1, 1}, {2100, 0, 0},
      {2000, 0, 0}, {1800, 0, 0}, {1390, 0, 0}, {1390, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " mode " + std::to_string(c.mode) + " noOld " + std::to_string(c.noOld));
    Table tab;
    FtrVersion v(c.version);
    NoOldRebuild old(c.noOld);
    SquareSplit s(tab.get());
    const int chord = s.Line({5, 0}, {5, 10});
    int n = -1;
    int* out = nullptr;
    ASSERT_EQ(s.Split(c.mode, &n, &out), 0);
    ASSERT_EQ(n, 2);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(FaceAt(tab.get(), s.shell, 0)->mod, JK_TT_DELETED);
    const FaceShape left = ShapeOf(tab.get(), s.shell, out[0]);
    const FaceShape right = ShapeOf(tab.get(), s.shell, out[1]);
    EXPECT_EQ(left.pedgs, 4);
    EXPECT_EQ(right.pedgs, 4);
    ExpectBox(left.box, 0, 5, 0, 10);
    ExpectBox(right.box, 5, 10, 0, 10);
    EXPECT_EQ(JkTtCount(At<JsEdge>(tab->tbl_edge, chord)->list_img), 2);
    // The cross references name the old face as the new faces' parent.
    for (int k = 0; k < 2; ++k) {
      JsXRef2 parent{};
      const JsXRef2 piece{s.shell, out[k]};
      ASSERT_EQ(JkFcXRefParent(tab->fc_xref, &piece, &parent), 0);
      EXPECT_EQ(parent, (JsXRef2{s.shell, 0}));
    }
    JkMemFree(&out);
    EXPECT_TRUE(FailureReports().empty());
  }
}

TEST_F(FaceSplitIITest, ADiagonalCornerToCornerMakesTwoTriangles) {
  const int modes[] = {0, 1};
  for (int mode : modes) {
    SCOPED_TRACE(mode);
    Table tab;
    FtrVersion v(2300);
    SquareSplit s(tab.get());
    s.Line({0, 0}, {10, 10});
    int n = -1;
    int* out = nullptr;
    ASSERT_EQ(s.Split(mode, &n, &out), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(ShapeOf(tab.get(), s.shell, out[0]).pedgs + ShapeOf(tab.get(), s.shell, out[1]).pedgs, 3 + 5);
    JkMemFree(&out);
  }
}

TEST_F(FaceSplitIITest, ACircleTouchingNothingCutsADiscOutOfTheFace) {
  FtrVersion v(2300);
  SquareSplit s(t.get());
  s.Circle(5, 5, 2);
  ASSERT_EQ(s.Split(1, &nFaces, &faces), 0);
  ASSERT_EQ(nFaces, 2);
  const FaceShape a = ShapeOf(t.get(), s.shell, faces[0]);
  const FaceShape b = ShapeOf(t.get(), s.shell, faces[1]);
  // One face keeps the square with the circle as its hole, one is the disc.
  EXPECT_EQ(a.holes + b.holes, 1);
  EXPECT_EQ(a.pedgs + b.pedgs, 6 + 1);
}

TEST_F(FaceSplitIITest, ADanglingEdgeLeavesOneFace) {
  // The slit's far end touches nothing, so its two pre-edges stay each
  // other's next: the walk round the face stays closed and both rebuilds
  // keep the edge as a spike of the one loop.
  struct Case {
    int mode;
    int noOld;
    int pedgs;
    int images;  // live pre-images of the dangling edge afterwards
  };
  const Case cases[] = {{0, 0, 8, 2}, {1, 0, 8, 2}, {0, 1, 8, 2}, {1, 1, 8, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " noOld " + std::to_string(c.noOld));
    Table tab;
    FtrVersion v(2300);
    NoOldRebuild old(c.noOld);
    SquareSplit s(tab.get());
    const int dangling = s.Line({5, 0}, {5, 5});
    int n = -1;
    int* out = nullptr;
    ASSERT_EQ(s.Split(c.mode, &n, &out), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(ShapeOf(tab.get(), s.shell, out[0]).pedgs, c.pedgs);
    EXPECT_EQ(LiveImages(tab.get(), dangling), c.images);
    JkMemFree(&out);
  }
}

TEST_F(FaceSplitIITest, AClosedEdgeCollapsedOntoItsVertexIsPassedOver) {
  // A circle of radius 1e-4 at the boundary vertex (5, 0): its middle lies
  // 2e-4 from its vertex, within the tolerance 1e-3. Its uv curve is not
  // marked closed, unless the case says so. An edge not passed over gets its
  // slit (two pre-images), whose closed-curve sense cannot be told on so
  // small a circle: the insertion then fails with 1.
  struct Case {
    int version;
    int mode;
    int closedMark;  // the first uv curve's closed mark
    int status;
    int images;  // pre-images of the circle afterwards
  };
  const Case cases[] = {
      {2300, 1, 0, 0, 0},                      // a non-zero split mode: passed over
      {2000, 1, 0, 0, 0}, {1950, 0, 0, 0, 0},  // split mode 0 below 2000: passed over
      {1910, 0, 0, 0, 0}, {2000, 0, 0, 1, 2},  // split mode 0 from 2000: inserted
      {1900, 1, 0, 1, 2},                      // below 1910: inserted
      {2300, 1, 1, 1, 2},                      // a closed uv curve: inserted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " mode " + std::to_string(c.mode) + " closed " +
                 std::to_string(c.closedMark));
    Table tab;
    FtrVersion v(c.version);
    SquareSplit s(tab.get());
    const int circle = s.Circle(5 - 1e-4, 0, 1e-4);
    s.uv1[0]->kv.closed = c.closedMark;
    EXPECT_EQ(FaceSplitMatchVtxs(tab.get(), c.mode, &s.faceRef(), 1, s.edges.data(), nullptr, s.uv1.data(), nullptr,
                                 nullptr, 1e-3, 0),
              c.status);
    EXPECT_EQ(JkTtCount(At<JsEdge>(tab->tbl_edge, circle)->list_img), c.images);
  }
}

TEST_F(FaceSplitIITest, RefusedArgumentsChangeNothingAndFileNoReport) {
  FtrVersion v(2300);
  SquareSplit s(t.get());
  s.Line({5, 0}, {5, 10});
  const int loops = JkTtCount(t->tbl_loop);
  JsXRef2 face{s.shell, s.face};
  struct Case {
    const char* name;
    JsApplTopTable* tt;
    const JsXRef2* face;
    int n;
    const int* edges;
    JsNurbCurv* const* uv1;
    bool outs;
  };
  const Case cases[] = {
      {"null table", nullptr, &face, 1, s.edges.data(), s.uv1.data(), true},
      {"null face", t.get(), nullptr, 1, s.edges.data(), s.uv1.data(), true},
      {"negative count", t.get(), &face, -1, s.edges.data(), s.uv1.data(), true},
      {"null edges", t.get(), &face, 1, nullptr, s.uv1.data(), true},
      {"null first curves", t.get(), &face, 1, s.edges.data(), nullptr, true},
      {"null outputs", t.get(), &face, 1, s.edges.data(), s.uv1.data(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = TopoAlertCount(TOPO_ERR_BAD_ARG);
    nFaces = 7;
    int dummy = 0;
    faces = &dummy;
    const int st = JkFaceSplitII(c.tt, 0, c.face, c.n, c.edges, nullptr, c.uv1, nullptr, nullptr, 1e-3, 0,
                                 c.outs ? &nFaces : nullptr, c.outs ? &faces : nullptr);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before + 1);
    if (c.outs) {
      EXPECT_EQ(nFaces, 0);
      EXPECT_EQ(faces, nullptr);
    }
    faces = nullptr;
    EXPECT_EQ(FaceAt(t.get(), s.shell, s.face)->mod, JK_TT_ADDED);
    EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
    EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, s.edges[0])->list_img), 0);
    EXPECT_TRUE(FailureReports().empty());
  }
}

TEST_F(FaceSplitIITest, AFailedInsertionAnswersOneAndFilesTheReport) {
  FtrVersion v(2300);
  SquareSplit s(t.get());
  const int dangling = s.Line({5, 0}, {5, 5});
  At<JsVertex>(t->tbl_vrtx, At<JsEdge>(t->tbl_edge, dangling)->vertices[1])->mod = JK_TT_DELETED;
  ASSERT_EQ(s.Split(1, &nFaces, &faces), 1);
  EXPECT_EQ(nFaces, 0);
  EXPECT_EQ(faces, nullptr);
  // The graph's exception is logged where it was raised: the vertex check.
  const std::string logged = LastTopoText(TOPO_ERR_INTERNAL);
  JkErrLogNum(JkTopoErrID(), TOPO_ERR_INTERNAL, "FaceSplitMatchVtxs at src\\face\\split\\FaceConGraph line 1310", 0);
  EXPECT_EQ(logged, LastTopoText(TOPO_ERR_INTERNAL));
  ASSERT_EQ(FailureReports().size(), 1u);
  const JK::JsFailureReport& r = FailureReports()[0];
  EXPECT_EQ(r.GetReason(), JE_FAILURE_FACE_SPLIT);
  EXPECT_TRUE(r.surfaces().empty());
  EXPECT_EQ(r.getFailurePntSize(), 0);
  ASSERT_EQ(r.texts().size(), 1u);
  EXPECT_EQ(r.texts()[0].text, "F(" + std::to_string(s.shell) + ",0[TT])");
  EXPECT_NEAR(r.texts()[0].point.x, 5, 1e-12);
  EXPECT_NEAR(r.texts()[0].point.y, 2.5, 1e-12);
  ASSERT_EQ(r.curves().size(), 1u);
  EXPECT_EQ(r.curves()[0].text(), "E(" + std::to_string(dangling) + "[TT])");
  // The face is not replaced.
  EXPECT_EQ(FaceAt(t.get(), s.shell, 0)->mod, JK_TT_ADDED);
}

TEST_F(FaceSplitIITest, TheReportMarksTheFirstEdgeWithAPointElseTheFaceMiddle) {
  // Each split edge ends at a DELETED vertex (8, 6) or (5, 5), so the
  // insertion with tolerance fails; a split edge without a curve gives no
  // point and no curve.
  struct Case {
    const char* name;
    bool curveless;  // the edge (0, 0)-(8, 6) without a curve comes first
    bool dangling;   // then the edge (5, 0)-(5, 5)
    double x, y;     // the face's marker
    int curves;
  };
  const Case cases[] = {
      {"dangling alone", false, true, 5, 2.5, 1},
      {"curveless edge first", true, true, 5, 2.5, 1},
      {"curveless edge alone", true, false, 5, 5, 0},  // the middle of the first loop's box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FailureReportsClear();
    Table tab;
    FtrVersion v(2300);
    SquareSplit s(tab.get());
    if (c.curveless) {
      const int va = s.b.Vertex({0, 0, 0}), vb = s.b.Vertex({8, 6, 0});
      s.edges.push_back(AppendEdge(tab.get(), va, vb, nullptr, true));
      s.uv1.push_back(MakeLine2({0, 0}, {8, 6}));
      At<JsVertex>(tab->tbl_vrtx, vb)->mod = JK_TT_DELETED;
    }
    if (c.dangling) {
      const int e = s.Line({5, 0}, {5, 5});
      At<JsVertex>(tab->tbl_vrtx, At<JsEdge>(tab->tbl_edge, e)->vertices[1])->mod = JK_TT_DELETED;
    }
    int n = -1;
    int* out = nullptr;
    EXPECT_EQ(s.Split(1, &n, &out), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(FailureReports().size(), 1u);
    const JK::JsFailureReport& r = FailureReports()[0];
    EXPECT_EQ(static_cast<int>(r.curves().size()), c.curves);
    ASSERT_EQ(r.texts().size(), 1u);
    EXPECT_EQ(r.texts()[0].text, "F(" + std::to_string(s.shell) + ",0[TT])");
    EXPECT_NEAR(r.texts()[0].point.x, c.x, 1e-12);
    EXPECT_NEAR(r.texts()[0].point.y, c.y, 1e-12);
  }
}

TEST_F(FaceSplitIITest, AFaceTheShellLacksFailsTheLookupAndIsReported) {
  FtrVersion v(2300);
  SquareSplit s(t.get());
  s.Line({5, 0}, {5, 5});
  const JsXRef2 missing{s.shell, 9};
  EXPECT_EQ(JkFaceSplitII(t.get(), 0, &missing, 1, s.edges.data(), nullptr, s.uv1.data(), nullptr, nullptr, 1e-3, 0,
                          &nFaces, &faces),
            1);
  EXPECT_EQ(nFaces, 0);
  EXPECT_EQ(faces, nullptr);
  ASSERT_EQ(FailureReports().size(), 1u);
  const JK::JsFailureReport& r = FailureReports()[0];
  ASSERT_EQ(r.texts().size(), 1u);
  EXPECT_EQ(r.texts()[0].text, "");  // a face the table lacks has no label
  EXPECT_NEAR(r.texts()[0].point.x, 5, 1e-12);
  EXPECT_NEAR(r.texts()[0].point.y, 2.5, 1e-12);
  EXPECT_EQ(r.curves().size(), 1u);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, s.edges[0])->list_img), 0);
}

namespace {

// A patch of the cone of MakeConeSrf (apex at v = vb) between u fractions
// 0.1 and 0.4, from the base up to the apex: base edge, side up, the
// degenerate edge along the apex, side down; and a split edge from the
// middle of the base up to the apex with its uv line.
struct ConePatch {
  JsApplTopTable* tt;
  JsXRef2 face{};
  int loop = -1, degen = -1, split = -1;
  JsNurbCurv* uv = nullptr;
  explicit ConePatch(JsApplTopTable* t) : tt(t) {
    JsNurbSurf* srf = MakeConeSrf(1.0, 2.0);
    const double ua = srf->uk.knots[srf->uk.degree];
    const double ub = srf->uk.knots[srf->uk.nknots - srf->uk.degree - 1];
    const double u0 = ua + 0.1 * (ub - ua), u1 = ua + 0.4 * (ub - ua);
    const double vb = srf->vk.knots[srf->vk.nknots - srf->vk.degree - 1];
    Builder b(tt);
    const double box[6] = {-1, 1, -1, 1, 0, 2};
    const int shell = b.Shell(1, box);
    int surf = -1;
    face = {shell, b.Face(shell, srf, nullptr, box, &surf)};
    const JsPoint2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, vb}, {u0, vb}};
    int vtx[4];
    for (int k = 0; k < 4; ++k) vtx[k] = b.Vertex(Eval(srf, uvs[k]));
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = face;
    loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
    FaceAt(tt, face.a, face.b)->lp_indx = loop;
    for (int k = 0; k < 4; ++k) {
      const int e = EdgeOf(vtx[k], vtx[(k + 1) % 4]);
      JsPreEdge pe{};
      JkTopTabObjInit(5, 3, &pe);
      pe.interval[0] = 0.0;
      pe.interval[1] = 1.0;
      pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2(uvs[k], uvs[(k + 1) % 4]), 1);
      pe.edg_indx = e;
      pe.loop_index = loop;
      pe.next = (k + 1) % 4;
      pe.edge_dir = 1;
      pe.loop_dir = 1;
      const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
      AppendRef(At<JsEdge>(tt->tbl_edge, e)->list_img, {loop, idx});
    }
    degen = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 2)->edg_indx;
    At<JsEdge>(tt->tbl_edge, degen)->type = JK_EDG_DEGEN;
    const JsPoint2 m{0.5 * (u0 + u1), 0};
    split = EdgeOf(b.Vertex(Eval(srf, m)), vtx[2]);
    uv = MakeLine2(m, {m.u, vb});
  }
  ~ConePatch() { JkCrvFree(&uv); }
  static JsPoint Eval(const JsNurbSurf* srf, JsPoint2 p) {
    JsEvalSurf ev{};
    EXPECT_EQ(JkSrfEvalGeom(srf, p.u, p.v, 0, &ev), 0);
    return ev.pnt;
  }
  // An edge between two vertices (a closed one a small circle through its
  // vertex) with an empty pre-image list.
  int EdgeOf(int a, int c) {
    const JsPoint pa = At<JsVertex>(tt->tbl_vrtx, a)->pnt, pc = At<JsVertex>(tt->tbl_vrtx, c)->pnt;
    const JsPoint centre{pa.x + 0.5, pa.y, pa.z};
    JsNurbCurv* crv = a == c ? MakeCircle1(1e-9, &centre, 0.5, -M_PI, M_PI, 3) : MakeLine3(pa, pc);
    return AppendEdge(tt, a, c, crv, true);
  }
  JsPreEdge* DegenPEdg() const { return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 2); }
  int DegenDir() const { return DegenPEdg()->edge_dir; }
  void SetDegenDir(int dir) const { DegenPEdg()->edge_dir = dir; }
};

}  // namespace

TEST_F(FaceSplitIITest, PoleEdgeDirectionsAreSetFromVersion2100Only) {
  // The split edge runs from a DELETED vertex up to the apex: the insertion
  // with tolerance fails at its first end, before it touches the face's
  // loop, so the pole pre-edge's direction (-1 before) shows whether the
  // driver's first step set it.
  struct Case {
    int version;
    int mode;
    int dir;
  };
  const Case cases[] = {{2300, 1, 1}, {2100, 1, 1}, {2000, 1, -1}, {2000, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " mode " + std::to_string(c.mode));
    FailureReportsClear();
    Table tab;
    FtrVersion v(c.version);
    ConePatch p(tab.get());
    p.SetDegenDir(-1);
    At<JsVertex>(tab->tbl_vrtx, At<JsEdge>(tab->tbl_edge, p.split)->vertices[0])->mod = JK_TT_DELETED;
    int n = -1;
    int* out = nullptr;
    EXPECT_EQ(
        JkFaceSplitII(tab.get(), c.mode, &p.face, 1, &p.split, nullptr, &p.uv, nullptr, nullptr, 1e-3, 0, &n, &out), 1);
    EXPECT_EQ(p.DegenDir(), c.dir);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(FailureReports().size(), 1u);
  }
}

TEST_F(FaceSplitIITest, AFaceWithoutALoopKeepsItsPlaceBelow1810AndFailsTheLookupFrom1810) {
  struct Case {
    int version;
    int status;
    size_t reports;
  };
  const Case cases[] = {{1800, 0, 0}, {1810, 1, 1}, {2300, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    FailureReportsClear();
    Table tab;
    FtrVersion v(c.version);
    SquareSplit s(tab.get());
    FaceAt(tab.get(), s.shell, s.face)->lp_indx = -1;
    At<JsLoop>(tab->tbl_loop, s.loop)->mod = JK_TT_DELETED;
    int n = -1;
    int* out = nullptr;
    EXPECT_EQ(s.Split(0, &n, &out), c.status);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(FaceAt(tab.get(), s.shell, s.face)->mod, JK_TT_ADDED);
    EXPECT_EQ(FaceAt(tab.get(), s.shell, s.face)->lp_indx, -1);
    EXPECT_EQ(FailureReports().size(), c.reports);
  }
}

TEST_F(FaceSplitIITest, AnAllocationFailureAnywhereClearsTheOutputsAndLeaksNothing) {
  const int modes[] = {0, 1};
  for (int mode : modes) {
    SCOPED_TRACE(mode);
    FtrVersion v(2300);
    bool afterFaces = false;  // a failure came after the new faces were made
    for (long k = 1;; ++k) {
      SCOPED_TRACE(k);
      FailureReportsClear();
      Table tab;
      SquareSplit s(tab.get());
      s.Line({5, 0}, {5, 10});
      int n = -1;
      int* out = nullptr;
      const long before = JkMemTestAllocCount();
      JkMemTestFailAt(k);
      const int st = s.Split(mode, &n, &out);
      JkMemTestFailAt(0);
      const bool past = JkMemTestAllocCount() - before < k;
      if (past) {
        ASSERT_EQ(st, 0);
        EXPECT_EQ(n, 2);
        EXPECT_TRUE(FailureReports().empty());
        JkMemFree(&out);
        break;
      }
      EXPECT_EQ(st, 1);
      EXPECT_EQ(n, 0);
      EXPECT_EQ(out, nullptr);
      EXPECT_EQ(FailureReports().size(), 1u);
      // The new faces were made and a later step failed: their array went.
      if (FaceAt(tab.get(), s.shell, 0)->mod == JK_TT_DELETED) afterFaces = true;
    }
    EXPECT_TRUE(afterFaces);
  }
}

TEST_F(FaceSplitIITest, FromLabelMethod3TheLoopsAreOrderedByPosition) {
  // From labelling method 3 the outer loops are ordered by position about
  // the middle of their union box: the right half (angle 0) before the left
  // (angle pi), where the older key order puts the left half first.
  FtrVersion v(2300);
  LblMethod labels(8);
  SquareSplit s(t.get());
  s.Line({5, 0}, {5, 10});
  ASSERT_EQ(s.Split(0, &nFaces, &faces), 0);
  ASSERT_EQ(nFaces, 2);
  ExpectBox(ShapeOf(t.get(), s.shell, faces[0]).box, 5, 10, 0, 10);
  ExpectBox(ShapeOf(t.get(), s.shell, faces[1]).box, 0, 5, 0, 10);
  EXPECT_TRUE(FailureReports().empty());
}

TEST_F(FaceSplitIITest, TheInsertionIsChosenByVersionAndSplitMode) {
  // A split edge without its uv curve fails either insertion; the one that
  // ran is told by what it logged: the graph with tolerance an internal
  // error where the curve is evaluated, the exact insertion a refusal.
  const char* const withTol = "FaceSplitMatchVtxs at src\\face\\split\\FaceConGraph line 1318";
  const char* const exact = "FaceConGraphNoTolBuild: a split edge without its uv curve";
  struct Case {
    int version;
    int mode;
    int alert;
    const char* detail;
  };
  const Case cases[] = {
      {2300, 1, TOPO_ERR_INTERNAL, withTol}, {2100, 1, TOPO_ERR_INTERNAL, withTol},
      {2099, 0, TOPO_ERR_INTERNAL, withTol}, {2099, 2, TOPO_ERR_INTERNAL, withTol},
      {2300, 0, TOPO_ERR_BAD_ARG, exact},    {2100, 0, TOPO_ERR_BAD_ARG, exact},
      {2300, 2, TOPO_ERR_BAD_ARG, exact},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " mode " + std::to_string(c.mode));
    FailureReportsClear();
    JkErrTestClear();
    Table tab;
    FtrVersion v(c.version);
    SquareSplit s(tab.get());
    s.Line({5, 0}, {5, 10});
    JkCrvFree(&s.uv1[0]);
    int n = -1;
    int* out = nullptr;
    EXPECT_EQ(s.Split(c.mode, &n, &out), 1);
    const std::string logged = LastTopoText(c.alert);
    JkErrLogNum(JkTopoErrID(), c.alert, c.detail, 0);
    EXPECT_EQ(logged, LastTopoText(c.alert));
    EXPECT_EQ(FailureReports().size(), 1u);
  }
}

TEST_F(FaceSplitIITest, TheExactFlagsGoToTheSplitEdgesPreEdges) {
  struct Case {
    int mode;
    const int* exact;
    int want;
  };
  const int one[1] = {1};
  const Case cases[] = {{0, one, 1}, {1, one, 1}, {0, nullptr, 0}, {1, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.exact ? " exact" : ""));
    Table tab;
    FtrVersion v(2300);
    SquareSplit s(tab.get());
    const int chord = s.Line({5, 0}, {5, 10});
    int n = -1;
    int* out = nullptr;
    ASSERT_EQ(JkFaceSplitII(tab.get(), c.mode, &s.faceRef(), 1, s.edges.data(), nullptr, s.uv1.data(), nullptr, c.exact,
                            1e-3, 0, &n, &out),
              0);
    EXPECT_EQ(n, 2);
    const JsEdge* e = At<JsEdge>(tab->tbl_edge, chord);
    ASSERT_EQ(JkTtCount(e->list_img), 2);
    for (int i = 0; i < 2; ++i) {
      JsXRef2 r{};
      ASSERT_EQ(JkListGet(e->list_img, i, &r), 0);
      EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, r.a)->list_uvcv, r.b)->exact, c.want);
    }
    JkMemFree(&out);
  }
}

TEST_F(FaceSplitIITest, OnlyAFreshSeamEdgeTakesItsSecondCurve) {
  // The chord (5, 0)-(5, 10) typed as the case says: a fresh seam edge (no
  // database index, no pre-image) with second curves given gets a curve per
  // side; every other edge's second pre-edge shares the first one's curve.
  struct Case {
    const char* name;
    int type;
    bool dbIdx;
    bool second;
    bool twoCurves;
  };
  const Case cases[] = {
      {"fresh seam", JK_EDG_SEAM, false, true, true},
      {"seam without second curves", JK_EDG_SEAM, false, false, false},
      {"seam with a database index", JK_EDG_SEAM, true, true, false},
      {"standard edge", JK_EDG_STD, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    FtrVersion v(2300);
    SquareSplit s(tab.get());
    const int chord = s.Line({5, 0}, {5, 10});
    JsEdge* e = At<JsEdge>(tab->tbl_edge, chord);
    e->type = c.type;
    if (c.dbIdx) e->db_idx = AppendDbIdx(tab.get(), 1, 4);
    JsNurbCurv* uv2[1] = {MakeLine2({5, 0}, {5, 10})};
    EXPECT_EQ(FaceSplitMatchVtxs(tab.get(), 1, &s.faceRef(), 1, s.edges.data(), nullptr, s.uv1.data(),
                                 c.second ? uv2 : nullptr, nullptr, 1e-3, 0),
              0);
    JkCrvFree(&uv2[0]);
    e = At<JsEdge>(tab->tbl_edge, chord);
    ASSERT_EQ(JkTtCount(e->list_img), 2);
    JsXRef2 r0{}, r1{};
    ASSERT_EQ(JkListGet(e->list_img, 0, &r0), 0);
    ASSERT_EQ(JkListGet(e->list_img, 1, &r1), 0);
    const JsPreEdge* p0 = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, r0.a)->list_uvcv, r0.b);
    const JsPreEdge* p1 = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, r1.a)->list_uvcv, r1.b);
    EXPECT_EQ(p0->uvcv != p1->uvcv, c.twoCurves);
  }
}
