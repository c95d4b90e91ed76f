// The skip, visibility and highlight rules of drawing and the wire
// highlight colour.
#include <gtest/gtest.h>

#include <vector>

#include "core/JsObjHandle.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "display/CdDispNest.h"
#include "display/CdDispState.h"
#include "display/CdDispVisible.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "pick/PickHooks.h"

namespace {

std::vector<int32_t> gListed;
int ListActive() { return 1; }
// The whole sequence must match, path entries first and the object last: {-2, 4, 9} is object 9
// under the path -2, 4 and nothing else.
int ListHas(int count, const int32_t* words) { return std::vector<int32_t>(words, words + count) == gListed ? 1 : 0; }

// The tests write to globals directly, so TearDown returns each of them to its empty state,
// including the hooks that point to the functions above.
class DispVisible : public ::testing::Test {
 protected:
  void SetUp() override { DiTestReset(); }
  void TearDown() override {
    JgCdErefDisp = 0;
    JgCdActHighLightFlag = 0;
    JgCdActHighLightLvl = 0;
    JgPreHiColor = 0;
    for (DiWireAttr& a : JgCdHiAt) a = DiWireAttr{};
    JgDbPickListCalls = JsDbPickListCalls{};
    JgPickStd.path.count = 0;
    CdPickListDrawnClear();
    int count = 0;
    // Open nesting levels outlive a test that stops early, so the number still open is read and
    // that many are closed.
    CdDispNestGet(&count, nullptr);
    while (count-- > 0) CdDispNestSet(0, 0);
    DiTestReset();
  }
};

TEST_F(DispVisible, BlankMinusTwoIsVisibleOnlyWhileExternalReferencesShow) {
  // Zero and positive values up to 127 are visible. 0xFE is 254 as an int but -2 as a signed byte,
  // so it follows the external reference switch; 0xFF becomes -1 and 0x80 becomes -128, which stay
  // hidden either way.
  const struct {
    int blank, eref, want;
  } cases[] = {
      {0, 0, 1},    {5, 0, 1},    {127, 0, 1},  {-1, 0, 0},   {-2, 0, 0},
      {-2, 1, 1},   {-3, 1, 0},   {0xFE, 0, 0}, {0xFE, 1, 1},  // the record's byte, read signed
      {0xFF, 1, 0}, {0x80, 0, 0},
  };
  for (const auto& c : cases) {
    JgCdErefDisp = c.eref;
    EXPECT_EQ(diDispIsVisible(c.blank), c.want) << c.blank << " " << c.eref;
    // Skipped exactly when not visible (the skip filter off).
    EXPECT_EQ(diDispSkip(7, c.blank), 1 - c.want) << c.blank << " " << c.eref;
  }
}

TEST_F(DispVisible, TheSkipFilterSkipsWhatIsDrawnAsListedUnderThePath) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // The path, the expected words and the hooks must be in place before the recording below,
  // because the listed test compares the path together with the object.
  JgPickStd.path.count = 2;
  JgPickStd.path.ent[0] = -2;
  JgPickStd.path.ent[1] = 4;
  gListed = {-2, 4, 9};
  JgDbPickListCalls = JsDbPickListCalls{ListActive, ListHas};
  // Object 9 drawn as a listed object (recorded in the drawn-highlight set).
  pv->hiObject = 1;
  ASSERT_EQ(CdPickListRecordObj(9), 1);
  ASSERT_EQ(CdPickListRecordObj(8), 0);
  pv->hiObject = 0;
  const struct {
    int filter, index, blank, want;
  } cases[] = {
      {0, 9, 0, 0},   // filter off: the list does not matter
      {1, 9, 0, 1},   // on, drawn as listed: the pick-list draw shows it
      {1, 8, 0, 0},   // on, not listed
      {1, 8, -1, 1},  // blanked whatever the list
  };
  for (const auto& c : cases) {
    pv->skipFilter = static_cast<uint8_t>(c.filter);
    EXPECT_EQ(diDispSkip(c.index, c.blank), c.want) << c.filter << " " << c.index << " " << c.blank;
    // The handle form must give the same answer as the index form for every row.
    const JsObjHandle h{c.index, nullptr, 0};
    EXPECT_EQ(diDispSkip(&h, c.blank), c.want) << c.filter << " " << c.index << " " << c.blank;
  }
  // With the filter off, a null handle that is not blanked is not skipped.
  pv->skipFilter = 0;
  EXPECT_EQ(diDispSkip(nullptr, 0), 0);
}

TEST_F(DispVisible, HighlightedByLevelNestingOrKind) {
  // Kinds -1, 10 and 50 win over everything, even a nesting that kept 0. Otherwise an open nesting
  // decides by its kept value, so level 1 inside one that kept 0 is not highlighted. With no
  // nesting the level must be above zero.
  const struct {
    int flag, level, nest, kept, want;
  } cases[] = {
      {0, 0, 0, 0, 0},  {0, 1, 0, 0, 1},  {0, -1, 0, 0, 0},
      {0, 5, 0, 0, 1},  {0, 1, 1, 0, 0},  // inside a nesting its kept value decides
      {0, 0, 1, 7, 1},  {0, 0, 2, 3, 1},  {-1, 0, 0, 0, 1},
      {10, 0, 0, 0, 1}, {50, 0, 0, 0, 1},  // these kinds always
      {50, 0, 1, 0, 1}, {2, 0, 0, 0, 0},  {20, 1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    JgCdActHighLightFlag = c.flag;
    JgCdActHighLightLvl = c.level;
    // Each row closes as many levels as it opened, so the next one starts with none open.
    for (int k = 0; k < c.nest; ++k) CdDispNestSet(1, c.kept);
    EXPECT_EQ(diDispIsHilite(), c.want) << c.flag << " " << c.level << " " << c.nest << " " << c.kept;
    for (int k = 0; k < c.nest; ++k) CdDispNestSet(0, 0);
  }
}

TEST_F(DispVisible, TheHighlightColourOfTheLevelHeldToTheTable) {
  JgCdHiAt[0] = DiWireAttr{0, {200, 0, 0}, 0, 1};
  JgCdHiAt[1] = DiWireAttr{0, {0, 200, 0}, 0, 1};
  JgCdHiAt[2] = DiWireAttr{0, {0, 0, 200}, 0, 1};
  // A fourth entry with its own colour shows that the level stops at 2: level 5 has to give the
  // blue of entry 2, not these nines.
  JgCdHiAt[3] = DiWireAttr{0, {9, 9, 9}, 0, 1};
  // Kind 50 ignores the level and takes the colour table entry with this number, as the last row
  // expects.
  JgPreHiColor = 9;
  const struct {
    int flag, level;
    DiColor want;
  } cases[] = {
      {0, 0, {200, 0, 0}},          {0, 1, {0, 200, 0}},
      {0, 2, {0, 0, 200}},          {0, 5, {0, 0, 200}},  // level 5: the level-2 entry
      {0, -1, {200, 0, 0}},                               // a negative level: the first entry
      {50, 1, JgColorEnv.color[9]},
  };
  for (const auto& c : cases) {
    JgCdActHighLightFlag = c.flag;
    JgCdActHighLightLvl = c.level;
    // The starting colour matches none of the entries set above, so an output left unwritten fails
    // those rows.
    DiColor out{1, 1, 1};
    ASSERT_EQ(diHiliteColorWire(&out), 0);
    EXPECT_EQ(out.r, c.want.r) << c.flag << " " << c.level;
    EXPECT_EQ(out.g, c.want.g) << c.flag << " " << c.level;
    EXPECT_EQ(out.b, c.want.b) << c.flag << " " << c.level;
  }
  EXPECT_EQ(diHiliteColorWire(nullptr), 1);
}

}  // namespace
