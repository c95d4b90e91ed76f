// Attribute objects (class 103), named surface attributes (class 108),
// empty shape objects (class 41) and windows (class 115).
#include <cstring>
#include <string>

#include "SmallClassFixture.h"
#include "input/JkInp.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmName.h"

namespace {

class AttributeTest : public SmallClassTest {
 protected:
  // The record starts out zeroed and at most size - 1 characters are copied, so the name is
  // terminated at any length.
  JsCdSat Sat(const char* name, double value, int integer) {
    JsCdSat s{};
    std::strncpy(s.name, name, sizeof(s.name) - 1);
    s.value = value;
    s.integer = integer;
    return s;
  }
  // The attribute objects attached to owner, of any kind.
  int Attached(int owner) {
    // The walk starts at the link of the owner and follows the link of each attached object until
    // an index below 1. Objects of other classes in the chain are passed over, and a missing owner
    // counts 0.
    int n = 0;
    JsOmObj* o = Head(owner);
    for (int i = o ? o->linkIdx : -1; i >= 1; i = Head(i)->linkIdx) n += Head(i)->classId == kCdSatClass;
    return n;
  }
  // Any object can carry attributes; a new point is made on each call, so two calls give two
  // owners.
  int Owner() { return Point(0, 0, 0).idx; }
};

TEST_F(AttributeTest, CreateCutsALongNameInTheCallersRecordToo) {
  const int owner = Owner();
  // 25 characters run past the 20-byte name into the bytes after it.
  JsCdSat s{};
  std::memcpy(&s, "abcdefghijklmnopqrstuvwxy", 25);
  // Set after the copy, so the characters that ran past the name cannot disturb it.
  s.integer = 7;
  int idx = -1;
  ASSERT_EQ(CdSatCreate(owner, 17, &s, &idx), 0);
  // 19 characters and the terminator fill the 20 bytes. The cut is made in the record passed in,
  // so a caller cannot reuse the long text afterwards.
  EXPECT_EQ(std::string(s.name), "abcdefghijklmnopqrs");
  const JsCdSat* r = Rec<JsCdSat>(idx);
  EXPECT_EQ(std::string(r->name), "abcdefghijklmnopqrs");
  EXPECT_EQ(r->integer, 7);
  EXPECT_EQ(Head(idx)->revision, 17);  // the kind
  EXPECT_EQ(Head(idx)->owner, owner);
  EXPECT_EQ(StoredSize(idx), 40);
  JsCdSat out{};
  ASSERT_EQ(CdSatGet(owner, 17, &out), 0);
  EXPECT_EQ(std::string(out.name), "abcdefghijklmnopqrs");
}

// The two failures differ: -1 says the owner has no attribute of this kind, 1 that there is no
// owner (index 900). Callers that treat a missing attribute as normal must test for -1.
TEST_F(AttributeTest, GetOfAMissingKindIsMinusOneAndLeavesTheOutput) {
  const int owner = Owner();
  JsCdSat s = Sat("a", 1.5, 3);
  int idx = -1;
  ASSERT_EQ(CdSatCreate(owner, 16, &s, &idx), 0);
  JsCdSat out = Sat("untouched", 9, 9);
  EXPECT_EQ(CdSatGet(owner, 0, &out), -1);
  EXPECT_EQ(std::string(out.name), "untouched");
  EXPECT_EQ(CdSatGet(900, 0, &out), 1);  // no owner
  ASSERT_EQ(CdSatGet(owner, 16, &out), 0);
  EXPECT_EQ(out.value, 1.5);
}

// A set replaces the attribute of the same kind, so the chain does not grow.
TEST_F(AttributeTest, SetTwiceLeavesOneAttributeOfThatKind) {
  const int owner = Owner();
  JsCdSat a = Sat("first", 1, 1), b = Sat("second", 2, 2);
  ASSERT_EQ(CdSatSet(owner, 5, &a), 0);
  ASSERT_EQ(CdSatSet(owner, 5, &b), 0);
  EXPECT_EQ(Attached(owner), 1);
  JsCdSat out{};
  ASSERT_EQ(CdSatGet(owner, 5, &out), 0);
  EXPECT_EQ(std::string(out.name), "second");
}

// Kind 0 does not stand for "any kind". Setting it twice replaces only the kind 0 attribute,
// giving 2 attached in all, and deleting it leaves kind 16 alone.
TEST_F(AttributeTest, KindZeroIsAKindOfItsOwn) {
  const int owner = Owner();
  JsCdSat hole = Sat("hole", 0, 4), zero = Sat("zero", 0, 0);
  ASSERT_EQ(CdSatSet(owner, 16, &hole), 0);
  ASSERT_EQ(CdSatSet(owner, 0, &zero), 0);
  ASSERT_EQ(CdSatSet(owner, 0, &zero), 0);
  EXPECT_EQ(Attached(owner), 2);
  ASSERT_EQ(CdSatDel(owner, 0), 0);
  JsCdSat out{};
  EXPECT_EQ(CdSatGet(owner, 16, &out), 0);
  EXPECT_EQ(CdSatGet(owner, 0, &out), -1);
}

// Round n fails the n-th allocation of the set. Exactly one attribute must be there after each
// round, "old" on failure and "new" on success, so the new one has to be complete before the old
// one is removed.
TEST_F(AttributeTest, ASetWhoseCreateFailsKeepsTheOldAttribute) {
  const int owner = Owner();
  JsCdSat old = Sat("old", 1, 1), fresh = Sat("new", 2, 2);
  ASSERT_EQ(CdSatSet(owner, 3, &old), 0);
  bool failed = false;
  for (long n = 1; n < 60; ++n) {
    JkMemTestFailAt(n);
    const int st = CdSatSet(owner, 3, &fresh);
    JkMemTestFailAt(0);
    JsCdSat out{};
    ASSERT_EQ(CdSatGet(owner, 3, &out), 0) << n;
    EXPECT_EQ(Attached(owner), 1) << n;
    if (st == 0) {
      EXPECT_EQ(std::string(out.name), "new") << n;
      break;
    }
    failed = true;
    EXPECT_EQ(std::string(out.name), "old") << n;
  }
  // Makes sure that at least one round did fail; otherwise the loop would have shown nothing.
  EXPECT_TRUE(failed);
}

// The objects at indexes 1 to 63 are counted before and after the refused create, which shows that
// no unattached attribute stays in the bin. The index starts at 5 to show that it is reset to -1.
TEST_F(AttributeTest, AnAttributeThatCannotBeAttachedIsNotLeftBehind) {
  JsCdSat s = Sat("x", 0, 0);
  int idx = 5;
  int before = 0;
  for (int i = 1; i < 64; ++i) before += Head(i) != nullptr;
  EXPECT_EQ(CdSatCreate(900, 1, &s, &idx), 1);  // no such owner
  EXPECT_EQ(idx, -1);
  int now = 0;
  for (int i = 1; i < 64; ++i) now += Head(i) != nullptr;
  EXPECT_EQ(now, before);
}

// Despite its name the call copies attributes from source to target. Kind 16 is on both, so "old"
// is replaced by "b"; kind 0 is added. The target ends with 2 and the source keeps its own 2.
TEST_F(AttributeTest, OwnerChainHasCopiesEveryAttribute) {
  const int source = Owner(), target = Owner();
  JsCdSat a = Sat("a", 1, 10), b = Sat("b", 2, 20), old = Sat("old", 3, 30);
  ASSERT_EQ(CdSatSet(source, 0, &a), 0);
  ASSERT_EQ(CdSatSet(source, 16, &b), 0);
  ASSERT_EQ(CdSatSet(target, 16, &old), 0);
  ASSERT_EQ(CdObjOwnerChainHas(source, target), 0);
  EXPECT_EQ(Attached(target), 2);
  EXPECT_EQ(Attached(source), 2);
  JsCdSat out{};
  ASSERT_EQ(CdSatGet(target, 16, &out), 0);
  EXPECT_EQ(std::string(out.name), "b");
  ASSERT_EQ(CdSatGet(target, 0, &out), 0);
  EXPECT_EQ(out.integer, 10);
  // The same object, or a source without attributes, changes nothing.
  EXPECT_EQ(CdObjOwnerChainHas(target, target), 0);
  EXPECT_EQ(Attached(target), 2);
  EXPECT_EQ(CdObjOwnerChainHas(Owner(), target), 0);
  EXPECT_EQ(Attached(target), 2);
  // A source that does not exist is an error, unlike one without attributes.
  EXPECT_EQ(CdObjOwnerChainHas(900, target), 1);
}

// Both attributes hold the index of the same object, so the different results come from the kind
// alone: kind 16 is treated as a reference, kind 17 as a plain number that passes unchanged.
TEST_F(AttributeTest, RemapMapsOnlyTheIntegerOfKind16) {
  const int owner = Owner();
  const int other = Owner();
  JsCdSat hole = Sat("h", 0, other), plain = Sat("p", 0, other);
  ASSERT_EQ(CdSatSet(owner, 16, &hole), 0);
  ASSERT_EQ(CdSatSet(owner, 17, &plain), 0);
  // A copy of the owner's net into another bin maps what it copies; the
  // object that kind 16 names is not in the net.
  const int newOwner = CopyOut(owner);
  ASSERT_GE(newOwner, 1);
  JsCdSat out16{}, out17{};
  ASSERT_EQ(CdSatGet(newOwner, 16, &out16), 0);
  ASSERT_EQ(CdSatGet(newOwner, 17, &out17), 0);
  EXPECT_EQ(out17.integer, other);
  EXPECT_EQ(out16.integer, -1);  // not carried into the other bin
  EndCopy();
}

TEST_F(AttributeTest, NamedSurfaceAttributes) {
  JsSurfAt at{};
  std::strcpy(at.name, "steel");
  at.front[0] = 200;
  int idx = -1;
  // The object's name comes from the first argument; "steel" in the attribute data does not become
  // the record's name.
  ASSERT_EQ(CdSfatCreate("a name of more than thirty-one characters", &at, &idx), 0);
  const JsCdSfat* r = Rec<JsCdSfat>(idx);
  // 31 characters are kept, and the last of them is the blank after "thirty-one".
  EXPECT_EQ(std::string(r->name), "a name of more than thirty-one ");
  EXPECT_EQ(Head(idx)->classId, kCdSfatClass);
  EXPECT_EQ(StoredSize(idx), 81);
  JsObjHandle h{idx, nullptr, 0};
  JsSurfAt got{};
  ASSERT_EQ(CdSfatGet(&h, &got), 0);
  EXPECT_EQ(got.front[0], 200);
  at.front[0] = 7;
  ASSERT_EQ(CdSfatSet(&h, &at), 0);
  ASSERT_EQ(CdSfatGet(&h, &got), 0);
  EXPECT_EQ(got.front[0], 7);
  // Another class is refused both ways.
  JsObjHandle pt = Point(1, 1, 1);
  // A marker value, to show that the refused get does not write to its output.
  got.front[0] = 99;
  EXPECT_EQ(CdSfatGet(&pt, &got), 1);
  EXPECT_EQ(got.front[0], 99);
  EXPECT_EQ(CdSfatSet(&pt, &at), 1);
  // Method 32: a new name is taken; without one the record's is given.
  ASSERT_EQ(Send(idx, 32, "renamed"), 0);
  EXPECT_EQ(std::string(Rec<JsCdSfat>(idx)->name), "renamed");
  char text[64] = {};
  JsOmName name;
  // Ties the name to the text buffer and its size, so the method's answer arrives in text.
  OmNameProxy(&name, text, sizeof(text));
  ASSERT_EQ(Send(idx, 32, nullptr, &name), 0);
  EXPECT_EQ(std::string(text), "renamed");
}

// The list holds the attribute at position 1 and a point at position 2. The read has to look in
// slot 0 although slot 2 is active, and must put slot and bin back on success and on failure
// alike.
TEST_F(AttributeTest, InpSfatReadsTheFieldsObjectInSlotZero) {
  JsSurfAt at{};
  at.back[2] = 33;
  int sfat = -1;
  ASSERT_EQ(CdSfatCreate("coat", &at, &sfat), 0);
  int data = -1;
  ASSERT_EQ(OmIdxListCreate(0, 4, &data), 0);
  JsObjHandle list{data, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&list, sfat, 1, 2), 0);
  const int pt = Point(1, 1, 1).idx;
  ASSERT_EQ(OmIdxListSet(&list, pt, 2, 2), 0);
  // Another slot is active: it is put back.
  ASSERT_EQ(OmBinSetTarget("other", 2, 0), 0);
  JsObjBin* other = doc->bins[2];
  doc->activeBin = other;
  doc->activeSlot = 2;
  char name[32] = "x";
  JsSurfAt got{};
  ASSERT_EQ(JkInpSfat(data, 1, name, &got), 0);
  EXPECT_EQ(std::string(name), "coat");
  EXPECT_EQ(got.back[2], 33);
  EXPECT_EQ(doc->activeSlot, 2);
  EXPECT_EQ(doc->activeBin, other);
  // Filled with a pattern, so the zeros found after the failed call show that the output is
  // cleared, unlike in CdSfatGet, which leaves it alone.
  std::memset(&got, 0xAB, sizeof(got));
  EXPECT_EQ(JkInpSfat(data, 2, name, &got), 1);  // a point
  EXPECT_EQ(name[0], '\0');
  EXPECT_EQ(got.back[2], 0);
  EXPECT_EQ(got.name[0], '\0');
  EXPECT_EQ(doc->activeSlot, 2);
  EXPECT_EQ(doc->activeBin, other);
  // The test's own bin becomes active again and the slot is emptied before the other bin is
  // closed, so the document does not point at a closed bin.
  doc->activeBin = bin;
  doc->activeSlot = 0;
  doc->bins[2] = nullptr;
  OmBinClose(&other);
}

// The record is read as four 32-bit words, 16 bytes in all.
TEST_F(AttributeTest, Class41AddNewMakesAnEmptyShape) {
  int idx = -1;
  ASSERT_EQ(CdClass41AddNew(&idx), 0);
  const int32_t* r = Rec<int32_t>(idx);
  EXPECT_EQ(Head(idx)->classId, kCdShapeClass);
  EXPECT_EQ(Head(idx)->size, 16);
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(r[1], -1);
  EXPECT_EQ(r[3], 0);
}

// The kind is kept in one signed byte, so 200 comes back as 200 - 256 = -56. Kinds above 127
// therefore do not survive the round trip.
TEST_F(AttributeTest, WindowsKeepTheirMatrixValuesAndSignedKind) {
  JsMat3 m{};
  m.ident = 1;
  m.m[2][3] = 5;
  const double v[4] = {1, 2, 3, 4};
  int idx = -1;
  ASSERT_EQ(CdWinCreate(200, &m, v, &idx), 0);
  EXPECT_EQ(Head(idx)->classId, kCdWinClass);
  EXPECT_EQ(StoredSize(idx), 144);
  JsObjHandle h{idx, nullptr, 0};
  JsMat3 got{};
  double gv[4] = {};
  int kind = 0;
  ASSERT_EQ(CdWinInq(&h, &got, gv, &kind), 0);
  EXPECT_EQ(got.m[2][3], 5.0);
  EXPECT_EQ(gv[3], 4.0);
  EXPECT_EQ(kind, -56);
  // Without a kind pointer the matrix and values still come.
  gv[0] = 0;
  ASSERT_EQ(CdWinInq(&h, &got, gv, nullptr), 0);
  EXPECT_EQ(gv[0], 1.0);
  JsObjHandle pt = Point(1, 1, 1);
  gv[0] = 9;
  EXPECT_EQ(CdWinInq(&pt, &got, gv, &kind), 1);
  EXPECT_EQ(gv[0], 9.0);
}

}  // namespace
