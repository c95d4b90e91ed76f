// The display of the active target: temporary objects, display data, lights.
#include "TargDispFixture.h"

namespace {

// Index that DrawingActive hands out; a value below 1 makes it answer that no drawing is active.
int gDrawing = -1;
// Fills the handle even when it answers 1, so a caller has to go by the status: with gDrawing at
// -1 the handle holds index -1 and the answer is 1.
int DrawingActive(JsObjHandle*, JsObjHandle* d) {
  *d = JsObjHandle{gDrawing, nullptr, 0};
  return gDrawing >= 1 ? 0 : 1;
}

TEST_F(TargDisp, DeleteTemporaryObjectsThenRedraw) {
  EXPECT_EQ(CdTargDelTemp(), 0);  // no target: no error, nothing sent
  EXPECT_EQ(gRedraws, 0);
  const int part = Target(kPart);
  ASSERT_EQ(CdTargDelTemp(), 0);
  EXPECT_EQ(At(part)->delTemp, 1);
  EXPECT_EQ(gRedraws, 1);
}

TEST_F(TargDisp, ZeroTheDisplayDataWithUndoOff) {
  const int part = Target(kPart);
  // The document's flag is 1 before and after the call while the part's record ends with 0, so
  // undo has to be off during the zeroing and be put back afterwards.
  doc->undoOn = 1;
  CdTargZeroDisp();
  EXPECT_EQ(At(part)->zeroed, 1);
  EXPECT_EQ(At(part)->undoOn, 0);
  EXPECT_EQ(doc->undoOn, 1);
  EXPECT_EQ(gRedraws, 1);
}

TEST_F(TargDisp, RegenerateTheActiveDrawingOfASheet) {
  const int sheet = Target(kSheet);
  const int drawing = Obj(kMember);
  JgDbTargCalls.drawingActiveGet = DrawingActive;
  gDrawing = drawing;
  CdShtActRegen();
  EXPECT_EQ(At(drawing)->zeroed, 1);
  EXPECT_EQ(At(sheet)->zeroed, 0);
  // With no active drawing neither the drawing nor the sheet is zeroed again, but the redraw is
  // still sent, which brings the count to 2.
  gDrawing = -1;
  CdShtActRegen();
  EXPECT_EQ(At(drawing)->zeroed, 1);
  EXPECT_EQ(At(sheet)->zeroed, 0);
  EXPECT_EQ(gRedraws, 2);
}

TEST_F(TargDisp, DeleteTheLightsAndForgetTheirGroup) {
  const int a = Obj(kMember), b = Obj(kMember);
  // Both adds share this variable: the index the first one stores is what the second one adds to.
  int group = -1;
  for (int c : {a, b}) {
    JsObjHandle h{c, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, nullptr, &h, &group), 0);
  }
  // The target comes after the group because its record has to carry the group's index.
  DRec r;
  r.lights = group;
  const int part = Target(kPart, r);
  ASSERT_EQ(CdTargDelLites(), 0);
  // A fresh handle without an object pointer forces a new lookup by index, and the lookup fails
  // once the light is deleted.
  JsObjHandle ha{a, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&ha), 1);
  EXPECT_EQ(At(part)->lights, -1);
}

TEST_F(AddLite, ANewLightIsAddedAndTheLightsActivated) {
  Target(kPart);
  const JsCdLite rec = Named("Sun", 2);
  ASSERT_EQ(CdAddLite(&rec), 0);
  EXPECT_STREQ(gNewName, "Sun");
  EXPECT_EQ(gAdded, 1);
  EXPECT_EQ(gLiteAct, 1);
  EXPECT_EQ(JgCdLitesChanged, 1);
  EXPECT_EQ(JgLiteIndex, 0);
}

int gNameKind = 0;
// Writes up to 32 bytes with the terminator, so the caller's buffer must be at least that long.
// The kind is kept for the test to compare.
int PartName(JsObjHandle*, int kind, int*, char* name) {
  gNameKind = kind;
  std::snprintf(name, 32, "Light7");
  return 0;
}

TEST_F(AddLite, ABlankNameIsGenerated) {
  Target(kPart);
  JgDbObjCalls.partObjName = PartName;
  // Two spaces rather than an empty string: a name of blanks alone counts as no name.
  // MakeNamesTheLightOrRefusesTheName covers the empty one.
  const JsCdLite rec = Named("  ", 2);
  ASSERT_EQ(CdAddLite(&rec), 0);
  EXPECT_STREQ(gNewName, "Light7");
  EXPECT_EQ(gNameKind, 22);
  // Without the part's naming routine the light is not made.
  JgDbObjCalls.partObjName = nullptr;
  // The first add raised the counter, so it is reset to let the 0 below prove that the failed call
  // added nothing.
  gAdded = 0;
  EXPECT_EQ(CdAddLite(&rec), 1);
  EXPECT_EQ(gAdded, 0);
}

TEST_F(AddLite, TheLightBeingEditedIsRewritten) {
  DRec withLights;
  // A nonzero group index marks the target as having lights. Without it an edited index leads to a
  // new light, as the next test shows.
  withLights.lights = 3;
  Target(kPart, withLights);
  JsObjHandle lite{-1, nullptr, 0};
  const JsCdLite old = Named("Old", 3);
  ASSERT_EQ(CdLiteAddNew(&old, &lite), 0);
  // A positive JgLiteIndex is the object index of the light being edited. CdAddLite sets it back
  // to 0 when done, so the next add makes a new light.
  JgLiteIndex = lite.idx;
  const JsCdLite rec = Named("New", 4);
  ASSERT_EQ(CdAddLite(&rec), 0);
  JsCdLite got{};
  JsObjHandle h{lite.idx, nullptr, 0};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_STREQ(got.name, "New");
  EXPECT_EQ(got.type, 4);
  // CdLiteAddNew above does not raise gAdded, so 0 here means that CdAddLite wrote over the
  // existing object instead of adding one.
  EXPECT_EQ(gAdded, 0);
  EXPECT_EQ(JgLiteIndex, 0);
}

TEST_F(AddLite, AnEditedIndexThatNamesNoLightOfTheTargetMakesANewOne) {
  // Another class; then a light while the target has no light group.
  Target(kPart);
  DRec other;
  // 77 is a marker in an object that is not a light; it would change if the light's record were
  // written over that object.
  other.lights = 77;
  const int otherIdx = Obj(kMember, other);
  JgLiteIndex = otherIdx;
  const JsCdLite rec = Named("New", 4);
  ASSERT_EQ(CdAddLite(&rec), 0);
  EXPECT_EQ(At(otherIdx)->lights, 77);
  EXPECT_EQ(gAdded, 1);
  JsObjHandle lite{-1, nullptr, 0};
  // This index does name a light, but the target was made without a light group, so CdAddLite
  // still adds a new one and the counter goes from 1 to 2.
  ASSERT_EQ(CdLiteAddNew(&rec, &lite), 0);
  JgLiteIndex = lite.idx;
  ASSERT_EQ(CdAddLite(&rec), 0);
  EXPECT_EQ(gAdded, 2);
}

TEST_F(AddLite, FailuresBeforeTheLightIsMade) {
  // No target; then a name the name check refuses.
  const JsCdLite rec = Named("Sun", 2);
  // Must run before Target is called, as it needs the state without a target.
  EXPECT_EQ(CdAddLite(&rec), 1);
  Target(kPart);
  // The comma is what gets the name refused. The check comes before anything is made, so the
  // counter and the changed flag both stay 0.
  const JsCdLite bad = Named("Sun,Moon", 2);
  EXPECT_EQ(CdAddLite(&bad), 1);
  EXPECT_EQ(gAdded, 0);
  EXPECT_EQ(JgCdLitesChanged, 0);
}

TEST_F(AddLite, AFailedActivationLeavesTheNewLight) {
  Target(kPart);
  // Makes the activation fail. The light is added and the changed flag set before that step, and
  // neither is undone, so a status of 1 does not mean that no light was made.
  gLiteActAnswer = 1;
  const JsCdLite rec = Named("Sun", 2);
  EXPECT_EQ(CdAddLite(&rec), 1);
  EXPECT_EQ(gAdded, 1);
  EXPECT_EQ(JgCdLitesChanged, 1);
}

TEST_F(Lights, TheRecordAndTheDisplayEntryConvertBothWays) {
  JsCdLite r = Named("Spot", 4);
  // The positions and directions are fractions a float holds exactly, so they survive the trip
  // through the float entry and can be compared exactly on the way back.
  r.pos[0] = 1.5;
  r.pos[2] = -2.0;
  r.dir[1] = 0.25;
  r.factor = 0.8F;
  r.spotAngle = 30.0F;
  r.extra = 9.0F;
  r.spotExponent = 2.0F;
  r.atten[2] = 0.5F;
  r.rgb[0] = 200;
  r.rgb[2] = 10;
  r.displayWord = 77;
  // Any nonzero off value means off, but the value itself is lost: 3 becomes on 0 in the entry and
  // comes back as off 1.
  for (uint8_t off : {uint8_t{0}, uint8_t{3}}) {
    SCOPED_TRACE(off);
    r.off = off;
    DiLight e{};
    // Preset so that the -1 expected below shows the conversion overwriting it. A caller that
    // wants the entry tied to an object has to set objIdx after CdLiteCvt.
    e.objIdx = 12;
    CdLiteCvt(&r, &e);
    EXPECT_EQ(e.on, off == 0 ? 1 : 0);
    EXPECT_EQ(e.type, 4);
    EXPECT_EQ(e.rgb[0], 200);
    EXPECT_EQ(e.rgb[2], 10);
    EXPECT_FLOAT_EQ(e.factor, 0.8F);
    EXPECT_FLOAT_EQ(e.spotAngle, 30.0F);
    EXPECT_FLOAT_EQ(e.spotExponent, 2.0F);
    EXPECT_FLOAT_EQ(e.atten[2], 0.5F);
    EXPECT_FLOAT_EQ(e.pos[0], 1.5F);
    EXPECT_FLOAT_EQ(e.pos[2], -2.0F);
    EXPECT_FLOAT_EQ(e.dir[1], 0.25F);
    EXPECT_EQ(e.displayWord, 77);
    EXPECT_EQ(e.objIdx, -1);
    JsCdLite back{};
    // Filled with a nonzero pattern so that the empty name and the zero extra can only come from
    // the conversion writing them.
    std::memset(&back, 0x5A, sizeof back);
    CdLiteCvtDisp2Cad(&e, &back);
    EXPECT_EQ(back.off, off == 0 ? 0 : 1);
    EXPECT_EQ(back.type, 4);
    EXPECT_EQ(back.name[0], '\0');
    EXPECT_EQ(back.extra, 0.0F) << "not carried by the display entry";
    // The entry has no target point, so it is rebuilt as position plus direction: 1.5 + 0, 0 +
    // 0.25 and -2 + 0.
    EXPECT_EQ(back.target[0], 1.5);
    EXPECT_EQ(back.target[1], 0.25);
    EXPECT_EQ(back.target[2], -2.0);
    EXPECT_EQ(back.displayWord, 77);
  }
}

TEST_F(Lights, OlderRevisionsAreWidened) {
  JsCdLite full = Named("Old", 3);
  full.pos[0] = 1.0;
  full.dir[0] = 2.0;
  full.dir[2] = -1.0;
  full.target[1] = 8.0;
  full.hideIcon = 1;
  // Revision 0 holds no target, so it is derived as position plus direction: 1 + 2 = 3, 0 + 0 = 0
  // and 0 - 1 = -1. Revision 1 already has one, and its 0, 8, 0 is kept.
  const struct {
    int revision, size;
    double target0, target1;
  } cases[] = {{0, 136, 3.0, 0.0}, {1, 160, 0.0, 8.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.revision);
    void* rec = nullptr;
    // The record is allocated with JkMemAlloc because whatever block head.record names after the
    // revision is released with JkMemFree.
    ASSERT_EQ(JkMemAlloc(static_cast<size_t>(c.size), &rec), 0);
    // Each older layout is a leading part of the current one, so copying only the first bytes of a
    // full record gives a valid old record.
    std::memcpy(rec, &full, static_cast<size_t>(c.size));
    JsOmObj head{};
    head.record = rec;
    head.size = c.size;
    head.classId = kLite;
    head.revision = static_cast<uint8_t>(c.revision);
    ASSERT_EQ(CdLiteRevise(0, &head), 0);
    EXPECT_EQ(head.revision, 2);
    EXPECT_EQ(head.size, 168);
    const auto* r = static_cast<const JsCdLite*>(head.record);
    EXPECT_STREQ(r->name, "Old");
    EXPECT_EQ(r->hideIcon, 1);
    EXPECT_EQ(r->target[0], c.target0);
    EXPECT_EQ(r->target[1], c.target1);
    EXPECT_EQ(r->target[2], c.revision == 0 ? -1.0 : 0.0);
    EXPECT_EQ(r->displayWord, 0);
    // Freed through head.record and not through rec, since widening to 168 bytes may have put
    // another block there.
    void* p = head.record;
    JkMemFree(&p);
  }
  // The record size a light reports follows the revision it is stored at.
  Target(kPart);
  JsObjHandle lit{Light("Lamp", 3), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&lit), 0);
  // The size comes back in the message's method field, over the method number, so the message has
  // to be initialised again for each revision.
  for (const auto& c : {std::pair{0, 136}, std::pair{1, 160}, std::pair{2, 168}}) {
    lit.obj->revision = static_cast<uint8_t>(c.first);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(JgOm, JgOm->activeBin, lit.idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), c.second) << c.first;
  }
  // A record shorter than its revision's is refused and kept.
  void* rec = nullptr;
  ASSERT_EQ(JkMemAlloc(100, &rec), 0);
  JsOmObj head{};
  head.record = rec;
  // Revision 1 needs 160 bytes. On refusal the head still has its old size and revision, and the
  // original block is freed through rec.
  head.size = 100;
  head.revision = 1;
  EXPECT_EQ(CdLiteRevise(0, &head), 1);
  EXPECT_EQ(head.revision, 1);
  EXPECT_EQ(head.size, 100);
  JkMemFree(&rec);
}

TEST_F(Lights, TheWalkSkipsOffAndEditedLightsAndStopsAtTheEighth) {
  Target(kPart);
  const int amb = Light("Amb", 1);
  const int dark = Light("Dark", 2, 1);
  const int edited = Light("Edited", 2);
  const int eye = Light("Eye", 5);
  JgLiteIndex = edited;
  JgLiteAmbIdx = JgLiteEyeIdx = -1;
  int count = 0;
  ASSERT_EQ(Log({amb, dark, edited, eye}, &count), 0);
  // Entries are filled without gaps: the light that is off and the edited one take no place, so
  // Amb gets entry 0 and Eye entry 1.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(pv->lights[0].objIdx, amb);
  EXPECT_EQ(pv->lights[1].objIdx, eye);
  // These two globals hold positions in the entry table, not object indices.
  EXPECT_EQ(JgLiteAmbIdx, 0);
  EXPECT_EQ(JgLiteEyeIdx, 1);
  // Objects of other classes are passed over.
  DRec other;
  const int member = Obj(kMember, other);
  ASSERT_EQ(Log({member}, &count), 0);
  // The count is carried from one Log call to the next, so 2 means that the member object added
  // nothing.
  EXPECT_EQ(count, 2);
  // Seven entries at most: the eighth fails with error 156 (value 7).
  count = 0;
  // No light is being edited from here on, so none of the seven is passed over.
  JgLiteIndex = 0;
  std::vector<int> seven;
  for (int i = 0; i < 7; ++i) seven.push_back(Light("L", 2));
  for (int idx : seven) ASSERT_EQ(Log({idx}, &count), 0);
  EXPECT_EQ(count, 7);
  JkErrTestClear();
  EXPECT_EQ(Log({amb}, &count), 1);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(DbLoggedCount(156), 1);
  EXPECT_EQ(pv->lights[7].objIdx, 0) << "the last entry is not written";
}

TEST_F(Lights, InquiryAndSetRefuseOtherClasses) {
  Target(kPart);
  DRec other;
  // A marker again: it must still be 9 after the refused write. The refused inquiry likewise has
  // to leave the caller's record, named Keep, untouched.
  other.lights = 9;
  JsObjHandle o{Obj(kMember, other), nullptr, 0};
  JsCdLite rec = Named("Keep", 2);
  EXPECT_EQ(CdLiteInq(&o, &rec), 1);
  EXPECT_STREQ(rec.name, "Keep");
  EXPECT_EQ(CdLiteSetData(&o, &rec), 1);
  EXPECT_EQ(At(o.idx)->lights, 9);
  JsObjHandle l{Light("Lamp", 3), nullptr, 0};
  ASSERT_EQ(CdLiteSetData(&l, &rec), 0);
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&l, &got), 0);
  EXPECT_STREQ(got.name, "Keep");
  EXPECT_EQ(got.type, 2);
}

// A light of the target: a live light object in the target's bin while the
// target has a light group.
TEST_F(Lights, TheTargetsLightsAreLiveLightsInItsBinWithAGroup) {
  DRec withLights;
  withLights.lights = 3;
  Target(kPart, withLights);
  const int lamp = Light("Lamp", 3);
  const int dead = Light("Dead", 3);
  JsObjHandle d{dead, nullptr, 0};
  // The update fills in the object pointer, which the flag change on the next line goes through.
  ASSERT_EQ(OmUpdHandle(&d), 0);
  d.obj->flags |= 0x10;  // the manager's inactive flag
  DRec plain;
  const int member = Obj(kMember, plain);
  // New objects go into the active bin, so it is switched for one light and then set to bins[4]
  // before the checks run.
  doc->activeBin = doc->bins[0];
  const int elsewhere = Light("Far", 3);
  doc->activeBin = doc->bins[4];
  const struct {
    const char* what;
    int index, want;
  } cases[] = {
      {"a light", lamp, 1}, {"an inactive light", dead, 0}, {"another class", member, 0}, {"another bin", elsewhere, 0},
      {"no object", 0, 0},  {"a negative index", -4, 0},
  };
  for (const auto& c : cases) {
    // -7 is no valid index, so finding it afterwards shows that a refused check leaves the handle
    // alone.
    JsObjHandle h{-7, nullptr, 0};
    EXPECT_EQ(CdLiteTargCheck(c.index, &h), c.want) << c.what;
    EXPECT_EQ(h.idx, c.want ? c.index : -7) << c.what;
  }
  // A target without a light group, or none at all, has no lights.
  JsObjHandle h{-7, nullptr, 0};
  At(targ.handle.idx)->lights = 0;
  EXPECT_EQ(CdLiteTargCheck(lamp, &h), 0);
  // The group is put back so that the last refusal can only come from the missing target.
  At(targ.handle.idx)->lights = 3;
  JgTargObj = nullptr;
  EXPECT_EQ(CdLiteTargCheck(lamp, &h), 0);
  EXPECT_EQ(h.idx, -7);
}

// A light is renamed by its name message and found by the name search of
// its group's members, which stops at it.
TEST_F(Lights, ANameIsSetAndFound) {
  Target(kPart);
  const int lamp = Light("Lamp", 3);
  // Sends one message to the lamp and returns the handler's own status, which the name search uses
  // to tell its caller whether to stop.
  auto send = [&](int method, const void* a1, void* a2) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsgIdx(JgOm, JgOm->activeBin, lamp, &m);
  };
  const struct {
    const char* searched;
    int status, found;
  } cases[] = {{"Lamp", -1, lamp}, {"lamp", 0, -1}, {"Lam", 0, -1}, {"", 0, -1}};
  // A status of -1 stops the walk with the index stored, and 0 lets it go on with found untouched.
  // The match is exact: another case, a shorter name or an empty one does not count.
  for (const auto& c : cases) {
    int found = -1;
    EXPECT_EQ(send(kOmMethodGrpName, c.searched, &found), c.status) << c.searched;
    EXPECT_EQ(found, c.found) << c.searched;
  }
  JsObjHandle h{lamp, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // Read before the rename, because a rename must count as exactly one modification of the object.
  const int mods = h.obj->modCount;
  ASSERT_EQ(send(kOmMethodName, "Spot", nullptr), 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->modCount, mods + 1);
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_STREQ(got.name, "Spot");
  int found = -1;
  EXPECT_EQ(send(kOmMethodGrpName, "Spot", &found), -1);
  EXPECT_EQ(found, lamp);
}

TEST_F(Lights, MakeNamesTheLightOrRefusesTheName) {
  Target(kPart);
  JsCdLite rec = Named("Sun", 2);
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdLiteMake(&rec, &h), 0);
  EXPECT_EQ(gAdded, 1);
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_STREQ(got.name, "Sun");
  // Installed only now: a light that brings its own name, like Sun above, is made without the
  // naming routine.
  JgDbObjCalls.partObjName = PartName;
  const JsCdLite blank = Named("", 2);
  ASSERT_EQ(CdLiteMake(&blank, &h), 0);
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_STREQ(got.name, "Light7");
  const JsCdLite bad = Named("a,b", 2);
  EXPECT_EQ(CdLiteMake(&bad, &h), 1);
  // Two lights came from the named and the blank record; the refused name added none.
  EXPECT_EQ(gAdded, 2);
}

TEST_F(Lights, ModifiedLightIsWrittenOverItsDisplayEntrysObject) {
  DRec withLights;
  withLights.lights = 3;
  Target(kPart, withLights);
  const int lamp = Light("Lamp", 3);
  pv->lights[2].objIdx = lamp;
  // A negative value selects a display entry instead of an object: -2 means entry 2, whose objIdx
  // leads to the lamp.
  JgLiteIndex = -2;
  const JsCdLite rec = Named("Lamp2", 4);
  ASSERT_EQ(CdModLite(&rec), 0);
  JsObjHandle h{lamp, nullptr, 0};
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_STREQ(got.name, "Lamp2");
  EXPECT_EQ(got.type, 4);
  EXPECT_EQ(pv->litesChanged, 1);
  EXPECT_EQ(JgLiteIndex, 0);
  EXPECT_EQ(gLiteAct, 1);
}

TEST_F(Lights, DefaultEntriesBecomeObjectsByTheDefaultType) {
  Target(kPart);
  JgDbObjCalls.partObjName = PartName;  // the new lights' names
  // Type 0 turns no entry into an object, type 1 turns entries 1 and 2, and type 2 turns entries 1
  // to 3.
  const struct {
    int type;
    int made;
  } cases[] = {{0, 0}, {1, 2}, {2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Clears the object indices and on flags left by the previous case, which would otherwise pass
    // for newly made lights.
    std::memset(pv->lights, 0, sizeof pv->lights);
    for (int i = 1; i < 4; ++i) pv->lights[i].type = 2;
    gAdded = 0;
    JgLiteDefaultType = c.type;
    JgLiteIndex = 5;  // a light that is not the target's: nothing rewritten
    const JsCdLite rec = Named("X", 2);
    ASSERT_EQ(CdModLite(&rec), 0);
    EXPECT_EQ(gAdded, c.made);
    for (int i = 1; i < 4; ++i) {
      // For type 1, entries 1 and 2 get an object and are switched on, while entry 3 keeps index 0
      // and stays off.
      EXPECT_EQ(pv->lights[i].objIdx >= 1, i <= c.made) << i;
      EXPECT_EQ(pv->lights[i].on, i <= c.made ? 1 : 0) << i;
    }
  }
}

TEST_F(Lights, ModifyRefusesAnEntryPastTheTable) {
  Target(kPart);
  // Selects entry 8, one past the last entry, 7. The refusal comes before the changed flag is set
  // or the lights are activated.
  JgLiteIndex = -8;
  const JsCdLite rec = Named("X", 2);
  EXPECT_EQ(CdModLite(&rec), 1);
  EXPECT_EQ(pv->litesChanged, 0);
  EXPECT_EQ(gLiteAct, 0);
  // With no entry selected, the second refusal is due to the missing target alone.
  JgLiteIndex = 0;
  JgTargObj = nullptr;
  EXPECT_EQ(CdModLite(&rec), 1);
}

TEST_F(Lights, TheDumpShowsTheFieldsOfTheType) {
  const struct {
    int type;
    const char* has;
    const char* lacks;
  } cases[] = {
      {2, " :         0.25\n", "0.5 0 2"},     // the factor; no attenuation
      {3, " : 0.5 0 2\n", "0.25"},             // the attenuation; no factor
      {4, " :           30 (deg)\n", "0.25"},  // the spot angle and attenuation
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    JsCdLite r = Named("D", c.type);
    // The same values go into each record, so a field missing from the text is left out because of
    // the type and not because it is empty.
    r.factor = 0.25F;
    r.spotAngle = 30.0F;
    r.atten[0] = 0.5F;
    r.atten[2] = 2.0F;
    JsObjHandle h{-1, nullptr, 0};
    ASSERT_EQ(CdLiteAddNew(&r, &h), 0);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDump);
    m.arg1 = reinterpret_cast<uintptr_t>(f);
    ASSERT_EQ(OmDocObjMsg(doc, doc->activeBin, &h, &m), 0);
    // A stream that was written must be repositioned before it is read; this also goes back to the
    // start of the dump.
    std::rewind(f);
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) text += buf;
    std::fclose(f);
    EXPECT_NE(text.find("name \"D\" type"), std::string::npos) << text;
    EXPECT_NE(text.find(c.has), std::string::npos) << text;
    EXPECT_EQ(text.find(c.lacks), std::string::npos) << text;
  }
}

int gCbEntry = -1;
// The comma expression stores the entry number and then returns 0 for success.
int LiteCb(int n, DiLight*) { return gCbEntry = n, 0; }

TEST_F(Lights, DefaultLightsWhenEntriesZeroAndOneAreOff) {
  GlRecClear();
  pv->lights[0].type = 1;
  pv->lights[0].factor = 0.5F;
  // A second entry with a type and an object, so the loop below shows that the reset reaches past
  // entry 0.
  pv->lights[2].type = 1;
  pv->lights[2].objIdx = 4;
  ASSERT_EQ(CdLiteResetAll(), 0);
  EXPECT_EQ(pv->lights[0].factor, 0.0F) << "the first ambient light loses its factor";
  for (const DiLight& e : pv->lights) {
    EXPECT_EQ(e.on, 0);
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.objIdx, -1);
  }
  EXPECT_EQ(GlRecCountOf("diResetLites"), 1);
  JgLiteDefaultType = 1;
  ASSERT_EQ(CdLiteDefault(), 0);
  EXPECT_EQ(GlRecCountOf("diLiteDefaultSet"), 1);
  GlRecEntry set{};
  ASSERT_EQ(GlRecGet(GlRecFind("diLiteDefaultSet", 0), &set), 0);
  EXPECT_EQ(set.ints[0], 1) << "the default type";
  EXPECT_EQ(pv->lights[0].on, 1);
  // With entry 1 on nothing more happens.
  pv->lights[0].on = 0;
  ASSERT_EQ(CdLiteDefault(), 0);
  EXPECT_EQ(GlRecCountOf("diLiteDefaultSet"), 1);
}

TEST_F(Lights, TheLightEchoSwitchesTheCurrentEntryOn) {
  pv->liteCb = LiteCb;
  JgLiteEchoOn = 1;
  pv->liteCur = 3;
  // With entry 0 on, the current entry 3 is switched on and passed to the callback. With entry 0
  // off, entry 0 itself is taken, although liteCur is still 3.
  const struct {
    uint8_t zeroOn;
    int entry;
  } cases[] = {{1, 3}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    std::memset(pv->lights, 0, sizeof pv->lights);
    pv->lights[0].on = c.zeroOn;
    // Reset in each case so that an entry number left from the previous one cannot satisfy the
    // check.
    gCbEntry = -1;
    ASSERT_EQ(CdLiteDefault(), 0);
    EXPECT_EQ(gCbEntry, c.entry);
    EXPECT_EQ(pv->lights[c.entry].on, 1);
  }
}

}  // namespace
