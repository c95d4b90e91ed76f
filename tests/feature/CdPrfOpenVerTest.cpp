// The open-profile check state of the active document: its reset, its
// removal and the running switch.
#include <gtest/gtest.h>

#include "common/DbVarBlock.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "feature/CdPrfOpenVer.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "settings/YeDbVars.h"

namespace {

namespace Ds = Halvern::Tarvo::Ds;

TEST(PrfOpenVer, TheRebuildResetsTheStateAndTheDestroyTakesItAway) {
  Ds::Document* g = Ds::System::instance()->globalDocument();
  ASSERT_NE(g, nullptr);
  // The block is read through the global document below, so a default one is stored first when
  // that document has none yet.
  if (!g->variable(Ds::Variable::DbPriVars).isValid()) {
    ASSERT_EQ(Halvern::Tarvo::Db::DocBlockStore(*g, Ds::Variable::DbPriVars, YeDbPriVars{}), 0);
  }
  JsObjDoc* const saved = JgOm;
  JgOm = nullptr;  // no active document: the global document's block
  JsPrfOpenVer& s = YeDbPriVars::get(nullptr).prfOpen;
  // None of these three values is what the rebuild leaves, so the checks after it prove that it
  // wrote each of them.
  s.on = 0;
  s.count = 4;
  s.tol = 9.0;
  ASSERT_EQ(CdPrfOpenVerRebuild(), 0);
  EXPECT_EQ(s.on, 1);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.tol, JgTolPoint);
  ASSERT_NE(s.ends, nullptr);
  // One element makes the list non-empty, so the later count of 0 can only come from the second
  // rebuild emptying it.
  const char end[32] = {1};
  ASSERT_EQ(JkListSet(s.ends, 0, end), 0);
  JsListObj* const list = s.ends;
  ASSERT_EQ(CdPrfOpenVerRebuild(), 0);
  EXPECT_EQ(s.ends, list) << "the list is kept, emptied";
  EXPECT_EQ(s.ends->count, 0);
  EXPECT_EQ(CdPrfOpenVerDestroy(), 0);
  EXPECT_EQ(s.ends, nullptr);
  EXPECT_EQ(s.on, 0);
  // The 7 shows that a switch other than 0 is answered as 1, not passed through.
  for (int running : {0, 1, 7}) {
    JgCdPrfOpenVerRunning = running;
    EXPECT_EQ(CdPrfOpenVerRun(), running ? 1 : 0) << running;
  }
  JgCdPrfOpenVerRunning = 0;
  JgOm = saved;
}

}  // namespace
