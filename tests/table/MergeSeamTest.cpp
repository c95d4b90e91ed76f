// Seam merging: the seam edges left alone, the seam mark cleared, the merge
// of two faces across the seam of a cylinder, curves shared with other
// pre-edges, the surface flavour and failing allocations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FailWalk.h"
#include "TtLinkCheck.h"
#include "TtSeamShapes.h"
#include "TtShapes.h"
#include "geom/GeomEval.h"
#include "split/MergeSeam.h"
#include "table/TtGeom.h"

using namespace tttest;

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

// A face index counts within the list of its shell, so both numbers are needed to reach a record.
JsFace* FaceRec(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}
JsPreEdge* PeRec(JsApplTopTable* tt, int loop, int pe) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, pe);
}
// The block is cast unchecked: gi must be the index of a curve, just as the function below needs
// that of a surface.
const JsNurbCurv* CrvRec(JsApplTopTable* tt, int gi) {
  return static_cast<const JsNurbCurv*>(At<JsLocGeomDat>(tt->list_geom, gi)->geom_ent.blk);
}
const JsNurbSurf* SrfRec(JsApplTopTable* tt, int gi) {
  return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, gi)->geom_ent.blk);
}

// The surface flavour set to 5 for the test and put back after it.
struct Flavour5 {
  // The initialiser runs before the constructor body, so this holds the flavour from before the
  // switch to 5.
  int saved = JkTopTabGetSrfGetFlavor();
  Flavour5() { JkTopTabGetSrfSetFlavor(5); }
  ~Flavour5() { JkTopTabGetSrfSetFlavor(saved); }
};

class MergeSeamTest : public TableTest {
 protected:
  void SetUp() override { JkErrTestClear(); }
  // Lives as long as the fixture, so tests can check that a merge hands back the caller's flavour
  // of 5.
  Flavour5 flavour;
};

TEST_F(MergeSeamTest, SeamsThatCannotBeMergedAreLeftAlone) {
  struct Case {
    const char* name;
    int version;
    // Builds its shape in the empty table it is given. The lambdas capture nothing, which lets
    // them convert to this plain function pointer.
    int (*make)(JsApplTopTable*);  // the table, answering the edge
  };
  const Case cases[] = {
      {"an edge that is no seam", 2400,
       [](JsApplTopTable* tt) { return PeRec(tt, MakeSeamPair(tt, 1.0, 0.5, false).loop[0], 1)->edg_indx; }},
      {"a deleted seam", 2400,
       [](JsApplTopTable* tt) {
         const SeamPair s = MakeSeamPair(tt, 1.0, 0.5, false);
         At<JsEdge>(tt->tbl_edge, s.seam)->mod = JK_TT_DELETED;
         return s.seam;
       }},
      {"both pre-edges in one loop", 2400, [](JsApplTopTable* tt) { return MakeCylinder(tt, 1.0, 2.0, true).seam; }},
      {"cross-seam derivatives apart", 2400,
       [](JsApplTopTable* tt) {
         const SeamPair s = MakeSeamPair(tt, 1.0, 0.5, false);
         // The second row of control points pushed out in x: the surface
         // leaves v = 0 at about 27 degrees from where it arrives at 2 pi.
         JsNurbSurf* srf = static_cast<JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, s.surf[0])->geom_ent.blk);
         // The number of control points in a row along u: knots less degree less one.
         const int nu = srf->uk.nknots - srf->uk.degree - 1;
         for (int i = 0; i < nu; ++i) {
           // Rows along u follow one another, so entry nu + i is point i of the second row.
           double* q = srf->cps + static_cast<long>(nu + i) * srf->stride;
           // The last number of a control point is its weight and the coordinates are stored
           // multiplied by it, so this puts x at 1.5 whatever the weight.
           q[0] = 1.5 * q[srf->stride - 1];
         }
         return s.seam;
       }},
      {"halves whose ranges touch", 2400, [](JsApplTopTable* tt) { return MakeSeamPair(tt, M_PI, M_PI, false).seam; }},
      {"different surf records below 2100", 2099,
       [](JsApplTopTable* tt) { return MakeSeamPair(tt, 1.0, 0.5, true).seam; }},
      {"a surface used three times below 810", 809,
       [](JsApplTopTable* tt) {
         const SeamPair s = MakeSeamPair(tt, 1.0, 0.5, false);
         // The two faces account for two uses; the third stands for a user outside the pair.
         At<JsLocGeomDat>(tt->list_geom, s.surf[0])->cnt = 3;
         return s.seam;
       }},
  };
  for (const Case& c : cases) {
    FtrVersion v(c.version);
    Table tt;
    const int edge = c.make(tt.get());
    // Taken after the shape is built and altered, so that a difference can only come from the
    // merge.
    const std::vector<long> before = LinkSnapshot(tt.get());
    // Leaving a seam alone answers 0 like a real merge, so only the unchanged snapshot tells the
    // two apart.
    EXPECT_EQ(JkMergeSeam(edge, tt.get()), 0) << c.name;
    EXPECT_EQ(LinkSnapshot(tt.get()), before) << c.name;
    EXPECT_EQ(JkTopTabGetSrfGetFlavor(), 5) << c.name;
  }
}

TEST_F(MergeSeamTest, ASeamBetweenTwoSurfRecordsLosesItsMarkFromVersion2100) {
  // The first version that clears the mark; the same shape at 2099 is left alone in the cases
  // above.
  FtrVersion v(2100);
  const SeamPair s = MakeSeamPair(t.get(), 1.0, 0.5, true);
  const int geoms = JkTtCount(t->list_geom);
  ASSERT_EQ(JkMergeSeam(s.seam, t.get()), 0);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, s.seam);
  EXPECT_EQ(e->type, JK_EDG_STD);
  EXPECT_EQ(e->mod, JK_TT_MODIFIED);
  // No geometry was added, so the mark went without a joined surface being made.
  EXPECT_EQ(JkTtCount(t->list_geom), geoms);
  EXPECT_EQ(FaceRec(t.get(), s.shell, s.face[0])->surf, s.surf[0]);
  EXPECT_EQ(FaceRec(t.get(), s.shell, s.face[1])->surf, s.surf[1]);
  EXPECT_EQ(JkTopTabGetSrfGetFlavor(), 5);
}

TEST_F(MergeSeamTest, SidesAtOneParameterOnlyLoseTheMark) {
  // The edge at v = pi between two half-cylinders, typed a seam.
  const SeamPair s = MakeSeamPair(t.get(), M_PI, M_PI, false);
  // Both faces meet this edge at the same v, pi, so there is no jump of a period to close and the
  // faces can stay on their surface.
  At<JsEdge>(t->tbl_edge, s.other)->type = JK_EDG_SEAM;
  std::vector<long> before = LinkSnapshot(t.get());
  ASSERT_EQ(JkMergeSeam(s.other, t.get()), 0);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, s.other);
  EXPECT_EQ(e->type, JK_EDG_STD);
  EXPECT_EQ(e->mod, JK_TT_MODIFIED);
  // Type and mod are put back by hand, so that a match with the snapshot proves they were all the
  // merge changed.
  At<JsEdge>(t->tbl_edge, s.other)->type = JK_EDG_SEAM;
  At<JsEdge>(t->tbl_edge, s.other)->mod = JK_TT_UN_MODIFIED;
  EXPECT_EQ(LinkSnapshot(t.get()), before);
}

TEST_F(MergeSeamTest, FacesAcrossTheSeamMoveOntoOneJoinedSurface) {
  // The limit at 2100 concerns faces on two surface records. These share one, so the result must
  // be the same on both sides of it.
  for (int version : {2099, 2400}) {
    FtrVersion v(version);
    Table tt;
    const SeamPair s = MakeSeamPair(tt.get(), 1.0, 0.5, false);
    // A copy is needed for the comparison at the end, as the merge deletes the old record.
    JsNurbSurf* old = JkSrfCpy(SrfRec(tt.get(), s.surf[0]));
    // One of the far face's curves is used by another entity as well.
    const int shared = PeRec(tt.get(), s.loop[1], 1)->uvcv;
    At<JsLocGeomDat>(tt->list_geom, shared)->cnt = 2;
    const std::vector<double> sharedCps(CrvRec(tt.get(), shared)->cps, CrvRec(tt.get(), shared)->cps + 4);
    const int own = PeRec(tt.get(), s.loop[1], 0)->uvcv;
    // New records go at the end of the list: the joined surface gets index geoms and the copied
    // curve geoms + 1.
    const int geoms = JkTtCount(tt->list_geom);

    ASSERT_EQ(JkMergeSeam(s.seam, tt.get()), 0) << version;

    const JsEdge* e = At<JsEdge>(tt->tbl_edge, s.seam);
    EXPECT_EQ(e->type, JK_EDG_STD) << version;
    EXPECT_EQ(e->mod, JK_TT_MODIFIED) << version;
    // A new surface record for both faces; the old one is gone.
    const int gi = geoms;
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(FaceRec(tt.get(), s.shell, s.face[k])->surf, gi) << version << k;
      EXPECT_EQ(FaceRec(tt.get(), s.shell, s.face[k])->mod, JK_TT_MODIFIED) << version << k;
    }
    EXPECT_EQ(At<JsLocGeomDat>(tt->list_geom, gi)->cnt, 2) << version;
    EXPECT_EQ(At<JsLocGeomDat>(tt->list_geom, s.surf[0])->cnt, 0) << version;
    EXPECT_EQ(At<JsLocGeomDat>(tt->list_geom, s.surf[0])->mod, JK_TT_DELETED) << version;
    const JsNurbSurf* j = SrfRec(tt.get(), gi);
    // The near face covers v from 2 pi - 1 to 2 pi and the far one 0 to 0.5. Moved on by a period,
    // the far one ends at 2 pi + 0.5, so the joined range is about 5.283 to 6.783.
    EXPECT_NEAR(j->vk.t0, kTwoPi - 1.0, 1e-12) << version;
    EXPECT_NEAR(j->vk.t1, kTwoPi + 0.5, 1e-12) << version;
    // The far face moved on by a period: its own curve in place, the shared
    // one copied (the other user's stays).
    EXPECT_EQ(PeRec(tt.get(), s.loop[1], 0)->uvcv, own) << version;
    // This curve ran along the seam at v = 0, so both its control points must now have v = 2 pi.
    const JsNurbCurv* c = CrvRec(tt.get(), own);
    EXPECT_NEAR(c->cps[1], kTwoPi, 1e-12) << version;
    EXPECT_NEAR(c->cps[c->stride + 1], kTwoPi, 1e-12) << version;
    const int copy = PeRec(tt.get(), s.loop[1], 1)->uvcv;
    EXPECT_EQ(copy, geoms + 1) << version;
    EXPECT_EQ(PeRec(tt.get(), s.loop[1], 1)->mod, JK_TT_MODIFIED) << version;
    // The far loop's pre-edge now uses the copy, which takes the count from 2 to 1 and leaves the
    // record to its other user.
    EXPECT_EQ(At<JsLocGeomDat>(tt->list_geom, shared)->cnt, 1) << version;
    EXPECT_EQ(std::vector<double>(CrvRec(tt.get(), shared)->cps, CrvRec(tt.get(), shared)->cps + 4), sharedCps)
        << version;
    EXPECT_NEAR(CrvRec(tt.get(), copy)->cps[1], sharedCps[1] + kTwoPi, 1e-12) << version;
    const JsLoop* l1 = At<JsLoop>(tt->tbl_loop, s.loop[1]);
    EXPECT_NEAR(l1->box[2], kTwoPi, 1e-12) << version;
    EXPECT_NEAR(l1->box[3], kTwoPi + 0.5, 1e-12) << version;
    // Compared exactly: the near face does not move, so its box must not pick up even a rounding
    // error.
    EXPECT_EQ(At<JsLoop>(tt->tbl_loop, s.loop[0])->box[2], kTwoPi - 1.0) << version;
    // The joined surface runs on where the far face was.
    for (double u : {0.0, 0.5, 1.0}) {
      // Steps over the far face's old range, 0 to 0.5. The joined surface at 2 pi + w must give
      // the point the old one gave at w.
      for (double w : {0.0, 0.25, 0.5}) {
        JsEvalSurf a{}, b{};
        ASSERT_EQ(JkSrfEvalGeom(j, u, kTwoPi + w, 0, &a), 0);
        ASSERT_EQ(JkSrfEvalGeom(old, u, w, 0, &b), 0);
        EXPECT_NEAR(a.pnt.x, b.pnt.x, 1e-9);
        EXPECT_NEAR(a.pnt.y, b.pnt.y, 1e-9);
        EXPECT_NEAR(a.pnt.z, b.pnt.z, 1e-9);
      }
    }
    JkSrfFree(&old);
    EXPECT_EQ(JkTopTabGetSrfGetFlavor(), 5) << version;
  }
}

TEST_F(MergeSeamTest, AFailedAllocationKeepsTheSeamMarkAndLiveRecords) {
  struct Ctx {
    SeamPair s;
    std::vector<long> before;
  };
  // The first function builds the shape and records its state, the second runs the merge, and the
  // third checks what a failed merge left behind.
  FailWalk(
      "seam merge",
      [](JsApplTopTable* tt) {
        const SeamPair s = MakeSeamPair(tt, 1.0, 0.5, false);
        return Ctx{s, LinkSnapshot(tt)};
      },
      [](JsApplTopTable* tt, const Ctx& x) { return JkMergeSeam(x.s.seam, tt); },
      [](JsApplTopTable* tt, const Ctx& x) {
        // The mark must outlast every step that can fail; an edge that lost it early would no
        // longer be taken for a seam when the merge is tried again.
        EXPECT_EQ(At<JsEdge>(tt->tbl_edge, x.s.seam)->type, JK_EDG_SEAM);
        // A failure may come before or after the faces change surface. Either way both must be on
        // the same live record, since one face moved alone would tear the pair apart.
        const int gi = FaceRec(tt, x.s.shell, x.s.face[0])->surf;
        EXPECT_EQ(FaceRec(tt, x.s.shell, x.s.face[1])->surf, gi);
        EXPECT_NE(At<JsLocGeomDat>(tt->list_geom, gi)->mod, JK_TT_DELETED);
        // Still on the old surface means that nothing may have changed at all. Once the faces are
        // on the joined one, the links differ from the snapshot and only the checks around this
        // one apply.
        if (gi == x.s.surf[0]) {
          EXPECT_EQ(LinkSnapshot(tt), x.before);
        }
        // Whichever curves were copied by then, no pre-edge may be left pointing at a deleted one.
        for (int k = 0; k < 2; ++k)
          for (int i = 0; i < 4; ++i)
            EXPECT_NE(At<JsLocGeomDat>(tt->list_geom, PeRec(tt, x.s.loop[k], i)->uvcv)->mod, JK_TT_DELETED);
        EXPECT_EQ(JkTopTabGetSrfGetFlavor(), 5);
      });
  // A missing table is an error, answered with 1, unlike a seam that merely cannot be merged.
  EXPECT_EQ(JkMergeSeam(0, nullptr), 1);
}

}  // namespace
