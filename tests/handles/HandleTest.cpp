// Typed entity handles: fetching and the exception for missing records, the
// cache and iteration, attributes, loop and pre-edge navigation, the curves
// they hand out, the radial sort and the face group.
#include <gtest/gtest.h>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgGap.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

class Handles : public ::testing::Test {
 protected:
  void SetUp() override { c = MakeCube(t.get()); }
  void TearDown() override {
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  const long live = JkMemTestLiveBlocks();
  Table t;
  Cube c;
};

// A handle that exposes the protected probes.
struct ProbeFc : JcTtFcHndl {
  using JcTtFcHndl::entPtrNE;
  using JcTtFcHndl::JcTtFcHndl;
};
struct ProbeEdg : JcTtEdgHndl {
  using JcTtEdgHndl::entPtrNE;
  using JcTtEdgHndl::JcTtEdgHndl;
};

}  // namespace

TEST_F(Handles, AFaceOfAShellPastTheListIsNullToTheProbeAndThrowsOnAccess) {
  const ProbeFc bad(t.get(), JsXRef2{5, 0});
  EXPECT_EQ(bad.entPtrNE(), nullptr);
  EXPECT_EQ(Thrown([&] { bad.entPtr(); }), (std::pair<std::string, int>{"topo/inc/JkTopoHndl", 102}));
  EXPECT_TRUE(bad.end());
  EXPECT_EQ(bad.ListInTt(), nullptr);
  // A shell without a face list, and a face past the list.
  JsListObj* faces = At<JsShell>(t->tbl_shell, c.shell)->list_face;
  At<JsShell>(t->tbl_shell, c.shell)->list_face = nullptr;
  const ProbeFc noList(t.get(), JsXRef2{c.shell, 0});
  EXPECT_EQ(noList.entPtrNE(), nullptr);
  EXPECT_TRUE(noList.end());
  At<JsShell>(t->tbl_shell, c.shell)->list_face = faces;
  const ProbeFc past(t.get(), JsXRef2{c.shell, 6});
  EXPECT_TRUE(past.end());
  EXPECT_EQ(Thrown([&] { past.dir(); }).second, 102);
  const ProbeFc good(t.get(), JsXRef2{c.shell, 2});
  EXPECT_EQ(good.entPtr(), At<JsFace>(faces, 2));
  EXPECT_FALSE(good.end());
  EXPECT_EQ(good.mod(), JK_TT_UN_MODIFIED);
}

TEST_F(Handles, TheCacheFollowsIncrementAndEndsPastTheList) {
  ProbeEdg e(t.get(), 10);
  e.cachingOn();
  JsEdge* rec = e.entPtr();
  EXPECT_EQ(rec, At<JsEdge>(t->tbl_edge, 10));
  ++e;
  EXPECT_EQ(e.ent(), 11);
  EXPECT_EQ(e.entPtr(), At<JsEdge>(t->tbl_edge, 11));
  ++e;
  EXPECT_EQ(e.entPtrNE(), nullptr);
  EXPECT_EQ(Thrown([&] { e.entPtr(); }).second, 102);
  // cachingOn keeps a set cache; resetCache looks again.
  ProbeEdg f(t.get(), 0);
  f.cachingOn();
  f.xref(JsXRef2{-1, 1});
  EXPECT_EQ(f.entPtrNE(), At<JsEdge>(t->tbl_edge, 1));
  f.cachingOff();
  EXPECT_EQ(f.entPtrNE(), At<JsEdge>(t->tbl_edge, 1));
  // Walking a list to its end.
  int n = 0;
  for (JcTtVtxHndl v(t.get(), 0); !v.end(); ++v) ++n;
  EXPECT_EQ(n, 8);
}

TEST_F(Handles, ComparisonUsesTheAddressOnly) {
  Table other;
  const JcTtFcHndl a(t.get(), JsXRef2{0, 3}), b(other.get(), JsXRef2{0, 3});
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(JcTtFcHndl(t.get(), JsXRef2{-1, 5}) < JcTtFcHndl(t.get(), JsXRef2{0, 0}));
  EXPECT_TRUE(JcTtFcHndl(t.get(), JsXRef2{2, -1}) < JcTtFcHndl(t.get(), JsXRef2{2, 0}));
}

TEST_F(Handles, FaceAttributesAddFindAndKill) {
  JcTtFcHndl f(t.get(), JsXRef2{c.shell, 1});
  JsTtAttr* a = JkTtAttr(7, 1, 1);
  f.addAttr(a);
  f.addAttr(JkTtAttr(7, 2, 2));
  f.addAttr(JkTtAttr(8, 2, 3));
  EXPECT_EQ(f.firstAttr(7), a);
  EXPECT_EQ(f.firstAttr(7, 2)->id, 2);
  f.killAttr(7);
  EXPECT_EQ(f.firstAttr(7), nullptr);
  EXPECT_EQ(f.firstAttr(8)->id, 3);
  f.killAttr();
  EXPECT_EQ(f.firstAttr(8), nullptr);
  // A null attribute is no reason to look at the face.
  JcTtFcHndl bad(t.get(), JsXRef2{9, 9});
  EXPECT_NO_THROW(bad.killAttr(static_cast<JsTtAttr*>(nullptr)));
  JsTtAttr* x = JkTtAttr(1, 1, 1);
  EXPECT_EQ(Thrown([&] { bad.addAttr(x); }).second, 102);
  JkTtAttrDel(&x);
}

TEST_F(Handles, PreEdgesNavigateTheirLoopAndFace) {
  const int lp = c.loop[3];
  JcTtPEHndl p0(t.get(), JsXRef2{lp, 0});
  EXPECT_EQ(p0.next().ent(), 1);
  EXPECT_EQ(p0.prev().ent(), 3);
  EXPECT_EQ(p0.lp().fc().xref(), (JsXRef2{c.shell, c.face[3]}));
  EXPECT_EQ(p0.nextOnFace().ent(), 1);
  EXPECT_EQ(p0.prevOnFace().ent(), 3);
  const int dir = p0.edgeDir();
  EXPECT_EQ(p0.loopCv3Use(), dir);
  EXPECT_EQ(p0.ccwIn(), dir == -1);
  EXPECT_EQ(p0.exact(), 1);
  // A reversed face walks the other way.
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[3])->face_dir = -1;
  EXPECT_EQ(p0.nextOnFace().ent(), 3);
  EXPECT_EQ(p0.ccwIn(), dir == 1);
  // An open chain: prev of the start is the chain's end.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lp)->list_uvcv, 3)->next = -1;
  EXPECT_EQ(p0.prev().ent(), 3);
  // A chain that never comes back to the start.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lp)->list_uvcv, 3)->next = 1;
  EXPECT_EQ(Thrown([&] { p0.prev(); }), (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 359}));
}

TEST_F(Handles, AnUnknownEdgeDirectionIsWorkedOutFrom2000) {
  JsPreEdge* rec = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[2])->list_uvcv, 1);
  const int want = rec->edge_dir;
  rec->edge_dir = 0;
  const JcTtPEHndl pe(t.get(), JsXRef2{c.loop[2], 1});
  const int saved = JgFtrVersion;
  JgFtrVersion = 1999;
  EXPECT_EQ(pe.edgeDir(), 0);
  JgFtrVersion = 2000;
  EXPECT_EQ(pe.edgeDir(), want);
  JgFtrVersion = saved;
}

TEST_F(Handles, EdgesGiveTheirPreImagesVerticesAndCurves) {
  JcTtEdgHndl e(t.get(), 4);
  EXPECT_EQ(e.nPE(), 2);
  EXPECT_EQ(e.pe(2).xref(), (JsXRef2{-1, -1}));
  EXPECT_EQ(Thrown([&] { e.pe(-1); }).second, 417);
  EXPECT_EQ(e.vtx(2).xref(), (JsXRef2{-1, -1}));
  EXPECT_EQ(e.vtx(-1).xref(), (JsXRef2{-1, -1}));
  EXPECT_EQ(e.vtx(1).ent(), At<JsEdge>(t->tbl_edge, 4)->vertices[1]);
  JsNurbCurv* crv = e.crv();
  EXPECT_EQ(crv->kv.t0, 0.0);
  JkCrvFree(&crv);
  // The pre-edge's curve in edge direction runs along the edge curve.
  const JcTtPEHndl pe = e.pe(0);
  JcTtCrvPtr uv = pe.edgDirCrv();
  JsEvalCurv a{}, b{};
  ASSERT_EQ(JkCrvEvalGeom(uv.get(), uv->kv.t0, 0, 0, &a), 0);
  JcTtCrvPtr raw = pe.crv();
  ASSERT_EQ(JkCrvEvalGeom(raw.get(), pe.edgeDir() == 1 ? raw->kv.t0 : raw->kv.t1, 0, 0, &b), 0);
  EXPECT_DOUBLE_EQ(a.pnt.x, b.pnt.x);
  EXPECT_DOUBLE_EQ(a.pnt.y, b.pnt.y);
  const JcTtVtxHndl v(t.get(), 0);
  EXPECT_EQ(v.nEdg(), 3);
  EXPECT_EQ(Thrown([&] { v.edg(-1); }).second, 515);
  EXPECT_EQ(v.edg(3).xref(), (JsXRef2{-1, -1}));
}

TEST_F(Handles, RadialSortThrowsLine421OnAFailure) {
  JcTtEdgHndl e(t.get(), 2);
  EXPECT_NO_THROW(e.radialSort());
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, 2)->sorted, 1);
  JsEdge* rec = At<JsEdge>(t->tbl_edge, 3);
  AppendRef(rec->list_img, {99, 0});
  EXPECT_EQ(Thrown([&] { JcTtEdgHndl(t.get(), 3).radialSort(); }),
            (std::pair<std::string, int>{"topo/inc/JkTopoHndl", 421}));
  EXPECT_EQ(rec->sorted, 0);
}

TEST_F(Handles, TheFaceGroupLabelsItsFacesWithItsCode) {
  const JcTtFcHndlGrp none;
  EXPECT_EQ(none.code(), -1);
  JcTtFcHndlGrp grp(5);
  JcTtFcHndl f(t.get(), JsXRef2{c.shell, 4});
  grp.add(f);
  ASSERT_EQ(grp.faces().size(), 1u);
  JsTtAttr* a = f.firstAttr(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->cls, &JgTtAttrClassLbl);
  EXPECT_EQ(static_cast<JsTtAttrLbl*>(a)->value, 5);
  EXPECT_EQ(static_cast<JsTtAttrLbl*>(a)->value2, 0);
  // A face that cannot be fetched adds nothing.
  JcTtFcHndl bad(t.get(), JsXRef2{c.shell, 30});
  EXPECT_EQ(Thrown([&] { grp.add(bad); }).second, 102);
  EXPECT_EQ(grp.faces().size(), 1u);
  const JcTtFcHndlGrp copy = grp;
  EXPECT_EQ(copy.code(), 5);
  EXPECT_EQ(copy.faces().size(), 1u);
  // A copy that goes first leaves the group's label on its face.
  { const JcTtFcHndlGrp early = grp; }
  ASSERT_NE(f.firstAttr(0), nullptr);
  EXPECT_EQ(static_cast<JsTtAttrLbl*>(f.firstAttr(0))->value, 5);
}

TEST_F(Handles, CurvatureContinuityOfAManifoldEdgeAndMinusOneOtherwise) {
  // A cube edge: the faces touch along it at a right angle.
  EXPECT_EQ(JkEdgGetKrvCont(t.get(), 0, JgTolPoint, 1e-6), 0);
  // A boundary edge (one pre-image) and an edge of three are refused.
  JsEdge* e = At<JsEdge>(t->tbl_edge, 1);
  JsXRef2 keep{};
  ASSERT_EQ(JkListGet(e->list_img, 1, &keep), 0);
  ASSERT_EQ(JkListDelElem(e->list_img, 1, 1), 0);
  EXPECT_EQ(JkEdgGetKrvCont(t.get(), 1, JgTolPoint, 1e-6), -1);
  AppendRef(e->list_img, keep);
  AppendRef(e->list_img, keep);
  EXPECT_EQ(JkEdgGetKrvCont(t.get(), 1, JgTolPoint, 1e-6), -1);
  EXPECT_EQ(JkEdgGetKrvCont(t.get(), 99, JgTolPoint, 1e-6), -1);
}
