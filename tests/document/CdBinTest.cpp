// Opening, deleting and inspecting bins.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "DocFixture.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/TestFailingNew.h"
#include "document/CdBin.h"
#include "document/CdDoc.h"
#include "document/CdTargView.h"
#include "om/OmBin.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace fs = std::filesystem;

namespace doctest {
namespace {

using Bins = DocTest;

// The bin in slot 0 is renamed so that it can be asked for by name. Deleting it answers 1, logs an
// error that carries the name and leaves the bin in its slot.
TEST_F(Bins, TheFirstBinIsNeverDeleted) {
  JsObjDoc* doc = Activate("doc_bins");
  std::strcpy(doc->bins[0]->name, "first_bin");
  EXPECT_EQ(CdBinDel("first_bin", 0, 0), 1);
  EXPECT_NE(LastText(JkOmErrID(), kOmErrDelFirstBin).find("first_bin"), std::string::npos);
  EXPECT_EQ(doc->bins[0], OmBinPtr("first_bin"));
}

TEST_F(Bins, WithoutAProjectBinsAreNeitherOpenedNorDeleted) {
  Activate("doc_bins");
  ASSERT_EQ(OmBinSetTarget("kept_bin", 2, 0), 0);
  // Closing the project leaves the bin open in memory, so both refusals come from the missing
  // project and not from an unknown name.
  OmPrjClose();
  EXPECT_EQ(CdBinDel("kept_bin", 0, 0), 1);
  EXPECT_TRUE(Logged(JkOmErrID(), kOmErrNoProject));
  EXPECT_NE(OmBinPtr("kept_bin"), nullptr);
  EXPECT_EQ(CdBinOpen("kept_bin"), 1);
  // Opens the project closed above again, on the same directory.
  ASSERT_EQ(OmPrjOpen(dir.c_str()), 0);
}

TEST_F(Bins, DeletingABinClosesItAndRemovesItsFiles) {
  JsObjDoc* doc = Activate("doc_bins");
  ASSERT_EQ(OmBinSetTarget("gone_bin", 2, 0), 0);
  JsObjBin* b = doc->bins[2];
  const std::string file = dir + "/gone_bin", second = dir + "/gone_bin.2", temp = dir + "/gone_bin.tmp";
  // The files must really exist, otherwise the check that they are gone would pass without any
  // deletion.
  for (const std::string& p : {file, second, temp}) std::ofstream(p) << "x";
  // The bin's three path fields are pointed at these files, since deletion is expected to remove
  // the main, second and temporary file.
  std::strcpy(b->path, file.c_str());
  std::strcpy(b->secondPath, second.c_str());
  std::strcpy(b->tempPath, temp.c_str());
  EXPECT_EQ(CdBinDel("gone_bin", 0, 0), 0);
  EXPECT_EQ(OmBinPtr("gone_bin"), nullptr);
  for (const std::string& p : {file, second, temp}) EXPECT_FALSE(fs::exists(p)) << p;
}

TEST_F(Bins, ANoToTheDeleteQuestionKeepsTheBin) {
  Activate("doc_bins");
  ASSERT_EQ(OmBinSetTarget("asked_bin", 2, 0), 0);
  gApp.askAnswer = 0;
  // The last argument, 1, asks the user first. A no is answered with 0 just like a completed
  // deletion, so a caller that needs to know must look whether the bin is still open.
  EXPECT_EQ(CdBinDel("asked_bin", 0, 1), 0);
  EXPECT_NE(OmBinPtr("asked_bin"), nullptr);
  EXPECT_NE(gApp.asked.find("asked_bin"), std::string::npos);
  EXPECT_EQ(gApp.askStyle, 2);
}

TEST_F(Bins, OpeningMakesTheBinTheTarget) {
  JsObjDoc* doc = Activate("doc_bins");
  EXPECT_EQ(CdBinOpen("opened_bin"), 0);
  // Opening puts the bin into slot 1, the target's slot, and not merely into the list of open
  // bins.
  EXPECT_EQ(doc->bins[1], OmBinPtr("opened_bin"));
}

TEST_F(Bins, ABinWhoseFileIsRefusedReportsTheErrorsOfOpening) {
  Activate("doc_bins");
  std::ofstream(dir + "/broken_bin") << "not an object file";
  // The count is compared before and after: the caller learns of the refused file from the answer
  // 1, while the errors logged during opening are held back.
  const int before = JkErrTestCount();
  EXPECT_EQ(CdBinOpen("broken_bin"), 1);
  // Reporting was off while the bin opened.
  EXPECT_EQ(JkErrTestCount(), before);
}

TEST_F(Bins, ASingleBinHasARootAndTheTargetStays) {
  JsObjDoc* doc = Activate("doc_bins");
  JsObjBin* active = doc->activeBin;
  ASSERT_EQ(OmBinSetTarget("rooted_bin", 2, 0), 0);
  ASSERT_GE(AddView(doc, doc->bins[2]), 1);
  ASSERT_EQ(OmBinSetTarget("empty_bin", 2, 0), 0);
  // Slot 2 is emptied and the earlier active bin put back, so the checks below can tell whether
  // the question, which has to bind the bin, restored both.
  doc->bins[2] = nullptr;
  doc->activeBin = active;
  doc->activeSlot = 0;
  EXPECT_EQ(CdBinIsSingle("empty_bin"), 0);
  EXPECT_EQ(doc->activeBin, active);
  EXPECT_EQ(doc->bins[2], nullptr);
}

TEST_F(Bins, ANullNameIsAFailureApartFromNo) {
  JsObjDoc* doc = Activate("doc_bins");
  JsObjBin* active = doc->activeBin;
  // The failure has its own value, so a caller must not treat the answer as a plain yes or no. The
  // null name is also logged, and the active bin is unchanged.
  EXPECT_EQ(CdBinIsSingle(nullptr), kCdBinIsSingleFailed);
  EXPECT_TRUE(Logged(JkDbErrID(), kDbErrNullArg));
  EXPECT_EQ(doc->activeBin, active);
}

// Every allocation of binding a bin that is not open fails in turn, through
// the core's memory hook and then operator new: a run that reaches the
// failure binds nothing and answers no, and every run puts slot 2, the
// active bin and its slot back.
TEST_F(Bins, AFailedBindPutsTheSlotAndTheActiveBinBack) {
  JsObjDoc* doc = Activate("doc_bins");
  JsObjBin* active = doc->activeBin;
  const int32_t slot = doc->activeSlot;
  for (int hook = 0; hook < 2; ++hook) {
    bool through = false;
    // Each run makes the k-th allocation fail. The walk ends at the first k that is larger than
    // the number of allocations needed; the limit of 1000 only stops an endless loop.
    for (long k = 1; k < 1000 && !through; ++k) {
      SCOPED_TRACE(std::string(hook == 0 ? "memory hook" : "operator new") + ", allocation " + std::to_string(k));
      JsObjBin* slot2 = doc->bins[2];
      const long calls = JkMemTestAllocCount();
      // Failures are expected here, so error reporting is off just around the call.
      JkErrDisable();
      if (hook == 0)
        JkMemTestFailAt(k);
      else
        TestFailNewAt(k);
      const int rc = CdBinIsSingle("walk_bin");
      // True when the planned failure was not reached. If binding takes 6 allocations, k = 7
      // counts 6 < 7 and is through; for operator new, a failure still pending means the same.
      through = hook == 0 ? JkMemTestAllocCount() - calls < k : TestFailNewPending() != 0;
      // Both failures are disarmed before the checks, whose own allocations could otherwise
      // trigger one that is still pending.
      JkMemTestFailAt(0);
      TestFailNewAt(0);
      JkErrEnable();
      EXPECT_EQ(rc, 0);
      // The bin is open exactly when the run got through; the answer is 0 in both cases, so it
      // cannot show the difference.
      EXPECT_EQ(OmBinPtr("walk_bin") != nullptr, through);
      EXPECT_EQ(doc->bins[2], slot2);
      EXPECT_EQ(doc->activeBin, active);
      EXPECT_EQ(doc->activeSlot, slot);
      // Stops at the first broken run, since later ones would start from a state that was not put
      // back.
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_TRUE(through) << "never got through";
    if (through && hook == 0) {
      // The bin that got through stays open: close it for the second walk.
      ASSERT_EQ(OmBinUnMap(OmBinPtr("walk_bin")), 0);
    }
  }
}

}  // namespace
}  // namespace doctest
