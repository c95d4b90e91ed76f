// Creating, checking, touching and deleting objects; memory failures.
#include <gtest/gtest.h>

#include "OmCoreFixture.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMem.h"
#include "om/OmUid.h"
#include "om/OmUndo.h"
#include "OmTestAdd.h"

using namespace omcore;

// One Rec is the source of three adds, so its change to 99 after the first tells a copy taken at
// the call from a pointer kept to the caller's memory: the first object still reads 1, the third
// reads 99.
TEST_F(OmCoreTest, AddCopiesTheRecordAndGivesIndexOrHandle) {
  Rec r{1, 2, 3, 4};
  // The class word carries the class and the revision together; the checks below read them back
  // apart, as kRec and 7.
  JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(kRec, 7));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
  r.a = 99;  // the manager holds its own copy
  Rec* got = RecOf(idx);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->a, 1);
  // The handle starts with an index alone. The class query has to resolve hh.obj, since the next
  // two checks read through it.
  JsObjHandle hh{idx, nullptr, 0};
  EXPECT_EQ(OmBinObjClass(bin, &hh), kRec);
  EXPECT_EQ(hh.obj->revision, 7);
  EXPECT_EQ(hh.obj->flags, 1);

  JsObjHandle out{};
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h, &out), 0);
  // Nothing has been deleted yet, so there is no freed index to hand out and the second object
  // must land behind the first.
  EXPECT_GT(out.idx, idx);
  EXPECT_NE(out.obj, nullptr);

  // A header-shaped head works the same.
  JsOmObj head{};
  head.record = &r;
  head.index = -1;
  head.size = sizeof(r);
  head.classId = kRec;
  head.flags = 1;
  int idx3 = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx3), 0);
  EXPECT_EQ(RecOf(idx3)->a, 99);
}

TEST_F(OmCoreTest, BadHandlesAndClassesFailWithoutCrash) {
  int idx = Add(kRec, {1, 2, 3, 4});
  // In order: a negative index, index 0, which names no object, an index past the last object, and
  // a live object asked for under the wrong class.
  struct Case {
    int idx;
    int cls;
  } cases[] = {{-1, kRec}, {0, kRec}, {idx + 1000, kRec}, {idx, kRec + 1}};
  for (const Case& c : cases) {
    JsObjHandle h{c.idx, nullptr, 0};
    EXPECT_EQ(OmBinObjClassErr(bin, &h, c.cls), 1) << c.idx;
    EXPECT_EQ(OmBinObjCheck(bin, &h, c.cls), 1);
    EXPECT_EQ(OmDocObjChkAndTouch(doc, bin, &h, c.cls), 1);
  }
  JsObjHandle gone{idx + 1000, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&gone), 1);
  EXPECT_EQ(OmUpdHandleErr(&gone), 1);
  EXPECT_TRUE(Logged(kOmErrNoObject));
  EXPECT_EQ(OmBinObjClassIdx(bin, idx + 1000), -1);
  EXPECT_TRUE(Logged(kOmErrWrongClass));

  // A class id beyond the registry.
  EXPECT_EQ(OmReviseSet(OmClassInqMax(), nullptr, 0, 4), 1);
  // A class id below zero is refused just as one at the upper limit is.
  EXPECT_EQ(OmMethodSet(-1, 3, static_cast<JfOmMethodFn>(nullptr)), 1);
  Rec r{};
  JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(0xFFFF, 0));
  int out = -1;
  EXPECT_NE(OmDocObjAdd(doc, bin, &h, &out), 0);
  EXPECT_EQ(out, -1);
  // A taken index.
  h.classWord = OmClassWord(kRec, 0);
  // reqIdx asks for one particular index. This one is held by the live object made at the top, so
  // the add must fail rather than replace it.
  h.reqIdx = idx;
  EXPECT_NE(OmDocObjAdd(doc, bin, &h, &out), 0);
}

// The object deleted is the one in front, with b still live behind it. That leaves a gap, and the
// last check wants the next add to fill the gap instead of growing the bin.
TEST_F(OmCoreTest, DeletedObjectIsGoneAndItsIndexIsReused) {
  int a = Add(kRec, {1, 0, 0, 0});
  int b = Add(kRec, {2, 0, 0, 0});
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmDocObjDel(doc, bin, &h), 0);
  // The handle still carries the old index. Refresh, touch and a second delete through it must
  // each report 1, and b must keep its record.
  EXPECT_EQ(OmUpdHandle(&h), 1);
  EXPECT_EQ(OmDocObjTouch(doc, bin, &h), 1);
  EXPECT_EQ(OmDocObjDel(doc, bin, &h), 1);
  EXPECT_EQ(RecOf(b)->a, 2);
  EXPECT_EQ(Add(kRec, {3, 0, 0, 0}), a);
}

TEST_F(OmCoreTest, InactiveFlagAndDisplayClasses) {
  int a = Add(kRec, {});
  JsObjHandle h{a, nullptr, 0};
  EXPECT_EQ(OmBinObjInactive(bin, &h), 0);
  // Bit 0x10 of the header flags is what makes an object inactive. It can be set through h.obj
  // only because the query above has resolved the handle.
  h.obj->flags |= 0x10;
  EXPECT_EQ(OmBinObjInactive(bin, &h), 1);
  EXPECT_EQ(OmObjInactiveIdx(a), 1);
  EXPECT_EQ(OmObjInactiveOrBackup(&h), 1);
  int n = -1;
  ASSERT_EQ(OmDocNullCreate(nullptr, bin, 0, 1, &n), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, n), kOmClassNull);
  EXPECT_EQ(OmObjIsDisplayIdx(n), 1);
  EXPECT_EQ(OmObjIsDisplayIdx(a), 0);
}

// Each round makes the n-th allocation fail, so the failure moves one allocation deeper until the
// call succeeds. After a failed round the count of live blocks, the output index and an unrelated
// object must be as they were.
TEST_F(OmCoreTest, AllocationFailureAtEveryPointOfAddAndTouchLosesNothing) {
  int keep = Add(kRec, {5, 6, 7, 8});
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  Rec r{1, 2, 3, 4};
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kRec, 0));
  // Add: walk the allocation points until the add goes through.
  int failures = 0;
  for (long n = 1; n < 50; ++n) {
    // Taken anew in each round, so that a leak is reported with the number of the allocation that
    // caused it.
    long live = JkMemTestLiveBlocks();
    int idx = -1;
    JkMemTestFailAt(n);
    int st = OmDocObjAdd(doc, bin, &head, &idx);
    // Zero switches the failure off again, so the delete below runs with memory to be had.
    JkMemTestFailAt(0);
    if (st == 0) {
      JsObjHandle h{idx, nullptr, 0};
      ASSERT_EQ(OmDocObjDel(doc, bin, &h), 0);
      break;
    }
    ++failures;
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "add, failing allocation " << n;
    EXPECT_EQ(RecOf(keep)->a, 5);
  }
  EXPECT_GE(failures, 2);  // the header and the record at least
  // Touch (a before-image: header, record, label).
  JsObjHandle kh{keep, nullptr, 0};
  int words[] = {7, -51, 9, 0};
  ASSERT_EQ(OmLblSet(&kh, words), 0);
  // A new transaction starts here, so that the touch has a before-image of its own to take; the
  // label set above gives that image its third block.
  ASSERT_EQ(OmXnStart(0), 0);
  failures = 0;
  for (long n = 1; n < 50; ++n) {
    long live = JkMemTestLiveBlocks();
    int pos = OmXnOpCnt();
    JkMemTestFailAt(n);
    int st = OmDocObjTouch(doc, bin, &kh);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failures;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "touch, failing allocation " << n;
    // A touch that fails must leave no entry in the undo list either, or positions taken earlier
    // would no longer match the changes.
    EXPECT_EQ(OmXnOpCnt(), pos);
    EXPECT_EQ(RecOf(keep)->a, 5);
  }
  EXPECT_GE(failures, 3);
}

TEST_F(OmCoreTest, RecordMemoryAndReviseAllocation) {
  void* p = nullptr;
  ASSERT_EQ(OmMemAlloc(12, &p), 0);
  // Byte 11 is the last of the 12, so the block is handed out zeroed to its end.
  EXPECT_EQ(static_cast<char*>(p)[11], 0);
  ASSERT_EQ(OmMemResize(40, &p), 0);
  // The free also sets the caller's pointer to null, which the next line checks.
  EXPECT_EQ(OmMemFree(40, &p), 0);
  EXPECT_EQ(p, nullptr);
  int a = Add(kRec, {1, 2, 3, 4});
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  int newSize = 0;
  Rec* nr = nullptr;
  // The two calls use overloads that differ in the order of their last two arguments: size then
  // record here, record then size below. Either way the caller owns the new record and frees it
  // with the new size.
  ASSERT_EQ(OmLblRevise(h.obj, 16, 32, &newSize, &nr), 0);
  EXPECT_EQ(newSize, 32);
  OmMemFree(32, &nr);
  ASSERT_EQ(OmLblRevise(h.obj, 16, 24, &nr, &newSize), 0);
  EXPECT_EQ(newSize, 24);
  OmMemFree(24, &nr);
}

// Coordinate arrays of single or double precision in the active bin; any
// other class or an empty array is refused and adds nothing.
TEST_F(OmCoreTest, AllocFloatMakesCoordinateArrays) {
  const float f[] = {1.5f, -2.0f, 3.25f};
  const double v[] = {0.1, 0.2};
  int a = -1, b = -1;
  ASSERT_EQ(OmAllocFloat(kOmClassFloat, 3, f, &a), 0);
  ASSERT_EQ(OmAllocFloat(kOmClassDouble, 2, v, &b), 0);
  JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&ha), 0);
  ASSERT_EQ(OmUpdHandle(&hb), 0);
  EXPECT_EQ(ha.obj->classId, kOmClassFloat);
  // Three floats of 4 bytes make 12; the two doubles below make 16. The values are stored
  // unconverted, so they are compared without a tolerance.
  EXPECT_EQ(ha.obj->size, 12);
  EXPECT_EQ(static_cast<const float*>(ha.obj->record)[2], 3.25f);
  EXPECT_EQ(hb.obj->classId, kOmClassDouble);
  EXPECT_EQ(hb.obj->size, 16);
  EXPECT_EQ(static_cast<const double*>(hb.obj->record)[1], 0.2);
  struct Case {
    int cls, count;
    const void* values;
  };
  // An integer class, a count of zero and null values, each with the other arguments valid, so
  // that one fault alone causes the refusal.
  const Case bad[] = {{kOmClassInteger, 2, v}, {kOmClassDouble, 0, v}, {kOmClassFloat, 1, nullptr}};
  for (const Case& c : bad) {
    // Starting at 7 shows that the refused call itself writes -1 to the output.
    int i = 7;
    EXPECT_EQ(OmAllocFloat(c.cls, c.count, c.values, &i), 1) << c.cls << " " << c.count;
    EXPECT_EQ(i, -1);
  }
  EXPECT_EQ(OmAllocFloat(kOmClassFloat, 1, f, nullptr), 1);
}

TEST_F(OmCoreTest, FloatCreateMakesAFloatList) {
  const float f[] = {4.0f, 5.0f};
  int a = -1;
  ASSERT_EQ(OmFloatCreate(2, f, &a), 0);
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->classId, kOmClassFloat);
  EXPECT_EQ(h.obj->size, 8);
  EXPECT_EQ(static_cast<const float*>(h.obj->record)[1], 5.0f);
  int b = 7;
  EXPECT_EQ(OmFloatCreate(0, f, &b), 1);
  EXPECT_EQ(b, -1);
}

TEST_F(OmCoreTest, UcharCreateCopiesTheBytesIntoAByteArray) {
  const unsigned char text[] = "<a/>";
  int a = -1;
  // The count is 5 for four characters because it includes the closing zero, which the string
  // comparison below needs.
  ASSERT_EQ(OmUcharCreate2(5, text, &a), 0);
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->classId, kOmClassUchar);
  ASSERT_EQ(h.obj->size, 5);
  EXPECT_NE(h.obj->record, static_cast<const void*>(text));
  EXPECT_STREQ(static_cast<const char*>(h.obj->record), "<a/>");
  for (const int count : {0, -3}) {
    int b = 7;
    EXPECT_EQ(OmUcharCreate2(count, text, &b), 1);
    EXPECT_EQ(b, -1);
  }
  int c = 7;
  EXPECT_EQ(OmUcharCreate2(3, nullptr, &c), 1);
  EXPECT_EQ(c, -1);
  EXPECT_EQ(OmUcharCreate2(3, text, nullptr), 1);
}

TEST_F(OmCoreTest, ArraysAndStrings) {
  double v[] = {1.5, 2.5};
  int d = -1;
  ASSERT_EQ(OmDocDoubleCreate(doc, bin, 0, 2, v, &d), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, d), kOmClassDouble);
  int w[] = {4, 5, 6};
  int i = -1;
  ASSERT_EQ(OmDocIntegerCreate(doc, bin, 152, 3, w, &i), 0);
  JsObjHandle ih{i, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&ih), 0);
  EXPECT_EQ(ih.obj->revision, 152);
  EXPECT_EQ(ih.obj->size, 12);
  // The change sets the length as well as the values: the three integers become one, the 6 at w +
  // 2.
  ASSERT_EQ(OmDocIntegerMod(doc, bin, &ih, 1, w + 2), 0);
  EXPECT_EQ(static_cast<int*>(ih.obj->record)[0], 6);

  int s = -1;
  ASSERT_EQ(OmStringCreate("hello", 111, &s), 0);
  char* t = nullptr;
  ASSERT_EQ(OmBinStringInqStringPtr(bin, s, &t), 0);
  EXPECT_STREQ(t, "hello");
  ASSERT_EQ(OmDocStringMod(doc, bin, s, "a longer text"), 0);
  char* copy = nullptr;
  // This variant returns a copy that the caller must free, whereas the pointer variant above gives
  // no block to release.
  ASSERT_EQ(OmBinStringInqStringMem(bin, s, &copy), 0);
  EXPECT_STREQ(copy, "a longer text");
  JkMemFree(&copy);
  EXPECT_EQ(OmBinStringInqStringPtr(bin, i, &t), 1);  // not a string

  // A string attached to an owner, read back by kind.
  int owner = Add(kRec, {});
  JsObjHandle oh{owner, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &oh, &s), 0);
  JsObjHandle found{};
  ASSERT_EQ(OmBinObjGetInhSub(bin, &oh, kOmClassString, 111, &found), 0);
  EXPECT_EQ(found.idx, s);
  // A kind that is not attached is no error: the status is 0 and the answer is index -1.
  ASSERT_EQ(OmBinObjGetInhSub(bin, &oh, kOmClassString, 112, &found), 0);
  EXPECT_EQ(found.idx, -1);
  char buf[8];
  // The text is cut to fit: 8 bytes hold seven characters and the closing zero, so "a longer text"
  // reads back as "a longe".
  ASSERT_EQ(OmDocObjInqString2(doc, bin, &owner, sizeof(buf), buf), 0);
  EXPECT_STREQ(buf, "a longe");
  // Removing the attached string deletes the string object too and takes it off the owner's chain.
  // Any linkIdx below 1 counts as an empty chain.
  ASSERT_EQ(OmDocObjDelInh(doc, bin, &oh, kOmClassString, 111), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, s), -1);
  JsObjHandle o2{owner, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&o2), 0);
  EXPECT_LT(o2.obj->linkIdx, 1);
}

// The string-attribute probe: the attached string of the kind asked, with
// the text asked; anything else (other kind, other text, a prefix, no
// object, null arguments) answers 0 without a log entry.
TEST_F(OmCoreTest, HasStringFindsOnlyTheKindAndTextAsked) {
  int owner = Add(kRec, {});
  int s = -1;
  ASSERT_EQ(OmStringCreate("fix_origin", 71, &s), 0);
  JsObjHandle oh{owner, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &oh, &s), 0);
  int bare = Add(kRec, {});
  // The log is emptied after the setup, so the zero count at the end speaks for the probes alone.
  JkErrTestClear();
  struct Case {
    int idx;
    int kind;
    const char* text;
    int want;
  } cases[] = {
      {owner, 71, "fix_origin", 1}, {owner, 71, "auto_origin", 0}, {owner, 72, "fix_origin", 0},
      {owner, 71, "fix_orig", 0},   {owner, 71, "fix_origin2", 0}, {bare, 71, "fix_origin", 0},
      {9999, 71, "fix_origin", 0},  {owner, 71, nullptr, 0},
  };
  for (const Case& c : cases) {
    JsObjHandle h{c.idx, nullptr, 0};
    EXPECT_EQ(OmObjHasString(&h, c.kind, c.text), c.want)
        << c.idx << " " << c.kind << " " << (c.text ? c.text : "null");
  }
  EXPECT_EQ(OmObjHasString(nullptr, 71, "fix_origin"), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

// The object from b moves to index a with its class and record, and index b becomes empty.
// References that hold index a therefore reach the new object.
TEST_F(OmCoreTest, ReplaceKeepsTheOldPlace) {
  int a = Add(kRec, {1, 0, 0, 0});
  int b = Add(kChild, {2, 0, 0, 0});
  JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0};
  ASSERT_EQ(OmObjReplace(&ha, &hb, 0, 0, 0), 0);
  EXPECT_EQ(RecOf(a)->a, 2);
  EXPECT_EQ(OmBinObjClassIdx(bin, a), kChild);
  EXPECT_EQ(OmBinObjClassIdx(bin, b), -1);
  // Read through ha without a refresh, so the replace must leave that handle pointing at the
  // header now at index a.
  EXPECT_EQ(ha.obj->flags & 3, 3);
}

TEST_F(OmCoreTest, UidsAreDistinct) {
  std::vector<JsUid> v(1000);
  for (JsUid& u : v) ASSERT_EQ(OmUid(&u), 0);
  // Only neighbours are compared, and the second check is the stricter one: seq alone must change
  // from one uid to the next.
  for (size_t i = 1; i < v.size(); ++i) {
    EXPECT_FALSE(v[i].id0 == v[i - 1].id0 && v[i].id1 == v[i - 1].id1 && v[i].seq == v[i - 1].seq);
    EXPECT_NE(v[i].seq, v[i - 1].seq);
  }
  int a = Add(kRec, {}), b = Add(kRec, {});
  JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0};
  // Both handles come in unresolved, and the call has to fill them in for the comparisons that
  // follow.
  ASSERT_EQ(OmObjCpUid(&ha, &hb), 0);
  EXPECT_EQ(ha.obj->uid.seq, hb.obj->uid.seq);
  EXPECT_EQ(ha.obj->uid.id0, hb.obj->uid.id0);
}

namespace {

// New objects are not transient for display, and the display-index switch
// starts off.
TEST_F(OmCoreTest, NewObjectsCarryNoDisplayMarker) {
  EXPECT_EQ(JgDispIdxDisable, 0);
  const int idx = Add(kRec, {});
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->dispMarker, 0u);
}

}  // namespace

namespace omcore {

// Display data made while drawing: a new object when the field names none,
// the same object's record replaced when it does, never undone.
TEST_F(OmCoreTest, ObjectCreatedDuringDisplayIsMadeThenReplacedAndNotUndone) {
  const int32_t a[4] = {1, 2, 3, 4}, b[2] = {7, 8};
  // Undo is on and a transaction is open, so an entry made by either call would show in the
  // operation count.
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  const int pos = OmXnOpCnt();
  int field = -1;
  ASSERT_EQ(OmObjCreateDuringDisplay(&field, kRec, 1, sizeof(a), a), 0);
  ASSERT_GE(field, 1);
  const int made = field;
  JsObjHandle h{field, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->classId, kRec);
  EXPECT_EQ(h.obj->flags, 1);
  EXPECT_EQ(h.obj->size, 16);
  EXPECT_EQ(std::memcmp(h.obj->record, a, sizeof(a)), 0);
  // The field now names an object, so its index stays while the size falls from 16 to 8 bytes and
  // the flags go from 1 to 0.
  ASSERT_EQ(OmObjCreateDuringDisplay(&field, kRec, 0, sizeof(b), b), 0);
  EXPECT_EQ(field, made);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->size, 8);
  EXPECT_EQ(h.obj->flags, 0);
  EXPECT_EQ(std::memcmp(h.obj->record, b, sizeof(b)), 0);
  EXPECT_EQ(OmXnOpCnt(), pos);
  // Undoing to the position from before the first call must leave the object in place, as neither
  // call recorded anything.
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, made), kRec);
  // The calls must also leave the document's undo switch as they found it.
  EXPECT_EQ(doc->undoOn, 1);
}

TEST_F(OmCoreTest, ObjectCreatedDuringDisplayRefusesBadArguments) {
  const int32_t a[1] = {5};
  int field = -1;
  struct Case {
    const char* what;
    int* field;
    int cls;
    int bytes;
    const void* values;
  };
  // The field holds -1 throughout, so a refused call that still made an object would show there.
  const Case cases[] = {
      {"no field", nullptr, kRec, 4, a},
      {"no bytes", &field, kRec, 0, a},
      {"no values", &field, kRec, 4, nullptr},
      {"a class beyond the registry", &field, 70000, 4, a},
  };
  for (const Case& c : cases) {
    JkErrTestClear();
    EXPECT_EQ(OmObjCreateDuringDisplay(c.field, c.cls, 1, c.bytes, c.values), 1) << c.what;
    EXPECT_EQ(field, -1) << c.what;
    EXPECT_TRUE(Logged(kOmErrBadArg)) << c.what;
  }
  // Out of memory while replacing: the object keeps its record.
  ASSERT_EQ(OmObjCreateDuringDisplay(&field, kRec, 1, sizeof(a), a), 0);
  const int32_t b[2] = {8, 9};
  // The very first allocation fails, so the new record must be obtained before the old one is
  // given up: size 4 and value 5 remain.
  JkMemTestFailAt(1);
  EXPECT_EQ(OmObjCreateDuringDisplay(&field, kRec, 1, sizeof(b), b), 1);
  JkMemTestFailAt(0);
  JsObjHandle h{field, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->size, 4);
  EXPECT_EQ(*static_cast<int32_t*>(h.obj->record), 5);
}

}  // namespace omcore
