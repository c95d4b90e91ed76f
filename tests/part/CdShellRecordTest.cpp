// The shell, shape and part-entity records: creation, the stored form, the
// upgrade of older records, damaged records, their variables and the
// handlers of their messages.
#include <cstddef>
#include <cstring>
#include <string>

#include "DbLogged.h"
#include "DumpText.h"
#include "ShellFixture.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"

namespace {

using ShellRecord = ShellTest;

TEST_F(ShellRecord, NewRecordsHoldTheirInitialFields) {
  const int b = Brep();
  const int s = Shell(b);
  ASSERT_NE(Sh(s), nullptr);
  EXPECT_EQ(Head(s)->classId, 42);
  EXPECT_EQ(Head(s)->revision, 1);
  EXPECT_EQ(Head(s)->size, 224);
  // The record is copied by value, so the checks below read one snapshot and do not go through the
  // object again.
  const JsCdShell r = *Sh(s);
  EXPECT_EQ(r.faceGrp, -1);
  EXPECT_EQ(r.brep, b);
  EXPECT_EQ(r.id, 0);
  for (int32_t w : {r.nextShell, r.ftr, r.ttIdx, r.tmap, r.nextSibling, r.firstInner, r.outer, r.atObj})
    EXPECT_EQ(w, -1);
  EXPECT_EQ(r.mode, 0);
  // The box holds a lower and an upper bound for each axis in turn. 1.0 before -1.0 puts the lower
  // bound above the upper, which marks an empty box and agrees with calcFlags 0.
  EXPECT_EQ(r.box[0], 1.0);
  EXPECT_EQ(r.box[1], -1.0);
  EXPECT_EQ(r.calcFlags, 0);
  int shape = -1;
  ASSERT_EQ(CdShapeNewForBrep(b, s, &shape), 0);
  EXPECT_EQ(Head(shape)->classId, 41);
  EXPECT_EQ(Head(shape)->size, 16);
  EXPECT_EQ(Sp(shape)->flags, 0);
  EXPECT_EQ(Sp(shape)->firstShell, s);
  EXPECT_EQ(Sp(shape)->brep, b);
  // With a single shape the brep's group field holds that shape's own index. A second shape turns
  // it into a group that has to be walked for its members.
  EXPECT_EQ(Rec(b)->shapeGrp, shape);
  JsObjHandle p{-1, nullptr, 0};
  // Creation stamps this global into the record's ftrVersion. It goes back to 0 before the checks,
  // so the 2100 read below must come from the record itself.
  JgFtrVersion = 2100;
  ASSERT_EQ(CdPentCreate("line 7", 11, 12, 3, 1, &p), 0);
  JgFtrVersion = 0;
  const JsCdPentRec e = *Pe(p.idx);
  EXPECT_EQ(Head(p.idx)->size, 112);
  EXPECT_STREQ(e.head.name, "line 7");
  EXPECT_EQ(e.head.tolerance, JgTolPoint);
  EXPECT_EQ(e.head.refWord, -1);
  EXPECT_EQ(e.head.idxData, 11);
  EXPECT_EQ(e.head.idxSecond, 12);
  EXPECT_EQ(e.head.construct, 1);
  EXPECT_EQ(e.head.sketch, 1);
  EXPECT_EQ(e.head.ftrVersion, 2100);
  EXPECT_EQ(e.head.updCount, 0);
  EXPECT_EQ(e.option, 3);
  // With -1 here CdPentGetIdx falls back on idxSecond, which is 12 for this entity.
  EXPECT_EQ(e.laterGeom, -1);
  EXPECT_EQ(e.extIdx, -1);
}

TEST_F(ShellRecord, EveryRecordComesBackFromItsStoredForm) {
  const int b = Brep();
  const int s = Shell(b);
  JsCdShell* r = Sh(s);
  r->id = 5;
  // The links 44, 45 and 46 are written straight into the record and not made through
  // CdShapeAddShell or CdShellAddInner. The reload must bring them back unchanged.
  r->nextShell = 44;
  r->sectionTag = 9;
  r->density = 7.85;
  std::strcpy(r->material, "steel");
  r->nextSibling = 45;
  r->firstInner = 46;
  r->suppressFlag = 1;
  r->layer = 12;
  r->mode = 253;
  r->box[5] = 3.5;
  r->calcFlags = 9;
  // This copy is taken before the shape is created, so the comparison at the end also requires
  // that making a shape for the shell leaves the shell's record alone.
  const JsCdShell shellBefore = *r;
  int shape = -1;
  ASSERT_EQ(CdShapeNewForBrep(b, s, &shape), 0);
  const JsCdShape shapeBefore = *Sp(shape);
  JsObjHandle p{-1, nullptr, 0};
  ASSERT_EQ(CdPentCreate("arc", 3, 4, 0, 0, &p), 0);
  Pe(p.idx)->kind = 2;
  Pe(p.idx)->extIdx = 17;
  Pe(p.idx)->laterGeom = 18;
  Pe(p.idx)->backupKind = 2;
  const JsCdPentRec pentBefore = *Pe(p.idx);
  SaveLoad();
  ASSERT_NE(Sh(s), nullptr);
  // The whole record is compared byte by byte, through a pointer asked for again after the reload,
  // because r was obtained before it.
  EXPECT_EQ(std::memcmp(Sh(s), &shellBefore, sizeof shellBefore), 0);
  EXPECT_EQ(std::memcmp(Sp(shape), &shapeBefore, sizeof shapeBefore), 0);
  EXPECT_EQ(std::memcmp(Pe(p.idx), &pentBefore, sizeof pentBefore), 0);
  EXPECT_EQ(Head(s)->revision, 1);
  EXPECT_EQ(Head(p.idx)->revision, 1);
}

TEST_F(ShellRecord, OlderRecordsAreUpgradedOnLoad) {
  JsCdShell oldShell{};
  oldShell.brep = 3;
  oldShell.id = 8;
  oldShell.nextShell = -1;
  oldShell.firstInner = 21;
  oldShell.mode = 255;
  // Bit 8 says that the box is valid and bit 1 that the mass is. The upgrade has to drop the first
  // and keep the second, so 9 becomes 1.
  oldShell.calcFlags = 8 | 1;
  // The first 176 bytes of the struct are stored. The 48 bytes missing from today's 224 are the
  // six doubles of the box, which the upgrade must fill in.
  const int s = OldRecord(42, 0, &oldShell, kCdShellSizeRev0);
  JsCdPentRec oldPent{};
  std::strcpy(oldPent.head.name, "old");
  oldPent.head.idxSecond = 30;
  oldPent.backupKind = 1;
  const int p = OldRecord(72, 0, &oldPent, kCdPentSizeRev0);
  // Checked before the reload: if the records were already stored at full size, the upgrade checks
  // below would prove nothing.
  EXPECT_EQ(StoredSize(s), 176);
  EXPECT_EQ(StoredSize(p), 104);
  SaveLoad();
  ASSERT_NE(Sh(s), nullptr);
  EXPECT_EQ(Head(s)->revision, 1);
  EXPECT_EQ(Head(s)->size, 224);
  EXPECT_EQ(Sh(s)->id, 8);
  EXPECT_EQ(Sh(s)->firstInner, 21);
  EXPECT_EQ(Sh(s)->mode, 255);
  EXPECT_EQ(Sh(s)->calcFlags, 1);  // the box is new: not valid
  EXPECT_EQ(Sh(s)->box[0], 1.0);
  EXPECT_EQ(Sh(s)->box[1], -1.0);
  EXPECT_EQ(Head(p)->revision, 1);
  EXPECT_EQ(Head(p)->size, 112);
  EXPECT_STREQ(Pe(p)->head.name, "old");
  // The struct above was zeroed, so this -1 must come from the upgrade. It keeps CdPentGetIdx on
  // idxSecond, which gives the 30 at the end.
  EXPECT_EQ(Pe(p)->laterGeom, -1);
  EXPECT_EQ(Pe(p)->backupKind, 1);
  JsObjHandle h{p, nullptr, 0};
  int geom = 0;
  ASSERT_EQ(CdPentGetIdx(&h, &geom), 0);
  EXPECT_EQ(geom, 30);
}

// 100 bytes is less than even the revision 0 sizes, 176 for the shell and 104 for the part entity.
// An upgrade that copied the old size would read past the end of such a record.
TEST_F(ShellRecord, ShortRecordsAreRefused) {
  const std::vector<uint8_t> bytes(100, 0);
  struct Case {
    int cls;
    int revision;
    int (*revise)(intptr_t, JsOmObj*);
  };
  for (const Case c : {Case{42, 0, CdShellRevise}, Case{72, 0, CdPentRevise}}) {
    const int idx = OldRecord(c.cls, c.revision, bytes.data(), 100);
    // The log is cleared for each class, so the count of 1 belongs to this call alone.
    JkErrTestClear();
    EXPECT_EQ(c.revise(0, Head(idx)), 1) << c.cls;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << c.cls;
    // A refused record keeps its size and revision, so it is not taken for an upgraded one later.
    EXPECT_EQ(Head(idx)->size, 100) << c.cls;
    EXPECT_EQ(Head(idx)->revision, 0) << c.cls;
  }
  // A short record at the current revision: its handlers refuse it.
  const int cut = OldRecord(42, 1, bytes.data(), 100);
  JkErrTestClear();
  // Here 176 is the variable number of the shell's id, not a record size. The value starts at 5,
  // so a handler that wrote it before checking the record's length would show.
  int32_t code = -176, value = 5;
  EXPECT_EQ(Send(cut, kOmMethodVar, &code, &value), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(value, 5);
  // A revise that cannot allocate keeps the stored record.
  JsCdShell old{};
  const int s = OldRecord(42, 0, &old, kCdShellSizeRev0);
  void* const rec = Head(s)->record;
  // The next allocation is made to fail. The record has its proper revision 0 size, so the lack of
  // memory is what makes the revise return 1. Passing 0 afterwards lets allocations succeed again.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdShellRevise(0, Head(s)), 1);
  JkMemTestFailAt(0);
  // The same pointer shows that the old buffer was not replaced; a revise must have its new buffer
  // before it gives up the stored one.
  EXPECT_EQ(Head(s)->record, rec);
  EXPECT_EQ(Head(s)->revision, 0);
}

TEST_F(ShellRecord, ShellVariablesAreReadAndWritten) {
  const int s = Shell();
  struct Case {
    int number;
    size_t at;
  };
  for (const Case c : {Case{59, offsetof(JsCdShell, brep)}, Case{176, offsetof(JsCdShell, id)},
                       Case{347, offsetof(JsCdShell, nextShell)}, Case{166, offsetof(JsCdShell, sectionTag)},
                       Case{29, offsetof(JsCdShell, tmap)}, Case{309, offsetof(JsCdShell, lockFlags)}}) {
    // Each variable gets its own value, such as 1059 for number 59, so a write that lands in
    // another variable's field is noticed.
    const int32_t v = 1000 + c.number;
    ASSERT_EQ(CdObjVarSetIdx(s, c.number, &v), 0) << c.number;
    int32_t stored = 0;
    // The field is read at its offset, past the getter. A setter and a getter that shared the same
    // wrong field would otherwise agree with each other.
    std::memcpy(&stored, reinterpret_cast<const char*>(Sh(s)) + c.at, sizeof stored);
    EXPECT_EQ(stored, v) << c.number;
    int32_t back = 0;
    ASSERT_EQ(CdObjVarGetIdx(s, c.number, &back), 0) << c.number;
    EXPECT_EQ(back, v) << c.number;
  }
  const double density = 2.7;
  ASSERT_EQ(CdObjVarSetIdx(s, 27, &density), 0);
  EXPECT_EQ(Sh(s)->density, 2.7);
  // The buffer is as wide as the material field, so a set that copies the full 32 bytes stays
  // inside it.
  char name[32] = "aluminium";
  ASSERT_EQ(CdObjVarSetIdx(s, 26, name), 0);
  EXPECT_STREQ(Sh(s)->material, "aluminium");
  // 369 is the use count of a shell's entities, not the shell's own.
  int32_t code = -369, value = 4;
  // The send returns 0 although the shell has no such variable, so the status alone does not tell
  // the caller that a value was given. The untouched 4 does.
  ASSERT_EQ(Send(s, kOmMethodVar, &code, &value), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(value, 4);
}

TEST_F(ShellRecord, LinksToItselfAreClearedByTheIndexCheck) {
  const int s = Shell();
  // A link from a shell to itself would bring a walk straight back to where it started. The check
  // resets all three to -1, the value for no link.
  Sh(s)->nextShell = s;
  Sh(s)->firstInner = s;
  Sh(s)->outer = s;
  ASSERT_EQ(Send(s, kOmMethodIdxCheck), 0);
  EXPECT_EQ(Sh(s)->nextShell, -1);
  EXPECT_EQ(Sh(s)->firstInner, -1);
  EXPECT_EQ(Sh(s)->outer, -1);
}

TEST_F(ShellRecord, TheDumpListsTheShellsLinksAndBytes) {
  const int s = Shell();
  Sh(s)->id = 4;
  Sh(s)->layer = 7;
  Sh(s)->mode = 255;
  std::strcpy(Sh(s)->material, "oak");
  const std::string text = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, s, m), 0); });
  // Without the message file the class and link labels are empty.
  EXPECT_EQ(text, " (" + std::to_string(s) +
                      ")\n = -1\n = -1\n : 4\n = -1\n = -1\nsibling = -1\nlayer : 7\nmode : 255\n"
                      "suppressed : 0\nmaterial : oak\n\n");
}

TEST_F(ShellRecord, TheDumpShowsTheMaterialNameWithinItsField) {
  // A damaged record's name fills its field to the last byte with no NUL
  // after it: the dump shows the field's 32 bytes and stops there.
  const int s = Shell();
  std::memset(Sh(s)->material, 'm', sizeof Sh(s)->material);
  // The area is filled with nonzero bytes as well, so that no zero byte there could end a read
  // running on past the name. Such a read would put an 'a' before the newline expected below.
  std::memset(&Sh(s)->area, 'a', sizeof Sh(s)->area);
  const std::string text = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, s, m), 0); });
  EXPECT_NE(text.find("material : " + std::string(32, 'm') + "\n"), std::string::npos);
}

TEST_F(ShellRecord, DeletingAShellDeletesItsFaces) {
  const int s = Shell();
  const int f1 = Face(), f2 = Face();
  ASSERT_EQ(CdShellAddFace(s, f1), 0);
  ASSERT_EQ(CdShellAddFace(s, f2), 0);
  EXPECT_EQ(CdShellNumFaces(s), 2);
  // The shell owns the faces added to it: one delete message to the shell removes them too, and
  // their indexes then have no object.
  ASSERT_EQ(Send(s, kOmMethodDelete), 0);
  EXPECT_EQ(Head(s), nullptr);
  EXPECT_EQ(Head(f1), nullptr);
  EXPECT_EQ(Head(f2), nullptr);
}

TEST_F(ShellRecord, DeletingAShellLeavesTheShellsADamagedGroupNames) {
  // Two shells whose face groups name each other, as a damaged file can
  // hold them: the deletion takes the first shell and its face, and leaves
  // the other shell to its own delete instead of going round the ring; that
  // delete passes over the member already gone.
  const int a = Shell(), b = Shell();
  const int f = Face();
  ASSERT_EQ(CdShellAddFace(a, f), 0);
  ASSERT_EQ(OmGrpAdd2(&Sh(a)->faceGrp, b), 0);
  ASSERT_EQ(OmGrpAdd2(&Sh(b)->faceGrp, a), 0);
  // The shell's group now holds its face, the other shell and itself. Of these the delete may take
  // just the face as a member; following the entry for itself would start the same deletion again.
  ASSERT_EQ(OmGrpAdd2(&Sh(a)->faceGrp, a), 0);
  ASSERT_EQ(Send(a, kOmMethodDelete), 0);
  EXPECT_EQ(Head(a), nullptr);
  EXPECT_EQ(Head(f), nullptr);
  ASSERT_NE(Head(b), nullptr);
  // This group still names the first shell, whose index has no object by now, and the delete must
  // succeed all the same.
  EXPECT_EQ(Send(b, kOmMethodDelete), 0);
  EXPECT_EQ(Head(b), nullptr);
}

}  // namespace
