// The part graphics attribute record (class 124): its copies in and out,
// its making for a part from the template, and its naming.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "PartFixture.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdCalcAttr.h"
#include "part/CdCgat.h"

namespace {

// Creates records from a given record or from the global template JgCdCgAt and compares what lands
// in the document with what was expected. The template is shared state: SetUp saves it and fills
// it with known values, and TearDown puts it back so that later tests do not see them. Making a
// record for a part draws on that global, so tests also check that it comes out unchanged, even
// when the creation fails.
class CgatTest : public PartTest {
 protected:
  void SetUp() override {
    PartTest::SetUp();
    CdCgatClassSetup();
    CdCalcAttrClassSetup();
    // The save has to precede the first write, or TearDown would restore test values.
    saved = JgCdCgAt;
    JgCdCgAt = JsCdCgAt{};
    std::strcpy(JgCdCgAt.name, "Template");
    std::strcpy(JgCdCgAt.text, "template text");
    JgCdCgAt.word608 = 400;
    // A nonzero byte at offset 648 + 2 = 650 makes its clearing in a part's record visible.
    JgCdCgAt.bytes648[2] = 9;
  }
  void TearDown() override {
    JgCdCgAt = saved;
    PartTest::TearDown();
  }
  const JsCdCgAt* CRec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<const JsCdCgAt*>(o->record) : nullptr;
  }
  std::string ObjName(int idx) {
    JsOmName name{};
    // Starting from a stale name shows that an empty answer was really written. The text is copied
    // into a string before the name is deleted.
    OmNameSet(&name, "stale");
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodName);
    m.arg2 = reinterpret_cast<uintptr_t>(&name);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
    std::string s = OmNameGet(&name);
    OmNameDel(&name);
    return s;
  }
  JsCdCgAt saved{};
};

TEST_F(CgatTest, SetThenGetGivesTheSameBytes) {
  JsCdCgAt rec{};
  // Since 7 is odd, k * 7 + 1 takes 256 different byte values before it repeats, so bytes
  // displaced by fewer than 256 places show in the compare.
  for (size_t k = 0; k < sizeof rec; ++k) reinterpret_cast<uint8_t*>(&rec)[k] = static_cast<uint8_t>(k * 7 + 1);
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdCgatCreate(&JgCdCgAt, &h), 0);
  EXPECT_EQ(Head(h.idx)->classId, kCdClsCgat);
  EXPECT_EQ(Head(h.idx)->size, 688);
  ASSERT_EQ(CdCgatSet(&h, &rec), 0);
  JsCdCgAt back{};
  ASSERT_EQ(CdCgatGet(&h, &back), 0);
  EXPECT_EQ(std::memcmp(&back, &rec, sizeof rec), 0);
}

TEST_F(CgatTest, AWrongClassOrNullIsRefusedAndNothingWritten) {
  JsObjHandle other{-1, nullptr, 0};
  ASSERT_EQ(CdCalcAttrCreate("c", nullptr, &other), 0);
  JsCdCgAt rec{};
  std::memset(&rec, 0x5A, sizeof rec);
  const JsCdCgAt copy = rec;
  EXPECT_EQ(CdCgatGet(&other, &rec), 1);
  EXPECT_EQ(std::memcmp(&rec, &copy, sizeof rec), 0);
  EXPECT_EQ(CdCgatSet(&other, &rec), 1);
  // This looks at the other class's record through the JsCdCgAt layout; a set that went through
  // would have left 0x5A here.
  EXPECT_EQ(CRec(other.idx)->name[0], 'c');
  EXPECT_EQ(CdCgatCreate(nullptr, &other), 1);
  EXPECT_EQ(CdCgatGet(&other, nullptr), 1);
}

TEST_F(CgatTest, APartsRecordIsTheTemplateWithItsNameAnEmptyTextAndByte650Cleared) {
  int idx = -1;
  ASSERT_EQ(CdCgatCreateForPart("Bracket", &idx), 0);
  const JsCdCgAt* r = CRec(idx);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name, "Bracket@CGAT");
  EXPECT_STREQ(r->text, "");
  EXPECT_EQ(r->bytes648[2], 0);
  // Fields that are not specific to the part come over from the template.
  EXPECT_EQ(r->word608, 400);
  // The template keeps its own name, text and byte.
  EXPECT_STREQ(JgCdCgAt.name, "Template");
  EXPECT_STREQ(JgCdCgAt.text, "template text");
  EXPECT_EQ(JgCdCgAt.bytes648[2], 9);
}

TEST_F(CgatTest, LongPartNamesLoseTheirLastFiveCharacters) {
  // The suffix takes 5 characters, and 26 + 5 = 31 is the longest name kept whole. Above that the
  // result is as if the name were cut to 31 and then lost 5: 27 keeps 22, while 31, 32 and 40 keep
  // 26.
  const struct {
    int length;
    int kept;  // characters of the part name before "@CGAT"
  } cases[] = {{26, 26}, {27, 22}, {31, 26}, {32, 26}, {40, 26}};
  for (const auto& c : cases) {
    const std::string name(static_cast<size_t>(c.length), 'p');
    int idx = -1;
    ASSERT_EQ(CdCgatCreateForPart(name.c_str(), &idx), 0) << c.length;
    EXPECT_EQ(std::string(CRec(idx)->name), std::string(static_cast<size_t>(c.kept), 'p') + "@CGAT") << c.length;
  }
}

TEST_F(CgatTest, AFailedAddRestoresTheTemplate) {
  for (int k = 1;; ++k) {
    // The 5 shows that a failed call overwrites the index with -1.
    int idx = 5;
    JkMemTestFailAt(k);
    const int st = CdCgatCreateForPart("Part", &idx);
    JkMemTestFailAt(0);
    // These checks stand before the status test so that they cover the failed rounds and the
    // successful one alike.
    EXPECT_STREQ(JgCdCgAt.name, "Template") << k;
    EXPECT_STREQ(JgCdCgAt.text, "template text") << k;
    EXPECT_EQ(JgCdCgAt.bytes648[2], 9) << k;
    if (st == 0) {
      EXPECT_GT(k, 1);  // the add allocates
      break;
    }
    EXPECT_EQ(st, 1) << k;
    EXPECT_EQ(idx, -1) << k;
    ASSERT_LT(k, 50);
  }
}

TEST_F(CgatTest, TheObjectNameIsTheRecordsUnlessItIsTheBareSuffix) {
  int named = -1, bare = -1;
  ASSERT_EQ(CdCgatCreateForPart("Hub", &named), 0);
  ASSERT_EQ(CdCgatCreateForPart("", &bare), 0);
  EXPECT_STREQ(CRec(bare)->name, "@CGAT");
  EXPECT_EQ(ObjName(named), "Hub@CGAT");
  // An empty part name leaves only the suffix in the record, and the object then reports no name.
  EXPECT_EQ(ObjName(bare), "");
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodName);
  m.arg1 = reinterpret_cast<uintptr_t>("Other@CGAT");
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, named, &m), 0);
  EXPECT_STREQ(CRec(named)->name, "Other@CGAT");
}

TEST_F(CgatTest, TheStoredSizeIs688) {
  int idx = -1;
  ASSERT_EQ(CdCgatCreateForPart("P", &idx), 0);
  EXPECT_EQ(StoredSize(idx), 688);
}

}  // namespace
