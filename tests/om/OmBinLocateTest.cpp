// Locating a bin by name: the open one, else the one its object file loads,
// with the caller's active bin kept.
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "OmCoreFixture.h"
#include "OmFileFixture.h"
#include "om/OmBin.h"
#include "om/OmClass.h"

namespace {

using namespace omtest;

// Tests here point OM.curDir at an output directory of their own, since OmBinLocate looks there
// for the object file of a bin that is not open. OM is global, so the fixture puts the old
// directory back after the test.
class Locate : public omcore::OmCoreTest {
 protected:
  void SetUp() override {
    OmCoreTest::SetUp();
    std::memcpy(savedDir, OM.curDir, sizeof savedDir);
  }
  void TearDown() override {
    std::memcpy(OM.curDir, savedDir, sizeof savedDir);
    OmCoreTest::TearDown();
  }
  char savedDir[sizeof(OM.curDir)] = {};
};

TEST_F(Locate, AnOpenBinIsFoundAsItIs) {
  ASSERT_EQ(OmBinSetTarget("locate-open", 2, 0), 0);
  JsObjBin* open = doc->bins[2];
  // Slot 0 is made active so that the bin sought sits in another slot; a lookup that switched
  // slots would then show in activeSlot.
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsObjBin* out = nullptr;
  ASSERT_EQ(OmBinLocate("locate-open", &out), 0);
  EXPECT_EQ(out, open);
  EXPECT_EQ(doc->activeSlot, 0);
  ASSERT_EQ(OmBinFileClose(open, 1), 0);
}

TEST_F(Locate, ABinOnFileIsLoadedAndTheActiveBinKept) {
  const std::string dir = OutDir(("om-locate-" + std::to_string(::getpid())).c_str());
  JsObjBin* src = doc->activeBin;
  constexpr int kCls = 470;  // a record of two words, stored as it stands
  ASSERT_EQ(OmReviseSet(kCls, nullptr, 0, 8), 0);
  const int32_t rec[2] = {5, 6};
  JsOmAddHead h = TestAddHead(const_cast<int32_t*>(rec), sizeof(rec), OmClassWord(kCls, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, src, &h, &idx), 0);
  char oldName[256];
  // The document's own bin is renamed just for the save, so that the file carries the name
  // locate-file. The old name must be back before the lookup, or OmBinLocate would find this bin
  // open and load nothing.
  std::memcpy(oldName, src->name, sizeof oldName);
  std::snprintf(src->name, sizeof(src->name), "locate-file");
  std::snprintf(src->tempPath, sizeof(src->tempPath), "%s/locate-file", dir.c_str());
  ASSERT_EQ(OmBinSave(0, src, 0), 0);
  std::memcpy(src->name, oldName, sizeof oldName);
  std::snprintf(OM.curDir, sizeof(OM.curDir), "%s", dir.c_str());
  JgOmActiveVBOFile = 3;
  JsObjBin* out = nullptr;
  ASSERT_EQ(OmBinLocate("locate-file", &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_NE(out, src);
  EXPECT_STREQ(out->name, "locate-file");
  // The load keeps object indices, so the index given out in the source bin finds the same record
  // here, and its word 1 is 6.
  JsObjHandle back{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle_Bin(out, &back), 0);
  EXPECT_EQ(static_cast<const int32_t*>(back.obj->record)[1], 6);
  EXPECT_EQ(doc->activeBin, src);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(JgOmActiveVBOFile, 3);
  JsObjBin* again = nullptr;
  ASSERT_EQ(OmBinLocate("locate-file", &again), 0);
  EXPECT_EQ(again, out);  // the open bin, not a second load
  OmBinClose(&out);
}

TEST_F(Locate, NoSuchBinOrBadArgumentsAnswerOne) {
  std::snprintf(OM.curDir, sizeof(OM.curDir), "%s",
                OutDir(("om-locate-none-" + std::to_string(::getpid())).c_str()).c_str());
  struct Case {
    const char* name;
    const char* bin;
    bool out;
    bool reported;
  } cases[] = {
      {"no such file", "locate-nothing", true, false},
      {"null name", nullptr, true, true},
      {"empty name", "", true, true},
      {"null out", "locate-nothing", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JkErrTestClear();
    // Starts as a real bin, so the null check below proves that a failed lookup clears the
    // caller's pointer.
    JsObjBin* out = doc->activeBin;
    EXPECT_EQ(OmBinLocate(c.bin, c.out ? &out : nullptr), 1);
    if (c.out) {
      EXPECT_EQ(out, nullptr);
    }
    // A missing file is answered with 1 and an empty error log; a bad name or a null result
    // pointer is logged as well.
    EXPECT_EQ(JkErrTestCount() > 0, c.reported);
    EXPECT_EQ(OmBinPtr("locate-nothing"), nullptr);  // no empty bin made
  }
}

}  // namespace
