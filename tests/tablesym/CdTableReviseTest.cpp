// Drawing-table records of older revisions: the stored size by revision,
// the runs each layout moves, the defaults of the later revision steps, the
// recompute of sizes of old tables with a real geometry anchor, and short
// records refused with the stored record kept.
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "TableFixture.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "sheet/CdObj137.h"
#include "om/OmHandle.h"
#include "sheet/CdObj137.h"
#include "tablesym/CdTable.h"

namespace {

// Old layouts are built as plain bytes at fixed offsets, stored under their revision number and
// upgraded in place by CdTableRevise. The tests then read the result through the current record
// type, or by offset where the exact place of a field matters.
class ReviseTest : public TableTest {
 protected:
  // An old record of the revision: its stored size, zero but for the
  // bytes set by the caller.
  static std::vector<uint8_t> Old(int rev) { return std::vector<uint8_t>(static_cast<size_t>(CdTableRevSize(rev))); }
  // Writes a four-byte value at a byte offset. memcpy avoids any alignment demand, but the offset
  // is not checked: at + 4 must stay within the record's size.
  static void Put(std::vector<uint8_t>* r, int at, int32_t v) { std::memcpy(r->data() + at, &v, sizeof v); }
  static int32_t Word(const uint8_t* r, int at) {
    int32_t v;
    std::memcpy(&v, r + at, sizeof v);
    return v;
  }
  // The object of the old record, upgraded; its record.
  const JsCdTableRec* Up(const std::vector<uint8_t>& old, int rev, int* idx = nullptr) {
    // Stores the bytes as a table of the given revision and upgrades them. Whatever the old
    // revision, the result must have the current revision, 272 bytes and both low flag bits set.
    // The returned pointer looks into the object itself.
    const int i = AddRaw(kCdClsTable, old.data(), old.size(), static_cast<uint8_t>(rev));
    if (idx) *idx = i;
    EXPECT_EQ(CdTableRevise(0, Head(i)), 0) << rev;
    EXPECT_EQ(Head(i)->revision, kCdTableRevision);
    EXPECT_EQ(Head(i)->size, 272);
    EXPECT_EQ(Head(i)->flags & 3, 3);
    return Rec<JsCdTableRec>(i);
  }
};

}  // namespace

TEST_F(ReviseTest, TheStoredSizeFollowsTheRevision) {
  const struct {
    int rev, bytes;
  } cases[] = {{0, 168}, {1, 200}, {4, 200}, {5, 232}, {6, 232}, {7, 248}, {9, 248}, {10, 272}, {11, 272}, {12, 272}};
  for (const auto& c : cases) {
    std::vector<uint8_t> rec(static_cast<size_t>(c.bytes), 0);
    // The record is not upgraded first, so the size must come from the object's own revision and
    // not from the current layout.
    const int idx = AddRaw(kCdClsTable, rec.data(), rec.size(), static_cast<uint8_t>(c.rev));
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    // The size message returns its answer in the method field, over the method number that was
    // sent.
    EXPECT_EQ(static_cast<int>(m.method), c.bytes) << c.rev;
  }
}

TEST_F(ReviseTest, RevisionZeroMovesItsRunsAndShowsByItsDisplayState) {
  for (int shown : {0, 1}) {
    std::vector<uint8_t> old = Old(0);
    std::strcpy(reinterpret_cast<char*>(old.data()), "BOM1");
    old[32] = kCdTableBom;
    // In this layout any display state but 0 means not shown. A stored 0 becomes state 0 with
    // inserted 1; a stored 1 becomes state -1 with inserted 0.
    old[35] = static_cast<uint8_t>(shown ? 0 : 1);  // display state
    const uint16_t rows = 4, cols = 5;
    std::memcpy(old.data() + 42, &rows, 2);
    std::memcpy(old.data() + 44, &cols, 2);
    const float scale = 2.5f;
    std::memcpy(old.data() + 92, &scale, 4);
    const double x = 12.0;
    std::memcpy(old.data() + 96, &x, 8);
    // The run of object indexes starts at byte 112 in this layout. Row heights lie 12 bytes into
    // it and balloons 36, and both must arrive in their new fields.
    Put(&old, 112 + 12, 77);  // row heights
    Put(&old, 112 + 36, 88);  // balloons
    const JsCdTableRec* r = Up(old, 0);
    EXPECT_STREQ(r->name, "BOM1");
    EXPECT_STREQ(r->prefix, "A");
    EXPECT_EQ(r->kind, kCdTableBom);
    EXPECT_EQ(r->dispState, shown ? 0 : -1);
    EXPECT_EQ(r->inserted, shown ? 1 : 0);
    EXPECT_EQ(r->rows, 4);
    EXPECT_EQ(r->cols, 5);
    EXPECT_EQ(r->scale, 2.5f);
    EXPECT_EQ(r->x, 12.0);
    EXPECT_EQ(r->rowHgts, 77);
    EXPECT_EQ(r->balloons, 88);
    // The old bytes for this and for real 2 were never set, so the 1 and the 10 can only be
    // defaults given by the upgrade.
    EXPECT_EQ(r->headRows, 1);
    EXPECT_EQ(r->real2, 10.0f);
    const auto* n = reinterpret_cast<const uint8_t*>(r);
    EXPECT_EQ(n[61], 1);
    EXPECT_EQ(n[63], 1);
    EXPECT_EQ(n[71], 1);
    // No -1 was put into the old record, so the upgrade must have written these itself. Plain zero
    // filling would fail here, while the three fields checked next do stay 0.
    for (int at : {192, 196, 200, 204, 220, 224, 228, 232, 236, 240, 244, 248, 252, 256, 260})
      EXPECT_EQ(Word(n, at), -1) << at;
    for (int at : {208, 212, 216}) EXPECT_EQ(Word(n, at), 0) << at;
  }
}

TEST_F(ReviseTest, OldTablesWithARealAnchorRecomputeTheirSizes) {
  int null = -1;
  ASSERT_EQ(OmDocNullCreate(doc, Bin(), 0, 0, &null), 0);
  const uint64_t line = 0;
  const int real = AddRaw(kCdClsLine3, &line, sizeof line);
  const struct {
    int rev, anchor;
    uint8_t sizeState;
  } cases[] = {{4, real, 2}, {4, null, 0}, {4, 0, 0}, {5, real, 0}, {1, real, 2}};
  // Only a real anchor in a record up to revision 4 gives size state 2, which makes the next
  // regeneration recompute the sizes. A null object, index 0 or revision 5 leaves the state at 0.
  for (const auto& c : cases) {
    std::vector<uint8_t> old = Old(c.rev);
    // The anchor is 24 bytes into a run that starts at 120 up to revision 4 and at 128 in revision
    // 5, so it is at byte 144 or 152.
    const int anchorAt = c.rev <= 4 ? 120 + 24 : 128 + 24;
    Put(&old, anchorAt, c.anchor);
    const JsCdTableRec* r = Up(old, c.rev);
    EXPECT_EQ(r->anchor, c.anchor) << c.rev;
    EXPECT_EQ(r->sizeState, c.sizeState) << c.rev << " " << c.anchor;
  }
}

TEST_F(ReviseTest, LaterRevisionsKeepWhatTheyStored) {
  // Revision 9: heading rows by kind.
  for (int kind : {kCdTableUser, kCdTableHole}) {
    std::vector<uint8_t> old = Old(9);
    // The kind is at byte 48 in this layout, not at byte 32 as in revision 0, because the prefix
    // now comes before it.
    old[48] = static_cast<uint8_t>(kind);
    EXPECT_EQ(Up(old, 9)->headRows, kind == kCdTableHole ? 1 : 0) << kind;
  }
  // Revision 6: the prefix becomes "A", format real 2 stays.
  std::vector<uint8_t> six = Old(6);
  const float real2 = 3.5f;
  // A stored value of 3.5 must win over the 10 that an upgraded revision 0 record gets.
  std::memcpy(six.data() + 68 + 24, &real2, 4);
  const JsCdTableRec* r6 = Up(six, 6);
  EXPECT_STREQ(r6->prefix, "A");
  EXPECT_EQ(r6->real2, 3.5f);
  // Revision 10: its own prefix and heading rows stay.
  std::vector<uint8_t> ten = Old(10);
  std::strcpy(reinterpret_cast<char*>(ten.data()) + 32, "B");
  ten[48] = kCdTableBom;
  // A bill of materials from revision 0 gets one heading row by default, so 2 shows that the
  // stored count was kept.
  const uint16_t heads = 2;
  std::memcpy(ten.data() + 84, &heads, 2);
  const JsCdTableRec* r10 = Up(ten, 10);
  EXPECT_STREQ(r10->prefix, "B");
  EXPECT_EQ(r10->headRows, 2);
  // Revision 11: every byte kept but field 260.
  std::vector<uint8_t> eleven(272);
  // Neighbouring bytes differ (1, 8, 15 and so on), so a run moved by even one byte would show up
  // in the comparison.
  for (size_t i = 0; i < eleven.size(); ++i) eleven[i] = static_cast<uint8_t>(i * 7 + 1);
  const auto* n = reinterpret_cast<const uint8_t*>(Up(eleven, 11));
  for (int i = 0; i < 272; ++i) {
    if (i < 260 || i >= 264) {
      EXPECT_EQ(n[i], eleven[static_cast<size_t>(i)]) << i;
    }
  }
  EXPECT_EQ(Word(n, 260), -1);
  // The current revision is left alone.
  std::vector<uint8_t> cur(272, 5);
  // Filler bytes of 5 would not survive if a default or a move were applied, so the comparison
  // proves that no step ran.
  const int idx = AddRaw(kCdClsTable, cur.data(), cur.size(), kCdTableRevision);
  EXPECT_EQ(CdTableRevise(0, Head(idx)), 0);
  EXPECT_EQ(std::memcmp(Head(idx)->record, cur.data(), cur.size()), 0);
}

TEST_F(ReviseTest, AShortRecordFailsTheLoadAndKeepsTheStoredOne) {
  std::vector<uint8_t> old(100, 9);
  const int idx = AddRaw(kCdClsTable, old.data(), old.size(), 3);
  // Comparing the pointer as well as the bytes shows that the record was not swapped for an equal
  // copy. The revision stays 3 too, so the object still describes what it holds.
  void* before = Head(idx)->record;
  JkErrTestClear();
  EXPECT_EQ(CdTableRevise(0, Head(idx)), 1);
  EXPECT_EQ(Head(idx)->revision, 3);
  EXPECT_EQ(Head(idx)->record, before);
  EXPECT_EQ(std::memcmp(Head(idx)->record, old.data(), old.size()), 0);
  EXPECT_EQ(CdTableRevise(0, nullptr), 1);
}

TEST_F(ReviseTest, EachRevisionLoadsSavesAndReloadsAsTheCurrentRecord) {
  for (int rev = 0; rev <= 11; ++rev) {
    std::vector<uint8_t> old = Old(rev);
    for (size_t i = 0; i < 32; ++i) old[i] = 0;
    std::strcpy(reinterpret_cast<char*>(old.data()), "T");
    const int idx = AddRaw(kCdClsTable, old.data(), old.size(), static_cast<uint8_t>(rev));
    JsObjBin* first = nullptr;
    JsObjBin* second = nullptr;
    void* bytes = nullptr;
    size_t size = 0;
    // The save is made while the object still has its old record, so the upgrade has to happen in
    // the load that follows.
    ASSERT_EQ(OmBinSaveMem(Bin(), &bytes, &size), 0);
    JsObjHandle added{idx, nullptr, 0};
    // The old object leaves the working bin once it is saved, so the next round saves only its own
    // revision.
    OmDocObjDel(doc, Bin(), &added);
    // Renamed after saving, so the open bin no longer has the name held in the saved bytes. The
    // name grows by one character in each of the twelve rounds, and its field must have room for
    // them.
    std::strcat(Bin()->name, "~");
    ASSERT_EQ(OmBinLoadMem(bytes, size, "first", &first), 0) << rev;
    JkMemFree(&bytes);
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(first, idx, &h), 0);
    ASSERT_NE(h.obj, nullptr);
    EXPECT_EQ(h.obj->revision, kCdTableRevision) << rev;
    ASSERT_EQ(h.obj->size, 272) << rev;
    // A copy of the upgraded record, to be compared with the one that has gone through another
    // save and load.
    const std::vector<uint8_t> loaded(static_cast<uint8_t*>(h.obj->record), static_cast<uint8_t*>(h.obj->record) + 272);
    ASSERT_EQ(OmBinSaveMem(first, &bytes, &size), 0);
    std::strcat(first->name, "~");
    ASSERT_EQ(OmBinLoadMem(bytes, size, "second", &second), 0) << rev;
    JkMemFree(&bytes);
    JsObjHandle h2{idx, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(second, idx, &h2), 0);
    ASSERT_NE(h2.obj, nullptr);
    EXPECT_EQ(h2.obj->revision, kCdTableRevision);
    ASSERT_EQ(h2.obj->size, 272);
    // Equal bytes show that a record already upgraded passes through saving and loading unchanged.
    EXPECT_EQ(std::memcmp(h2.obj->record, loaded.data(), 272), 0) << rev;
    OmBinClose(&second);
    OmBinClose(&first);
  }
}

TEST_F(ReviseTest, TheSheetUpgradeGivesATableItsHighlightAnchor) {
  JsCdTbl t = Bare(kCdTableUser, 1, 1);
  JsObjHandle h = Make(t);
  JsCdTableRec* r = T(h);
  ASSERT_NE(r, nullptr);
  const int had = r->hilite;
  ASSERT_GT(had, 0);
  EXPECT_EQ(CdTableUpgHilite(&h), 0);
  EXPECT_EQ(T(h)->hilite, had);  // kept
  T(h)->hilite = -1;
  EXPECT_EQ(CdTableUpgHilite(&h), 0);
  const int made = T(h)->hilite;
  ASSERT_GT(made, 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), made), kOmClassNull);
  // Each refused allocation: 1, the table without an anchor, no null
  // object left behind.
  for (long n = 1;; ++n) {
    // Round n makes the nth allocation fail, and the loop ends when the upgrade succeeds because
    // it needs fewer than n. The anchor is cleared each time, or the upgrade would keep it and
    // allocate nothing.
    T(h)->hilite = -1;
    const int nulls = CountOfClass(kOmClassNull);
    JkMemTestFailAt(n);
    const int st = CdTableUpgHilite(&h);
    // The forced failure is switched off before the checks, so it cannot hit an allocation outside
    // the upgrade.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(T(h)->hilite, -1) << n;
    EXPECT_EQ(CountOfClass(kOmClassNull), nulls) << n;
  }
  // Another class: nothing done.
  const uint64_t line = 0;
  JsObjHandle other{AddRaw(kCdClsLine3, &line, sizeof line), nullptr, 0};
  EXPECT_EQ(CdTableUpgHilite(&other), 0);
  EXPECT_EQ(CdTableUpgHilite(nullptr), 1);
}

TEST_F(ReviseTest, TheSheetUpgradeFoldsTheOldAttributeObject) {
  // The class of the old settings object has to be set up before an object of it is added below.
  CdObjClass137Setup();
  const uint64_t word = 0;
  JsObjHandle h = Make(Bare(kCdTableUser, 1, 1));
  // The sheets' old table settings: the choices, the setting word, the
  // switch, the first and fourth objects, the percentage, the real, the
  // third object (format text 1) and no second (0: none).
  JsCdObj137 o{};
  // Nearly every field gets a number of its own, so two fields swapped on their way into the table
  // would be noticed.
  o.choice[0] = 1, o.choice[1] = 2, o.choice[2] = 3;
  o.word = 4;
  o.sw = 12;
  o.first = 13;
  o.fourth = 14;
  o.percent = 16;
  o.real = 1.5;
  o.third = 41;
  o.second = 0;
  const int old = AddRaw(kCdObj137Class, &o, sizeof o);
  T(h)->text1 = 31;
  // A failed read (an object of another class): 1, the field kept.
  const int wrong = AddRaw(kCdClsLine3, &word, sizeof word);
  // The failure must lose nothing: the table still refers to the object, and the object is still
  // there.
  T(h)->oldAttr = wrong;
  EXPECT_EQ(CdTableUpgOldAttr(&h), 1);
  EXPECT_EQ(T(h)->oldAttr, wrong);
  EXPECT_TRUE(Alive(wrong));
  T(h)->oldAttr = old;
  const int fmts = T(h)->colFmts;
  EXPECT_EQ(CdTableUpgOldAttr(&h), 0);
  const JsCdTableRec* r = T(h);
  // The cleared field is what makes the upgrade run once. The old object is deleted in the same
  // step, so no reference to it may remain.
  EXPECT_EQ(r->oldAttr, -1);
  EXPECT_FALSE(Alive(old));
  EXPECT_EQ(r->text1, 41);
  EXPECT_EQ(r->colFmts, fmts);  // none handed back: the stored group stays
  EXPECT_EQ(r->orientation, 1);
  EXPECT_EQ(r->fmt2, 2);
  EXPECT_EQ(r->fmt3, 3);
  EXPECT_EQ(r->fmtCount, 4);
  EXPECT_EQ(r->fmt12, 12);
  EXPECT_EQ(r->source, 13);
  EXPECT_EQ(r->fmtIdx14, 14);
  EXPECT_EQ(r->version, 16);
  // The value 1.5 is exact as a float, so it can be compared without a tolerance.
  EXPECT_EQ(r->real1, 1.5f);
  // Done once: a second run does nothing; another class neither.
  EXPECT_EQ(CdTableUpgOldAttr(&h), 0);
  EXPECT_EQ(T(h)->text1, 41);
  JsObjHandle other{AddRaw(kCdClsLine3, &word, sizeof word), nullptr, 0};
  EXPECT_EQ(CdTableUpgOldAttr(&other), 0);
  EXPECT_EQ(CdTableUpgOldAttr(nullptr), 1);
}
