// The loop queries and edits of the healing: the first-loop test, the vertex
// of a loop at a point, the pre-edges between two pre-edges in the order of
// the face, and the removal of dangling pre-edges.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkGlobals.h"
#include "repair/LoopQry.h"
#include "repair/LoopRmDangle.h"
#include "table/LoopPolys.h"

using namespace tttest;

namespace {

class LoopQuery : public TableTest {};

JsLoop* Lp(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }
JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) { return At<JsPreEdge>(Lp(tt, loop)->list_uvcv, i); }
JsFace* Fc(JsApplTopTable* tt, const Polys& p) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, p.shell)->list_face, p.face);
}

const std::vector<JsPoint2> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// The pre-edge indices of a list of {loop, pre-edge}; -9 for a null list.
std::vector<int> PEdgs(JsListObj* list, int loop) {
  std::vector<int> out;
  if (!list) return {-9};
  for (int i = 0; i < list->count; ++i) {
    const JsXRef2 r = static_cast<const JsXRef2*>(list->data)[i];
    EXPECT_EQ(r.a, loop);
    out.push_back(r.b);
  }
  return out;
}

TEST_F(LoopQuery, AParentIsTheFirstLoopOfItsFace) {
  const Polys p = MakePolys(t.get(), {kSquare, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}});
  struct Case {
    int loop, parent;
  };
  for (const Case c : {Case{p.loops[0], 1}, Case{p.loops[1], 0}}) {
    int parent = 7, shell = -7, face = -7;
    EXPECT_EQ(LoopIsParent(t.get(), c.loop, &parent, &shell, &face), 0);
    EXPECT_EQ(parent, c.parent);
    EXPECT_EQ(shell, p.shell);
    EXPECT_EQ(face, p.face);
  }
  int parent = 7;
  EXPECT_EQ(LoopIsParent(t.get(), p.loops[0], &parent, nullptr, nullptr), 0);
  EXPECT_EQ(parent, 1);
  // A loop that cannot be read, and a face reference that leads nowhere.
  EXPECT_EQ(LoopIsParent(t.get(), 40, &parent, nullptr, nullptr), 1);
  EXPECT_EQ(parent, 0);
  Lp(t.get(), p.loops[1])->face_indx = {p.shell, 9};
  int shell = -7, face = -7;
  EXPECT_EQ(LoopIsParent(t.get(), p.loops[1], &parent, &shell, &face), 1);
  EXPECT_EQ(parent, 0);
  EXPECT_EQ(face, 9);
}

TEST_F(LoopQuery, TheVertexAtAPointIsTheStartOfAPreEdge) {
  const Polys p = MakePolys(t.get(), {kSquare});
  const int loop = p.loops[0];
  // The start vertex of pre-edge 1 in loop order, (10, 0).
  const int corner = At<JsEdge>(t->tbl_edge, Pe(t.get(), loop, 1)->edg_indx)->vertices[0];
  At<JsVertex>(t->tbl_vrtx, corner)->tol = 0.05;
  struct Case {
    const char* what;
    JsPoint pt;
    double tol;
    int version;
    int vtx;
  };
  const Case cases[] = {
      {"at the corner", {10, 0, 0}, 1e-6, 2200, corner},
      {"within the tolerance", {10, 0.001, 0}, 0.01, 2200, corner},
      {"outside it", {10, 0.001, 0}, 1e-4, 2200, -1},
      {"a negative tolerance takes the vertex's own", {10, 0.02, 0}, -1e-4, 2200, corner},
      {"a negative tolerance before 2200 matches nothing", {10, 0.001, 0}, -0.01, 2100, -1},
      {"off the loop", {5, 5, 0}, 0.01, 2200, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtrVersion v(c.version);
    int vtx = -7;
    EXPECT_EQ(JkLpGetVtxByPt(t.get(), loop, &c.pt, c.tol, &vtx), 0);
    EXPECT_EQ(vtx, c.vtx);
  }
  // A pre-edge against its loop: its start is the edge's end vertex.
  Pe(t.get(), loop, 1)->loop_dir = -1;
  const JsPoint end{10, 10, 0};
  int vtx = -7;
  EXPECT_EQ(JkLpGetVtxByPt(t.get(), loop, &end, 1e-6, &vtx), 0);
  EXPECT_EQ(vtx, At<JsEdge>(t->tbl_edge, Pe(t.get(), loop, 1)->edg_indx)->vertices[1]);
  const JsPoint at{10, 0, 0};
  EXPECT_EQ(JkLpGetVtxByPt(t.get(), 40, &at, 1e-6, &vtx), 1);
  EXPECT_EQ(vtx, -1);
  Pe(t.get(), loop, 0)->edg_indx = 99;
  EXPECT_EQ(JkLpGetVtxByPt(t.get(), loop, &at, 1e-6, &vtx), 1);
}

TEST_F(LoopQuery, ThePreEdgesBetweenTwoRunInTheOrderOfTheFace) {
  const Polys p = MakePolys(t.get(), {kSquare});
  const int loop = p.loops[0];
  struct Case {
    const char* what;
    int faceDir, asStored, from, inclFrom, to, inclTo;
    std::vector<int> pes;
  };
  const Case cases[] = {
      {"one pre-edge, no flag", 1, 1, 1, 0, 1, 0, {}},
      {"one pre-edge", 1, 1, 1, 1, 1, 0, {1}},
      {"the whole loop", 1, 1, -1, 0, -1, 0, {0, 1, 2, 3}},
      {"round from a pre-edge, both flags", 1, 1, 1, 1, -1, 1, {1, 2, 3, 0}},
      {"round from a pre-edge, no flag", 1, 1, 1, 0, -1, 0, {2, 3, 0}},
      {"round from a pre-edge to itself", 1, 1, 1, 0, -1, 1, {2, 3, 0, 1}},
      {"round to a pre-edge, included", 1, 1, -1, 0, 2, 1, {3, 0, 1, 2}},
      {"round to a pre-edge, not included", 1, 1, -1, 0, 2, 0, {2, 3, 0, 1}},
      {"between two, both ends", 1, 1, 1, 1, 3, 1, {1, 2, 3}},
      {"between two, no end", 1, 1, 1, 0, 3, 0, {2}},
      {"a reversed face, the whole loop", -1, 0, -1, 0, -1, 0, {0, 3, 2, 1}},
      {"a reversed face, between two", -1, 0, 1, 1, 3, 1, {1, 0, 3}},
      {"a reversed face, between two, only from", -1, 0, 1, 1, 3, 0, {1, 0}},
      {"a reversed face as stored", -1, 1, -1, 0, -1, 0, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fc(t.get(), p)->face_dir = c.faceDir;
    JsListObj* out = nullptr;
    EXPECT_EQ(JkLoopGetPEdgs2(t.get(), loop, c.asStored, c.from, c.inclFrom, c.to, c.inclTo, &out), 0);
    EXPECT_EQ(PEdgs(out, loop), c.pes);
    if (out) {
      EXPECT_EQ(out->elemSize, 8);
    }
    JkListDel(&out);
  }
}

TEST_F(LoopQuery, ABrokenOrDeletedChainGivesNoList) {
  const Polys p = MakePolys(t.get(), {kSquare});
  const int loop = p.loops[0];
  struct Case {
    const char* what;
    int from, to;
    int deleted;    // pre-edge marked DELETED, -1 none
    int loopsBack;  // pre-edge 2 linked back to 1 when set
  };
  const Case cases[] = {
      {"a deleted pre-edge on the way", 0, 3, 2, 0},
      {"the one pre-edge deleted", 2, 2, 2, 0},
      {"a chain that never arrives", 0, 3, -1, 1},
      {"a loop that cannot be read", -1, -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.deleted >= 0) Pe(t.get(), loop, c.deleted)->mod = JK_TT_DELETED;
    if (c.loopsBack) Pe(t.get(), loop, 2)->next = 1;
    const int which = c.from < 0 ? 40 : loop;
    JsListObj* out = reinterpret_cast<JsListObj*>(&out);
    EXPECT_EQ(JkLoopGetPEdgs2(t.get(), which, 1, c.from, 1, c.to, 1, &out), 1);
    EXPECT_EQ(out, nullptr);
    Pe(t.get(), loop, 2)->mod = JK_TT_UN_MODIFIED;
    Pe(t.get(), loop, 2)->next = 3;
  }
  EXPECT_EQ(JkLoopGetPEdgs2(t.get(), loop, 1, -1, 0, -1, 0, nullptr), 1);
}

// A face of the plane z = 0 in an open shell whose loop runs round the
// polygon and holds, after the pre-edge that ends at corner `at`, pre-edges
// from that corner out to the given tips. An empty polygon gives a loop of
// nothing but those pre-edges, from `centre`. With secondFace the shell
// holds a second face with a square loop.
struct Spurs {
  Polys p;
  std::vector<int> spurs;  // their pre-edges
};
Spurs MakeSpurs(JsApplTopTable* tt, const std::vector<JsPoint2>& poly, int at, const std::vector<JsPoint2>& tips,
                bool secondFace = false, JsPoint2 centre = {0, 0}) {
  Spurs s;
  Builder b(tt);
  const double box[6] = {0, 10, 0, 10, 0, 0};
  s.p.shell = b.Shell(0, box);
  s.p.face = b.Face(s.p.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &s.p.surf);
  int loop = -1;
  if (poly.empty()) {
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = {s.p.shell, s.p.face};
    loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
    At<JsFace>(At<JsShell>(tt->tbl_shell, s.p.shell)->list_face, s.p.face)->lp_indx = loop;
    const int n = static_cast<int>(tips.size());
    for (int k = 0; k < n; ++k)
      s.spurs.push_back(AddPEdge(tt, b, loop, centre, tips[static_cast<size_t>(k)], (k + 1) % n));
  } else {
    loop = b.Loop(s.p.shell, s.p.face, poly.data(), static_cast<int>(poly.size()));
    const int n = static_cast<int>(poly.size());
    int prev = (at + n - 1) % n;
    for (const JsPoint2& tip : tips) {
      const int idx = AddPEdge(tt, b, loop, poly[static_cast<size_t>(at)], tip, Pe(tt, loop, prev)->next);
      Pe(tt, loop, prev)->next = idx;
      prev = idx;
      s.spurs.push_back(idx);
    }
  }
  s.p.loops.push_back(loop);
  if (secondFace) {
    int surf = -1;
    JsNurbSurf* plane = MakePlane({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15);
    const int other = b.Face(s.p.shell, plane, nullptr, box, &surf);
    b.Loop(s.p.shell, other, kSquare.data(), 4);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

// The live pre-edges of a loop following next from the first one.
std::vector<int> Chain(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  int first = -1;
  for (int i = 0; i < JkTtCount(Lp(tt, loop)->list_uvcv) && first < 0; ++i)
    if (Pe(tt, loop, i)->mod != JK_TT_DELETED) first = i;
  for (int pe = first, k = 0; pe >= 0 && k < 20; ++k) {
    out.push_back(pe);
    pe = Pe(tt, loop, pe)->next;
    if (pe == first) break;
  }
  return out;
}

TEST_F(LoopQuery, ADanglingPreEdgeIsTakenOut) {
  // A spur from the corner (10, 0), which three pre-edge ends use, to (12,
  // -2), used once.
  const Spurs s = MakeSpurs(t.get(), kSquare, 1, {{12, -2}});
  const int loop = s.p.loops[0];
  EXPECT_EQ(Chain(t.get(), loop), (std::vector<int>{0, 4, 1, 2, 3}));
  int removed = -1;
  EXPECT_EQ(JkHealLpRmDanglePE(t.get(), loop, &removed), 0);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Pe(t.get(), loop, 4)->mod, JK_TT_DELETED);
  EXPECT_EQ(Chain(t.get(), loop), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Lp(t.get(), loop)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Fc(t.get(), s.p)->mod, JK_TT_UN_MODIFIED);

  // A clean loop, where every vertex is used twice, is left alone; so is a
  // deleted loop.
  const Polys clean = MakePolys(t.get(), {kSquare});
  const std::vector<JsPreEdge> before(static_cast<JsPreEdge*>(Lp(t.get(), clean.loops[0])->list_uvcv->data),
                                      static_cast<JsPreEdge*>(Lp(t.get(), clean.loops[0])->list_uvcv->data) + 4);
  EXPECT_EQ(JkHealLpRmDanglePE(t.get(), clean.loops[0], &removed), 0);
  EXPECT_EQ(removed, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Pe(t.get(), clean.loops[0], i)->mod, before[static_cast<size_t>(i)].mod);
    EXPECT_EQ(Pe(t.get(), clean.loops[0], i)->next, before[static_cast<size_t>(i)].next);
  }
  const Spurs gone = MakeSpurs(t.get(), kSquare, 1, {{12, -2}});
  Lp(t.get(), gone.p.loops[0])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkHealLpRmDanglePE(t.get(), gone.p.loops[0], &removed), 0);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(Pe(t.get(), gone.p.loops[0], 4)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(LoopQuery, ALoopOfSpursLeavesItsFaceAndShell) {
  // Three spurs from (0, 0) and nothing else: each goes, then the loop, its
  // face and, when it was the shell's only face, the shell; else the shell
  // is marked open.
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "another face" : "the only face");
    Table tab;
    const Spurs s = MakeSpurs(tab.get(), {}, 0, {{5, 0}, {0, 5}, {-5, -5}}, second);
    int removed = -1;
    EXPECT_EQ(JkHealLpRmDanglePE(tab.get(), s.p.loops[0], &removed), 0);
    EXPECT_EQ(removed, 1);
    for (const int pe : s.spurs) EXPECT_EQ(Pe(tab.get(), s.p.loops[0], pe)->mod, JK_TT_DELETED);
    EXPECT_EQ(Lp(tab.get(), s.p.loops[0])->mod, JK_TT_DELETED);
    EXPECT_EQ(Fc(tab.get(), s.p)->mod, JK_TT_DELETED);
    const JsShell* shl = At<JsShell>(tab->tbl_shell, s.p.shell);
    EXPECT_EQ(shl->mod, second ? JK_TT_MODIFIED : JK_TT_DELETED);
    if (second) {
      EXPECT_EQ(shl->open_flag, 1);
    }
  }
}

TEST_F(LoopQuery, TheRemovalOfDanglingPreEdgesRefusesWhatItCannotRead) {
  const Spurs s = MakeSpurs(t.get(), kSquare, 1, {{12, -2}});
  int removed = -1;
  EXPECT_EQ(JkHealLpRmDanglePE(t.get(), 40, &removed), 1);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(JkHealLpRmDanglePE(nullptr, s.p.loops[0], &removed), 1);
  EXPECT_EQ(JkHealLpRmDanglePE(t.get(), s.p.loops[0], nullptr), 1);
  Pe(t.get(), s.p.loops[0], 2)->edg_indx = 99;
  EXPECT_EQ(JkHealLpRmDanglePE(t.get(), s.p.loops[0], &removed), 1);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(Pe(t.get(), s.p.loops[0], 4)->mod, JK_TT_UN_MODIFIED);
}

}  // namespace
