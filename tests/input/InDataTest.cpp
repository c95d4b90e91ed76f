// The input data record (class 24) through its exported operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "om/OmArray.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmIdxList.h"
#include "om/OmMsg.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "base/ApBase.h"
#include "startup/DbInit.h"

namespace {

// Exercises the input data record from creation through queries, setters, growth of an old
// revision, failed allocations and the dump. The database layer comes up once for the suite, while
// each test gets a new document that is made current through JgOm, so indexes and the active bin
// belong to that test alone. Tests wrap an index in a JsObjHandle with a null object pointer and
// let the operations resolve it. A test that changes undo, the active bin, an object's size or the
// allocation fault counter must put it back itself, because TearDown just clears JgOm and frees
// the document.
class InDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }
  void SetUp() override {
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjDoc* doc = nullptr;
};

// An object class whose data object (method 38) is gDataOf, and the
// application's report of a data name.
constexpr uint16_t kDataOwnerCls = 491;
int gDataOf = -1;
// arg2 carries the address of the handle to fill, and idx is the one field written. With gDataOf
// at -7 the method answers 5, an error the caller has to pass on; with -1 it answers 0, which
// means success without a data object.
int DataOf(JsObjHandle*, JsObjMsg* m) {
  reinterpret_cast<JsObjHandle*>(m->arg2)->idx = gDataOf;
  return gDataOf == -7 ? 5 : 0;
}
std::string gReported;
int gReportedSize = 0;
// Registered through a reinterpret_cast, so the compiler does not check this signature against the
// call. It keeps the name and size it was given, which lets the test tell a call from no call.
void Report(const char* name, char* buffer, int size) {
  gReported = name;
  gReportedSize = size;
  std::snprintf(buffer, static_cast<size_t>(size), "seen %s", name);
}

TEST_F(InDataTest, TheDataNameIsReportedToTheApplication) {
  int list = -1;
  ASSERT_EQ(InDataCreate("Revolve", 1, 2, &list), 0);
  ASSERT_EQ(OmMethodSet(kDataOwnerCls, kOmMethodData, DataOf), 0);
  uint8_t body[16] = {};
  JsOmAddHead head = TestAddHead(body, sizeof body, OmClassWord(kDataOwnerCls, 0));
  int obj = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &obj), 0);
  JsObjHandle h{obj, nullptr, 0};
  char buffer[80] = "old";
  const int slot = doc->activeSlot;
  // Without the application's function the buffer is only emptied.
  gDataOf = list;
  // The buffer still holds "old" here, so an empty string proves that the operation cleared it
  // although no function filled it.
  ASSERT_EQ(CdObjNotifyDataName(&h, buffer), 0);
  EXPECT_STREQ(buffer, "");
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kApFnNotifyDataName, reinterpret_cast<ApBaseFunc>(Report));
  ASSERT_EQ(CdObjNotifyDataName(&h, buffer), 0);
  EXPECT_STREQ(buffer, "seen Revolve");
  EXPECT_EQ(gReported, "Revolve");
  // CdObjNotifyDataName takes no size, yet the function is told 80. A caller's buffer must
  // therefore hold at least 80 bytes.
  EXPECT_EQ(gReportedSize, 80);
  EXPECT_EQ(doc->activeSlot, slot);
  // No data object, or a failing message: the function is not called.
  gReported.clear();
  // -1 gives success with an empty name, -7 gives the method's own status 5. The buffer is emptied
  // in both cases, so old text is not left behind after an error.
  for (int data : {-1, -7}) {
    gDataOf = data;
    std::strcpy(buffer, "old");
    EXPECT_EQ(CdObjNotifyDataName(&h, buffer), data == -7 ? 5 : 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(gReported, "");
  }
  // The function table and the class's method outlive the document, so both are taken out here;
  // otherwise later tests would still reach Report and DataOf.
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kApFnNotifyDataName, static_cast<ApBaseFunc>(nullptr));
  OmMethodSet(kDataOwnerCls, kOmMethodData, static_cast<JfOmMethodFn>(nullptr));
  EXPECT_EQ(CdObjNotifyDataName(&h, nullptr), 1);
}

TEST_F(InDataTest, ListCarriesTheRecordAndItsFieldsWork) {
  int list = -1;
  ASSERT_EQ(InDataCreate("Extrude", 3, 4, &list), 0);
  JsObjHandle h{list, nullptr, 0};
  char name[16];
  int version = 0;
  // Starts at 9 so that the 0 expected below must have been written by the query.
  uint8_t vis = 9;
  ASSERT_EQ(InDataInq2(&h, name, &version, &vis), 0);
  EXPECT_STREQ(name, "Extrude");
  EXPECT_EQ(version, 3);
  EXPECT_EQ(vis, 0);
  EXPECT_STREQ(JkDataName(list), "Extrude");
  // The list is an input record.
  ASSERT_EQ(JkLogStr(list, 2, "depth"), 0);
  char text[8];
  // The 8 is the size of text; "depth" needs six bytes with its terminator and fits.
  EXPECT_EQ(JkInpStr(list, 2, 8, text), 0);
  EXPECT_STREQ(text, "depth");
}

TEST_F(InDataTest, StandaloneRecordAndLongName) {
  int idx = -1;
  // The name field has 16 bytes, one of them for the terminator. Of these 20 letters the first 15,
  // a to o, are kept and the create still succeeds.
  ASSERT_EQ(InDataCreate2("abcdefghijklmnopqrst", 1, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  char name[16];
  int version = 0;
  ASSERT_EQ(InDataInq(&h, name, &version), 0);
  EXPECT_EQ(std::string(name), "abcdefghijklmno");
  EXPECT_EQ(version, 1);
}

TEST_F(InDataTest, NoRecordGivesOneAndAnEmptyName) {
  int s = -1;
  // A string object is a valid index that carries no input record. The query answers 1 for it, and
  // JkDataName gives an empty string, not null, just as it does for the unused index 999.
  ASSERT_EQ(OmStringCreate("x", 0, &s), 0);
  JsObjHandle h{s, nullptr, 0};
  char name[16] = "keep";
  EXPECT_EQ(InDataInq(&h, name, nullptr), 1);
  EXPECT_STREQ(JkDataName(s), "");
  EXPECT_STREQ(JkDataName(999), "");
}

TEST_F(InDataTest, RevisionZeroGrows) {
  JsInData old{};
  std::strcpy(old.name, "Old");
  old.version = 2;
  void* rec = nullptr;
  // Revision 0 had 20 bytes: 16 of name and 4 of version. The block comes from JkMemAlloc because
  // head owns it through the growth and it is released with JkMemFree at the end.
  ASSERT_EQ(JkMemAlloc(20, &rec), 0);
  std::memcpy(rec, &old, 20);
  JsOmObj head{};
  head.record = rec;
  head.size = 20;
  head.revision = 0;
  ASSERT_EQ(InDataRevise(0, &head), 0);
  // Read from head again after the call, since the grown record may lie in another block than rec.
  const auto* r = static_cast<const JsInData*>(head.record);
  EXPECT_EQ(head.size, 24);
  EXPECT_EQ(head.revision, kInDataRevision);
  EXPECT_STREQ(r->name, "Old");
  EXPECT_EQ(r->version, 2);
  EXPECT_EQ(r->visible, 0);
  JkMemFree(&head.record);
}

TEST_F(InDataTest, SixteenCharactersWithoutTerminatorGiveFifteen) {
  int idx = -1;
  ASSERT_EQ(InDataCreate2("x", 1, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // Written straight into the record, because the setters cut a name to 15 characters and so
  // cannot produce a full field without a terminator. The query must stop by itself after 15 and
  // add the zero.
  std::memcpy(static_cast<JsInData*>(h.obj->record)->name, "0123456789abcdef", 16);
  char name[16];
  ASSERT_EQ(InDataInq4(&h, name), 0);
  EXPECT_EQ(std::string(name), "0123456789abcde");
}

TEST_F(InDataTest, SettersWorkThroughTheListOrTheRecord) {
  int list = -1;
  ASSERT_EQ(InDataCreate("Hole", 1, 2, &list), 0);
  JsObjHandle h{list, nullptr, 0};
  // The handle names the list, not the record. The setters find the record behind it, so callers
  // can pass either one.
  ASSERT_EQ(InDataSetVersion(&h, 8), 0);
  ASSERT_EQ(InDataSetName(&h, "Renamed-and-long-name"), 0);
  ASSERT_EQ(InDataSetVis(&h, 3), 0);
  char name[16];
  int version = 0;
  uint8_t vis = 0;
  ASSERT_EQ(InDataInq2(&h, name, &version, &vis), 0);
  EXPECT_EQ(std::string(name), "Renamed-and-lon");
  EXPECT_EQ(version, 8);
  EXPECT_EQ(vis, 3);
  vis = 0;
  ASSERT_EQ(InDataGetVis(&h, &vis), 0);
  EXPECT_EQ(vis, 3);
  // A list without a record: every operation answers 1, outputs unwritten.
  int bare = -1;
  // A plain index list has no input record behind it, unlike one made by InDataCreate. The 77s
  // below show that outputs stay untouched when the answer is 1.
  ASSERT_EQ(OmIdxListCreate(0, 2, &bare), 0);
  JsObjHandle b{bare, nullptr, 0};
  vis = 77;
  uint8_t f = 77;
  EXPECT_EQ(InDataSetVersion(&b, 1), 1);
  EXPECT_EQ(InDataSetName(&b, "n"), 1);
  EXPECT_EQ(InDataSetVis(&b, 1), 1);
  EXPECT_EQ(InDataGetVis(&b, &vis), 1);
  EXPECT_EQ(vis, 77);
  EXPECT_EQ(InDataInq3(&b, name, &f, nullptr, nullptr), 1);
  EXPECT_EQ(f, 77);
  EXPECT_EQ(InDataAutoRecordField(0, &b, &f, nullptr, nullptr), 1);
  EXPECT_EQ(InDataAutoRecordField(1, &b, &f, nullptr, nullptr), 1);
  EXPECT_EQ(f, 77);
}

TEST_F(InDataTest, AutoRecordFieldsStoreOnlyWhatChanges) {
  int idx = -1;
  ASSERT_EQ(InDataCreate2("Auto", 1, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // Storing flags equal to the present ones must not count as a modification, so the counter is
  // taken before the first store and compared after it.
  const int mods = h.obj->modCount;
  uint8_t a = 0, b = 0, c = 0;
  ASSERT_EQ(InDataAutoRecordField(1, &h, &a, &b, &c), 0);  // equal: no change
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->modCount, mods);
  a = 1;
  b = 200;  // the second flag is signed
  // The first argument selects the direction: 1 stores, 0 reads. A null flag pointer leaves that
  // flag alone, which is why the third one reads back as 0.
  ASSERT_EQ(InDataAutoRecordField(1, &h, &a, &b, nullptr), 0);
  uint8_t ra = 0, rb = 0, rc = 9;
  ASSERT_EQ(InDataAutoRecordField(0, &h, &ra, &rb, &rc), 0);
  EXPECT_EQ(ra, 1);
  EXPECT_EQ(rb, 200);
  EXPECT_EQ(rc, 0);
  char name[16];
  uint8_t i1 = 0, i3 = 5;
  ASSERT_EQ(InDataInq3(&h, name, &i1, nullptr, &i3), 0);
  EXPECT_EQ(std::string(name), "Auto");
  EXPECT_EQ(i1, 1);
  EXPECT_EQ(i3, 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // The field is a signed byte, so 200 is held as 200 - 256 = -56. Reading it through an unsigned
  // byte gives 200 again.
  EXPECT_EQ(static_cast<JsInData*>(h.obj->record)->autoRec2, -56);
}

TEST_F(InDataTest, AFailedMarkLeavesTheRecordAndAnswersZero) {
  int idx = -1;
  ASSERT_EQ(InDataCreate2("Keep", 1, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  // With undo on, marking the object for change needs memory for its before-image, which gives the
  // fault counter something to hit. It is armed again before every setter.
  doc->undoOn = 1;
  JkMemTestFailAt(1);  // the before-image of the mark
  // The answer is 0 although the name is not stored, so the status alone does not tell a caller
  // that the change took place.
  EXPECT_EQ(InDataSetName(&h, "Lost"), 0);
  JkMemTestFailAt(1);
  EXPECT_EQ(InDataSetVis(&h, 4), 0);
  uint8_t one = 1;
  JkMemTestFailAt(1);
  EXPECT_EQ(InDataAutoRecordField(1, &h, &one, nullptr, nullptr), 0);
  JkMemTestFailAt(0);
  doc->undoOn = 0;
  char name[16];
  uint8_t vis = 9, f = 9;
  ASSERT_EQ(InDataInq2(&h, name, nullptr, &vis), 0);
  EXPECT_EQ(std::string(name), "Keep");
  EXPECT_EQ(vis, 0);
  ASSERT_EQ(InDataInq3(&h, name, &f, nullptr, nullptr), 0);
  EXPECT_EQ(f, 0);
}

TEST_F(InDataTest, DataSetNameWorksInSlotZeroWithUndoOff) {
  int list = -1;
  ASSERT_EQ(InDataCreate("Cut", 1, 2, &list), 0);
  doc->undoOn = 1;
  ASSERT_EQ(JkDataSetNameIdx(list, "Pocket"), 0);
  EXPECT_EQ(doc->undoOn, 1);
  EXPECT_STREQ(JkDataName(list), "Pocket");
  // An index without an object is answered with 1.
  EXPECT_EQ(JkDataSetNameIdx(999, "x"), 1);
  doc->undoOn = 0;
}

TEST_F(InDataTest, ARevisionZeroRecordReadsBackWithFourZeroBytes) {
  char old[20] = "Stored";
  const int32_t version = 6;
  // The version sits at offset 16, right after the name. It is copied bytewise because a char
  // array need not be aligned for an int32_t.
  std::memcpy(old + 16, &version, sizeof(version));
  JsOmAddHead head{};
  head.record = old;
  head.reqIdx = -1;
  head.size = sizeof(old);
  head.classWord = OmClassWord(kInDataClass, 0);
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(doc->activeBin, &bytes, &size), 0);
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "old", &loaded), 0);
  // Freed before the loaded bin is looked at, so the bin must not point into these bytes.
  JkMemFree(&bytes);
  JsObjBin* own = doc->activeBin;
  // Handles resolve in the active bin, so the loaded one has to be active for the checks. The
  // document's own bin goes back before the loaded one is closed, or the document would be left
  // with a closed bin.
  doc->activeBin = loaded;
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->size, 24);
  EXPECT_EQ(h.obj->revision, kInDataRevision);
  const auto* r = static_cast<const JsInData*>(h.obj->record);
  EXPECT_STREQ(r->name, "Stored");
  EXPECT_EQ(r->version, 6);
  EXPECT_EQ(r->visible, 0);
  EXPECT_EQ(r->autoRec1, 0);
  EXPECT_EQ(r->autoRec2, 0);
  EXPECT_EQ(r->autoRec3, 0);
  doc->activeBin = own;
  OmBinClose(&loaded);
}

TEST_F(InDataTest, ACreateThatFailsLeavesNoObject) {
  // Counts the indexes 1 to 63 that resolve to an object. A half-made list or record left by a
  // failed create would raise the number.
  const auto objects = [&] {
    int n = 0;
    for (int i = 1; i < 64; ++i) {
      JsObjHandle h{i, nullptr, 0};
      n += OmUpdHandle(&h) == 0;
    }
    return n;
  };
  const int before = objects();
  bool failed = false;
  // Moves the failure one allocation further in each round, so every step of the create gets its
  // turn to fail, until n passes the last allocation and the create succeeds.
  for (long n = 1; n < 40; ++n) {
    int list = 7;
    JkMemTestFailAt(n);
    const int st = InDataCreate("F", 1, 2, &list);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(list, -1) << n;
    EXPECT_EQ(objects(), before) << n;
  }
  // Guards the loop itself: without a single failed round the checks above would not have run.
  EXPECT_TRUE(failed);
}

TEST_F(InDataTest, ARecordThatCannotBeReachedIsNotRead) {
  int idx = -1;
  ASSERT_EQ(InDataCreate2("Short", 1, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // Changes just the recorded size; the memory behind it is still whole, and the size is set back
  // to 24 below.
  h.obj->size = 20;  // shorter than a whole record
  uint8_t vis = 9, f = 9;
  EXPECT_EQ(InDataGetVis(&h, &vis), 1);
  EXPECT_EQ(vis, 9);
  EXPECT_EQ(InDataAutoRecordField(0, &h, &f, nullptr, nullptr), 1);
  EXPECT_EQ(f, 9);
  f = 1;
  // Storing flags in the short record answers 0 but stores nothing, while setting the version
  // answers 1. The query after the size is restored confirms that the flag is still 0.
  EXPECT_EQ(InDataAutoRecordField(1, &h, &f, nullptr, nullptr), 0);
  EXPECT_EQ(InDataSetVersion(&h, 2), 1);
  h.obj->size = 24;
  ASSERT_EQ(InDataInq3(&h, nullptr, &f, nullptr, nullptr), 0);
  EXPECT_EQ(f, 0);
}

TEST_F(InDataTest, TheDumpShowsClassNameAndVersion) {
  int idx = -1;
  ASSERT_EQ(InDataCreate2("Boss", 12, &idx), 0);
  char* text = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&text, &len);
  ASSERT_NE(f, nullptr);
  JsObjMsg m;
  JsObjMsgInit(&m, 1);
  m.arg1 = reinterpret_cast<uintptr_t>(f);
  m.depth = 249;
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &m), 0);
  // The stream has to be closed before text and len are read, as that is when they are final. The
  // buffer then belongs to the test and is freed with free.
  std::fclose(f);
  const std::string out(text, len);
  std::free(text);
  const std::string want = "  " + std::string(JkMsg(JkDbMsgID(), 2432)) + " (" + std::to_string(idx) + ")\n  " +
                           JkMsg(JkDbMsgID(), 2431) + " = Boss\n  " + JkMsg(JkDbMsgID(), 2433) + " = 12\n\n";
  // Compares just the beginning, so the dump may print more after the version line.
  EXPECT_EQ(out.substr(0, want.size()), want);
  EXPECT_EQ(std::string(JkMsg(JkDbMsgID(), 2432)), "Input data");
}

}  // namespace
