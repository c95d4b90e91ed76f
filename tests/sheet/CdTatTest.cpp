// The text, table and hatch attribute objects: names made within their 32 bytes,
// the attribute records in and out, the name message, the stored sizes and
// the upgrade of older records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "sheet/CdTat.h"
#include "style/CdStyGblAttr.h"

namespace {

class TatTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdClass110Setup();
    CdClass167Setup();
    CdHtatClassSetup();
  }
  const JsCdTat* Tat(int idx) { return static_cast<const JsCdTat*>(Head(idx)->record); }
  const JsCdTbat* Tbat(int idx) { return static_cast<const JsCdTbat*>(Head(idx)->record); }
  // An old record of n bytes whose byte k holds k (the name kept apart).
  static std::string Old(int n) {
    std::string b(static_cast<size_t>(n), '\0');
    for (int k = 32; k < n; ++k) b[static_cast<size_t>(k)] = static_cast<char>(k);
    std::memcpy(b.data(), "Old@TAT", 8);
    return b;
  }
  JsOmObj* Revised(int cls, const std::string& old, int rev, int (*revise)(intptr_t, JsOmObj*)) {
    const int idx = AddRaw(cls, old.data(), old.size());
    JsOmObj* head = Head(idx);
    head->revision = static_cast<uint8_t>(rev);
    EXPECT_EQ(revise(0, head), 0) << rev;
    return Head(idx);
  }
};

TEST_F(TatTest, MadeNamesKeepTheSuffixWithinTheirBytes) {
  struct Case {
    bool table;
    size_t length, kept;
  };
  for (const Case c :
       {Case{false, 27, 27}, Case{false, 28, 24}, Case{false, 30, 26}, Case{false, 31, 27}, Case{false, 40, 27},
        Case{false, 0, 0}, Case{true, 26, 26}, Case{true, 27, 22}, Case{true, 31, 26}, Case{true, 40, 26}}) {
    const std::string name(c.length, 'n');
    int idx = -1;
    ASSERT_EQ((c.table ? CdTbatMake : CdTatMake)(90, name.c_str(), &idx), 0) << c.length;
    const char* stored = c.table ? Tbat(idx)->name : Tat(idx)->name;
    EXPECT_EQ(std::string(stored), name.substr(0, c.kept) + (c.table ? "@TBAT" : "@TAT")) << c.length;
  }
}

TEST_F(TatTest, MadeObjectsHoldTheDocumentsDefaultAttributes) {
  JsCdTextAt text{};
  JsCdTblAt table{};
  ASSERT_EQ(JkCdGblTxAt(90, &text), 0);
  ASSERT_EQ(JkCdGblTblAt(90, &table), 0);
  int t = -1, b = -1;
  ASSERT_EQ(CdTatMake(90, "S", &t), 0);
  ASSERT_EQ(CdTbatMake(90, "S", &b), 0);
  EXPECT_EQ(Head(t)->revision, kCdTatRevision);
  EXPECT_EQ(Head(b)->revision, kCdTbatRevision);
  JsObjHandle ht{t, nullptr, 0}, hb{b, nullptr, 0};
  JsCdTextAt gotText{};
  JsCdTblAt gotTable{};
  ASSERT_EQ(CdTatGet(&ht, &gotText), 0);
  ASSERT_EQ(CdTbatGet(&hb, &gotTable), 0);
  EXPECT_EQ(std::memcmp(&gotText, &text, sizeof text), 0);
  EXPECT_EQ(std::memcmp(&gotTable, &table, sizeof table), 0);
}

TEST_F(TatTest, SetStoresTheRecordAndAnotherClassIsRefused) {
  int t = -1, b = -1;
  ASSERT_EQ(CdTatMake(90, "S", &t), 0);
  ASSERT_EQ(CdTbatMake(90, "S", &b), 0);
  JsObjHandle ht{t, nullptr, 0}, hb{b, nullptr, 0};
  JsCdTextAt at{};
  at.charHeight = 7.5f;
  ASSERT_EQ(CdTatSet(&ht, &at), 0);
  EXPECT_EQ(Tat(t)->at.charHeight, 7.5f);
  JsCdTblAt tb{};
  tb.hMargin = 4.0;
  ASSERT_EQ(CdTbatSet(&hb, &tb), 0);
  EXPECT_EQ(Tbat(b)->at.hMargin, 4.0);
  // The wrong class: 1, nothing read or written.
  JsCdTextAt out{};
  out.charHeight = 1.0f;
  EXPECT_EQ(CdTatGet(&hb, &out), 1);
  EXPECT_EQ(out.charHeight, 1.0f);
  EXPECT_EQ(CdTatSet(&hb, &at), 1);
  EXPECT_EQ(Tbat(b)->at.hMargin, 4.0);
  EXPECT_EQ(CdTbatSet(&ht, &tb), 1);
  EXPECT_EQ(Tat(t)->at.charHeight, 7.5f);
}

// The hatch attribute object starts from the current hatch attributes,
// reads and writes them, and refuses another class.
TEST_F(TatTest, TheHatchObjectHoldsTheCurrentHatchAttributes) {
  const JsHatAtInfo saved = JgCdHatAttr;
  JgCdHatAttr.spacing = 2.5;
  JgCdHatAttr.pattern = 31;
  int h = -1, t = -1;
  ASSERT_EQ(CdHtatDefaultCreate(90, std::string(40, 'n').c_str(), &h), 0);
  JgCdHatAttr = saved;
  ASSERT_EQ(CdTatMake(90, "S", &t), 0);
  EXPECT_EQ(Head(h)->revision, kCdHtatRevision);
  EXPECT_EQ(std::string(static_cast<const JsCdHtat*>(Head(h)->record)->name), std::string(26, 'n') + "@HTAT");
  JsObjHandle hh{h, nullptr, 0}, ht{t, nullptr, 0};
  JsHatAtInfo at{};
  ASSERT_EQ(CdHtatGet(&hh, &at), 0);
  EXPECT_EQ(at.spacing, 2.5);
  EXPECT_EQ(at.pattern, 31);
  at.angle = 45.0;
  ASSERT_EQ(CdHtatSet(&hh, &at), 0);
  JsHatAtInfo back{};
  ASSERT_EQ(CdHtatGet(&hh, &back), 0);
  EXPECT_EQ(back.angle, 45.0);
  EXPECT_EQ(CdHtatGet(&ht, &back), 1);
  EXPECT_EQ(CdHtatSet(&ht, &at), 1);
  EXPECT_EQ(NameOf(h), std::string(26, 'n') + "@HTAT");
  int dflt = -1;
  ASSERT_EQ(CdHtatDefaultCreate(90, "", &dflt), 0);
  EXPECT_EQ(NameOf(dflt), "");
}

TEST_F(TatTest, TheNameMessageHidesTheBareSuffixAndCutsLongNames) {
  int dflt = -1, named = -1, table = -1;
  ASSERT_EQ(CdTatMake(90, "", &dflt), 0);
  ASSERT_EQ(CdTatMake(90, "Notes", &named), 0);
  ASSERT_EQ(CdTbatMake(90, nullptr, &table), 0);
  EXPECT_EQ(NameOf(dflt), "");
  EXPECT_EQ(NameOf(table), "");
  EXPECT_EQ(NameOf(named), "Notes@TAT");
  const std::string longName(40, 'w');
  EXPECT_EQ(Send(named, kOmMethodName, longName.c_str(), nullptr), 0);
  EXPECT_EQ(std::string(Tat(named)->name), longName.substr(0, 31));
  Head(named)->flags |= 0x10;  // the touch is refused: 1, the name kept
  EXPECT_EQ(Send(named, kOmMethodName, "Other", nullptr), 1);
  EXPECT_EQ(std::string(Tat(named)->name), longName.substr(0, 31));
}

TEST_F(TatTest, StoredSizesByRevision) {
  struct Case {
    int cls, rev, size;
  };
  for (const Case c : {Case{110, 0, 76}, Case{110, 1, 96}, Case{110, 2, 100}, Case{110, 3, 180}, Case{110, 4, 180},
                       Case{167, 0, 232}, Case{167, 1, 248}}) {
    int idx = -1;
    ASSERT_EQ((c.cls == 110 ? CdTatMake : CdTbatMake)(90, "S", &idx), 0);
    Head(idx)->revision = static_cast<uint8_t>(c.rev);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), c.size) << c.cls << " " << c.rev;
  }
}

int32_t I32(const void* b, int at) { return ValueAt<int32_t>(b, at); }
int16_t I16(const void* b, int at) { return ValueAt<int16_t>(b, at); }
uint16_t U16(const std::string& b, int at) { return ValueAt<uint16_t>(b.data(), at); }

TEST_F(TatTest, TextAttributeRevisionsMoveTheirFieldsAndTakeTheDefaults) {
  struct Case {
    int rev, size, font1, font2, style, floats;
  };
  for (const Case c : {Case{0, 76, 40, -1, -1, 44}, Case{1, 96, 42, 44, 46, 52}, Case{2, 100, 42, 44, 46, 52},
                       Case{3, 180, 32 + 12, 32 + 16, 32 + 94, 32 + 100}}) {
    const std::string old = Old(c.size);
    const JsOmObj* head = Revised(110, old, c.rev, CdTatRevise);
    ASSERT_EQ(head->size, 180) << c.rev;
    EXPECT_EQ(head->revision, kCdTatRevision) << c.rev;
    const auto* r = static_cast<const uint8_t*>(head->record);
    const uint8_t* a = r + 32;
    EXPECT_STREQ(reinterpret_cast<const char*>(r), "Old@TAT") << c.rev;
    const int keptBytes = c.rev == 0 ? 7 : (c.rev < 3 ? 7 : 10);  // bytes 7, 8 are cleared below 3
    for (int k = 0; k < keptBytes; ++k) EXPECT_EQ(a[k], 32 + k) << c.rev << " byte " << k;
    if (c.rev < 3) {
      EXPECT_EQ(a[7] | a[8], 0) << c.rev;
    }
    EXPECT_EQ(a[9], c.rev == 0 ? 0 : 41) << c.rev;
    const int32_t font1 = c.rev == 3 ? I32(old.data(), c.font1) : U16(old, c.font1);
    EXPECT_EQ(I32(a, 12), font1) << c.rev;
    if (c.rev >= 1 && c.rev < 3) {
      EXPECT_EQ(I32(a, 16), U16(old, c.font2)) << c.rev;
      EXPECT_EQ(I16(a, 94), static_cast<int16_t>(U16(old, c.style))) << c.rev;
    }
    if (c.rev == 0) {
      EXPECT_EQ(I16(a, 94), 0);
    }
    EXPECT_EQ(std::memcmp(a + 100, old.data() + c.floats, 32), 0) << c.rev;
    EXPECT_EQ(I16(a, 96), -1) << c.rev;
    EXPECT_EQ(a[98] | a[99], 0) << c.rev;
    for (int k = 132; k < 144; ++k) EXPECT_EQ(a[k], 0) << c.rev << " byte " << k;
    const int32_t word144 = c.rev < 2 ? 0x1000F : (c.rev == 2 ? I32(old.data(), 96) : I32(old.data(), 176));
    EXPECT_EQ(I32(a, 144), word144) << c.rev;
  }
}

TEST_F(TatTest, TableAttributeRevisionZeroMovesItsFieldsAndTakesTheDefaults) {
  std::string old = Old(232);
  std::memcpy(old.data(), "T@TBAT", 7);
  const JsOmObj* head = Revised(167, old, 0, CdTbatRevise);
  ASSERT_EQ(head->size, 248);
  EXPECT_EQ(head->revision, kCdTbatRevision);
  const auto* r = static_cast<const uint8_t*>(head->record);
  EXPECT_STREQ(reinterpret_cast<const char*>(r), "T@TBAT");
  EXPECT_EQ(std::memcmp(r + 32, old.data() + 32, 8), 0);
  EXPECT_EQ(std::memcmp(r + 56, old.data() + 40, 24), 0);
  EXPECT_EQ(std::memcmp(r + 80, old.data() + 64, 16), 0);
  EXPECT_EQ(std::memcmp(r + 96, old.data() + 80, 148), 0);
  EXPECT_EQ(U16(std::string(reinterpret_cast<const char*>(r), 248), 40), 2);
  EXPECT_EQ(r[42], 0);
  EXPECT_EQ(I32(r, 44), -1);
  EXPECT_EQ(I32(r, 48), -1);
}

TEST_F(TatTest, ACurrentRecordIsLeftAsItIs) {
  int idx = -1;
  ASSERT_EQ(CdTatMake(90, "S", &idx), 0);
  const void* before = Head(idx)->record;
  EXPECT_EQ(CdTatRevise(0, Head(idx)), 0);
  EXPECT_EQ(Head(idx)->record, before);
  EXPECT_EQ(CdTatRevise(0, nullptr), 1);
}

}  // namespace
