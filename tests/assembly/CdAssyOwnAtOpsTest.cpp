// The operations over a bin's assembly-owned attribute objects: path
// labels, clearing after a history change, backup copy and merge, clearing
// kinds under a target, and the scope guards.
#include <cstdio>
#include <vector>

#include "AssyFixture.h"
#include "BarePart.h"
#include "DbLogged.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "assembly/CdAssyOwnAtOps.h"
#include "assembly/CdCompClass.h"
#include "assembly/CdCompRec.h"
#include "access/CdScope.h"
#include "assembly/CdCompWalk.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdFace.h"
#include "part/CdPart.h"
#include "pick/CdPpath.h"
#include "assembly/DbPartAsmCalls.h"
#include "access/AccessHooks.h"
#include "core/JkMem.h"
#include "feature/CdLblPath.h"
#include "feature/CdLblWords.h"
#include "feature/CdObjGeneric.h"
#include "feature/LblMgr.h"

namespace {

using assy_test::AssyTest;

constexpr int kWalkCls = 481;  // answers message 86 by entering the components of gWalked

std::vector<int> gWalked;  // components the fake walk enters, in order
int gWalkFrom = -1;        // the assembly part the walked paths run through

int FakeWalk(JsObjHandle*, JsObjMsg* msg) {
  auto* walk = reinterpret_cast<JsCompWalk*>(msg->arg1);
  for (int comp : gWalked) {
    walk->cur = JsObjHandle{comp, nullptr, 0};
    walk->kind = 1;
    walk->path = JsPickPath{};
    walk->path.count = 3;
    walk->path.ent[0] = -2;
    walk->path.ent[1] = gWalkFrom;
    walk->path.ent[2] = comp;
    if (int st = walk->visit(walk); st != 0) return st;
  }
  return 0;
}

class Ops : public AssyTest {
 protected:
  void SetUp() override {
    AssyTest::SetUp();
    OmMethodSet(kWalkCls, kOmMethodVisit, FakeWalk);
    gWalked.clear();
    gWalkFrom = -1;
    CdPartClassSetup();
    CdCompClassSetup();
    savedTarg = JgTargObj;
  }
  void TearDown() override {
    JgTargObj = savedTarg;
    AssyTest::TearDown();
  }
  // An object of class 196 holding the kinds, a transform and a replacement
  // part as asked, labelled with count uids.
  int Attr(int kinds, bool part, int count = 1) {
    JsAssemOwnCompAt at;
    at.SetOverFlag(kinds);
    if (kinds & kCdAssyOwnAtXform) at.SetMatIdx(Plain());
    if (part) at.UpdatePartIdx(Plain());
    if (kinds & kCdAssyOwnAtSurf) at.SetSurfAt(JsSurfAt{{'s'}, {}, {}, {}, {}});
    return Create(at, count);
  }
  // Links the objects into one chain; its first member.
  int Chain(const std::vector<int>& objs) {
    int first = -1;
    for (int idx : objs) {
      JsObjHandle m{idx, nullptr, 0};
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &m, &first), 0);
    }
    return first;
  }
  int CompObj() {
    std::vector<uint8_t> rec(352);
    JsOmAddHead h = TestAddHead(rec.data(), rec.size(), OmClassWord(kCdClsComp, 5));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // A part whose assembly group holds a component of each uid given; the
  // editing target from then on (targ). Each component is a sub-part
  // placing the part "Sub" of the same bin, which has no components.
  int AsmTarget(const std::vector<JsUid>& uids) {
    const int sub = assy_test::MakeBarePart(doc, bin);
    JsObjHandle sh{sub, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&sh), 0);
    EXPECT_EQ(OmNameCreate(doc, bin, &static_cast<JsCdPart*>(sh.obj->record)->name, "Sub"), 0);
    const int part = assy_test::MakeBarePart(doc, bin);
    JsObjHandle p{part, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&p), 0);
    static_cast<JsCdPart*>(p.obj->record)->compGrpMode = 1;
    // The components' group has a head object, as the part's walks take it.
    int group = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &group), 0);
    EXPECT_EQ(OmUpdHandle(&p), 0);
    static_cast<JsCdPart*>(p.obj->record)->idxAssy = group;
    const int savedSub = JgCreateSubPart;
    JgCreateSubPart = 1;
    for (const JsUid& u : uids) {
      CdCompDesc d{};
      std::snprintf(d.base, sizeof(d.base), "Sub");
      std::snprintf(d.file, sizeof(d.file), "%s", bin->name);
      std::snprintf(d.root, sizeof(d.root), "Sub");
      d.mat = -1;
      d.partState = -1;
      d.rootCls = kCdClsPart;
      d.stamp = 1;
      int comp = -1;
      EXPECT_EQ(CdCompCreate(&d, &comp), 0);
      JsObjHandle c{comp, nullptr, 0};
      EXPECT_EQ(OmUpdHandle(&c), 0);
      static_cast<JsCdComp*>(c.obj->record)->uid = u;  // what the component answers as its uid
      EXPECT_EQ(OmDocGrpIns(doc, bin, group, comp, -1), 0);
    }
    JgCreateSubPart = savedSub;
    targ = JsTargObj{};
    targ.cls = kCdClsPart;
    targ.handle = JsObjHandle{part, nullptr, 0};
    JgTargObj = &targ;
    return part;
  }
  JsTargObj targ{};
  JsTargObj* savedTarg = nullptr;
};

TEST_F(Ops, PathLabelMarksEachUid) {
  const int idx = Attr(kCdAssyOwnAtRender, false, 3);
  JsObjHandle h{idx, nullptr, 0};
  int* words = nullptr;
  int count = -1;
  ASSERT_EQ(CdAssyOwnAtGetPathLbl(bin, &h, &words, &count), 0);
  const std::vector<int> got(words, words + count);
  EXPECT_EQ(got, (std::vector<int>{-1, -88, 1, 2, 3, -88, 11, 12, 13, -88, 21, 22, 23, 0}));
  JkMemFree(&words);
}

TEST_F(Ops, PathLabelRefusesLabelsWithoutWholeUids) {
  struct Case {
    const char* name;
    std::vector<int> label;  // 0-terminated, empty for none
  } cases[] = {
      {"no label", {}},
      {"four words", {1, 2, 3, 4, 0}},
      {"two words", {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int idx = Attr(kCdAssyOwnAtRender, false, 0);
    JsObjHandle h{idx, nullptr, 0};
    if (!c.label.empty()) {
      ASSERT_EQ(OmLblSet(&h, c.label.data()), 0);
    }
    int* words = reinterpret_cast<int*>(&h);
    int count = 9;
    EXPECT_EQ(CdAssyOwnAtGetPathLbl(bin, &h, &words, &count), 1);
    EXPECT_EQ(words, nullptr);
    EXPECT_EQ(count, 0);
  }
  JsObjHandle wrong{Plain(), nullptr, 0};
  int* words = nullptr;
  int count = 0;
  EXPECT_EQ(CdAssyOwnAtGetPathLbl(bin, &wrong, &words, &count), 1);
}

TEST_F(Ops, HistoryClearDeletesOrphansAndDropsReplacementParts) {
  // The target part's components have the last uids of all but the orphan.
  AsmTarget({JsUid{11, 12, 13}, JsUid{21, 22, 23}, JsUid{1, 2, 4}});
  const int orphan = Attr(kCdAssyOwnAtRender, false, 1);  // last uid {1, 2, 3}: no component
  const int partOnly = Attr(0, true, 2);                  // last uid {11, 12, 13}: found
  const int faces = Attr(kCdAssyOwnAtFaceAt, true, 3);    // last uid {21, 22, 23}: found
  const int keep = Attr(kCdAssyOwnAtRender, false, 2);    // found, nothing to drop
  const int bare = Attr(kCdAssyOwnAtRender, false, 0);    // no uid: passed over
  const int facesPart = At(faces)->refPart;
  const int first = Chain({orphan, partOnly, faces, keep, bare});
  std::vector<int> faceAt;
  ASSERT_EQ(CdAssyOwnAtHistObjClear(bin, first, faceAt), 0);
  EXPECT_FALSE(Live(orphan));
  EXPECT_FALSE(Live(partOnly));
  ASSERT_TRUE(Live(faces));
  EXPECT_EQ(At(faces)->refPart, -1);
  EXPECT_FALSE(Live(facesPart));
  EXPECT_TRUE(Live(keep));
  EXPECT_TRUE(Live(bare));
  EXPECT_EQ(faceAt, (std::vector<int>{faces}));
}

TEST_F(Ops, HistoryClearStopsAtALabelWithoutWholeUids) {
  AsmTarget({});
  const int bad = Attr(kCdAssyOwnAtRender, false, 0);
  JsObjHandle h{bad, nullptr, 0};
  const int label[] = {1, 2, 3, 4, 0};
  ASSERT_EQ(OmLblSet(&h, label), 0);
  const int later = Attr(kCdAssyOwnAtRender, false, 1);  // would be deleted
  std::vector<int> faceAt;
  EXPECT_EQ(CdAssyOwnAtHistObjClear(bin, Chain({bad, later}), faceAt), 1);
  EXPECT_TRUE(Live(bad));
  EXPECT_TRUE(Live(later));
}

TEST_F(Ops, HistoryClearWhoseSearchFailsChangesNothing) {
  // A target that is no part cannot be searched: nothing counts as orphaned.
  JsTargObj plain{};
  plain.handle = JsObjHandle{Plain(), nullptr, 0};
  JgTargObj = &plain;
  const int a = Attr(kCdAssyOwnAtRender, false, 1);
  std::vector<int> faceAt;
  EXPECT_EQ(CdAssyOwnAtHistObjClear(bin, Chain({a}), faceAt), 1);
  EXPECT_TRUE(Live(a));
  JgTargObj = nullptr;
  EXPECT_EQ(CdAssyOwnAtHistObjClear(bin, a, faceAt), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
  EXPECT_TRUE(Live(a));
}

TEST_F(Ops, HistoryClearWalksALoopOnce) {
  AsmTarget({JsUid{1, 2, 3}});
  const int a = Attr(kCdAssyOwnAtFaceAt, false, 1);
  const int b = Attr(kCdAssyOwnAtFaceAt, false, 1);
  Chain({a, b});
  // b's ring pointer back to b itself: a walk from a that never meets a again.
  JsObjHandle hb{b, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hb), 0);
  hb.obj->grpNext = b;
  std::vector<int> faceAt;
  ASSERT_EQ(CdAssyOwnAtHistObjClear(bin, a, faceAt), 0);
  EXPECT_EQ(faceAt, (std::vector<int>{a, b}));
}

TEST_F(Ops, BackupCopyKeepsOnlyReplacementParts) {
  const int withPart = Attr(kCdAssyOwnAtXform | kCdAssyOwnAtRender, true, 1);
  const int without = Attr(kCdAssyOwnAtRender, false, 2);
  const int first = Chain({withPart, without});
  int copyFirst = -5;
  ASSERT_EQ(CdAssyOwnAtBackupCopy(first, &copyFirst), 0);
  ASSERT_GE(copyFirst, 1);
  int count = 0;
  int* members = nullptr;
  ASSERT_EQ(OmDocGrpList(doc, bin, copyFirst, &count, &members), 0);
  ASSERT_EQ(count, 1);
  const JsCdAssyOwnAtRec* c = At(members[0]);
  ASSERT_NE(c, nullptr);
  EXPECT_GE(c->refPart, 1);
  EXPECT_NE(c->refPart, At(withPart)->refPart);  // the copy's own part
  EXPECT_EQ(c->kinds, 0);
  EXPECT_EQ(c->xform, 0);
  EXPECT_EQ(c->render, 0);
  JkMemFree(&members);
  EXPECT_EQ(At(withPart)->kinds, 8 | 4);  // the source is left
  int untouched = 7;
  EXPECT_EQ(CdAssyOwnAtBackupCopy(0, &untouched), 0);
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(CdAssyOwnAtBackupCopy(first, nullptr), 1);
}

TEST_F(Ops, BackupMergeTakesTheBackupPartOfTheSameLabel) {
  const int cur1 = Attr(kCdAssyOwnAtRender, false, 1);
  const int cur2 = Attr(kCdAssyOwnAtSurf, false, 2);
  const int bak2 = Attr(0, true, 2);  // same label as cur2
  const int bak3 = Attr(0, true, 3);
  const int current = Chain({cur1, cur2});
  int backup = -1;
  for (int b : {bak2, bak3}) {
    JsObjHandle m{b, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &m, &backup), 0);
  }
  int result = -9;
  ASSERT_EQ(CdAssOwnAtBackupMerge(backup, current, &result), 0);
  int count = 0;
  int* members = nullptr;
  ASSERT_EQ(OmDocGrpList(doc, bin, result, &count, &members), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(At(members[0])->kinds, 4);
  EXPECT_EQ(At(members[0])->refPart, -1);
  EXPECT_EQ(At(members[1])->kinds, 2);
  EXPECT_GE(At(members[1])->refPart, 1);
  EXPECT_NE(At(members[1])->refPart, At(bak2)->refPart);  // a copy of the backup's part
  JkMemFree(&members);
}

TEST_F(Ops, BackupMergeWithOneSideMissingCopiesTheOther) {
  const int cur = Attr(kCdAssyOwnAtRender, false, 1);
  int result = 0;
  ASSERT_EQ(CdAssOwnAtBackupMerge(-1, cur, &result), 0);
  ASSERT_GE(result, 1);
  EXPECT_NE(result, cur);
  EXPECT_EQ(At(result)->kinds, 4);
  ASSERT_EQ(CdAssOwnAtBackupMerge(-1, -1, &result), 0);
  EXPECT_EQ(result, -1);
  const int bak = Attr(0, true, 2);
  ASSERT_EQ(CdAssOwnAtBackupMerge(bak, -1, &result), 0);
  ASSERT_GE(result, 1);
  EXPECT_NE(result, bak);
  EXPECT_EQ(CdAssOwnAtBackupMerge(bak, cur, nullptr), 1);
}

// The clearing resolves each walked path with the part's resolver and finds
// the attribute through the part's evaluation: the assembly is a part
// record whose state holds the attributes in its group.
class Clear : public Ops {
 protected:
  void SetUp() override {
    Ops::SetUp();
    savedUpd = JgCdUpdPathMsg;
    DbPartAsmCallsInit();
    JgCdUpdPathMsg = JsObjMsg{};
    JgCdUpdPathMsg.method = kOmMethodUpdPath;
    for (int cls : {kCdClsPart, kCdClsComp})
      OmMethodSet(cls, kOmMethodUpdPath, [](JsObjHandle*, JsObjMsg*) { return 0; });
    int32_t rec[2] = {};
    JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(kWalkCls, 0));
    ASSERT_EQ(OmDocObjAdd(doc, bin, &h, &walkObj), 0);
    target.count = 2;
    target.ent[0] = -2;
    target.ent[1] = walkObj;
    std::vector<uint8_t> part(kCdPartSize, 0);
    JsOmAddHead ph = TestAddHead(part.data(), part.size(), OmClassWord(kCdClsPart, kCdPartRevision));
    ASSERT_EQ(OmDocObjAdd(doc, bin, &ph, &asmPart), 0);
    ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &group), 0);
    JsObjHandle a{asmPart, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&a), 0);
    static_cast<JsCdPart*>(a.obj->record)->idxAssyOwnAt = group;
    gWalkFrom = asmPart;
    assembly.count = 2;
    assembly.ent[0] = -2;
    assembly.ent[1] = asmPart;
  }
  void TearDown() override {
    JgCdUpdPathMsg = savedUpd;
    Ops::TearDown();
  }
  // The assembly owns attr for comp: comp's uid labels attr, which joins
  // the assembly's group.
  void Own(int comp, int attr) {
    JsObjHandle c{comp, nullptr, 0}, h{attr, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&c), 0);
    c.obj->uid = JsUid{comp, 77, 5};
    const int label[] = {comp, 77, 5, 0};
    ASSERT_EQ(OmLblSet(&h, label), 0);
    ASSERT_EQ(OmDocGrpIns(doc, bin, group, &h, -2), 0);
  }
  int walkObj = -1;
  int asmPart = -1;
  int group = -1;
  JsPickPath target{};
  JsPickPath assembly{};
  JsObjMsg savedUpd{};
};

TEST_F(Clear, RemovingTheTransformKeepsAnObjectWithKindsLeft) {
  const int comp = CompObj();
  const int attr = Attr(kCdAssyOwnAtXform | kCdAssyOwnAtSurf, false, 1);
  const int mat = At(attr)->xform;
  gWalked = {comp};
  Own(comp, attr);
  int kinds[] = {8, 0};
  ASSERT_EQ(CdAsCtxClear(&assembly, &target, kinds, 1), 0);
  ASSERT_TRUE(Live(attr));
  EXPECT_EQ(At(attr)->kinds, 2);
  EXPECT_EQ(At(attr)->xform, -1);
  EXPECT_FALSE(Live(mat));
}

TEST_F(Clear, AKindOtherThanTransformOrFacesFails) {
  const int comp = CompObj();
  const int attr = Attr(kCdAssyOwnAtXform | kCdAssyOwnAtSurf, false, 1);
  gWalked = {comp};
  Own(comp, attr);
  int kinds[] = {2, 0};
  EXPECT_EQ(CdAsCtxClear(&assembly, &target, kinds, 1), 1);
  EXPECT_EQ(At(attr)->kinds, 8 | 2);  // checked before it changed
}

TEST_F(Clear, AnObjectLeftWithNothingIsDeleted) {
  const int comp = CompObj();
  const int other = CompObj();
  const int attr = Attr(kCdAssyOwnAtFaceAt, false, 1);
  const int kept = Attr(kCdAssyOwnAtFaceAt, true, 1);
  gWalked = {comp, Plain(), other};  // the plain object is no component: not collected
  Own(comp, attr);
  Own(other, kept);
  int kinds[] = {16, 8, 0};
  ASSERT_EQ(CdAsCtxClear(&assembly, &target, kinds, 0), 0);
  EXPECT_FALSE(Live(attr));
  ASSERT_TRUE(Live(kept));
  EXPECT_EQ(At(kept)->kinds, 0);
}

TEST_F(Clear, BadArgumentsAndMissingServicesFail) {
  int kinds[] = {8, 0};
  EXPECT_EQ(CdAsCtxClear(nullptr, &target, kinds, 0), 1);
  EXPECT_EQ(CdAsCtxClear(&assembly, nullptr, kinds, 0), 1);
  EXPECT_EQ(CdAsCtxClear(&assembly, &target, nullptr, 0), 1);
  JsPickPath named = target;
  named.count = 3;
  named.ent[1] = -12;
  EXPECT_EQ(CdAsCtxClear(&assembly, &named, kinds, 0), 1);
  EXPECT_EQ(CdAsCtxClear(&assembly, &target, kinds, 0), 0);  // nothing walked: nothing to clear
  // A walked component the assembly owns nothing for is left.
  const int comp = CompObj();
  const int attr = Attr(kCdAssyOwnAtXform, false, 1);
  gWalked = {comp};
  EXPECT_EQ(CdAsCtxClear(&assembly, &target, kinds, 0), 0);
  EXPECT_EQ(At(attr)->kinds, kCdAssyOwnAtXform);
}

TEST(ScopeGuards, TheArrayIsFreedWithEachElementFirst) {
  static std::vector<int> seen;
  seen.clear();
  int32_t* words = nullptr;
  ASSERT_EQ(JkMemAlloc(3 * sizeof(int32_t), &words), 0);
  words[0] = 4;
  words[1] = 5;
  words[2] = 6;
  int count = 3;
  {
    CdMemArrScopeFree guard(&words, &count, [](int32_t* e) { seen.push_back(*e); });
  }
  EXPECT_EQ(words, nullptr);
  EXPECT_EQ(seen, (std::vector<int>{4, 5, 6}));
}

TEST_F(Ops, TheBinScopePutsBackTheActiveBin) {
  const int slot = doc->activeSlot;
  JsObjBin* active = doc->activeBin;
  {
    CdOmBinScopeRestore restore;
    ASSERT_EQ(OmBinSetTarget("elsewhere", 2, 0), 0);
    EXPECT_NE(doc->activeBin, active);
    JgOmActiveVBOFile = 5;
  }
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->activeBin, active);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  JsObjBin* elsewhere = OmBinPtr("elsewhere");
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_EQ(OmBinFileClose(elsewhere, 1), 0);
}

// Face-attribute entries whose labels name faces through the label code:
// the assembly bin places the part file "bolt.prt" (root "BOLT") through a
// component, and the faces live in that file.
constexpr int kRootCls = 483;  // the file's root: a label search sent through the component finds nothing in it

class FaceRefresh : public Ops {
 protected:
  void SetUp() override {
    Ops::SetUp();
    savedUpd = JgCdUpdPathMsg;
    JgCdUpdPathMsg = JsObjMsg{};
    JgCdUpdPathMsg.method = kOmMethodUpdPath;
    OmMethodSet(kCdClsFace, kOmMethodLblMatch, CdObjLblMatchLog);
    LblMgrInit();
    ASSERT_EQ(OmBinSetTarget("bolt.prt", 2, 1), 0);
    fileBin = doc->activeBin;
    OmMethodSet(kRootCls, kOmMethodLblMatch, [](JsObjHandle*, JsObjMsg*) { return 0; });
    int32_t rec[2] = {};
    JsOmAddHead rh = TestAddHead(rec, sizeof(rec), OmClassWord(kRootCls, 0));
    int root = -1;
    ASSERT_EQ(OmDocObjAdd(doc, fileBin, &rh, &root), 0);
    ASSERT_EQ(OmRootAdd("BOLT", root), 0);
    ASSERT_EQ(OmBinSetActive(0), 0);
    ASSERT_EQ(doc->activeBin, bin);
    CdCompDesc d{};
    std::snprintf(d.base, sizeof(d.base), "bolt");
    std::snprintf(d.file, sizeof(d.file), "bolt.prt");
    std::snprintf(d.root, sizeof(d.root), "BOLT");
    d.mat = -1;
    d.partState = -1;
    d.rootCls = kCdClsPart;
    d.stamp = 1;
    ASSERT_EQ(CdCompCreate(&d, &comp), 0);
  }
  void TearDown() override {
    LblMgrExit();
    JgCdUpdPathMsg = savedUpd;
    OmBinUnMap(fileBin);
    Ops::TearDown();
  }
  // An object of class cls in the file bin (size bytes of rec), labelled
  // label when one is given; the fixture's bin is active again afterwards.
  int InFile(int cls, int16_t rev, void* rec, size_t size, const std::vector<int>& label) {
    EXPECT_EQ(OmBinSetTarget("bolt.prt", 2, 1), 0);
    JsOmAddHead h = TestAddHead(rec, size, OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(rev)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, fileBin, &h, &idx), 0);
    if (!label.empty()) {
      JsObjHandle o{idx, nullptr, 0};
      EXPECT_EQ(OmLblSet(&o, label.data()), 0);
    }
    EXPECT_EQ(OmBinSetActive(0), 0);
    return idx;
  }
  // A labelled face of the file whose shell is 77 (size bytes of it: a
  // shorter one is no whole face).
  int Face(const std::vector<int>& label, int size = kCdFaceSize) {
    JsCdFace rec{};
    rec.idx_shell = 77;
    return InFile(kCdClsFace, kCdFaceRevision, &rec, static_cast<size_t>(size), label);
  }
  // An entry (an integer array of four words) whose pick-path object holds
  // the label of path, on list 1 of attr.
  int Entry(int attr, const std::vector<int>& path) {
    int* label = nullptr;
    int len = 0;
    EXPECT_EQ(CdLblFromPath(static_cast<int>(path.size()), path.data(), &label, &len), 0);
    JsObjHandle lbl{-1, nullptr, 0};
    EXPECT_EQ(CdPpathCreate(0, len, label, &lbl), 0);
    JkMemFree(&label);
    const int words[4] = {lbl.idx, 0, 8, 9};
    int idx = -1;
    EXPECT_EQ(OmDocIntegerCreate(doc, bin, 0, 4, words, &idx), 0);
    JsObjHandle h{attr, nullptr, 0};
    JsObjHandle e{idx, nullptr, 0};
    EXPECT_EQ(CdAssyOwnAtAddFaceAt(bin, &h, &e, 1), 0);
    return idx;
  }
  const int32_t* Words(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<const int32_t*>(h.obj->record) : nullptr;
  }
  std::vector<int> LabelOf(int entry) {
    int count = 0;
    int* w = nullptr;
    EXPECT_EQ(CdPpathInqLbl(Words(entry)[0], &count, &w), 0);
    return w ? std::vector<int>(w, w + count + 1) : std::vector<int>{};
  }
  JsObjMsg savedUpd{};
  JsObjBin* fileBin = nullptr;
  int comp = -1;
};

const std::vector<int> kFaceLbl = {kLblFace, 5, 4, kLblNone, 0};

TEST_F(FaceRefresh, EntriesTakeTheFaceInTheComponentAndItsShell) {
  const int attr = Attr(kCdAssyOwnAtFaceAt, true, 1);
  const int face = Face(kFaceLbl);
  const int e1 = Entry(attr, {-2, comp, face});
  const int e2 = Entry(attr, {-2, comp, face});
  EXPECT_EQ(LabelOf(e1), (std::vector<int>{kLblLead, kLblFace, 5, 4, kLblNone, comp, 0}));
  JsObjBin* const target = doc->bins[kCdTargSlot];
  JsObjHandle h{attr, nullptr, 0};
  ASSERT_EQ(CdAsCtxUpdFaceIdx(bin, &h), 0);
  for (int e : {e1, e2}) {
    SCOPED_TRACE(e);
    EXPECT_EQ(Words(e)[2], face);
    EXPECT_EQ(Words(e)[3], 77);
  }
  EXPECT_EQ(doc->activeBin, bin);
  doc->bins[kCdTargSlot] = target;  // entering the component made its file the target
}

TEST_F(FaceRefresh, AFaceOfTheBinItselfNeedsNoComponent) {
  const int attr = Attr(kCdAssyOwnAtFaceAt, true, 1);
  JsCdFace rec{};
  rec.idx_shell = 66;
  JsOmAddHead fh = TestAddHead(&rec, kCdFaceSize, OmClassWord(kCdClsFace, kCdFaceRevision));
  int face = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &fh, &face), 0);
  JsObjHandle f{face, nullptr, 0};
  ASSERT_EQ(OmLblSet(&f, kFaceLbl.data()), 0);
  const int e = Entry(attr, {-2, face});
  JsObjHandle h{attr, nullptr, 0};
  ASSERT_EQ(CdAsCtxUpdFaceIdx(bin, &h), 0);
  EXPECT_EQ(Words(e)[2], face);
  EXPECT_EQ(Words(e)[3], 66);
}

TEST_F(FaceRefresh, AnEntryNamingNoFaceHasNoShell) {
  const int attr = Attr(kCdAssyOwnAtFaceAt, true, 1);
  int32_t rec[2] = {};
  const int plain = InFile(assy_test::kPlainCls, 0, rec, sizeof(rec), {});
  const int e = Entry(attr, {-2, comp, plain});
  EXPECT_EQ(LabelOf(e), (std::vector<int>{kLblLead, plain, comp, 0}));
  JsObjBin* const target = doc->bins[kCdTargSlot];
  ASSERT_EQ(CdAsCtxUpdFaceIdxAll(bin, Chain({attr})), 0);
  EXPECT_EQ(Words(e)[2], plain);
  EXPECT_EQ(Words(e)[3], -1);
  doc->bins[kCdTargSlot] = target;
}

TEST_F(FaceRefresh, UnresolvedEntriesFail) {
  const int attr = Attr(kCdAssyOwnAtFaceAt, true, 1);
  // A label whose face is gone names nothing: the entry stays as it was.
  const int gone = Face(kFaceLbl);
  const int e = Entry(attr, {-2, comp, gone});
  ASSERT_EQ(OmDocObjDelIdx(doc, fileBin, gone), 0);
  JsObjHandle h{attr, nullptr, 0};
  EXPECT_EQ(CdAsCtxUpdFaceIdx(bin, &h), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrLblEval), 1);
  EXPECT_EQ(Words(e)[2], 8);
  EXPECT_EQ(Words(e)[3], 9);
  EXPECT_EQ(doc->activeBin, bin);
  // A face whose record is cut short has no shell to give.
  JsObjBin* const target = doc->bins[kCdTargSlot];
  Face(kFaceLbl, 8);
  EXPECT_EQ(CdAsCtxUpdFaceIdx(bin, &h), 1);
  doc->bins[kCdTargSlot] = target;
  EXPECT_EQ(CdAsCtxUpdFaceIdxAll(bin, -1), 0);
}

}  // namespace
