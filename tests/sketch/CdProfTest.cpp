// The 2D sketch object: creation with its settings from the configuration,
// the stored form and the upgrade of every revision, the search keys, the
// touch that spares the temporary net, and the accessors.
#include <cstring>
#include <string>
#include <vector>

#include "DbSettingsScope.h"
#include "DbLogged.h"
#include "om/OmFile.h"
#include "OmTestAdd.h"
#include "entity/PointFixture.h"
#include "access/CdAccessState.h"
#include "sketch/CdPat.h"
#include "sketch/CdProf.h"
#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdGblAttr.h"
#include "feature/CdDmat.h"
#include "feature/FtUid.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "settings/DbPartSettings.h"
#include "sketch/CnsState.h"
#include "startup/DbInit.h"

namespace {

// The display's background while a test runs: a first byte, a number and a
// text.
void FillBg(JsIoRec288* bg) {
  *bg = JsIoRec288{};
  // These three values mark the background. The tests look for them in new sketches and in records
  // upgraded from a revision that stored none.
  bg->c[0] = 9;
  bg->d = 2.5;
  std::strcpy(bg->text, "paper");
}

// Fixture for the sketch object itself. It puts the globals a create reads, such as the
// configuration, the background and the unique id state, into a known state before each test and
// clears them again after it, so that no test sees what another has set.
class Sketches : public PointTest {
 protected:
  void SetUp() override {
    // The base fixture comes up before the classes are registered and goes down last in TearDown,
    // so the steps in between can rely on it.
    PointTest::SetUp();
    CdPatClassSetup();
    CdDmatClassSetup();
    CdProfClassSetup();
    JkConfigTestClear();
    FillBg(&JgCdDispBg);
    JgFtUidPending = 0;
    JgFtUidGenActive = 0;
    // Cleared last, so that nothing logged during the set-up counts in a test.
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdDispBg = JsIoRec288{};
    JgFtUidPending = 0;
    JgFtUidGenActive = 0;
    JkConfigTestClear();
    // The stored format goes back to 2 even if a test ends while an older one is set.
    CdProfIoTestVersion(2);
    PointTest::TearDown();
  }
  // A failed create is noted but does not end the test, so a caller that goes on to read the
  // record should check the index first.
  int Make(const char* name = "SK1", int mat = 7, int block = 0) {
    int idx = -1;
    EXPECT_EQ(CdProfCreate(name, mat, block, &idx), 0);
    return idx;
  }
  // Looks the record up afresh on each call and gives null when the index has no object. After a
  // reload or an upgrade a pointer got earlier must not be used; ask again.
  JsCdProf* S(int idx) {
    const JsOmObj* h = Head(idx);
    return h ? static_cast<JsCdProf*>(h->record) : nullptr;
  }
  // Counts the objects at indices 1 to 199, which is plenty for the few a test makes. Comparing
  // two counts shows whether a call left objects behind.
  int Live() {
    int n = 0;
    for (int i = 1; i < 200; ++i) n += Head(i) != nullptr;
    return n;
  }
  // A sketch record of a stored revision added as it stands (size bytes).
  int AddOld(int revision, const JsCdProf& r, int size) {
    // The record may be a full one with a smaller size given: the object is then declared that
    // short, as an old revision stored it.
    JsOmAddHead head =
        TestAddHead(const_cast<JsCdProf*>(&r), size, OmClassWord(kCdProfClass, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // Fails every allocation of a create in turn: each failure leaves the bin
  // as it was, until the create succeeds.
  void WalkCreate();
  // A sketch being edited (temporary net 42, replay group 5) with undo
  // recording on in a new transaction.
  JsObjHandle Edited() {
    JsObjHandle h{Make(), nullptr, 0};
    S(h.idx)->tmpNet = 42;
    S(h.idx)->replayGrp = 5;
    // Recording starts after the two fields are set, so undoing the transaction cannot take them
    // away. The test that calls this has to turn undoOn off again.
    doc->undoOn = 1;
    EXPECT_EQ(OmXnStart(0), 0);
    return h;
  }
  void EndReload(JsObjBin* loaded) {
    // The fixture's bin becomes active before the loaded one is closed; otherwise the document
    // would be left with a closed bin as its active one.
    doc->activeBin = bin;
    OmBinClose(&loaded);
  }
};

TEST_F(Sketches, CreateFillsTheRecordFromTheSettings) {
  // These floats are exact in binary, so they can be compared exactly after they are widened to
  // double.
  const float ref[3] = {1.5f, -2.0f, 3.25f};
  diSetSpcRefPnt(ref, 1);
  const int idx = Make("SK1", 7, 1);
  ASSERT_GE(idx, 1);
  const JsOmObj* h = Head(idx);
  EXPECT_EQ(h->classId, 70);
  EXPECT_EQ(h->revision, 8);
  EXPECT_EQ(h->size, 752);
  const JsCdProf& r = *S(idx);
  EXPECT_STREQ(OmNameGet(&r.name), "SK1");
  EXPECT_EQ(r.refPnt[0], 1.5);
  EXPECT_EQ(r.refPnt[1], -2.0);
  EXPECT_EQ(r.refPnt[2], 3.25);
  EXPECT_EQ(r.tol, JgTolPoint);
  EXPECT_EQ(r.gridSpc, JgCdGridSpc);
  EXPECT_EQ(r.gridStyle, JgCdGridStyle);
  EXPECT_EQ(r.mat, 7);
  EXPECT_EQ(r.blockFlag, 1);
  // All links to other objects that a create does not fill start at -1. A zero here would be taken
  // for an index, as CdProfType does with a parent of 0.
  for (int32_t w : {r.blkGrp,    r.blkGrp2, r.keyItem, r.symGrp, r.tacGrp, r.parent, r.ftr,    r.refGrp,
                    r.dtmGrp,    r.geomGrp, r.tmpNet,  r.dimGrp, r.cnsGrp, r.txtGrp, r.hatGrp, r.eqn,
                    r.replayGrp, r.trcGrp,  r.pntGrp,  r.bgObj,  r.var134, r.dimGrp2})
    EXPECT_EQ(w, -1);
  EXPECT_EQ(r.linkStr, 0);
  EXPECT_EQ(r.dimNameCnt, 0);
  EXPECT_EQ(r.refNameCnt, 1);
  EXPECT_EQ(r.reserved288, 1);
  // The three times start from one stamp.
  EXPECT_EQ(r.tStart, r.tMod);
  EXPECT_EQ(r.tMod, r.tRegen);
  EXPECT_GT(r.tStart, 0);
  EXPECT_EQ(r.version, JgCadVersion);
  EXPECT_EQ(r.lblMethod, JgDefaultLblMethod);
  EXPECT_EQ(r.dataLevel, 6);
  EXPECT_EQ(r.newFlag, 1);
  EXPECT_EQ(r.constrMode, 0);
  EXPECT_EQ(r.lnUseLim, 0);
  // With nothing configured one bit is set, the one for weak dimensions off; the next test shows
  // how the configuration changes it.
  EXPECT_EQ(r.settings, 0x10);
  // The configured line attribute of sketches over the sketch attribute.
  JsWireAt at = JgCdProfAt;
  // The expected attribute is built in two layers: the sketch's own first, then whatever is
  // configured for class 70 laid over it.
  ASSERT_EQ(JkCdGblLnAt(70, &at), 0);
  EXPECT_EQ(std::memcmp(&r.at, &at, 4), 0);
  // The background from the display.
  EXPECT_EQ(r.bg.c[0], 9);
  EXPECT_EQ(r.bg.d, 2.5);
  EXPECT_STREQ(r.bg.text, "paper");
  // The attribute objects named after the sketch, the two empty objects.
  ASSERT_GE(r.dmat, 1);
  ASSERT_GE(r.pat, 1);
  EXPECT_EQ(Head(r.dmat)->classId, 109);
  EXPECT_STREQ(static_cast<const JsCdDmat*>(Head(r.dmat)->record)->name, "SK1@DMAT");
  EXPECT_EQ(Head(r.pat)->classId, 149);
  EXPECT_STREQ(static_cast<const JsCdPat*>(Head(r.pat)->record)->name, "SK1@PAT");
  ASSERT_GE(r.echo, 1);
  ASSERT_GE(r.notes, 1);
  // echo gets the lower index, so it is made before notes.
  EXPECT_LT(r.echo, r.notes);
  EXPECT_EQ(Head(r.echo)->classId, kOmClassNull);
  EXPECT_EQ(Head(r.notes)->classId, kOmClassNull);
  // Neither a pending id nor the generator is on, so the unique id stays zero.
  EXPECT_EQ(r.uid.id0, 0);
  EXPECT_EQ(r.uid.seq, 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

// The first three keys count as on unless they say "no", and then add 0x01, 0x04 and 0x08. The
// weak dimension key works the other way: anything but "yes" adds 0x10. Four times "no" therefore
// gives 0x1D. The solving state looks at 0x01 here and is -1 when it is set.
TEST_F(Sketches, TheConfigurationSetsTheSettingsBits) {
  const struct {
    const char* constrain;
    const char* autoCon;
    const char* autoDim;
    const char* weak;
    uint8_t settings;
    int solved;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, 0x10, 1},
      {nullptr, nullptr, nullptr, "yes", 0x00, 1},
      {nullptr, nullptr, nullptr, "no", 0x10, 1},
      {"no", nullptr, nullptr, nullptr, 0x11, -1},
      {"yes", "no", nullptr, nullptr, 0x14, 1},
      {nullptr, nullptr, "no", "yes", 0x08, 1},
      {"no", "no", "no", "no", 0x1D, -1},
      {"yes", "yes", "yes", "yes", 0x00, 1},
  };
  for (const auto& c : cases) {
    // All four keys are set for each case, null ones included, so that no value carries over from
    // the case before.
    JkConfigTestSet("Jk.Constrain2D", c.constrain);
    JkConfigTestSet("Jk.AutoCon", c.autoCon);
    JkConfigTestSet("Jk.AutoDim", c.autoDim);
    JkConfigTestSet("Jk.AutoWeakDim", c.weak);
    JsObjHandle h{Make(), nullptr, 0};
    ASSERT_GE(h.idx, 1);
    EXPECT_EQ(S(h.idx)->settings, c.settings) << int(c.settings);
    EXPECT_EQ(CdProfIsSolved2(&h), c.solved) << int(c.settings);
  }
}

TEST_F(Sketches, UniqueIdsComeFromThePendingIdOrTheGenerator) {
  JgFtUidPromoted = JsUid{7, 8, 3};
  JgFtUidPending = 1;
  JgFtUidGen = JsUid{1, 2, 10};
  JgFtUidGenActive = 1;
  // Both sources are on, and the pending id wins. It is used up by this create, so the flag is
  // down and the next sketch falls back to the generator.
  const int a = Make("A");
  EXPECT_EQ(JgFtUidPending, 0);
  const int b = Make("B");
  // With both sources off, the third sketch gets an id of zeros.
  JgFtUidGenActive = 0;
  const int c = Make("C");
  const struct {
    int idx;
    JsUid uid;
  } cases[] = {{a, {7, 8, 3}}, {b, {1, 2, 10}}, {c, {0, 0, 0}}};
  for (const auto& k : cases) {
    EXPECT_EQ(S(k.idx)->uid.id0, k.uid.id0) << k.idx;
    EXPECT_EQ(S(k.idx)->uid.id1, k.uid.id1) << k.idx;
    EXPECT_EQ(S(k.idx)->uid.seq, k.uid.seq) << k.idx;
  }
  // The generator gave out 10 and moved on once, to 11. The first sketch did not use it and so did
  // not raise it.
  EXPECT_EQ(JgFtUidGen.seq, 11);
  EXPECT_EQ(JgFtUidPromoted.seq, 3);  // the pending id itself is not raised
}

TEST_F(Sketches, AFailedCreateLeavesNothingBehind) {
  // With undo recording on, the touch of the unique id can fail too.
  for (int undo : {0, 1}) {
    SCOPED_TRACE(undo);
    doc->undoOn = undo;
    JgFtUidGen = JsUid{1, 2, 3};
    // The generator runs in the undo round alone. There the create has an id to store, and with it
    // a touch that must allocate for the undo record.
    JgFtUidGenActive = undo;
    WalkCreate();
  }
  doc->undoOn = 0;
}

// The loop moves the failing allocation on by one each round. A failure at any point must delete
// the objects made so far, or Live would rise above its first count.
void Sketches::WalkCreate() {
  const int before = Live();
  bool failed = false;
  for (long n = 1; n < 300; ++n) {
    // A value that is neither -1 nor a fresh index, so that the -1 below must have been written by
    // the failed create.
    int idx = 5;
    JkMemTestFailAt(n);
    const int st = CdProfCreate("SK9", 3, 0, &idx);
    JkMemTestFailAt(0);
    if (st == 0) {
      // A success adds exactly five objects, which also shows that none is left over from the
      // failed rounds.
      EXPECT_EQ(Live(), before + 5) << n;  // the sketch, its two attributes, echo and notes
      EXPECT_GE(idx, 1);
      break;
    }
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(Live(), before) << n;
  }
  // Without a single failure the walk would have proved nothing.
  EXPECT_TRUE(failed);
}

TEST_F(Sketches, CreateRefusesMissingArguments) {
  int idx = 4;
  EXPECT_EQ(CdProfCreate(nullptr, 1, 0, &idx), 1);
  // A refused call leaves the output alone, unlike a create that fails part way, which sets it to
  // -1.
  EXPECT_EQ(idx, 4);
  EXPECT_EQ(CdProfCreate("x", 1, 0, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
}

TEST_F(Sketches, TheSolvingStateFollowsTheSettings) {
  JsObjHandle h{Make(), nullptr, 0};
  const struct {
    uint8_t settings;
    int solved;
  } cases[] = {{0x00, 1}, {0x10, 1}, {0x01, -1}, {0x21, -1}, {0x02, 0}, {0x22, 0}, {0x20, 2}, {0x3C, 2}};
  // The bits are asked in order. Bit 0 gives -1 whatever else is set, as 0x21 shows; then bit 1
  // gives 0, as in 0x22; then bit 5 gives 2. The bits between them do not matter: 0x3C is still 2,
  // and 0x10 alone is 1.
  for (const auto& c : cases) {
    S(h.idx)->settings = c.settings;
    EXPECT_EQ(CdProfIsSolved2(&h), c.solved) << int(c.settings);
    EXPECT_EQ(CdProfSolveIsDisable(S(h.idx)), c.settings & 1) << int(c.settings);
  }
  EXPECT_EQ(CdProfSolveIsDisable(nullptr), 0);
  JsObjHandle point = Point(0, 0, 0);
  // Another class also answers -1, so that value alone does not tell a sketch with solving off
  // from a wrong object.
  EXPECT_EQ(CdProfIsSolved2(&point), -1);
}

TEST_F(Sketches, TheTypeComparesTheParentWithTheFeature) {
  const int idx = Make();
  const struct {
    // Equal indices give 1, different ones 2, and a -1 on either side gives 0. A 0 is compared
    // like any other index: 0 and 0 give 1.
    int parent, ftr, type;
  } cases[] = {{12, 12, 1}, {12, 13, 2}, {-1, 12, 0}, {12, -1, 0}, {-1, -1, 0}, {0, 0, 1}, {0, 4, 2}};
  for (const auto& c : cases) {
    S(idx)->parent = c.parent;
    S(idx)->ftr = c.ftr;
    EXPECT_EQ(CdProfType(idx), c.type) << c.parent << " " << c.ftr;
  }
  const JsObjHandle point = Point(0, 0, 0);
  // Cleared after the point is made, so the count below belongs to the questions on wrong and
  // missing indices. Those answer 0 quietly and can be asked of any index.
  JkErrTestClear();
  EXPECT_EQ(CdProfType(point.idx), 0);
  EXPECT_EQ(CdProfType(9999), 0);
  EXPECT_EQ(CdProfType(-3), 0);
  EXPECT_EQ(CdProfIsSuppressedIdx(point.idx), 0);
  EXPECT_EQ(JkErrTestCount(), 0);  // not reported
  S(idx)->suppressed = 2;
  // The field comes back as stored and is not reduced to 0 or 1, so test it against zero.
  EXPECT_EQ(CdProfIsSuppressedIdx(idx), 2);
}

TEST_F(Sketches, TheAccessorsReadTheirFields) {
  JsObjHandle h{Make(), nullptr, 0};
  JsCdProf& r = *S(h.idx);
  r.dtmGrp = 21;
  r.geomGrp = 22;
  r.eqn = 23;
  r.trcGrp = 24;
  r.replayGrp = 25;
  // The byte 255 stands for -1: the grid's answer is read as a signed byte.
  r.gridStyle = 255;
  using Fn = int (*)(JsObjHandle*, int*);
  // These accessors share one signature, so one loop checks both sides of their contract: the
  // field on a sketch, and on another class a status of 1, one logged error and an output left as
  // it was.
  const struct {
    const char* what;
    Fn fn;
    int value;
  } cases[] = {{"datums", CdProfDtmIdx, 21}, {"geometry", CdProfGeomIdx, 22}, {"equations", CdProfInqEqn, 23},
               {"traces", CdProfTrcIdx, 24}, {"replay", CdProfReplayIdx, 25}, {"grid", CdProfShowGrid, -1}};
  JsObjHandle point = Point(0, 0, 0);
  for (const auto& c : cases) {
    int out = 0;
    EXPECT_EQ(c.fn(&h, &out), 0) << c.what;
    EXPECT_EQ(out, c.value) << c.what;
    out = 99;
    JkErrTestClear();
    EXPECT_EQ(c.fn(&point, &out), 1) << c.what;
    EXPECT_EQ(out, 99) << c.what;
    EXPECT_EQ(JkErrTestCount(), 1) << c.what;  // the wrong class is reported
  }
  EXPECT_EQ(CdProfGetDmat(&h), r.dmat);
  EXPECT_EQ(CdProfGetPat(&h), r.pat);
  // These two return the index itself and have no separate status, so failure shows as -1.
  EXPECT_EQ(CdProfGetDmat(&point), -1);
  EXPECT_EQ(CdProfGetPat(&point), -1);
}

TEST_F(Sketches, TheOldFlagReadsTheNewSketchFlag) {
  JsObjHandle h{Make(), nullptr, 0};
  const struct {
    uint8_t flag;
    int old;
  } cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {6, 1}};
  // A sketch is old when the flag is 0 or has bit 1 set. So 2, 3 and 6 are old, while 1 and 4 are
  // not.
  for (const auto& c : cases) {
    S(h.idx)->newFlag = c.flag;
    int out = -5;
    EXPECT_EQ(CdProfGetOldFlag(&h, &out), 0);
    EXPECT_EQ(out, c.old) << int(c.flag);
  }
}

TEST_F(Sketches, TheNewFlagAndTheGridAreSetWithoutATouch) {
  JsObjHandle h{Make(), nullptr, 0};
  S(h.idx)->newFlag = 0;
  S(h.idx)->gridStyle = 2;
  // The count taken here must still hold at the end. These setters write the field without a
  // touch, so neither raises the modification count.
  const int mods = Head(h.idx)->modCount;
  EXPECT_EQ(CdProfSetToNewFlag(&h), 0);
  EXPECT_EQ(S(h.idx)->newFlag, 1);
  EXPECT_EQ(CdProfSetGrid(&h, 1), 0);
  EXPECT_EQ(S(h.idx)->gridStyle, 1);
  // CdProfSetGrid keeps the style it replaces: setting 1 over 2 saves 2, and setting 0 over 1 then
  // saves 1. One value is kept, so each successful call overwrites the last.
  EXPECT_EQ(CdProfSavedGridStyle(), 2);
  EXPECT_EQ(CdProfSetGrid(&h, 0), 0);
  EXPECT_EQ(CdProfSavedGridStyle(), 1);
  EXPECT_EQ(Head(h.idx)->modCount, mods);
  JsObjHandle point = Point(0, 0, 0);
  EXPECT_EQ(CdProfSetGrid(&point, 3), 1);
  // The refused call must not overwrite the saved style.
  EXPECT_EQ(CdProfSavedGridStyle(), 1);
  EXPECT_EQ(CdProfSetToNewFlag(&point), 1);
}

TEST_F(Sketches, TheReplayGroupAndTheReferenceCounterTouchTheSketch) {
  JsObjHandle h{Make(), nullptr, 0};
  S(h.idx)->tmpNet = 42;
  const int mods = Head(h.idx)->modCount;
  EXPECT_EQ(CdProfReplaySetIdx(&h, 31), 0);
  EXPECT_EQ(S(h.idx)->replayGrp, 31);
  int n = 0;
  EXPECT_EQ(CdProfRefCnt(&h, &n), 0);
  // The counter is handed out before it is raised: the calls give 1 and 2, and the field ends at
  // 3.
  EXPECT_EQ(n, 1);
  EXPECT_EQ(CdProfRefCnt(&h, &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(S(h.idx)->refNameCnt, 3);
  // One touch for the replay group and one for each counter call make three.
  EXPECT_EQ(Head(h.idx)->modCount, mods + 3);
  EXPECT_EQ(S(h.idx)->tmpNet, 42);
  JsObjHandle point = Point(0, 0, 0);
  EXPECT_EQ(CdProfReplaySetIdx(&point, 3), 1);
  EXPECT_EQ(CdProfRefCnt(&point, &n), 1);
  EXPECT_EQ(n, 2);
}

TEST_F(Sketches, TheTouchHoldsTheTemporaryNetAtMinusOne) {
  JsObjHandle h = Edited();
  // The position is taken before the touch, so undoing to it takes back the touch as well.
  const int pos = OmXnOpCnt();
  EXPECT_EQ(CdDocProfTouch(doc, bin, 1, &h), 0);
  // The net is unset just while the before-image is taken. In the live record it is back at once,
  // and the edit goes on with it.
  EXPECT_EQ(S(h.idx)->tmpNet, 42);
  S(h.idx)->replayGrp = 6;
  // The before-image the touch recorded holds the net unset.
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  // Undo brings back the old replay group but not net 42, because that index is temporary and need
  // not name a live net later.
  EXPECT_EQ(S(h.idx)->tmpNet, -1);
  EXPECT_EQ(S(h.idx)->replayGrp, 5);
  doc->undoOn = 0;
}

TEST_F(Sketches, AFailedTouchChangesNothing) {
  JsObjHandle h = Edited();
  const int mods = Head(h.idx)->modCount;
  // The touch needs memory for the undo record, and its first allocation fails. The group is still
  // 5 afterwards, so the setter touches before it writes; the net must be 42 again on this way out
  // too.
  JkMemTestFailAt(1);
  const int st = CdProfReplaySetIdx(&h, 9);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(S(h.idx)->replayGrp, 5);
  EXPECT_EQ(S(h.idx)->tmpNet, 42);
  EXPECT_EQ(Head(h.idx)->modCount, mods);
  doc->undoOn = 0;
}

TEST_F(Sketches, TheTouchReportsAWrongClassOnlyWhenAsked) {
  JsObjHandle point = Point(0, 0, 0);
  JkErrTestClear();
  // The third argument asks for the report. The status is 1 with and without it.
  EXPECT_EQ(CdDocProfTouch(doc, bin, 0, &point), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(CdDocProfTouch(doc, bin, 1, &point), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
}

TEST_F(Sketches, TheSearchKeysAnswerOnAStoredRecord) {
  JsCdProf r{};
  r.notes = 33;
  r.parent = 5;
  std::memset(&r.name, 0, sizeof r.name);
  // The text ends after seven letters, but more bytes follow its zero. A string copy would lose
  // them, so the comparison below tells it from a copy of the raw 32 bytes.
  std::memcpy(&r.name, "RAWNAME\0\1\2\3", 12);
  JsOmObj head{};
  head.record = &r;
  head.size = 752;
  head.revision = 5;
  char out[kOmNameCap];
  // The filler shows where the answer stops: the byte after the 32 must still be 0x55.
  std::memset(out, 0x55, sizeof out);
  EXPECT_EQ(CdProfSearch(&head, "name", out), 1);
  EXPECT_EQ(std::memcmp(out, &r.name, 32), 0);  // the 32 bytes as they stand
  EXPECT_EQ(static_cast<unsigned char>(out[32]), 0x55);
  // From revision 6 on the text of the name.
  JsCdProf named{};
  ASSERT_EQ(OmNameCreate(doc, bin, &named.name, "Profile 4"), 0);
  head.record = &named;
  head.revision = 8;
  EXPECT_EQ(CdProfSearch(&head, "name", out), 1);
  EXPECT_STREQ(out, "Profile 4");
  head.record = &r;
  int32_t word = 77;
  EXPECT_EQ(CdProfSearch(&head, "idx_notes", &word), 1);
  EXPECT_EQ(word, 33);
  const struct {
    int parent;
    // The key is answered with 1 in all four rows, but the output is written only when the parent
    // is 0 or less. For a parent of 5 or 1 the 77 stays, so a caller has to clear the word before
    // asking.
    int32_t out;
  } roots[] = {{5, 77}, {1, 77}, {0, 1}, {-1, 1}};
  for (const auto& c : roots) {
    r.parent = c.parent;
    word = 77;
    EXPECT_EQ(CdProfSearch(&head, "is_root", &word), 1) << c.parent;
    EXPECT_EQ(word, c.out) << c.parent;
  }
  word = 77;
  // An unknown key and a missing output both answer 0, which means no answer was given.
  EXPECT_EQ(CdProfSearch(&head, "colour", &word), 0);
  EXPECT_EQ(CdProfSearch(&head, "idx_notes", nullptr), 0);
  // A record shorter than its revision's answers nothing.
  head.size = 700;
  // 700 bytes are less than the 752 of revision 8, so the key is refused even though the field
  // asked for might lie within them.
  head.revision = 8;
  EXPECT_EQ(CdProfSearch(&head, "idx_notes", &word), 0);
  EXPECT_EQ(word, 77);
}

// A record's words and bytes set apart, for a round trip.
JsCdProf Marked() {
  // Fields get values of their own, so one that is stored or loaded in the wrong place shows up as
  // a wrong number.
  JsCdProf r{};
  r.lim[1] = 4.5;
  r.refPnt[2] = 13.5;
  r.tol = 0.001;
  r.gridSpc = 14.5;
  r.var39 = 6.25;
  r.reserved144[3] = 1.75;
  // The 30 words from blkGrp on are filled as one run: blkGrp is 100, blkGrp2 101 and keyItem 102,
  // values that later tests look for. This leans on the record's layout, so a field added in
  // between shifts the numbers.
  int32_t* words = &r.blkGrp;
  for (int k = 0; k < 30; ++k) words[k] = 100 + k;  // 176 to 292
  r.uid = JsUid{41, 42, 43};
  r.pat = 44;
  r.version = 2310;
  r.pntGrp = 45;
  r.at = JsWireAt{3, 4, 5, 6};
  // Sixteen single bytes are filled in the same way, from dispState on, with 200 to 215.
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&r.dispState);
  for (int k = 0; k < 16; ++k) bytes[k] = static_cast<uint8_t>(200 + k);
  r.var48 = 51;
  r.bgObj = 52;
  r.var134 = 53;
  r.modCnt = 54;
  for (int k = 0; k < 8; ++k) (&r.var132)[k] = static_cast<uint8_t>(60 + k);
  r.bg.c[0] = 4;
  r.bg.d = 7.5;
  std::strcpy(r.bg.text, "stored paper");
  std::strcpy(r.text, "a note");
  r.dimGrp2 = 55;
  // Set to something other than zero so that the round trip can show that it is not stored.
  r.reserved748 = 56;
  return r;
}

TEST_F(Sketches, ARecordRoundTripsThroughTheFileWithTheToleranceInThousandths) {
  const int idx = Make("RT");
  JsCdProf& r = *S(idx);
  // The marked record has an empty name. The real one is set aside and put back, or overwriting
  // the record would lose it.
  const JsOmName name = r.name;
  r = Marked();
  r.name = name;
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  // The reference point's z, the tolerance times 1000, the grid spacing.
  const double run[3] = {13.5, 1.0, 14.5};
  const auto* p = static_cast<const unsigned char*>(bytes);
  bool found = false;
  // The place in the file is not known, so each byte offset is tried. The bound keeps the 24
  // compared bytes within the buffer.
  for (size_t k = 0; k + sizeof run <= size && !found; ++k) found = std::memcmp(p + k, run, sizeof run) == 0;
  JkMemFree(&bytes);
  EXPECT_TRUE(found);
  JsObjBin* loaded = Reloaded("sketches");
  ASSERT_NE(loaded, nullptr);
  // The loaded bin is active now, so the same index leads to the loaded record.
  const JsCdProf& b = *S(idx);
  JsCdProf want = Marked();
  EXPECT_STREQ(OmNameGet(&b.name), "RT");
  // Scaling up on save and down on load may change the last digit, so this one is compared with a
  // small allowance, unlike the fields stored as they are.
  EXPECT_DOUBLE_EQ(b.tol, 0.001);
  EXPECT_EQ(b.lim[1], 4.5);
  EXPECT_EQ(b.var39, 6.25);
  EXPECT_EQ(b.reserved144[3], 1.75);
  // The words 176 to 315, the wire attribute and the bytes to 335.
  EXPECT_EQ(std::memcmp(&b.blkGrp, &want.blkGrp, 160), 0);
  // Four words and the eight bytes from var132 on make the 24.
  EXPECT_EQ(std::memcmp(&b.var48, &want.var48, 24), 0);
  EXPECT_EQ(b.bg.c[0], 4);
  EXPECT_EQ(b.bg.d, 7.5);
  EXPECT_STREQ(b.bg.text, "stored paper");
  EXPECT_STREQ(b.text, "a note");
  EXPECT_EQ(b.dimGrp2, 55);
  EXPECT_EQ(b.reserved748, 0);  // not stored
  EXPECT_EQ(Head(idx)->revision, 8);
  EndReload(loaded);
}

TEST_F(Sketches, EveryOlderRevisionLoadsWithItsDefaults) {
  const struct {
    int revision;
    int size;
  } cases[] = {{0, 336}, {1, 336}, {2, 336}, {3, 336}, {4, 360}, {5, 648}, {6, 744}, {7, 752}};
  std::vector<int> idx;
  for (const auto& c : cases) {
    // Each record starts out fully marked and is then cut to its revision's size, so marked bytes
    // can lie in fields that the revision did not yet use. The upgrade has to reset those.
    JsCdProf r = Marked();
    idx.push_back(AddOld(c.revision, r, c.size));
    EXPECT_EQ(StoredSize(idx.back()), c.size) << c.revision;
  }
  JsObjBin* loaded = Reloaded("old sketches");
  ASSERT_NE(loaded, nullptr);
  // Each line below names the revision from which a field counts: the unique id from 1, dmat from
  // 2, pat from 3, tacGrp from 6, dimGrp2 and keyItem from 7. Below that the marked value must
  // give way to the default, even where the 336 stored bytes contain it.
  for (size_t n = 0; n < idx.size(); ++n) {
    const int rev = cases[n].revision;
    const JsOmObj* h = Head(idx[n]);
    ASSERT_NE(h, nullptr) << rev;
    EXPECT_EQ(h->revision, 8) << rev;
    EXPECT_EQ(h->size, 752) << rev;
    // The record changed while loading, so both low header flags must be set.
    EXPECT_EQ(h->flags & 0x3, 0x3) << rev;
    const JsCdProf& r = *static_cast<const JsCdProf*>(h->record);
    const JsCdProf m = Marked();
    EXPECT_EQ(r.uid.id0 == 41 && r.uid.seq == 43, rev >= 1) << rev;
    EXPECT_EQ(r.dmat, rev < 2 ? -1 : m.dmat) << rev;
    EXPECT_EQ(r.pat, rev < 3 ? -1 : 44) << rev;
    EXPECT_EQ(r.tacGrp, rev < 6 ? -1 : m.tacGrp) << rev;
    EXPECT_EQ(r.dimGrp2, rev < 7 ? -1 : 55) << rev;
    EXPECT_EQ(r.keyItem, rev < 7 ? -1 : m.keyItem) << rev;
    // No revision in the table has block groups of its own, not even 7, so the marked 100 and 101
    // must go.
    EXPECT_EQ(r.blkGrp, -1) << rev;
    EXPECT_EQ(r.blkGrp2, -1) << rev;
    // The background: from the display below revision 5, else as stored.
    EXPECT_EQ(r.bg.c[0], rev < 5 ? 9 : 4) << rev;
    // Weak dimensions off below revision 7 (the settings byte was stored
    // from revision 4 on).
    const uint8_t stored = rev >= 4 ? m.settings : 0;
    EXPECT_EQ(r.settings, rev < 7 ? (stored | 0x10) : stored) << rev;
    // Fields past the stored size start at zero.
    EXPECT_EQ(r.var48, rev >= 4 ? 51 : 0) << rev;
    EXPECT_STREQ(r.text, rev >= 6 ? "a note" : "") << rev;
    EXPECT_EQ(r.gridSpc, 14.5) << rev;
  }
  EndReload(loaded);
}

TEST_F(Sketches, OlderFormatsLoadWithTheBlockGroupsUnset) {
  // The block groups survive only with format 2 and revision 8 together. The older formats unset
  // them even in a record of revision 8.
  const struct {
    uint8_t format;
    int revision;
    int32_t blk;
  } cases[] = {{1, 7, -1}, {0, 7, -1}, {1, 8, -1}, {0, 8, -1}, {2, 8, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.format));
    // Each case gets a document of its own. The global and the fixture's bin must follow it, since
    // the old bin went with the old document.
    OmDocFree(&doc);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    JsCdProf r = Marked();
    const int idx = AddOld(c.revision, r, 752);
    // The format is set just around the save and load and goes back to 2 before anything can end
    // the test.
    CdProfIoTestVersion(c.format);
    JsObjBin* loaded = Reloaded("formats");
    CdProfIoTestVersion(2);
    ASSERT_NE(loaded, nullptr);
    const JsCdProf& b = *S(idx);
    EXPECT_EQ(b.blkGrp, c.blk) << c.revision;
    EXPECT_EQ(b.blkGrp2, c.blk < 0 ? -1 : 101) << c.revision;
    EXPECT_EQ(b.reserved144[3], 1.75);
    EXPECT_EQ(b.keyItem, 102);  // the words after the groups in place
    EXPECT_EQ(b.dimGrp2, 55);
    EndReload(loaded);
  }
}

TEST_F(Sketches, AnUpgradeWithoutMemoryKeepsTheOldRecord) {
  JsCdProf r = Marked();
  void* rec = nullptr;
  // The record comes from the library's allocator because a successful upgrade replaces it and
  // takes over the old memory.
  ASSERT_EQ(JkMemAlloc(336, &rec), 0);
  std::memcpy(rec, &r, 336);
  JsOmObj head{};
  head.record = rec;
  head.size = 336;
  head.revision = 2;
  JkMemTestFailAt(1);
  EXPECT_EQ(CdProfRevise(0, &head), 1);
  JkMemTestFailAt(0);
  // The pointer, size and revision are all unchanged, so the new record has to be complete before
  // the head is switched over and the old one remains usable.
  EXPECT_EQ(head.record, rec);
  EXPECT_EQ(head.size, 336);
  EXPECT_EQ(head.revision, 2);
  EXPECT_EQ(static_cast<JsCdProf*>(rec)->dmat, r.dmat);
  // With memory it upgrades.
  ASSERT_EQ(CdProfRevise(0, &head), 0);
  EXPECT_EQ(head.size, 752);
  EXPECT_EQ(head.revision, 8);
  // Revision 2 is too old for pat, so it becomes -1.
  EXPECT_EQ(static_cast<JsCdProf*>(head.record)->pat, -1);
  // Freed through the head, which holds the new record now; rec must not be used after the
  // upgrade.
  JkMemFree(&head.record);
  // A record shorter than its revision's is refused.
  JsOmObj shortHead{};
  // A buffer on the stack is enough here: the size check refuses the record before it would be
  // replaced or freed.
  char bytes[100] = {};
  shortHead.record = bytes;
  shortHead.size = 100;
  shortHead.revision = 4;
  JkErrTestClear();
  EXPECT_EQ(CdProfRevise(0, &shortHead), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(shortHead.revision, 4);
}

TEST_F(Sketches, TheWriterRefusesARecordShorterThanItsRevision) {
  JsCdProf r = Marked();
  // Adding does not compare the size with the revision: 336 bytes are accepted as revision 8, and
  // the mismatch comes out at the save.
  const int idx = AddOld(8, r, 336);
  JkErrTestClear();
  void* bytes = nullptr;
  size_t size = 0;
  EXPECT_EQ(OmBinSaveMem(bin, &bytes, &size), 1);
  JkMemFree(&bytes);
  // The save refuses it before its writer runs.
  EXPECT_EQ(OmLoggedCount(kOmErrFileRecord), 1);
  // The refused save leaves the record as it was and does not stretch it to fit.
  EXPECT_EQ(Head(idx)->size, 336);
}

// This runs without the fixture on purpose of the check: the fixture registers the sketch class
// itself, and here the start-up has to do it.
TEST(SketchClass, StartUpRegistersTheSketch) {
  const DbSettingsScope settings;  // the start reads the configuration
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JfOmMethodFn fn = nullptr;
  // Class 70 is the sketch. Finding one of its methods shows that the start-up reached the class's
  // registration.
  ASSERT_EQ(OmMethodGet(70, 15, &fn), 0);
  EXPECT_NE(fn, nullptr);
}

}  // namespace
