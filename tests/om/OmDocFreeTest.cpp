// Freeing a document closes the bins the manager opened for it: its slot-0
// bin and the named bins it bound or loaded, but not a bin another document
// still holds, nor one the caller opened itself.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "OmCoreFixture.h"
#include "OmFileFixture.h"
#include "om/OmBin.h"
#include "om/OmFile.h"

namespace {

using namespace omtest;

// The names of the bins the closing hook was told of, in order.
std::vector<std::string> gClosed;
int Record(JsObjBin* bin) {
  gClosed.emplace_back(bin->name);
  return 0;
}

class DocFree : public omcore::OmCoreTest {
 protected:
  void SetUp() override {
    OmCoreTest::SetUp();
    std::memcpy(savedDir_, OM.curDir, sizeof savedDir_);
    gClosed.clear();
    OmBinClosingFn = Record;
  }
  void TearDown() override {
    OmBinClosingFn = nullptr;
    JgOm = doc;
    std::memcpy(OM.curDir, savedDir_, sizeof savedDir_);
    OmCoreTest::TearDown();
  }
  // Binds the bin of that name into slot of d, made current for the call.
  static void Bind(JsObjDoc* d, const char* name, int slot) {
    JsObjDoc* was = JgOm;
    JgOm = d;
    EXPECT_EQ(OmBinSetTarget(name, slot, 0), 0) << name;
    JgOm = was;
  }

 private:
  char savedDir_[sizeof(OM.curDir)] = {};
};

TEST_F(DocFree, TheBinsOpenedForADocumentCloseWithItButNotThoseAnotherHolds) {
  JsObjDoc* second = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &second), 0);
  // The caller's own bin, loaded from the bytes of the slot-0 bin saved
  // under another name.
  void* bytes = nullptr;
  size_t size = 0;
  std::snprintf(bin->name, sizeof bin->name, "%s", "om-callers");
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  bin->name[0] = 0;
  JsObjBin* callers = nullptr;
  const int loaded = OmBinLoadMem(bytes, size, "callers", &callers);
  JkMemFree(&bytes);
  ASSERT_EQ(loaded, 0);
  ASSERT_STREQ(callers->name, "om-callers");

  Bind(doc, "om-target", 1);
  Bind(doc, "om-passing", 5);
  Bind(doc, "om-shared", 5);  // om-passing is held by nobody now
  Bind(doc, "om-callers", 2);
  Bind(second, "om-shared", 2);
  Bind(second, "om-second", 1);
  JsObjBin* shared = OmBinPtr("om-shared");
  ASSERT_NE(shared, nullptr);
  // What the second document keeps in the shared bin.
  omcore::Rec r{7, 8, 9, 10};
  JsOmAddHead h = TestAddHead(&r, sizeof r, OmClassWord(omcore::kRec, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(second, shared, &h, &idx), 0);
  const int open = OM.binCount;

  JgOm = nullptr;
  ASSERT_EQ(OmDocFree(&doc), 0);
  EXPECT_EQ(doc, nullptr);
  EXPECT_EQ(gClosed, (std::vector<std::string>{"", "om-target", "om-passing"}));
  EXPECT_EQ(OM.binCount, open - 3);
  EXPECT_EQ(OmBinIsMapped("om-target"), 0);
  EXPECT_EQ(OmBinIsMapped("om-passing"), 0);
  EXPECT_EQ(OmBinPtr("om-shared"), shared);
  EXPECT_EQ(OmBinIsMapped("om-second"), 1);
  EXPECT_EQ(OmBinIsMapped("om-callers"), 1);
  EXPECT_EQ(second->bins[2], shared);
  EXPECT_EQ(OmBinObjClassIdx(shared, idx), omcore::kRec);

  // om-shared passed to the second document and closes with it; the
  // caller's bin stays until the caller closes it.
  gClosed.clear();
  ASSERT_EQ(OmDocFree(&second), 0);
  EXPECT_EQ(gClosed, (std::vector<std::string>{"", "om-shared", "om-second"}));
  EXPECT_EQ(OM.binCount, open - 6);
  EXPECT_EQ(OmBinIsMapped("om-shared"), 0);
  EXPECT_EQ(OmBinIsMapped("om-second"), 0);
  EXPECT_EQ(OmBinPtr("om-callers"), callers);
  EXPECT_EQ(OmBinClose(&callers), 0);
  EXPECT_EQ(OM.binCount, open - 7);
}

// A bin the second document holds only as its active bin (no slot names
// it) is still in use.
TEST_F(DocFree, ABinAnotherDocumentHoldsAsItsActiveBinStaysOpen) {
  JsObjDoc* second = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &second), 0);
  Bind(doc, "om-active", 3);
  JsObjBin* active = OmBinPtr("om-active");
  ASSERT_NE(active, nullptr);
  second->activeBin = active;
  JgOm = nullptr;
  ASSERT_EQ(OmDocFree(&doc), 0);
  EXPECT_EQ(OmBinPtr("om-active"), active);
  second->activeBin = second->bins[0];
  ASSERT_EQ(OmDocFree(&second), 0);
  EXPECT_EQ(OmBinIsMapped("om-active"), 0);
}

// Bins loaded by name from their files while the document was current
// (OmBinGet, OmBinLocate) are opened for it as well.
TEST_F(DocFree, BinsLoadedByNameWhileTheDocumentIsCurrentCloseWithIt) {
  const std::string dir = OutDir(("om-docfree-" + std::to_string(::getpid())).c_str());
  for (const char* name : {"om-got", "om-located"}) {
    char oldName[256];
    std::memcpy(oldName, bin->name, sizeof oldName);
    std::snprintf(bin->name, sizeof(bin->name), "%s", name);
    std::snprintf(bin->tempPath, sizeof(bin->tempPath), "%s/%s", dir.c_str(), name);
    ASSERT_EQ(OmBinSave(0, bin, 0), 0) << name;
    std::memcpy(bin->name, oldName, sizeof oldName);
  }
  std::snprintf(OM.curDir, sizeof(OM.curDir), "%s", dir.c_str());
  const int open = OM.binCount;
  ASSERT_NE(OmBinGet("om-got"), nullptr);
  JsObjBin* located = nullptr;
  ASSERT_EQ(OmBinLocate("om-located", &located), 0);
  ASSERT_EQ(OM.binCount, open + 2);
  JgOm = nullptr;
  ASSERT_EQ(OmDocFree(&doc), 0);
  EXPECT_EQ(gClosed, (std::vector<std::string>{"", "om-got", "om-located"}));
  EXPECT_EQ(OM.binCount, open - 1);
  EXPECT_EQ(OmBinIsMapped("om-got"), 0);
  EXPECT_EQ(OmBinIsMapped("om-located"), 0);
}

}  // namespace
