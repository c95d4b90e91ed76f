// FindPairFaces and FindCandidatePairFaces: the face opposite a face by ray
// casting, the tilted rays after a boundary hit, and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "TtShapes.h"
#include "core/JkMem.h"
#include "query/FacePair.h"

using namespace tttest;

namespace {

class FacePair : public TableTest {};

constexpr double kHi = 0.8141592653589793;  // the probe point's place in a unit range

// A sheet: face 0 the unit square at z = 0 facing down (its rays go up),
// then one face per entry of tops, each a plane at height z over x in [x0,
// x1], y in [0, 1].
struct Stack {
  int shell = -1;
  std::vector<int> faces;
};
struct Top {
  double z, x0, x1;
};

Stack MakeStack(JsApplTopTable* tt, std::initializer_list<Top> tops) {
  Builder b(tt);
  Stack s;
  const double box[6] = {0, 1, 0, 1, 0, 2};
  s.shell = b.Shell(1, box);
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const double fb[6] = {0, 1, 0, 1, 0, 0};
  int surf = -1;
  s.faces.push_back(b.Face(s.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, fb, &surf));
  b.Loop(s.shell, s.faces[0], sq, 4);
  At<JsFace>(At<JsShell>(tt->tbl_shell, s.shell)->list_face, s.faces[0])->face_dir = -1;
  for (const Top& t : tops) {
    const double tb[6] = {t.x0, t.x1, 0, 1, t.z, t.z};
    const JsPoint2 r[4] = {{t.x0, 0}, {t.x1, 0}, {t.x1, 1}, {t.x0, 1}};
    const int f = b.Face(s.shell, MakePlane({0, 0, t.z}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, tb, &surf);
    b.Loop(s.shell, f, r, 4);
    s.faces.push_back(f);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

struct Found {
  int status = -1, count = 0;
  std::vector<int> faces;
  std::vector<double> dists;
};

Found Candidates(JsApplTopTable* tt, int shell, int face) {
  Found r;
  int* f = nullptr;
  double* d = nullptr;
  r.status = FindCandidatePairFaces(tt, shell, face, &r.count, &f, &d);
  for (int i = 0; i < r.count; ++i) {
    r.faces.push_back(f[i]);
    r.dists.push_back(d[i]);
  }
  JkMemFree(&f);
  JkMemFree(&d);
  return r;
}

}  // namespace

// Each face of the unit cube finds the face across: the ray runs against the
// face's outward normal, the distance is 1.
TEST_F(FacePair, CubeFacesFindTheFaceAcross) {
  FtrVersion v(2300);
  Cube c = MakeCube(t.get());
  const int across[6] = {1, 0, 3, 2, 5, 4};
  for (int f = 0; f < 6; ++f) {
    int pair = -7;
    EXPECT_EQ(FindPairFaces(t.get(), c.shell, c.face[f], &pair), 0) << f;
    EXPECT_EQ(pair, c.face[across[f]]) << f;
    Found r = Candidates(t.get(), c.shell, c.face[f]);
    ASSERT_EQ(r.status, 0) << f;
    ASSERT_EQ(r.count, 1) << f;
    EXPECT_NEAR(r.dists[0], 1.0, 1e-9) << f;
  }
}

// Two faces pierced at the same distance: both are candidates in face order,
// and the first is the pair; the nearer of two heights wins.
TEST_F(FacePair, EqualDistancesGiveTheFirstHitAndNearerWins) {
  FtrVersion v(2300);
  Stack s = MakeStack(t.get(), {{1.5, 0, 1}, {1.0, 0, 1}, {1.0, 0, 1}});
  Found r = Candidates(t.get(), s.shell, s.faces[0]);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.count, 3);
  EXPECT_EQ(r.faces, (std::vector<int>{s.faces[1], s.faces[2], s.faces[3]}));
  EXPECT_NEAR(r.dists[0], 1.5, 1e-9);
  EXPECT_NEAR(r.dists[1], 1.0, 1e-9);
  EXPECT_NEAR(r.dists[2], 1.0, 1e-9);
  int pair = -7;
  ASSERT_EQ(FindPairFaces(t.get(), s.shell, s.faces[0], &pair), 0);
  EXPECT_EQ(pair, s.faces[2]);
}

// The first ray meets the edge between two faces at height 1 (a boundary
// hit). With nothing else hit it is tilted by row 1: its distance to the
// height-1 plane is |v| / r for v = (p/2, q/2, r). A clean hit beside it
// keeps the first ray.
TEST_F(FacePair, BoundaryHitTiltsOnlyWithoutACleanHit) {
  FtrVersion v(2300);
  const double p = -0.373487, q = 0.0599717, r = 0.925695;
  const double tilted = std::sqrt(0.25 * (p * p + q * q) + r * r) / r;
  {
    Table tab;
    Stack s = MakeStack(tab.get(), {{1.0, 0, kHi}, {1.0, kHi, 1}});
    Found f = Candidates(tab.get(), s.shell, s.faces[0]);
    ASSERT_EQ(f.status, 0);
    ASSERT_EQ(f.count, 1);
    EXPECT_NEAR(f.dists[0], tilted, 1e-9);
  }
  Table tab;
  Stack s = MakeStack(tab.get(), {{1.0, 0, kHi}, {1.0, kHi, 1}, {2.0, 0, 1}});
  Found f = Candidates(tab.get(), s.shell, s.faces[0]);
  ASSERT_EQ(f.status, 0);
  ASSERT_EQ(f.count, 1);
  EXPECT_EQ(f.faces[0], s.faces[3]);
  EXPECT_NEAR(f.dists[0], 2.0, 1e-9);
}

// An open sheet with nothing behind the face, and a face whose direction is
// not yet known: status 1, pair -1, nothing handed over.
TEST_F(FacePair, NothingBehindOrUnknownDirectionFails) {
  FtrVersion v(2300);
  TwoSquares sq = MakeTwoSquares(t.get());
  int pair = 7;
  EXPECT_EQ(FindPairFaces(t.get(), sq.shell, sq.face[0], &pair), 1);
  EXPECT_EQ(pair, -1);
  Found r = Candidates(t.get(), sq.shell, sq.face[0]);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.count, 0);
  Table tab;
  Cube c = MakeCube(tab.get());
  At<JsFace>(At<JsShell>(tab->tbl_shell, c.shell)->list_face, c.face[0])->face_dir = 0;
  pair = 7;
  EXPECT_EQ(FindPairFaces(tab.get(), c.shell, c.face[0], &pair), 1);
  EXPECT_EQ(pair, -1);
  EXPECT_EQ(FindPairFaces(nullptr, 0, 0, &pair), 1);
  EXPECT_EQ(FindPairFaces(tab.get(), c.shell, c.face[0], nullptr), 1);
}

// The tilt rows are 1 to 11; the tilted direction keeps r of its weight
// along the normal (scaled by k / (k + 1) in x and y from version 1700).
TEST_F(FacePair, PairRayTiltRowsAndScale) {
  const JsPoint P{0, 0, 0}, N{0, 0, 1};
  JsPoint d{9, 9, 9};
  EXPECT_EQ(PairRayTilt(0, &P, &N, &d), 1);
  EXPECT_EQ(PairRayTilt(12, &P, &N, &d), 1);
  EXPECT_EQ(PairRayTilt(19, &P, &N, &d), 1);
  struct Case {
    int version, k;
    double p, q, r;
  } cases[] = {
      {1699, 1, -0.373487, 0.0599717, 0.925695},
      {1700, 1, -0.373487, 0.0599717, 0.925695},
      {2300, 11, -0.967165, -0.0717734, 0.243804},
      {2300, 8, 0.932922, -0.358968, 0.0282517},
  };
  for (const Case& c : cases) {
    FtrVersion v(c.version);
    ASSERT_EQ(PairRayTilt(c.k, &P, &N, &d), 0) << c.k;
    const double s = c.version >= 1700 ? c.k / (c.k + 1.0) : 1.0;
    const double len = std::sqrt(s * s * (c.p * c.p + c.q * c.q) + c.r * c.r);
    EXPECT_NEAR(std::hypot(d.x, d.y, d.z), 1.0, 1e-12);
    EXPECT_NEAR(d.z, c.r / len, 1e-9) << c.version << " " << c.k;
  }
}

// The probe point off the middle of the parameter box when it lies inside
// the face; else moved halfway towards FaceGetPtOnFace's point until inside.
TEST_F(FacePair, ProbePointMovesTowardsAPointInside) {
  FtrVersion v(2300);
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  const JsPoint2 sq[4] = {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
  b.Loop(shell, face, sq, 4);
  const int whole = b.Face(shell, MakePlane({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  const JsPoint2 all[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.Loop(shell, whole, all, 4);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  double uv[2] = {7, 7};
  ASSERT_EQ(FaceGetProbeUv(t.get(), shell, whole, uv), 0);
  EXPECT_NEAR(uv[0], kHi, 1e-12);
  EXPECT_NEAR(uv[1], kHi, 1e-12);
  // The point inside the small square is (0.54321 * 0.5, 0.25); two halvings
  // from the probe point reach the square.
  ASSERT_EQ(FaceGetProbeUv(t.get(), shell, face, uv), 0);
  EXPECT_NEAR(uv[0], (kHi + 3 * 0.54321 * 0.5) / 4, 1e-9);
  EXPECT_NEAR(uv[1], (kHi + 3 * 0.25) / 4, 1e-9);
}
