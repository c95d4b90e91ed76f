// The configuration class: the upgrade of older records on load and the
// messages it answers.
#include <cstring>
#include <vector>

#include "CfgFixture.h"
#include "DumpText.h"
#include "access/CdObjHelp.h"
#include "access/CdObjVar.h"
#include "om/OmCopy.h"
#include "om/OmName.h"

namespace {

template <class T>
void Put(std::vector<uint8_t>& b, int at, T v) {
  // The bytes are copied because the buffer is a plain byte array. Callers name the type, as in
  // Put<int32_t>, so the stored width does not depend on the literal.
  std::memcpy(b.data() + at, &v, sizeof(v));
}

// A stored record of class 174 at the revision, saved and loaded again; the
// loaded bin becomes the active one. Its index, -1 when it did not load.
class CfgLoad : public CfgTest {
 protected:
  // Adds the bytes unchanged under the given revision; nothing is upgraded until Revised or a
  // reload does it.
  int Stored(int revision, const std::vector<uint8_t>& bytes) {
    JsOmAddHead h = TestAddHead(const_cast<uint8_t*>(bytes.data()), bytes.size(),
                                OmClassWord(kCdClsCfg, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // The object is returned even when the upgrade fails, so a test can check that size, revision
  // and bytes were kept. The pointer stays usable because the upgrade changes the record behind
  // the same object head.
  JsOmObj* Revised(int idx, int* status) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    *status = CdCfgRevise(0, h.obj);
    return h.obj;
  }
};

}  // namespace

TEST_F(CfgLoad, RevisionZeroOfSeventySixBytesMovesItsFields) {
  std::vector<uint8_t> b(76, 0);
  // Four bytes take in the terminating zero of "Old".
  std::memcpy(b.data(), "Old", 4);
  Put<int32_t>(b, 32, 11);  // part
  Put<int32_t>(b, 36, 12);  // suppression group
  Put<int32_t>(b, 40, 13);  // dimension group
  Put<int32_t>(b, 44, 14);  // variable group
  Put<int32_t>(b, 48, 15);  // history end
  Put<int32_t>(b, 64, 16);  // object before the frozen bar
  b[70] = 1;                // default
  b[71] = 2;                // outdated
  int st = -1;
  JsOmObj* o = Revised(Stored(0, b), &st);
  ASSERT_EQ(st, 0);
  // The record has grown from 76 bytes to the full size, so the fields checked below are read at
  // their new places.
  ASSERT_EQ(o->size, kCdCfgSize);
  EXPECT_EQ(o->revision, kCdCfgRevision);
  const auto* r = static_cast<const JsCdCfgRec*>(o->record);
  EXPECT_STREQ(r->name, "Old");
  EXPECT_EQ(r->part, 11);
  EXPECT_EQ(r->grpSupp, 12);
  EXPECT_EQ(r->grpDim, 13);
  EXPECT_EQ(r->grpVar, 14);
  EXPECT_EQ(r->histEnd, 15);
  EXPECT_EQ(r->beforeFrozen, 16);
  EXPECT_EQ(r->isDefault, 1);
  EXPECT_EQ(r->outdated, 2);
  // The frozen bar is preset to 0, while the other links the old layout lacked are preset to -1.
  EXPECT_EQ(r->frozenBar, 0);
  for (int32_t v : {r->partState, r->parent, r->grpDerived, r->failList, r->attrObj, r->grpThread, r->grpAlignVal})
    EXPECT_EQ(v, -1);
  EXPECT_EQ(r->partStateId, 0);
}

TEST_F(CfgLoad, RevisionZeroOfEightyBytesMovesItsFields) {
  // This layout has the same revision number as the one of 76 bytes, so the size alone tells them
  // apart. Up to byte 40 the fields agree; behind that they lie 8 bytes later, for example the
  // variable group at 52 instead of 44 and the default flag at 78 instead of 70.
  std::vector<uint8_t> b(80, 0);
  std::memcpy(b.data(), "Long", 5);
  Put<int32_t>(b, 32, 21);
  Put<int32_t>(b, 36, 22);
  Put<int32_t>(b, 40, 23);
  Put<int32_t>(b, 52, 24);
  Put<int32_t>(b, 56, 25);
  Put<int32_t>(b, 72, 26);
  b[78] = 1;
  b[79] = 1;
  int st = -1;
  JsOmObj* o = Revised(Stored(0, b), &st);
  ASSERT_EQ(st, 0);
  const auto* r = static_cast<const JsCdCfgRec*>(o->record);
  EXPECT_STREQ(r->name, "Long");
  EXPECT_EQ(r->part, 21);
  EXPECT_EQ(r->grpSupp, 22);
  EXPECT_EQ(r->grpDim, 23);
  EXPECT_EQ(r->grpVar, 24);
  EXPECT_EQ(r->histEnd, 25);
  EXPECT_EQ(r->beforeFrozen, 26);
  EXPECT_EQ(r->isDefault, 1);
  EXPECT_EQ(r->outdated, 1);
  for (int32_t v : {r->partState, r->parent, r->grpDerived, r->failList, r->attrObj, r->grpThread, r->grpAlignVal})
    EXPECT_EQ(v, -1);
}

TEST_F(CfgLoad, LaterRevisionsKeepTheirBytesAndTakeTheDefaultsOfWhatTheyLacked) {
  struct Case {
    int revision;
    int size;
    int32_t failList;  // expected at 88
    int32_t thread;    // expected at 96
  };
  // The failure list sits at byte 88, so the 80-byte record cannot hold it and gets -1, while the
  // 96-byte one keeps its 31. The thread group at 96 lies past the end of both.
  const Case cases[] = {{1, 80, -1, -1}, {2, 96, 31, -1}};
  for (const Case& c : cases) {
    std::vector<uint8_t> b(c.size, 0);
    Put<int32_t>(b, 36, 41);  // part state
    Put<int32_t>(b, 68, 42);  // parent
    // The guard keeps the write inside the buffer, as byte 88 is beyond the 80 bytes of revision
    // 1.
    if (c.size > 88) Put<int32_t>(b, 88, 31);
    int st = -1;
    JsOmObj* o = Revised(Stored(c.revision, b), &st);
    ASSERT_EQ(st, 0) << c.revision;
    const auto* r = static_cast<const JsCdCfgRec*>(o->record);
    EXPECT_EQ(r->partState, 41) << c.revision;
    EXPECT_EQ(r->parent, 42) << c.revision;
    EXPECT_EQ(r->failList, c.failList) << c.revision;
    EXPECT_EQ(r->grpThread, c.thread) << c.revision;
    EXPECT_EQ(r->grpAlignVal, -1) << c.revision;
  }
}

TEST_F(CfgLoad, ARecordOfAnotherSizeIsRefusedAndKept) {
  struct Case {
    int revision;
    int size;
  };
  // Most of these sizes are right for some other revision: 96 fits revision 2 but not 0 or 3, and
  // 80 fits 1 but not 2. So the check must go by the pair and not by the size alone.
  const Case cases[] = {{0, 72}, {0, 96}, {1, 76}, {2, 80}, {3, 96}, {4, 104}};
  for (const Case& c : cases) {
    // The fill of 0x33 lets the last check see whether a refused upgrade had already written into
    // the record.
    std::vector<uint8_t> b(c.size, 0x33);
    int st = -1;
    // The log is cleared in each round, so the count of 1 belongs to this case alone.
    JkErrTestClear();
    JsOmObj* o = Revised(Stored(c.revision, b), &st);
    EXPECT_EQ(st, 1) << c.revision << "/" << c.size;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << c.revision << "/" << c.size;
    EXPECT_EQ(o->size, c.size);
    EXPECT_EQ(o->revision, c.revision);
    EXPECT_EQ(static_cast<const uint8_t*>(o->record)[0], 0x33);
  }
}

TEST_F(CfgLoad, AStoredRevisionZeroRecordComesBackUpgraded) {
  std::vector<uint8_t> b(76, 0);
  std::memcpy(b.data(), "Saved", 6);
  Put<int32_t>(b, 48, 9);
  const int idx = Stored(0, b);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  std::strcat(bin->name, "~");  // the loaded bin takes the stored name
  JsObjBin* loaded = nullptr;
  const int st = OmBinLoadMem(bytes, size, "reloaded", &loaded);
  // The saved bytes are released before the status is asserted, so a failed load does not leak
  // them.
  JkMemFree(&bytes);
  ASSERT_EQ(st, 0);
  // The index is looked up in the active bin, so the loaded one has to be active before Cfg is
  // asked. No test code calls the upgrade here; the loading does it.
  doc->activeBin = loaded;
  JsCdCfgRec* r = Cfg(idx);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name, "Saved");
  EXPECT_EQ(r->histEnd, 9);
  EXPECT_EQ(r->partState, -1);
  EXPECT_EQ(r->grpThread, -1);
  // The fixture's bin is made active again before the loaded one is closed, so the document is not
  // left pointing to a closed bin.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(CfgTest, MessageZeroAnswersTheSizeOfEachRevision) {
  MakeFixture();
  JsObjHandle h = H(C1);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // Indexed by revision. Revision 0 answers 80, although a record of 76 bytes is also accepted
  // under that number by the upgrade.
  const int sizes[] = {80, 80, 96, 104};
  for (int rev = 0; rev <= 3; ++rev) {
    // Just the number in the head changes; the record keeps its full size. The current revision is
    // put back after the loop so that the head describes the record again.
    h.obj->revision = static_cast<uint8_t>(rev);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), sizes[rev]) << rev;
  }
  h.obj->revision = kCdCfgRevision;
}

TEST_F(CfgTest, ObjectVariablesReadAndWrite) {
  MakeFixture();
  JsObjHandle h = H(C1);
  const int attr = Plain(cfg_test::kRecorderCls);
  const int attr2 = Plain(cfg_test::kRecorderCls);
  int32_t v = attr;
  ASSERT_EQ(CdObjVarSet(&h, kCdCfgVarAttrObj, &v), 0);
  EXPECT_EQ(Cfg(C1)->attrObj, attr);
  v = attr2;
  ASSERT_EQ(CdObjVarSet(&h, kCdCfgVarAttrObj, &v), 0);  // the old one goes
  // The configuration owns its attribute object, so writing another index deletes the earlier
  // object and does not merely unlink it.
  EXPECT_FALSE(Live(attr));
  int32_t got = 0;
  ASSERT_EQ(CdObjVarGet(&h, kCdCfgVarAttrObj, &got), 0);
  EXPECT_EQ(got, attr2);
  v = 55;
  ASSERT_EQ(CdObjVarSet(&h, kCdCfgVarBeforeFrozen, &v), 0);
  ASSERT_EQ(CdObjVarGet(&h, kCdCfgVarBeforeFrozen, &got), 0);
  EXPECT_EQ(got, 55);
  // This variable is a single byte, so it is read into a uint8_t and not into the word used for
  // the indexes.
  uint8_t flag = 0;
  ASSERT_EQ(CdObjVarGet(&h, kCdCfgVarDefault, &flag), 0);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(CdObjVarSet(&h, kCdCfgVarDescript, "described"), 0);
  char text[kCdDescriptSize] = {};
  ASSERT_EQ(CdObjVarGet(&h, kCdCfgVarDescript, text), 0);
  EXPECT_STREQ(text, "described");
  // A number the class does not handle clears the request's status word.
  int32_t code = -999;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  m.arg2 = reinterpret_cast<uintptr_t>(&got);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
  EXPECT_EQ(code, 0);
}

TEST_F(CfgTest, ADerivedConfigurationIsNamedThroughItsParent) {
  MakeFixture();
  JsObjHandle c2 = H(C2);
  // For a read the answer goes to arg2, and the caller must delete the name it receives. A write
  // passes plain text in arg1 instead.
  JsOmName name{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodName);
  m.arg2 = reinterpret_cast<uintptr_t>(&name);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &c2, &m), 0);
  EXPECT_STREQ(OmNameGet(&name), "C1");
  OmNameDel(&name);
  // A write lands in the parent, cut to 31 characters.
  JsObjMsgInit(&m, kOmMethodName);
  const char* longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  m.arg1 = reinterpret_cast<uintptr_t>(longName);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &c2, &m), 0);
  // The text has 36 characters and 31 are kept. C2's own name stays "C2", because the write went
  // to C1.
  EXPECT_EQ(std::string(Cfg(C1)->name), std::string(longName, 31));
  EXPECT_STREQ(Cfg(C2)->name, "C2");
  // A cycle of parents ends at the last one not seen before.
  Cfg(C1)->parent = C2;
  JsObjMsgInit(&m, kOmMethodName);
  m.arg2 = reinterpret_cast<uintptr_t>(&name);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &c2, &m), 0);
  EXPECT_EQ(std::string(OmNameGet(&name)), std::string(longName, 31));
  OmNameDel(&name);
}

TEST_F(CfgTest, ParentQueryAndSet) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  JsObjHandle out{-1, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodParent);
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &c1, &m), 0);
  EXPECT_EQ(out.idx, part);
  // The new parent is taken by its index: 77 ends up in the part field although this test makes no
  // object for it.
  JsObjHandle other{77, nullptr, 0};
  JsObjMsgInit(&m, kOmMethodSetParent);
  m.arg1 = reinterpret_cast<uintptr_t>(&other);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &c1, &m), 0);
  EXPECT_EQ(Cfg(C1)->part, 77);
}

TEST_F(CfgTest, MessageThirtyOneTakesOnlyConfigurations) {
  MakeFixture();
  JsObjHandle c0 = H(C0), p = H(part);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodAddTo);
  m.arg1 = reinterpret_cast<uintptr_t>(&p);
  // The object offered is a part and not a configuration, so it is refused before a derived group
  // is created, and the group field stays at -1.
  EXPECT_EQ(OmDocObjMsg(doc, bin, &c0, &m), 1);
  EXPECT_EQ(Cfg(C0)->grpDerived, -1);
}

TEST_F(CfgTest, TheNetworkMessageReachesTheOwnedObjects) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  const int bar = Plain(cfg_test::kRecorderCls);
  const int attr = Plain(cfg_test::kRecorderCls);
  // The two objects are written straight into the record, so the message can reach them by no
  // other route than the configuration's own fields.
  Cfg(C1)->frozenBar = bar;
  Cfg(C1)->attrObj = attr;
  JsCfgDataMsg block{kCfgDataOpSave, 3, 0, 0, 0, {0, 0}};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodCfgRequest);
  m.arg1 = reinterpret_cast<uintptr_t>(&block);
  // Messages recorded while the fixture was built would otherwise mix with those of this request.
  cfg_test::gSent.clear();
  ASSERT_EQ(OmDocNetMsg(doc, bin, &c1, &m), 0);
  std::vector<int> reached;
  for (const auto& s : cfg_test::gSent) reached.push_back(s.object);
  // The comparison includes the order: the frozen bar is reached before the attribute object.
  EXPECT_EQ(reached, (std::vector<int>{bar, attr}));
}

TEST_F(CfgTest, ACopyOfTheConfigurationRemapsItsFields) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  JsCfgEntryData d{};
  d.type = kCfgEntrySupp;
  d.uid = JsUid{1, 2, 3};
  d.suppState = 1;
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  // A new sequence number makes this a second entry in the group; the same identifier would name
  // the first one again.
  d.uid.seq = 4;
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  // The list names the configuration that is copied, C1, so the test can see whether a reference
  // back to it is turned into the copy.
  const int list[] = {C1, C2};
  ASSERT_EQ(CdCfgUpdateFailed(&c1, 2, list), 0);
  int copy = -1;
  const int slot = doc->activeSlot;
  JgFtrUidMapDisable = 1;  // the entries keep naming their objects
  ASSERT_EQ(OmCopyData(slot, C1, slot, &copy), 0);
  JgFtrUidMapDisable = 0;
  const JsCdCfgRec* r = Cfg(copy);
  ASSERT_NE(r, nullptr);
  // Every entry of the group came along, not only the one naming it.
  const std::vector<int> copied = Members(r->grpSupp);
  ASSERT_EQ(copied.size(), 2u);
  // The members must be new objects. Sharing the originals would let a change in one configuration
  // show up in the other.
  EXPECT_NE(copied[0], Members(Cfg(C1)->grpSupp)[0]);
  EXPECT_EQ(Entry(copied[0])->uid.seq, 3);
  EXPECT_EQ(Entry(copied[1])->uid.seq, 4);
  ASSERT_NE(r->failList, Cfg(C1)->failList);
  JsObjHandle l = H(r->failList);
  ASSERT_EQ(OmUpdHandle(&l), 0);
  const auto* words = static_cast<const int32_t*>(l.obj->record);
  // The first word was C1 in the original list and is the copy's index here.
  EXPECT_EQ(words[0], copy);  // the configuration itself came along
  EXPECT_EQ(r->part, part);   // not carried: kept in the same bin
}

TEST_F(CfgTest, TheDumpShowsTheRecord) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  Cfg(C1)->outdated = 2;
  // The values are taken from a copy of the record, so the expected text is built from what the
  // object really holds.
  const JsCdCfgRec r = *Cfg(C1);
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsg(doc, bin, &c1, m); });
  // The labels come from the message table by number, so the test checks which label stands where
  // without fixing its wording.
  auto L = [](int n) { return std::string(JkMsg(JkDbMsgID(), n)); };
  auto idx = [&](int n, int v) { return L(n) + " = " + std::to_string(v) + "\n"; };
  auto num = [&](int n, int v) { return L(n) + " : " + std::to_string(v) + "\n"; };
  // The heading is produced by the same routine for class headings, so what remains to compare is
  // the order and the values of the fields.
  const std::string head = Printed([&](JsObjMsg* m) { OmPrtClass(m, JkMsg(JkDbMsgID(), 2085), C1); });
  const std::string want = head + L(68) + " = C1\n" + L(1236) + " : first\n" + num(2100, 0) + num(674, 2) +
                           idx(193, part) + num(2452, 1) + idx(2428, r.partState) + idx(2084, -1) + idx(2106, -1) +
                           idx(2087, -1) + idx(659, -1) + idx(2520, -1);
  EXPECT_EQ(text, want);
}
