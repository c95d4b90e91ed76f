// The face group: the flood across manifold edges and its stop at branching
// edges, the neighbour fill, membership of faces in two groups, the removal
// of the group's labels when it ends, area and openness, kill, and the
// throws of broken loops and unwritable lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "common/JkException.h"
#include "handles/JkTopoHndl.h"
#include "table/TtAttr.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

const std::pair<std::string, int> kFetch{"topo/inc/JkTopoHndl", 102};

// The codes of a face's owner-0 label attributes, from the ring's head.
std::vector<int> Labels(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  std::vector<int> out;
  JsTtAttr* head = fc ? fc->attrs : nullptr;
  if (!head) return out;
  JsTtAttr* a = head;
  do {
    if (a->owner == 0 && a->cls == &JgTtAttrClassLbl) out.push_back(static_cast<JsTtAttrLbl*>(a)->value);
    a = a->next;
  } while (a != head);
  return out;
}

std::vector<int> Members(const JcTtFcHndlGrp& g) {
  std::vector<int> out;
  for (const JcTtFcHndl& f : g.faces()) out.push_back(f.ent());
  return out;
}

class FcGroup : public TableTest {
 protected:
  void SetUp() override { c = MakeCube(t.get()); }
  JcTtFcHndl Fc(int i) { return {t.get(), JsXRef2{c.shell, c.face[i]}}; }
  void Add(JcTtFcHndlGrp& g, int i) {
    JcTtFcHndl f = Fc(i);
    g.add(f);
  }
  // Fills g from cube face i; the members, each of which must appear once.
  std::set<int> FillFrom(JcTtFcHndlGrp& g, int i, JsListObj* edges) {
    Add(g, i);
    g.fill(edges);
    const std::vector<int> m = Members(g);
    const std::set<int> once(m.begin(), m.end());
    EXPECT_EQ(once.size(), m.size());
    return once;
  }
  JsLoop* Lp(int f) { return At<JsLoop>(t->tbl_loop, c.loop[f]); }
  JsPreEdge* Pe(int f, int i) { return At<JsPreEdge>(Lp(f)->list_uvcv, i); }
  // Gives every edge of face f a third pre-image (a repeat of its first).
  std::vector<int> Branch(int f) {
    std::vector<int> edges;
    for (int i = 0; i < 4; ++i) {
      JsEdge* e = At<JsEdge>(t->tbl_edge, Pe(f, i)->edg_indx);
      JsXRef2 first{};
      EXPECT_EQ(JkListGet(e->list_img, 0, &first), 0);
      AppendRef(e->list_img, first);
      edges.push_back(Pe(f, i)->edg_indx);
    }
    return edges;
  }
  Cube c;
};

TEST_F(FcGroup, FillFromOneFaceOfACubeTakesAllSixAndRecordsNoEdge) {
  JcTtFcHndlGrp g(7);
  JsListObj* edges = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 4, 4, 0, &edges), 0);
  EXPECT_EQ(FillFrom(g, 0, edges), (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(edges->count, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Labels(t.get(), c.shell, c.face[i]), std::vector<int>{7});
  EXPECT_EQ(g.last(), JcTtFcHndl(t.get(), JsXRef2{c.shell, Members(g).back()}));
  JkListDel(&edges);
}

TEST_F(FcGroup, FillStopsAtEdgesOfThreePreImagesAndRecordsThemAtTheirIndex) {
  const std::vector<int> top = Branch(1);
  JcTtFcHndlGrp g(7);
  JsListObj* edges = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 4, 4, 0, &edges), 0);
  EXPECT_EQ(FillFrom(g, 0, edges), (std::set<int>{0, 2, 3, 4, 5}));
  EXPECT_TRUE(Labels(t.get(), c.shell, c.face[1]).empty());
  auto check = [&] {
    ASSERT_EQ(edges->count, 4);
    for (int e : top) {
      int v = -1;
      EXPECT_EQ(JkListGet(edges, e, &v), 0);
      EXPECT_EQ(v, e);
    }
  };
  check();
  // Meeting the edges again writes the same entries.
  g.fill(edges);
  check();
  EXPECT_EQ(g.faces().size(), 5u);
  // Without a list the flood stops all the same.
  JcTtFcHndlGrp h(8);
  EXPECT_EQ(FillFrom(h, 2, nullptr), (std::set<int>{0, 2, 3, 4, 5}));
  JkListDel(&edges);
}

TEST_F(FcGroup, AdjFillAddsTheManifoldNeighboursOfTheMembersItFoundAndListsThem) {
  JcTtFcHndlGrp g(3);
  Add(g, 0);
  JsListObj* added = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 4, 4, 0, &added), 0);
  g.adjFill(added);
  // The bottom's four sides, not the top.
  std::vector<int> m = Members(g);
  EXPECT_EQ(m.size(), 5u);
  EXPECT_EQ(std::set<int>(m.begin(), m.end()), (std::set<int>{0, 2, 3, 4, 5}));
  ASSERT_EQ(added->count, 4);
  for (int i = 0; i < 4; ++i) {
    JsXRef2 x{};
    ASSERT_EQ(JkListGet(added, i, &x), 0);
    EXPECT_EQ(x.a, c.shell);
    EXPECT_EQ(x.b, m[static_cast<size_t>(i) + 1]);
  }
  // Again: the sides' neighbour, the top.
  g.adjFill(added);
  EXPECT_EQ(g.faces().size(), 6u);
  ASSERT_EQ(added->count, 5);
  JsXRef2 x{};
  ASSERT_EQ(JkListGet(added, 4, &x), 0);
  EXPECT_EQ(x.b, c.face[1]);
  // A branching edge is not crossed.
  JcTtFcHndlGrp h(4);
  Branch(1);
  Add(h, 1);
  h.adjFill(nullptr);
  EXPECT_EQ(h.faces().size(), 1u);
  JkListDel(&added);
}

TEST_F(FcGroup, AFaceOfTwoGroupsIsNotReAddedAndKeepsTheOtherGroupsLabel) {
  {
    JcTtFcHndlGrp a(1);
    Add(a, 0);
    a.fill(nullptr);
    ASSERT_EQ(a.faces().size(), 6u);
    {
      // The second group's labels go behind the first group's.
      JcTtFcHndlGrp b(2);
      Add(b, 0);
      b.adjFill(nullptr);
      b.adjFill(nullptr);
      EXPECT_EQ(b.faces().size(), 6u);
      const std::vector<int> m = Members(b);
      EXPECT_EQ(std::set<int>(m.begin(), m.end()).size(), 6u);
      b.fill(nullptr);
      EXPECT_EQ(b.faces().size(), 6u);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(Labels(t.get(), c.shell, c.face[i]), (std::vector<int>{1, 2}));
    }
    // The second group took only its own labels away.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Labels(t.get(), c.shell, c.face[i]), std::vector<int>{1});
  }
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Labels(t.get(), c.shell, c.face[i]).empty());
  // After the destructor a new group of the same code takes the faces again.
  JcTtFcHndlGrp again(1);
  Add(again, 3);
  again.fill(nullptr);
  EXPECT_EQ(again.faces().size(), 6u);
}

TEST_F(FcGroup, TheAreaIsComputedOnceAndAClosedGroupIsNotOpen) {
  JcTtFcHndlGrp g(5);
  Add(g, 0);
  EXPECT_NEAR(g.area(), 1.0, 1e-9);
  Add(g, 1);
  EXPECT_NEAR(g.area(), 1.0, 1e-9);
  JcTtFcHndlGrp all(6);
  Add(all, 2);
  all.fill(nullptr);
  EXPECT_EQ(all.openness(), 0.0);
  EXPECT_NEAR(all.area(), 6.0, 1e-9);
  // An empty group measures nothing and names no face.
  JcTtFcHndlGrp none(9);
  EXPECT_EQ(none.area(), 0.0);
  EXPECT_EQ(none.openness(), 0.0);
  EXPECT_EQ(none.last().ent(), -1);
}

TEST(FcGroupOpen, OpennessIsTheOuterBoundaryOverTheRootOfTheArea) {
  Table t;
  {
    Builder b(t.get());
    int face = -1, loop = -1;
    const int shell = b.SquareFace(2.0, &face, &loop);
    JcTtFcHndlGrp g(1);
    JcTtFcHndl f(t.get(), JsXRef2{shell, face});
    g.add(f);
    EXPECT_NEAR(g.openness(), 8.0 / 2.0, 1e-9);
  }
  {
    // Only the outer loop counts: the hole's edges are left out.
    Table t2;
    const HoledFace h = MakeHoledFace(t2.get());
    JcTtFcHndlGrp g(1);
    JcTtFcHndl f(t2.get(), JsXRef2{h.shell, h.face});
    g.add(f);
    EXPECT_NEAR(g.openness(), 6.0 / std::sqrt(1.5), 1e-9);
  }
}

TEST(FcGroupOpen, AnEdgeCurveThatCannotBeFetchedThrows465) {
  Table t;
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(1.0, &face, &loop);
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 2);
  JsEdge* e = At<JsEdge>(t->tbl_edge, pe->edg_indx);
  const int keep = e->geom_idx;
  e->geom_idx = 99;
  JcTtFcHndlGrp g(1);
  JcTtFcHndl f(t.get(), JsXRef2{shell, face});
  g.add(f);
  EXPECT_EQ(Thrown([&] { g.openness(); }), (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 465}));
  e->geom_idx = keep;
  EXPECT_NEAR(g.openness(), 4.0, 1e-9);
}

TEST_F(FcGroup, KillDeletesTheMembers) {
  JcTtFcHndlGrp g(2);
  JcTtFcHndl a = Fc(0), b = Fc(1);
  g.add(a);
  g.add(b);
  g.kill();
  EXPECT_EQ(a.mod(), JK_TT_DELETED);
  EXPECT_EQ(b.mod(), JK_TT_DELETED);
  EXPECT_EQ(Fc(2).mod(), JK_TT_UN_MODIFIED);
}

TEST_F(FcGroup, BrokenLoopsThrow102AndKeepTheMembersAdded) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"chain ends", [this] { Pe(0, 2)->next = -1; }},
      {"chain runs on", [this] { Pe(0, 2)->next = 1; }},
      {"no live pre-edge",
       [this] {
         for (int i = 0; i < 4; ++i) Pe(0, i)->mod = JK_TT_DELETED;
       }},
      {"no loop", [this] { At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, 0)->lp_indx = 40; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int mods[4];
    for (int i = 0; i < 4; ++i) mods[i] = Pe(0, i)->mod;
    const int next2 = Pe(0, 2)->next;
    const int lp = At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, 0)->lp_indx;
    k.damage();
    {
      JcTtFcHndlGrp g(4);
      Add(g, 2);
      Add(g, 0);
      EXPECT_EQ(Thrown([&] { g.fill(nullptr); }), kFetch);
      EXPECT_GE(g.faces().size(), 2u);
      EXPECT_EQ(Labels(t.get(), c.shell, c.face[0]), std::vector<int>{4});
    }
    for (int i = 0; i < 4; ++i) Pe(0, i)->mod = mods[i];
    Pe(0, 2)->next = next2;
    At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, 0)->lp_indx = lp;
  }
}

TEST_F(FcGroup, ACyclicLoopTreeIsWalkedOnce) {
  Lp(0)->lp_in = c.loop[0];
  Lp(0)->lp_nxt = c.loop[0];
  JcTtFcHndlGrp g(4);
  Add(g, 0);
  g.fill(nullptr);
  EXPECT_EQ(g.faces().size(), 6u);
}

TEST_F(FcGroup, ListsThatCannotTakeTheEntryThrow591And661) {
  Branch(1);
  JsListObj* wrong = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 4, 4, 0, &wrong), 0);
  JcTtFcHndlGrp g(4);
  Add(g, 0);
  EXPECT_EQ(Thrown([&] { g.fill(wrong); }), (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 591}));
  JsListObj* ints = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &ints), 0);
  JcTtFcHndlGrp h(5);
  Add(h, 0);
  EXPECT_EQ(Thrown([&] { h.adjFill(ints); }), (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 661}));
  // The face added before the throw stays a member with its label.
  EXPECT_EQ(h.faces().size(), 2u);
  JkListDel(&wrong);
  JkListDel(&ints);
}

}  // namespace
