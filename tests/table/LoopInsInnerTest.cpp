// Loops placed into a loop tree by containment: the first candidate that
// holds the loop takes it as its first inner loop; shared edges and
// rejected rays pass a candidate over; unplaced loops are deleted, listed or
// answered; an allocation walk over the placing of two loops.
#include <gtest/gtest.h>

#include <vector>

#include "LoopNestFaces.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/LoopInsInner.h"
#include "query/OrLpContain.h"

using namespace tttest;

namespace {

class LoopInsInner : public TableTest {
 protected:
  JsListObj* Ids(std::initializer_list<int> ids) {
    JsListObj* l = nullptr;
    EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
    for (const int i : ids) {
      const int32_t v = i;
      EXPECT_EQ(JkListSet(l, l->count, &v), 0);
    }
    lists.push_back(l);
    return l;
  }
  void TearDown() override {
    for (JsListObj*& l : lists) JkListDel(&l);
    TableTest::TearDown();
  }
  std::vector<JsListObj*> lists;
};

// Face A: outer O [0, 10] with hole H [1, 3], and a second outer P [20, 30].
struct Scene {
  int o, h, p;
};
Scene MakeScene(NestFaces& nf) {
  Scene s{};
  s.o = nf.Square(nf.A, 0, 0, 10);
  s.h = nf.Square(nf.A, 1, 1, 2);
  s.p = nf.Square(nf.A, 20, 0, 10);
  nf.Link(s.o, s.p, s.h);
  nf.Fc(nf.A)->lp_indx = s.o;
  return s;
}

TEST_F(LoopInsInner, FirstHoldingCandidateTakesTheLoop) {
  NestFaces nf(t.get());
  const Scene s = MakeScene(nf);
  const int x = nf.Square(nf.B, 5, 5, 1);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkLoopInsInner(t.get(), Ids({s.p, s.o}), x, 1e-6, 0), 0);
  EXPECT_EQ(nf.Lp(s.o)->lp_in, x);
  EXPECT_EQ(nf.Lp(x)->lp_nxt, s.h);
  EXPECT_EQ(nf.Lp(x)->face_indx, (JsXRef2{nf.shell, nf.A}));
  EXPECT_EQ(nf.Lp(x)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(nf.Lp(s.o)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(nf.Lp(s.p)->mod, JK_TT_UN_MODIFIED);
}

struct NoPlaceCase {
  const char* name;
  std::vector<int> cands;  // 0 o, 1 p
};

TEST_F(LoopInsInner, NoHoldingCandidateChangesNothing) {
  const NoPlaceCase cases[] = {{"empty list", {}}, {"outside every candidate", {1}}};
  for (const NoPlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    NestFaces nf(tab.get());
    const Scene s = MakeScene(nf);
    const int x = nf.Square(nf.B, 5, 5, 1);
    SetAllMod(tab.get(), JK_TT_UN_MODIFIED);
    JsListObj* l = Ids({});
    for (const int k : c.cands) {
      const int32_t v = k == 0 ? s.o : s.p;
      ASSERT_EQ(JkListSet(l, l->count, &v), 0);
    }
    EXPECT_EQ(JkLoopInsInner(tab.get(), l, x, 1e-6, 0), JK_LOOP_NO_CONTAINER);
    EXPECT_EQ(nf.Lp(s.o)->lp_in, s.h);
    EXPECT_EQ(nf.Lp(s.p)->lp_in, -1);
    EXPECT_EQ(nf.Lp(x)->face_indx, (JsXRef2{nf.shell, nf.B}));
    EXPECT_EQ(nf.Lp(x)->mod, JK_TT_UN_MODIFIED);
  }
}

TEST_F(LoopInsInner, SharedEdgeIsPassedOverWhenAsked) {
  NestFaces nf(t.get());
  const Scene s = MakeScene(nf);
  // A triangle whose last side is O's first edge; its point lies inside O.
  const JsPoint2 tri[3] = {{10, 0}, {5, 2}, {0, 0}};
  nf.Fc(nf.B)->lp_indx = -1;
  const int x = nf.b.Loop(nf.shell, nf.B, tri, 3);
  EXPECT_EQ(JkLoopInsInner(t.get(), Ids({s.o}), x, 1e-6, 1), JK_LOOP_NO_CONTAINER);
  EXPECT_EQ(nf.Lp(s.o)->lp_in, s.h);
  EXPECT_EQ(JkLoopInsInner(t.get(), Ids({s.o}), x, 1e-6, 0), 0);
  EXPECT_EQ(nf.Lp(s.o)->lp_in, x);
}

struct RejectCase {
  int version, status;
};

TEST_F(LoopInsInner, RejectedRaysPassTheCandidateOverFromLaterDocuments) {
  // Earlier documents answer the containment's status; later ones pass the
  // candidate over and never take it as holding the loop.
  const RejectCase cases[] = {{2100, JK_ORLP_RAY_REJECTED}, {2200, JK_LOOP_NO_CONTAINER}};
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.version);
    Table tab;
    NestFaces nf(tab.get());
    // A candidate of five sides, so that no rectangle shortcut decides.
    const JsPoint2 five[5] = {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}};
    const int o = nf.b.Loop(nf.shell, nf.A, five, 5);
    const int x = nf.Square(nf.B, 5, 5, 1);
    FtrVersion fv(c.version);
    JkOrLpTestRejectAll(true);
    const int st = JkLoopInsInner(tab.get(), Ids({o}), x, 1e-6, 0);
    JkOrLpTestRejectAll(false);
    EXPECT_EQ(st, c.status);
    EXPECT_EQ(nf.Lp(o)->lp_in, -1);
  }
}

TEST_F(LoopInsInner, BadArguments) {
  NestFaces nf(t.get());
  const Scene s = MakeScene(nf);
  EXPECT_EQ(JkLoopInsInner(nullptr, Ids({s.o}), s.h, 1e-6, 0), 1);
  EXPECT_EQ(JkLoopInsInner(t.get(), nullptr, s.h, 1e-6, 0), 1);
  EXPECT_EQ(JkLoopInsInner(t.get(), Ids({s.o}), 99, 1e-6, 0), 1);
  EXPECT_EQ(JkLoopInsInners(t.get(), Ids({s.o}), nullptr, 1e-6, 0, 0, nullptr), 1);
}

// Two loops to place: X inside O, Y outside every candidate.
struct InnersCase {
  const char* name;
  int del;
  bool list;
  int status;
  int yMod;
  std::vector<int> unplaced;  // 1 for Y
};

TEST_F(LoopInsInner, UnplacedLoopsAreDeletedListedOrAnswered) {
  const InnersCase cases[] = {
      {"deleted", 1, false, 0, JK_TT_DELETED, {}},
      {"listed", 0, true, 0, JK_TT_MODIFIED, {1}},
      {"answered", 0, false, JK_LOOP_NO_CONTAINER, JK_TT_MODIFIED, {}},
  };
  for (const InnersCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    NestFaces nf(tab.get());
    const Scene s = MakeScene(nf);
    const int x = nf.Square(nf.B, 5, 5, 1);
    const int y = nf.Square(nf.B, 40, 40, 1);
    // Stale links are cleared before a loop is placed.
    nf.Link(x, y, y);
    nf.Link(y, x, -1);
    SetAllMod(tab.get(), JK_TT_UN_MODIFIED);
    JsListObj* unplaced = c.list ? Ids({}) : nullptr;
    EXPECT_EQ(JkLoopInsInners(tab.get(), Ids({s.o, s.p}), Ids({x, y}), 1e-6, 0, c.del, unplaced), c.status);
    EXPECT_EQ(nf.Lp(s.o)->lp_in, x);
    EXPECT_EQ(nf.Lp(x)->lp_nxt, s.h);
    EXPECT_EQ(nf.Lp(x)->lp_in, -1);
    EXPECT_EQ(nf.Lp(y)->lp_nxt, -1);
    EXPECT_EQ(nf.Lp(y)->mod, c.yMod);
    if (unplaced) {
      std::vector<int> want;
      for (const int k : c.unplaced) want.push_back(k == 1 ? y : -1);
      EXPECT_EQ(Ints(unplaced), want);
    }
  }
}

TEST_F(LoopInsInner, AllocationFailuresLeaveEachLoopPlacedOrAsItWas) {
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    Table tab;
    NestFaces nf(tab.get());
    const Scene s = MakeScene(nf);
    const int x = nf.Square(nf.B, 5, 5, 1);
    const int y = nf.Square(nf.B, 22, 2, 1);
    JsListObj* cands = Ids({s.o, s.p});
    JsListObj* loops = Ids({x, y});
    JkMemTestFailAt(n);
    const int st = JkLoopInsInners(tab.get(), cands, loops, 1e-6, 0, 0, nullptr);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_GT(n, 1);
      EXPECT_EQ(nf.Lp(s.o)->lp_in, x);
      EXPECT_EQ(nf.Lp(s.p)->lp_in, y);
      break;
    }
    ASSERT_EQ(st, 1);
    // The loops go in in list order: y only after x.
    if (nf.Lp(s.o)->lp_in == x) {
      EXPECT_EQ(nf.Lp(x)->lp_nxt, s.h);
    } else {
      EXPECT_EQ(nf.Lp(s.o)->lp_in, s.h);
    }
    EXPECT_EQ(nf.Lp(s.p)->lp_in, -1);
    EXPECT_EQ(nf.Lp(y)->lp_nxt, -1);
  }
}

}  // namespace
