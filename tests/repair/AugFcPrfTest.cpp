// The boundary profile of a face kept in the face surface cache: built once,
// handed out again from the cache and released with it.
#include <gtest/gtest.h>

#include "repair/AugFcPrf.h"
#include "table/AugFcSrf.h"
#include "table/AugFcTab.h"
#include "table/LoopPolys.h"

using namespace tttest;

namespace {

class AugFcPrf : public TableTest {};

TEST_F(AugFcPrf, IsBuiltOnceAndKeptWithTheFacesSurface) {
  const Polys p = MakePolys(t.get(), {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}});
  JsListObj* cache = nullptr;
  ASSERT_EQ(JkAugFcTabMk(&cache), 0);
  JsPrfLoop* prf = nullptr;
  EXPECT_EQ(JkAugFcGetPrf(t.get(), p.shell, p.face, cache, &prf), 0);
  ASSERT_NE(prf, nullptr);
  EXPECT_EQ(prf->loop, p.loops[0]);
  EXPECT_EQ(prf->bnd.count, 4);
  ASSERT_NE(prf->inner, nullptr);
  EXPECT_EQ(prf->inner->loop, p.loops[1]);
  // The second call hands out the same profile, and the surface cached with
  // it is the one the surface cache gives.
  JsPrfLoop* again = nullptr;
  EXPECT_EQ(JkAugFcGetPrf(t.get(), p.shell, p.face, cache, &again), 0);
  EXPECT_EQ(again, prf);
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkAugFcGetSrf(t.get(), p.shell, p.face, cache, &srf), 0);
  EXPECT_EQ(JkAugFcCached(cache, p.shell, p.face)->srf, srf);
  EXPECT_EQ(JkAugFcCached(cache, p.shell, p.face)->prf, prf);
  EXPECT_EQ(JkAugFcCached(cache, p.shell, p.face + 1), nullptr);
  EXPECT_EQ(JkAugFcCacheDel(&cache), 0);
}

TEST_F(AugFcPrf, AFaceWithoutLoopsHasNoProfile) {
  const Polys p = MakePolys(t.get(), {});
  JsListObj* cache = nullptr;
  ASSERT_EQ(JkAugFcTabMk(&cache), 0);
  JsPrfLoop* prf = reinterpret_cast<JsPrfLoop*>(&cache);
  EXPECT_EQ(JkAugFcGetPrf(t.get(), p.shell, p.face, cache, &prf), 0);
  EXPECT_EQ(prf, nullptr);
  EXPECT_EQ(JkAugFcCacheDel(&cache), 0);
}

TEST_F(AugFcPrf, WhatCannotBeReadIsRefused) {
  const Polys p = MakePolys(t.get(), {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
  JsListObj* cache = nullptr;
  ASSERT_EQ(JkAugFcTabMk(&cache), 0);
  JsPrfLoop* prf = reinterpret_cast<JsPrfLoop*>(&cache);
  EXPECT_EQ(JkAugFcGetPrf(t.get(), p.shell, p.face, nullptr, &prf), 1);
  EXPECT_EQ(prf, nullptr);
  EXPECT_EQ(JkAugFcGetPrf(nullptr, p.shell, p.face, cache, &prf), 1);
  EXPECT_EQ(JkAugFcGetPrf(t.get(), p.shell, p.face, cache, nullptr), 1);
  EXPECT_EQ(JkAugFcGetPrf(t.get(), p.shell, 5, cache, &prf), 1);
  // A loop tree that leads back to its first loop: no profile is kept.
  At<JsLoop>(t->tbl_loop, p.loops[0])->lp_nxt = p.loops[0];
  EXPECT_EQ(JkAugFcGetPrf(t.get(), p.shell, p.face, cache, &prf), 1);
  EXPECT_EQ(prf, nullptr);
  ASSERT_NE(JkAugFcCached(cache, p.shell, p.face), nullptr);
  EXPECT_EQ(JkAugFcCached(cache, p.shell, p.face)->prf, nullptr);
  At<JsLoop>(t->tbl_loop, p.loops[0])->lp_nxt = -1;
  EXPECT_EQ(JkAugFcCacheDel(&cache), 0);
}

}  // namespace
