// Configuration keys: making them, their information, range and
// designation name, and the class messages.
#include <cstring>
#include <string>

#include "CfgFixture.h"
#include "DumpText.h"
#include "access/CdObjHelp.h"
#include "om/OmCopy.h"

namespace {

class Keys : public CfgTest {
 protected:
  // The defaults give the uid 4.5.6, which the information and dump tests look for, so changing it
  // here breaks them.
  JsObjHandle Make(int keyType, int kind, int object = 12, int number = 3) {
    const JsUid uid{4, 5, 6};
    JsObjHandle out{-1, nullptr, 0};
    EXPECT_EQ(CdCfgKeyCreate(keyType, kind, object, &uid, number, &out), 0);
    return out;
  }
  JsCdCfgKeyRec* Key(int idx) {
    // Answers null for an index that is not live or is of another class, which keeps the cast from
    // reading a foreign record.
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj->classId == kCdClsCfgKey ? static_cast<JsCdCfgKeyRec*>(h.obj->record)
                                                                  : nullptr;
  }
};

}  // namespace

TEST_F(Keys, ANewRangeKeyHasTheWidestLimits) {
  JsObjHandle k = Make(kCdCfgKeyRange, kCfgEntryFtrDim);
  // The 7 shows that the read writes the third value, which a new key has at 0.
  double lo = 0, hi = 0, third = 7;
  ASSERT_EQ(CdCfgKeyGetRangInf(&k, &lo, &hi, &third), 0);
  EXPECT_EQ(lo, -1e20);
  EXPECT_EQ(hi, 1e20);
  EXPECT_EQ(third, 0.0);
  ASSERT_EQ(CdCfgKeySetRangInf(&k, -2.5, 4.5, 1.25), 0);
  // A null output is skipped. The upper limit is therefore checked in the record below.
  ASSERT_EQ(CdCfgKeyGetRangInf(&k, &lo, nullptr, &third), 0);
  EXPECT_EQ(lo, -2.5);
  EXPECT_EQ(third, 1.25);
  EXPECT_EQ(Key(k.idx)->upper, 4.5);
}

TEST_F(Keys, APlainKeyRefusesRangeReadsAndWrites) {
  JsObjHandle k = Make(kCdCfgKeyPlain, kCfgEntryVar);
  double lo = 3, hi = 3, third = 3;
  EXPECT_EQ(CdCfgKeyGetRangInf(&k, &lo, &hi, &third), 1);
  // A refused read leaves the outputs alone, unlike CdCfgKeyGetInf, which sets its presets first.
  EXPECT_EQ(lo, 3.0);
  EXPECT_EQ(CdCfgKeySetRangInf(&k, 1, 2, 3), 1);
  const JsCdCfgKeyRec* r = Key(k.idx);
  // The refused 1, 2, 3 must not have reached the record, not even in part.
  EXPECT_EQ(r->lower, 0.0);
  EXPECT_EQ(r->upper, 0.0);
  EXPECT_EQ(r->third, 0.0);
}

TEST_F(Keys, TheInformationOfAKey) {
  JsObjHandle k = Make(kCdCfgKeyRange, kCfgEntryAlignVal, 21, 2);
  ASSERT_EQ(CdCfgKeySetDesName(&k, "Angle"), 0);
  int type = 0, kind = 0, object = 0, number = 0;
  JsUid uid{};
  char name[kCdCfgNameField] = {};
  ASSERT_EQ(CdCfgKeyGetInf(&k, &type, &kind, &object, &uid, &number, name), 0);
  EXPECT_EQ(type, kCdCfgKeyRange);
  EXPECT_EQ(kind, kCfgEntryAlignVal);
  EXPECT_EQ(object, 21);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(uid.id0, 4);
  EXPECT_EQ(uid.seq, 6);
  EXPECT_STREQ(name, "Angle");
  // Every output may be null.
  EXPECT_EQ(CdCfgKeyGetInf(&k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(Keys, AnObjectThatIsNoKeyGetsThePresets) {
  MakeFixture();
  JsObjHandle notKey = H(C1);
  // None of these starts at its preset, so each value checked below was written by the refused
  // call.
  int type = 0, kind = 9, object = 9, number = 9;
  EXPECT_EQ(CdCfgKeyGetInf(&notKey, &type, &kind, &object, nullptr, &number, nullptr), 1);
  EXPECT_EQ(type, 255);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(object, -1);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(CdCfgKeySetDesName(&notKey, "x"), 1);
  // Without the class check the name would have been written into the record of a configuration.
  EXPECT_STREQ(Cfg(C1)->name, "C1");
  double lo = 0;
  EXPECT_EQ(CdCfgKeyGetRangInf(&notKey, &lo, nullptr, nullptr), 1);
}

TEST_F(Keys, TheDesignationNameIsCutOrEmptied) {
  JsObjHandle k = Make(kCdCfgKeyPlain, kCfgEntryVar);
  const char* longName = "0123456789abcdefghijklmnopqrstuvwxyz";
  ASSERT_EQ(CdCfgKeySetDesName(&k, longName), 0);
  EXPECT_EQ(std::string(Key(k.idx)->name), std::string(longName, 31));
  char name[kCdCfgNameField] = {};
  ASSERT_EQ(CdCfgKeyGetInf(&k, nullptr, nullptr, nullptr, nullptr, nullptr, name), 0);
  EXPECT_EQ(std::string(name), std::string(longName, 31));
  for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
    // A name is stored first in each pass, so the empty one read back shows that it was really
    // cleared.
    ASSERT_EQ(CdCfgKeySetDesName(&k, "set"), 0);
    ASSERT_EQ(CdCfgKeySetDesName(&k, empty), 0);
    EXPECT_STREQ(Key(k.idx)->name, "");
  }
}

TEST_F(Keys, ANewKeyIsZeroFilledButForItsFields) {
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdCfgKeyCreate(kCdCfgKeyPlain, kCfgEntryProfDim, 30, nullptr, 0, &out), 0);
  // Null uid and number 0 leave those fields zero, so only the kind and the owner differ from an
  // all-zero record.
  JsCdCfgKeyRec want{};
  want.kind = kCfgEntryProfDim;
  want.object = 30;
  // Comparing bytes takes in the padding and unused fields too, so the create has to clear the
  // whole record before it fills it.
  EXPECT_EQ(std::memcmp(Key(out.idx), &want, sizeof(want)), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &out, &m), 0);
  EXPECT_EQ(static_cast<int>(m.method), 104);
  // With no handle to return the new key in, the create refuses.
  EXPECT_EQ(CdCfgKeyCreate(kCdCfgKeyPlain, kCfgEntryVar, 1, nullptr, 0, nullptr), 1);
}

TEST_F(Keys, ACopyRemapsTheObjectAndKeepsTheUidWhileMappingIsOff) {
  // A real object, so the copy has a live owner to look at when it decides about the index.
  const int owner = Plain(cfg_test::kRecorderCls);
  JsObjHandle k = Make(kCdCfgKeyRange, kCfgEntryFtrDim, owner, 1);
  const int slot = doc->activeSlot;
  int copy = -1;
  JgFtrUidMapDisable = 1;
  ASSERT_EQ(OmCopyData(slot, k.idx, slot, &copy), 0);
  JgFtrUidMapDisable = 0;
  const JsCdCfgKeyRec* r = Key(copy);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->object, owner);  // not carried by the copy: kept in the same bin
  EXPECT_EQ(r->uid.seq, 6);
  EXPECT_EQ(r->lower, -1e20);
}

TEST_F(Keys, TheDumpNamesTheKeyTypeAndTheOwner) {
  struct Case {
    int keyType;
    int kind;
    // Whether the dump prints the uid, here 4.5.6. It is left out for a variable and for the kind
    // "other", but printed for kind 7.
    bool uidLine;
  };
  const Case cases[] = {{kCdCfgKeyRange, kCfgEntryFtrDim, true},
                        {kCdCfgKeyPlain, kCfgEntryVar, false},
                        {kCdCfgKeyPlain, kCdCfgKeyKindOther, false},
                        {kCdCfgKeyPlain, 7, true}};
  for (const Case& c : cases) {
    JsObjHandle k = Make(c.keyType, c.kind, 44, 2);
    const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsg(doc, bin, &k, m); });
    EXPECT_EQ(text.find("4.5.6") != std::string::npos, c.uidLine) << c.kind << ": " << text;
    // A feature dimension ends a line with its number, 2, and the other kinds with the index of
    // their owner, 44.
    EXPECT_NE(text.find(c.kind == kCfgEntryFtrDim ? " : 2\n" : " = 44\n"), std::string::npos) << c.kind << ": " << text;
  }
}
