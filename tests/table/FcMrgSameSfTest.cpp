// Same-surface merging of a face list: grouping, the list compacted, seams
// merged across and kept inside one loop, the feature-version branches,
// endedOnMerge, bad input and failing allocations.
#include <gtest/gtest.h>

#include <vector>

#include "FailWalk.h"
#include "TtLinkCheck.h"
#include "TtSeamShapes.h"
#include "TtShapes.h"
#include "split/FcMrgSameSf.h"

using namespace tttest;

namespace {

JsFace* FaceRec(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}

// A square face of the plane z = z0 over [x0, x0 + 1] x [0, 1] added to the
// shell on a surface record of its own (its index in *surf).
int AddSquare(JsApplTopTable* tt, int shell, double x0, double z0, int* surf) {
  Builder b(tt);
  const double box[6] = {x0, x0 + 1, 0, 1, z0, z0};
  const int face = b.Face(shell, MakePlane({0, 0, z0}, {1, 0, 0}, {0, 1, 0}, -10, 10, -10, 10), nullptr, box, surf);
  const JsPoint2 q[4] = {{x0, 0}, {x0 + 1, 0}, {x0 + 1, 1}, {x0, 1}};
  b.Loop(shell, face, q, 4);
  return face;
}

// The two squares of TwoSquares put on one surface record.
TwoSquares SameSurfSquares(JsApplTopTable* tt) {
  const TwoSquares t = MakeTwoSquares(tt);
  JsFace* f1 = FaceRec(tt, t.shell, t.face[1]);
  At<JsLocGeomDat>(tt->list_geom, f1->surf)->cnt = 0;
  At<JsLocGeomDat>(tt->list_geom, f1->surf)->mod = JK_TT_DELETED;
  f1->surf = FaceRec(tt, t.shell, t.face[0])->surf;
  At<JsLocGeomDat>(tt->list_geom, f1->surf)->cnt = 2;
  return t;
}

// Runs the merge on the list {a, b} of the shell and expects b absorbed
// into a, the scan ending on that merge, and the table linked.
void ExpectPairMerged(JsApplTopTable* tt, int shell, int a, int b) {
  JsXRef2 list[2] = {{shell, a}, {shell, b}};
  int count = 2, ended = 0;
  ASSERT_EQ(FcMrgSameSf(1e-6, tt, &count, list, &ended), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list[0], (JsXRef2{shell, a}));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(FaceRec(tt, shell, b)->mod, JK_TT_DELETED);
  EXPECT_EQ(LinkFault(tt), "");
}

class FcMrgSameSfTest : public TableTest {
 protected:
  void SetUp() override { JkErrTestClear(); }
};

TEST_F(FcMrgSameSfTest, OneFaceOrNoneChangesNothing) {
  const TwoSquares s = SameSurfSquares(t.get());
  const std::vector<long> before = LinkSnapshot(t.get());
  JsXRef2 one[1] = {{s.shell, s.face[0]}};
  int count = 1, ended = 7;
  ASSERT_EQ(FcMrgSameSf(1e-6, t.get(), &count, one, &ended), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(one[0], (JsXRef2{s.shell, s.face[0]}));
  EXPECT_EQ(ended, 0);
  count = 0;
  ended = 7;
  ASSERT_EQ(FcMrgSameSf(1e-6, t.get(), &count, nullptr, &ended), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(LinkSnapshot(t.get()), before);
}

TEST_F(FcMrgSameSfTest, FacesOnOneSurfaceRecordMergeIntoTheFirst) {
  const TwoSquares s = SameSurfSquares(t.get());
  ExpectPairMerged(t.get(), s.shell, s.face[0], s.face[1]);
  EXPECT_EQ(RingEdges(t.get(), s.loop[0]).size(), 4u);  // the halves of the long sides joined
}

TEST_F(FcMrgSameSfTest, FacesOfOtherShellsAreNeverGrouped) {
  const TwoSquares s = SameSurfSquares(t.get());
  // The second square's loop and face moved to a shell of their own.
  int other = -1;
  Builder b(t.get());
  const double box[6] = {0, 0, 0, 0, 0, 0};
  other = b.Shell(1, box);
  JsFace moved = *FaceRec(t.get(), s.shell, s.face[1]);
  moved.shell_indx = other;
  ASSERT_EQ(JkTtSet(At<JsShell>(t->tbl_shell, other)->list_face, 0, &moved), 0);
  FaceRec(t.get(), s.shell, s.face[1])->mod = JK_TT_DELETED;
  FaceRec(t.get(), s.shell, s.face[1])->lp_indx = -1;
  At<JsLoop>(t->tbl_loop, s.loop[1])->face_indx = {other, 0};
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  const std::vector<long> before = LinkSnapshot(t.get());
  JsXRef2 list[2] = {{s.shell, s.face[0]}, {other, 0}};
  int count = 2, ended = 7;
  ASSERT_EQ(FcMrgSameSf(1e-6, t.get(), &count, list, &ended), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(LinkSnapshot(t.get()), before);
}

// Planes at z = 0, 0.6e-3 and 1.2e-3 compared within 1e-3: the first two and
// the last two match, the first and the last do not. None shares an edge.
struct Chain {
  int shell = -1, face[3] = {-1, -1, -1}, surf[3] = {-1, -1, -1};
};
Chain MakeChain(JsApplTopTable* tt) {
  Chain c;
  const double box[6] = {0, 6, 0, 1, 0, 0};
  Builder b(tt);
  c.shell = b.Shell(1, box);
  for (int k = 0; k < 3; ++k) c.face[k] = AddSquare(tt, c.shell, 2.0 * k, 0.6e-3 * k, &c.surf[k]);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return c;
}

TEST_F(FcMrgSameSfTest, AFaceMatchingOnlyAnotherMemberIsNotGrouped) {
  const Chain c = MakeChain(t.get());
  JsXRef2 list[3] = {{c.shell, c.face[0]}, {c.shell, c.face[1]}, {c.shell, c.face[2]}};
  int count = 3, ended = 7;
  ASSERT_EQ(FcMrgSameSf(1e-3, t.get(), &count, list, &ended), 0);
  // The first group takes the second face onto the first surface; the third
  // matches neither that surface nor the first.
  EXPECT_EQ(FaceRec(t.get(), c.shell, c.face[1])->surf, c.surf[0]);
  EXPECT_EQ(FaceRec(t.get(), c.shell, c.face[1])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(FaceRec(t.get(), c.shell, c.face[2])->surf, c.surf[2]);
  EXPECT_EQ(FaceRec(t.get(), c.shell, c.face[2])->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, c.surf[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, c.surf[0])->cnt, 2);
  // No edge was deleted: every face stays in the list.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ended, 0);
}

TEST_F(FcMrgSameSfTest, BelowVersion1710AGroupWithoutSurvivorLeavesTheList) {
  FtrVersion v(1709);
  const Chain c = MakeChain(t.get());
  JsXRef2 list[3] = {{c.shell, c.face[0]}, {c.shell, c.face[1]}, {c.shell, c.face[2]}};
  int count = 3, ended = 7;
  ASSERT_EQ(FcMrgSameSf(1e-3, t.get(), &count, list, &ended), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list[0], (JsXRef2{c.shell, c.face[2]}));
  // The scan ended right after the merging position.
  EXPECT_EQ(ended, 1);
}

TEST_F(FcMrgSameSfTest, EndedOnMergeTellsWhetherTheLastPositionMerged) {
  struct Case {
    bool squaresFirst;
    int ended;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    Table tt;
    const TwoSquares s = SameSurfSquares(tt.get());
    int surf = -1;
    const int lone = AddSquare(tt.get(), s.shell, 5, 3, &surf);
    const JsXRef2 a{s.shell, s.face[0]}, b{s.shell, s.face[1]}, x{s.shell, lone};
    JsXRef2 list[3] = {x, a, b};
    if (c.squaresFirst) {
      list[0] = a;
      list[1] = b;
      list[2] = x;
    }
    int count = 3, ended = 7;
    ASSERT_EQ(FcMrgSameSf(1e-6, tt.get(), &count, list, &ended), 0) << c.squaresFirst;
    EXPECT_EQ(ended, c.ended) << c.squaresFirst;
    ASSERT_EQ(count, 2) << c.squaresFirst;
    EXPECT_EQ(list[c.squaresFirst ? 0 : 1], a) << c.squaresFirst;
    EXPECT_EQ(list[c.squaresFirst ? 1 : 0], x) << c.squaresFirst;
  }
}

TEST_F(FcMrgSameSfTest, TwoFacesAcrossASeamBecomeOne) {
  // Two records of one cylinder; the faces meet only across the seam.
  const SeamPair s = MakeSeamPair(t.get(), 1.0, 0.5, true);
  const int joined = JkTtCount(t->list_geom);  // the seam merge's new record
  ExpectPairMerged(t.get(), s.shell, s.face[0], s.face[1]);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, s.seam)->mod, JK_TT_DELETED);
  EXPECT_EQ(FaceRec(t.get(), s.shell, s.face[0])->surf, joined);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, joined)->cnt, 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, s.surf[0])->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, s.surf[1])->mod, JK_TT_DELETED);
}

TEST_F(FcMrgSameSfTest, HalfCylindersMergeAndKeepTheSeamInsideTheirLoop) {
  // The halves meet at pi and across the seam, whose ranges touch: the edge
  // at pi goes and the seam stays, both its sides now in the one loop.
  for (int version : {1799, 1800}) {
    FtrVersion v(version);
    Table tt;
    const SeamPair s = MakeSeamPair(tt.get(), M_PI, M_PI, true);
    JsXRef2 list[2] = {{s.shell, s.face[0]}, {s.shell, s.face[1]}};
    int count = 2, ended = 0;
    ASSERT_EQ(FcMrgSameSf(1e-6, tt.get(), &count, list, &ended), 0) << version;
    EXPECT_EQ(count, 1) << version;
    EXPECT_EQ(At<JsEdge>(tt->tbl_edge, s.other)->mod, JK_TT_DELETED) << version;
    const JsEdge* seam = At<JsEdge>(tt->tbl_edge, s.seam);
    EXPECT_EQ(seam->mod, JK_TT_MODIFIED) << version;
    EXPECT_EQ(seam->type, JK_EDG_SEAM) << version;
    EXPECT_EQ(At<JsXRef2>(seam->list_img, 0)->a, s.loop[0]) << version;
    EXPECT_EQ(At<JsXRef2>(seam->list_img, 1)->a, s.loop[0]) << version;
    EXPECT_EQ(LinkFault(tt.get()), "") << version;
    // A second pass with a face of the same surface record far from it keeps
    // the seam inside the one loop.
    const double box[6] = {-1, 1, -1, 1, 0, 2};
    const int gi = FaceRec(tt.get(), s.shell, s.face[0])->surf;
    const int far = FaceOnSurf(tt.get(), s.shell, gi, box);
    Builder b(tt.get());
    const JsPoint2 q[4] = {{0.25, 3.0}, {0.75, 3.0}, {0.75, 3.1}, {0.25, 3.1}};
    b.Loop(s.shell, far, q, 4);
    JsXRef2 again[2] = {{s.shell, s.face[0]}, {s.shell, far}};
    count = 2;
    const std::vector<long> before = LinkSnapshot(tt.get());
    ASSERT_EQ(FcMrgSameSf(1e-6, tt.get(), &count, again, &ended), 0) << version;
    EXPECT_EQ(count, 2) << version;
    EXPECT_EQ(ended, 0) << version;  // the last position, the far face, led no group
    EXPECT_EQ(LinkSnapshot(tt.get()), before) << version;
  }
}

TEST_F(FcMrgSameSfTest, ADiscInAHoleOfOneSurfaceFillsIt) {
  const DiscInHole d = MakeDiscInHole(t.get());
  ExpectPairMerged(t.get(), d.shell, d.holed, d.disc);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, d.outer)->lp_in, -1);
}

TEST_F(FcMrgSameSfTest, BadInputIsRefused) {
  int count = 1, ended = 7;
  JsXRef2 one[1] = {{0, 0}};
  EXPECT_EQ(FcMrgSameSf(1e-6, nullptr, &count, one, &ended), 1);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(FcMrgSameSf(1e-6, t.get(), nullptr, one, &ended), 1);
  EXPECT_EQ(FcMrgSameSf(1e-6, t.get(), &count, one, nullptr), 1);
  EXPECT_EQ(FcMrgSameSf(1e-6, t.get(), &count, nullptr, &ended), 1);
  // A face that cannot be read.
  EXPECT_EQ(FcMrgSameSf(1e-6, t.get(), &count, one, &ended), 1);
  EXPECT_EQ(count, 1);
}

TEST_F(FcMrgSameSfTest, AFailedAllocationLeavesTheTableLinkedAndTheListLive) {
  struct Ctx {
    SeamPair s;
    std::vector<JsXRef2> list;
    int count = 2;
  };
  FailWalk(
      "merge across a seam",
      [](JsApplTopTable* tt) {
        const SeamPair s = MakeSeamPair(tt, 1.0, 0.5, true);
        return Ctx{s, {{s.shell, s.face[0]}, {s.shell, s.face[1]}}, 2};
      },
      [](JsApplTopTable* tt, Ctx& x) {
        int ended = 0;
        return FcMrgSameSf(1e-6, tt, &x.count, x.list.data(), &ended);
      },
      [](JsApplTopTable* tt, Ctx& x) {
        EXPECT_EQ(LinkFault(tt), "");
        for (int k = 0; k < x.count; ++k) EXPECT_NE(FaceRec(tt, x.list[k].a, x.list[k].b)->mod, JK_TT_DELETED) << k;
      });
}

}  // namespace
