// Face seeding on the unit cube: the depth and count limits, givens, blocked
// faces, excluded edges, the edge and neighbour rules, the host's feature
// recognition, the face-set growth and the vector entry's exception.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TtShapes.h"
#include "base/ApBase.h"
#include "core/JkEsc.h"
#include "split/FaceSeed.h"
#include "table/TtAttr.h"
#include "table/TtEntLists.h"

using namespace tttest;
using Halvern::Tarvo::Ap::Base;

namespace {

// Faces of the cube: 0 bottom, 1 top, 2 front, 3 back, 4 left, 5 right; the
// bottom's neighbours are 2 to 5, the top lies across.
class FaceSeed : public TableTest {
 protected:
  void SetUp() override {
    c = MakeCube(t.get());
    for (int f = 0; f < 6; ++f) Fc(f)->ft_indx = 0;
  }
  void TearDown() override {
    Base::instance()->setFunction(kJkSeedFnRecog, static_cast<JkSeedRecogFn*>(nullptr));
    for (JsListObj*& l : lists) JkListDel(&l);
    TableTest::TearDown();
  }
  JsFace* Fc(int f) { return At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[f]); }
  JsListObj* Refs(std::initializer_list<int> faces) {
    JsListObj* l = nullptr;
    for (int f : faces) AppendRef(l, {c.shell, c.face[f]});
    lists.push_back(l);
    return l;
  }
  // The faces of the result in result order (cube face numbers); -1 for an
  // entry of another shell.
  std::vector<int> Grow(JsListObj* seeds, JsListObj* givens, JsListObj* blocked, JsListObj* edges, int flags, int limit,
                        int* status = nullptr) {
    JsListObj* res = nullptr;
    const int st = JkSeedFaces(t.get(), seeds, givens, blocked, edges, flags, limit, &res);
    if (status) *status = st;
    std::vector<int> out;
    for (int i = 0; i < JkTtCount(res); ++i) {
      JsXRef2 r{};
      EXPECT_EQ(JkListGet(res, i, &r), 0);
      const int* at = std::find(c.face, c.face + 6, r.b);
      out.push_back(r.a == c.shell && at != c.face + 6 ? static_cast<int>(at - c.face) : -1);
    }
    JkListDel(&res);
    return out;
  }
  static std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  Cube c;
  std::vector<JsListObj*> lists;
};

int RecogAll(double, int, void* rec) {
  *static_cast<int*>(rec) = 0;
  return 1;
}

}  // namespace

TEST_F(FaceSeed, DepthLimitAndPlainGrowth) {
  std::vector<int> r = Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_DEPTH, 0);
  EXPECT_EQ(r, (std::vector<int>{0}));
  r = Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_DEPTH, 1);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(Sorted(r), (std::vector<int>{0, 2, 3, 4, 5}));
  r = Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_DEPTH, 2);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r.back(), 1);
  r = Grow(Refs({0}), nullptr, nullptr, nullptr, 0, -1);
  EXPECT_EQ(Sorted(r), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Nothing to grow from: no result and success.
  int st = -1;
  EXPECT_TRUE(Grow(nullptr, Refs({}), nullptr, nullptr, 0, -1, &st).empty());
  EXPECT_EQ(st, 0);
}

// The count limit is tested after a face's neighbours are all added: the
// result may pass it by them.
TEST_F(FaceSeed, CountLimitMayBeExceededByTheLastFacesNeighbours) {
  std::vector<int> r = Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_COUNT, 2);
  EXPECT_EQ(r.size(), 5u);
  EXPECT_EQ(Sorted(r), (std::vector<int>{0, 2, 3, 4, 5}));
  r = Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_COUNT, 6);
  EXPECT_EQ(r.size(), 6u);
}

TEST_F(FaceSeed, GivensBlockedFacesAndExcludedEdges) {
  // A seed that is also given is listed once and still spreads; givens come first.
  std::vector<int> r = Grow(Refs({0}), Refs({1, 0}), nullptr, nullptr, JK_SEED_DEPTH, 1);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(Sorted(r), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // A given does not spread.
  r = Grow(nullptr, Refs({1}), nullptr, nullptr, 0, -1);
  EXPECT_EQ(r, (std::vector<int>{1}));
  // A blocked face is never entered; a blocked seed is not listed but spreads.
  r = Grow(Refs({0}), nullptr, Refs({1}), nullptr, 0, -1);
  EXPECT_EQ(Sorted(r), (std::vector<int>{0, 2, 3, 4, 5}));
  r = Grow(Refs({0}), nullptr, Refs({0}), nullptr, 0, -1);
  EXPECT_EQ(Sorted(r), (std::vector<int>{1, 2, 3, 4, 5}));
  // The bottom's edges listed: nothing is crossed out of it.
  JsListObj* edges = nullptr;
  ASSERT_EQ(JkFaceGetEdges(t.get(), c.shell, c.face[0], &edges), 0);
  lists.push_back(edges);
  r = Grow(Refs({0}), nullptr, nullptr, edges, 0, -1);
  EXPECT_EQ(r, (std::vector<int>{0}));
  // From the front the bottom is not reached, the rest is.
  r = Grow(Refs({2}), nullptr, nullptr, edges, 0, -1);
  EXPECT_EQ(Sorted(r), (std::vector<int>{1, 2, 3, 4, 5}));
}

// Every edge of the cube is convex (code 0); each face has one loop.
TEST_F(FaceSeed, EdgeRules) {
  EXPECT_EQ(Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_NO_CNVX0, -1), (std::vector<int>{0}));
  EXPECT_EQ(Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_NO_CNVX1, -1).size(), 6u);
  EXPECT_EQ(Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_FIRST_LOOPS, -1).size(), 6u);
}

TEST_F(FaceSeed, NeighbourRules) {
  // Fillet flag 5 on the front only: it alone is entered.
  Fc(2)->ft_indx = 5;
  EXPECT_EQ(Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_FLAG5, -1), (std::vector<int>{0, 2}));
  EXPECT_EQ(Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_FLLT_ONLY, -1), (std::vector<int>{0, 2}));
  // A kind-1 attribute of value 5 on the back.
  const JsXRef2 back{c.shell, c.face[3]}, left{c.shell, c.face[4]};
  ASSERT_EQ(JkFcAttrAdd(t.get(), &back, JkTtAttr(1, 0, 5)), 0);
  EXPECT_EQ(Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_ATTR1_IS5, -1), (std::vector<int>{0, 3}));
  // A kind-1 attribute of 2 on the left, but the edge is not smooth.
  ASSERT_EQ(JkFcAttrAdd(t.get(), &left, JkTtAttr(1, 0, 2)), 0);
  EXPECT_EQ(Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_ATTR1_NOT5, -1), (std::vector<int>{0}));
}

// Flags exactly 0x2000: without the host's function the seeds alone; with
// one that recognises everything, every face by the depth-first spread.
TEST_F(FaceSeed, HostRecognition) {
  EXPECT_EQ(Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_RECOG, -1), (std::vector<int>{0}));
  Base::instance()->setFunction(kJkSeedFnRecog, &RecogAll);
  // The host is asked by database index: a face without one fails the call.
  int st = -1;
  EXPECT_TRUE(Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_RECOG, -1, &st).empty());
  EXPECT_EQ(st, 1);
  for (int f = 0; f < 6; ++f) Fc(f)->db_idx = AppendDbIdx(t.get(), 1, 40 + f);
  std::vector<int> r = Grow(Refs({0}), nullptr, nullptr, nullptr, JK_SEED_RECOG, -1, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(Sorted(r), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// The growth within a face set: front and top are reached from the bottom
// across the set; the attributes come off again, a face's own stays.
TEST_F(FaceSeed, FeatureFacesStayWithinTheSet) {
  const JsXRef2 back{c.shell, c.face[3]};
  JsTtAttr* own = JkTtAttr(0, 0, 7);
  ASSERT_EQ(JkFcAttrAdd(t.get(), &back, own), 0);
  JsListObj* res = nullptr;
  ASSERT_EQ(JkSeedFtrFaces(t.get(), Refs({0, 2, 1}), Refs({0}), &res), 0);
  std::vector<int> got;
  for (int i = 0; i < JkTtCount(res); ++i) {
    JsXRef2 r{};
    ASSERT_EQ(JkListGet(res, i, &r), 0);
    got.push_back(r.b);
  }
  JkListDel(&res);
  // The back holds an attribute of the kind with another value: it stays out.
  EXPECT_EQ(got, (std::vector<int>{c.face[0], c.face[2], c.face[1]}));
  for (int f : {0, 1, 2}) {
    const JsXRef2 r{c.shell, c.face[f]};
    EXPECT_EQ(JkFcAttrGet(t.get(), &r, 0), nullptr) << f;
  }
  EXPECT_EQ(JkFcAttrGet(t.get(), &back, 0), own);
}

TEST_F(FaceSeed, VectorEntryThrowsOnFailure) {
  const std::vector<JsXRef2> seeds{{c.shell, c.face[0]}};
  std::vector<JsXRef2> got = JK::topo::Face::Seed(t.get(), &seeds, nullptr, nullptr, nullptr, JK_SEED_DEPTH, 1);
  EXPECT_EQ(got.size(), 5u);
  const std::vector<JsXRef2> bad{{c.shell, 99}};
  const auto thrown = Thrown([&] { JK::topo::Face::Seed(t.get(), &bad, nullptr, nullptr, nullptr, 0, -1); });
  EXPECT_EQ(thrown.first, "src\\face\\JkSeedFaces");
  EXPECT_EQ(thrown.second, 62);
  EXPECT_TRUE(JK::topo::Face::Seed(t.get(), nullptr, nullptr, nullptr, nullptr, 0, -1).empty());
}

// An escape ends the growth with 1 and no result.
TEST_F(FaceSeed, EscapeStops) {
  const int saved = JgEscapeFlag, savedOff = JgEscapeDisable;
  JgEscapeFlag = 1;
  JgEscapeDisable = 0;
  int st = -1;
  EXPECT_TRUE(Grow(Refs({0}), nullptr, nullptr, nullptr, 0, -1, &st).empty());
  JgEscapeFlag = saved;
  JgEscapeDisable = savedOff;
  EXPECT_EQ(st, 1);
}
