// The face-attribute override stack and the display face attribute built
// from a surface attribute.
#include <gtest/gtest.h>

#include <cstring>

#include "common/JsAttr.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispNest.h"
#include "gl/GlRec.h"
#include "settings/DbPartDispSettings.h"

namespace {

// Checks which surface attribute ends up in the face attribute that CdDispAtFromObj passes to the
// faceAt hook. At() numbers its bytes by position (prop from base, front from base + 10, back from
// base + 20, third from base + 30), so a value seen in gSet names its source. FaceAt keeps the
// last attribute set. CdDispAttrSet opens an override level with an attribute and closes one with
// null; the levels outlive a test unless they are popped.
JsSurfAt At(uint8_t base) {
  JsSurfAt a{};
  for (int i = 0; i < 8; ++i) a.prop[i] = static_cast<uint8_t>(base + i);
  for (int i = 0; i < 3; ++i) {
    a.front[i] = static_cast<uint8_t>(base + 10 + i);
    a.back[i] = static_cast<uint8_t>(base + 20 + i);
    a.third[i] = static_cast<uint8_t>(base + 30 + i);
  }
  return a;
}

DiFaceAttr gSet{};
int gSets = 0;
int FaceAt(const DiFaceAttr* a) {
  gSet = *a;
  ++gSets;
  return 0;
}

class AttrSet : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    pv = YeDispPubVars::get(nullptr);
    pv->fn.faceAt = FaceAt;
    gSets = 0;
    JgCdTransShell = 0;
  }
  // A failed ASSERT can leave levels open, so they are popped until the count is zero; otherwise
  // the next test would start under an old override.
  void TearDown() override {
    while (CdDispStateFlagGet() > 0) CdDispAttrSet(nullptr);
    JgCdTransShell = 0;
    DiTestReset();
  }
  YeDispPubVars* pv = nullptr;
};

TEST_F(AttrSet, TheBytesGoByPosition) {
  const JsSurfAt a = At(40);  // transparency (byte 35) 43
  int trans = 0;
  EXPECT_EQ(CdDispAtFromObj(&a, &trans), 0);
  ASSERT_EQ(gSets, 1);
  // Bytes 5 to 10 are prop 2 to 7, bytes 11 and 12 prop 0 and 1, then come the front colour, a
  // fixed 128 three times and the third colour. The back colour, 60 to 62, does not appear without
  // an override.
  const uint8_t want[22] = {0, 0, 1, 0, 0, 42, 43, 44, 45, 46, 47, 40, 41, 50, 51, 52, 128, 128, 128, 70, 71, 72};
  for (int i = 0; i < 22; ++i) EXPECT_EQ(gSet.bytes[i], want[i]) << i;
  // The answer is a flag and not the amount: a transparency of 43 gives 1.
  EXPECT_EQ(trans, 1);
  EXPECT_EQ(JgCdTransShell, 1);
}

TEST_F(AttrSet, AnOverrideReplacesTheObjectsAttributeUntilPopped) {
  const JsSurfAt over = At(0), own = At(100);
  ASSERT_EQ(CdDispAttrSet(&over), 0);
  EXPECT_EQ(CdDispStateFlagGet(), 1);
  // Opening a level also sets the current transparency, prop[3] = 0 + 3, and the current colour,
  // front[0] = 0 + 10.
  EXPECT_EQ(pv->curTrans, 3);
  EXPECT_EQ(pv->curColor.r, 10);
  CdDispAtFromObj(&own, nullptr);
  EXPECT_EQ(gSet.bytes[13], 10) << "the override's front colour";
  EXPECT_EQ(gSet.bytes[16], 20) << "an override gives its back colour";
  ASSERT_EQ(CdDispAttrSet(nullptr), 0);
  EXPECT_EQ(CdDispStateFlagGet(), 0);
  CdDispAtFromObj(&own, nullptr);
  EXPECT_EQ(gSet.bytes[13], 110);
  // Popping an empty stack changes nothing.
  ASSERT_EQ(CdDispAttrSet(nullptr), 0);
  EXPECT_EQ(CdDispStateFlagGet(), 0);
}

TEST_F(AttrSet, ALevelOpenedUnderTheLockPopsNothingOfTheOuter) {
  const JsSurfAt outer = At(0), inner = At(60), own = At(100);
  ASSERT_EQ(CdDispAttrSet(&outer), 0);
  pv->attrLock = 1;
  // With the lock on, the level is counted but its attribute is not pushed. Closing it must
  // therefore lower the count without taking the outer attribute off.
  ASSERT_EQ(CdDispAttrSet(&inner), 0);
  EXPECT_EQ(CdDispStateFlagGet(), 2);
  CdDispAtFromObj(&own, nullptr);
  EXPECT_EQ(gSet.bytes[13], 10) << "the locked level pushed nothing";
  ASSERT_EQ(CdDispAttrSet(nullptr), 0);
  CdDispAtFromObj(&own, nullptr);
  EXPECT_EQ(gSet.bytes[13], 10) << "the outer override is still in force";
  ASSERT_EQ(CdDispAttrSet(nullptr), 0);
  EXPECT_EQ(CdDispStateFlagGet(), 0);
}

TEST_F(AttrSet, HighlightAndInactiveEntities) {
  const JsSurfAt own = At(100);
  CdDispNestSet(1, 1);
  EXPECT_EQ(CdDispAtFromObj(&own, nullptr), 1);
  EXPECT_EQ(gSet.bytes[16], JgColorEnv.color[35].r) << "the highlight face attribute";
  pv->colorPick = 1;
  EXPECT_EQ(CdDispAtFromObj(&own, nullptr), 0) << "never while colour picking";
  pv->colorPick = 0;
  // The highlight is ended first, since it would replace the attribute before the frozen one could
  // show.
  CdDispNestSet(0, 0);
  JgCdFreezeSurfAt = At(200);
  JgCdDrawInActEnt = 1;
  CdDispAtFromObj(&own, nullptr);
  // Byte 5 is prop[2], so 200 + 2 here against 102 from the object's own attribute.
  EXPECT_EQ(gSet.bytes[5], 202) << "bytes 5 to 12 are the frozen attribute's";
  EXPECT_EQ(gSet.bytes[13], 110) << "bytes 13 on only with the inactive-face flag";
  pv->inactiveFace = 1;
  CdDispAtFromObj(&own, nullptr);
  EXPECT_EQ(gSet.bytes[13], 210);
  JgCdDrawInActEnt = 0;
  JgCdFreezeSurfAt = JsSurfAt{};
}

}  // namespace
