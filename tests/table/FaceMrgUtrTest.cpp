// Two untrimmed faces merged onto their joined surface: the two halves of a
// cylinder, faces that are left alone, opposite face directions, a shared
// edge the deletion leaves and pre-edges whose new line cannot be entered.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TtBuild.h"
#include "TtLinkCheck.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "split/FaceMrgUtr.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

// Two half-cylinders of radius 1 about the z axis, z in [0, 1]: A over the
// angles [0, pi], B over [pi, 2 pi], sharing the two lines at x = 1 and
// x = -1 and nothing else.
struct HalfCyls {
  int shell = -1;
  int face[2] = {-1, -1};
  int loop[2] = {-1, -1};
  int surf[2] = {-1, -1};
  int lineAtPi = -1, lineAtZero = -1;
};

HalfCyls MakeHalfCyls(JsApplTopTable* tt) {
  Builder b(tt);
  HalfCyls h;
  const double box[6] = {-1, 1, -1, 1, 0, 1};
  h.shell = b.Shell(1, box);
  const double pi = std::acos(-1.0);
  JsNurbCurv* profile = MakeLine3({1, 0, 0}, {1, 0, 1});
  for (int k = 0; k < 2; ++k) {
    JsRevDef rev{{0, 0, 0}, {0, 0, 1}, profile, k * pi, (k + 1) * pi};
    JsNurbSurf* srf = nullptr;
    EXPECT_EQ(JkNrbMkSrf(6, &rev, &srf), 0);
    const double u0 = srf->uk.t0, u1 = srf->uk.t1, v0 = srf->vk.t0, v1 = srf->vk.t1;
    h.face[k] = b.Face(h.shell, srf, nullptr, box, &h.surf[k]);
    const JsPoint2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    h.loop[k] = b.Loop(h.shell, h.face[k], uv, 4);
    if (k == 0) {
      // The arcs of the two halves join the same vertices: keep them apart.
      const JsLoop* lp = At<JsLoop>(tt->tbl_loop, h.loop[0]);
      for (int i : {1, 3}) {
        const JsEdge* e = At<JsEdge>(tt->tbl_edge, At<JsPreEdge>(lp->list_uvcv, i)->edg_indx);
        b.edgeAt.erase({std::min(e->vertices[0], e->vertices[1]), std::max(e->vertices[0], e->vertices[1])});
      }
      h.lineAtZero = At<JsPreEdge>(lp->list_uvcv, 0)->edg_indx;
      h.lineAtPi = At<JsPreEdge>(lp->list_uvcv, 2)->edg_indx;
    }
  }
  JkCrvFree(&profile);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return h;
}

class FaceMrgUtrTest : public TableTest {
 protected:
  void SetUp() override {
    // The lines of the unit parameter square that new parameter lines may name.
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    JkErrTestClear();
    h = MakeHalfCyls(t.get());
    a = {h.shell, h.face[0]};
    b = {h.shell, h.face[1]};
  }
  JsFace* Fc(int k) { return At<JsFace>(At<JsShell>(t->tbl_shell, h.shell)->list_face, h.face[k]); }
  JsPreEdge* Pe(int k, int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.loop[k])->list_uvcv, i); }
  const JsNurbCurv* Crv(int gi) {
    return static_cast<const JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, gi)->geom_ent.blk);
  }
  // The geometry each face and pre-edge names, and every record's state.
  std::vector<int> Snapshot() {
    std::vector<int> s{JkTtCount(t->list_geom)};
    for (int k = 0; k < 2; ++k) {
      s.push_back(Fc(k)->surf);
      s.push_back(Fc(k)->mod);
      s.push_back(Fc(k)->face_dir);
      for (int i = 0; i < 4; ++i) {
        s.push_back(Pe(k, i)->uvcv);
        s.push_back(Pe(k, i)->mod);
        s.push_back(Pe(k, i)->loop_dir);
      }
    }
    for (int g = 0; g < JkTtCount(t->list_geom); ++g) s.push_back(At<JsLocGeomDat>(t->list_geom, g)->mod);
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) s.push_back(At<JsEdge>(t->tbl_edge, e)->type);
    return s;
  }
  HalfCyls h;
  JsXRef2 a{}, b{};
};

TEST_F(FaceMrgUtrTest, HalvesOfACylinderMergeOntoAClosedSurface) {
  struct Case {
    const char* name;
    bool seamFirst;  // the edge named first is the one that becomes the seam
  };
  for (const Case& c : {Case{"shared edge first", false}, Case{"seam first", true}}) {
    Table tt;
    const HalfCyls hc = MakeHalfCyls(tt.get());
    const JsXRef2 fa{hc.shell, hc.face[0]}, fb{hc.shell, hc.face[1]};
    const int first = c.seamFirst ? hc.lineAtZero : hc.lineAtPi;
    const int second = c.seamFirst ? hc.lineAtPi : hc.lineAtZero;
    int merged = -1;

    ASSERT_EQ(FcMrg2UtrSf(1e-6, tt.get(), &fa, &fb, first, second, &merged), 0) << c.name;

    EXPECT_EQ(merged, 1) << c.name;
    // The line at angle pi, between the halves, goes; the one at angle 0 is
    // the seam of the closed surface.
    EXPECT_EQ(At<JsEdge>(tt->tbl_edge, hc.lineAtPi)->mod, JK_TT_DELETED) << c.name;
    EXPECT_EQ(At<JsEdge>(tt->tbl_edge, hc.lineAtZero)->mod, JK_TT_MODIFIED) << c.name;
    EXPECT_EQ(At<JsEdge>(tt->tbl_edge, hc.lineAtZero)->type, JK_EDG_SEAM) << c.name;
    EXPECT_EQ(LinkFault(tt.get()), "") << c.name;
    // A is kept with one ring of both halves' other pre-edges; B is gone.
    JsShell* shl = At<JsShell>(tt->tbl_shell, hc.shell);
    const JsFace* kept = At<JsFace>(shl->list_face, hc.face[0]);
    EXPECT_EQ(kept->mod, JK_TT_MODIFIED) << c.name;
    EXPECT_EQ(kept->geom_mod, 1) << c.name;
    EXPECT_EQ(At<JsFace>(shl->list_face, hc.face[1])->mod, JK_TT_DELETED) << c.name;
    EXPECT_EQ(At<JsLoop>(tt->tbl_loop, hc.loop[1])->mod, JK_TT_DELETED) << c.name;
    const int gi = kept->surf;
    const JsLocGeomDat* g = At<JsLocGeomDat>(tt->list_geom, gi);
    EXPECT_EQ(g->cnt, 1) << c.name;
    const JsNurbSurf* srf = static_cast<const JsNurbSurf*>(g->geom_ent.blk);
    EXPECT_EQ(srf->uk.closed, 1) << c.name;
    for (int k = 0; k < 2; ++k)
      EXPECT_EQ(At<JsLocGeomDat>(tt->list_geom, hc.surf[k])->mod, JK_TT_DELETED) << c.name << k;
    // The ring holds A's three other lines, in A's half of the u range, then
    // B's three, in B's half.
    const double umin = srf->uk.t0, umax = srf->uk.t1, umid = 0.5 * (umin + umax);
    const JsLoop* lp = At<JsLoop>(tt->tbl_loop, hc.loop[0]);
    ASSERT_EQ(RingEdges(tt.get(), hc.loop[0]).size(), 6u) << c.name;
    for (int i = 0, cur = 0; i < 6; ++i) {
      const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, cur);
      EXPECT_EQ(pe->loop_dir, 1) << c.name << i;
      EXPECT_EQ(pe->mod, JK_TT_MODIFIED) << c.name << i;
      EXPECT_DOUBLE_EQ(pe->interval[0], 0.0);
      EXPECT_DOUBLE_EQ(pe->interval[1], 1.0);
      const JsNurbCurv* line = static_cast<const JsNurbCurv*>(At<JsLocGeomDat>(tt->list_geom, pe->uvcv)->geom_ent.blk);
      for (int end = 0; end < 2; ++end) {
        const double* cp = line->cps + end * (line->ncp - 1) * line->stride;
        const double lo = i < 3 ? umin : umid, hi = i < 3 ? umid : umax;
        EXPECT_GE(cp[0], lo - 1e-9) << c.name << i;
        EXPECT_LE(cp[0], hi + 1e-9) << c.name << i;
      }
      cur = pe->next;
    }
  }
}

TEST_F(FaceMrgUtrTest, FacesThatCannotBeMergedAreLeftAlone) {
  // Faces of other shells, and a face that is not untrimmed.
  const std::vector<int> before = Snapshot();
  int merged = -1;
  const JsXRef2 other{h.shell + 1, h.face[1]};
  EXPECT_EQ(FcMrg2UtrSf(1e-6, t.get(), &a, &other, h.lineAtPi, h.lineAtZero, &merged), 0);
  EXPECT_EQ(merged, 0);
  // A face with a hole (its loop marked as holding one) is not untrimmed.
  At<JsLoop>(t->tbl_loop, h.loop[1])->lp_in = h.loop[0];
  merged = -1;
  EXPECT_EQ(FcMrg2UtrSf(1e-6, t.get(), &a, &b, h.lineAtPi, h.lineAtZero, &merged), 0);
  EXPECT_EQ(merged, 0);
  At<JsLoop>(t->tbl_loop, h.loop[1])->lp_in = -1;
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(FaceMrgUtrTest, SurfacesThatCannotBeJoinedAreLeftAlone) {
  Table tt;
  Builder bb(tt.get());
  const double box[6] = {0, 6, 0, 1, 0, 0};
  const int shell = bb.Shell(1, box);
  int s0 = -1, s1 = -1;
  const int f0 = bb.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &s0);
  const int f1 = bb.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5, 6, 0, 1), nullptr, box, &s1);
  const JsPoint2 q0[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, q1[4] = {{5, 0}, {6, 0}, {6, 1}, {5, 1}};
  bb.Loop(shell, f0, q0, 4);
  bb.Loop(shell, f1, q1, 4);
  const int geoms = JkTtCount(tt->list_geom);
  const JsXRef2 fa{shell, f0}, fb{shell, f1};
  int merged = -1;
  EXPECT_EQ(FcMrg2UtrSf(1e-6, tt.get(), &fa, &fb, 0, -1, &merged), 0);
  EXPECT_EQ(merged, 0);
  EXPECT_EQ(JkTtCount(tt->list_geom), geoms);
  EXPECT_EQ(At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, f0)->surf, s0);
  EXPECT_EQ(At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, f1)->surf, s1);
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) EXPECT_NE(At<JsEdge>(tt->tbl_edge, e)->mod, JK_TT_DELETED) << e;
}

TEST_F(FaceMrgUtrTest, OppositeFaceDirectionsReverseTheSecondFace) {
  Fc(1)->face_dir = -1;
  int merged = -1;
  ASSERT_EQ(FcMrg2UtrSf(1e-6, t.get(), &a, &b, h.lineAtPi, h.lineAtZero, &merged), 0);
  EXPECT_EQ(merged, 1);
  EXPECT_EQ(Fc(0)->face_dir, 1);
  EXPECT_EQ(Fc(1)->mod, JK_TT_DELETED);
  // A's three pre-edges keep their direction, B's three are reversed.
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, h.loop[0]);
  for (int i = 0, cur = 0; i < 6; ++i) {
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, cur);
    EXPECT_EQ(pe->loop_dir, i < 3 ? 1 : -1) << i;
    cur = pe->next;
  }
  EXPECT_EQ(LinkFault(t.get()), "");
}

TEST_F(FaceMrgUtrTest, OlderDocumentsDeleteTheFirstEdgeNamed) {
  // Below 1800 no seam is marked and the first edge named goes.
  FtrVersion v(1799);
  int merged = -1;
  ASSERT_EQ(FcMrg2UtrSf(1e-6, t.get(), &a, &b, h.lineAtZero, h.lineAtPi, &merged), 0);
  EXPECT_EQ(merged, 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, h.lineAtZero)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, h.lineAtPi)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, h.lineAtPi)->type, JK_EDG_STD);
  EXPECT_EQ(LinkFault(t.get()), "");
}

TEST_F(FaceMrgUtrTest, EdgeLeftByTheDeletionIsAFailure) {
  // A shared edge still typed as a seam is left by the deletion.
  FtrVersion v(1799);
  At<JsEdge>(t->tbl_edge, h.lineAtPi)->type = JK_EDG_SEAM;
  int merged = -1;
  EXPECT_EQ(FcMrg2UtrSf(1e-6, t.get(), &a, &b, h.lineAtPi, h.lineAtZero, &merged), 1);
  EXPECT_EQ(merged, 0);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_EDGE_KEPT), 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, h.lineAtPi)->mod, JK_TT_UN_MODIFIED);
}

// Every allocation of the merge made to fail in turn: no live pre-edge is
// left on a DELETED geometry record, and the table stays linked.
TEST_F(FaceMrgUtrTest, FailedEntryLeavesNoLineOnADeletedRecord) {
  bool done = false;
  for (long n = 1; n < 2000 && !done; ++n) {
    Table tt;
    const HalfCyls hc = MakeHalfCyls(tt.get());
    const JsXRef2 fa{hc.shell, hc.face[0]}, fb{hc.shell, hc.face[1]};
    int merged = -1;
    JkMemTestFailAt(n);
    const int st = FcMrg2UtrSf(1e-6, tt.get(), &fa, &fb, hc.lineAtPi, hc.lineAtZero, &merged);
    JkMemTestFailAt(0);
    done = st == 0 && merged == 1;
    EXPECT_EQ(LinkFault(tt.get()), "") << n;
    for (int k = 0; k < 2; ++k) {
      const JsLoop* lp = At<JsLoop>(tt->tbl_loop, hc.loop[k]);
      if (lp->mod == JK_TT_DELETED) continue;
      for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
        const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
        if (pe->mod == JK_TT_DELETED) continue;
        EXPECT_NE(At<JsLocGeomDat>(tt->list_geom, pe->uvcv)->mod, JK_TT_DELETED) << n << " " << k << i;
      }
    }
  }
  EXPECT_TRUE(done);
}
}  // namespace
