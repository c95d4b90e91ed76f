// The close check through the path check, the target a new document's
// target data names, the part-file root that follows a new file name, and
// the class rows of the start-up table.
#include <cstring>
#include <filesystem>
#include <string>

#include "DocFixture.h"
#include "core/TestFailingNew.h"
#include "access/CdTarg.h"
#include "document/CdBin.h"
#include "access/CdPathAct.h"
#include "document/CdDoc.h"
#include "document/CdTag.h"
#include "document/CdTargData.h"
#include "document/CdTargView.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "startup/DbClassInit.h"

namespace doctest {
namespace {

using DocClose = DocTest;

TEST_F(DocClose, ABinWhoseTargetPathRunsThroughTheDocumentKeepsItOpen) {
  JsObjDoc* closing = Activate("doc_closing");
  ASSERT_EQ(OmBinSetTarget("doc_closing", 2, 0), 0);
  // A second document, named as its bin, whose target lies in the file of
  // the first: its path starts there.
  JsObjDoc* user = Activate("user_bin");
  ASSERT_EQ(OmBinSetTarget("user_bin", 2, 0), 0);
  std::strcpy(JgTargObj->fileName, "doc_closing");
  JgTargObj->pathCount = 2;
  JgTargObj->path[0] = kCdPathAbsolute;
  JgTargObj->path[1] = 42;
  char out[256] = "x";
  EXPECT_EQ(YsCdDocOkayToClose("doc_closing", out), 0);
  EXPECT_STREQ(out, "user_bin");
  EXPECT_EQ(JgOm, closing);
  // Once the path no longer runs through it (its own file, an object that
  // is not there to enter), it may close.
  JsTargObj* t = nullptr;
  ASSERT_EQ(CdTargDataGet(user->bins[0], 2, &t), 0);
  std::strcpy(t->fileName, "user_bin");
  EXPECT_EQ(YsCdDocOkayToClose("doc_closing", out), 1);
  EXPECT_STREQ(out, "");
  // A blocked close check answers at once.
  OmBinPtr("doc_closing")->closeBlock = 1;
  std::strcpy(t->fileName, "doc_closing");
  EXPECT_EQ(YsCdDocOkayToClose("doc_closing", out), 1);
  OmBinPtr("doc_closing")->closeBlock = 0;
  EXPECT_EQ(YsCdDocOkayToClose("doc_closing", out), 0);
}

TEST_F(DocClose, ANewDocumentsTargetDataThatNamesABinBindsIt) {
  Activate("doc_named");
  std::strcpy(JgTargObj->fileName, "named_bin");
  JgTargObj->pathCount = 0;
  const int slot = JgOm->activeSlot;
  EXPECT_EQ(CdTargDataCreate(), 0);
  JsObjBin* named = OmBinPtr("named_bin");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(JgOm->bins[1], named);
  EXPECT_EQ(JgOm->bins[4], named);
  EXPECT_EQ(JgOm->activeSlot, slot);
}

TEST_F(DocClose, ABinWithARootIsSingle) {
  JsObjDoc* doc = Activate("doc_single");
  ASSERT_EQ(OmBinSetTarget("rooted", 2, 0), 0);
  // A root of a root class (a part, 89).
  int32_t part[4] = {};
  const int idx = AddRecord(doc, doc->bins[2], part, sizeof(part), 89);
  ASSERT_GE(idx, 1);
  ASSERT_EQ(OmRootAdd("root_one", idx), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsObjBin* slot2 = doc->bins[2];
  EXPECT_EQ(CdBinIsSingle("rooted"), 1);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->bins[2], slot2);
}

// Out of memory while a new bin is bound is logged once by the object store
// and reads as a bin that cannot be bound: 0, nothing left bound or made,
// slot 2 and the active slot put back.
TEST_F(DocClose, OutOfMemoryBindingANewBinReadsAsNotBound) {
  JsObjDoc* doc = Activate("doc_single");
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsObjBin* slot2 = doc->bins[2];
  int failures = 0;
  for (long n = 1;; ++n) {
    const int logged = JkErrTestCount();
    TestFailNewAt(n);
    const int single = CdBinIsSingle("unbound");
    const bool reached = TestFailNewPending() == 0;
    TestFailNewAt(0);
    if (!reached) break;
    ++failures;
    EXPECT_EQ(single, 0) << n;
    EXPECT_EQ(JkErrTestCount(), logged + 1) << n;
    EXPECT_EQ(OmBinPtr("unbound"), nullptr) << n;
    EXPECT_EQ(doc->bins[2], slot2) << n;
    EXPECT_EQ(doc->activeSlot, 0) << n;
  }
  EXPECT_EQ(failures, 5);
}

TEST_F(DocClose, APartFilesRootFollowsTheNewFileName) {
  JsObjDoc* doc = Activate("doc_part");
  ASSERT_EQ(OmBinSetTarget("gear", 4, 0), 0);
  JsObjBin* bin = doc->bins[4];
  bin->partFile = 1;
  const int idx = AddView(doc, bin);
  ASSERT_GE(idx, 1);
  ASSERT_EQ(OmRootAdd("gear", idx), 0);
  ASSERT_EQ(YsCdDocSaveFile(0, (dir + "/wheel.prt").c_str(), 1, 0), 0);
  EXPECT_STREQ(bin->name, "wheel.prt");
  JsObjHandle h{};
  EXPECT_EQ(OmBinRootGet(bin, "wheel", &h), 0);
  EXPECT_EQ(h.idx, idx);
  EXPECT_EQ(OmBinRootGet(bin, "gear", &h), 1);
}

// Closing a document closes the bins it opened (its first bin, its target's
// bin); a bin the other document still holds stays open with what it holds
// and closes with that document.
TEST_F(DocClose, ClosingADocumentClosesItsBinsButNotThoseAnotherHolds) {
  auto* sys = Halvern::Tarvo::Ds::System::instance();
  Activate("doc_first");
  ASSERT_EQ(OmBinSetTarget("doc_shared", 2, 0), 0);
  ASSERT_EQ(OmBinIsMapped("doc_first"), 1);
  JsObjDoc* second = Activate("doc_second");
  ASSERT_EQ(OmBinSetTarget("doc_shared", 2, 0), 0);
  JsObjBin* shared = second->bins[2];
  ASSERT_EQ(shared, OmBinPtr("doc_shared"));
  const int view = AddView(second, shared);
  ASSERT_GE(view, 1);
  const int open = OM.binCount;

  ASSERT_EQ(sys->closeDocument("doc_first"), 0);
  EXPECT_EQ(OmBinIsMapped("doc_first"), 0);
  EXPECT_EQ(OM.binCount, open - 2);
  EXPECT_EQ(OmBinPtr("doc_shared"), shared);
  EXPECT_EQ(OmBinIsMapped("doc_second"), 1);
  EXPECT_EQ(OmBinObjClassIdx(shared, view), kCdTargViewClass);

  ASSERT_EQ(sys->closeDocument("doc_second"), 0);
  EXPECT_EQ(OmBinIsMapped("doc_shared"), 0);
  EXPECT_EQ(OmBinIsMapped("doc_second"), 0);
  EXPECT_EQ(OM.binCount, open - 5);
}

TEST(DocClassRows, TargetDataAndTagsHaveTheirRegistrars) {
  int n = 0;
  const DbClassReg* rows = DbClassTable(&n);
  int found = 0;
  for (int i = 0; i < n; ++i) {
    if (rows[i].cls == kCdTargDataClass) {
      EXPECT_EQ(rows[i].setup, &CdTargDataClassSetup);
      EXPECT_EQ(rows[i].io, kDbIoOwn);
      ++found;
    }
    if (rows[i].cls == kCdTagClass) {
      EXPECT_EQ(rows[i].setup, &CdTagClassSetup);
      ++found;
    }
  }
  EXPECT_EQ(found, 2);
}

}  // namespace
}  // namespace doctest
