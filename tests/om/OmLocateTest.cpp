// Locating a root object by its file's name and its own: the file's bin
// bound into slot 1 when found, the caller's slot kept when not; the
// refused-member report.
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "OmCoreFixture.h"
#include "OmFileFixture.h"
#include "om/OmBin.h"
#include "om/OmLocate.h"
#include "om/OmName.h"

namespace {

using namespace omtest;

// Each test starts with two bins: first, active in slot 0, and other, which is "loc-a" in slot 2.
// Slot 1 is left free, so whatever appears there was bound by the call under test.
class ObjLocate : public omcore::OmCoreTest {
 protected:
  void SetUp() override {
    OmCoreTest::SetUp();
    // The current folder is global state, so it is saved here and put back in TearDown. The
    // process id in the new folder's name keeps test runs at the same time apart.
    std::memcpy(savedDir, OM.curDir, sizeof savedDir);
    // An empty folder: no bin below comes from a file.
    std::snprintf(OM.curDir, sizeof(OM.curDir), "%s",
                  OutDir(("om-objlocate-" + std::to_string(::getpid())).c_str()).c_str());
    // Bin "loc-a" in slot 2 with the roots "Gear" and "Old"; slot 0 active.
    ASSERT_EQ(OmBinSetTarget("loc-a", 2, 0), 0);
    // OmBinSetTarget has made "loc-a" active, so the objects and root names that follow go into
    // it. They must be added before slot 0 is activated again.
    other = doc->activeBin;
    gear = Add(omcore::kRec, {1, 2, 3, 4});
    old = Add(omcore::kRec, {5, 6, 7, 8});
    ASSERT_EQ(OmRootAdd("Gear", gear), 0);
    ASSERT_EQ(OmRootAdd("Old", old), 0);
    ASSERT_EQ(OmBinSetActive(0), 0);
    first = doc->activeBin;
    // Drops whatever the setup logged, since a test below expects a count of exactly 0.
    JkErrTestClear();
  }
  // Runs before the base teardown, while the bins can still be looked up. OmBinPtr gives null for
  // a name that is not open, as "dir-b/loc-b" is in all tests but one, and that name is skipped.
  void TearDown() override {
    // The bins opened here outlive the document: closed by name.
    for (const char* name : {"loc-a", "dir-b/loc-b"})
      if (JsObjBin* b = OmBinPtr(name)) OmBinFileClose(b, 1);
    std::memcpy(OM.curDir, savedDir, sizeof savedDir);
    OmCoreTest::TearDown();
  }
  // Hides the base class's Add in order to point bin at the active bin first. It is read again on
  // each call because SetUp and the tests switch bins between additions.
  int Add(int cls, omcore::Rec r) {
    bin = doc->activeBin;
    return OmCoreTest::Add(cls, r);
  }
  char savedDir[sizeof(OM.curDir)] = {};
  JsObjBin* other = nullptr;
  JsObjBin* first = nullptr;
  int gear = -1;
  int old = -1;
};

TEST_F(ObjLocate, AFoundObjectLeavesItsBinActiveInSlotOne) {
  int idx = -1;
  ASSERT_EQ(OmObjLocate("loc-a", "Gear", &idx, 0), 0);
  EXPECT_EQ(idx, gear);
  EXPECT_EQ(doc->activeSlot, kOmLocateSlot);
  EXPECT_EQ(doc->activeBin, other);
  // The bin is bound a second time, not moved: SetUp placed the same bin in slot 2.
  EXPECT_EQ(doc->bins[kOmLocateSlot], other);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(ObjLocate, NoFileNamesTheActiveBin) {
  // With slot 0 active "Old" would not be in reach, as it is a root of the bin in slot 2.
  ASSERT_EQ(OmBinSetActive(2), 0);
  int idx = -1;
  ASSERT_EQ(OmObjLocate("", "Old", &idx, 0), 0);
  EXPECT_EQ(idx, old);
  EXPECT_EQ(doc->activeSlot, 2);  // nothing bound
  EXPECT_EQ(doc->bins[kOmLocateSlot], nullptr);
}

TEST_F(ObjLocate, WhatIsNotFoundChangesNothing) {
  struct Case {
    const char* name;
    const char* file;
    const char* obj;
    int mode;
    bool reported;
  } cases[] = {
      {"no such object", "loc-a", "Wheel", 0, true},
      {"no such file", "loc-none", "Gear", 0, true},
      {"quiet", "loc-a", "Wheel", kOmLocateQuiet, false},
      {"quiet, no file", "loc-none", "Gear", kOmLocateQuiet, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JkErrTestClear();
    int idx = 7;
    EXPECT_EQ(OmObjLocate(c.file, c.obj, &idx, c.mode), 1);
    // The index is the one thing a failed search does write: the 7 becomes -1, while the slots and
    // the active bin stay as they were.
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(doc->activeSlot, 0);
    EXPECT_EQ(doc->activeBin, first);
    EXPECT_EQ(doc->bins[kOmLocateSlot], nullptr);
    EXPECT_EQ(omcore::Logged(kOmErrNotLocated), c.reported);
    EXPECT_EQ(OmBinPtr("loc-none"), nullptr);  // no empty bin made
  }
}

TEST_F(ObjLocate, BadArgumentsAreReported) {
  int idx = 7;
  // Quiet mode silences only the report of an object not found; a null object name is still
  // logged, and the index is still set to -1.
  EXPECT_EQ(OmObjLocate("loc-a", nullptr, &idx, kOmLocateQuiet), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_TRUE(omcore::Logged(kOmErrBadArg));
  JkErrTestClear();
  EXPECT_EQ(OmObjLocate("loc-a", "", &idx, 0), 1);
  EXPECT_TRUE(omcore::Logged(kOmErrBadArg));
  JkErrTestClear();
  EXPECT_EQ(OmObjLocate("loc-a", "Gear", nullptr, 0), 1);
  EXPECT_TRUE(omcore::Logged(kOmErrBadArg));
  EXPECT_EQ(doc->activeSlot, 0);
}

TEST_F(ObjLocate, TheFourKeyFormTriesTheFolderAndTheFormerName) {
  // The folder is part of this bin's name, so a search for plain "loc-b" or for another folder
  // does not match it directly.
  ASSERT_EQ(OmBinSetTarget("dir-b/loc-b", 3, 0), 0);
  const int shaft = Add(omcore::kRec, {9, 9, 9, 9});
  ASSERT_EQ(OmRootAdd("Shaft", shaft), 0);
  JsObjBin* b = doc->activeBin;
  ASSERT_EQ(OmBinSetActive(0), 0);
  struct Case {
    const char* name;
    const char* file;
    const char* obj;
    const char* folder;
    const char* former;
    int rc;
    int idx;
    JsObjBin* bound;  // the bin slot 1 holds after the call
  };
  // In the second case "elsewhere/loc-b" is not open, so its last part is joined to the folder,
  // giving "dir-b/loc-b"; without a folder the same search fails. In the fourth, "loc-a" has no
  // root "Renamed", so the former name "Old" is tried in the same bin.
  const Case cases[] = {
      {"the file as named", "loc-a", "Gear", "dir-b", nullptr, 0, gear, other},
      {"the file in the folder", "elsewhere/loc-b", "Shaft", "dir-b", nullptr, 0, shaft, b},
      {"no folder given", "elsewhere/loc-b", "Shaft", nullptr, nullptr, 1, -1, nullptr},
      {"the former name", "loc-a", "Renamed", nullptr, "Old", 0, old, other},
      {"neither name", "loc-a", "Renamed", nullptr, "Older", 1, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A successful case leaves slot 1 bound and active. Slot 0 is made active first, so that slot
    // 1 is not the active one when it is emptied.
    ASSERT_EQ(OmBinSetActive(0), 0);
    doc->bins[kOmLocateSlot] = nullptr;
    int idx = 7;
    EXPECT_EQ(OmObjLocate3(c.file, c.obj, c.folder, c.former, &idx, kOmLocateQuiet), c.rc);
    EXPECT_EQ(idx, c.idx);
    EXPECT_EQ(doc->bins[kOmLocateSlot], c.bound);
    EXPECT_EQ(doc->activeSlot, c.rc == 0 ? kOmLocateSlot : 0);
  }
}

class ErrAddItem : public omcore::OmCoreTest {};

TEST_F(ErrAddItem, ReportsBothObjectsAndTheirClasses) {
  const int owner = Add(omcore::kMsg, {0, 0, 0, 0});
  const int item = Add(omcore::kRec, {0, 0, 0, 0});
  JsObjHandle ownerH{owner, nullptr, 0};
  JsObjHandle itemH{item, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, 31);
  // The message carries the item as the address of its handle, held in an integer, so itemH has to
  // live until OmErrAddItem returns.
  m.arg1 = reinterpret_cast<uintptr_t>(&itemH);
  ASSERT_EQ(OmErrAddItem(&ownerH, &m), 0);
  ASSERT_TRUE(omcore::Logged(kOmErrAddItem));
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
  // The item comes first and the owner second. The item was added as kRec, reported as 400, and
  // the owner as kMsg, reported as 401, so swapped objects or classes would fail the match.
  const std::string want =
      "object " + std::to_string(item) + " of class 400 to object " + std::to_string(owner) + " of class 401";
  EXPECT_NE(std::string(e.text).find(want), std::string::npos) << e.text;
}

TEST_F(ErrAddItem, AMissingObjectIsClassMinusOneAndNullArgumentsAreRefused) {
  const int owner = Add(omcore::kMsg, {0, 0, 0, 0});
  JsObjHandle ownerH{owner, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, 31);
  // Here arg1 is left as JsObjMsgInit set it. The report is still written and the call returns 0,
  // with -1 standing for both the item's index and its class.
  ASSERT_EQ(OmErrAddItem(&ownerH, &m), 0);  // no object carried
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
  EXPECT_EQ(e.number, kOmErrAddItem);
  EXPECT_NE(std::string(e.text).find("object -1 of class -1 to object " + std::to_string(owner) + " of class 401"),
            std::string::npos)
      << e.text;
  JkErrTestClear();
  // A null owner or a null message is different: nothing can be reported about the pair, so the
  // call fails with a bad-argument entry.
  EXPECT_EQ(OmErrAddItem(nullptr, &m), 1);
  EXPECT_TRUE(omcore::Logged(kOmErrBadArg));
  JkErrTestClear();
  EXPECT_EQ(OmErrAddItem(&ownerH, nullptr), 1);
  EXPECT_TRUE(omcore::Logged(kOmErrBadArg));
}

}  // namespace
