// The loop builder of profile curves: loops around a point, all loops,
// open profiles closed by the switch, curves split at their crossings in
// mode 1, and the refused inputs.
#include <gtest/gtest.h>

#include <vector>

#include "feature/CdPrfIsect.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomProfile.h"

namespace {

struct Ents {
  std::vector<JsPrfCrvEnt> e;
  explicit Ents(const std::vector<std::vector<double>>& segs) {
    for (size_t i = 0; i < segs.size(); ++i) {
      const double a[2] = {segs[i][0], segs[i][1]}, b[2] = {segs[i][2], segs[i][3]};
      JsPrfCrvEnt x{};
      EXPECT_EQ(MakeLine(a, b, 2, &x.crv), 0);
      x.src = static_cast<int32_t>(10 + i);
      e.push_back(x);
    }
  }
  ~Ents() {
    for (JsPrfCrvEnt& x : e) JkCrvFree(&x.crv);
  }
  int n() const { return static_cast<int>(e.size()); }
};

int Loops(const JsPrfLoop* c) {
  int n = 0;
  for (; c; c = c->next) ++n;
  return n;
}

}  // namespace

TEST(PrfIsect, LoopsAllOrAroundThePoint) {
  Ents s({{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0}, {10, 0, 12, 0}, {12, 0, 12, 2}, {12, 2, 10, 0}});
  JsPrfLoop* chain = nullptr;
  ASSERT_EQ(CdPrfIsectLists(nullptr, s.n(), s.e.data(), kCdPrfIsectWhole, &chain, 0, 1), 0);
  EXPECT_EQ(Loops(chain), 2);
  // The entries' sources, and the callers' curves left alone.
  EXPECT_EQ(chain->bnd.elems[0].spare[0], 10);
  EXPECT_NE(chain->bnd.elems[0].crv, s.e[0].crv);
  YeLoopGenFreeLoopAndCurves(&chain);
  const JsPoint2 in{11.5, 0.5};
  ASSERT_EQ(CdPrfIsectLists(&in, s.n(), s.e.data(), kCdPrfIsectWhole, &chain, 0, 1), 0);
  ASSERT_EQ(Loops(chain), 1);
  EXPECT_EQ(chain->bnd.count, 3);
  YeLoopGenFreeLoopAndCurves(&chain);
  const JsPoint2 out{50, 50};
  ASSERT_EQ(CdPrfIsectLists(&out, s.n(), s.e.data(), kCdPrfIsectWhole, &chain, 0, 1), 0);
  EXPECT_EQ(chain, nullptr);
}

TEST(PrfIsect, OpenProfilesCloseOnlyWithTheSwitch) {
  Ents s({{0, 0, 4, 0}, {4, 0, 4, 4}});
  JsPrfLoop* chain = nullptr;
  ASSERT_EQ(CdPrfIsectLists(nullptr, s.n(), s.e.data(), kCdPrfIsectWhole, &chain, 0, 1), 0);
  EXPECT_EQ(chain, nullptr);
  JgPrfCloseOpen = 1;
  const int st = CdPrfIsectLists(nullptr, s.n(), s.e.data(), kCdPrfIsectWhole, &chain, 0, 1);
  JgPrfCloseOpen = 0;
  ASSERT_EQ(st, 0);
  ASSERT_EQ(Loops(chain), 1);
  EXPECT_EQ(chain->bnd.count, 3);
  YeLoopGenFreeLoopAndCurves(&chain);
}

TEST(PrfIsect, ModeOneSplitsCrossingCurves) {
  // A square whose bottom and right sides run past the corner they share:
  // whole, they chain into nothing; split, the square closes.
  Ents s({{-1, 0, 5, 0}, {4, -1, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0}});
  const JsPoint2 in{2, 2};
  JsPrfLoop* chain = nullptr;
  ASSERT_EQ(CdPrfIsectLists(&in, s.n(), s.e.data(), kCdPrfIsectWhole, &chain, 0, 1), 0);
  EXPECT_EQ(chain, nullptr);
  ASSERT_EQ(CdPrfIsectLists(&in, s.n(), s.e.data(), kCdPrfIsectSplit, &chain, 0, 1), 0);
  ASSERT_EQ(Loops(chain), 1);
  EXPECT_EQ(chain->bnd.count, 4);
  YeLoopGenFreeLoopAndCurves(&chain);
}

TEST(PrfIsect, RefusedInputsLeaveNoChain) {
  Ents s({{0, 0, 4, 0}});
  JsPrfLoop* chain = reinterpret_cast<JsPrfLoop*>(&s);
  EXPECT_EQ(CdPrfIsectLists(nullptr, s.n(), s.e.data(), 2, &chain, 0, 1), 1);
  EXPECT_EQ(chain, nullptr);
  EXPECT_EQ(CdPrfIsectLists(nullptr, 0, s.e.data(), 0, &chain, 0, 1), 1);
  EXPECT_EQ(CdPrfIsectLists(nullptr, 1, nullptr, 0, &chain, 0, 1), 1);
  EXPECT_EQ(CdPrfIsectLists(nullptr, 1, s.e.data(), 0, nullptr, 0, 1), 1);
}
