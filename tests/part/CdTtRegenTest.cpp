// The shared topology table made again from an object's body: made once
// per body and bin, the switch that suppresses it, and the failures that
// leave the table held before.
#include <cstring>
#include <string>

#include "BodyFixture.h"
#include "common/DbTtShared.h"
#include "part/CdTtClear.h"
#include "part/CdTtFromBrep.h"
#include "part/CdTtRegen.h"
#include "table/FailWalk.h"

using body_test::Body;
using body_test::BodyTest;
namespace canon = body_test::canon;

namespace {

class TtRegen : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    ASSERT_EQ(JgTt, nullptr);
    std::strcpy(bin->name, "regen");
    tttest::MakeCube(&src);
    body = Build(&src);
  }
  void TearDown() override {
    JgCdTtRegenOff = 0;
    EXPECT_EQ(CdTtClear(), 0);
    JkTopTabDel(&src);
    BodyTest::TearDown();
  }
  // The table a plain reading of the cube gives.
  std::string Plain() { return canon::Plain(body.brep); }
  JsApplTopTable src{};
  Body body;
};

TEST_F(TtRegen, TheBodysTableIsMadeOnceForItsBin) {
  JsObjHandle h{body.brep, nullptr, 0};
  ASSERT_EQ(CdTtRegen(&h, 0), 0);
  ASSERT_NE(JgTt, nullptr);
  EXPECT_EQ(canon::Table(JgTt), Plain());
  EXPECT_EQ(JgTtIdx, body.brep);
  EXPECT_STREQ(JgTtBin, "regen");
  // Held: a second call keeps the table as it is.
  JsApplTopTable* const held = JgTt;
  tttest::At<JsVertex>(JgTt->tbl_vrtx, 0)->tol = 0.25;
  ASSERT_EQ(CdTtRegen(&h, 0), 0);
  EXPECT_EQ(JgTt, held);
  EXPECT_EQ(tttest::At<JsVertex>(JgTt->tbl_vrtx, 0)->tol, 0.25);
  // The body of that index in another bin is another body: made again.
  std::strcpy(JgTtBin, "elsewhere");
  ASSERT_EQ(CdTtRegen(&h, 0), 0);
  EXPECT_STREQ(JgTtBin, "regen");
  EXPECT_EQ(canon::Table(JgTt), Plain());
}

TEST_F(TtRegen, TheSwitchSuppressesIt) {
  JgCdTtRegenOff = 1;
  JsObjHandle h{body.brep, nullptr, 0};
  EXPECT_EQ(CdTtRegen(&h, 0), 0);
  EXPECT_EQ(JgTt, nullptr);
  EXPECT_EQ(JgTtIdx, -1);
}

// A failure keeps the table held before and its key.
TEST_F(TtRegen, AFailureKeepsTheHeldTable) {
  JsObjHandle h{body.brep, nullptr, 0};
  ASSERT_EQ(CdTtRegen(&h, 0), 0);
  JsApplTopTable* const held = JgTt;
  const std::string before = canon::Table(JgTt);
  struct Case {
    const char* name;
    JsObjHandle object;
  };
  // A second body whose face names no surface cannot be read.
  const Body other = Build(&src);
  Rec<JsCdFace>(other.faces[0][2])->idx_geom = -1;
  const Case cases[] = {{"an object without a body", {body.loops[0], nullptr, 0}},
                        {"a damaged body", {other.brep, nullptr, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsObjHandle o = c.object;
    EXPECT_EQ(CdTtRegen(&o, 0), 1);
    EXPECT_EQ(JgTt, held);
    EXPECT_EQ(JgTtIdx, body.brep);
    EXPECT_STREQ(JgTtBin, "regen");
    EXPECT_EQ(canon::Table(JgTt), before);
  }
  EXPECT_EQ(CdTtRegen(nullptr, 0), 1);
}

// Every allocation of a regeneration failing in turn: each failing run
// answers 1 with no table held; the run that answers 0 holds the cube's.
TEST_F(TtRegen, EachAllocationFailureLeavesNoTable) {
  JsObjHandle h{body.brep, nullptr, 0};
  const std::string want = Plain();
  int rc = -1;
  tttest::FailWalkOk(
      "regeneration", [](JsApplTopTable*) { return 0; }, [&](JsApplTopTable*, int) { return rc = CdTtRegen(&h, 0); },
      [&](JsApplTopTable*, int) {
        EXPECT_EQ(rc, 1);
        EXPECT_EQ(JgTt, nullptr);
        EXPECT_EQ(JgTtIdx, -1);
      },
      [&](JsApplTopTable*, int) {
        ASSERT_NE(JgTt, nullptr);
        EXPECT_EQ(canon::Table(JgTt), want);
        EXPECT_EQ(CdTtClear(), 0);
      });
}

}  // namespace

namespace {

// The current table of a brep: made as the regeneration makes it (also with
// the regeneration switched off), held until released, and not freed or
// replaced while held.
TEST_F(TtRegen, TheCurrentTableOfABrepIsHeldUntilReleased) {
  JgCdTtRegenOff = 1;
  JsApplTopTable* tt = nullptr;
  ASSERT_EQ(CdTtCurrent(body.brep, &tt), 0);
  ASSERT_NE(tt, nullptr);
  EXPECT_EQ(tt, JgTt);
  EXPECT_EQ(JgCdTtHeld, 1);
  EXPECT_EQ(JgTtIdx, body.brep);
  EXPECT_EQ(canon::Table(tt), Plain());
  // Asked again for the same body: the same table, held twice.
  JsApplTopTable* again = nullptr;
  ASSERT_EQ(CdTtCurrent(body.brep, &again), 0);
  EXPECT_EQ(again, tt);
  EXPECT_EQ(JgCdTtHeld, 2);
  // While held it is neither freed nor replaced by another body's.
  Body other = Build(&src);
  JkErrTestClear();
  EXPECT_EQ(CdTtClear(), 1);
  JsApplTopTable* refused = tt;
  EXPECT_EQ(CdTtCurrent(other.brep, &refused), 1);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(JgTt, tt);
  EXPECT_EQ(JgTtIdx, body.brep);
  // A release of something else changes nothing; the two holds end.
  JsApplTopTable stray{};
  CdTtCurrentRelease(&stray);
  CdTtCurrentRelease(nullptr);
  EXPECT_EQ(JgCdTtHeld, 2);
  CdTtCurrentRelease(tt);
  CdTtCurrentRelease(tt);
  CdTtCurrentRelease(tt);
  EXPECT_EQ(JgCdTtHeld, 0);
  ASSERT_EQ(CdTtCurrent(other.brep, &tt), 0);
  EXPECT_EQ(JgTtIdx, other.brep);
  CdTtCurrentRelease(tt);
  EXPECT_EQ(JgCdTtHeld, 0);
}

TEST_F(TtRegen, TheCurrentTableOfWhatIsNoBrepIsRefused) {
  JsObjHandle h{body.brep, nullptr, 0};
  ASSERT_EQ(CdTtRegen(&h, 0), 0);
  JsApplTopTable* const held = JgTt;
  JsApplTopTable* tt = held;
  JkErrTestClear();
  EXPECT_EQ(CdTtCurrent(body.faces[0][0], &tt), 1);
  EXPECT_EQ(tt, nullptr);
  EXPECT_EQ(CdTtCurrent(9999, &tt), 1);
  EXPECT_EQ(CdTtCurrent(body.brep, nullptr), 1);
  EXPECT_EQ(JgTt, held);
  EXPECT_EQ(JgCdTtHeld, 0);
}

}  // namespace
