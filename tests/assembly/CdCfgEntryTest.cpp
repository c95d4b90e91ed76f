// Configuration entries: storing overrides in a configuration, updating,
// reading and deleting them, the inquiries by type and the class messages.
#include <cstring>
#include <string>

#include "CfgFixture.h"
#include "access/CdObjHelp.h"
#include "om/OmCopy.h"

namespace {

using cfg_test::Supp;
using cfg_test::Value;
using cfg_test::Var;

// Each test drives the calls through the handle of C1 and then reads the stored record directly
// through Cfg and Entry, so a wrong answer of an inquiry can't hide a wrong record.
class Entries : public CfgTest {
 protected:
  void SetUp() override {
    CfgTest::SetUp();
    MakeFixture();
    // Taken after MakeFixture, since C1 is one of the configurations made there.
    c1 = H(C1);
  }
  int Outdated() { return Cfg(C1)->outdated; }
  // The entry of the configuration data names, -1 none.
  int Located(JsCfgEntryData d) {
    // Neither an index nor the -1 for none, so a call that returns 0 without writing its output
    // shows in the caller's comparison.
    int e = -7;
    EXPECT_EQ(CdCfgLocateEntry(&c1, &d, &e), 0);
    return e;
  }
  JsObjHandle c1{-1, nullptr, 0};
};

}  // namespace

TEST_F(Entries, ASuppressionStateZeroWithoutAnEntryStoresNothing) {
  JsCfgEntryData d = Supp(5, 0);
  // A non-zero start shows that the call itself writes the 0 read back below.
  d.changed = 9;
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  EXPECT_EQ(d.changed, 0);
  EXPECT_EQ(Cfg(C1)->grpSupp, -1);
  EXPECT_EQ(Outdated(), 0);
}

TEST_F(Entries, ANewOverrideJoinsItsGroupAndOutdatesTheConfiguration) {
  struct Case {
    JsCfgEntryData data;
    // The pointer to member lets one loop check whichever group field the type belongs to. Feature
    // and sketch dimensions share grpDim, threads and their dependents share grpThread.
    int32_t JsCdCfgRec::*group;
  };
  const Case cases[] = {
      {Supp(5, 1), &JsCdCfgRec::grpSupp},
      {Value(kCfgEntryFtrDim, 6, "1.5"), &JsCdCfgRec::grpDim},
      {Value(kCfgEntryProfDim, 7, "2.5"), &JsCdCfgRec::grpDim},
      {Var("width", "3.5"), &JsCdCfgRec::grpVar},
      {Value(kCfgEntryThread, 8, "M6"), &JsCdCfgRec::grpThread},
      {Value(kCfgEntryThreadDep, 9, "1.0"), &JsCdCfgRec::grpThread},
      {Value(kCfgEntryAlignVal, 10, "45"), &JsCdCfgRec::grpAlignVal},
  };
  for (const Case& c : cases) {
    // Each store leaves 1 here, so without the reset only the first case would prove anything.
    Cfg(C1)->outdated = 0;
    // The update writes changed into its argument, so it gets a copy and the case stays constant.
    JsCfgEntryData d = c.data;
    // Counted and not taken as 0, because of the shared groups: the sketch dimension finds the
    // feature dimension already in grpDim and takes it from 1 member to 2.
    const size_t before = Members(Cfg(C1)->*c.group).size();
    ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0) << c.data.type;
    EXPECT_EQ(d.changed, 1) << c.data.type;
    EXPECT_EQ(Outdated(), 1) << c.data.type;
    const std::vector<int> members = Members(Cfg(C1)->*c.group);
    ASSERT_EQ(members.size(), before + 1) << c.data.type;
    const int e = Located(c.data);
    // A new entry goes to the end of its group.
    EXPECT_EQ(e, members.back()) << c.data.type;
    EXPECT_EQ(Entry(e)->type, c.data.type);
    // A suppression entry holds its value in suppState and has no string, so its text reads as
    // empty.
    const std::string want = c.data.type == kCfgEntrySupp ? "" : c.data.text;
    EXPECT_EQ(Text(Entry(e)->text), want) << c.data.type;
  }
}

TEST_F(Entries, UpdatingASuppressionEntryToZeroMakesItNullAndClearNullDeletesIt) {
  JsCfgEntryData d = Supp(5, 1);
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  // The index has to be taken while the entry still matches. Once it is null, locating it answers
  // -1.
  const int e = Located(d);
  d = Supp(5, 0);
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  EXPECT_EQ(d.changed, 1);
  // Going back to 0 does not delete at once: the entry stays live with the null type until
  // CdCfgDataClearNull runs.
  EXPECT_EQ(Entry(e)->type, kCfgEntryNull);
  EXPECT_EQ(Entry(e)->suppState, 0);
  EXPECT_EQ(Located(Supp(5, 1)), -1);  // a null entry no longer matches
  JsObjHandle h = H(C1);
  ASSERT_EQ(CdCfgDataClearNull(&h), 0);
  EXPECT_FALSE(Live(e));
  // The last entry is gone, so the group field is back at -1 and names no empty group.
  EXPECT_EQ(Cfg(C1)->grpSupp, -1);
}

TEST_F(Entries, ClearNullKeepsTheOtherEntriesAndTheGroupField) {
  JsCfgEntryData a = Value(kCfgEntryFtrDim, 1, "1");
  JsCfgEntryData b = Value(kCfgEntryFtrDim, 2, "2");
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &a), 0);
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &b), 0);
  // Both indexes are read before either entry turns null and can no longer be located.
  const int first = Located(a);
  const int second = Located(b);
  a.text = "";
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &a), 0);  // the first becomes null
  ASSERT_EQ(CdCfgDataClearNull(&c1), 0);
  EXPECT_FALSE(Live(first));
  // The deleted entry was the first of the group, the harder case: the field must still lead to
  // the one that stays.
  EXPECT_EQ(Members(Cfg(C1)->grpDim), std::vector<int>{second});
}

TEST_F(Entries, AnEmptyTextMakesTheEntryNullAndDeletesItsString) {
  const char* empties[] = {"", nullptr};
  // Raised before use, so the passes work on sequences 7 and 8. The second pass needs a fresh
  // entry, as the one of the first is null by then.
  int seq = 6;
  for (const char* empty : empties) {
    JsCfgEntryData d = Value(kCfgEntryFtrDim, ++seq, "1.5");
    ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
    const int e = Located(d);
    // Kept aside because the update sets the field to -1, and the string object must still be
    // checked for deletion.
    const int text = Entry(e)->text;
    JsObjHandle eh = H(e);
    JsCfgEntryData u = Value(kCfgEntryFtrDim, seq, empty);
    // This goes straight to the entry by its own handle, where CdCfgCustomUpdate would first
    // locate it from the configuration.
    ASSERT_EQ(CdCfgEntryUpd(&eh, &u), 0);
    EXPECT_EQ(u.changed, 1);
    EXPECT_EQ(Entry(e)->type, kCfgEntryNull);
    EXPECT_EQ(Entry(e)->text, -1);
    EXPECT_FALSE(Live(text));
  }
}

TEST_F(Entries, TheSameTextAgainChangesNothingAndDoesNotOutdate) {
  JsCfgEntryData d = Value(kCfgEntryAlignVal, 6, "90");
  // The number belongs to the key of this type. The copies below carry it along and so meet the
  // same entry.
  d.number = 2;
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  // The first store has just raised the level, so it is cleared to see what the repeat does.
  Cfg(C1)->outdated = 0;
  JsCfgEntryData again = d;
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &again), 0);
  EXPECT_EQ(again.changed, 0);
  EXPECT_EQ(Outdated(), 0);
  JsCfgEntryData other = d;
  other.text = "180";
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &other), 0);
  EXPECT_EQ(other.changed, 1);
  EXPECT_EQ(Outdated(), 1);
  EXPECT_EQ(Text(Entry(Located(d))->text), "180");
  // The changed text went into the existing entry; a second one with the same key would make this
  // 2.
  EXPECT_EQ(Members(Cfg(C1)->grpAlignVal).size(), 1u);
}

TEST_F(Entries, AnEntryWithoutAStringGetsOneExceptAVariable) {
  struct Case {
    JsCfgEntryData data;
    // Whether the update makes the missing string. For a variable it still returns 0, but reports
    // no change and leaves the text empty.
    bool made;
  };
  const Case cases[] = {{Value(kCfgEntryThread, 3, "M8"), true}, {Var("v", "2"), false}};
  for (const Case& c : cases) {
    JsCfgEntryData d = c.data;
    ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
    const int e = Located(c.data);
    JsObjHandle eh = H(e);
    // Brings about an entry without a string. The object is deleted first, because its index is
    // known only from the field cleared on the next line.
    ASSERT_EQ(OmDocNetDelIdx(doc, bin, Entry(e)->text), 0);
    Entry(e)->text = -1;
    JsCfgEntryData u = c.data;
    u.text = "new";
    ASSERT_EQ(CdCfgEntryUpd(&eh, &u), 0);
    EXPECT_EQ(u.changed, c.made ? 1 : 0) << c.data.type;
    EXPECT_EQ(Text(Entry(e)->text), c.made ? "new" : "") << c.data.type;
  }
}

TEST_F(Entries, DeletingASuppressedEntryOutdatesTheConfiguration) {
  JsCfgEntryData d = Supp(5, 1);
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  JsCfgEntryData other = Supp(6, 1);
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &other), 0);
  // The entry stored first, so its deletion takes away the member at the head of the group.
  const int e = Located(d);
  Cfg(C1)->outdated = 0;
  JsObjHandle eh = H(e);
  ASSERT_EQ(CdCfgEntryDel(&eh, &c1), 0);
  EXPECT_FALSE(Live(e));
  EXPECT_EQ(Outdated(), 1);
  // The group is named by the entry that is left.
  EXPECT_EQ(Members(Cfg(C1)->grpSupp), std::vector<int>{Located(other)});
  // Deleting sets the level to 1 only from below: a configuration already at 2 must stay at 2.
  Cfg(C1)->outdated = 2;
  JsObjHandle oh = H(Located(other));
  ASSERT_EQ(CdCfgEntryDel(&oh, &c1), 0);
  EXPECT_EQ(Outdated(), 2);
  EXPECT_EQ(Cfg(C1)->grpSupp, -1);
}

TEST_F(Entries, VariableNamesMatchByteForByte) {
  JsCfgEntryData a = Var("Width", "1");
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &a), 0);
  EXPECT_EQ(Located(Var("width", "1")), -1);
  EXPECT_EQ(Located(Var("Width ", "1")), -1);
  // The value is no part of the key: asking with "9" finds the entry stored with "1".
  const int e = Located(Var("Width", "9"));
  ASSERT_GE(e, 1);
  JsCfgEntryData b = Var("width", "2");
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &b), 0);
  EXPECT_EQ(Members(Cfg(C1)->grpVar).size(), 2u);
  // Storing "width" added a second variable and left "Width" with its own value.
  EXPECT_EQ(Text(Entry(e)->text), "1");
}

TEST_F(Entries, TheMatchOfEachTypeUsesItsOwnKey) {
  JsCfgEntryData dim = Value(kCfgEntryFtrDim, 6, "1");
  dim.number = 2;
  JsCfgEntryData prof = Value(kCfgEntryProfDim, 6, "1");
  // The index is the whole key of a sketch dimension, while a feature dimension needs both its uid
  // and its number to agree.
  prof.dimIdx = 40;
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &dim), 0);
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &prof), 0);
  JsCfgEntryData q = dim;
  q.number = 3;
  EXPECT_EQ(Located(q), -1);  // another number
  q = dim;
  q.uid.id0 = 9;
  EXPECT_EQ(Located(q), -1);  // another uid
  q = prof;
  q.uid = JsUid{7, 7, 7};  // a sketch dimension matches by its index alone
  EXPECT_EQ(Located(q), Located(prof));
  q.dimIdx = 41;
  EXPECT_EQ(Located(q), -1);
  // Types without a group find nothing.
  JsCfgEntryData none{};
  none.type = 6;
  EXPECT_EQ(Located(none), -1);
  none.type = kCfgEntryDimName;
  EXPECT_EQ(Located(none), -1);
}

TEST_F(Entries, TypesNotListedAreRefused) {
  for (int type : {0, 2, 6, 7, 10, 14, -1}) {
    JsCfgEntryData d = Value(type, 1, "x");
    // The 5 here and the index 3 below are values a refusal must overwrite, with 0 and -1.
    d.changed = 5;
    JsObjHandle out{3, nullptr, 0};
    EXPECT_EQ(CdCfgEntryCreate(&d, &out), 1) << type;
    EXPECT_EQ(out.idx, -1) << type;
    EXPECT_EQ(d.changed, 0) << type;
    JsCfgEntryData u = Value(type, 1, "x");
    // The configuration refuses the same types, and the loop after this one shows that no group
    // was started on the way.
    EXPECT_EQ(CdCfgCustomUpdate(&c1, &u), 1) << type;
  }
  for (int32_t JsCdCfgRec::*g : {&JsCdCfgRec::grpSupp, &JsCdCfgRec::grpDim, &JsCdCfgRec::grpVar, &JsCdCfgRec::grpThread,
                                 &JsCdCfgRec::grpAlignVal})
    EXPECT_EQ(Cfg(C1)->*g, -1);
}

TEST_F(Entries, NamesLongerThanTheFieldAreCutToThirtyOneCharacters) {
  // 36 characters, of which the first 31, up to the digit 4, are kept; the last byte of the field
  // goes to the terminator.
  const char* longName = "abcdefghijklmnopqrstuvwxyz0123456789";
  JsCfgEntryData d = Var(longName, "1");
  // With no terminator in the input, the create has to stop by the field's size and not by the
  // string's end.
  std::memcpy(d.name, longName, sizeof(d.name));  // all 32 bytes, no terminator
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdCfgEntryCreate(&d, &out), 0);
  EXPECT_EQ(std::string(Entry(out.idx)->name), std::string(longName, 31));
  const char* name = nullptr;
  const char* text = nullptr;
  ASSERT_EQ(CdCfgEntryInqVar(&out, &name, &text), 0);
  EXPECT_EQ(std::string(name), std::string(longName, 31));
  EXPECT_STREQ(text, "1");
}

TEST_F(Entries, TheInquiriesAnswerTheirOwnTypeOnly) {
  JsCfgEntryData dim = Value(kCfgEntryFtrDim, 6, "1.5");
  dim.number = 4;
  // The sequences run from 6 to 11, so an inquiry that read another entry would give a wrong
  // number.
  JsCfgEntryData align = Value(kCfgEntryAlignVal, 7, "30");
  align.number = 1;
  JsCfgEntryData prof = Value(kCfgEntryProfDim, 8, "2");
  prof.dimIdx = 55;
  JsCfgEntryData thread = Value(kCfgEntryThread, 9, "M6");
  JsCfgEntryData dep = Value(kCfgEntryThreadDep, 10, "0.5");
  JsCfgEntryData supp = Supp(11, 1);
  for (JsCfgEntryData* d : {&dim, &align, &prof, &thread, &dep, &supp}) ASSERT_EQ(CdCfgCustomUpdate(&c1, d), 0);
  JsObjHandle eDim = H(Located(dim)), eAlign = H(Located(align)), eProf = H(Located(prof));
  JsObjHandle eThread = H(Located(thread)), eDep = H(Located(dep)), eSupp = H(Located(supp));
  JsUid uid{};
  int n = 0;
  const char* text = nullptr;
  ASSERT_EQ(CdCfgEntryInqFtrDim(&eDim, &uid, &n, &text), 0);
  EXPECT_EQ(uid.seq, 6);
  EXPECT_EQ(n, 4);
  EXPECT_STREQ(text, "1.5");
  ASSERT_EQ(CdCfgEntryInqAlignVal(&eAlign, &uid, &n, &text), 0);
  EXPECT_EQ(uid.seq, 7);
  EXPECT_EQ(n, 1);
  EXPECT_STREQ(text, "30");
  // For a sketch dimension the integer output is the dimension's index, here 55, and not the
  // number field.
  ASSERT_EQ(CdCfgEntryInqProfDim(&eProf, &uid, &n, &text), 0);
  EXPECT_EQ(n, 55);
  EXPECT_EQ(uid.seq, 8);
  ASSERT_EQ(CdCfgEntryInqThread(&eThread, &uid, &text), 0);
  EXPECT_STREQ(text, "M6");
  ASSERT_EQ(CdCfgEntryInqThreadDep(&eDep, &uid, &text), 0);
  EXPECT_STREQ(text, "0.5");
  int state = 0;
  ASSERT_EQ(CdCfgEntryInqSuppState(&eSupp, &uid, &state), 0);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(uid.seq, 11);
  // The wrong type: outputs preset (uids zeroed), 1.
  uid = JsUid{5, 5, 5};
  // Set again before each refused call, because the preset differs: 0 for a feature dimension, -1
  // for an alignment value or a sketch dimension.
  n = 9;
  EXPECT_EQ(CdCfgEntryInqFtrDim(&eAlign, &uid, &n, &text), 1);
  EXPECT_EQ(uid.id0, 0);
  EXPECT_EQ(uid.seq, 0);
  EXPECT_EQ(n, 0);
  n = 9;
  EXPECT_EQ(CdCfgEntryInqAlignVal(&eDim, &uid, &n, &text), 1);
  EXPECT_EQ(n, -1);
  n = 9;
  EXPECT_EQ(CdCfgEntryInqProfDim(&eDim, &uid, &n, &text), 1);
  EXPECT_EQ(n, -1);
  uid = JsUid{5, 5, 5};
  EXPECT_EQ(CdCfgEntryInqSuppState(&eDim, &uid, &state), 1);
  EXPECT_EQ(uid.seq, 5);  // the suppression inquiry does not zero it
  // A thread and its dependent value lie in the same group, yet neither inquiry answers for the
  // other type.
  EXPECT_EQ(CdCfgEntryInqThread(&eDep, &uid, &text), 1);
  EXPECT_EQ(CdCfgEntryInqThreadDep(&eThread, &uid, &text), 1);
  const char* name = nullptr;
  EXPECT_EQ(CdCfgEntryInqVar(&eThread, &name, &text), 1);
  EXPECT_EQ(CdCfgEntryType(&eAlign), kCfgEntryAlignVal);
  JsObjHandle cfg = H(C1);
  // An object that is no entry has type 0, so this call needs no class check before it.
  EXPECT_EQ(CdCfgEntryType(&cfg), 0);
}

TEST_F(Entries, ReadingAValueNeedsTheSameType) {
  JsCfgEntryData d = Value(kCfgEntryFtrDim, 6, "7.25");
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  JsObjHandle e = H(Located(d));
  JsCfgEntryData out{};
  // The type is an input of the read: the caller names what it expects, and any other type is
  // refused.
  out.type = kCfgEntryFtrDim;
  ASSERT_EQ(CdCfgEntryGet(&e, &out), 0);
  EXPECT_STREQ(out.text, "7.25");
  out.type = kCfgEntryThread;
  out.text = nullptr;
  EXPECT_EQ(CdCfgEntryGet(&e, &out), 1);
  // A refused read leaves the caller's text pointer as it was.
  EXPECT_EQ(out.text, nullptr);
  JsCfgEntryData s = Supp(3, 1);
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &s), 0);
  JsObjHandle se = H(Located(s));
  JsCfgEntryData so{};
  so.type = kCfgEntrySupp;
  ASSERT_EQ(CdCfgEntryGet(&se, &so), 0);
  EXPECT_EQ(so.suppState, 1);
  // The types must agree for an update too.
  JsCfgEntryData wrong = Supp(3, 0);
  EXPECT_EQ(CdCfgEntryUpd(&e, &wrong), 1);
  EXPECT_EQ(Entry(e.idx)->type, kCfgEntryFtrDim);
}

TEST_F(Entries, ACopyOfAnEntryCopiesItsStringAndKeepsTheUidWhileMappingIsOff) {
  JsCfgEntryData d = Value(kCfgEntryProfDim, 6, "5");
  // A live object that is not part of the copy. Its index must come through unchanged within the
  // same bin.
  d.dimIdx = C2;
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdCfgEntryCreate(&d, &out), 0);
  int copy = -1;
  const int slot = doc->activeSlot;
  // A global switch, on for this one copy. With it at 0 the copied entry gets another uid, as the
  // last test here shows, so it must be put back.
  JgFtrUidMapDisable = 1;
  ASSERT_EQ(OmCopyData(slot, out.idx, slot, &copy), 0);
  JgFtrUidMapDisable = 0;
  const JsCdCfgEntryRec* r = Entry(copy);
  ASSERT_NE(r, nullptr);
  // The copy owns a string of its own. Were it shared, deleting one entry would take the text of
  // the other.
  EXPECT_NE(r->text, Entry(out.idx)->text);
  EXPECT_EQ(Text(r->text), "5");
  EXPECT_EQ(r->uid.seq, 6);
  EXPECT_EQ(r->dimIdx, C2);
}

TEST_F(Entries, DeletingAnEntryTakesItsString) {
  JsCfgEntryData d = Value(kCfgEntryThread, 6, "M5");
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  const int e = Located(d);
  // Read before the delete, since the entry's record can't be asked afterwards.
  const int text = Entry(e)->text;
  JsObjHandle eh = H(e);
  ASSERT_EQ(CdCfgEntryDel(&eh, &c1), 0);
  EXPECT_FALSE(Live(text));
  EXPECT_EQ(Cfg(C1)->grpThread, -1);
  // A configuration passed as an entry is refused and must survive the call.
  JsObjHandle notEntry = H(C2);
  EXPECT_EQ(CdCfgEntryDel(&notEntry, &c1), 1);
  EXPECT_TRUE(Live(C2));
}

TEST_F(Entries, MessageZeroAndTheNetworkMessage) {
  JsCfgEntryData d = Value(kCfgEntryFtrDim, 6, "1");
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdCfgEntryCreate(&d, &out), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &out, &m), 0);
  // The answer comes back in the method field that carried the question.
  EXPECT_EQ(static_cast<int>(m.method), 64);
}

TEST_F(Entries, ACopyWithMappingOnGivesTheUidItsCopyUnlessItHasNoSequence) {
  struct Case {
    JsUid uid;
    bool mapped;
  };
  // Sequence 0 marks a uid with nothing to map: {1, 2, 0} is copied as it stands, while {1, 2, 3}
  // comes out different.
  const Case cases[] = {{JsUid{1, 2, 3}, true}, {JsUid{1, 2, 0}, false}};
  const int slot = doc->activeSlot;
  for (const Case& c : cases) {
    JsCfgEntryData d = Value(kCfgEntryThread, 0, "M4");
    d.uid = c.uid;
    JsObjHandle out{-1, nullptr, 0};
    ASSERT_EQ(CdCfgEntryCreate(&d, &out), 0);
    int copy = -1;
    ASSERT_EQ(OmCopyData(slot, out.idx, slot, &copy), 0);
    const JsUid got = Entry(copy)->uid;
    // All three parts are compared, so a change in any one of them counts as mapped.
    const bool same = got.id0 == c.uid.id0 && got.id1 == c.uid.id1 && got.seq == c.uid.seq;
    EXPECT_EQ(same, !c.mapped) << c.uid.seq;
  }
}
