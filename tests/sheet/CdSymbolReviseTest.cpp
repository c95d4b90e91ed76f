// The symbol record's upgrade: the stored sizes, the moves of each older
// layout, the defaults of the fields a revision lacked, and the records the
// upgrade leaves alone or refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "font/FontNames.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "sheet/CdSymbol.h"

namespace {

// An old record of n bytes, byte k holding k % 251, with typed writes.
struct Old {
  // With 251 instead of 256 the pattern does not repeat at round distances: byte 0 holds 0 and
  // byte 256 holds 5. A field taken from the wrong offset therefore shows up.
  explicit Old(int n) : b(static_cast<size_t>(n)) {
    for (size_t k = 0; k < b.size(); ++k) b[k] = static_cast<uint8_t>(k % 251);
  }
  // Goes through memcpy, so any offset works whatever the alignment of T. Nothing checks the
  // range: at plus the size of T must stay within the record.
  template <class T>
  void Put(int at, T v) {
    std::memcpy(b.data() + at, &v, sizeof v);
  }
  template <class T>
  T Get(int at) const {
    return ValueAt<T>(b.data(), at);
  }
  std::vector<uint8_t> b;
};

class SymbolReviseTest : public ClassObjTest {
 protected:
  // The old record added at revision rev and upgraded; its new record.
  const JsCdSymbolRec* Revised(const Old& old, int rev, int expect = 0, uint8_t flags = 0) {
    idx = AddRaw(kCdClsSymbolTest, old.b.data(), old.b.size());
    JsOmObj* head = Head(idx);
    head->revision = static_cast<uint8_t>(rev);
    // The extra bits are added to the header's own, which stay set.
    head->flags = static_cast<uint8_t>(head->flags | flags);
    EXPECT_EQ(CdSymbolRevise(0, head), expect) << rev;
    // The record is looked up anew, because the upgrade may give the object a record of another
    // size. idx stays at this object, so Head(idx) in the tests means the one upgraded last.
    return static_cast<const JsCdSymbolRec*>(Head(idx)->record);
  }
  static constexpr int kCdClsSymbolTest = 123;
  int idx = -1;
};

TEST_F(SymbolReviseTest, StoredSizesByRevision) {
  // Indexed by revision; the last three share one size.
  const int sizes[] = {80, 152, 232, 232, 232, 248, 248, 264, 280, 296, 296, 296};
  for (int rev = 0; rev < 12; ++rev) {
    // The object really holds 8 bytes, so the sizes expected below can come only from the
    // revision.
    const int i = AddRaw(123, Old(8).b.data(), 8);
    JsObjHandle h{i, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    h.obj->revision = static_cast<uint8_t>(rev);
    int size = 0;
    ASSERT_EQ(CdSymbolRecSize(&h, &size), 0);
    EXPECT_EQ(size, sizes[rev]) << rev;
  }
}

TEST_F(SymbolReviseTest, RevisionZeroBecomesABlockSymbolWithEveryDefault) {
  Old old(80);
  old.Put<int32_t>(0, 7);  // the block reference
  old.Put<int32_t>(4, 9);  // the name string
  old.Put<double>(24, 5.0);
  old.Put<double>(32, 6.0);
  // The old record keeps sizes and angle as doubles, the new one as floats. 2, 3 and 30 are exact
  // in both, so they can be compared directly.
  old.Put<double>(40, 2.0);
  old.Put<double>(48, 3.0);
  old.Put<double>(56, 30.0);
  old.Put<uint32_t>(64, 0x00030201);  // colour 1, type 2, width 3
  old.b[72] = 4;
  old.b[73] = 8;
  const JsCdSymbolRec* r = Revised(old, 0);
  ASSERT_EQ(Head(idx)->size, kCdSymbolRecBytes);
  EXPECT_EQ(Head(idx)->revision, kCdSymbolRevision);
  EXPECT_EQ(Head(idx)->flags & 3, 3);
  EXPECT_EQ(r->blockObj, 7);
  EXPECT_EQ(r->text, 9);
  EXPECT_EQ(r->kind, kCdSymBlock);
  EXPECT_EQ(r->layer, 4);
  EXPECT_EQ(r->attr3, 8);
  EXPECT_EQ(r->size108, 2.0f);
  EXPECT_EQ(r->size112, 3.0f);
  EXPECT_EQ(r->angle, 30.0f);
  EXPECT_EQ(r->p1[0], 5.0);
  EXPECT_EQ(r->p1[1], 6.0);
  EXPECT_EQ(r->wire.color, 1);
  EXPECT_EQ(r->wire.lineType, 2);
  EXPECT_EQ(r->anchorCount, 1);
  // Revision 0 had no such references; -1 stands for no object, as 0 could be taken for an index.
  for (int32_t f : {r->dispObj, r->members, r->values1, r->values2, r->extraList, r->matObj, r->parent, r->assoc,
                    r->list1, r->list2, r->styleId})
    EXPECT_EQ(f, -1);
  float v132 = 0.0f;
  // The field is declared as raw bits, so its float value is taken out with memcpy instead of
  // through a cast pointer.
  std::memcpy(&v132, &r->bits132, 4);
  EXPECT_EQ(v132, 1.0f);
  EXPECT_EQ(r->scale, 1.0f);
  EXPECT_EQ(r->fontType, 1);
  EXPECT_EQ(r->colour, 1);
  EXPECT_EQ(r->solid, 1);
  EXPECT_EQ(r->value32, 0);
  // The grip object is the exception among the references: the upgrade makes a real placeholder
  // for it.
  EXPECT_GE(r->gripObj, 1);
  EXPECT_EQ(Head(r->gripObj)->classId, 14);
  char dflt[37] = {};
  fnNum2Name(0, dflt, sizeof dflt);
  EXPECT_STREQ(r->fontName, dflt);
  EXPECT_STREQ(r->fontName2, dflt);
}

TEST_F(SymbolReviseTest, AnImageBelowRevisionFourGetsItsOppositeCorner) {
  for (int rev : {2, 3, 4}) {
    Old old(232);
    old.b[40] = kCdSymImage;
    old.Put<float>(56, 4.0f);
    old.Put<float>(60, 2.0f);
    old.Put<double>(192, 1.0);
    old.Put<double>(200, 1.5);
    // A stored corner that differs from the computed one, so the checks can tell which of the two
    // was used.
    old.Put<double>(208, 9.0);
    old.Put<double>(216, 8.0);
    old.Put<uint16_t>(100, 3);
    const JsCdSymbolRec* r = Revised(old, rev);
    EXPECT_EQ(r->kind, kCdSymImage);
    EXPECT_EQ(r->p1[0], 1.0) << rev;
    // Below revision 4 the corner is worked out from the first corner and the size: 1 + 4 = 5 and
    // 1.5 + 2 = 3.5. From revision 4 on the stored 9 and 8 stand.
    EXPECT_EQ(r->p2[0], rev < 4 ? 5.0 : 9.0) << rev;
    EXPECT_EQ(r->p2[1], rev < 4 ? 3.5 : 8.0) << rev;
    // The moved words at 32 and 36 give way to the defaults below 4.
    EXPECT_EQ(r->value32, rev < 4 ? 0 : old.Get<int32_t>(20)) << rev;
    EXPECT_EQ(r->fontNum, 3) << rev;
    EXPECT_STREQ(r->fontName, "") << rev;  // no font names from revision 2 on
    // 0x3F800000 is the bit pattern of the float 1.0, the default below revision 3; from then on
    // the old word moves over unchanged.
    EXPECT_EQ(r->bits132, rev < 3 ? 0x3F800000u : old.Get<uint32_t>(80)) << rev;
  }
}

TEST_F(SymbolReviseTest, RevisionSevenTakesTheCharacterDefaultsOfItsKind) {
  struct Case {
    uint8_t kind;
    float aspect, spacing;
  };
  // Weld and surface-finish symbols differ in aspect but share the spacing of 0.5; a kind without
  // such defaults gets zeros.
  for (const Case c : {Case{kCdSymWeld, 0.6f, 0.5f}, Case{kCdSymSurF, 1.0f, 0.5f}, Case{kCdSymQuad, 0.0f, 0.0f}}) {
    Old old(264);
    old.b[72] = c.kind;
    const JsCdSymbolRec* r = Revised(old, 7);
    EXPECT_EQ(r->kind, c.kind);
    EXPECT_EQ(r->charAspect, c.aspect) << int(c.kind);
    EXPECT_EQ(r->charSpace, c.spacing) << int(c.kind);
    EXPECT_EQ(std::memcmp(r, old.b.data(), 72), 0);  // the eighteen words in place
    // The pattern bytes 0x80 to 0x83 form an ordinary number here. A NaN would never equal itself
    // and the check would fail.
    EXPECT_EQ(r->scale, old.Get<float>(128));
    EXPECT_GE(r->gripObj, 1);
  }
}

TEST_F(SymbolReviseTest, RevisionEightKeepsItsSpareBytesAndClearsTheRest) {
  Old old(280);
  old.b[72] = kCdSymSurF;
  old.Put<uint32_t>(272, 0x00000A2D);  // colour 45
  const JsCdSymbolRec* r = Revised(old, 8);
  // The kept bytes come from offsets 16 below the numbers in their names: 89 for 105, 230 for 246
  // and 140 for 156.
  EXPECT_EQ(r->kept105, old.b[89]);
  EXPECT_EQ(std::memcmp(r->kept246, old.b.data() + 230, 10), 0);
  EXPECT_EQ(std::memcmp(r->kept156, old.b.data() + 140, 12), 0);
  EXPECT_EQ(r->styleId, -1);
  EXPECT_EQ(r->colour, 45);
  EXPECT_EQ(r->fontType, 1);
  // Revision 8 already stored this reference, so it is carried over, whereas revision 7 gets a new
  // placeholder.
  EXPECT_EQ(r->gripObj, old.Get<int32_t>(8));  // no new placeholder
  EXPECT_EQ(r->charAspect, old.Get<float>(132));
  EXPECT_EQ(r->reserved, 0);
  // The bytes are joined with OR, so the result is 0 only if both are.
  EXPECT_EQ(r->pad106[0] | r->pad106[1], 0);
  EXPECT_EQ(r->pad292[0] | r->pad292[3], 0);
}

TEST_F(SymbolReviseTest, RevisionNineChangesOnlyTheFontType) {
  Old old(296);
  // The stored 7 must give way to 1, which shows that the font type is set and not carried over.
  old.Put<int32_t>(80, 7);
  const std::vector<uint8_t> before = old.b;
  const JsCdSymbolRec* r = Revised(old, 9);
  EXPECT_EQ(r->fontType, 1);
  const auto* b = reinterpret_cast<const uint8_t*>(r);
  for (int k = 0; k < kCdSymbolRecBytes; ++k)
    if (k < 80 || k >= 84) {
      EXPECT_EQ(b[k], before[static_cast<size_t>(k)]) << k;
    }
  EXPECT_EQ(Head(idx)->revision, kCdSymbolRevision);
}

TEST_F(SymbolReviseTest, TheKeepFlagAndShortRecordsLeaveTheRecord) {
  Old old(80);
  // With the flag 0x10 the upgrade answers 0 but leaves size, revision and bytes alone.
  const JsCdSymbolRec* r = Revised(old, 0, 0, 0x10);
  EXPECT_EQ(Head(idx)->size, 80);
  EXPECT_EQ(Head(idx)->revision, 0);
  EXPECT_EQ(std::memcmp(r, old.b.data(), 80), 0);
  // 100 bytes are too few for revision 2, which stores 232, and for revision 9, which stores 296.
  // Both are refused with the revision unchanged, so the record is not taken for an upgraded one.
  Old shortRec(100);
  Revised(shortRec, 2, 1);
  EXPECT_EQ(Head(idx)->size, 100);
  EXPECT_EQ(Head(idx)->revision, 2);
  Revised(shortRec, 9, 1);
  EXPECT_EQ(Head(idx)->revision, 9);
  // One entry for each short record; the record kept by its flag logs none.
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 2);
  EXPECT_EQ(CdSymbolRevise(0, nullptr), 1);
}

}  // namespace
