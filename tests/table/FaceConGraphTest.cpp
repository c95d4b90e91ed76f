// The connectivity graph's loop merge and its splices at a vertex: loops
// moved cycle by cycle with their references renamed, the survivor chosen by
// the face's first loop, the corner and open-end splices, and the faults
// that raise the library exception.
#include <gtest/gtest.h>

#include <vector>

#include "FailWalk.h"
#include "TableImage.h"
#include "TtBuild.h"
#include "handles/JkTopoHndl.h"
#include "split/FaceConGraph.h"

using namespace tttest;

namespace {

// A slit loop of the split edge at the head of the face's loop chain: its
// pre-edge 0 runs along the edge, 1 back, each the other's next.
int AddSlit(JsApplTopTable* tt, int shell, int face, int split) {
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {shell, face};
  JsFace* fc = At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
  lp.lp_nxt = fc->lp_indx;
  const int S = Append<JsLoop>(tt->tbl_loop, 4, &lp);
  fc->lp_indx = S;
  for (int i = 0; i < 2; ++i) {
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.edg_indx = split;
    pe.loop_index = S;
    pe.next = 1 - i;
    pe.edge_dir = 1;
    pe.loop_dir = i == 0 ? 1 : -1;
    const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, S)->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, split)->list_img, {S, idx});
  }
  return S;
}

// Runs body on a table of its own, made by setUp in place of t's, which is
// given back afterwards; the case's table is deleted then.
template <class SetUpFn, class Body>
void OnFreshTable(Table& t, SetUpFn setUp, Body body) {
  Table tab;
  std::swap(tab.tt, t.tt);
  setUp();
  body();
  std::swap(tab.tt, t.tt);
}

// The end-flag list a splice reads, deleted with its holder.
struct EndFlags {
  JsListObj* list = nullptr;
  ~EndFlags() { JkListDel(&list); }
  JsListObj* Set(std::initializer_list<int> f) {
    JkListDel(&list);
    for (int x : f) AppendInt(list, x);
    return list;
  }
};

class FaceConGraphTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    shell = b.SquareFace(1.0, &face, &L0);
    v = b.Vertex({0, 0, 0});
    w = b.Vertex({0.5, 0.5, 0});
    split = b.Edge(v, w, &dir);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
  JsLoop* Lp(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsPreEdge* Pe(int l, int i) { return At<JsPreEdge>(Lp(l)->list_uvcv, i); }
  JsFace* Fc() { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face); }
  std::vector<int> Nexts(int l) {
    std::vector<int> n;
    for (int i = 0; i < JkTtCount(Lp(l)->list_uvcv); ++i) n.push_back(Pe(l, i)->next);
    return n;
  }
  std::vector<JsXRef2> Refs(int edge) {
    std::vector<JsXRef2> r;
    JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    for (int i = 0; i < JkTtCount(e->list_img); ++i) r.push_back(*At<JsXRef2>(e->list_img, i));
    return r;
  }
  // A new loop of the face at the head of its loop chain whose pre-edges
  // have the given next fields; each is the one use of an edge of its own,
  // running along it.
  int AddLoop(const std::vector<int>& nexts) {
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = {shell, face};
    lp.lp_nxt = Fc()->lp_indx;
    lp.mod = JK_TT_UN_MODIFIED;
    const int loop = Append<JsLoop>(t->tbl_loop, 4, &lp);
    Fc()->lp_indx = loop;
    for (int i = 0; i < static_cast<int>(nexts.size()); ++i) {
      JsEdge e{};
      JkTopTabObjInit(6, 3, &e);
      e.vertices[0] = v;
      e.vertices[1] = w;
      e.mod = JK_TT_UN_MODIFIED;
      const int edge = Append<JsEdge>(t->tbl_edge, 6, &e);
      JsPreEdge pe{};
      JkTopTabObjInit(5, 3, &pe);
      pe.edg_indx = edge;
      pe.loop_index = loop;
      pe.next = nexts[i];
      pe.edge_dir = 1;
      pe.loop_dir = 1;
      pe.mod = JK_TT_UN_MODIFIED;
      const int idx = Append<JsPreEdge>(Lp(loop)->list_uvcv, 5, &pe);
      AppendRef(At<JsEdge>(t->tbl_edge, edge)->list_img, {loop, idx});
    }
    return loop;
  }
  int shell = -1, face = -1, L0 = -1, v = -1, w = -1, split = -1, dir = 0;
};

TEST_F(FaceConGraphTest, MergingALoopWithItselfChangesNothing) {
  const std::string before = TableImage(t.get());
  EXPECT_TRUE(LoopMergeInto(t.get(), L0, L0, L0).empty());
  EXPECT_EQ(TableImage(t.get()), before);
}

TEST_F(FaceConGraphTest, TheSurvivorIsTheFirstLoopWhenItIsTheSecondArgument) {
  struct Case {
    const char* name;
    bool firstIsB;  // b is the face's first loop
    bool survivorIsSlit;
  };
  // With b the first loop it survives; otherwise a (the corner's loop) does.
  for (const Case c : {Case{"b first", true, false}, Case{"a is the corner's loop", false, true}}) {
    SCOPED_TRACE(c.name);
    OnFreshTable(
        t, [this] { SetUp(); },
        [&] {
          const int S = AddSlit(t.get(), shell, face, split);
          const int a = S, b = L0, first = c.firstIsB ? L0 : -1;
          const JkPEdgMergeMap map = LoopMergeInto(t.get(), first, a, b);
          const int T = c.survivorIsSlit ? S : L0, F = c.survivorIsSlit ? L0 : S;
          EXPECT_EQ(Lp(F)->mod, JK_TT_DELETED);
          EXPECT_NE(Lp(T)->mod, JK_TT_DELETED);
          EXPECT_EQ(map.size(), c.survivorIsSlit ? 4u : 2u);
          EXPECT_EQ(Fc()->lp_indx, T);
          EXPECT_EQ(Lp(T)->lp_nxt, -1);
        });
  }
}

TEST_F(FaceConGraphTest, ASlitIsMovedWholeWithItsReferencesRenamed) {
  const int S = AddSlit(t.get(), shell, face, split);
  const JkPEdgMergeMap map = LoopMergeInto(t.get(), L0, L0, S);
  // The square keeps its four and gets the slit's two at 4 and 5.
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at({S, 0}), (JsXRef2{L0, 4}));
  EXPECT_EQ(map.at({S, 1}), (JsXRef2{L0, 5}));
  EXPECT_EQ(Nexts(L0), (std::vector<int>{1, 2, 3, 0, 5, 4}));
  EXPECT_EQ(Pe(L0, 4)->loop_index, L0);
  EXPECT_EQ(Pe(L0, 5)->loop_dir, -1);
  EXPECT_EQ(Refs(split), (std::vector<JsXRef2>{{L0, 4}, {L0, 5}}));
  // The slit loop and its pre-edges are gone; the face starts at the square.
  EXPECT_EQ(Lp(S)->mod, JK_TT_DELETED);
  EXPECT_EQ(Pe(S, 0)->mod, JK_TT_DELETED);
  EXPECT_EQ(Pe(S, 1)->db_idx, -1);
  EXPECT_EQ(Fc()->lp_indx, L0);
  EXPECT_EQ(Fc()->mod, JK_TT_MODIFIED);
  JsXRef2 ref{S, 1};
  PEdgRefRemap(map, &ref);
  EXPECT_EQ(ref, (JsXRef2{L0, 5}));
  ref = {L0, 2};
  PEdgRefRemap(map, &ref);
  EXPECT_EQ(ref, (JsXRef2{L0, 2}));
}

TEST_F(FaceConGraphTest, CyclesMoveOneAfterAnotherAndOpenChainsStayOpen) {
  struct Case {
    const char* name;
    std::vector<int> nexts;  // the emptied loop's next fields
    std::vector<int> moved;  // new index of each of its pre-edges
    std::vector<int> after;  // the survivor's next fields after its four
  };
  const Case cases[] = {
      // Two cycles interleaved in list order: 0 -> 2 -> 0 and 1 -> 3 -> 1.
      {"two cycles", {2, 3, 0, 1}, {4, 6, 5, 7}, {5, 4, 7, 6}},
      // An open chain 1 -> 0 -> end whose end comes first in the list.
      {"open chain", {-1, 0}, {4, 5}, {-1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnFreshTable(
        t, [this] { SetUp(); },
        [&] {
          const int F = AddLoop(c.nexts);
          const JkPEdgMergeMap map = LoopMergeInto(t.get(), L0, L0, F);
          ASSERT_EQ(map.size(), c.moved.size());
          for (int i = 0; i < static_cast<int>(c.moved.size()); ++i) {
            EXPECT_EQ(map.at({F, i}), (JsXRef2{L0, c.moved[i]})) << i;
            // Every edge's reference follows its pre-edge.
            EXPECT_EQ(Refs(Pe(L0, c.moved[i])->edg_indx), (std::vector<JsXRef2>{{L0, c.moved[i]}})) << i;
          }
          const std::vector<int> all = Nexts(L0);
          EXPECT_EQ(std::vector<int>(all.begin() + 4, all.end()), c.after);
        });
  }
}

TEST_F(FaceConGraphTest, DeletedPreEdgesStayBehindAndTheDatabaseCountDrops) {
  const int F = AddLoop({1, 0, -1});
  Pe(F, 2)->mod = JK_TT_DELETED;
  const int idx = AppendDbIdx(t.get(), 2, 7);
  Lp(F)->db_idx = idx;
  const JkPEdgMergeMap map = LoopMergeInto(t.get(), L0, L0, F);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(JkTtCount(Lp(L0)->list_uvcv), 6);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 1);
  EXPECT_EQ(Lp(F)->db_idx, idx);
}

TEST_F(FaceConGraphTest, TheLoopsTheEmptiedLoopHeldMoveUnderTheSurvivor) {
  // F holds H; the square already holds G, so H goes after it.
  const int G = AddLoop({0});
  const int H = AddLoop({0});
  const int F = AddSlit(t.get(), shell, face, split);
  Fc()->lp_indx = F;
  Lp(F)->lp_nxt = L0;
  Lp(F)->lp_in = H;
  Lp(H)->lp_nxt = -1;
  Lp(L0)->lp_in = G;
  Lp(G)->lp_nxt = -1;
  LoopMergeInto(t.get(), L0, L0, F);
  EXPECT_EQ(Fc()->lp_indx, L0);
  EXPECT_EQ(Lp(L0)->lp_in, G);
  EXPECT_EQ(Lp(G)->lp_nxt, H);
  EXPECT_EQ(Lp(F)->lp_in, -1);
}

TEST_F(FaceConGraphTest, AHoleLeavesTheChainThatLinksIt) {
  // The square holds H1 -> F -> H3; F is merged into the square.
  const int H3 = AddLoop({0});
  const int F = AddLoop({0});
  const int H1 = AddLoop({0});
  Fc()->lp_indx = L0;
  Lp(L0)->lp_nxt = -1;
  Lp(L0)->lp_in = H1;
  Lp(H1)->lp_nxt = F;
  Lp(F)->lp_nxt = H3;
  Lp(H3)->lp_nxt = -1;
  LoopMergeInto(t.get(), L0, F, L0);
  EXPECT_EQ(Lp(L0)->lp_in, H1);
  EXPECT_EQ(Lp(H1)->lp_nxt, H3);
  EXPECT_EQ(Lp(H1)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Lp(F)->mod, JK_TT_DELETED);
}

TEST_F(FaceConGraphTest, FaultsRaiseTheLibraryException) {
  // Two loops sharing one pre-edge list never finish emptying.
  const int F = AddLoop({0});
  JsListObj* own = Lp(F)->list_uvcv;
  Lp(F)->list_uvcv = Lp(L0)->list_uvcv;
  EXPECT_EQ(Thrown([&] { LoopMergeInto(t.get(), L0, L0, F); }),
            (std::pair<std::string, int>{JK_FCG_FILE, JK_FCG_LINE_OVERFILL}));
  Lp(F)->list_uvcv = own;
  // A loop to empty that holds the survivor.
  Table tab;
  std::swap(tab.tt, t.tt);
  SetUp();
  const int H = AddLoop({0});
  const int S = AddSlit(t.get(), shell, face, split);
  Lp(S)->lp_in = H;
  const std::string before = TableImage(t.get());
  EXPECT_EQ(Thrown([&] { LoopMergeInto(t.get(), L0, H, S); }),
            (std::pair<std::string, int>{JK_FCG_FILE, JK_FCG_LINE_LOOP_TREE}));
  EXPECT_EQ(TableImage(t.get()), before);
  // A reference that names no pre-edge.
  EXPECT_EQ(Thrown([&] {
              PEdgLoopEnds(t.get(), {L0, 9});
            }),
            (std::pair<std::string, int>{"topo/inc/JkTopoHndl", JK_HNDL_LINE_FETCH}));
  std::swap(tab.tt, t.tt);
}

// The square's corner at (0, 0): pre-edge 3 arrives there, 0 departs. The
// slit from (0, 0) to (0.5, 0.5) is merged into the square first, its own
// pre-edges at 4 (along the split edge, away from the vertex) and 5 (back).
class SpliceTest : public FaceConGraphTest {
 protected:
  void SetUp() override {
    FaceConGraphTest::SetUp();
    const int S = AddSlit(t.get(), shell, face, split);
    LoopMergeInto(t.get(), L0, L0, S);
  }
  void TearDown() override {
    JkListDel(&flags.list);
    FaceConGraphTest::TearDown();
  }
  JsListObj* Flags(std::initializer_list<int> f) { return flags.Set(f); }
  EndFlags flags;
};

TEST_F(SpliceTest, TheSplitEdgeGoesBetweenTheArrivingAndTheDepartingPreEdge) {
  struct Case {
    const char* name;
    int version;
    JsXRef2 a, b;
    int flag;
    std::vector<int> nexts;
  };
  // The loop must run 3 -> 4 -> 5 -> 0 whichever way the corner is named.
  const std::vector<int> spliced{1, 2, 3, 4, 5, 0};
  const Case cases[] = {
      {"end flag: arrives", 2100, {L0, 3}, {L0, 0}, 1, spliced},
      {"end flag: departs, roles exchanged", 2100, {L0, 0}, {L0, 3}, 0, spliced},
      {"loop topology", 1300, {L0, 3}, {L0, 0}, 0, spliced},
      {"loop topology, roles exchanged", 1300, {L0, 0}, {L0, 3}, 1, spliced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnFreshTable(
        t, [this] { SetUp(); },
        [&] {
          FtrVersion ver(c.version);
          CornerSplice(t.get(), v, 0, c.a, c.b, {L0, 4}, {L0, 5}, Flags({c.flag}), 0);
          EXPECT_EQ(Nexts(L0), c.nexts);
          EXPECT_EQ(Pe(L0, 3)->mod, JK_TT_MODIFIED);
        });
  }
}

TEST_F(SpliceTest, SpliceFaultsRaiseTheLibraryException) {
  const std::pair<std::string, int> notAtVtx{JK_FCG_FILE, JK_FCG_LINE_NOT_AT_VTX},
      noOwn{JK_FCG_FILE, JK_FCG_LINE_NO_OWN};
  // The square's vertex (1, 0) is no end of the split edge.
  const int other = At<JsEdge>(t->tbl_edge, Pe(L0, 0)->edg_indx)->vertices[1];
  EXPECT_EQ(Thrown([&] {
              CornerSplice(t.get(), other, 0, {L0, 0}, {L0, 1}, {L0, 4}, {L0, 5}, Flags({1}), 0);
            }),
            notAtVtx);
  EXPECT_EQ(Thrown([&] { CornerSplice(t.get(), v, 0, {L0, 3}, {L0, 0}, {-1, -1}, {L0, 5}, Flags({1}), 0); }), noOwn);
  // A degenerate split edge whose own pre-edge departs needs a second one
  // below 2000.
  {
    FtrVersion ver(1900);
    EXPECT_EQ(Thrown([&] { CornerSplice(t.get(), v, 0, {L0, 3}, {L0, 0}, {L0, 4}, {-1, -1}, Flags({1}), 0); }), noOwn);
  }
  const JsXRef2 own[2] = {{L0, 4}, {-1, -1}};
  EXPECT_EQ(Thrown([&] { OpenEndSplice(t.get(), v, 0, {L0, 3}, own, 1, 0, 0); }), noOwn);
}

TEST_F(SpliceTest, AnOpenChainEndStaysOpenAtTheSplitEdge) {
  struct Case {
    const char* name;
    int version;
    JsXRef2 a;
    std::vector<int> nexts;
  };
  // The chain ends on 3 (arriving) or starts on 0 (departing).
  const Case cases[] = {
      {"arriving, from 2000", 2100, {L0, 3}, {1, 2, 3, 4, 5, -1}},
      {"arriving, before 2000", 1900, {L0, 3}, {1, 2, 3, 4, 5, -1}},
      {"departing", 2100, {L0, 0}, {1, 2, -1, -1, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnFreshTable(
        t, [this] { SetUp(); },
        [&] {
          FtrVersion ver(c.version);
          // Open the square's walk at the corner: 3 no longer goes on to 0.
          Pe(L0, 3)->next = -1;
          if (c.a.b == 0) Pe(L0, 2)->next = -1;
          const JsXRef2 own[2] = {{L0, 4}, {L0, 5}};
          OpenEndSplice(t.get(), v, 0, c.a, own, 1, 0, 0);
          EXPECT_EQ(Nexts(L0), c.nexts);
        });
  }
}

TEST_F(SpliceTest, ADegenerateSplitEdgeHangsOnTheArrivingPreEdge) {
  Pe(L0, 3)->next = -1;
  const JsXRef2 own[2] = {{L0, 4}, {-1, -1}};
  OpenEndSplice(t.get(), v, 0, {L0, 3}, own, 1, 1, 0);
  EXPECT_EQ(Pe(L0, 3)->next, 4);
  // Departing from the vertex: the own pre-edge goes on into it.
  OpenEndSplice(t.get(), v, 0, {L0, 0}, own, 0, 1, 0);
  EXPECT_EQ(Pe(L0, 4)->next, 0);
}

TEST_F(SpliceTest, LoopEndsFollowTheSenseOnTheEdge) {
  const JkPEdgEnds along = PEdgLoopEnds(t.get(), {L0, 4});
  EXPECT_EQ(along.startVtx, v);
  EXPECT_EQ(along.endVtx, w);
  EXPECT_EQ(along.along, 1);
  const JkPEdgEnds back = PEdgLoopEnds(t.get(), {L0, 5});
  EXPECT_EQ(back.startVtx, w);
  EXPECT_EQ(back.endVtx, v);
  EXPECT_EQ(back.along, 0);
}

}  // namespace

namespace {

// A merge whose memory runs out raises and leaks nothing; the surviving loop
// then holds whole copies only (each one with its edge's reference renamed).
TEST(FaceConGraphWalk, AllocationFailuresRaiseAndLeakNothing) {
  struct Ctx {
    int L0, S, split;
  };
  FailWalk(
      "LoopMergeInto",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        Ctx c{};
        int face = -1, dir = 0;
        const int shell = b.SquareFace(1.0, &face, &c.L0);
        const int v = b.Vertex({0, 0, 0}), w = b.Vertex({0.5, 0.5, 0});
        c.split = b.Edge(v, w, &dir);
        c.S = AddSlit(tt, shell, face, c.split);
        return c;
      },
      [](JsApplTopTable* tt, const Ctx& c) {
        try {
          LoopMergeInto(tt, c.L0, c.L0, c.S);
        } catch (...) {
          return 1;
        }
        return 0;
      },
      [](JsApplTopTable* tt, const Ctx& c) {
        const JsLoop* lp = At<JsLoop>(tt->tbl_loop, c.L0);
        const JsEdge* e = At<JsEdge>(tt->tbl_edge, c.split);
        for (int i = 4; i < JkTtCount(lp->list_uvcv); ++i) {
          const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
          EXPECT_EQ(pe->loop_index, c.L0);
          EXPECT_EQ(pe->edg_indx, c.split);
          EXPECT_EQ(*At<JsXRef2>(e->list_img, i - 4), (JsXRef2{c.L0, i}));
        }
      });
}

}  // namespace

namespace {

// A lens (pre-edge 0 from v0 to v1, pre-edge 1 back) and a split edge from
// v0 to a new vertex whose slit is merged into it (own pre-edges 2 and 3).
class LensSpliceTest : public TableTest {
 protected:
  void SetUp() override {
    lens = MakeLens(t.get());
    Pe(0)->edge_dir = 1;
    Pe(1)->edge_dir = -1;
    Pe(0)->loop_dir = Pe(1)->loop_dir = 1;
    JsVertex v{};
    JkTopTabObjInit(7, 3, &v);
    v.pnt = {0.5, 0.5, 0};
    const int w = Append<JsVertex>(t->tbl_vrtx, 7, &v);
    JsEdge e{};
    JkTopTabObjInit(6, 3, &e);
    e.vertices[0] = lens.vtx[0];
    e.vertices[1] = w;
    const int split = Append<JsEdge>(t->tbl_edge, 6, &e);
    const int S = AddSlit(t.get(), lens.shell, lens.face, split);
    LoopMergeInto(t.get(), lens.loop, lens.loop, S);
  }
  void TearDown() override {
    JkListDel(&flags.list);
    TableTest::TearDown();
  }
  JsPreEdge* Pe(int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lens.loop)->list_uvcv, i); }
  std::vector<int> Nexts() {
    std::vector<int> n;
    for (int i = 0; i < 4; ++i) n.push_back(Pe(i)->next);
    return n;
  }
  Lens lens;
  EndFlags flags;
};

TEST_F(LensSpliceTest, TheEndFlagPicksTheSideOfATwoPreEdgeCycle) {
  struct Case {
    const char* name;
    int version;
    int a, b, flag;
    std::vector<int> nexts;
  };
  // Pre-edge 1 arrives at v0 (the first vertex of its edge, which it runs
  // against: flag 0); read the other way the split edge comes after 0.
  const Case cases[] = {
      {"flag says 1 arrives", 2100, 1, 0, 0, {1, 2, 3, 0}},
      {"flag says 1 departs", 2100, 1, 0, 1, {2, 0, 3, 1}},
      {"loop topology", 1300, 1, 0, 0, {1, 2, 3, 0}},
      {"loop topology, named the other way", 1300, 0, 1, 0, {1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnFreshTable(
        t, [this] { SetUp(); },
        [&] {
          FtrVersion ver(c.version);
          CornerSplice(t.get(), lens.vtx[0], 0, {lens.loop, c.a}, {lens.loop, c.b}, {lens.loop, 2}, {lens.loop, 3},
                       flags.Set({c.flag}), 0);
          EXPECT_EQ(Nexts(), c.nexts);
        });
  }
}

}  // namespace
