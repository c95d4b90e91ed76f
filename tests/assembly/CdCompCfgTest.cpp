// Per-configuration component data: the class-303 records, their setters,
// purges and readers, the value that applies for a configuration, the
// configuration message 125 and the conversion of older data.
#include <cstring>
#include <vector>

#include "CompFixture.h"
#include "DbLogged.h"
#include "access/CdAsmCtx.h"
#include "access/CdCfgDataMsg.h"
#include "access/CdObjMat.h"
#include "core/JkMem.h"
#include "feature/CdEqInh.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmUndo.h"

namespace {

using assy_test::CompTest;

// Checks the values a component keeps for each configuration of its owner: suppression with an
// expression, part state, colour and position. The setters create or find one record per
// configuration in the group cfgGrp and, except for the position, raise a bit in cfgFlags that
// makes that kind count. The readers combine three things: the bit, the record, and the
// component's own live value as the fallback. Message 125 moves data between the live component
// and its records, and Msg125 sends it the way the object system would. Modification counts are
// compared in several tests to prove that an unchanged value leaves an object untouched.
class CompCfg : public CompTest {
 protected:
  // Holds only the index; the record pointer is left null for the called function to look up.
  JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }
  // Lists the group in its stored order, which the tests rely on: members[0] is the record that
  // was made first.
  std::vector<int> Members(int group) {
    int count = 0;
    int* list = nullptr;
    EXPECT_EQ(OmDocGrpList(doc, bin, group, &count, &list), 0);
    std::vector<int> out(list, list + count);
    JkMemFree(reinterpret_cast<void**>(&list));
    return out;
  }
  // The message travels by address in arg1, so it only has to live for this call. As the tests use
  // its fields, they are the operation, the configuration, the destination configuration, a byte
  // that allows creating the destination, and a byte that takes the live values as the source.
  int Msg125(int comp, JsCfgDataMsg m) {
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodCfgRequest);
    msg.arg1 = reinterpret_cast<uintptr_t>(&m);
    return OmDocObjMsgIdx(doc, bin, comp, &msg);
  }
};

TEST_F(CompCfg, TheSettersSetTheirBitAndOneRecordPerConfiguration) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 5, 1, "d1 > 2"), 0);
  EXPECT_EQ(C(comp)->cfgFlags, kCdCompCfgSupp);
  // Configuration 5 already has a record, so the part state goes into it; the colour for 6 makes
  // the second one.
  ASSERT_EQ(CdCompCfgPartCfgDataSet(&h, 5, 9), 0);
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 6, 0x00ABCDEF), 0);
  EXPECT_EQ(C(comp)->cfgFlags, kCdCompCfgSupp | kCdCompCfgPartCfg | kCdCompCfgColour);
  const std::vector<int> members = Members(C(comp)->cfgGrp);
  ASSERT_EQ(members.size(), 2u);
  const JsCdCompCfg* five = Cfg(members[0]);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->cfgId, 5);
  EXPECT_EQ(five->supp, 1);
  EXPECT_EQ(Text(five->expr), "d1 > 2");
  EXPECT_EQ(five->partState, 9);
  // Kinds that were not set hold -1 in the record, here the matrix, and below the part state and
  // expression of configuration 6.
  EXPECT_EQ(five->mat, -1);
  const JsCdCompCfg* six = Cfg(members[1]);
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->cfgId, 6);
  // The colour 0x00ABCDEF is split: the low 16 bits, 0xCDEF, in one field and the next 8 bits,
  // 0xAB, in the other.
  EXPECT_EQ(six->colourLow, 0xCDEF);
  EXPECT_EQ(six->colourHigh, 0xAB);
  EXPECT_EQ(six->partState, -1);
  EXPECT_EQ(six->expr, -1);
  EXPECT_EQ(CdCompCfgFind(&h, 6), members[1]);
  EXPECT_EQ(CdCompCfgFind(&h, 7), -1);
}

TEST_F(CompCfg, AColourIsReadBackInItsTwoParts) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 4, 0x00ABCDEF), 0);
  CdCompCfgData d{};
  int hasColour = 0;
  ASSERT_EQ(CdCompCfgDataGet(&h, 4, &hasColour, &d), 0);
  EXPECT_EQ(hasColour, 1);
  EXPECT_EQ(d.colourLow, 0xCDEF);
  EXPECT_EQ(d.colourHigh, 0xAB);
  EXPECT_EQ(d.supp, -1);       // bit 0 clear
  EXPECT_EQ(d.partState, -1);  // bit 1 clear
  EXPECT_EQ(d.expr, nullptr);
  EXPECT_EQ(d.hasPos, 0);  // no matrix: the identity
  EXPECT_TRUE(SameMat(d.pos, JgIdentMat3));
  // A missing record answers -1, which a caller can tell from the 1 given for an object of another
  // class.
  EXPECT_EQ(CdCompCfgDataGet(&h, 8, &hasColour, &d), -1);  // no record
}

TEST_F(CompCfg, PurgingSuppressionClearsBitZeroOnlyAndKeepsTheRecords) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 5, 1, ""), 0);
  ASSERT_EQ(CdCompCfgPartCfgDataSet(&h, 5, 9), 0);
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 5, 7), 0);
  const int group = C(comp)->cfgGrp;
  // The count shows whether the component was marked as modified: one step for the purge that
  // clears the bit, none for the repeat.
  const int mods = Head(comp)->modCount;
  ASSERT_EQ(CdCompCfgSuppDataPurge(&h), 0);
  EXPECT_EQ(C(comp)->cfgFlags, kCdCompCfgPartCfg | kCdCompCfgColour);
  EXPECT_EQ(Head(comp)->modCount, mods + 1);
  ASSERT_EQ(CdCompCfgSuppDataPurge(&h), 0);  // already clear: not touched
  EXPECT_EQ(Head(comp)->modCount, mods + 1);
  // The purge only withdraws the bit. The record for configuration 5 stays, as it still carries
  // part state and colour.
  EXPECT_EQ(Members(group).size(), 1u);
  // A later set for another configuration reuses the group.
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 6, 0, ""), 0);
  EXPECT_EQ(C(comp)->cfgGrp, group);
  EXPECT_EQ(Members(group).size(), 2u);
  ASSERT_EQ(CdCompCfgPartCfgDataPurge(&h), 0);
  ASSERT_EQ(CdCompCfgColorDataPurge(&h), 0);
  EXPECT_EQ(C(comp)->cfgFlags, kCdCompCfgSupp);
}

TEST_F(CompCfg, TheOwnersStoredPartStateGivesTheComponentsOwnValues) {
  // The owner stores part state 7, so the live component already holds the values of configuration
  // 7.
  const int owner = OwnerPart(7);
  const int comp = Comp(1.0, owner);
  JsObjHandle h = H(comp);
  C(comp)->suppressed = 0;
  for (int cfg : {7, 8}) {
    // The records for 7 and 8 get the same values, all different from the component's own.
    // Whatever is read for 7 therefore shows which source was used: the record would give
    // suppression 1 and state 9, the component gives 0 and 3.
    ASSERT_EQ(CdCompCfgSuppDataSet(&h, cfg, 1, ""), 0);
    ASSERT_EQ(CdCompCfgPartCfgDataSet(&h, cfg, 9), 0);
    ASSERT_EQ(CdCompCfgColorDataSet(&h, cfg, 0x123456), 0);
    ASSERT_EQ(CdCompCfgPositionDataSet(&h, cfg), 0);
  }
  const int eight = CdCompCfgFind(&h, 8);
  struct Case {
    int cfg;      // the configuration asked for
    int supp;     // the suppression that applies
    int state;    // the part state that applies
    int colour;   // the colour that applies
    bool ownMat;  // the placement 168 applies
  };
  const Case cases[] = {
      {7, 0, 3, 0, true},          // the owner's stored part state
      {8, 1, 9, 0x123456, false},  // a configuration with a record
      {9, 0, 3, 0, true},          // a configuration without a record
      {-1, 0, 3, 0, true},         // the current one, unknown without a context
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CdCompConfigObjSuppressGet(&h, c.cfg), c.supp) << c.cfg;
    EXPECT_EQ(CdCompConfigObjPartStateGet(&h, c.cfg), c.state) << c.cfg;
    EXPECT_EQ(CdCompConfigObjPartStateGetInBin(bin, &h, c.cfg), c.state) << c.cfg;
    EXPECT_EQ(CdCompConfigObjColourGet(&h, c.cfg), c.colour) << c.cfg;
    // Matrix indices are compared, not contents, because the record's position was copied from the
    // component and both matrices are equal.
    EXPECT_EQ(CdCompConfigObjMatGet(&h, c.cfg), c.ownMat ? C(comp)->mat : Cfg(eight)->mat) << c.cfg;
  }
  // With a bit clear the component's own value applies for that kind only.
  ASSERT_EQ(CdCompCfgPartCfgDataPurge(&h), 0);
  // Without the part state bit the 9 in the record no longer counts and the component's 3 applies,
  // while the suppression bit still lets the record's 1 through.
  EXPECT_EQ(CdCompConfigObjPartStateGet(&h, 8), 3);
  EXPECT_EQ(CdCompConfigObjSuppressGet(&h, 8), 1);
}

TEST_F(CompCfg, AnotherClassGivesTheNeutralAnswers) {
  const int plain = Plain();
  JsObjHandle h = H(plain);
  CdCompCfgData d{};
  int hasColour = 5;
  // Calls that act on the component answer 1 for a wrong class; the readers of a single value
  // answer -1, since 0 would be a usable suppression, state or colour.
  EXPECT_EQ(CdCompCfgSuppDataSet(&h, 1, 1, "x"), 1);
  EXPECT_EQ(CdCompCfgPartCfgDataSet(&h, 1, 1), 1);
  EXPECT_EQ(CdCompCfgColorDataSet(&h, 1, 1), 1);
  EXPECT_EQ(CdCompCfgPositionDataSet(&h, 1), 1);
  EXPECT_EQ(CdCompCfgSuppDataPurge(&h), 1);
  EXPECT_EQ(CdCompCfgDataGet(&h, 1, &hasColour, &d), 1);
  EXPECT_EQ(hasColour, 0);
  EXPECT_EQ(CdCompConfigObjSuppressGet(&h, 1), -1);
  EXPECT_EQ(CdCompConfigObjPartStateGet(&h, 1), -1);
  EXPECT_EQ(CdCompConfigObjMatGet(&h, 1), -1);
  EXPECT_EQ(CdCompConfigObjColourGet(&h, 1), -1);
  EXPECT_EQ(CdCompUpdPositonByCfg(&h, 1), 1);
  EXPECT_EQ(CdCompCfgDataClear(&h), 1);
  EXPECT_EQ(CdCompCfgFind(&h, 1), -1);
}

TEST_F(CompCfg, ARecordPositionIsStoredReadAndApplied) {
  const int comp = Comp(4.0);
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgPositionDataSet(&h, 2), 0);
  // A position counts as present when the record has a matrix, so there is no bit to raise or
  // purge.
  EXPECT_EQ(C(comp)->cfgFlags, 0);  // position data has no bit
  const int rec = CdCompCfgFind(&h, 2);
  ASSERT_GE(Cfg(rec)->mat, 1);
  EXPECT_TRUE(SameMat(*MatOf(Cfg(rec)->mat), Move(4, 0, 0)));
  CdCompCfgData d{};
  ASSERT_EQ(CdCompCfgDataGet(&h, 2, nullptr, &d), 0);
  EXPECT_EQ(d.hasPos, 1);
  EXPECT_TRUE(SameMat(d.pos, Move(4, 0, 0)));
  // The placement moves; the record's position brings it back.
  *MatOf(C(comp)->mat) = Move(9, 0, 0);
  ASSERT_EQ(CdCompUpdPositonByCfg(&h, 2), 0);
  EXPECT_TRUE(SameMat(*MatOf(C(comp)->mat), Move(4, 0, 0)));
  // No record: nothing changes.
  *MatOf(C(comp)->mat) = Move(9, 0, 0);
  // A missing record is a success that leaves the placement at 9. A record without a matrix,
  // further down, is different: it resets the placement to the identity.
  ASSERT_EQ(CdCompUpdPositonByCfg(&h, 3), 0);
  EXPECT_TRUE(SameMat(*MatOf(C(comp)->mat), Move(9, 0, 0)));
  // A record without a matrix puts the identity.
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 4, 0, ""), 0);
  ASSERT_EQ(CdCompUpdPositonByCfg(&h, 4), 0);
  EXPECT_TRUE(SameMat(*MatOf(C(comp)->mat), JgIdentMat3));
}

TEST_F(CompCfg, AnUnchangedValueDoesNotTouchTheRecordAndAnEmptyTextDropsTheString) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 5, 1, "a"), 0);
  const int rec = CdCompCfgFind(&h, 5);
  const int str = Cfg(rec)->expr;
  const int mods = Head(rec)->modCount;
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 5, 1, "a"), 0);
  // The same value and text again must not mark the record as modified.
  EXPECT_EQ(Head(rec)->modCount, mods);
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 5, 1, "b"), 0);
  EXPECT_EQ(Head(rec)->modCount, mods + 1);
  // A changed text is written into the string object that is already there, so its index stays the
  // same.
  EXPECT_EQ(Cfg(rec)->expr, str);
  EXPECT_EQ(Text(str), "b");
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 5, 0, ""), 0);
  EXPECT_EQ(Cfg(rec)->expr, -1);
  EXPECT_EQ(Cfg(rec)->supp, 0);
  // An empty text deletes the string object as well as clearing the index, so nothing is left
  // behind in the bin.
  EXPECT_FALSE(Live(str));
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 5, 0x0100FF), 0);
  const int m2 = Head(rec)->modCount;
  // Only the low 24 bits are compared: 0x7F0100FF without its top byte is 0x0100FF, the stored
  // colour, so nothing is written.
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 5, 0x7F0100FF), 0);  // the top byte is not colour
  EXPECT_EQ(Head(rec)->modCount, m2);
}

TEST_F(CompCfg, TheOwnValuesAndTheActiveConfigurationsPosition) {
  const int owner = OwnerPart(7);
  const int comp = Comp(2.0, owner);
  JsObjHandle h = H(comp);
  C(comp)->suppressed = 1;
  std::memset(reinterpret_cast<uint8_t*>(C(comp)) + 340, 0, 3);
  // The component's own colour sits in three bytes from offset 340, lowest first. The bytes 0x11,
  // 0x00, 0x22 read back as the low part 0x0011 and the high part 0x22.
  reinterpret_cast<uint8_t*>(C(comp))[340] = 0x11;
  reinterpret_cast<uint8_t*>(C(comp))[342] = 0x22;
  ASSERT_EQ(CdObjInhEqSet(&h, "d3 < 1"), 0);
  // The records for configuration 8 are made only to raise the suppression and colour bits. Asking
  // for -1 must then give the component's own values, not the zeros stored for 8.
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 8, 0, ""), 0);
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 8, 0), 0);
  CdCompCfgData d{};
  int hasColour = 0;
  ASSERT_EQ(CdCompCfgDataGet(&h, -1, &hasColour, &d), 0);
  EXPECT_EQ(d.supp, 1);
  EXPECT_STREQ(d.expr, "d3 < 1");
  EXPECT_EQ(d.partState, -1);  // bit 1 clear
  EXPECT_EQ(hasColour, 1);
  EXPECT_EQ(d.colourLow, 0x11);
  EXPECT_EQ(d.colourHigh, 0x22);
  EXPECT_EQ(d.hasPos, 0);  // the active configuration (7) has no record
  // The position is the exception for -1: it comes from the record of the active configuration, so
  // hasPos turns to 1 only once configuration 7 has one.
  ASSERT_EQ(CdCompCfgPositionDataSet(&h, 7), 0);
  ASSERT_EQ(CdCompCfgDataGet(&h, -1, &hasColour, &d), 0);
  EXPECT_EQ(d.hasPos, 1);
  EXPECT_TRUE(SameMat(d.pos, Move(2, 0, 0)));
}

TEST_F(CompCfg, AGroupRingDamagedAwayFromItsHeadEndsTheSearch) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  for (int cfg = 1; cfg <= 3; ++cfg) ASSERT_EQ(CdCompCfgSuppDataSet(&h, cfg, 0, ""), 0);
  const std::vector<int> members = Members(C(comp)->cfgGrp);
  ASSERT_EQ(members.size(), 3u);
  Head(members[2])->grpNext = members[1];  // 3 -> 2: a ring that misses its head
  // The walk goes from 1 to 2 to 3 and back to 2, never reaching the head again. A search that
  // waits only for the head would not end, so it has to notice the repeat and answer -1.
  EXPECT_EQ(CdCompCfgFind(&h, 9), -1);
  EXPECT_EQ(CdCompConfigObjSuppressGet(&h, 9), C(comp)->suppressed);
  // Configuration 3 lies before the repeat and is still found.
  EXPECT_EQ(CdCompCfgFind(&h, 3), members[2]);
  // Breaks the loop before the fixture's teardown runs.
  Head(members[2])->grpNext = -1;
}

TEST_F(CompCfg, ARefusedMarkChangesNothing) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  // With undo on and a transaction open, a change has to be marked before it is made.
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  const JsCdComp before = *C(comp);
  // The first allocation from here on fails, and with it the setter, which must return 1 before it
  // writes to the component.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdCompCfgSuppDataSet(&h, 1, 1, "x"), 1);
  // Switched off at once, so the checks and the teardown can allocate again.
  JkMemTestFailAt(0);
  EXPECT_EQ(std::memcmp(C(comp), &before, sizeof(before)), 0);
  doc->undoOn = 0;
}

TEST_F(CompCfg, AFailedRecordLeavesTheBitAndNoRecord) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  // Fails the first allocation, then the second and so on, until the setter gets through without
  // meeting the failing one. Each round thereby stops the setter one step later, and the same
  // component is used throughout, so a retry after a failure is covered too.
  for (int n = 1; n < 40; ++n) {
    JkMemTestFailAt(n);
    const int st = CdCompCfgSuppDataSet(&h, 1, 1, "expr");
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(Members(C(comp)->cfgGrp).size(), 1u) << n;
      break;
    }
    // What a failure leaves: the bit may be set, no record in the group.
    EXPECT_EQ(CdCompCfgFind(&h, 1), -1) << n;
    // No group may remain either: one left with no proper record in it would be met by the next
    // round.
    EXPECT_LT(C(comp)->cfgGrp, 1) << n;
  }
}

TEST_F(CompCfg, MessageOneDeletesTheRecordOfTheConfiguration) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 1, 1, ""), 0);
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 2, 1, ""), 0);
  const int two = CdCompCfgFind(&h, 2);
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpDelete, 1, 0, 0, 0, {}}), 0);
  EXPECT_EQ(CdCompCfgFind(&h, 1), -1);
  // The other record keeps its index, so only the link to the deleted one was taken out of the
  // group.
  EXPECT_EQ(CdCompCfgFind(&h, 2), two);
  // Deleting for a configuration that has no record succeeds and leaves the group as it is.
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpDelete, 5, 0, 0, 0, {}}), 0);  // none: nothing
  EXPECT_EQ(Members(C(comp)->cfgGrp).size(), 1u);
}

TEST_F(CompCfg, MessageTwoSavesTheLiveValues) {
  const int comp = Comp(3.0);
  JsObjHandle h = H(comp);
  // Without a record: one holding only the position.
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpSave, 4, 0, 0, 0, {}}), 0);
  const int four = CdCompCfgFind(&h, 4);
  ASSERT_GE(four, 1);
  EXPECT_TRUE(SameMat(*MatOf(Cfg(four)->mat), Move(3, 0, 0)));
  // No bit is set on this component, so the save leaves the part state at -1 instead of storing
  // the live 3.
  EXPECT_EQ(Cfg(four)->partState, -1);
  // With one: the kinds whose bits are set, and always the placement.
  ASSERT_EQ(CdCompCfgPartCfgDataSet(&h, 5, 9), 0);
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 5, 1), 0);
  // Clears the colour bit but leaves the 1 in the record. The live byte is then changed to 0x44,
  // so a colour saved by mistake would show.
  ASSERT_EQ(CdCompCfgColorDataPurge(&h), 0);
  reinterpret_cast<uint8_t*>(C(comp))[340] = 0x44;
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpSave, 5, 0, 0, 0, {}}), 0);
  const int five = CdCompCfgFind(&h, 5);
  // The live part state 3 has replaced the 9 that was set for configuration 5, because its bit is
  // set.
  EXPECT_EQ(Cfg(five)->partState, 3);
  EXPECT_EQ(Cfg(five)->colourLow, 1);  // colour bit clear: kept
  EXPECT_TRUE(SameMat(*MatOf(Cfg(five)->mat), Move(3, 0, 0)));
}

TEST_F(CompCfg, MessageThreeLoadsTheRecordIntoTheComponent) {
  const int comp = Comp(1.0);
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgPartCfgDataSet(&h, 5, 9), 0);
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 5, 0x00ABCDEF), 0);
  *MatOf(C(comp)->mat) = Move(6, 0, 0);
  // The placement is moved to 6 only while the record is made and then set back to 1, so the load
  // has a difference to bring in.
  ASSERT_EQ(CdCompCfgPositionDataSet(&h, 5), 0);
  *MatOf(C(comp)->mat) = Move(1, 0, 0);
  char expr[64] = "kept";
  const int mods = Head(comp)->modCount;
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpLoad, 5, 0, 0, 0, {}}), 0);
  EXPECT_EQ(C(comp)->partState, 9);
  const auto* b = reinterpret_cast<const uint8_t*>(C(comp)) + 340;
  // The two colour fields go back into the three bytes lowest first: 0xCDEF gives EF and CD, and
  // the high part gives AB.
  EXPECT_EQ(b[0], 0xEF);
  EXPECT_EQ(b[1], 0xCD);
  EXPECT_EQ(b[2], 0xAB);
  EXPECT_TRUE(SameMat(*MatOf(C(comp)->mat), Move(6, 0, 0)));
  // The read fails with 1 when there is no equation, and it also empties the buffer that held
  // "kept".
  EXPECT_EQ(CdObjInhEqGet(&h, expr, sizeof(expr)), 1);  // no expression: no equation
  EXPECT_STREQ(expr, "");
  // Loaded again: nothing differs, the component is not touched.
  const int after = Head(comp)->modCount;
  EXPECT_GT(after, mods);
  // The second load compares before it writes, so the modification count stays where the first
  // load left it.
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpLoad, 5, 0, 0, 0, {}}), 0);
  EXPECT_EQ(Head(comp)->modCount, after);
  // A record with an expression makes the equation; the kinds the record
  // holds no data for (its part state -1, its colour 0 from a suppression
  // set) are left as they are.
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 6, 0, "0.75"), 0);
  ASSERT_EQ(CdCompCfgPartCfgDataPurge(&h), 0);
  ASSERT_EQ(CdCompCfgColorDataPurge(&h), 0);
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpLoad, 6, 0, 0, 0, {}}), 0);
  ASSERT_EQ(CdObjInhEqGet(&h, expr, sizeof(expr)), 0);
  EXPECT_STREQ(expr, "0.75");
  // Still the 9 from the load of configuration 5: the -1 in record 6 means no data and must not be
  // copied over it.
  EXPECT_EQ(C(comp)->partState, 9);
  EXPECT_EQ(b[2], 0xAB);
  // No record: nothing.
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpLoad, 9, 0, 0, 0, {}}), 0);
  EXPECT_EQ(C(comp)->partState, 9);
}

TEST_F(CompCfg, MessageFourCopiesOrCreatesTheDestination) {
  const int comp = Comp(2.0);
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgPartCfgDataSet(&h, 1, 11), 0);
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 1, 1, "q"), 0);
  ASSERT_EQ(CdCompCfgPositionDataSet(&h, 1), 0);
  // Without the create byte a missing destination stays missing.
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpCopy, 1, 2, 0, 0, {}}), 0);
  EXPECT_EQ(CdCompCfgFind(&h, 2), -1);
  // The same copy with the create byte set makes the missing record and takes over part state,
  // suppression, text and matrix.
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpCopy, 1, 2, 1, 0, {}}), 0);
  const int two = CdCompCfgFind(&h, 2);
  ASSERT_GE(two, 1);
  EXPECT_EQ(Cfg(two)->partState, 11);
  EXPECT_EQ(Cfg(two)->supp, 1);
  // The text is compared through the index held by the new record.
  EXPECT_EQ(Text(Cfg(two)->expr), "q");
  EXPECT_TRUE(SameMat(*MatOf(Cfg(two)->mat), Move(2, 0, 0)));
  // From the live values into an existing record, kind by kind.
  *MatOf(C(comp)->mat) = Move(8, 0, 0);
  C(comp)->suppressed = 0;
  // The last byte makes the live component the source, so configuration 1 is not read: the state
  // becomes 3 rather than 11, and the placement 8 rather than 2.
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpCopy, 1, 2, 1, 1, {}}), 0);
  EXPECT_EQ(Cfg(two)->partState, 3);
  EXPECT_EQ(Cfg(two)->supp, 0);
  EXPECT_EQ(Cfg(two)->expr, -1);  // the component has no equation text
  EXPECT_TRUE(SameMat(*MatOf(Cfg(two)->mat), Move(8, 0, 0)));
}

TEST_F(CompCfg, MessageFiveDropsEverything) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 1, 1, ""), 0);
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 1, 3), 0);
  const int group = C(comp)->cfgGrp;
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpDropAll, 0, 0, 0, 0, {}}), 0);
  EXPECT_EQ(C(comp)->cfgFlags, 0);
  EXPECT_EQ(C(comp)->cfgGrp, -1);
  // With a single record the group goes too, and the component's index to it is reset to -1.
  EXPECT_FALSE(Live(group));
  // Two or more members keep the group.
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 1, 1, ""), 0);
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 2, 1, ""), 0);
  ASSERT_EQ(Msg125(comp, JsCfgDataMsg{kCfgDataOpDropAll, 0, 0, 0, 0, {}}), 0);
  // The bits are cleared in this case as well, although both records remain in the group.
  EXPECT_EQ(C(comp)->cfgFlags, 0);
  EXPECT_EQ(Members(C(comp)->cfgGrp).size(), 2u);
  JkErrTestClear();
  // Operation 7 is not one of the handled ones; it is refused and logged as a bad argument.
  EXPECT_EQ(Msg125(comp, JsCfgDataMsg{7, 0, 0, 0, 0, {}}), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(CompCfg, OlderTriplesBecomeRecords) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  // The older layout is a count followed by triples of configuration, suppression and part state.
  // Here 2 is the count, then come 5, 1, 9 and 6, 0, 10.
  const int32_t words[] = {2, 5, 1, 9, 6, 0, 10};
  JsOmAddHead head = TestAddHead(const_cast<int32_t*>(words), sizeof(words), OmClassWord(kCdClsCompCfgV1, 0));
  int old = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &old), 0);
  C(comp)->cfgGrp = old;
  // The bits are set by hand, as the conversion builds records only for a component whose bits say
  // that the data counts.
  C(comp)->cfgFlags = kCdCompCfgSupp | kCdCompCfgPartCfg;
  ASSERT_EQ(CdCompCfgDataConvert(&h), 0);
  EXPECT_FALSE(Live(old));
  const std::vector<int> members = Members(C(comp)->cfgGrp);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(Cfg(members[0])->cfgId, 5);
  EXPECT_EQ(Cfg(members[0])->supp, 1);
  EXPECT_EQ(Cfg(members[0])->partState, 9);
  EXPECT_EQ(Cfg(members[1])->cfgId, 6);
  EXPECT_EQ(Cfg(members[1])->supp, 0);
  EXPECT_EQ(Cfg(members[1])->partState, 10);
  // Neither bit: the old group is simply deleted.
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &old), 0);
  const int c2 = Comp();
  C(c2)->cfgGrp = old;
  JsObjHandle h2 = H(c2);
  ASSERT_EQ(CdCompCfgDataConvert(&h2), 0);
  EXPECT_FALSE(Live(old));
  EXPECT_EQ(C(c2)->cfgGrp, -1);
  // Records of the current class: nothing to convert.
  const int group = C(comp)->cfgGrp;
  // A second conversion leaves the group alone, so the step can be repeated on data that is
  // already current.
  ASSERT_EQ(CdCompCfgDataConvert(&h), 0);
  EXPECT_EQ(C(comp)->cfgGrp, group);
}

TEST_F(CompCfg, TheRecordClassAnswersItsMessages) {
  const int comp = Comp();
  JsObjHandle h = H(comp);
  ASSERT_EQ(CdCompCfgPositionDataSet(&h, 1), 0);
  const int rec = CdCompCfgFind(&h, 1);
  EXPECT_EQ(Size0(rec), kCdCompCfgSize);
  int32_t matIdx = 0;
  // The matrix index is written through the second argument, while the set message below reads its
  // new index through the first.
  ASSERT_EQ(Send(rec, kOmMethodGetMatIdx, 0, reinterpret_cast<uintptr_t>(&matIdx)), 0);
  EXPECT_EQ(matIdx, Cfg(rec)->mat);
  const int oldMat = Cfg(rec)->mat;
  const int32_t fresh = Mat(Move(5, 5, 5));
  ASSERT_EQ(Send(rec, kOmMethodSetMatIdx, reinterpret_cast<uintptr_t>(&fresh)), 0);
  EXPECT_EQ(Cfg(rec)->mat, fresh);
  // Setting another matrix also deletes the one the record had, so the record owns its matrix and
  // one must not be shared between records.
  EXPECT_FALSE(Live(oldMat));
  JsMat3 m = JgIdentMat3;
  JsObjHandle rh = H(rec);
  ASSERT_EQ(CdObjGetMat2(&rh, &m), 0);
  EXPECT_TRUE(SameMat(m, Move(5, 5, 5)));
  // Without a matrix the read fails and the write makes one.
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 2, 0, ""), 0);
  JsObjHandle r2 = H(CdCompCfgFind(&h, 2));
  // The failed read also resets the output: m held the placement 5, 5, 5 and is the identity
  // afterwards.
  EXPECT_EQ(CdObjGetMat2(&r2, &m), 1);
  EXPECT_TRUE(SameMat(m, JgIdentMat3));
  m = Move(5, 5, 5);
  // Writing is allowed where reading failed: the record gets a matrix of its own.
  ASSERT_EQ(CdObjSetMat(&r2, &m), 0);
  EXPECT_TRUE(SameMat(*MatOf(Cfg(r2.idx)->mat), Move(5, 5, 5)));
  JsObjMsg name;
  JsObjMsgInit(&name, kOmMethodClassName);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, rec, &name), 0);
}

TEST_F(CompCfg, ARecordComesBackFromTheFileByteForByte) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 5, 1, "d2 > 1"), 0);
  ASSERT_EQ(CdCompCfgColorDataSet(&h, 5, 0x00ABCDEF), 0);
  const int rec = CdCompCfgFind(&h, 5);
  // A copy by value, to compare with the loaded record later.
  const JsCdCompCfg before = *Cfg(rec);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  std::strcat(bin->name, "~");
  JsObjBin* loaded = nullptr;
  const int st = OmBinLoadMem(bytes, size, "again", &loaded);
  // The saved bytes are freed before the status is checked, so a failed load does not leak them.
  JkMemFree(&bytes);
  ASSERT_EQ(st, 0);
  JsObjBin* const own = doc->activeBin;
  // CdCompCfgFind takes no bin, so the loaded one is made active for it, and the previous one is
  // kept to be put back.
  doc->activeBin = loaded;
  JsObjHandle back{rec, nullptr, 0};
  ASSERT_EQ(OmUpdHandle_Bin(loaded, &back), 0);
  EXPECT_EQ(back.obj->classId, kCdClsCompCfg);
  EXPECT_EQ(back.obj->size, kCdCompCfgSize);
  // The record holds plain indices, such as that of its expression. They stay valid because
  // objects keep their index in the file, which is also why rec and comp can be used in the loaded
  // bin.
  EXPECT_EQ(std::memcmp(back.obj->record, &before, sizeof(before)), 0);
  EXPECT_EQ(Text(before.expr), "d2 > 1");
  JsObjHandle lc{comp, nullptr, 0};
  EXPECT_EQ(CdCompCfgFind(&lc, 5), rec);
  // The fixture's bin becomes active again before the loaded one is unmapped, so the document is
  // not left pointing at a bin that is gone.
  doc->activeBin = own;
  OmBinUnMap(loaded);
}

}  // namespace
