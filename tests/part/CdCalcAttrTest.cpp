// The calculation attribute (class 199): its block, flags, text, user
// values, configured items, revisions and naming.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "PartFixture.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdCalcAttr.h"
#include "part/CdPartAt.h"

namespace {

// Exercises the attribute by creating objects in the document of the base fixture, calling the
// functions through a handle, and then reading the stored record directly, so a setter and a
// getter that share one mistake cannot hide it. Data blocks are filled with distinct rising
// values, which makes a shifted or dropped number show in a compare. Old revisions are entered as
// raw bytes under a class word that carries the revision, then revised by an explicit call.
// Failure tests make the k-th allocation fail and switch that off again right after the call under
// test.
class CalcAttrTest : public PartTest {
 protected:
  // The second class setup is needed because two tests create a CdPartAt object, once as a wrong
  // class and once as an owner.
  void SetUp() override {
    PartTest::SetUp();
    CdCalcAttrClassSetup();
    CdPartAtClassSetup();
  }
  // A failed create is only a nonfatal expectation here, so the test goes on with whatever handle
  // is left. With data left null the new block is all zero, which the user value test depends on.
  JsObjHandle Make(const char* name = "Props", const JsCdCalcData* data = nullptr) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdCalcAttrCreate(name, data, &h), 0);
    return h;
  }
  // Gives null when the index has no object. The pointer leads into the live record, so tests also
  // write through it; fetch it again after a revise, which can replace the record.
  JsCdCalcAttr* CRec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdCalcAttr*>(o->record) : nullptr;
  }
  // Value k is base + k, so Block(1.0) runs from 1 to 28. The 28 doubles fill 224 bytes, which
  // puts userBits at offset 224; the nonzero word228 behind it exposes a copy that stops too
  // early.
  static JsCdCalcData Block(double base) {
    JsCdCalcData d{};
    for (int k = 0; k < 28; ++k) d.value[k] = base + k;
    d.userBits = 0;
    d.word228 = 77;
    return d;
  }
};

TEST_F(CalcAttrTest, ANewAttributeHoldsItsNameAndBlockAndNoOwner) {
  const JsCdCalcData d = Block(1.0);
  JsObjHandle h = Make("Mass", &d);
  const JsCdCalcAttr* r = CRec(h.idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(h.idx)->classId, kCdClsCalcAttr);
  EXPECT_EQ(Head(h.idx)->revision, 2);
  EXPECT_EQ(Head(h.idx)->size, 296);
  EXPECT_STREQ(r->name, "Mass");
  // In these three reference fields -1 means that there is no object.
  EXPECT_EQ(r->owner, -1);
  EXPECT_EQ(r->owned, -1);
  EXPECT_EQ(r->text, -1);
  EXPECT_EQ(r->user, 0);
  EXPECT_EQ(std::memcmp(&r->data, &d, sizeof d), 0);
}

TEST_F(CalcAttrTest, BothFlagsZeroReadsMinusOneAndLeavesTheBlock) {
  const JsCdCalcData d = Block(1.0);
  JsObjHandle h = Make("P", &d);
  // The caller's block holds 50 to 77 and the record's 1 to 28, so a copy made in spite of the
  // flags would be seen.
  JsCdCalcData out = Block(50.0);
  const JsCdCalcData before = out;
  int calc = 9, user = 9;
  EXPECT_EQ(CdCalcAttrGetData(&h, &out, &calc, &user, nullptr, 0), kCdCalcAttrNotCalc);
  EXPECT_EQ(calc, 0);
  EXPECT_EQ(user, 0);
  EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
}

TEST_F(CalcAttrTest, SetDataThenGetDataGivesTheBlockFlagsAndText) {
  JsObjHandle h = Make();
  const JsCdCalcData d = Block(3.5);
  ASSERT_EQ(CdCalcAttrSetData(&h, &d, 1, 0, "steel block"), 0);
  JsCdCalcData out{};
  int calc = 0, user = 5;
  char text[64] = "old";
  // One nonzero flag is enough for the block to be handed out. The user flag starts at 5, so its 0
  // must really have been written.
  EXPECT_EQ(CdCalcAttrGetData(&h, &out, &calc, &user, text, sizeof text), 0);
  EXPECT_EQ(calc, 1);
  EXPECT_EQ(user, 0);
  EXPECT_STREQ(text, "steel block");
  EXPECT_EQ(std::memcmp(&out, &d, sizeof d), 0);
  // The record holds only the index of the text, which lives in a string object of its own.
  const int textObj = CRec(h.idx)->text;
  ASSERT_GE(textObj, 1);
  EXPECT_EQ(Head(textObj)->classId, kOmClassString);
  // A second text changes the same object; a blank one deletes it.
  ASSERT_EQ(CdCalcAttrSetData(&h, nullptr, 1, 1, "cast"), 0);
  EXPECT_EQ(CRec(h.idx)->text, textObj);
  EXPECT_EQ(CdCalcAttrGetData(&h, nullptr, nullptr, nullptr, text, sizeof text), 0);
  EXPECT_STREQ(text, "cast");
  ASSERT_EQ(CdCalcAttrSetData(&h, nullptr, 1, 1, "  "), 0);
  EXPECT_EQ(CRec(h.idx)->text, -1);
  // The string object is gone from the document, not merely unlinked from the record.
  EXPECT_EQ(Head(textObj), nullptr);
  // A null text leaves things as they are; without a text object a
  // positive size empties the caller's text.
  ASSERT_EQ(CdCalcAttrSetData(&h, nullptr, 0, 1, nullptr), 0);
  std::strcpy(text, "kept?");
  EXPECT_EQ(CdCalcAttrGetData(&h, nullptr, nullptr, nullptr, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
}

TEST_F(CalcAttrTest, ATextOfSizeZeroIsNotWritten) {
  JsObjHandle h = Make();
  char text[8] = "keep";
  // The attribute has no text object, a case in which a positive size would empty the buffer; size
  // 0 must not write even the terminator.
  EXPECT_EQ(CdCalcAttrGetData(&h, nullptr, nullptr, nullptr, text, 0), kCdCalcAttrNotCalc);
  EXPECT_STREQ(text, "keep");
}

TEST_F(CalcAttrTest, UserValuesGoToTheirPlacesWithTheirBits) {
  struct Case {
    bool first, second, third;
    int32_t bits;
  };
  const Case cases[] = {
      {true, false, false, 1}, {false, true, false, 2}, {false, false, true, 4}, {true, true, true, 7}};
  for (const Case& c : cases) {
    JsObjHandle h = Make();
    const double v1 = 11.0, v2 = 22.0, v3 = 33.0;
    ASSERT_EQ(CdCalcAttrSetUsrData(&h, c.first ? &v1 : nullptr, c.second ? &v2 : nullptr, c.third ? &v3 : nullptr), 0);
    const JsCdCalcAttr* r = CRec(h.idx);
    // Reading by byte offset pins the layout without trusting member names. The first value goes
    // to offset 64, the second to 48 and the third to 56, which are value[8], value[6] and
    // value[7]. Their bits 1, 2 and 4 add up to 7 when all three are given.
    const auto* block = reinterpret_cast<const uint8_t*>(&r->data);
    double at64 = 0, at48 = 0, at56 = 0;
    std::memcpy(&at64, block + 64, 8);
    std::memcpy(&at48, block + 48, 8);
    std::memcpy(&at56, block + 56, 8);
    EXPECT_EQ(at64, c.first ? 11.0 : 0.0);
    EXPECT_EQ(at48, c.second ? 22.0 : 0.0);
    EXPECT_EQ(at56, c.third ? 33.0 : 0.0);
    int32_t bits = 0;
    std::memcpy(&bits, block + 224, 4);
    EXPECT_EQ(bits, c.bits);
  }
}

TEST_F(CalcAttrTest, TheFirstUserValueMakesItem27AUserItem) {
  JsObjHandle h = Make();
  const double v = 2.5;
  ASSERT_EQ(CdCalcAttrSetUsrData(&h, &v, nullptr, nullptr), 0);
  ASSERT_EQ(CdAtCalItemCfg(&h, 27), 0);
  int user = -1;
  // These are two separate answers: the return value says whether the item is configured, and user
  // says whether its value was supplied by the user.
  EXPECT_EQ(CdAtCalItemIsCfg(&h, 27, &user), 1);
  EXPECT_EQ(user, 1);
  // Here user still holds 1 from the call before, so the 0 proves that it is written for an
  // unconfigured item too.
  EXPECT_EQ(CdAtCalItemIsCfg(&h, 25, &user), 0);
  EXPECT_EQ(user, 0);
}

TEST_F(CalcAttrTest, EachItemHasItsConfiguredBit) {
  // The bits do not follow the item numbers: 27 has bit 1, ahead of 25 and 26 with 2 and 4, and
  // from 28 on they go 8, 16, 32.
  const struct {
    int item;
    uint8_t bit;
  } cases[] = {{25, 2}, {26, 4}, {27, 1}, {28, 8}, {29, 16}, {30, 32}};
  for (const auto& c : cases) {
    JsObjHandle h = Make();
    ASSERT_EQ(CdAtCalItemCfg(&h, c.item), 0) << c.item;
    EXPECT_EQ(CRec(h.idx)->cfgBits, c.bit) << c.item;
    EXPECT_EQ(CdAtCalItemIsCfg(&h, c.item, nullptr), 1) << c.item;
    ASSERT_EQ(CdAtCalItemUnCfg(&h, c.item), 0) << c.item;
    EXPECT_EQ(CRec(h.idx)->cfgBits, 0) << c.item;
  }
}

TEST_F(CalcAttrTest, AnItemOutsideTheSixChangesNothingAndSucceeds) {
  JsObjHandle h = Make();
  // An ignored item must not even count as a modification. The numbers 24 and 31 used below lie
  // just outside the range 25 to 30.
  const int touches = Head(h.idx)->modCount;
  EXPECT_EQ(CdAtCalItemCfg(&h, 31), 0);
  EXPECT_EQ(CdAtCalItemCfg(&h, 24), 0);
  EXPECT_EQ(CRec(h.idx)->cfgBits, 0);
  EXPECT_EQ(Head(h.idx)->modCount, touches);
  EXPECT_EQ(CdAtCalItemIsCfg(&h, 31, nullptr), 0);
}

TEST_F(CalcAttrTest, UnconfiguringAllKeepsTheTwoHighBits) {
  JsObjHandle h = Make();
  // The six item bits add up to 0x3F, so clearing them from 0xFF leaves 0xC0.
  CRec(h.idx)->cfgBits = 0xFF;
  ASSERT_EQ(CdAtCalItemUnCfgAll(&h), 0);
  EXPECT_EQ(CRec(h.idx)->cfgBits, 0xC0);
}

TEST_F(CalcAttrTest, AWrongClassIsReportedWithOneAndInquiriesAnswerZero) {
  JsObjHandle at{-1, nullptr, 0};
  ASSERT_EQ(CdPartAtCreate("A", &at), 0);
  const double v = 1.0;
  JsCdCalcData d{};
  EXPECT_EQ(CdCalcAttrGetData(&at, &d, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(CdCalcAttrSetData(&at, &d, 1, 1, nullptr), 1);
  EXPECT_EQ(CdCalcAttrSetUsrData(&at, &v, nullptr, nullptr), 1);
  EXPECT_EQ(CdAtCalItemCfg(&at, 25), 1);
  EXPECT_EQ(CdAtCalItemUnCfg(&at, 25), 1);
  EXPECT_EQ(CdAtCalItemUnCfgAll(&at), 1);
  // An inquiry has no error status: a wrong class reads as not configured, and user is still set
  // to 0.
  int user = 7;
  EXPECT_EQ(CdAtCalItemIsCfg(&at, 25, &user), 0);
  EXPECT_EQ(user, 0);
  JsObjHandle none{-1, nullptr, 0};
  EXPECT_EQ(CdCalcAttrCreate("x", nullptr, nullptr), 1);
  EXPECT_EQ(CdCalcAttrGetData(nullptr, nullptr, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(CdAtCalItemIsCfg(&none, 25, nullptr), 0);
}

TEST_F(CalcAttrTest, AFailedAddLeavesNoObject) {
  // Each round lets one more allocation succeed. If the create needed three, rounds 1 to 3 would
  // return 1 and round 4 would end the loop. The limit of 50 stops a create that never succeeds.
  for (int k = 1;; ++k) {
    JsObjHandle h{-1, nullptr, 0};
    JkMemTestFailAt(k);
    const int st = CdCalcAttrCreate("P", nullptr, &h);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_GE(h.idx, 1);
      EXPECT_GT(k, 1);  // the add allocates
      break;
    }
    EXPECT_EQ(st, 1) << k;
    EXPECT_EQ(h.idx, -1) << k;
    ASSERT_LT(k, 50);
  }
}

TEST_F(CalcAttrTest, AFailedTextWritesNeitherFlagsNorBlock) {
  JsObjHandle h = Make();
  const JsCdCalcData d = Block(9.0);
  // The same attribute serves all rounds, which works only because a failed call leaves it
  // unchanged. The text therefore has to be stored before the flags and the block are written.
  for (int k = 1;; ++k) {
    JkMemTestFailAt(k);
    const int st = CdCalcAttrSetData(&h, &d, 1, 1, "text");
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_GT(k, 1);  // the text object allocates
      break;
    }
    EXPECT_EQ(st, 1) << k;
    EXPECT_EQ(CRec(h.idx)->calculated, 0) << k;
    EXPECT_EQ(CRec(h.idx)->data.value[0], 0.0) << k;
    ASSERT_LT(k, 50);
  }
  EXPECT_EQ(CRec(h.idx)->calculated, 1);
}

TEST_F(CalcAttrTest, ARevisionZeroRecordKeepsItsBlockAtTheNewPlace) {
  // 48 leading bytes and the 232 bytes of the block make 280. The current record is 16 bytes
  // longer, so the block has to move during the revise.
  std::vector<uint8_t> old(280, 0);
  std::memcpy(old.data(), "Old", 4);
  Put<int32_t>(old, 32, 1);   // calculated
  Put<int32_t>(old, 36, 55);  // owner
  Put<int32_t>(old, 40, 1);   // user
  Put<int32_t>(old, 44, 66);  // owned, lost in revision 0
  const JsCdCalcData d = Block(4.0);
  std::memcpy(old.data() + 48, &d, sizeof d);
  JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsCalcAttr, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  EXPECT_EQ(StoredSize(idx), 280);
  ASSERT_EQ(CdCalcAttrRevise(0, Head(idx)), 0);
  EXPECT_EQ(Head(idx)->revision, 2);
  EXPECT_EQ(Head(idx)->size, 296);
  // The size kept by the store has to grow along with the one in the object head.
  EXPECT_EQ(StoredSize(idx), 296);
  const JsCdCalcAttr* r = CRec(idx);
  EXPECT_STREQ(r->name, "Old");
  EXPECT_EQ(r->calculated, 1);
  EXPECT_EQ(r->owner, 55);
  EXPECT_EQ(r->owned, -1);
  EXPECT_EQ(r->text, -1);
  EXPECT_EQ(r->cfgBits, 0);
  JsObjHandle h{idx, nullptr, 0};
  JsCdCalcData out{};
  // Status 0 also shows that the calculated flag came across, since with both flags 0 the block
  // would be withheld.
  EXPECT_EQ(CdCalcAttrGetData(&h, &out, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(std::memcmp(&out, &d, sizeof d), 0);
}

TEST_F(CalcAttrTest, ARevisionOneRecordGetsNoTextObject) {
  std::vector<uint8_t> old(296, 0);
  Put<int32_t>(old, 44, 66);
  // The 99 at offset 48 must not be taken for a text object and turns into -1, while the owned
  // index at 44 and the item bits at 56 are carried over.
  Put<int32_t>(old, 48, 99);
  old[56] = 5;
  JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsCalcAttr, 1));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  ASSERT_EQ(CdCalcAttrRevise(0, Head(idx)), 0);
  EXPECT_EQ(CRec(idx)->owned, 66);
  EXPECT_EQ(CRec(idx)->text, -1);
  EXPECT_EQ(CRec(idx)->cfgBits, 5);
}

TEST_F(CalcAttrTest, AShortOldRecordOrFailedAllocationKeepsTheOldRecord) {
  std::vector<uint8_t> old(280, 0x11);
  JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsCalcAttr, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  JsOmObj* o = Head(idx);
  void* before = o->record;
  // The new record has to be allocated before the old one is given up, so that a failure leaves
  // both pointer and revision as they were.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdCalcAttrRevise(0, o), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(o->record, before);
  EXPECT_EQ(o->revision, 0);
  // A size below the 280 bytes of revision 0 has to be refused, since the block could not be read
  // in full.
  o->size = 200;
  EXPECT_EQ(CdCalcAttrRevise(0, o), 1);
  // The real size goes back before the fixture's teardown.
  o->size = 280;
}

TEST_F(CalcAttrTest, TheNameIsTheRecordsAndAWriteStoresIt) {
  JsObjHandle h = Make("Props");
  std::memset(CRec(h.idx)->name, 'x', 32);  // byte 31 read as 0
  JsOmName name{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodName);
  // One message serves both directions: arg2 receives the name, and arg1 in the second half
  // supplies a new one.
  m.arg2 = reinterpret_cast<uintptr_t>(&name);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  EXPECT_EQ(std::string(OmNameGet(&name)), std::string(31, 'x'));
  OmNameDel(&name);
  JsObjMsgInit(&m, kOmMethodName);
  m.arg1 = reinterpret_cast<uintptr_t>("Renamed");
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  EXPECT_STREQ(CRec(h.idx)->name, "Renamed");
}

TEST_F(CalcAttrTest, TheOwnerIsSetOnceAndReadAsAHandle) {
  JsObjHandle at{-1, nullptr, 0};
  ASSERT_EQ(CdPartAtCreate("A", &at), 0);
  JsObjHandle h = Make();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSetParent);
  m.arg1 = reinterpret_cast<uintptr_t>(&at);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  EXPECT_EQ(CRec(h.idx)->owner, at.idx);
  // Sending the same owner again is no change, so the modification count must stand still.
  const int touches = Head(h.idx)->modCount;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  EXPECT_EQ(Head(h.idx)->modCount, touches);
  JsObjHandle out{};
  JsObjMsgInit(&m, kOmMethodParent);
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  EXPECT_EQ(out.idx, at.idx);
}

TEST_F(CalcAttrTest, TheDumpShowsTheClassLineTheValuesAndTheText) {
  const JsCdCalcData d = Block(1.0);
  JsObjHandle h = Make("P", &d);
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, h.idx, m); });
  // The last word of every line after the class line: the doubles at block
  // offsets 16, 0, 8, 96, 104, 112, 24, 32 and 40, then the text object.
  std::vector<std::string> words;
  size_t at = text.find('\n');
  ASSERT_NE(at, std::string::npos);
  while (at + 1 < text.size()) {
    // When the last line has no newline, end is npos. The length then becomes huge, substr clamps
    // it to the rest of the text, and the break below ends the loop.
    const size_t end = text.find('\n', at + 1);
    const std::string line = text.substr(at + 1, end - at - 1);
    // On a line without a space find_last_of gives npos, and adding 1 wraps to 0, so the whole
    // line counts as the word.
    if (!line.empty()) words.push_back(line.substr(line.find_last_of(' ') + 1));
    if (end == std::string::npos) break;
    at = end;
  }
  // In Block(1.0) the double at offset n is 1 + n / 8, so offset 16 gives 3 and offset 96 gives
  // 13. The closing -1 is the absent text object.
  const std::vector<std::string> want = {"3", "1", "2", "13", "14", "15", "4", "5", "6", "-1"};
  EXPECT_EQ(words, want);
}

}  // namespace
