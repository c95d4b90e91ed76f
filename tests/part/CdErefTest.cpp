// The hierarchy reference object (class 99): creation in its three forms,
// the upgrade of revision 0, drawing with its placement, override and
// target, the visit of a reference inside another's, picking, boxes, the
// small messages, the shell traversals and the bounding volumes.
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "PartFixture.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdObjDisp.h"
#include "geom/GeomBox.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "part/CdShellOps.h"
#include "part/CdEref.h"
#include "part/CdErefSlots.h"
#include "part/CdPartMsg.h"
#include "pick/CdPickRec.h"
#include "pick/CdPpath.h"
#include "settings/DbPartDispSettings.h"

namespace {

constexpr int kRec = 250;  // a recording class: answers what gAnswer says
// What a listed object answers to the pick message to say that it was hit.
// APickedObjectHandsThePickToTheStateForTheReference puts it in gAnswer; with 0 there instead, the
// pick record's test is not called.
constexpr int kPicked = 99999;

// What a recording object saw of a message.
struct Seen {
  int idx;
  int method;
  JsObjBin* bin;  // the active bin when it came
  double tx;      // the display matrix's x translation then
  int erefDisp;   // JgCdErefDisp then
  int allSub;     // JgCdDispAllSubObj then
  int transEcho;  // JgCdErefTransEcho then
  // Compares tx exactly, without a tolerance, so the placements used with whole-entry comparisons
  // must be values a double holds exactly, such as 2.0.
  bool operator==(const Seen& o) const {
    return idx == o.idx && method == o.method && bin == o.bin && tx == o.tx && erefDisp == o.erefDisp &&
           allSub == o.allSub && transEcho == o.transEcho;
  }
};
// Filled by Record in the order the messages arrive, so comparing the whole vector checks order as
// well as content. SetUp empties it; a test that loops over cases has to clear it itself.
std::vector<Seen> gSeen;
// One answer shared by all recording objects. The tests use it as an error status (7), as a pick
// hit (kPicked) or as plain success (0).
int gAnswer = 0;

// The globals are sampled here, while the message is being handled, because the reference puts
// them back before it returns and a test could no longer see them afterwards.
int Record(JsObjHandle* h, JsObjMsg* msg) {
  JsMat3 m{};
  diMatGetAct(&m);
  gSeen.push_back({h->idx, static_cast<int>(msg->method), JgOm->activeBin, m.m[0][3], JgCdErefDisp, JgCdDispAllSubObj,
                   JgCdErefTransEcho});
  return gAnswer;
}
// Method 62 of a recording object: its box is its two first words as x
// minimum and x maximum, the rest 0 to 1.
int RecBox(JsObjHandle* h, JsObjMsg* msg) {
  // The words come from Obj's w0 and w1, so Obj(kRec, -3, 0) makes an object whose box runs from
  // -3 to 0 in x.
  const auto* w = static_cast<const int32_t*>(h->obj->record);
  auto* out = reinterpret_cast<double*>(msg->arg2);
  const double b[6] = {double(w[0]), double(w[1]), 0, 1, 0, 1};
  std::memcpy(out, b, sizeof b);
  return 0;
}

// Method 23 of a recording object: no placement of its own.
int RecMat(JsObjHandle*, JsObjMsg*) { return 0; }

// The doubles of the display's override and material.
struct OverrideCall {
  int on;
  uint8_t transparency;
  uint8_t wireColor;
};
// One entry per call, in order. A drawn override must leave two: switched on with the attributes,
// then switched off.
std::vector<OverrideCall> gOverride;
std::vector<int> gMaterial;
int Override(int on, const uint8_t* surf, const JsWireAt* wire) {
  // Null attributes are recorded as 0, so a call that passes none can still be noted. Byte 35 is
  // the one the override test sets through ovrSurfAt[35].
  gOverride.push_back({on, surf ? surf[35] : uint8_t(0), wire ? wire->color : uint8_t(0)});
  return 0;
}
int Material(int tmap) {
  gMaterial.push_back(tmap);
  return 0;
}
// Traversal callback: the objects reached are noted.
std::vector<int> gShells;
// Handed to the traversals as a function pointer in the message's arg2, which is why it writes to
// a global instead of to the fixture.
int Reached(JsObjHandle* h, JsObjMsg*) {
  gShells.push_back(h->idx);
  return 0;
}

// The ident flag is cleared because the matrix is changed after being copied from the identity. It
// stays cleared for x = 0 too, so Eref's default placement is an identity by value that is not
// flagged as one.
JsMat3 Shift(double x) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = x;
  return m;
}

// Fixture for the reference tests. It makes kRec a class whose methods record what reaches them,
// and lets one bin serve both as the document's bin and as its target. Tests that need two bins,
// other display services or another target change that themselves.
class ErefTest : public PartTest {
 protected:
  // The base set-up comes first, since bin and doc are used below. The recording vectors and
  // display globals are reset here because they outlive a test.
  void SetUp() override {
    PartTest::SetUp();
    CdErefClassSetup();
    CdPpathClassSetup();
    // The 16 equals the size of the four 32-bit words that Obj stores for an object.
    OmReviseSet(kRec, nullptr, 0, 16);
    for (int m :
         {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges, kOmMethodPick, kOmMethodVisit, kOmMethodNetMsg})
      OmMethodSet(kRec, m, Record);
    OmMethodSet(kRec, kOmMethodLimits, RecBox);
    OmMethodSet(kRec, kOmMethodGetMat, RecMat);
    CdShellClassSetup();
    // Set after CdShellClassSetup, so that the recording method is the last one registered for the
    // shell's display message.
    OmMethodSet(kCdClsShell, kOmMethodDisp, Record);
    // The bin name test relies on this name: "top.prt" must be recognised as the target's own bin,
    // while "other.prt" must not.
    std::strcpy(bin->name, "top.prt");
    doc->bins[kCdTargSlot] = bin;
    // Tests overwrite entries of this global table with their doubles; TearDown puts the saved
    // copy back so that the doubles don't reach the next test.
    savedCalls_ = JgCdErefCalls;
    gSeen.clear();
    gOverride.clear();
    gMaterial.clear();
    gShells.clear();
    gAnswer = 0;
    JgCdErefDisp = 0;
    JgCdDispAllSubObj = 0;
    JgCdErefTransEcho = 0;
    DiTestReset();
    // Starts the display matrix from a known state. Several tests expect an x translation of 0
    // once the reference has finished drawing.
    diMatZero();
  }
  void TearDown() override {
    JgCdErefCalls = savedCalls_;
    DiTestReset();
    PartTest::TearDown();
  }
  // Adds an object of four words at revision 0 and gives its index, or -1 when the add fails. With
  // no bin given it goes into the fixture's bin. For kRec the first two words double as the x
  // range that RecBox answers.
  int Obj(int cls, int32_t w0 = 0, int32_t w1 = 0, JsObjBin* in = nullptr) {
    int32_t words[4] = {w0, w1, 0, 0};
    JsOmAddHead head = TestAddHead(words, sizeof(words), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, in ? in : bin, &head, &idx), 0);
    return idx;
  }
  // A shell whose face group is the group whose first member is faceGrp.
  int ShellObj(int faceGrp = -1) {
    int s = -1;
    EXPECT_EQ(CdShellCreate(-1, &s), 0);
    // The face group is written straight into the record after creation; -1 stands for a shell
    // without faces.
    static_cast<JsCdShell*>(Head(s)->record)->faceGrp = faceGrp;
    return s;
  }
  int Eref(std::vector<int> list, double x = 0.0) {
    const JsMat3 m = Shift(x);
    int out = -1;
    EXPECT_EQ(CdErefCreate(&m, static_cast<int>(list.size()), list.data(), &out), 0);
    return out;
  }
  // Points into the stored record, so writing through it changes the reference itself. Tests use
  // this to set up fields without going through a message.
  JsCdEref* E(int idx) { return static_cast<JsCdEref*>(Head(idx)->record); }
  std::vector<int> Label(int idx) {
    std::vector<int> out;
    JsObjHandle h{idx, nullptr, 0};
    // The label is a list of indices ended by a 0. A null label gives an empty vector, the same as
    // a label with no entries.
    for (const int* w = OmLblPtr(&h); w && *w; ++w) out.push_back(*w);
    return out;
  }
  // The index is looked up in the document's active bin, so a test that switches bins must make
  // the right one active before sending. The result is the method's own answer.
  int Send(int idx, int method, uintptr_t arg1 = 0, uintptr_t arg2 = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = arg1;
    m.arg2 = arg2;
    return OmDocObjMsgIdx(doc, doc->activeBin, idx, &m);
  }
  // Counts the used indices from 1 to 399 of the fixture's bin. Comparing two counts shows whether
  // a failed call left an object behind, as long as the test stays below index 400.
  int Live() {
    int n = 0;
    for (int i = 1; i < 400; ++i)
      if (OmBinObjClassIdx(bin, i) != kOmNoClass) ++n;
    return n;
  }
  JsCdErefCalls savedCalls_{};
};

TEST_F(ErefTest, ANewReferenceTakesTheDefaultsAndItsList) {
  const int a = Obj(kRec), b = Obj(kRec);
  const int e = Eref({a, b}, 3.0);
  const JsCdEref r = *E(e);
  EXPECT_EQ(Head(e)->classId, kCdClsEref);
  EXPECT_EQ(Head(e)->revision, 1);
  EXPECT_EQ(Head(e)->size, 184);
  EXPECT_EQ(StoredSize(e), 184);
  EXPECT_EQ(r.placeMat.m[0][3], 3.0);
  EXPECT_EQ(std::memcmp(r.ovrSurfAt, &JgCdSurfAt, 48), 0);
  // The surface attributes are kept in two pieces: bytes 0 to 47 in ovrSurfAt and byte 48 in
  // ovrSurfByte. Both have to be checked to cover the default.
  EXPECT_EQ(r.ovrSurfByte, reinterpret_cast<const uint8_t*>(&JgCdSurfAt)[48]);
  EXPECT_EQ(std::memcmp(&r.ovrWireAt, &JgCdWireAt, sizeof(JsWireAt)), 0);
  EXPECT_EQ(r.idxTmap, -1);
  EXPECT_EQ(r.idxPpGrp, -1);
  EXPECT_EQ(r.useAt, 0);
  EXPECT_EQ(r.binKind, kCdErefBinPart);
  EXPECT_EQ(Label(e), (std::vector<int>{a, b}));
}

// Each case breaks one argument and leaves the others usable, so the logged error belongs to that
// argument. A null matrix logs a different code from a bad count or list.
TEST_F(ErefTest, BadArgumentsAreRefusedAndLoggedWithNothingMade) {
  const JsMat3 m = JgIdentMat3;
  const int list[1] = {Obj(kRec)};
  const JsPickPath path{};
  const struct {
    const char* what;
    int (*call)(const JsMat3*, const int*, int, int*);
    int logged;
  } cases[] = {
      {"count 0", [](const JsMat3* mm, const int* l, int, int* o) { return CdErefCreate(mm, 0, l, o); }, kDbErrBadArg},
      {"count -2", [](const JsMat3* mm, const int* l, int, int* o) { return CdErefCreate(mm, -2, l, o); },
       kDbErrBadArg},
      {"no list", [](const JsMat3* mm, const int*, int, int* o) { return CdErefCreate(mm, 1, nullptr, o); },
       kDbErrBadArg},
      {"no matrix", [](const JsMat3*, const int* l, int, int* o) { return CdErefCreate(nullptr, 1, l, o); },
       kDbErrNullArg},
      {"bin count 0", [](const JsMat3* mm, const int* l, int, int* o) { return CdErefCreateBin(mm, 0, l, "x", o); },
       kDbErrBadArg},
      {"paths count 0", [](const JsMat3* mm, const int*, int, int* o) { return CdErefCreate2(mm, 0, nullptr, o); },
       kDbErrBadArg},
  };
  // Taken after the listed object was added, so that object is part of the count and a difference
  // can come only from the calls under test.
  const int before = Live();
  for (const auto& c : cases) {
    JkErrTestClear();
    // Starts at a value no call should give, so the -1 expected below proves that the failing call
    // wrote to it.
    int out = 77;
    EXPECT_EQ(c.call(&m, list, 0, &out), 1) << c.what;
    EXPECT_EQ(out, -1) << c.what;
    EXPECT_EQ(DbLoggedCount(c.logged), 1) << c.what;
    EXPECT_EQ(Live(), before) << c.what;
  }
  int out = 0;
  JkErrTestClear();
  EXPECT_EQ(CdErefCreate2(&m, 1, &path, &out), 1);  // a pick path of no words
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(Live(), before);
}

// No name selects the document's first bin and the target's own name selects the part. A different
// name is kept beside the reference as an inherited string, so it can be found again later.
TEST_F(ErefTest, TheBinNameDecidesWhereTheObjectsLive) {
  const int a = Obj(kRec);
  const struct {
    const char* name;
    uint8_t kind;
    const char* inherited;  // the kind-5 string the reference inherits, null none
  } cases[] = {
      {nullptr, kCdErefBinFirst, nullptr},
      {"top.prt", kCdErefBinPart, nullptr},
      {"other.prt", kCdErefBinNamed, "other.prt"},
  };
  for (const auto& c : cases) {
    const JsMat3 m = JgIdentMat3;
    int out = -1;
    ASSERT_EQ(CdErefCreateBin(&m, 1, &a, c.name, &out), 0);
    EXPECT_EQ(E(out)->binKind, c.kind) << (c.name ? c.name : "none");
    // The string handle starts at -1 and must still be -1 when nothing is inherited. The lookup's
    // status can't tell the two outcomes apart, since it is 0 in both.
    JsObjHandle h{out, nullptr, 0}, str{-1, nullptr, 0};
    const int found = OmBinObjGetInhSub(bin, &h, kOmClassString, kCdErefBinNameKind, &str);
    if (!c.inherited) {
      // No inherited string: the lookup succeeds and names no object.
      EXPECT_EQ(found, 0) << (c.name ? c.name : "none");
      EXPECT_EQ(str.idx, -1) << (c.name ? c.name : "none");
      continue;
    }
    ASSERT_EQ(found, 0);
    char* text = nullptr;
    ASSERT_EQ(OmObjInqString(&str, &text), 0);
    EXPECT_EQ(std::string(text), c.inherited);
  }
}

// With pick paths the label doesn't list the picked objects themselves. Each path becomes a path
// object, and the label lists those in the order given.
TEST_F(ErefTest, PickPathsBecomeObjectsOfTheReferencesGroup) {
  JsPickPath paths[2]{};
  paths[0].count = 2;
  paths[0].ent[0] = -2;
  paths[0].ent[1] = Obj(kRec);
  paths[1].count = 3;
  paths[1].ent[0] = -2;
  paths[1].ent[1] = Obj(kRec);
  paths[1].ent[2] = Obj(kRec);
  const JsMat3 m = JgIdentMat3;
  int e = -1;
  ASSERT_EQ(CdErefCreate2(&m, 2, paths, &e), 0);
  EXPECT_EQ(E(e)->binKind, kCdErefBinFirst);
  const std::vector<int> list = Label(e);
  ASSERT_EQ(list.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(OmBinObjClassIdx(bin, list[k]), kCdClsPpath);
    // For path objects made by a reference, the revision in the head carries the kind
    // kCdErefPpathKind.
    EXPECT_EQ(Head(list[k])->revision, kCdErefPpathKind);
    JsPickPath back{};
    ASSERT_EQ(CdPpathInqPpath(list[k], &back), 0);
    EXPECT_EQ(back.count, paths[k].count);
    EXPECT_EQ(back.ent[back.count - 1], paths[k].ent[paths[k].count - 1]);
  }
  const int g = E(e)->idxPpGrp;
  ASSERT_GE(g, 1);
  // idxPpGrp names the first path object, and grpNext leads from there to the second, so group and
  // label describe the same objects.
  EXPECT_EQ(g, list[0]);
  EXPECT_EQ(Head(list[0])->grpNext, list[1]);
}

// Fails the first allocation, then the second, and so on until the call gets through. Each failed
// round must give -1 and leave the object count unchanged, which covers the clean-up after every
// step of the three creation forms.
TEST_F(ErefTest, EveryFailedAllocationLeavesTheBinAsItWas) {
  const int a = Obj(kRec);
  JsPickPath path{};
  path.count = 2;
  path.ent[0] = -2;
  path.ent[1] = a;
  const struct {
    const char* what;
    int (*call)(int, const JsPickPath*, int*);
  } cases[] = {
      {"create",
       [](int x, const JsPickPath*, int* o) {
         const JsMat3 m = JgIdentMat3;
         return CdErefCreate(&m, 1, &x, o);
       }},
      {"create bin",
       [](int x, const JsPickPath*, int* o) {
         const JsMat3 m = JgIdentMat3;
         // A name other than the target's makes this form store the name string as well, so its
         // allocations are part of the walk.
         return CdErefCreateBin(&m, 1, &x, "elsewhere.prt", o);
       }},
      {"create paths",
       [](int, const JsPickPath* p, int* o) {
         const JsMat3 m = JgIdentMat3;
         return CdErefCreate2(&m, 1, p, o);
       }},
  };
  for (const auto& c : cases) {
    int n = 1;
    for (; n < 200; ++n) {
      // Counted again each round, so that a round is judged against the state it started from.
      const int before = Live();
      int out = 0;
      JkMemTestFailAt(n);
      const int st = c.call(a, &path, &out);
      JkMemTestFailAt(0);
      if (st == 0) break;
      EXPECT_EQ(out, -1) << c.what << " " << n;
      EXPECT_EQ(Live(), before) << c.what << " " << n;
    }
    // Tells a walk that ended in success from one that merely ran into the limit of 200.
    EXPECT_LT(n, 200) << c.what;
  }
}

// The old record is 104 bytes with the placement at its start. The upgrade must keep that matrix,
// grow the record to 184 bytes and fill the new fields with defaults.
TEST_F(ErefTest, ARevisionZeroRecordIsUpgraded) {
  std::vector<uint8_t> old(104, 0);
  JsMat3 m = Shift(5.0);
  // The rest of the old record is zero, so the -1 fields and the display attributes checked below
  // must have been put in by the upgrade.
  std::memcpy(old.data(), &m, sizeof m);
  JsOmAddHead h = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsEref, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
  EXPECT_EQ(StoredSize(idx), 104);
  ASSERT_EQ(CdErefRevise(0, Head(idx)), 0);
  EXPECT_EQ(Head(idx)->size, 184);
  EXPECT_EQ(Head(idx)->revision, 1);
  EXPECT_EQ(StoredSize(idx), 184);
  const JsCdEref r = *E(idx);
  EXPECT_EQ(r.placeMat.m[0][3], 5.0);
  EXPECT_EQ(std::memcmp(r.ovrSurfAt, &JgCdSurfAt, 48), 0);
  EXPECT_EQ(std::memcmp(&r.ovrWireAt, &JgCdWireAt, sizeof(JsWireAt)), 0);
  EXPECT_EQ(r.idxTmap, -1);
  EXPECT_EQ(r.idxPpGrp, -1);
  EXPECT_EQ(r.useAt, 0);
  EXPECT_EQ(r.binKind, 0);
}

TEST_F(ErefTest, AnEmptyLabelDrawsNothing) {
  const int e = Eref({Obj(kRec)});
  JsObjHandle h{e, nullptr, 0};
  ASSERT_EQ(OmLblSet(&h, nullptr), 0);
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  EXPECT_EQ(gSeen, std::vector<Seen>{});
  EXPECT_EQ(JgCdErefDisp, 0);
}

TEST_F(ErefTest, TheListIsDrawnUnderThePlacementAndTheStateComesBack) {
  const int a = Obj(kRec), s = ShellObj();
  const int e = Eref({a, s}, 2.0);
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  // While drawing, both objects see the placement (x = 2) and JgCdErefDisp at 1. JgCdDispAllSubObj
  // is 1 for the shell only, so it has to be set per listed object and not once for the whole
  // list.
  EXPECT_EQ(gSeen, (std::vector<Seen>{{a, kOmMethodDisp, bin, 2.0, 1, 0, 0}, {s, kOmMethodDisp, bin, 2.0, 1, 1, 0}}));
  JsMat3 after{};
  diMatGetAct(&after);
  EXPECT_EQ(after.m[0][3], 0.0);
  EXPECT_EQ(JgCdErefDisp, 0);
  EXPECT_EQ(JgCdDispAllSubObj, 0);
  EXPECT_EQ(doc->activeBin, bin);
}

TEST_F(ErefTest, TheOverrideAndTextureMapApplyWhileTheListIsDrawn) {
  const int a = Obj(kRec);
  const int e = Eref({a});
  JsObjHandle h{e, nullptr, 0};
  // Switches the override on. The attribute bytes changed next are arbitrary but distinct, so the
  // doubles can show that the reference's own values were passed.
  ASSERT_EQ(CdErefSetUseAt(&h), 0);
  EXPECT_EQ(E(e)->useAt, 1);
  E(e)->ovrSurfAt[35] = 40;
  E(e)->ovrWireAt.color = 9;
  E(e)->idxTmap = 6;
  JgCdErefCalls.attrOverride = Override;
  JgCdErefCalls.materialSet = Material;
  EXPECT_EQ(Send(e, kOmMethodDispFaces), 0);
  ASSERT_EQ(gOverride.size(), 2u);
  EXPECT_EQ(gOverride[0].on, 1);
  EXPECT_EQ(gOverride[0].transparency, 40);
  EXPECT_EQ(gOverride[0].wireColor, 9);
  EXPECT_EQ(gOverride[1].on, 0);
  // The texture map is set once and no second call follows the drawing, unlike the override, which
  // is switched off again.
  EXPECT_EQ(gMaterial, std::vector<int>{6});
  EXPECT_EQ(gSeen, (std::vector<Seen>{{a, kOmMethodDispFaces, bin, 0.0, 1, 0, 1}}));
  EXPECT_EQ(JgCdErefTransEcho, 0);
}

// Neither service is installed here, so a reference that needs one must answer 1 and log the
// error. The matrix, the display flag and the active bin are checked too, because the early way
// out must restore them like the normal one.
TEST_F(ErefTest, AMissingDisplayServiceFailsBeforeAnythingIsDrawn) {
  const int a = Obj(kRec);
  const struct {
    const char* what;
    uint8_t useAt;
    int tmap;
  } cases[] = {{"override", 1, -1}, {"texture map", 0, 4}};
  for (const auto& c : cases) {
    const int e = Eref({a}, 1.0);
    E(e)->useAt = c.useAt;
    E(e)->idxTmap = c.tmap;
    gSeen.clear();
    JkErrTestClear();
    EXPECT_EQ(Send(e, kOmMethodDisp), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1) << c.what;
    EXPECT_EQ(gSeen, std::vector<Seen>{}) << c.what;
    JsMat3 after{};
    diMatGetAct(&after);
    EXPECT_EQ(after.m[0][3], 0.0) << c.what;
    EXPECT_EQ(JgCdErefDisp, 0) << c.what;
    EXPECT_EQ(doc->activeBin, bin) << c.what;
  }
}

TEST_F(ErefTest, AFailingObjectIsAnsweredAndTheStateStillComesBack) {
  const int a = Obj(kRec), b = Obj(kRec);
  const int e = Eref({a, b}, 4.0);
  gAnswer = 7;
  EXPECT_EQ(Send(e, kOmMethodDisp), 7);
  // The first object's answer of 7 ends the drawing: b is never reached, and 7 comes back as the
  // reference's own answer.
  EXPECT_EQ(gSeen.size(), 1u);
  JsMat3 after{};
  diMatGetAct(&after);
  EXPECT_EQ(after.m[0][3], 0.0);
  EXPECT_EQ(JgCdErefDisp, 0);
}

// A reference in the first bin whose objects live in the target's bin
// lists there a reference back into the first bin and an object of its
// own: the inner visit hands the outer one its target back.
TEST_F(ErefTest, AReferenceInsideAnotherPutsBackTheOuterTarget) {
  // Puts a second bin in the target slot, so that "first bin" and "target's bin" are different
  // places in this test.
  ASSERT_EQ(OmBinSetTarget("asm.prt", kCdTargSlot, 0), 0);
  JsObjBin* other = doc->bins[kCdTargSlot];
  ASSERT_NE(other, bin);
  ASSERT_EQ(OmBinSetActive(0), 0);
  const int inFirst = Obj(kRec);
  // The inner reference and an object of its own, in the target's bin.
  doc->activeBin = other;
  const int own = Obj(kRec, 0, 0, other);
  const JsMat3 m = JgIdentMat3;
  int inner = -1;
  ASSERT_EQ(CdErefCreateBin(&m, 1, &inFirst, nullptr, &inner), 0);  // the document's first bin
  doc->activeBin = bin;
  const int list[2] = {inner, own};
  int outer = -1;
  ASSERT_EQ(CdErefCreate(&m, 2, list, &outer), 0);  // the target's bin
  // A copy of the target's name, to compare after the visit: the inner reference changes bins and
  // must leave bin, slot and name as the outer one had them.
  char name[256];
  std::memcpy(name, doc->targName, sizeof name);
  EXPECT_EQ(Send(outer, kOmMethodDisp), 0);
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].idx, inFirst);
  EXPECT_EQ(gSeen[0].bin, bin);
  // This is the decisive check. The object is listed after the inner reference, so it sees its own
  // bin only if the inner visit put the outer target back.
  EXPECT_EQ(gSeen[1].idx, own);
  EXPECT_EQ(gSeen[1].bin, other);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(doc->bins[kCdTargSlot], other);
  EXPECT_EQ(std::string(doc->targName), std::string(name));
  // The slot is pointed back at the fixture's bin before the other bin is unmapped, so it doesn't
  // keep a pointer to an unmapped bin.
  doc->bins[kCdTargSlot] = bin;
  OmBinUnMap(other);
}

TEST_F(ErefTest, APickedObjectHandsThePickToTheStateForTheReference) {
  const int a = Obj(kRec);
  const int e = Eref({a});
  static int sTested = 0;
  static int sLast = 0;  // the last entry of the pick path while the test runs
  // Static because the test callback is a plain function pointer and its lambda can't capture. For
  // the same reason the record is reset by assignment below.
  static JsPickRec rec{};
  rec = JsPickRec{};
  rec.test = [](JsObjHandle* h, void*) {
    sTested = h->idx;
    sLast = rec.path.count > 0 ? rec.path.ent[rec.path.count - 1] : 0;
    return 5;
  };
  sTested = 0;
  gAnswer = kPicked;
  EXPECT_EQ(Send(e, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec)), 5);
  EXPECT_EQ(sTested, e);
  // While the test runs, the path ends in the reference itself and not in the object that was hit.
  // The count of 0 afterwards shows that the entry was taken off again.
  EXPECT_EQ(sLast, e);
  EXPECT_EQ(rec.path.count, 0);
  gAnswer = 0;
  sTested = 0;
  EXPECT_EQ(Send(e, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec)), 0);
  EXPECT_EQ(sTested, 0);
}

TEST_F(ErefTest, TheBoxIsTheListsBoxesPlaced) {
  const int a = Obj(kRec, 1, 2), b = Obj(kRec, -3, 0);
  const int e = Eref({a, b}, 10.0);
  double box[6] = {};
  EXPECT_EQ(Send(e, kOmMethodLimits, 0, reinterpret_cast<uintptr_t>(box)), 0);
  // The listed boxes span 1 to 2 and -3 to 0 in x, together -3 to 2; the placement adds 10, which
  // gives 7 to 12.
  const double want[6] = {7.0, 12.0, 0, 1, 0, 1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], want[k]) << k;
  double merged[6] = {0, 20, 0, 0.5, 0, 3};
  EXPECT_EQ(Send(e, kOmMethodBox, reinterpret_cast<uintptr_t>(merged)), 0);
  // The box message widens the box it is given. In x, 0 to 20 already holds 7 to 12 and stays; y
  // grows from 0.5 to 1; z keeps its 3.
  const double want2[6] = {0, 20, 0, 1, 0, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(merged[k], want2[k]) << k;
}

TEST_F(ErefTest, TransformPlacementVariablesAndAttributes) {
  const int e = Eref({Obj(kRec)}, 1.0);
  JsMat3 t = Shift(2.5);
  EXPECT_EQ(Send(e, kOmMethodXform, reinterpret_cast<uintptr_t>(&t)), 0);
  JsMat3 got{};
  EXPECT_EQ(Send(e, kOmMethodGetMat, 0, reinterpret_cast<uintptr_t>(&got)), 0);
  // The sent transform is combined with the placement the reference already had: 1.0 + 2.5 = 3.5.
  EXPECT_EQ(got.m[0][3], 3.5);

  // A positive code writes the variable and the negated code reads it. An unknown code of either
  // sign answers 1, is itself set to 0, and leaves the texture map at 12.
  const struct {
    int32_t code;
    int32_t value;
    int answer;
    int32_t codeAfter;
    int32_t tmapAfter;
  } vars[] = {{kCdErefVarTmap, 12, 0, kCdErefVarTmap, 12},
              {-kCdErefVarTmap, 0, 0, -kCdErefVarTmap, 12},
              {30, 5, 1, 0, 12},
              {-31, 0, 1, 0, 12}};
  for (const auto& v : vars) {
    int32_t code = v.code, value = v.value;
    EXPECT_EQ(Send(e, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&value)), v.answer)
        << v.code;
    EXPECT_EQ(code, v.codeAfter) << v.code;
    EXPECT_EQ(E(e)->idxTmap, v.tmapAfter) << v.code;
    if (v.code == -kCdErefVarTmap) {
      EXPECT_EQ(value, 12);
    }
  }

  JsObjGenAt at{};
  at.dir = kJsObjGenAtWrite;
  at.validSurf = 1;
  at.surf[40] = 200;
  at.surfByte = 7;
  at.validWire = 1;
  at.wire.color = 15;
  EXPECT_EQ(Send(e, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&at)), 0);
  EXPECT_EQ(E(e)->ovrSurfAt[40], 200);
  EXPECT_EQ(E(e)->ovrSurfByte, 7);
  EXPECT_EQ(E(e)->ovrWireAt.color, 15);
  // The read request starts with both valid flags at 0, so finding them at 1 shows that the
  // reference sets them when it fills in the attributes.
  JsObjGenAt back{};
  back.dir = kJsObjGenAtRead;
  EXPECT_EQ(Send(e, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&back)), 0);
  EXPECT_EQ(back.surf[40], 200);
  EXPECT_EQ(back.surfByte, 7);
  EXPECT_EQ(back.wire.color, 15);
  EXPECT_EQ(back.validSurf, 1);
  EXPECT_EQ(back.validWire, 1);
}

TEST_F(ErefTest, TheNetworkMessageGoesToThePickPathGroup) {
  const int e = Eref({Obj(kRec)});
  EXPECT_EQ(Send(e, kOmMethodNetMsg), 0);
  EXPECT_EQ(gSeen, std::vector<Seen>{});
  const int g = Obj(kRec);
  // With the group at -1 the message above reached no object; once the field names one, the same
  // message is passed on to it.
  E(e)->idxPpGrp = g;
  EXPECT_EQ(Send(e, kOmMethodNetMsg), 0);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].idx, g);
}

TEST_F(ErefTest, TheGroupWalkVisitsTheListedComponents) {
  OmReviseSet(kCdClsComp, nullptr, 0, 16);
  OmMethodSet(kCdClsComp, kOmMethodVisit, Record);
  // The kRec object records visits too, so it would show up in gSeen if the walk didn't pass over
  // objects that aren't components.
  const int c = Obj(kCdClsComp), other = Obj(kRec);
  const int e = Eref({other, c});
  static std::vector<std::string> sCalls;
  static int sPre = 0;
  sCalls.clear();
  JsCdPartPickTrav walk{};
  walk.pre = [](JsCdPartPickTrav* w, JsObjHandle*) {
    sCalls.push_back("pre " + std::to_string(w->path.count));
    return sPre;
  };
  walk.post = [](JsCdPartPickTrav* w, JsObjHandle*) {
    sCalls.push_back("post " + std::to_string(w->path.count));
    return 0;
  };
  const struct {
    int pre;
    int answer;
    size_t visited;
  } cases[] = {{0, 0, 1}, {1, 0, 0}, {-1, -1, 0}};
  // The pre callback steers the walk: 0 visits the components, 1 skips them and still answers 0,
  // -1 skips them and is answered. The post callback runs in all three cases, with the reference
  // still on the path, and the path is empty at the end.
  for (const auto& k : cases) {
    sPre = k.pre;
    sCalls.clear();
    gSeen.clear();
    EXPECT_EQ(Send(e, kOmMethodVisit, reinterpret_cast<uintptr_t>(&walk)), k.answer) << k.pre;
    EXPECT_EQ(gSeen.size(), k.visited) << k.pre;
    if (k.visited) {
      EXPECT_EQ(gSeen[0].idx, c);
    }
    EXPECT_EQ(sCalls, (std::vector<std::string>{"pre 1", "post 1"})) << k.pre;
    EXPECT_EQ(walk.path.count, 0) << k.pre;
  }
}

// The listed object answers 0 throughout, so nothing in the list reports a hit. In pick modes 1
// and 2 the reference is then tested itself; in modes 0 and 8 it isn't.
TEST_F(ErefTest, AnAreaPickThatMovedNoCounterPicksTheReference) {
  const int e = Eref({Obj(kRec)});
  static int sTested = 0;
  JsPickRec rec{};
  rec.test = [](JsObjHandle* h, void*) {
    sTested = h->idx;
    return 3;
  };
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  const struct {
    int pickMode;
    int answer, tested;
  } cases[] = {{1, 3, e}, {2, 3, e}, {0, 0, 0}, {8, 0, 0}};
  for (const auto& c : cases) {
    pv->pickMode = c.pickMode;
    sTested = 0;
    EXPECT_EQ(Send(e, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec)), c.answer) << c.pickMode;
    EXPECT_EQ(sTested, c.tested) << c.pickMode;
  }
  // The display variables are shared, so the mode goes back to 0 for the tests that follow.
  pv->pickMode = 0;
}

TEST_F(ErefTest, ACopyMapsItsPickPathsAndGroup) {
  JsPickPath paths[1]{};
  paths[0].count = 2;
  paths[0].ent[0] = -2;
  paths[0].ent[1] = Obj(kRec);
  const JsMat3 m = JgIdentMat3;
  int e = -1;
  ASSERT_EQ(CdErefCreate2(&m, 1, paths, &e), 0);
  E(e)->idxTmap = 0;
  const std::vector<int> before = Label(e);
  int copy = -1;
  ASSERT_EQ(OmCopyData(0, e, 0, &copy), 0);
  ASSERT_GE(copy, 1);
  ASSERT_NE(copy, e);
  const std::vector<int> after = Label(copy);
  ASSERT_EQ(after.size(), 1u);
  // The copy must own a path object of its own, and its group field must follow to that new
  // object. If it still held the old index, copy and original would share a group.
  EXPECT_NE(after[0], before[0]);
  EXPECT_EQ(OmBinObjClassIdx(bin, after[0]), kCdClsPpath);
  EXPECT_EQ(E(copy)->idxPpGrp, after[0]);
  EXPECT_EQ(Label(e), before);
}

TEST_F(ErefTest, TheUpdatePathMessagePushesThePlacement) {
  const int e = Eref({Obj(kRec)}, 6.0);
  EXPECT_EQ(Send(e, kOmMethodUpdPath), 0);
  JsMat3 now{};
  diMatGetAct(&now);
  EXPECT_EQ(now.m[0][3], 6.0);
  // Unlike the drawing messages, this one leaves its matrix on the stack, hence a depth of 1. The
  // reset in TearDown removes it.
  EXPECT_EQ(DiTestMatDepth(), 1);
}

TEST_F(ErefTest, TheDumpNamesTheClassAndItsFields) {
  const int a = Obj(kRec);
  const int e = Eref({a});
  E(e)->ovrWireAt = JsWireAt{1, 2, 3, 4};
  E(e)->binKind = kCdErefBinFirst;
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, e, m); });
  const std::string fields = "Eref (" + std::to_string(e) +
                             ")\nidx_tmap = -1\nidx_pp_grp = -1\nuse_at : 0\nbin_kind : 1\n"
                             "ovr_wire_at : 1, 2, 3, 4\n";
  // Only the start of the dump is compared, up to the wire attributes; what follows may vary
  // without failing the test.
  EXPECT_EQ(text.substr(0, fields.size()), fields);
}

TEST_F(ErefTest, TheClassNameIsEref) {
  const int e = Eref({Obj(kRec)});
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, e, &m), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.arg2)), "Eref");
}

TEST_F(ErefTest, TheShellTraversalsReachOnlyTheListedShells) {
  // The listed shell has one face (of no topology: no edges); the other
  // listed object is no shell and is passed over.
  const int fa = Obj(kRec);
  const int s = ShellObj(fa), a = Obj(kRec);
  const int e = Eref({a, s});
  JsObjMsg visit;
  JsObjMsgInit(&visit, kOmMethodTrav);
  visit.arg2 = reinterpret_cast<uintptr_t>(&Reached);
  JsObjHandle h{e, nullptr, 0};
  EXPECT_EQ(CdErefTravFaces(&h, &visit), 0);
  // The traversal reports the face in the shell's group, not the shell that is listed.
  EXPECT_EQ(gShells, std::vector<int>{fa});
  gShells.clear();
  EXPECT_EQ(CdErefTravEdges(&h, &visit), 0);
  EXPECT_EQ(gShells, std::vector<int>{});
  gShells.clear();
  JsObjHandle notEref{a, nullptr, 0};
  EXPECT_EQ(CdErefTravFaces(&notEref, &visit), 0);
  EXPECT_EQ(CdErefTravEdges(&notEref, &visit), 0);
  EXPECT_EQ(gShells, std::vector<int>{});
  // A listed shell whose record is cut short cannot be walked: 1.
  const int cut = Obj(kCdClsShell);
  const int bad = Eref({cut});
  JsObjHandle bh{bad, nullptr, 0};
  EXPECT_EQ(CdErefTravEdges(&bh, &visit), 1);
  EXPECT_EQ(doc->activeBin, bin);
}

TEST_F(ErefTest, EachShellWithFacesGetsAPathAndAVolume) {
  JsTargObj targ{};
  std::strcpy(targ.fileName, "top.prt");
  targ.cls = kCdClsPart;
  // The target is this case's local: put back on every way out, a failed
  // assertion's included, so that no later case reads it.
  struct TargBack {
    JsTargObj* saved = JgTargObj;
    ~TargBack() { JgTargObj = saved; }
  } back;
  JgTargObj = &targ;
  // Two faces in the first shell's group, none in the second's.
  int field = -1;
  // The two faces have separate x ranges, 0 to 1 and 2 to 3.
  const int f1 = Obj(kRec, 0, 1), f2 = Obj(kRec, 2, 3);
  const int s1 = ShellObj(f1);
  for (int f : {f1, f2}) {
    JsObjHandle owner{s1, nullptr, 0}, member{f, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &member, &field), 0);
  }
  // Stored after the loop because adding members works on the local field; this replaces the
  // provisional f1 that ShellObj wrote.
  static_cast<JsCdShell*>(Head(s1)->record)->faceGrp = field;
  const int s2 = ShellObj();
  const int e = Eref({s1, s2});
  JsCdErefHier out{};
  // The caller's path already has one entry. The result is that prefix with the shell's index
  // added, (-2, s1); the reference's own index isn't put in between.
  out.path.count = 1;
  out.path.ent[0] = -2;
  ASSERT_EQ(JkListMk(2, sizeof(JsPickPath), 4, 4, 0, &out.paths), 0);
  ASSERT_EQ(JkListMk(2, sizeof(JsHierBndVol*), 4, 4, 0, &out.volumes), 0);
  JsObjHandle h{e, nullptr, 0};
  EXPECT_EQ(CdErefHierFace(&h, &out), 0);
  ASSERT_EQ(out.paths->count, 1);
  ASSERT_EQ(out.volumes->count, 1);
  JsPickPath p{};
  ASSERT_EQ(JkListGet(out.paths, 0, &p), 0);
  EXPECT_EQ(p.count, 2);
  EXPECT_EQ(p.ent[0], -2);
  EXPECT_EQ(p.ent[1], s1);
  JsHierBndVol* vol = nullptr;
  ASSERT_EQ(JkListGet(out.volumes, 0, &vol), 0);
  int leaves = 0;
  // Walks the volume tree without recursion: down to the first child where there is one, otherwise
  // on to the next node. The two leaves match the two faces.
  for (JsHierBndVol* n = vol; n; n = n->nchild ? n->child : JkHierBndVolNxt(n))
    if (n->nchild == 0) ++leaves;
  EXPECT_EQ(leaves, 2);
  // The list holds only a pointer to the volume, so the volume is deleted by its own call before
  // the lists are.
  JkHierBndVolDel(&vol);
  JkListDel(&out.paths);
  JkListDel(&out.volumes);
  EXPECT_EQ(doc->activeBin, bin);
}

}  // namespace
