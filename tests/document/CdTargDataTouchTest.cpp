// Marking the target data changed: the undo steps around it, nothing while
// a display message is delivered; the global document's copy kept in step;
// the target taken back after an undo.
#include <cstring>
#include <string>

#include "DocFixture.h"
#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "access/CdTargData.h"
#include "common/DbDisplaySwitch.h"
#include "display/CdUpdFiles.h"
#include "document/CdTargData.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "om/OmUndo.h"

namespace doctest {
namespace {

// Checks what CdTargDataTouch, CdUrTargDataTouch and CdTargDataSync leave behind in the undo
// record, the globals and the global document. SetUp activates one document per test and stops at
// a null one, since tests use doc directly. Some also change JgTargObj, which the base fixture's
// TearDown puts back.
class TargTouch : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    doc = Activate("doc_touch");
    ASSERT_NE(doc, nullptr);
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(TargTouch, TheTouchIsRecordedBetweenTwoTargetDataSteps) {
  doc->undoOn = 1;
  const int pos = OmXnOpCnt();
  EXPECT_EQ(CdTargDataTouch(), 0);
  int count = 0;
  int codes[8] = {};
  ASSERT_EQ(OmXnOpCodes(pos, &count, codes, 8), 0);
  // With a single code, codes[0] and codes[count - 1] would be the same entry and the pair would
  // prove nothing.
  ASSERT_GE(count, 2);
  EXPECT_EQ(codes[0], -12);
  EXPECT_EQ(codes[count - 1], -12);
  doc->undoOn = 0;
}

TEST_F(TargTouch, NothingIsTouchedWhileADisplayMessageIsDelivered) {
  doc->undoOn = 1;
  const int pos = OmXnOpCnt();
  JsObjHandle h{2, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(doc->bins[0], 2, &h), 0);
  const int mods = h.obj->modCount;
  JgDisplayIsActive = 1;
  EXPECT_EQ(CdTargDataTouch(), 0);
  JgDisplayIsActive = 0;
  // Starting at -1 shows that the 0 was written by OmXnOpCodes.
  int count = -1;
  ASSERT_EQ(OmXnOpCodes(pos, &count, nullptr, 0), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(h.obj->modCount, mods);
  doc->undoOn = 0;
}

TEST_F(TargTouch, AfterAnUndoTheTargetIsTheTargetDataAgain) {
  JsTargObj* t = JgTargObj;
  JgTargObj = nullptr;
  // A stale value, so that the 0 checked below has to come from the call.
  t->handle.z = 5;
  const int mods = JgCdModActMat;
  const size_t files = CdUpdFilesGet().size();
  EXPECT_EQ(CdUrTargDataTouch(), 0);
  EXPECT_EQ(JgTargObj, t);
  EXPECT_EQ(t->handle.z, 0u);
  EXPECT_EQ(JgCdModActMat, mods + 1);
  ASSERT_EQ(CdUpdFilesGet().size(), files + 1);
  EXPECT_EQ(CdUpdFilesGet().back(), std::string(OmNameGet(JgOm->activeBin))) << "the active bin's name is listed";
}

TEST_F(TargTouch, TheGlobalDocumentFollowsTheTargetsBin) {
  ASSERT_NE(JgOg, nullptr);
  JsTargObj* g = nullptr;
  ASSERT_EQ(CdTargDataFetch(JgOg, &g), 0);
  std::strcpy(g->fileName, "old_bin");
  const int changes = JgOg->bins[0]->modified;
  // The rename applies when the global copy holds the old name: other_bin does not match old_bin,
  // so neither the name nor the modified count moves.
  EXPECT_EQ(CdTargDataSync(1, "other_bin", "x"), 0);
  EXPECT_STREQ(g->fileName, "old_bin");
  EXPECT_EQ(CdTargDataSync(1, "old_bin", "new_bin"), 0);
  EXPECT_STREQ(g->fileName, "new_bin");
  EXPECT_EQ(JgOg->bins[0]->modified, changes + 1);
  std::strcpy(JgTargObj->fileName, "current_bin");
  // With 0 as first argument the name comes from JgTargObj instead. The count ends at changes + 2,
  // one for each of the two calls that changed the name.
  EXPECT_EQ(CdTargDataSync(0, nullptr, nullptr), 0);
  EXPECT_STREQ(g->fileName, "current_bin");
  EXPECT_EQ(JgOg->bins[0]->modified, changes + 2);
  JgTargObj = nullptr;
  EXPECT_EQ(CdTargDataSync(0, nullptr, nullptr), 1);
}

}  // namespace
}  // namespace doctest
