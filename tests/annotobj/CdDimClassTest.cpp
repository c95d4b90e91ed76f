// The dimension class (77): the stored size by revision, the upgrade of
// older layouts, the reader and writer, the integrity check and the
// attributes by code, through the object manager's messages.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "annot/CdDim.h"
#include "access/CdDispIdx.h"
#include "annotobj/CdDimClass.h"
#include "access/CdObjMat.h"
#include "access/CdRename.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "entity/CdMat.h"
#include "curve/CdCop2.h"
#include "core/JkMem.h"
#include "feature/CdFixIdx.h"
#include "font/FontNames.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "feature/CdObjGeneric.h"

namespace {

// Stores dimension records as raw bytes at a chosen revision, so that old layouts can be laid out
// by offset, and drives the class through the messages the object manager sends.
class DimClassTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    // The class has to be registered after the base set-up and before the first object of class 77
    // is added. TearDown goes the other way round.
    CdDimClassSetup();
  }
  void TearDown() override {
    OmClassesClear();
    ClassObjTest::TearDown();
  }
  // An object of class 77 holding the bytes at the stored revision.
  int AddAt(const void* rec, size_t bytes, int revision) {
    // The revision goes into the head's class word, and the size is the caller's. Nothing here
    // checks that the two agree, which the test of a short record makes use of.
    JsOmAddHead head =
        TestAddHead(const_cast<void*>(rec), bytes, OmClassWord(kCdClsDim, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  int AddDim(const JsCdDim& r) { return AddAt(&r, sizeof r, kCdDimRevision); }
  // Looked up again on each call, because an upgrade can enlarge the record from 304 to 528 bytes.
  // Do not keep a pointer from before an upgrade.
  JsCdDim* Dim(int idx) { return static_cast<JsCdDim*>(Head(idx)->record); }
  // A current record as a new dimension holds it.
  static JsCdDim Fresh(int type) {
    // The links are set to -1, meaning none, since a zeroed link would be index 0. The host is not
    // in the list and stays 0.
    JsCdDim r{};
    r.type = static_cast<int16_t>(type);
    for (int32_t* w : {&r.mat, &r.disp, &r.pnts, &r.datGrp, &r.ftr, &r.ftr2, &r.link95, &r.text, &r.styleId, &r.infoGrp,
                       &r.link251, &r.stack, &r.assocDim})
      *w = -1;
    // Inside the range above 0 and up to 1 that the integrity check accepts, so the check leaves a
    // fresh record unchanged.
    r.reals[kCdDimRealTolScale] = 0.7f;
    return r;
  }
  template <class T>
  static void Put(std::vector<uint8_t>& b, int off, T v) {
    // memcpy because the offset need not be aligned for T. The caller keeps off + sizeof(T) within
    // the buffer.
    std::memcpy(b.data() + off, &v, sizeof v);
  }
  // A negative code reads a field and a positive one sets it. The code is also an output: it comes
  // back as 0 when the request names no field or one that cannot be set.
  int Var(int idx, int32_t* code, void* data) { return Send(idx, kOmMethodVar, code, data); }
  // The dump of an object as text, "" when it fails.
  std::string DumpText(int idx) {
    FILE* f = std::tmpfile();
    if (!f) return "";
    const int st = Send(idx, kOmMethodDump, f, nullptr);
    // Between writing a stream and reading it the position has to be reset, otherwise the first
    // read would start at the end of the dump.
    std::rewind(f);
    std::string text;
    // The character stays an int until it has been compared with EOF; as a char, a 0xff byte could
    // be mistaken for the end.
    for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f)) text.push_back(static_cast<char>(ch));
    std::fclose(f);
    return st == 0 ? text : "";
  }
  // The active bin saved and loaded again through the reader and writer;
  // null when either fails.
  JsObjBin* SavedAndLoaded() {
    // The caller owns the returned bin and closes it with OmBinClose. The saved bytes are freed
    // here whether or not the load succeeded.
    void* bytes = nullptr;
    size_t size = 0;
    if (OmBinSaveMem(Bin(), &bytes, &size) != 0) return nullptr;
    std::strcat(Bin()->name, "~");
    JsObjBin* back = nullptr;
    const int st = OmBinLoadMem(bytes, size, "dim.bin", &back);
    JkMemFree(&bytes);
    return st == 0 ? back : nullptr;
  }
};

TEST_F(DimClassTest, TheHeadAndTheStoredSizeOfEveryRevision) {
  EXPECT_EQ(kCdDimHeadWord, OmClassWord(kCdClsDim, kCdDimRevision));
  EXPECT_EQ(kCdDimRecSize, 528);
  // One entry for each revision from 0 to 13: 304 bytes up to revision 2, then 312, 320, 352 and
  // 432, and 528 from revision 7 on. A higher kCdDimRevision needs a further entry, because the
  // loop below runs up to it.
  const int sizes[] = {304, 304, 304, 312, 320, 352, 432, 528, 528, 528, 528, 528, 528, 528};
  for (int rev = 0; rev <= kCdDimRevision; ++rev) EXPECT_EQ(CdDimRecSizeOf(rev), sizes[rev]) << rev;
  // Message 9 names the class.
  JsObjMsg name;
  JsObjMsgInit(&name, kOmMethodClassName);
  const int any = AddDim(Fresh(1));
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), any, &name), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(name.arg2), JkMsg(JkDbMsgID(), 177));
  // Message 0 answers by the object's revision.
  std::vector<uint8_t> six(432, 0);
  const int idx = AddAt(six.data(), six.size(), 6);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
  // The size comes back in the message's method field, overwriting the message number, so the
  // block has to be initialised again before another send.
  EXPECT_EQ(m.method, 432u);
}

// Values are placed at their old offsets and looked for in the new members. Links the old layout
// did not have must come out as -1, not as the zeros of the added bytes.
TEST_F(DimClassTest, ARevisionTwoRecordGrowsWithAFreshIdentifierAndItsFontNames) {
  std::vector<uint8_t> old(304, 0);
  Put<int32_t>(old, 104, 11);      // the host, now word 0
  Put<int32_t>(old, 124, 12);      // the datum group, now word 20
  Put<int16_t>(old, 144, 31);      // the type
  old[165] = 2;                    // the font number
  Put<double>(old, 32, 2.5);       // the value
  // The last four bytes of the 304-byte record.
  Put<int32_t>(old, 300, 0x1234);  // the first identifier word
  std::memcpy(old.data(), "D7", 3);
  const int idx = AddAt(old.data(), old.size(), 2);
  JsOmObj* head = Head(idx);
  ASSERT_EQ(CdDimRevise(0, head), 0);
  EXPECT_EQ(head->revision, kCdDimRevision);
  EXPECT_EQ(head->size, 528);
  EXPECT_EQ(head->flags & 0x3, 0x3);
  // Taken after the upgrade, when the record has its new size.
  const JsCdDim& r = *Dim(idx);
  EXPECT_EQ(r.host, 11);
  EXPECT_EQ(r.datGrp, 12);
  EXPECT_EQ(r.type, 31);
  EXPECT_EQ(r.value, 2.5);
  EXPECT_STREQ(r.name, "D7");
  EXPECT_EQ(r.link95, -1);
  EXPECT_EQ(r.info52, -1);
  EXPECT_EQ(r.styleId, -1);
  EXPECT_EQ(r.fontType, 1);
  // The old identifier is not carried over: 0x1234 with a zero second word must be gone.
  EXPECT_FALSE(r.uid.id0 == 0x1234 && r.uid.id1 == 0);
  // The old record kept a font number and the new one keeps names, so number 2 is looked up here
  // and expected for both fonts.
  char font[37] = {};
  fnNum2Name(2, font, sizeof font);
  EXPECT_STREQ(r.font, font);
  EXPECT_STREQ(r.font2, font);
  EXPECT_EQ(r.textStyle, -2);
  // Upgraded once: a second call changes nothing.
  ASSERT_EQ(CdDimRevise(0, head), 0);
  EXPECT_EQ(Dim(idx)->textStyle, -2);
}

TEST_F(DimClassTest, ARevisionNineRecordKeepsItsLateFieldsAndMovesTheTypeAndFloats) {
  std::vector<uint8_t> old(528, 0);
  // Each byte holds its own offset, so a block moved by even one byte no longer matches.
  for (int k = 149; k <= 190; ++k) old[static_cast<size_t>(k)] = static_cast<uint8_t>(k);
  Put<int32_t>(old, 60, -2);
  Put<int32_t>(old, 64, 21);
  Put<int32_t>(old, 68, 22);
  Put<int16_t>(old, 192, 44);
  Put<float>(old, 196, 1.25f);
  Put<float>(old, 204, 0.5f);  // the tolerance text height scale, now at 208
  Put<float>(old, 296, 9.0f);  // now float 300
  Put<int32_t>(old, 320, 5);   // the text style word
  std::memcpy(old.data() + 324, "Mono", 5);
  const int idx = AddAt(old.data(), old.size(), 9);
  ASSERT_EQ(CdDimRevise(0, Head(idx)), 0);
  const JsCdDim& r = *Dim(idx);
  // The members in this range are compared as raw bytes, because they are expected at the same
  // offsets as before.
  const auto* b = reinterpret_cast<const uint8_t*>(&r);
  for (int k = 149; k <= 190; ++k) EXPECT_EQ(b[k], k) << k;
  // The words at 60, 64 and 68 are expected in state, infoGrp and link251, the type from 192 in
  // its new place, and the float from 196 at the start of reals.
  EXPECT_EQ(r.state, -2);
  EXPECT_EQ(r.infoGrp, 21);
  EXPECT_EQ(r.link251, 22);
  EXPECT_EQ(r.type, 44);
  EXPECT_EQ(r.reals[0], 1.25f);
  EXPECT_EQ(r.reals[kCdDimRealTolScale], 0.5f);
  EXPECT_EQ(r.sizes2[3], 9.0f);
  EXPECT_EQ(r.textStyle, 5);
  EXPECT_STREQ(r.font, "Mono");
  // The old layout held no stack: none, not index 0.
  EXPECT_EQ(r.stack, -1);
  EXPECT_EQ(r.assocDim, -1);
}

// Type 1 at revision 11 loses its leader, stack and extension angle, and gets a tolerance scale of
// 1 and font type 1. The record already has its full size, so this is about values and not layout.
TEST_F(DimClassTest, TheLinearFixUpsBelowRevisionTwelve) {
  JsCdDim r = Fresh(1);
  auto* b = reinterpret_cast<uint8_t*>(&r);
  b[140] = b[141] = 7;
  b[108] = 4;
  r.leader = 3;
  r.stack = 5;
  r.extAngle = 30.0f;
  r.fontType = 0;
  const int idx = AddAt(&r, sizeof r, 11);
  ASSERT_EQ(CdDimRevise(0, Head(idx)), 0);
  const JsCdDim& u = *Dim(idx);
  const auto* ub = reinterpret_cast<const uint8_t*>(&u);
  EXPECT_EQ(ub[140], 0);
  EXPECT_EQ(ub[141], 0);
  EXPECT_EQ(u.leader, 0);
  EXPECT_EQ(u.stack, -1);
  EXPECT_EQ(u.extAngle, 0.0f);
  // Fresh gave 0.7, so the 1 comes from the upgrade.
  EXPECT_EQ(u.reals[kCdDimRealTolScale], 1.0f);
  EXPECT_EQ(u.fontType, 1);
  // A stack of another type at revision 11 is its own.
  JsCdDim s = Fresh(65);
  s.stack = 5;
  const int other = AddAt(&s, sizeof s, 11);
  ASSERT_EQ(CdDimRevise(0, Head(other)), 0);
  EXPECT_EQ(Dim(other)->stack, 5);
}

// With flag 0x10 in the head the upgrade reports success and does nothing. A caller therefore
// cannot take a return of 0 as proof that the record is current.
TEST_F(DimClassTest, AHeadMarkedNotToBeUpgradedIsLeft) {
  std::vector<uint8_t> old(304, 0x5a);
  const int idx = AddAt(old.data(), old.size(), 2);
  JsOmObj* head = Head(idx);
  head->flags |= 0x10;
  ASSERT_EQ(CdDimRevise(0, head), 0);
  EXPECT_EQ(head->revision, 2);
  EXPECT_EQ(head->size, 304);
  EXPECT_EQ(std::memcmp(head->record, old.data(), old.size()), 0);
}

TEST_F(DimClassTest, AShortOldRecordIsRefusedAndKept) {
  // Four bytes fewer than the 304 of revision 2. The size is checked before anything is changed,
  // so size and revision stay as they were.
  std::vector<uint8_t> old(300, 1);
  const int idx = AddAt(old.data(), old.size(), 2);
  EXPECT_EQ(CdDimRevise(0, Head(idx)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(Head(idx)->size, 300);
  EXPECT_EQ(Head(idx)->revision, 2);
}

TEST_F(DimClassTest, TheRecordIsWrittenAndReadBack) {
  JsCdDim r = Fresh(31);
  r.host = 4;
  r.dimNum = 2;
  r.flags = kCdDimConfigured;
  r.useText = 1;
  r.layer = 9;
  r.weak = 1;
  r.qtyPlace = 3;
  r.reserved308[3] = 4.5f;
  r.textStyle = -3;
  std::memcpy(r.font, "Sans", 5);
  std::memcpy(r.font2, "Kanji", 6);
  // The 32 characters fill the field and leave no room for a terminator; a reader that looks for
  // one would run on into the next member.
  std::memcpy(r.name, "abcdefghijklmnopqrstuvwxyz012345", 32);  // all 32 characters
  r.uid = JsUid{7, 8, 9};
  r.value = 1.5;
  r.nums[7] = -2.0;
  r.wire = JsWireAt{1, 2, 3, 0xff};
  const int idx = AddDim(r);
  JsObjBin* back = SavedAndLoaded();
  ASSERT_NE(back, nullptr);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(back, idx, &h), 0);
  ASSERT_EQ(h.obj->size, 528);
  const JsCdDim& got = *static_cast<const JsCdDim*>(h.obj->record);
  // Compares up to the end of the wire attributes; what lies behind them in the record is not part
  // of this check.
  EXPECT_EQ(std::memcmp(&got, &r, offsetof(JsCdDim, wire) + sizeof(JsWireAt)), 0);
  OmBinClose(&back);
}

TEST_F(DimClassTest, TheIntegrityCheckMendsTheToleranceScale) {
  struct Case {
    float scale, want;
  };
  // Accepted are values above 0 and up to 1. So 0 and 1.5 are replaced by 0.7, while 1, the upper
  // limit, and 0.25 stay.
  const Case cases[] = {{0.0f, 0.7f}, {1.5f, 0.7f}, {1.0f, 1.0f}, {0.25f, 0.25f}};
  for (const Case& c : cases) {
    JsCdDim r = Fresh(1);
    r.reals[kCdDimRealTolScale] = c.scale;
    const int idx = AddDim(r);
    EXPECT_EQ(Send(idx, kOmMethodIdxCheck, nullptr, nullptr), 0) << c.scale;
    EXPECT_EQ(Dim(idx)->reals[kCdDimRealTolScale], c.want) << c.scale;
  }
  // A type that is none: counted, nothing mended.
  JsCdDim bad = Fresh(95);
  bad.reals[kCdDimRealTolScale] = 0.0f;
  const int idx = AddDim(bad);
  const int before = JgDbObjErrCount;
  EXPECT_EQ(Send(idx, kOmMethodIdxCheck, nullptr, nullptr), 0);
  // An impossible type is counted and logged, yet the check returns 0. The scale of 0, which would
  // be mended in a valid record, stays.
  EXPECT_EQ(JgDbObjErrCount, before + 1);
  EXPECT_EQ(DbLoggedCount(kDbErrCorruptObj), 1);
  EXPECT_EQ(Dim(idx)->reals[kCdDimRealTolScale], 0.0f);
}

// The code decides what data points to: here a double for 72, two words for 371, a byte for 324,
// and a word for 90 and 152. The caller has to pass storage of that size.
TEST_F(DimClassTest, AttributesByCode) {
  JsCdDim r = Fresh(48);
  r.value = 0.25;
  r.disp = 17;
  r.info52 = 6;
  r.overrideMode = 2;
  const int idx = AddDim(r);
  // An unknown code is no error: the call returns 0 and puts 0 in the code.
  int32_t code = 400;
  int32_t word = 1;
  EXPECT_EQ(Var(idx, &code, &word), 0);
  EXPECT_EQ(code, 0);
  code = -72;
  double v = 0;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(v, 0.25);
  code = -371;
  int32_t pair[2] = {0, 0};
  EXPECT_EQ(Var(idx, &code, pair), 0);
  // The first word tells that there is a display index and the second is the index, 17.
  EXPECT_EQ(pair[0], 1);
  EXPECT_EQ(pair[1], 17);
  // A get-only code is not set.
  code = 152;
  word = 9;
  EXPECT_EQ(Var(idx, &code, &word), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Dim(idx)->info52, 6);
  code = -324;
  uint8_t byte = 0;
  EXPECT_EQ(Var(idx, &code, &byte), 0);
  EXPECT_EQ(byte, 2);
  // Set and read back; the value of an angle type is given in degrees.
  code = 90;
  word = 3;
  EXPECT_EQ(Var(idx, &code, &word), 0);
  EXPECT_EQ(Dim(idx)->dimNum, 3);
  code = 72;
  v = 90.0;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  // Type 48 is an angle. The set turns degrees into radians, 90 * pi / 180 = 1.5708, while the
  // read further up gave the stored 0.25 unconverted.
  EXPECT_DOUBLE_EQ(Dim(idx)->value, 1.5707963267948966);
  // Display 371 is set only with a non-zero first word.
  code = 371;
  int32_t none[2] = {0, 44};
  EXPECT_EQ(Var(idx, &code, none), 0);
  EXPECT_EQ(Dim(idx)->disp, 17);
}

// The stored name has no terminator, so the name method has to stop at 32 characters and supply
// one for the text it hands out.
TEST_F(DimClassTest, TheNumberAndTheNameOfThirtyTwoCharacters) {
  JsCdDim r = Fresh(52);
  r.value = 0.5;
  r.ftr = 3;
  std::memcpy(r.name, "abcdefghijklmnopqrstuvwxyz012345", 32);
  const int idx = AddDim(r);
  JsObjNumRec num{};
  ASSERT_EQ(Send(idx, kOmMethodNum, nullptr, &num), 0);
  EXPECT_EQ(num.value, 0.5);
  EXPECT_EQ(num.kind, 3);
  JsOmName name{};
  ASSERT_EQ(Send(idx, kOmMethodName, nullptr, &name), 0);
  const char* text = OmNameGet(&name);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "abcdefghijklmnopqrstuvwxyz012345");
}

TEST_F(DimClassTest, TheHostTheFeatureAndTheDimensionality) {
  JsCdDim r = Fresh(1);
  r.mat = 5;
  const int idx = AddDim(r);
  int32_t dim = 0;
  ASSERT_EQ(Send(idx, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
  // The override mode outweighs the matrix: the dimensionality goes from 3 to 2 although mat is
  // still set.
  Dim(idx)->overrideMode = 2;
  ASSERT_EQ(Send(idx, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 2);
  // No object with index 12 is made here; setting the host stores the index, and the get returns
  // it.
  JsObjHandle host{12, nullptr, 0};
  ASSERT_EQ(Send(idx, kOmMethodSetParent, &host, nullptr), 0);
  JsObjHandle got{};
  ASSERT_EQ(Send(idx, kOmMethodParent, nullptr, &got), 0);
  EXPECT_EQ(got.idx, 12);
  const int32_t ftr = 8;
  ASSERT_EQ(Send(idx, kOmMethodSetFeature, &ftr, nullptr), 0);
  int32_t gotFtr = 0;
  ASSERT_EQ(Send(idx, kOmMethodFeature, nullptr, &gotFtr), 0);
  EXPECT_EQ(gotFtr, 8);
  // Method 42 replaces the matrix index.
  const int32_t mat = 11;
  ASSERT_EQ(Send(idx, kOmMethodSetMatIdx, &mat, nullptr), 0);
  EXPECT_EQ(Dim(idx)->mat, 11);
  int ftrOut = 0;
  JsObjHandle h{idx, nullptr, 0};
  // The last output may be null when the caller does not need it.
  ASSERT_EQ(CdDimInqFtr(&h, &ftrOut, nullptr), 0);
  EXPECT_EQ(ftrOut, 8);
}

// The same adjustments as for type 1, now on type 3 and through saving and loading, with no direct
// call of the upgrade. The object read from the loaded bin is already at the current revision.
TEST_F(DimClassTest, ARevisionElevenRecordIsFixedOnLoad) {
  JsCdDim r = Fresh(3);
  r.stack = 5;
  r.leader = 2;
  r.fontType = 0;
  const int idx = AddAt(&r, sizeof r, 11);
  JsObjBin* back = SavedAndLoaded();
  ASSERT_NE(back, nullptr);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(back, idx, &h), 0);
  EXPECT_EQ(h.obj->revision, kCdDimRevision);
  const JsCdDim& got = *static_cast<const JsCdDim*>(h.obj->record);
  EXPECT_EQ(got.stack, -1);
  EXPECT_EQ(got.leader, 0);
  EXPECT_EQ(got.fontType, 1);
  OmBinClose(&back);
}

TEST_F(DimClassTest, TheGetOnlyCodes) {
  JsCdDim r = Fresh(9);
  r.ftr = 6;
  r.info193 = 4;
  r.flags = kCdDimConfigured;
  r.textInts[139 - 123] = 7;
  const int idx = AddDim(r);
  struct Case {
    int code, want;
  };
  // Code 75: shown with a feature; 220 without a text host: 1 for type 9.
  const Case words[] = {{-75, 1}, {-358, 1}, {-110, 9}, {-222, 6}};
  for (const Case& c : words) {
    // Starts at -5, which none of the cases expects, so an output left unwritten is noticed.
    int32_t code = c.code, v = -5;
    EXPECT_EQ(Var(idx, &code, &v), 0) << c.code;
    // A read that succeeds leaves its code as it was; 0 would mean that it was refused.
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(v, c.want) << c.code;
  }
  // These codes write a single byte, hence a table and an output type of their own.
  const Case bytes[] = {{-220, 1}, {-348, 4}};
  for (const Case& c : bytes) {
    int32_t code = c.code;
    uint8_t v = 99;
    EXPECT_EQ(Var(idx, &code, &v), 0) << c.code;
    EXPECT_EQ(v, c.want) << c.code;
  }
  // A blanked dimension is not shown.
  Dim(idx)->blank = 1;
  int32_t code = -75, v = -5;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(v, 0);
  // Code 0 names no field: nothing happens.
  code = 0;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(code, 0);
}

// A dimension of a text type has its own display object, so the upkeep codes act on that object as
// well as on the dimension.
TEST_F(DimClassTest, TheDisplayUpkeepCodes) {
  int disp = -1;
  ASSERT_EQ(OmDocNullCreate(doc, Bin(), 0, 0, &disp), 0);
  JsCdDim r = Fresh(-1);  // a text type: its own display object
  r.disp = disp;
  const int idx = AddDim(r);
  int32_t code = -1;
  ASSERT_EQ(Send(idx, kOmMethodZeroDisp, &code, nullptr), 0);
  // The dimension and its display object get marks that differ by one, -9456790 and -9456789.
  EXPECT_EQ(Head(idx)->procIdx, -9456790);
  EXPECT_EQ(Head(disp)->procIdx, -9456789);
  code = -2;
  ASSERT_EQ(Send(idx, kOmMethodZeroDisp, &code, nullptr), 0);
  // Code -2 puts the cleared index into the dimension in place of its link to the display object.
  EXPECT_EQ(Dim(idx)->disp, kCdDispIdxCleared);
  // Below 1 nothing is done but for the placeholder code.
  code = -6;
  ASSERT_EQ(Send(idx, kOmMethodZeroDisp, &code, nullptr), 0);
  EXPECT_EQ(Dim(idx)->disp, kCdDispIdxCleared);
}

// The box holds a minimum and a maximum for x, y and z in turn. It starts inverted, so the first
// point sets both ends: the text point (3, 4, 0) gives 3 and 3 for x.
TEST_F(DimClassTest, TheBoxOfATextTypeIsItsTextPointWhileHidingIsOn) {
  JsCdDim r = Fresh(-2);
  r.nums[0] = 3.0;
  r.nums[1] = 4.0;
  const int idx = AddDim(r);
  // A global setting that the cases change; it is put back after the loop.
  const int saved = JgAutoHide;
  struct Case {
    int autoHide, mode;
    int8_t blank;
    bool grows;
  };
  // Modes 3 and 5 add nothing; mode 4 takes a hidden one, but a hidden text
  // point never grows the box.
  const Case cases[] = {{1, 0, 0, true},  {0, 0, 0, false},  {1, 3, 0, false},
                        {1, 5, 0, false}, {1, 0, -1, false}, {1, 4, -1, false}};
  for (const Case& c : cases) {
    JgAutoHide = c.autoHide;
    // A blank of -1 is stored as 255 in the unsigned byte.
    Dim(idx)->wire.last = static_cast<uint8_t>(c.blank);
    double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
    int32_t mode = c.mode;
    ASSERT_EQ(Send(idx, kOmMethodBox, box, nullptr, &mode), 0);
    if (c.grows) {
      EXPECT_EQ(box[0], 3.0);
      EXPECT_EQ(box[1], 3.0);
      EXPECT_EQ(box[2], 4.0);
      EXPECT_EQ(box[5], 0.0);
    } else {
      EXPECT_EQ(box[0], 1e20) << c.autoHide << " " << c.mode << " " << int(c.blank);
    }
  }
  JgAutoHide = saved;
}

TEST_F(DimClassTest, TheSmallSettersTouchOnlyWhatTheyChange) {
  JsCdDim r = Fresh(1);
  r.cache = 5;
  r.flags = kCdDimConfigured | kCdDimAddToVar;
  const int idx = AddDim(r);
  const uint8_t b = 6;
  uint8_t out = 0;
  ASSERT_EQ(Send(idx, kOmMethodLockEdit, &b, &out), 0);
  // The previous value, 0, is handed back while 6 is stored.
  EXPECT_EQ(out, 0);
  EXPECT_EQ(Dim(idx)->byte148, 6);
  int32_t code = 2;  // not the cache-clear code
  ASSERT_EQ(Send(idx, kOmMethodClearDisp, &code, nullptr), 0);
  EXPECT_EQ(Dim(idx)->cache, 5);
  code = 1;
  ASSERT_EQ(Send(idx, kOmMethodClearDisp, &code, nullptr), 0);
  EXPECT_EQ(Dim(idx)->cache, 0);
  code = 4;
  ASSERT_EQ(Send(idx, kOmMethodCfgRequest, &code, nullptr), 0);
  // Request 4 leaves the flags alone. Request 5 takes away kCdDimConfigured and must not disturb
  // kCdDimAddToVar.
  EXPECT_EQ(Dim(idx)->flags, static_cast<uint32_t>(kCdDimConfigured | kCdDimAddToVar));
  code = 5;
  ASSERT_EQ(Send(idx, kOmMethodCfgRequest, &code, nullptr), 0);
  EXPECT_EQ(Dim(idx)->flags, static_cast<uint32_t>(kCdDimAddToVar));
}

// A translation by (dx, dy).
JsMat3 Shift(double dx, double dy) {
  JsMat3 m = JgIdentMat3;
  // The copy brings along the identity's mark, which has to be cleared now that the matrix holds a
  // translation.
  m.ident = 0;
  m.m[0][3] = dx;
  m.m[1][3] = dy;
  return m;
}

TEST_F(DimClassTest, APlacedDimensionTakesTheTransformIntoItsMatrix) {
  // The test creates a matrix object, so the matrix class has to be registered as well.
  CdMatClassSetup();
  JsMat3 frame = Shift(1.0, 2.0);
  JsObjHandle mat{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&frame, -1, &mat), 0);
  JsCdDim r = Fresh(1);
  r.mat = mat.idx;
  const int idx = AddDim(r);
  const JsMat3 by = Shift(10.0, 0.0);
  ASSERT_EQ(Send(idx, kOmMethodXform, &by, nullptr), 0);
  JsMat3 got{};
  ASSERT_EQ(CdObjGetMat(mat.idx, &got), 0);
  // The shift is added to the stored one: 1 + 10 = 11 in x and 2 + 0 = 2 in y. The matrix object
  // is changed in place, so the dimension keeps the same index.
  EXPECT_DOUBLE_EQ(got.m[0][3], 11.0);
  EXPECT_DOUBLE_EQ(got.m[1][3], 2.0);
  EXPECT_EQ(Dim(idx)->mat, mat.idx);
  // A missing transform is refused, not treated as the identity.
  EXPECT_EQ(Send(idx, kOmMethodXform, nullptr, nullptr), 1);
}

TEST_F(DimClassTest, TheNameFollowsARenamedFeature) {
  JsCdDim r = Fresh(1);
  std::memcpy(r.name, "Boss_d1", 8);
  r.nameMode = 2;
  const int idx = AddDim(r);
  CdRenameRec rec{};
  std::strcpy(rec.old2, "Boss");
  std::strcpy(rec.new2, "Rib");
  ASSERT_EQ(Send(idx, kOmMethodUpdName, &rec, nullptr), 0);
  // Only the feature's part of the name is replaced; the "_d1" behind it stays.
  EXPECT_STREQ(Dim(idx)->name, "Rib_d1");
  EXPECT_EQ(rec.count2, 1);
  // Counting mode counts and changes nothing.
  std::strcpy(rec.old2, "Rib");
  std::strcpy(rec.new2, "Web");
  rec.mode = 1;
  ASSERT_EQ(Send(idx, kOmMethodUpdName, &rec, nullptr), 0);
  EXPECT_STREQ(Dim(idx)->name, "Rib_d1");
  // The record is used again without a reset, so the count goes on from 1 to 2 although this pass
  // changes no name.
  EXPECT_EQ(rec.count2, 2);
}

TEST_F(DimClassTest, AnEmptyNameIsMadeFromTheFeaturesNameAndTheNumber) {
  // The feature stand-in is a dimension with a name of its own.
  JsCdDim f = Fresh(1);
  std::memcpy(f.name, "Boss", 5);
  const int ftr = AddDim(f);
  JsCdDim r = Fresh(1);
  r.ftr = ftr;
  r.dimNum = 3;
  const int idx = AddDim(r);
  JsOmName name{};
  ASSERT_EQ(Send(idx, kOmMethodName, nullptr, &name), 0);
  EXPECT_STREQ(OmNameGet(&name), "Boss_d3");
  // Asking for the name also writes it into the record: the feature's name, "_d" and the number 3.
  EXPECT_STREQ(Dim(idx)->name, "Boss_d3");
  // Without a feature or a manufacturing-information host it stays empty.
  const int bare = AddDim(Fresh(1));
  JsOmName none{};
  ASSERT_EQ(Send(bare, kOmMethodName, nullptr, &none), 0);
  EXPECT_EQ(Dim(bare)->name[0], '\0');
  // A given name is stored.
  ASSERT_EQ(Send(bare, kOmMethodName, "Width", nullptr), 0);
  EXPECT_STREQ(Dim(bare)->name, "Width");
}

// What the display object saw of a pass block: the origin and word 26.
double gSeenX = 0, gSeenY = 0;
// Globals, because a method receives just the handle and the message and has no place for a test's
// own data.
int32_t gSeenWire = 0;
int SeePass(JsObjHandle*, JsObjMsg* msg) {
  const auto* block = reinterpret_cast<const int32_t*>(msg->arg1);
  JsObjWire whole{};  // read whole, as a display object's explode does
  // Copies the size of a full JsObjWire, so the dimension has to pass on a block of at least that
  // size and not merely the matrix at its front.
  std::memcpy(&whole, block, sizeof whole);
  JsMat3 m{};
  std::memcpy(&m, block, sizeof m);
  gSeenX = m.m[0][3];
  gSeenY = m.m[1][3];
  gSeenWire = block[26];
  // A class word other than 0 is answered with 5; the test expects 0 from the send.
  return whole.cls == 0 ? 0 : 5;
}

TEST_F(DimClassTest, APassCarriesTheDimensionsMatrixAndWireAttributes) {
  CdMatClassSetup();
  JsMat3 frame = Shift(1.0, 2.0);
  JsObjHandle mat{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&frame, -1, &mat), 0);
  int disp = -1;
  ASSERT_EQ(OmDocNullCreate(doc, Bin(), 0, 0, &disp), 0);
  // The method is set on the class of the null object that serves as display, so the pass message
  // 104 sent on by the dimension ends up in SeePass.
  OmMethodSet(OmBinObjClassIdx(Bin(), disp), 104, SeePass);
  JsCdDim r = Fresh(1);
  r.mat = mat.idx;
  r.disp = disp;
  r.wire = JsWireAt{5, 1, 2, 0};
  const int idx = AddDim(r);
  int32_t block[30] = {};
  const JsMat3 outer = Shift(10.0, 0.0);
  std::memcpy(block, &outer, sizeof outer);
  // Kept to show at the end that the dimension works on a copy: the caller's block must come back
  // unchanged, without the combined matrix or the wire word.
  int32_t before[30];
  std::memcpy(before, block, sizeof block);
  ASSERT_EQ(Send(idx, 104, block, nullptr), 0);
  // The outer shift and the dimension's own matrix are combined: 10 + 1 = 11 in x, 0 + 2 = 2 in y.
  EXPECT_DOUBLE_EQ(gSeenX, 11.0);
  EXPECT_DOUBLE_EQ(gSeenY, 2.0);
  int32_t wire = 0;
  // The four wire attribute bytes make up one word, which is what the display object finds as word
  // 26.
  std::memcpy(&wire, &r.wire, 4);
  EXPECT_EQ(gSeenWire, wire);
  EXPECT_EQ(std::memcmp(block, before, sizeof block), 0);
}

// The touch has to come before the write: if it is refused, the call returns 1 and the field keeps
// its value. The scale of 0 gives the integrity check something it would otherwise mend.
TEST_F(DimClassTest, ARefusedTouchFailsAndChangesNothing) {
  JsCdDim r = Fresh(1);
  r.dimNum = 2;
  r.reals[kCdDimRealTolScale] = 0.0f;
  const int idx = AddDim(r);
  Head(idx)->flags |= 0x10;  // inactive: the touch is refused
  int32_t code = 90, word = 5;
  EXPECT_EQ(Var(idx, &code, &word), 1);
  EXPECT_EQ(Dim(idx)->dimNum, 2);
  JsObjHandle host{9, nullptr, 0};
  EXPECT_EQ(Send(idx, kOmMethodSetParent, &host, nullptr), 1);
  EXPECT_EQ(Dim(idx)->host, 0);
  EXPECT_EQ(Send(idx, kOmMethodIdxCheck, nullptr, nullptr), 1);
  EXPECT_EQ(Dim(idx)->reals[kCdDimRealTolScale], 0.0f);
}

// Counts the network messages an object receives.
int gNetSeen = 0;
int CountNet(JsObjHandle*, JsObjMsg*) {
  ++gNetSeen;
  return 0;
}

TEST_F(DimClassTest, TheNetworkMessageReachesEveryLink) {
  int a = -1, b = -1;
  ASSERT_EQ(OmDocNullCreate(doc, Bin(), 0, 0, &a), 0);
  ASSERT_EQ(OmDocNullCreate(doc, Bin(), 0, 0, &b), 0);
  // Both linked objects are null objects of one class, so a single hook counts the messages to
  // either.
  const int nullCls = OmBinObjClassIdx(Bin(), a);
  JsCdDim r = Fresh(1);
  r.disp = a;
  r.text = b;
  const int idx = AddDim(r);
  JsObjMsg inner;
  // The message to be passed on is wrapped: the dimension is sent kOmMethodNetMsg, and its links
  // receive the inner message with method 5.
  JsObjMsgInit(&inner, 5);
  OmMethodSet(nullCls, 5, CountNet);
  gNetSeen = 0;
  EXPECT_EQ(Send(idx, kOmMethodNetMsg, &inner, nullptr), 0);
  // One for the display and one for the text; the links left at -1 add nothing.
  EXPECT_EQ(gNetSeen, 2);
}

// A damaged record naming the dimension itself, or a ring of dimensions,
// as its feature: the dump ends (it recursed until the stack overflowed).
TEST_F(DimClassTest, ADumpThroughFeaturesThatRingBackEnds) {
  JsCdDim r = Fresh(1);
  const int self = AddDim(r);
  // The link is written after the add because the object's own index is not known before.
  Dim(self)->ftr = self;
  // DumpText gives "" when the dump fails, so a text here shows that the dump came to an end and
  // reported success.
  EXPECT_NE(DumpText(self), "");
  // The longer ring, a to b and back to a, which a test for the dimension itself alone would not
  // catch.
  const int a = AddDim(r), b = AddDim(r);
  Dim(a)->ftr = b;
  Dim(b)->ftr = a;
  EXPECT_NE(DumpText(a), "");
}

TEST_F(DimClassTest, TheDumpShowsTheNameAndTheGeneralAttributesGoBothWays) {
  JsCdDim r = Fresh(1);
  std::memcpy(r.name, "abcdefghijklmnopqrstuvwxyz012345", 32);
  r.useText = 1;
  r.layer = 4;
  r.layer2 = 6;
  r.wire = JsWireAt{3, 2, 1, 0};
  r.cache = 9;
  const int idx = AddDim(r);
  const std::string dump = DumpText(idx);
  // The full 32 characters have to appear although the record holds no terminator behind them.
  EXPECT_NE(dump.find("abcdefghijklmnopqrstuvwxyz012345"), std::string::npos);
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  ASSERT_EQ(Send(idx, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(g.wire.color, 3);
  EXPECT_EQ(g.attr[0], 1);
  EXPECT_EQ(g.layer, 4);
  EXPECT_EQ(g.layer2, 6);
  // Each of the four marks is 1 when its value was filled in, so the sum is 4.
  EXPECT_EQ(g.validWire + g.validAttr[0] + g.validLayer + g.validLayer2, 4);
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.layer = 8;
  // A written value counts only with its mark. The layer is marked and becomes 8; the unmarked
  // zeros for useText and the colour leave 1 and 3 in place.
  w.validLayer = 1;
  w.attr[0] = 0;  // not present: kept
  ASSERT_EQ(Send(idx, kOmMethodGenAt, &w, nullptr), 0);
  EXPECT_EQ(Dim(idx)->layer, 8);
  EXPECT_EQ(Dim(idx)->useText, 1);
  EXPECT_EQ(Dim(idx)->wire.color, 3);
  // Writing attributes also clears the cache, which held 9 before.
  EXPECT_EQ(Dim(idx)->cache, 0);
}

}  // namespace
