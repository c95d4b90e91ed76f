// Constraint status in colour codes: decoding, stripping and the sketch
// colour rule.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "access/CdTarg.h"
#include "disp/DispGlobals.h"
#include "om/OmGlobals.h"
#include "sketch/CdClr.h"

namespace {

class Colours : public ::testing::Test {
 protected:
  void SetUp() override { DiGlobalsReset(); }
  void TearDown() override {
    // The tests point this global at a JsTargObj on their own stack, so it must be cleared before
    // the next test could read a dead object.
    JgTargObj = nullptr;
    DiGlobalsReset();
  }
};

TEST_F(Colours, StrippingLeavesPlainCodesAndKeepsTheBaseOfStatusCodes) {
  // A code splits into group * 32 + base: 100 is 3 * 32 + 4 and strips to 4, 252 is 7 * 32 + 28
  // and strips to 28. 253 and 255 come through whole.
  const struct {
    uint8_t code;
    uint8_t stripped;
  } cases[] = {{0, 0}, {19, 19}, {20, 20}, {100, 4}, {252, 28}, {253, 253}, {255, 255}, {33, 1}};
  for (const auto& c : cases) {
    const JsWireAt from{c.code, 7, 2, 9};
    JsWireAt to{1, 1, 1, 1};
    CdClrStripStatus(&from, &to);
    EXPECT_EQ(to.color, c.stripped) << int(c.code);
    EXPECT_EQ(to.lineType, 7);
    EXPECT_EQ(to.width, 2);
    EXPECT_EQ(to.last, 9);
  }
}

TEST_F(Colours, DecodingGivesTheGroupsColourAndTheBase) {
  uint8_t colour = 0, base = 0;
  CdClrDecode(&colour, &base, 32 + 5);
  EXPECT_EQ(colour, DecodeClrTable[1]);
  EXPECT_EQ(base, 5);
}

TEST_F(Colours, OutsideASketchTheNewCodeIsCopiedUnchanged) {
  const JsWireAt from{6, 3, 1, 0};
  JsWireAt to{100, 0, 0, 0};
  CdClrEncodeForProf(&from, &to);
  EXPECT_EQ(to.color, 6);
  JsTargObj part{};
  part.cls = 89;
  JgTargObj = &part;
  // The first call already overwrote this with 6, so the stored status is put back for the second
  // check to mean anything.
  to.color = 100;
  CdClrEncodeForProf(&from, &to);
  EXPECT_EQ(to.color, 6);
}

TEST_F(Colours, InASketchAStoredStatusSurvivesWithTheNewBase) {
  for (uint16_t cls : {70, 192}) {
    JsTargObj sketch{};
    sketch.cls = cls;
    JgTargObj = &sketch;
    const JsWireAt from{6, 3, 1, 0};
    JsWireAt to{100, 0, 0, 0};  // group 3
    CdClrEncodeForProf(&from, &to);
    // The old group goes through the decode table and back through the encode table before it is
    // scaled by 32; only the base 6 comes from the new code.
    EXPECT_EQ(to.color, EncodeClrTable[DecodeClrTable[3]] * 32 + 6) << cls;
    EXPECT_EQ(to.lineType, 3);
    // A plain present code takes the new code as it is.
    to.color = 7;
    CdClrEncodeForProf(&from, &to);
    EXPECT_EQ(to.color, 6);
  }
}

TEST_F(Colours, NullRecordsAreLoggedAndChangeNothing) {
  JkErrTestClear();
  JsWireAt to{5, 5, 5, 5};
  CdClrStripStatus(nullptr, &to);
  CdClrEncodeForProf(&to, nullptr);
  EXPECT_EQ(to.color, 5);
  // One entry per call, counted from the clear above.
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
}

}  // namespace
