// Allocation-failure walks of the loop edits: the removal of dangling
// pre-edges, the loops of a profile tree, a face's cached profile and the
// cut of self-crossing loops. A failing allocation anywhere gives a failure
// status, no exception and no leak, with what each header promises.
#include <memory>
#include <vector>

#include "query/QueryHooks.h"
#include "repair/AugFcPrf.h"
#include "repair/ChkLpForSelfX.h"
#include "repair/LoopFromPrfAp.h"
#include "repair/LoopRmDangle.h"
#include "table/AugFcSrf.h"
#include "table/AugFcTab.h"
#include "table/FailWalk.h"
#include "table/LoopPolys.h"

using namespace tttest;

namespace {

int NoteSplit2(JsApplTopTable*, int, int, int, const JsXRef2*) { return 0; }

// A square's sides as uv lines and 3D lines of the plane z = 0, and the
// profile node over them, released with it.
struct SquareTree {
  std::vector<JsNurbCurv*> uv, c3;
  std::vector<JsPrfApItem> items;
  JsPrfApNode root{};
  JsPrfApArea area{};
  int loops = 0;
  SquareTree(int shell, int face) {
    const JsPoint2 p[4] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    for (int k = 0; k < 4; ++k) {
      uv.push_back(MakeLine2(p[k], p[(k + 1) % 4]));
      c3.push_back(MakeLine3({p[k].u, p[k].v, 0}, {p[(k + 1) % 4].u, p[(k + 1) % 4].v, 0}));
      items.push_back({uv.back(), k, -1, -1});
    }
    root = {nullptr, nullptr, 4, items.data(), 1, -1};
    area = {&root, {}, {shell, face}, 0};
  }
  ~SquareTree() {
    for (JsNurbCurv* c : uv) JkCrvFree(&c);
    for (JsNurbCurv* c : c3) JkCrvFree(&c);
  }
};

}  // namespace

TEST(LoopEditFailWalk, DanglingPreEdgesAndProfileLoops) {
  FailWalk(
      "JkHealLpRmDanglePE",
      [](JsApplTopTable* tt) {
        const Polys p = MakePolys(tt, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
        Builder b(tt);
        JsPreEdge* first = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, p.loops[0])->list_uvcv, 0);
        const int spur = AddPEdge(tt, b, p.loops[0], {10, 0}, {12, -2}, first->next);
        At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, p.loops[0])->list_uvcv, 0)->next = spur;
        return p.loops[0];
      },
      [](JsApplTopTable* tt, int loop) {
        int removed = 0;
        return JkHealLpRmDanglePE(tt, loop, &removed);
      },
      [](JsApplTopTable*, int) {});
  FailWalk(
      "JkLoopFromPrfAp",
      [](JsApplTopTable* tt) {
        const Polys p = MakePolys(tt, {});
        return std::make_shared<SquareTree>(p.shell, p.face);
      },
      [](JsApplTopTable* tt, std::shared_ptr<SquareTree>& s) {
        return JkLoopFromPrfAp(1e-6, tt, 0, &s->area, JK_PRFAP_CURVES, s->c3.data(), &s->loops);
      },
      [](JsApplTopTable*, std::shared_ptr<SquareTree>& s) {
        // The node took back its loop and edges.
        EXPECT_EQ(s->loops, 0);
        EXPECT_EQ(s->root.loop, -1);
        for (const JsPrfApItem& it : s->items) EXPECT_EQ(it.edge, -1);
      });
}

TEST(LoopEditFailWalk, CachedProfilesAndSelfCrossingLoops) {
  struct Cache {
    Polys p;
    JsListObj* cache = nullptr;
    JsPrfLoop* prf = nullptr;
    ~Cache() { JkAugFcCacheDel(&cache); }
  };
  FailWalk(
      "JkAugFcGetPrf",
      [](JsApplTopTable* tt) {
        auto c = std::make_shared<Cache>();
        c->p = MakePolys(tt, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}});
        EXPECT_EQ(JkAugFcTabMk(&c->cache), 0);
        return c;
      },
      [](JsApplTopTable* tt, std::shared_ptr<Cache>& c) {
        return JkAugFcGetPrf(tt, c->p.shell, c->p.face, c->cache, &c->prf);
      },
      [](JsApplTopTable*, std::shared_ptr<Cache>& c) {
        EXPECT_EQ(c->prf, nullptr);
        const JsAugSrf* rec = JkAugFcCached(c->cache, c->p.shell, c->p.face);
        if (rec) {
          EXPECT_EQ(rec->prf, nullptr);
        }
      });
  const auto saved = JkDbLblFaceSplit2;
  JkDbLblFaceSplit2 = NoteSplit2;
  FailWalk(
      "YeChkLpForSelfX",
      [](JsApplTopTable* tt) {
        const Polys p = MakePolys(tt, {kBowTie, {{1, 4.5}, {1, 5.5}, {2, 5.5}, {2, 4.5}}});
        At<JsLoop>(tt->tbl_loop, p.loops[0])->mod = JK_TT_MODIFIED;
        return p.shell;
      },
      [](JsApplTopTable* tt, int shell) { return YeChkLpForSelfX(tt, shell, nullptr); }, [](JsApplTopTable*, int) {},
      3);
  JkDbLblFaceSplit2 = saved;
}
