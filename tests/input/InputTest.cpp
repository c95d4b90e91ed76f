// Input records and the number object through the exported operations, in a
// started library with a document whose slot-0 bin is the input bin.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "annot/AnnotHooks.h"
#include "annot/CdNum.h"
#include "curve/CdPnt3.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdObjGeneric.h"
#include "input/JkInp.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMsg.h"
#include "om/OmMethods.h"
#include "om/OmBin.h"
#include "startup/DbInit.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;

// One library start serves the whole suite, while each test gets its own document and an index
// list `data` whose numbered fields play the part of a command's inputs. The helpers hand out bare
// object indices. These are looked up in the active bin, so an index means nothing once another
// bin is active.
class InputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }

  void SetUp() override {
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    // The creation calls take no document argument, so the global has to name the new document
    // before the list is made.
    JgOm = doc;
    ASSERT_EQ(OmIdxListCreate(0, 4, &data), 0);
  }
  void TearDown() override {
    // The global is cleared before the document is freed, so that nothing can reach the freed
    // document through it.
    JgOm = nullptr;
    OmDocFree(&doc);
  }

  int Num(int sub, double v) {
    JsObjHandle h{};
    EXPECT_EQ(CdNumCreate(sub, v, 0, 0, nullptr, -1, nullptr, &h), 0);
    return h.idx;
  }
  int Str(const char* t) {
    int idx = -1;
    EXPECT_EQ(OmStringCreate(t, 0, &idx), 0);
    return idx;
  }
  void Set(int field, int idx) {
    // A handle made from the index alone is enough here. The object pointer stays null until a
    // call resolves it.
    JsObjHandle list{data, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&list, idx, field, 2), 0);
  }
  // A deleted index has no class, which is how the tests tell that an object is gone. The answer
  // holds for the bin active at the time of the call.
  bool Alive(int idx) { return OmBinObjClassIdx(doc->activeBin, idx) != kOmNoClass; }
  // A length number: with a text made by CdNumCreate (reference 9,
  // parameter 4), else by CdNumCreate2 with the input data given; unit 2.
  int NumOf(double v, int inData = -1, const char* text = nullptr) {
    JsObjHandle h{};
    // With a text, inData is not passed on, so a number made this way has no input data chosen by
    // the caller.
    if (text) {
      EXPECT_EQ(CdNumCreate(kCdNumDist, v, 9, 4, text, 2, nullptr, &h), 0);
    } else {
      EXPECT_EQ(CdNumCreate2(kCdNumDist, v, inData, 2, &h), 0);
    }
    return h.idx;
  }
  JsCdNum Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    // The handle starts with a null object pointer. Without this update the next line would
    // dereference null.
    EXPECT_EQ(OmUpdHandle(&h), 0);
    // The record is returned by value, so later changes do not show in it and tests call Rec again
    // after a setter. The cast is unchecked: idx must be a number.
    return *static_cast<const JsCdNum*>(h.obj->record);
  }
  int Send(int idx, int method, void* out) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    // The pointer travels as an integer, and the method decides what it must point to: three
    // 32-bit integers for kOmMethodData, a JsObjNumRec for kOmMethodNum. Null is a request of its
    // own for kOmMethodData.
    m.arg2 = reinterpret_cast<uintptr_t>(out);
    return OmDocObjMsgIdx(doc, doc->activeBin, idx, &m);
  }

  JsObjDoc* doc = nullptr;
  int data = -1;
};

TEST_F(InputTest, NumberCreateAndInquire) {
  JsObjHandle h{};
  ASSERT_EQ(CdNumCreate(kCdNumDist, 12.5, 0, 0, "d1", 3, nullptr, &h), 0);
  // Both outputs start with values the call must replace, so an output left unwritten would fail
  // the checks.
  int sub = -5;
  double v = -1.0;
  EXPECT_EQ(CdNumInq(&h, &sub, &v), 0);
  EXPECT_EQ(sub, kCdNumDist);
  EXPECT_EQ(v, 12.5);
  EXPECT_EQ(CdNumGetUnit(h.idx), 3);
  // Another class: both outputs 0, status 1.
  JsObjHandle s{Str("x"), nullptr, 0};
  EXPECT_EQ(CdNumInq(&s, &sub, &v), 1);
  EXPECT_EQ(sub, 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(CdNumGetUnit(s.idx), -1);
  // A given point becomes a free 3D point object; without the point hook
  // nothing is made.
  const double p[3] = {1, 2, 3};
  JsObjHandle at{};
  ASSERT_EQ(CdNumCreate(1, 1.0, 0, 0, "t", -1, p, &at), 0);
  const JsCdNum r = Rec(at.idx);
  ASSERT_GE(r.point, 1);
  EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, r.point), kCdClsPnt3);
  double xyz[3] = {};
  JsObjHandle ph{r.point, nullptr, 0};
  ASSERT_EQ(CdPnt3InqXyz(&ph, xyz), 0);
  EXPECT_EQ(xyz[0], 1.0);
  EXPECT_EQ(xyz[2], 3.0);
  EXPECT_EQ(r.shown, 0);
  // The hook is global to the process. It is saved and put back right after the call, or later
  // tests would create numbers without it.
  int (*saved)(const double*, int*) = JkDbNumPntCreate;
  JkDbNumPntCreate = nullptr;
  JsObjHandle none{};
  EXPECT_EQ(CdNumCreate(1, 1.0, 0, 0, nullptr, -1, p, &none), 1);
  JkDbNumPntCreate = saved;
  // The handle started as zero, so -1 shows that a failed creation writes the index itself.
  EXPECT_EQ(none.idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

// A failing step of a number shown at a point with a text leaves the bin
// as it was.
TEST_F(InputTest, NumberCreateWithAPointFailingLeavesNothing) {
  // Counts the live objects among indices 1 to 399. Comparing the count before and after a call
  // reveals leftovers without knowing which indices were used.
  const auto live = [&] {
    int n = 0;
    for (int i = 1; i < 400; ++i) n += Alive(i) ? 1 : 0;
    return n;
  };
  const double p[3] = {1, 2, 3};
  bool failed = false;
  // Each round lets a later allocation fail, until the creation gets through without meeting the
  // failing one. In this way every step that allocates is made to fail once, and the first success
  // ends the loop.
  for (long n = 1; n < 400; ++n) {
    const int before = live();
    JkMemTestFailAt(n);
    JsObjHandle h{};
    const int st = CdNumCreate(kCdNumDist, 1.0, 0, 0, "shown", -1, p, &h);
    // The forced failure is switched off before anything else runs, so it can only hit the
    // creation.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(live(), before + 3) << n;  // the number, its text and its point
      break;
    }
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(h.idx, -1) << n;
    EXPECT_EQ(live(), before) << n;
  }
  // If the very first round had succeeded, none of the failure checks would have run. This line
  // rules that out.
  EXPECT_TRUE(failed);
}

TEST_F(InputTest, NumberReviseOldRecords) {
  struct Case {
    int rev;
    int sub;
    int inData;
  };
  // Both old revisions have 32-byte records, but only the later one keeps its input data link. The
  // stored 7 becomes -1 from revision 5 and stays 7 from revision 15.
  for (const Case& c : {Case{5, 5, -1}, Case{15, 5, 7}}) {
    JsCdNum old{};
    old.value = 2.0;
    old.inData = 7;
    JsOmObj head{};
    void* rec = nullptr;
    ASSERT_EQ(JkMemAlloc(32, &rec), 0);
    // The old record is taken as the first 32 bytes of today's structure, so the fields set above
    // must stay within that prefix.
    std::memcpy(rec, &old, 32);
    head.record = rec;
    head.size = 32;
    head.revision = static_cast<uint8_t>(c.rev);
    ASSERT_EQ(CdNumRevise(0, &head), 0) << c.rev;
    // The record grows from 32 to 40 bytes, so the block may have been replaced. From here on it
    // is reached through head.record, not through rec, and it is freed that way too.
    const auto* r = static_cast<const JsCdNum*>(head.record);
    EXPECT_EQ(head.size, 40);
    EXPECT_EQ(head.revision, kCdNumRevision);
    EXPECT_EQ(r->value, 2.0);
    EXPECT_EQ(r->subClass, c.sub);
    EXPECT_EQ(r->inData, c.inData);
    EXPECT_EQ(r->unit, -1);
    JkMemFree(&head.record);
  }
}

TEST_F(InputTest, SingleObjectReadsAsListOfOne) {
  const int n = Num(1, 4.0);
  Set(1, n);
  int count = -1;
  int* a = nullptr;
  ASSERT_EQ(JkInpList(data, 1, &count, &a), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(a[0], n);
  // The array belongs to the caller, even when it holds a single index.
  JkMemFree(&a);
  EXPECT_EQ(JkInpIdx(data, 1), n);
  EXPECT_EQ(JkInpClass(data, 1), kCdNumClass);
  EXPECT_EQ(JkInpIdx(data, 2), -1);
  int idx = 0;
  // An empty field is reported in two ways: the index reader returns -1 as its value, while this
  // one returns status 1.
  EXPECT_EQ(JkInpItem(data, 2, &idx), 1);
}

TEST_F(InputTest, SecondAppendMakesGroupReadFromFieldObject) {
  const int a = Num(1, 1), b = Num(1, 2), c = Num(1, 3);
  EXPECT_EQ(JkLogIdx_Append(data, 1, a), 0);
  // The first append stores the object itself. No group exists yet, as the check on `a` confirms.
  EXPECT_EQ(JkInpIdx(data, 1), a);
  int isGrp = 0;
  JsObjHandle ha{a, nullptr, 0};
  ASSERT_EQ(OmBinObjIsGrp(doc->activeBin, &ha, &isGrp), 0);
  EXPECT_EQ(isGrp, 0);
  EXPECT_EQ(JkLogIdx_Append(data, 1, b), 0);
  // The second append turns the object already in the field into a group member, so the same
  // handle now answers differently.
  ASSERT_EQ(OmBinObjIsGrp(doc->activeBin, &ha, &isGrp), 0);
  EXPECT_NE(isGrp, 0);
  EXPECT_EQ(JkLogIdx_Append(data, 1, c), 0);
  int count = 0;
  int* arr = nullptr;
  ASSERT_EQ(JkInpList(data, 1, &count, &arr), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ((std::vector<int>{arr[0], arr[1], arr[2]}), (std::vector<int>{a, b, c}));
  JkMemFree(&arr);
  // The iterator: three objects, then the end.
  JsInpItr it{};
  ASSERT_EQ(JkInpItrInit(data, 1, &it), 0);
  std::vector<int> got;
  int idx = 0;
  while (JkInpItrItem(&it, &idx) == 0) got.push_back(idx);
  EXPECT_EQ(got, (std::vector<int>{a, b, c}));
  // At the end the iterator also sets the index to -1, so the last object is not left in it.
  EXPECT_EQ(idx, -1);
  // The count is a running total of the objects handed out. Asking again after the end, as below,
  // still gives -1.
  EXPECT_EQ(it.count, 3);
  EXPECT_EQ(JkInpItrItem(&it, &idx), -1);
  // Integer list of the group.
  int* ints = nullptr;
  ASSERT_EQ(JkInpIntList_ActBin(data, 1, &count, &ints), 0);
  // These are the values of the member numbers, read as integers, and not their object indices.
  EXPECT_EQ((std::vector<int>{ints[0], ints[1], ints[2]}), (std::vector<int>{1, 2, 3}));
  JkMemFree(&ints);
}

TEST_F(InputTest, GroupWithHeadOnEmptyField) {
  const int a = Num(1, 5);
  // With the last argument 1, even a first append makes a group. The field then holds a separate
  // head object, and `a` is only a member of it.
  EXPECT_EQ(JkLogIdx_Append_ActBin(data, 2, a, 1), 0);
  const int head = JkInpIdx(data, 2);
  EXPECT_GE(head, 1);
  EXPECT_NE(head, a);
  int in = 0;
  ASSERT_EQ(OmObjInGrpIdx(a, head, &in), 0);
  EXPECT_NE(in, 0);
}

TEST_F(InputTest, IteratorEmptyAndNull) {
  JsInpItr it{};
  int idx = 0;
  ASSERT_EQ(JkInpItrInit(data, 3, &it), 0);
  EXPECT_EQ(JkInpItrItem(&it, &idx), -1);
  EXPECT_EQ(idx, -1);
  // Starting with no list at all is accepted too: the positions become -1 and the count 0, so the
  // first step reports the end.
  ASSERT_EQ(JkInpItrInit(0, 0, &it), 0);
  EXPECT_EQ((std::vector<int>{it.data, it.field, it.start, it.first, it.next, it.count}),
            (std::vector<int>{-1, -1, -1, -1, -1, 0}));
  EXPECT_EQ(JkInpItr_ActBin(&it, &idx), -1);
  // A null iterator gives 1, while the end of the objects gives -1. A loop that only tests for
  // non-zero cannot tell the two apart.
  EXPECT_EQ(JkInpItr_ActBin(nullptr, &idx), 1);
  const int s = Str("one");
  // This form starts from an object instead of a field. The string is in no group, so it is the
  // only item.
  ASSERT_EQ(JkInpItrListInit(s, &it), 0);
  EXPECT_EQ(JkInpItr_ActBin(&it, &idx), 0);
  EXPECT_EQ(idx, s);
  EXPECT_EQ(JkInpItr_ActBin(&it, &idx), -1);
  ASSERT_EQ(JkInpItrZero(&it), 0);
  // Zeroing is not the same as starting on nothing, which leaves -1 here.
  EXPECT_EQ(it.data, 0);
}

TEST_F(InputTest, IntegerTruncatesTowardZero) {
  struct Case {
    double v;
    int want;
  };
  // A value beyond the integer range gives the lowest integer whatever its sign: 3e10 becomes
  // INT32_MIN. CdNumGetInt differs, as it clamps to the nearer limit.
  for (const Case& c : {Case{2.9, 2}, Case{-2.9, -2}, Case{3e10, INT32_MIN}, Case{-0.5, 0}}) {
    Set(1, Num(kCdNumPlain, c.v));
    int v = 77;
    EXPECT_EQ(JkInpInt(data, 1, &v), 0) << c.v;
    EXPECT_EQ(v, c.want) << c.v;
    int w = 77;
    EXPECT_EQ(JkInpInt_ActBin(data, 1, &w), 0);
    EXPECT_EQ(w, c.want);
  }
}

TEST_F(InputTest, WrongSubClassRaises16WithMessage) {
  Set(1, Num(kCdNumDist, 1.5));
  int v = 0;
  // A length is no valid integer input. The message names the field number and the expected kind.
  EXPECT_EQ(JkInpInt(data, 1, &v), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrInpNumKind), 1);
  EXPECT_EQ(DbLoggedText(kDbErrInpNumKind), std::string("Input 1 must be of the kind ") + JkMsg(JkDbMsgID(), 169));
  double d = 0;
  EXPECT_EQ(JkInpDst(data, 1, &d), 0);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(JkInpDstWeak(data, 1, &d), 0);
  EXPECT_EQ(JkInpAng(data, 1, &d), 1);
  EXPECT_EQ(DbLoggedText(kDbErrInpNumKind), std::string("Input 1 must be of the kind ") + JkMsg(JkDbMsgID(), 168));
  // The weak angle reader accepts only angles with count 0, the listed kinds besides.
  EXPECT_EQ(JkInpAngWeak(data, 1, 0, nullptr, &d), 1);
  const int dist[] = {kCdNumDist};
  EXPECT_EQ(JkInpAngWeak(data, 1, 1, dist, &d), 0);
  Set(2, Num(kCdNumPlain, 4.0));
  // The weak length reader takes a plain number as well as a length.
  EXPECT_EQ(JkInpDstWeak(data, 2, &d), 0);
  EXPECT_EQ(d, 4.0);
  // The log is cleared so that the zero count below speaks for the empty field alone.
  JkErrTestClear();
  EXPECT_EQ(JkInpNum(data, 3, &d), 1);  // empty field: no message
  EXPECT_EQ(DbLoggedCount(kDbErrInpNumKind), 0);
}

TEST_F(InputTest, ColourAndFloatDefaults) {
  float rgb[3] = {-1, -1, -1};
  // An empty field takes the default. The lowest byte is red and the next green, each divided by
  // 255, so 0x0000FF00 gives 0, 1, 0.
  JkInpClr_ActBin(data, 1, 0x0000FF00, rgb);
  EXPECT_EQ((std::vector<float>{rgb[0], rgb[1], rgb[2]}), (std::vector<float>{0.0f, 1.0f, 0.0f}));
  // The colour is stored as the value of a number, here 255. The colour reader turns it into red,
  // while the float reader below returns it as 255.
  Set(1, Num(1, 0x000000FF));
  JkInpClr_ActBin(data, 1, 0x0000FF00, rgb);
  EXPECT_EQ((std::vector<float>{rgb[0], rgb[1], rgb[2]}), (std::vector<float>{1.0f, 0.0f, 0.0f}));
  float f = 0;
  JkInpFlt_ActBin(data, 2, 2.5f, &f);
  EXPECT_EQ(f, 2.5f);
  JkInpFlt_ActBin(data, 1, 2.5f, &f);
  EXPECT_EQ(f, 255.0f);
}

TEST_F(InputTest, StringExactlySizeRaises48AndCuts) {
  EXPECT_EQ(JkLogStr(data, 1, "abcd"), 0);
  char out[4] = "zz";
  // "abcd" needs five bytes with its terminator, so a size of 4 keeps only "abc". The status is
  // still 0: only the logged message tells that the text was cut.
  EXPECT_EQ(JkInpStr(data, 1, 4, out), 0);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(DbLoggedCount(kDbErrInpStrLong), 1);
  char big[8];
  EXPECT_EQ(JkInpStr(data, 1, 8, big), 0);
  EXPECT_STREQ(big, "abcd");
  EXPECT_EQ(DbLoggedCount(kDbErrInpStrLong), 1);
  EXPECT_EQ(JkInpStr(data, 2, 8, big), 1);
  // On failure the buffer is emptied, so the text of the previous read does not linger.
  EXPECT_STREQ(big, "");
  char* dup = nullptr;
  // The copy is allocated for the caller, who frees it. A failed read hands out null instead.
  ASSERT_EQ(JkInpStrDup(data, 1, &dup), 0);
  EXPECT_STREQ(dup, "abcd");
  JkMemFree(&dup);
  Set(2, Num(1, 1.0));
  EXPECT_EQ(JkInpStrDup(data, 2, &dup), 1);
  EXPECT_EQ(dup, nullptr);
  EXPECT_EQ(JkInpStr(data, 2, 8, big), 1);  // a number has no string form
}

TEST_F(InputTest, AnObjectNameIsTheFieldsTextOrTheTargetsDefault) {
  ASSERT_EQ(JkLogStr(data, 1, "Boss"), 0);
  char name[32] = "junk";
  EXPECT_EQ(JkInpObjName(data, 1, 3, name), 0);
  EXPECT_STREQ(name, "Boss");
  // Without a target there is no default: the name stays empty and the
  // empty field is not written.
  std::strcpy(name, "junk");
  EXPECT_EQ(JkInpObjName(data, 2, 3, name), 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(JkInpIdx(data, 2), kJkInpNone);
  std::strcpy(name, "junk");
  EXPECT_EQ(JkInpObjName(data, -1, 3, name), 0);  // the target's default alone
  EXPECT_STREQ(name, "");
  // A null buffer is refused even though the field has a text.
  EXPECT_EQ(JkInpObjName(data, 1, 3, nullptr), 1);
}

TEST_F(InputTest, RewriteStoresThenDeletesOld) {
  ASSERT_EQ(JkLogStr(data, 1, "old"), 0);
  const int old = JkInpIdx(data, 1);
  // Writing again makes a new string object and does not change the old one in place. An index
  // taken from the field before the write is dead afterwards.
  ASSERT_EQ(JkLogStr(data, 1, "new"), 0);
  const int now = JkInpIdx(data, 1);
  EXPECT_NE(now, old);
  EXPECT_FALSE(Alive(old));
  char out[8];
  EXPECT_EQ(JkInpStr(data, 1, 8, out), 0);
  EXPECT_STREQ(out, "new");
  // A failed store (no such record) deletes only the new string.
  const int keep = Str("keep");
  // `keep` is a string and not a list, so the store must fail. Neither the wrong target nor the
  // string stored earlier may suffer from it.
  EXPECT_EQ(JkLogStr(keep, 1, "lost"), 1);
  EXPECT_TRUE(Alive(keep));
  EXPECT_TRUE(Alive(now));
}

TEST_F(InputTest, FailedStoreDeletesOnlyTheNewObject) {
  const int other = Num(1, 1);
  const int fresh = Num(1, 2);
  JsObjHandle notList{other, nullptr, 0};
  // The call takes over the new object even when it fails, so the caller must not use or delete
  // that index afterwards.
  EXPECT_NE(InSetIdx2(&notList, 1, fresh), 0);
  EXPECT_FALSE(Alive(fresh));
  EXPECT_TRUE(Alive(other));
}

TEST_F(InputTest, DeleteClearsThenDeletes) {
  EXPECT_EQ(JkInpDel_ActBin(data, 1), 0);  // empty: nothing
  const int n = Num(1, 1);
  Set(1, n);
  EXPECT_EQ(JkInpDel_ActBin(data, 1), 0);
  int idx = 0;
  // The field stays readable after the delete and gives -1, so no index of a dead object remains
  // in the list.
  ASSERT_EQ(InGetIdx(data, 1, &idx), 0);
  EXPECT_EQ(idx, -1);
  EXPECT_FALSE(Alive(n));
}

TEST_F(InputTest, SlotAndUndoRestored) {
  // A second bin in slot 2 is active; the plain forms work in slot 0.
  JsObjBin* input = doc->bins[0];
  ASSERT_EQ(OmBinSetTarget("other", 2, 0), 0);
  JsObjBin* other = doc->bins[2];
  ASSERT_NE(other, nullptr);
  // The input bin is made active for a moment so that the string is created beside the list that
  // will refer to it.
  doc->activeBin = input;
  doc->activeSlot = 0;
  const int s = Str("v");
  doc->activeBin = other;
  doc->activeSlot = 2;
  doc->undoOn = 1;
  // The list is found although another bin is active. Slot, bin and undo state must all come back
  // as they were.
  EXPECT_EQ(JkLogStr(data, 1, "t"), 0);
  EXPECT_EQ(doc->activeSlot, 2);
  EXPECT_EQ(doc->activeBin, other);
  EXPECT_EQ(doc->undoOn, 1);
  // InSetIdx restores undo but leaves slot 0 active.
  JsObjHandle list{data, nullptr, 0};
  EXPECT_EQ(InSetIdx(&list, 2, s), 0);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, input);
  EXPECT_EQ(doc->undoOn, 1);
  // Slot 0 is still active after InSetIdx, so the form that works in the active bin finds the
  // list.
  EXPECT_EQ(JkInpIdx_ActBin(data, 2), s);
  // The slot is emptied before the bin is closed, so the document does not keep a pointer to a
  // closed bin when it is freed.
  doc->bins[2] = nullptr;
  OmBinClose(&other);
}

int gRefreshCalls = 0;
int gInputHookField = 0;
// Overwrites the stored 1.0 with 9.0. A read that returns 9.0 therefore proves that the refresh
// ran before the value was fetched.
int Refresh(JsObjHandle* h) {
  ++gRefreshCalls;
  static_cast<JsCdNum*>(h->obj->record)->value = 9.0;
  return 0;
}
int InputHook(int, int field, JsObjHandle*) {
  gInputHookField = field;
  return 0;
}

TEST_F(InputTest, ApplicationRefreshesBeforeTheRead) {
  Set(1, Num(1, 1.0));
  auto* base = Ap::Base::instance();
  ASSERT_EQ(base->setFunction(189, &Refresh), 0);
  ASSERT_EQ(base->setFunction(190, &InputHook), 0);
  double v = 0;
  const int rc = JkInpNum(data, 1, &v);
  // The registrations are shared by the whole process, so both are taken out before the checks.
  // The cast gives the null pointer the function type.
  base->setFunction(189, static_cast<ApBaseFunc>(nullptr));
  base->setFunction(190, static_cast<ApBaseFunc>(nullptr));
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(v, 9.0);
  EXPECT_EQ(gRefreshCalls, 1);
  EXPECT_EQ(gInputHookField, 1);
}

}  // namespace

namespace {

TEST_F(InputTest, DamagedRingStopsAtTheGroupCount) {
  const int a = Num(1, 1), b = Num(1, 2), c = Num(1, 3);
  ASSERT_EQ(JkLogIdx_Append(data, 1, a), 0);
  ASSERT_EQ(JkLogIdx_Append(data, 1, b), 0);
  ASSERT_EQ(JkLogIdx_Append(data, 1, c), 0);
  // The last member points back into the ring past its first object.
  JsObjHandle hc{c, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hc), 0);
  // The ring now runs a, b, c, b, c and so on. A walk that only waits to come back to `a` would
  // never end.
  hc.obj->grpNext = b;
  int count = 0;
  int* arr = nullptr;
  // The manager cannot count a damaged ring: the read fails and hands out
  // nothing; the iterator ends after the field's own object.
  EXPECT_EQ(JkInpList(data, 1, &count, &arr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
  JsInpItr it{};
  ASSERT_EQ(JkInpItrInit(data, 1, &it), 0);
  int idx = 0;
  // The step limit keeps the test itself from hanging should the iterator fail to stop.
  int steps = 0;
  while (JkInpItrItem(&it, &idx) == 0 && steps < 10) ++steps;
  EXPECT_EQ(steps, 1);
}

TEST_F(InputTest, CreateTwoAndTheIntegerValue) {
  const int n = NumOf(-2.7, 5);
  const JsCdNum r = Rec(n);
  EXPECT_EQ(r.value, -2.7);
  EXPECT_EQ(r.subClass, kCdNumDist);
  EXPECT_EQ(r.inData, 5);
  EXPECT_EQ(r.unit, 2);
  // A number created this way has 0 in its unused text, point and dimension words, while detaching
  // writes -1 to the text. Both values mean that there is no object.
  EXPECT_EQ(r.text, 0);
  EXPECT_EQ(r.point, 0);
  EXPECT_EQ(r.dim, 0);
  EXPECT_EQ(r.shown, 0);
  EXPECT_EQ(CdNumGetInt(n), -2);
  const struct {
    double v;
    int i;
  } cases[] = {{2.9, 2},
               {std::numeric_limits<double>::quiet_NaN(), 0},
               {1e300, std::numeric_limits<int>::max()},
               {-1e300, std::numeric_limits<int>::min()}};
  for (const auto& c : cases) {
    ASSERT_EQ(CdNumSetValII(n, c.v), 0);
    EXPECT_EQ(CdNumGetInt(n), c.i) << c.v;
  }
  // An object that is no number gives 0 as well, so the result alone does not tell it from a
  // number with value 0.
  EXPECT_EQ(CdNumGetInt(Str("s")), 0);
}

TEST_F(InputTest, SettersWriteANumberAndNothingElse) {
  const int n = NumOf(1.0);
  const int s = Str("s");
  const int sCls = OmBinObjClassIdx(doc->activeBin, s);
  JsObjHandle list{data, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&list, n, 1, 2), 0);
  ASSERT_EQ(OmIdxListSet(&list, s, 2, 2), 0);
  EXPECT_EQ(CdNumSetUnit(data, 1, 7), 0);
  EXPECT_EQ(CdNumGetUnit(n), 7);
  EXPECT_EQ(CdNumSetUnit(data, 2, 7), 1);
  // An empty field is refused just like a field that holds another class.
  EXPECT_EQ(CdNumSetUnit(data, 3, 7), 1);
  EXPECT_EQ(CdNumSetSubClass(4, n), 0);
  EXPECT_EQ(Rec(n).subClass, 4);
  EXPECT_EQ(CdNumSetSubClass(4, s), 1);
  EXPECT_EQ(CdNumSetVal(n, 3.5), 0);
  EXPECT_EQ(Rec(n).value, 3.5);
  // Unlike the subclass setter, this one returns 0 for a string and leaves the object's class
  // alone. Its status does not tell whether a value was written.
  EXPECT_EQ(CdNumSetVal(s, 3.5), 0);
  EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, s), sCls);
  // Undo is switched on so that the last setter can be seen to leave it on.
  doc->undoOn = 1;
  EXPECT_EQ(CdNumSetValIIPrj(n, 4.5), 0);
  EXPECT_EQ(Rec(n).value, 4.5);
  EXPECT_EQ(doc->undoOn, 1);
  // Only a point object (class 78) can show the number.
  JsObjHandle h{n, nullptr, 0};
  EXPECT_EQ(CdNumSetPntIdx(&h, s), 1);
  EXPECT_EQ(Rec(n).point, 0);
}

TEST_F(InputTest, InputDataMessageGivesOrDeletesTheLink) {
  const int in = Str("input");
  const int n = NumOf(1.0, in);
  int32_t out[3] = {-9, -9, -9};
  EXPECT_EQ(Send(n, kOmMethodData, out), 0);
  EXPECT_EQ(out[0], in);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 0);
  // The same message with a null pointer deletes the linked object and sets the link to -1, so the
  // link has to be asked for first.
  EXPECT_EQ(Send(n, kOmMethodData, nullptr), 0);
  EXPECT_EQ(Rec(n).inData, -1);
  EXPECT_FALSE(Alive(in));
}

TEST_F(InputTest, DetachDropsTextReferenceAndInputData) {
  const int n = NumOf(1.0, -1, "t");
  const int text = Rec(n).text;
  ASSERT_GE(text, 1);
  // The number survives, but it owned its text: the text object is deleted along with the link.
  EXPECT_EQ(Send(n, kOmMethodUnlink, nullptr), 0);
  const JsCdNum r = Rec(n);
  EXPECT_EQ(r.text, -1);
  EXPECT_EQ(r.ref, -1);
  EXPECT_EQ(r.refParam, 0);
  EXPECT_EQ(r.inData, -1);
  EXPECT_FALSE(Alive(text));
}

TEST_F(InputTest, ACopyRemapsTheLinksAndANegativeDimension) {
  const int n = NumOf(1.0, -1, "t");
  const int text = Rec(n).text;
  const int m = NumOf(2.0);
  {
    JsObjHandle h{n, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    // A dimension stored negative: the text's index, which the copy carries.
    static_cast<JsCdNum*>(h.obj->record)->dim = -text;
    JsObjHandle g{m, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&g), 0);
    // A dimension of -1 means none. It must not be taken for a negated link to object 1, so the
    // copy keeps it unchanged.
    static_cast<JsCdNum*>(g.obj->record)->dim = -1;
  }
  int copy = -1;
  ASSERT_EQ(OmCopyData(0, n, 0, &copy), 0);
  const JsCdNum c = Rec(copy);
  ASSERT_GE(c.text, 1);
  EXPECT_NE(c.text, text);
  // The negated link follows the copied text. If text 12 were copied as 20, the dimension would go
  // from -12 to -20.
  EXPECT_EQ(c.dim, -c.text);
  int copy2 = -1;
  ASSERT_EQ(OmCopyData(0, m, 0, &copy2), 0);
  EXPECT_EQ(Rec(copy2).dim, -1);
}

TEST_F(InputTest, TheValueMessageGivesValueKindAndUnit) {
  const int n = NumOf(2.5);
  JsObjNumRec r{};
  r.pad = -7;
  ASSERT_EQ(Send(n, kOmMethodNum, &r), 0);
  EXPECT_EQ(r.value, 2.5);
  EXPECT_EQ(r.kind, kCdNumDist);
  // The unit comes back in the word named pad, here replacing the -7 set before the call.
  EXPECT_EQ(r.pad, 2);
  // Without a unit the word stays.
  JsObjHandle h{};
  ASSERT_EQ(CdNumCreate2(kCdNumAng, 1.5, -1, -1, &h), 0);
  JsObjNumRec q{};
  q.pad = -7;
  ASSERT_EQ(Send(h.idx, kOmMethodNum, &q), 0);
  EXPECT_EQ(q.kind, kCdNumAng);
  EXPECT_EQ(q.pad, -7);
}

}  // namespace
