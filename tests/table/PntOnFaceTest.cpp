// The line from a point against one face, the choice among its hits, and the
// searches over the faces of a list or of every shell.
#include <gtest/gtest.h>

#include <string>

#include "TtBuild.h"
#include "core/JkEsc.h"
#include "core/JkMsg.h"
#include "edit/PntOnFace.h"
#include "edit/PntOnFacePick.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using tttest::At;
using tttest::Cube;
using tttest::HoledFace;
using tttest::kBottom;
using tttest::kTop;
using tttest::MakeCube;
using tttest::MakeHoledFace;

namespace {

// Both search helpers pass this tolerance. It also bounds the direction's length: a vector of 1e-7
// is shorter and counts as zero.
constexpr double kTol = 1e-6;

class PntOnFace : public tttest::TableTest {
 protected:
  void SetUp() override { ASSERT_EQ(JkTopoInit(0, 0), 0); }
};

// The fields start at -9, a value no test expects as a result, so an output that was never written
// can be told from one that was cleared to 0.
struct Hit {
  int st = -9;
  int trimmed = -9;
  double uv[2] = {-9, -9};
  double pnt[3] = {-9, -9, -9};
};

// The defaults give the strict search: forward only, nearest hit, and no hit at the start point. A
// test names only the flags it changes.
Hit Shoot(JsApplTopTable* tt, JsXRef2 face, JsPoint p, JsPoint d, int both = 0, int loose = 0, int farthest = 0,
          int keepStart = 0) {
  Hit h;
  const double pp[3] = {p.x, p.y, p.z}, dd[3] = {d.x, d.y, d.z};
  h.st = JkPntOnFace(pp, dd, tt, &face, kTol, both, loose, farthest, keepStart, &h.trimmed, h.uv, h.pnt);
  return h;
}

TEST_F(PntOnFace, ALineDownOntoTheTopFaceHitsIt) {
  const Cube c = MakeCube(t.get());
  // The direction has length 2, so a hit at z = 1 also shows that it need not be a unit vector. On
  // the top face u and v equal x and y.
  const Hit h = Shoot(t.get(), {c.shell, c.face[kTop]}, {0.25, 0.5, 3}, {0, 0, -2});
  ASSERT_EQ(h.st, 0);
  EXPECT_EQ(h.trimmed, 0);
  EXPECT_NEAR(h.uv[0], 0.25, 1e-9);
  EXPECT_NEAR(h.uv[1], 0.5, 1e-9);
  EXPECT_NEAR(h.pnt[0], 0.25, 1e-9);
  EXPECT_NEAR(h.pnt[1], 0.5, 1e-9);
  EXPECT_NEAR(h.pnt[2], 1.0, 1e-9);
}

TEST_F(PntOnFace, ALinePointingAwayHitsOnlyBothWays) {
  const Cube c = MakeCube(t.get());
  // Status 3 means that the line met nothing, which is kept apart from status 1 for a failure.
  EXPECT_EQ(Shoot(t.get(), {c.shell, c.face[kTop]}, {0.5, 0.5, 3}, {0, 0, 1}).st, 3);
  // With both set, the line also runs backwards from the point and reaches the top face two units
  // behind it.
  const Hit h = Shoot(t.get(), {c.shell, c.face[kTop]}, {0.5, 0.5, 3}, {0, 0, 1}, 1);
  ASSERT_EQ(h.st, 0);
  EXPECT_NEAR(h.pnt[2], 1.0, 1e-9);
}

TEST_F(PntOnFace, AHitAtTheStartIsDroppedUnlessKept) {
  const Cube c = MakeCube(t.get());
  // The point lies on the face itself. Its hit at distance zero is dropped, and the bottom face is
  // not tested here, so nothing is left.
  const Hit dropped = Shoot(t.get(), {c.shell, c.face[kTop]}, {0.5, 0.5, 1}, {0, 0, -1});
  EXPECT_EQ(dropped.st, 3);
  EXPECT_EQ(dropped.uv[0], 0.0);
  EXPECT_EQ(dropped.uv[1], 0.0);
  // Kept, the hit lies at the line's first end, which the trimming flags.
  const Hit kept = Shoot(t.get(), {c.shell, c.face[kTop]}, {0.5, 0.5, 1}, {0, 0, -1}, 0, 0, 0, 1);
  ASSERT_EQ(kept.st, 0);
  EXPECT_EQ(kept.trimmed, 1);
  EXPECT_NEAR(kept.pnt[2], 1.0, 1e-9);
  // Both ways the point lies inside the line, not at its start.
  const Hit both = Shoot(t.get(), {c.shell, c.face[kTop]}, {0.5, 0.5, 1}, {0, 0, -1}, 1);
  ASSERT_EQ(both.st, 0);
  EXPECT_EQ(both.trimmed, 0);
  EXPECT_NEAR(both.pnt[2], 1.0, 1e-9);
}

TEST_F(PntOnFace, HitsOutsideTheLoopsOrTheSurfaceGiveNone) {
  // All four lines run straight down onto the same plane, so only the place where they land
  // decides the answer.
  const HoledFace hf = MakeHoledFace(t.get());
  struct Case {
    double x, y;
    int st;
  };
  // Inside the outer loop; in the hole; on the surface beyond the loop; off
  // the surface.
  const Case cases[] = {{0.25, 0.5, 0}, {1.0, 0.5, 3}, {2.5, 1.5, 3}, {5.0, 5.0, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    const Hit h = Shoot(t.get(), {hf.shell, hf.face}, {k.x, k.y, 1}, {0, 0, -1});
    EXPECT_EQ(h.st, k.st);
    if (k.st == 0) {
      EXPECT_NEAR(h.uv[0], k.x, 1e-9);
      EXPECT_NEAR(h.uv[1], k.y, 1e-9);
    } else {
      EXPECT_EQ(h.uv[0], 0.0);
      // A miss clears uv to 0 but leaves pnt as the caller had it, so callers must look at the
      // status before using the point.
      EXPECT_EQ(h.pnt[0], -9.0);
    }
  }
}

TEST_F(PntOnFace, AZeroDirectionTouchesOnlyTheTrimmedFlag) {
  const Cube c = MakeCube(t.get());
  const Hit h = Shoot(t.get(), {c.shell, c.face[kTop]}, {0.5, 0.5, 3}, {0, 0, 0});
  EXPECT_EQ(h.st, 3);
  EXPECT_EQ(h.trimmed, 0);
  // The call returns before it clears uv, unlike an ordinary miss, where uv becomes 0. Only the
  // trimmed flag has been written by then.
  EXPECT_EQ(h.uv[0], -9.0);
  EXPECT_EQ(h.pnt[2], -9.0);
  // Shorter than the tolerance counts as zero.
  EXPECT_EQ(Shoot(t.get(), {c.shell, c.face[kTop]}, {0.5, 0.5, 3}, {0, 0, -1e-7}).st, 3);
}

TEST_F(PntOnFace, AFaceWithoutSurfaceGivesNone) {
  const Cube c = MakeCube(t.get());
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), c.shell, c.face[kTop], nullptr, &fc), 0);
  // A face that has lost its surface is treated as a miss and not as a failure.
  fc->surf = -1;
  EXPECT_EQ(Shoot(t.get(), {c.shell, c.face[kTop]}, {0.5, 0.5, 3}, {0, 0, -1}).st, 3);
}

TEST_F(PntOnFace, AFailureIsLoggedWithTheFaceDatabaseIdentifierAndThePoint) {
  const Cube c = MakeCube(t.get());
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), c.shell, c.face[kTop], nullptr, &fc), 0);
  // The identifier is attached so that the log text can name the face by 4711, which differs from
  // its position in the shell.
  fc->db_idx = tttest::AppendDbIdx(t.get(), 1, 4711);
  // A surface without a box: the line through it cannot be made.
  auto* srf = static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, c.surf[kTop])->geom_ent.blk);
  for (int k = 0; k < 3; ++k) {
    // The lower bound is set above the upper one on every axis, which marks the box as empty.
    srf->box[2 * k] = 1e20;
    srf->box[2 * k + 1] = -1e20;
  }
  JkErrTestClear();
  const Hit h = Shoot(t.get(), {c.shell, c.face[kTop]}, {0.5, 0.25, 3}, {0, 0, -1});
  EXPECT_EQ(h.st, 1);
  EXPECT_EQ(h.pnt[0], -9.0);
  bool found = false;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrTestEntry(i, &e), 0);
    // Other layers may log entries for the same failure, so the loop skips what does not carry
    // this module's base and this error number.
    if (e.base != JkTopoErrID() || e.number != TOPO_ERR_PNT_ON_FACE) continue;
    found = true;
    EXPECT_EQ(std::string(e.text), "Point on face: the line test failed on face 4711 at (0.5, 0.25, 3)");
  }
  EXPECT_TRUE(found);
}

TEST_F(PntOnFace, NullArgumentsFail) {
  const Cube c = MakeCube(t.get());
  const double p[3] = {0.5, 0.5, 3}, d[3] = {0, 0, -1};
  const JsXRef2 f{c.shell, c.face[kTop]};
  EXPECT_EQ(JkPntOnFace(nullptr, d, t.get(), &f, kTol, 0, 0, 0, 0, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(JkPntOnFace(p, d, nullptr, &f, kTol, 0, 0, 0, 0, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(JkPntOnFace(p, d, t.get(), nullptr, kTol, 0, 0, 0, 0, nullptr, nullptr, nullptr), 1);
  // Every output may be null.
  EXPECT_EQ(JkPntOnFace(p, d, t.get(), &f, kTol, 0, 0, 0, 0, nullptr, nullptr, nullptr), 0);
}

// ---- the choice among a face's hits ------------------------------------

class PntOnFcPick : public ::testing::Test {
 protected:
  void SetUp() override {
    // The line runs along x from 0 to 10 over parameters 0 to 1, so a hit at parameter t lies at x
    // = 10 t and the expected points can be read off directly.
    line = tttest::MakeLine3({0, 0, 0}, {10, 0, 0});
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 4, 4, 0, &hits), 0);
  }
  void TearDown() override {
    JkListDel(&hits);
    JkCrvFree(&line);
  }
  // Appends a single-point hit: side 0 holds the parameter on the line, side 1 the uv on the face,
  // and dist the gap between the two.
  void Point(double t, double gap) {
    JsGenIsect r{};
    r.side[0].type = JK_IGEOM_POINT;
    r.side[0].par[0] = t;
    r.side[1].type = JK_IGEOM_UV;
    r.side[1].par[0] = t;
    r.side[1].par[1] = 1;
    r.res.type = JK_IGEOM_POINT;
    r.res.pnt = {10 * t, 0, 0};
    r.dist = gap;
    ASSERT_EQ(JkListSet(hits, hits->count, &r), 0);
  }
  // Appends a stretch where the line runs within the face. No result point is stored, so the
  // picker has to work the point out from the line's parameters.
  void Overlap(double t0, double t1) {
    JsGenIsect r{};
    r.kind = 1;
    r.side[0].type = JK_IGEOM_CURVE;
    r.side[0].par[0] = t0;
    r.side[0].par[1] = t1;
    r.side[1].type = JK_IGEOM_UV;
    r.side[1].par[0] = 7;
    r.side[1].par[1] = 8;
    ASSERT_EQ(JkListSet(hits, hits->count, &r), 0);
  }
  JsNurbCurv* line = nullptr;
  JsListObj* hits = nullptr;
  JsPoint2 uv{};
  JsPoint pnt{};
  int taken = -1;
};

TEST_F(PntOnFcPick, AnOverlapCountsOnlyWhenLoose) {
  Overlap(0.2, 0.6);
  // The strict search ignores the overlap altogether and reports that nothing was taken.
  ASSERT_EQ(JkPntOnFcPickTest(hits, line, 1e-3, 0, 0, &uv, &pnt, &taken), 0);
  EXPECT_EQ(taken, 0);
  ASSERT_EQ(JkPntOnFcPickTest(hits, line, 1e-3, 1, 0, &uv, &pnt, &taken), 0);
  EXPECT_EQ(taken, 1);
  EXPECT_NEAR(pnt.x, 2.0, 1e-12);
  EXPECT_EQ(uv.u, 7.0);
  // The farthest choice takes the far end of the stretch: parameter 0.6 gives x = 6, where the
  // nearest choice took 0.2 and x = 2.
  ASSERT_EQ(JkPntOnFcPickTest(hits, line, 1e-3, 1, 1, &uv, &pnt, &taken), 0);
  EXPECT_EQ(taken, 1);
  EXPECT_NEAR(pnt.x, 6.0, 1e-12);
}

TEST_F(PntOnFcPick, NearestAndFarthestPointHitsWithCloseGapsOnly) {
  Point(0.5, 0.0);
  Point(0.3, 2e-4);  // its gap is not below a tenth of 1e-3
  Point(0.7, 0.0);
  // The hit at 0.3 is the nearest, but its gap of 2e-4 is above the strict limit of 1e-4, so the
  // one at 0.5 is taken.
  ASSERT_EQ(JkPntOnFcPickTest(hits, line, 1e-3, 0, 0, &uv, &pnt, &taken), 0);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(pnt.x, 5.0);
  // The loose search accepts the wider gap, and the hit at 0.3 becomes the nearest.
  ASSERT_EQ(JkPntOnFcPickTest(hits, line, 1e-3, 1, 0, &uv, &pnt, &taken), 0);
  EXPECT_EQ(pnt.x, 3.0);
  ASSERT_EQ(JkPntOnFcPickTest(hits, line, 1e-3, 0, 1, &uv, &pnt, &taken), 0);
  EXPECT_EQ(pnt.x, 7.0);
  EXPECT_EQ(uv.u, 0.7);
}

// ---- the searches over many faces ---------------------------------------

struct Search {
  // As in Hit, the -9 values show which outputs a call has written.
  int st = -9;
  JsXRef2 face{-9, -9};
  int trimmed = -9;
  double uv[2] = {-9, -9};
  double pnt[3] = {-9, -9, -9};
};

// The faces come either from list or, with allShells set, from every shell of the table. Loose
// hits and hits at the start stay switched off for all these tests.
Search Faces(JsApplTopTable* tt, JsListObj* list, int allShells, JsPoint p, JsPoint d, int mode, int both = 0) {
  Search s;
  const double pp[3] = {p.x, p.y, p.z}, dd[3] = {d.x, d.y, d.z};
  s.st = JkPntOnFaces(pp, dd, tt, kTol, list, both, 0, mode, 0, allShells, &s.face, &s.trimmed, s.uv, s.pnt);
  return s;
}

TEST_F(PntOnFace, EveryShellByMode) {
  const Cube c = MakeCube(t.get());
  struct Case {
    int mode;
    int face;
    double z;
  };
  // From above: nearest the top; farthest the bottom; the first face hit in
  // walk order is the bottom, which comes first in the shell.
  const Case cases[] = {{JK_PNTFC_NEAREST, kTop, 1.0}, {2, kBottom, 0.0}, {JK_PNTFC_FIRST, kBottom, 0.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    const Search s = Faces(t.get(), nullptr, 1, {0.5, 0.5, 3}, {0, 0, -1}, k.mode);
    ASSERT_EQ(s.st, 0);
    EXPECT_EQ(s.face, (JsXRef2{c.shell, c.face[k.face]}));
    EXPECT_NEAR(s.pnt[2], k.z, 1e-9);
    EXPECT_EQ(s.trimmed, 0);
  }
}

TEST_F(PntOnFace, APointInsideAShellBoxStillTestsItsFaces) {
  const Cube c = MakeCube(t.get());
  // The point is in the middle of the cube, so the line starts inside the shell's box and never
  // enters it from outside. A box test that looked only for an entry ahead would skip the shell.
  const Search s = Faces(t.get(), nullptr, 1, {0.5, 0.5, 0.5}, {0, 0, 1}, JK_PNTFC_NEAREST);
  ASSERT_EQ(s.st, 0);
  EXPECT_EQ(s.face, (JsXRef2{c.shell, c.face[kTop]}));
  // Both ways the bottom lies behind the point: the smaller signed distance.
  const Search both = Faces(t.get(), nullptr, 1, {0.5, 0.5, 0.5}, {0, 0, 1}, JK_PNTFC_NEAREST, 1);
  ASSERT_EQ(both.st, 0);
  EXPECT_EQ(both.face, (JsXRef2{c.shell, c.face[kBottom]}));
}

TEST_F(PntOnFace, AFaceListReportsTheListPosition) {
  const Cube c = MakeCube(t.get());
  JsListObj* list = nullptr;
  tttest::AppendRef(list, {c.shell, c.face[kBottom]});
  tttest::AppendRef(list, {c.shell, c.face[kTop]});
  const Search s = Faces(t.get(), list, 0, {0.5, 0.5, 3}, {0, 0, -1}, JK_PNTFC_NEAREST);
  ASSERT_EQ(s.st, 0);
  // For a list the answer is {-1, position in the list} and not the face's own reference. The top
  // was appended second, hence 1.
  EXPECT_EQ(s.face, (JsXRef2{-1, 1}));
  EXPECT_NEAR(s.pnt[2], 1.0, 1e-9);
  // A search that finds nothing answers -1, where the test of a single face answers 3.
  EXPECT_EQ(Faces(t.get(), list, 0, {5, 5, 3}, {0, 0, -1}, JK_PNTFC_NEAREST).st, -1);
  JkListDel(&list);
}

TEST_F(PntOnFace, ASearchWithoutFacesOrDirectionFailsAndClearsItsOutputs) {
  MakeCube(t.get());
  const Search none = Faces(t.get(), nullptr, 0, {0.5, 0.5, 3}, {0, 0, -1}, 0);
  EXPECT_EQ(none.st, 1);
  // Here the outputs are cleared, the point included, while the single-face call leaves its point
  // alone on a miss.
  EXPECT_EQ(none.face, (JsXRef2{-1, -1}));
  EXPECT_EQ(none.trimmed, 0);
  EXPECT_EQ(none.pnt[2], 0.0);
  EXPECT_EQ(Faces(t.get(), nullptr, 1, {0.5, 0.5, 3}, {0, 0, 0}, 0).st, 1);
}

TEST_F(PntOnFace, TheSearchGivesThePointToleranceBack) {
  MakeCube(t.get());
  const double saved = JgTolPoint;
  // The value differs from the kTol given to the search, so a global tolerance left at the
  // search's own value would be noticed.
  JgTolPoint = 2e-5;
  EXPECT_EQ(Faces(t.get(), nullptr, 1, {0.5, 0.5, 3}, {0, 0, -1}, 0).st, 0);
  EXPECT_EQ(JgTolPoint, 2e-5);
  // The zero direction makes the search fail, so the tolerance is checked on the way out through
  // an error as well.
  EXPECT_EQ(Faces(t.get(), nullptr, 1, {0.5, 0.5, 3}, {0, 0, 0}, 0).st, 1);
  EXPECT_EQ(JgTolPoint, 2e-5);
  JgTolPoint = saved;
}

TEST_F(PntOnFace, AnEscapeStopsTheSearch) {
  MakeCube(t.get());
  const int flag = JgEscapeFlag, disable = JgEscapeDisable;
  // The flag asks for a stop and the cleared disable lets it count. The same line hits the top
  // face in other tests, so the 1 below comes from the escape.
  JgEscapeFlag = 1;
  JgEscapeDisable = 0;
  EXPECT_EQ(Faces(t.get(), nullptr, 1, {0.5, 0.5, 3}, {0, 0, -1}, 0).st, 1);
  // Both are globals seen by every later test. The check above is an EXPECT, which does not leave
  // the function, so they are put back even if it fails.
  JgEscapeFlag = flag;
  JgEscapeDisable = disable;
}

}  // namespace
