// The 3D point object (class 78): regeneration, its messages, the stored
// form and its upgrades.
#include "Pnt3Fixture.h"

#include <vector>

#include "om/OmLbl.h"

namespace {

using namespace pnt3_test;

// The status Regen39 answers with; each case sets it before the point is created.
int gRegenStatus = 0;
int gRegens = 0;

// Takes the place of the class's regeneration: it counts the call and answers the status the case
// asks for, so a failure can be produced at will.
int Regen39(JsObjHandle*, JsObjMsg*) {
  ++gRegens;
  return gRegenStatus;
}

TEST_F(Pnt3Test, ADirectionKindRegeneratesAndAFailedRegenerationLeavesNothing) {
  // The handler is registered for the class, not for one document, so it has to be taken out again
  // at the end of the test.
  OmMethodSet(78, kOmMethodRegen, Regen39);
  struct Case {
    uint8_t dirKind;
    int regen;
    int status;
    int regens;
  };
  // The first case would fail if the handler ran, but direction kind 0 never calls it, so the
  // creation succeeds with 0 runs. Kind 1 runs it once and succeeds; kind 3 runs it once, gets 1
  // and the creation fails.
  const std::vector<Case> cases = {{0, 1, 0, 0}, {1, 0, 0, 1}, {3, 1, 1, 1}};
  for (const Case& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3Free);
    d.dirKind = c.dirKind;
    gRegenStatus = c.regen;
    gRegens = 0;
    const int before = Live();
    int idx = -1;
    EXPECT_EQ(CdPnt3Create(&d, "withName", &idx), c.status) << int{c.dirKind};
    EXPECT_EQ(gRegens, c.regens) << int{c.dirKind};
    // A successful creation adds two objects, the point and the string that holds its name. After
    // a failure the count is back at its old value, so neither of them stays behind.
    EXPECT_EQ(Live(), before + (c.status == 0 ? 2 : 0)) << int{c.dirKind};
    EXPECT_EQ(idx >= 1, c.status == 0) << int{c.dirKind};
  }
  OmMethodSet(78, kOmMethodRegen, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Pnt3Test, TheIndexOfAPointIsTheLastObjectOfItsLabel) {
  JsCdPnt3 d = Data(kCdPnt3CrvEnd);
  // The end code is kept in a float parameter and read back as an integer. 100000 is a whole
  // number that a float holds exactly, so nothing is lost on the way.
  d.par[0] = 100000.0f;
  JsObjHandle free = Make(d);
  int index = 0, end = 0;
  ASSERT_EQ(CdPnt3InqIdx(&free, &index, &end), 0);
  // Without a label there is no object to name, so the index is -1, while the end code is still
  // answered.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(end, 100000);
  // The label ends with 0. Its last object, 9, becomes the index, and the 5 before it is left in
  // JgParentOfPick.
  const int32_t label[4] = {-1, 5, 9, 0};
  d.label = label;
  JsObjHandle h = Make(d);
  // Preset to a value the label does not contain, so the 5 below must have been written by the
  // call.
  JgParentOfPick = -9;
  ASSERT_EQ(CdPnt3InqIdx(&h, &index, &end), 0);
  EXPECT_EQ(index, 9);
  EXPECT_EQ(JgParentOfPick, 5);
  EXPECT_EQ(JgChildOfTarg, 0);
}

TEST_F(Pnt3Test, KeyPointZeroIsThePosition) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, -1}, {5, -1}};
  for (auto [number, want] : cases) {
    // The number goes in and out through the same variable: 0 stays 0 and the position is filled
    // in, while a number with no key point comes back as -1 and leaves p as it was.
    int n = number;
    double p[3] = {-1, -1, -1};
    ASSERT_EQ(Send(h.idx, kOmMethodCritPnt, &n, p), 0);
    EXPECT_EQ(n, want) << number;
    EXPECT_EQ(p[2], number == 0 ? 3.0 : -1.0) << number;
  }
}

TEST_F(Pnt3Test, MakingFreeClearsTheLink) {
  struct Case {
    int rollback;
    uint8_t dirKind;
    int unlinks;
    double dir;
  };
  // An active rollback keeps the unlink counter at 0 but clears the rest just the same. A
  // direction kind other than 0 keeps the direction, so dir[0] stays 10 in the third case and
  // becomes 0 in the others.
  const std::vector<Case> cases = {{0, 0, 1, 0.0}, {1, 0, 0, 0.0}, {0, 1, 1, 10.0}};
  for (const Case& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3CrvPar);
    const int32_t label[3] = {-1, 5, 0};
    d.label = label;
    JsObjHandle h = Make(d, "owner");
    // Taken before the message, because the record's owner is -1 afterwards and the index is still
    // needed to see that the name object was deleted.
    const int owner = P(h)->owner;
    // Set in the stored record, since a direction kind given at creation would start a
    // regeneration.
    P(h)->dirKind = c.dirKind;
    P(h)->lost = 1;
    JgCdRollbackIsActive = c.rollback;
    const int st = Send(h.idx, kOmMethodUnlink);
    // Put back before the status is checked: the assertion may leave the test, and the global
    // would then stay set for the tests that follow.
    JgCdRollbackIsActive = 0;
    ASSERT_EQ(st, 0);
    const R& r = *P(h);
    EXPECT_EQ(r.type, kCdPnt3Free);
    EXPECT_EQ(r.owner, -1);
    EXPECT_EQ(Head(owner), nullptr);
    EXPECT_EQ(r.dir[0], c.dir);
    EXPECT_EQ(r.par[0], 0.0f);
    EXPECT_EQ(r.lost, 0);
    EXPECT_EQ(r.marker, 0);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.unlinks, c.unlinks);
    EXPECT_EQ(OmLblPtr(&h), nullptr);
  }
}

TEST_F(Pnt3Test, UnblankOptionByteAndOwnerData) {
  JsObjHandle h = Make(Data(kCdPnt3Free), "o");
  P(h)->blank = 1;
  // The message adds 1 when it really unblanks a point. The first call finds blank set and makes 5
  // of 4; the second finds nothing to do and leaves 5.
  int32_t count = 4;
  ASSERT_EQ(Send(h.idx, kOmMethodUnblank, &count), 0);
  EXPECT_EQ(P(h)->blank, 0);
  EXPECT_EQ(count, 5);
  ASSERT_EQ(Send(h.idx, kOmMethodUnblank, &count), 0);
  EXPECT_EQ(count, 5);
  int8_t opt = -3;
  ASSERT_EQ(Send(h.idx, kOmMethodOption, &opt), 0);
  int8_t back = 0;
  // The first argument stores the option byte and the second reads it. The negative value shows
  // that the sign survives the way in and out.
  ASSERT_EQ(Send(h.idx, kOmMethodOption, nullptr, &back), 0);
  EXPECT_EQ(back, -3);
  // Storing the value that is already there must not count as a modification.
  const int mods = Mods(h);
  ASSERT_EQ(Send(h.idx, kOmMethodOption, &opt), 0);
  EXPECT_EQ(Mods(h), mods);
  int32_t data[3] = {-9, -9, -9};
  const int owner = P(h)->owner;
  ASSERT_EQ(Send(h.idx, kOmMethodData, nullptr, data), 0);
  EXPECT_EQ(data[0], owner);
  EXPECT_EQ(data[1], 0);
  // With neither argument the message drops the owner instead of reading it: the index becomes -1
  // and the name object is deleted, which is why the old index was kept above.
  ASSERT_EQ(Send(h.idx, kOmMethodData), 0);
  EXPECT_EQ(P(h)->owner, -1);
  EXPECT_EQ(Head(owner), nullptr);
}

TEST_F(Pnt3Test, AttributesWireSummaryAndTransform) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = JsWireAt{9, 2, 3, 0};
  g.validWire = 1;
  // The first general attribute is the blank flag, so writing 1 here blanks the point.
  g.attr[0] = 1;
  g.validAttr[0] = 1;
  ASSERT_EQ(Send(h.idx, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(P(h)->at.color, 9);
  EXPECT_EQ(P(h)->blank, 1);
  // The direction left at zero makes the same message read, filling the values and their valid
  // marks.
  JsObjGenAt r{};
  ASSERT_EQ(Send(h.idx, kOmMethodGenAt, &r), 0);
  EXPECT_EQ(r.wire.lineType, 2);
  EXPECT_EQ(r.attr[0], 1);
  EXPECT_EQ(r.validWire, 1);
  EXPECT_EQ(r.validAttr[0], 1);
  JsObjWire w{};
  ASSERT_EQ(Send(h.idx, kOmMethodWire, nullptr, &w), 0);
  EXPECT_EQ(w.cls, 64);
  // The summary takes its color from the reference point attributes, not from the 9 just stored in
  // the point.
  EXPECT_EQ(w.at.color, JgCdRefPntAt.color);
  EXPECT_EQ(w.v[2], 3.0);
  JsMat3 m = JgIdentMat3;
  // The copied matrix no longer is the identity once it has a shift, so its identity mark has to
  // be cleared as well.
  m.ident = 0;
  m.m[0][3] = 5.0;
  ASSERT_EQ(Send(h.idx, kOmMethodXform, &m), 0);
  // The shift of 5 moves the position from 1 to 6. A direction has no place, so dir[0] stays 10.
  EXPECT_EQ(P(h)->p[0], 6.0);
  EXPECT_EQ(P(h)->dir[0], 10.0);
  int dim = 0;
  ASSERT_EQ(Send(h.idx, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
}

TEST_F(Pnt3Test, UidGivenOnceCopiedOrCleared) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  // The first argument is a running generator. The point takes 4, 5, 6 and the generator moves on
  // to 7; a second call finds an id in place and uses up no number.
  JsUid gen{4, 5, 6};
  ASSERT_EQ(Send(h.idx, kOmMethodUid, &gen), 0);
  EXPECT_EQ(P(h)->uid.id0, 4);
  EXPECT_EQ(P(h)->uid.seq, 6);
  EXPECT_EQ(gen.seq, 7);
  ASSERT_EQ(Send(h.idx, kOmMethodUid, &gen), 0);
  EXPECT_EQ(gen.seq, 7);
  JsUid out{};
  ASSERT_EQ(Send(h.idx, kOmMethodUid, nullptr, &out), 0);
  EXPECT_EQ(out.seq, 6);
  // With neither argument the id is cleared.
  ASSERT_EQ(Send(h.idx, kOmMethodUid), 0);
  EXPECT_EQ(P(h)->uid.id0, 0);
  EXPECT_EQ(P(h)->uid.seq, 0);
}

// The labels made here keep no names: the update changes nothing and
// succeeds once the owner's net had the message.
TEST_F(Pnt3Test, TheNameUpdateGoesToTheLabelManager) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  const int label[] = {-47, 4, 2, -1, 0};
  ASSERT_EQ(OmLblSet(&h, label), 0);
  JkErrTestClear();
  EXPECT_EQ(Send(h.idx, kOmMethodUpdName), 0);
  EXPECT_FALSE(Logged(kDbErrNoService));
  const int* now = OmLblPtr(&h);
  ASSERT_NE(now, nullptr);
  // Five words are compared, so the terminating 0 is covered too.
  EXPECT_EQ(std::vector<int>(now, now + 5), std::vector<int>(label, label + 5));
}

TEST_F(Pnt3Test, ACopyMapsItsIndices) {
  JsCdPnt3 d = Data(kCdPnt3Free);
  JsObjHandle h = Make(d, "named");
  ASSERT_GE(P(h)->owner, 1);
  const int copy = CopyOut(h.idx);
  ASSERT_GE(copy, 1);
  const R* r = Rec<R>(copy);
  ASSERT_NE(r, nullptr);
  // The point's net (method 5) runs through its owner: the copy takes the
  // name string along and names it. Without a pick path there is none in
  // the copy; the view stays none.
  EXPECT_GE(r->owner, 1);
  EXPECT_NE(r->owner, copy);
  EXPECT_EQ(ClassOf(r->owner), kOmClassString);
  EXPECT_EQ(r->ppath, -1);
  EXPECT_EQ(r->view, -1);
  EXPECT_EQ(r->p[1], 2.0);
  EXPECT_EQ(JgUidChkList, 0);
  EndCopy();
}

TEST_F(Pnt3Test, ACopyFailsOnAPickPathThatNamesNothing) {
  // A pick-path index naming no object is a damaged net: the copy fails
  // whole and the source keeps its indices.
  JsCdPnt3 d = Data(kCdPnt3Free);
  d.ppath = 90;
  JsObjHandle h = Make(d, "named");
  // Slot 2 becomes the target. The active bin and slot are then set to the source again, so that
  // the index of the point is looked up there.
  EXPECT_EQ(OmBinSetTarget("copy", 2, 0), 0);
  copy_ = doc->bins[2];
  doc->activeBin = bin;
  doc->activeSlot = 0;
  int out = -1;
  EXPECT_EQ(OmCopyData(0, h.idx, 2, &out), 1);
  EXPECT_EQ(P(h)->ppath, 90);
  EndCopy();
}

int gOwnerMsgs = 0;
// Answers 1 on purpose: the point's own answer of 0 then shows that the owner's status is dropped.
int CountOwnerMsg(JsObjHandle*, JsObjMsg*) {
  ++gOwnerMsgs;
  return 1;
}

TEST_F(Pnt3Test, MessageEightGoesOnToTheOwnerUnlessTheTypeIsEleven) {
  OmMethodSet(kOmClassString, kOmMethodOwnerMsg, CountOwnerMsg);
  struct Case {
    int type;
    const char* name;
    int sent;
  };
  // A named point sends the message on once. The type kCdPnt3App holds it back although there is
  // an owner, and without a name there is no owner to send it to.
  const std::vector<Case> cases = {{kCdPnt3Free, "o", 1}, {kCdPnt3App, "o", 0}, {kCdPnt3Free, nullptr, 0}};
  for (const Case& c : cases) {
    JsObjHandle h = Make(Data(c.type), c.name);
    gOwnerMsgs = 0;
    EXPECT_EQ(Send(h.idx, kOmMethodOwnerMsg), 0) << c.type;  // the owner's answer is not passed back
    EXPECT_EQ(gOwnerMsgs, c.sent) << c.type;
  }
  OmMethodSet(kOmClassString, kOmMethodOwnerMsg, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Pnt3Test, TheTemplateNeedsAnOwner) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  char name[16] = "kept";
  int version = -5;
  // The call fails before it writes, so the name and the version keep the values they were preset
  // with.
  EXPECT_EQ(CdPnt3InqTpl(&h, name, &version), 1);
  EXPECT_EQ(std::string(name), "kept");
  EXPECT_EQ(version, -5);
}

TEST_F(Pnt3Test, DumpShowsTheFields) {
  JsCdPnt3 d = Data(kCdPnt3Uid);
  d.owner = Make(Data(kCdPnt3Free)).idx;
  JsObjHandle h = Make(d);
  P(h)->lost = 1;
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, h.idx, m); });
  // The expected words are looked up in the message table, so the test does not depend on their
  // wording.
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 1620)), std::string::npos);
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 2292)), std::string::npos);
  EXPECT_NE(text.find(std::string(JkMsg(JkDbMsgID(), 1621)) + " = 0.0.0"), std::string::npos);
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 1295)), std::string::npos);
}

TEST_F(Pnt3Test, SavedAndLoadedAsStored) {
  JsCdPnt3 d = Data(kCdPnt3CrvPar);
  JsObjHandle h = Make(d);
  R& r = *P(h);
  r.frac = 0.375;
  r.pending = 1;
  r.opt121 = -4;
  r.resv1[2] = 77;
  r.lost = 1;
  r.unlinks = 3;
  r.uid = JsUid{1, 2, 3};
  // Copied after the last change, as the reference for a byte-by-byte comparison that also covers
  // the reserved bytes.
  const R before = *P(h);
  JsObjBin* loaded = Reloaded("pnt3");
  ASSERT_NE(loaded, nullptr);
  const JsOmObj* head = Head(h.idx);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->revision, 8);
  EXPECT_EQ(head->size, 160);
  EXPECT_EQ(std::memcmp(head->record, &before, sizeof before), 0);
  // The reloaded bin was the active one for the lookup above. The document must point to its own
  // bin again before the loaded one is closed.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

// A writer of encoding version 1 (no fraction, nothing from byte 144):
// what an older file holds. The fields come from gStage.
R gStage;
int WriteVersion1(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  // Cleared first, so the caller finds a null pointer if the encoding fails on the way.
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  R* stored = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, 160, &e, &stored) != 0) return 1;
  // The fields come from gStage, not from the stored record. Their order is the file format, so
  // these calls must not be rearranged: the reader takes the values back in the same sequence.
  R* r = &gStage;
  CdIoPnt3(e, r->p);
  CdIoPnt3(e, r->dir);
  for (float& f : r->par) OmIoFloat(e, &f);
  OmIoUid(e, &r->uid);
  OmIoUid(e, &r->refUid);
  for (int32_t* w : {&r->id, &r->ppath, &r->owner, &r->view, &r->version, &r->unlinks}) OmIoInt(e, w);
  OmIoShort(e, &r->item);
  OmIoChar(e, &r->pickKind);
  OmIoChar(e, &r->pick1);
  OmIoChar(e, &r->pick2);
  OmIoChar(e, &r->type);
  OmIoChar(e, &r->marker);
  OmIoChar(e, &r->subKind);
  for (uint8_t* b : {&r->flags, &r->dirKind, &r->external, &r->inpOpt, &r->blank, &r->opt17, &r->opt50, &r->corner,
                     &r->opt229, &r->appFlag, &r->lost})
    OmIoChar(e, b);
  CdIoChar4(e, reinterpret_cast<char*>(&r->at));
  OmIoLabel(e, head);
  return OmEncodeEnd(ctx, e, 160, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

TEST_F(Pnt3Test, EncodingVersionOneReadsNoFractionAndNothingFromByte144) {
  // Fields that version 1 writes and fields it leaves out both get values other than zero, so a 0
  // after loading shows that the field was not in the file.
  R rec{};
  rec.p[0] = 4.0;
  rec.frac = 0.5;
  rec.par[1] = 2.0f;
  rec.owner = -1;
  rec.view = -1;
  rec.ppath = -1;
  rec.version = 2200;
  rec.type = kCdPnt3Frac;
  rec.lost = 1;
  rec.opt121 = 9;
  rec.pending = 1;
  rec.resv1[0] = 5;
  rec.uid = JsUid{7, 8, 9};
  rec.at = JsWireAt{3, 4, 1, 0};
  gStage = rec;
  OmIoSet(78, WriteVersion1);
  JsOmAddHead head = TestAddHead(&rec, 160, OmClassWord(78, 8));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  // The regular handler has to be back before the load, because it is the reading of version 1
  // that is tested.
  OmIoSet(78, CdPnt3Io);
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "v1", &loaded), 0);
  JkMemFree(&bytes);
  JsObjHandle got{idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(loaded, idx, &got), 0);
  const R& r = *static_cast<const R*>(got.obj->record);
  EXPECT_EQ(r.p[0], 4.0);
  EXPECT_EQ(r.par[1], 2.0f);
  // The record held 0.5, but the fraction is not part of version 1 and reads as 0. The same holds
  // for opt121, pending and the reserved bytes.
  EXPECT_EQ(r.frac, 0.0);
  EXPECT_EQ(r.opt121, 0);
  EXPECT_EQ(r.pending, 0);
  EXPECT_EQ(r.resv1[0], 0);
  EXPECT_EQ(r.type, kCdPnt3Frac);
  EXPECT_EQ(r.lost, 1);
  EXPECT_EQ(r.version, 2200);
  EXPECT_EQ(r.uid.seq, 9);
  EXPECT_EQ(r.at.lineType, 4);
  OmBinClose(&loaded);
}

// A raw record of an older revision, upgraded by the revise handler.
struct OldCase {
  // The revision number and the record size in bytes that belongs to it.
  int rev, size;
  int bytesAt;    // type and the six bytes after it
  int viewAt;     // -1: none
  int uidAt;      // -1: none
  int versionAt;  // -1: none
  int wireAt;     // -1: none
};

TEST_F(Pnt3Test, EveryOlderRevisionIsUpgraded) {
  const std::vector<OldCase> cases = {
      {0, 80, 72, -1, -1, -1, -1},    {1, 96, 72, -1, 80, -1, -1},    {2, 96, 72, -1, 80, 92, -1},
      {3, 104, 76, 72, 84, 96, -1},   {4, 112, 76, 72, 84, 96, 100},  {5, 120, 76, 72, 84, 96, 100},
      {6, 136, 76, 72, 84, 108, 112}, {7, 152, 76, 72, 84, 108, 112},
  };
  for (const OldCase& c : cases) {
    // As large as the biggest old record, revision 7. A smaller revision hands over its first
    // c.size bytes.
    uint8_t old[152] = {};
    // Up to byte 71 the revisions share one layout: position and direction in 0 to 47, three
    // parameters from 48, three words from 60.
    const double pd[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(old, pd, sizeof pd);
    const float par[3] = {0.25f, 0.5f, 0.75f};
    std::memcpy(old + 48, par, sizeof par);
    const int32_t words[3] = {31, 32, 33};  // owner, id, pick path
    std::memcpy(old + 60, words, sizeof words);
    // The seven bytes get 2 to 8 in order, so the type is expected as 2, the flags as 5 and inpOpt
    // as 8.
    for (int k = 0; k < 7; ++k) old[c.bytesAt + k] = static_cast<uint8_t>(2 + k);
    if (c.viewAt >= 0) {
      const int32_t view = 44;
      std::memcpy(old + c.viewAt, &view, 4);
      // In the revisions with a view the seven bytes start at 76, so the blank flag at 83 follows
      // directly after them.
      old[83] = 1;  // blank
    }
    if (c.uidAt >= 0) {
      const JsUid uid{61, 62, 63};
      std::memcpy(old + c.uidAt, &uid, sizeof uid);
    }
    if (c.versionAt >= 0) {
      const int32_t version = 1950;
      std::memcpy(old + c.versionAt, &version, 4);
    }
    if (c.wireAt >= 0) {
      const uint8_t wire[4] = {6, 2, 3, 0};
      std::memcpy(old + c.wireAt, wire, 4);
      const int32_t rt = 55;
      std::memcpy(old + c.wireAt + 4, &rt, 4);
      old[c.wireAt + 8] = 71;  // byte 128
    }
    if (c.rev == 5) {
      old[115] = 81;
      old[116] = 82;
    }
    if (c.rev >= 6) {
      // The reference id takes bytes 96 to 107, which is why version and wire attributes start at
      // 108 and 112 from revision 6 on.
      const JsUid ref{91, 92, 93};
      std::memcpy(old + 96, &ref, sizeof ref);
      old[123] = 12;  // pick kind
      const int16_t item = 345;
      std::memcpy(old + 124, &item, 2);
      // Five bytes with 100 to 104: pick1 is the first, opt229 and appFlag the next two, and lost
      // the fifth.
      for (int k = 0; k < 5; ++k) old[126 + k] = static_cast<uint8_t>(100 + k);
      const int32_t unlinks = 8;
      std::memcpy(old + 132, &unlinks, 4);
    }
    if (c.rev == 7) old[136] = 0x7e;
    JsOmAddHead head = TestAddHead(old, c.size, OmClassWord(78, static_cast<uint8_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    // Draws an id just before the upgrade. A record without one must get the next number, last.seq
    // + 1, so nothing else may draw an id in between.
    JsUid last{};
    ASSERT_EQ(OmUid(&last), 0);
    ASSERT_EQ(CdPnt3Revise(0, Head(idx)), 0) << c.rev;
    // Looked up again, since the upgrade replaces the revision, the size and the record.
    const JsOmObj* h = Head(idx);
    EXPECT_EQ(h->revision, 8);
    EXPECT_EQ(h->size, 160);
    const R& r = *static_cast<const R*>(h->record);
    EXPECT_EQ(r.p[2], 3.0) << c.rev;
    EXPECT_EQ(r.dir[2], 6.0) << c.rev;
    EXPECT_EQ(r.par[2], 0.75f) << c.rev;
    EXPECT_EQ(r.owner, 31) << c.rev;
    EXPECT_EQ(r.id, 32) << c.rev;
    EXPECT_EQ(r.ppath, 33) << c.rev;
    EXPECT_EQ(r.type, 2) << c.rev;
    EXPECT_EQ(r.flags, 5) << c.rev;
    EXPECT_EQ(r.inpOpt, 8) << c.rev;
    EXPECT_EQ(r.view, c.viewAt >= 0 ? 44 : -1) << c.rev;
    EXPECT_EQ(r.blank, c.viewAt >= 0 ? 1 : 0) << c.rev;
    if (c.uidAt >= 0) {
      EXPECT_EQ(r.uid.id0, 61) << c.rev;
      EXPECT_EQ(r.uid.seq, 63) << c.rev;
    } else {
      EXPECT_EQ(r.uid.id0, last.id0) << c.rev;
      EXPECT_EQ(r.uid.seq, last.seq + 1) << c.rev;
    }
    // A record from before the version was stored counts as version 600.
    EXPECT_EQ(r.version, c.versionAt >= 0 ? 1950 : 600) << c.rev;
    if (c.wireAt >= 0) {
      EXPECT_EQ(r.at.color, 6) << c.rev;
      EXPECT_EQ(r.at.lineType, 2) << c.rev;
      EXPECT_EQ(r.rtWord, 55) << c.rev;
      EXPECT_EQ(r.opt17, 71) << c.rev;
    } else {
      // Without stored wire attributes the upgrade takes the reference point color and line type
      // 7.
      EXPECT_EQ(r.at.color, JgCdRefPntAt.color) << c.rev;
      EXPECT_EQ(r.at.lineType, 7) << c.rev;
      EXPECT_EQ(r.opt17, 0) << c.rev;
    }
    // Revision 5 has this byte at 115 with 81, revisions 6 and 7 at 127 with 100 + 1, and older
    // ones have none and get 0.
    EXPECT_EQ(r.opt229, c.rev == 5 ? 81 : c.rev >= 6 ? 101 : 0) << c.rev;
    EXPECT_EQ(r.appFlag, c.rev == 5 ? 82 : c.rev >= 6 ? 102 : 0) << c.rev;
    EXPECT_EQ(r.refUid.id0, c.rev >= 6 ? 91 : 0) << c.rev;
    EXPECT_EQ(r.pickKind, c.rev >= 6 ? 12 : 0) << c.rev;
    EXPECT_EQ(r.item, c.rev >= 6 ? 345 : 0) << c.rev;
    EXPECT_EQ(r.pick1, c.rev >= 6 ? 100 : 0) << c.rev;
    EXPECT_EQ(r.lost, c.rev >= 6 ? 104 : 0) << c.rev;
    EXPECT_EQ(r.unlinks, c.rev >= 6 ? 8 : 0) << c.rev;
    EXPECT_EQ(r.opt121, c.rev == 7 ? 0x7e : 0) << c.rev;
    EXPECT_EQ(r.pending, 0) << c.rev;
    EXPECT_EQ(r.frac, 0.0) << c.rev;
  }
}

TEST_F(Pnt3Test, AShortOldRecordIsRefusedAndKept) {
  // Revision 1 needs 96 bytes. With 90 the upgrade answers 1 and must leave revision and size as
  // they were.
  uint8_t old[90] = {};
  JsOmAddHead head = TestAddHead(old, sizeof old, OmClassWord(78, 1));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  EXPECT_EQ(CdPnt3Revise(0, Head(idx)), 1);
  EXPECT_EQ(Head(idx)->revision, 1);
  EXPECT_EQ(Head(idx)->size, 90);
}

}  // namespace
