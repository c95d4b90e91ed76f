// The persistent pick path (class 82) and the name block of a path.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblPath.h"
#include "feature/CdLblWords.h"
#include "feature/CdObjGeneric.h"
#include "feature/LblMgr.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "access/CdPathName.h"
#include "access/CdTargName.h"
#include "pick/CdPickState.h"
#include "pick/CdPpath.h"

namespace {

constexpr int kStepClass = 250;  // a class whose objects move the display when entered
constexpr int kUpdPath = 24;
int gPicked = 0;

// Entering a step object pushes a shift along x by its index.
int StepEnter(JsObjHandle* h, JsObjMsg*) {
  JsMat3 m = JgIdentMat3;
  // The matrix is no longer the identity, so the flag must go; code that relies on the flag would
  // otherwise pass over the shift.
  m.ident = 0;
  // Shifts add up along a path: entering objects 3 and 4 gives 7, so the final x shift tells which
  // steps were entered.
  m.m[0][3] = h->idx;
  return diMatPush(&m);
}
int StepPick(JsObjHandle* h, JsObjMsg*) {
  gPicked = h->idx;
  return 0;
}

// A stand-in label code: a path is "a label" when its second word is -900.
int FakeIsValid(const int* w) { return w[0] == -900; }

// Each test gets a fresh document. The path message and the label calls are globals, so they are
// saved in SetUp and put back in TearDown.
class Ppath : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdPpathClassSetup();
    OmMethodSet(kStepClass, kUpdPath, StepEnter);
    OmMethodSet(kStepClass, 25, StepPick);
    savedMsg = JgCdUpdPathMsg;
    // The message sent on entering an object is given the method number that StepEnter is
    // registered under; otherwise no step would push its shift.
    JsObjMsgInit(&JgCdUpdPathMsg, kUpdPath);
    savedLbl = JgDbLblCalls;
    // With no label calls set, words are taken as plain paths. A test that needs labels puts its
    // own calls in.
    JgDbLblCalls = JsDbLblCalls{};
    diMatZero();
    JkErrTestClear();
  }
  void TearDown() override {
    JgDbLblCalls = savedLbl;
    JgCdUpdPathMsg = savedMsg;
    JgOm = nullptr;
    OmDocFree(&doc);
    diMatZero();
  }
  // A one-word object of cls (a step unless told).
  int Step(int cls = kStepClass) {
    int32_t rec = 0;
    JsOmAddHead head{};
    head.record = &rec;
    head.reqIdx = -1;
    head.size = 4;
    head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  JsObjHandle Make(std::vector<int> words, uint8_t kind = 0) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdPpathCreate(kind, static_cast<int>(words.size()), words.data(), &h), 0);
    return h;
  }
  // The handle is a copy, so looking up its object leaves the caller's handle as it was. The size
  // is in bytes: 16 bytes give four words, the closing 0 among them.
  std::vector<int> Stored(JsObjHandle h) {
    EXPECT_EQ(OmUpdHandle(&h), 0);
    const int* w = static_cast<const int*>(h.obj->record);
    return std::vector<int>(w, w + h.obj->size / 4);
  }
  JsOmObj* Head(JsObjHandle h) { return OmUpdHandle(&h) == 0 ? h.obj : nullptr; }
  int Send(JsObjHandle h, uint32_t method, const void* a1, const void* a2) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    // The arguments travel as plain addresses with const dropped, so a method can write its answer
    // back through them, as the variable message does with its code.
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsg(doc, bin, &h, &m);
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsObjMsg savedMsg{};
  JsDbLblCalls savedLbl{};
};

constexpr int kFaceClass = 251;  // entities that answer label searches; entering one does nothing
const std::vector<int> kFaceLbl = {kLblFace, 5, 4, kLblNone, 0};
// It differs from kFaceLbl only in the third word, 2 against 4, so an exact search for kFaceLbl
// misses it and an inexact one can take it.
const std::vector<int> kNearLbl = {kLblFace, 5, 2, kLblNone, 0};

// Pick paths whose labels the label code itself converts.
class PpathLabel : public Ppath {
 protected:
  void SetUp() override {
    // The base goes first because it makes the document and empties the label calls that are
    // filled in below.
    Ppath::SetUp();
    OmMethodSet(kFaceClass, kOmMethodLblMatch, CdObjLblMatchLog);
    OmMethodSet(kFaceClass, kUpdPath, [](JsObjHandle*, JsObjMsg*) { return 0; });
    LblMgrInit();
    JgDbLblCalls = JsDbLblCalls{IsValidLbl, CdLblFromPath, CdLblToPath, CdLblToPathUtil};
    savedFtr = JgFtrIndex;
    savedExact = JgExactMatch;
    JgFtrIndex = -1;
    JgExactMatch = 0;
  }
  void TearDown() override {
    // The label manager is shut down while the document still exists, since the base TearDown
    // frees it.
    LblMgrExit();
    JgInexactLastFtr = 0;
    JgFtrIndex = savedFtr;
    JgExactMatch = savedExact;
    Ppath::TearDown();
  }
  int savedFtr = 0;
  int savedExact = 0;
  // An entity labelled label.
  int Face(const std::vector<int>& label) {
    const int idx = Step(kFaceClass);
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmLblSet(&h, label.data()), 0);
    return idx;
  }
};

TEST_F(Ppath, CreateAppendsTheTerminatorOnlyWhenTheWordsLackIt) {
  const JsObjHandle a = Make({-2, 5, 7}, 252);
  // Three words become four with the closing 0. The second path already ends in 0 and stays at
  // three words.
  EXPECT_EQ(Stored(a), (std::vector<int>{-2, 5, 7, 0}));
  EXPECT_EQ(Head(a)->classId, 82);
  EXPECT_EQ(Head(a)->revision, 252);  // the kind
  EXPECT_EQ(Head(a)->flags, 0);
  const JsObjHandle b = Make({-2, 5, 0});
  EXPECT_EQ(Stored(b), (std::vector<int>{-2, 5, 0}));
}

TEST_F(Ppath, CreateRefusesAnEmptyPathWithError56) {
  const int w[1] = {3};
  JsObjHandle h{-1, nullptr, 0};
  // A count of 0 or below is refused like missing words, and the handle keeps its -1.
  for (int count : {0, -1}) {
    JkErrTestClear();
    EXPECT_EQ(CdPpathCreate(0, count, w, &h), 1);
    EXPECT_EQ(DbLoggedCount(56), 1);
  }
  JkErrTestClear();
  EXPECT_EQ(CdPpathCreate(0, 1, nullptr, &h), 1);
  EXPECT_EQ(DbLoggedCount(56), 1);
  EXPECT_EQ(h.idx, -1);
}

TEST_F(Ppath, PersistentMeansLongOrStartingALabel) {
  std::vector<int> words(201, 3);
  // Past 200 words the answer is 1 from the count alone, which is why the null pointer below is
  // accepted. At 200 the words are still judged.
  EXPECT_EQ(CdPpathIsPersistent(201, words.data()), 1);  // not even looked at
  EXPECT_EQ(CdPpathIsPersistent(201, nullptr), 1);
  EXPECT_EQ(CdPpathIsPersistent(1, words.data()), 0);
  EXPECT_EQ(CdPpathIsPersistent(200, words.data()), 0);
  JgDbLblCalls.isValid = FakeIsValid;
  const int lbl[3] = {-2, -900, 4};
  // The label check is given the words from the second one on, so FakeIsValid sees -900 first and
  // the lead word -2 is skipped.
  EXPECT_EQ(CdPpathIsPersistent(3, lbl), 1);
  EXPECT_EQ(CdPpathIsPersistent(2, words.data()), 0);
}

TEST_F(Ppath, InqPpathCopiesAPathAndRefusesALabel) {
  const JsObjHandle a = Make({-2, 5, 7});
  JsPickPath p{};
  ASSERT_EQ(CdPpathInqPpath(a.idx, &p), 0);
  // Four words are stored, but the closing 0 is not counted.
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.ent[2], 7);
  JgDbLblCalls.isValid = FakeIsValid;
  const JsObjHandle l = Make({-2, -900, 4});
  // The 99 shows that a refused call leaves the caller's path alone.
  p.count = 99;
  JkErrTestClear();
  EXPECT_EQ(CdPpathInqPpath(l.idx, &p), 1);
  EXPECT_EQ(DbLoggedCount(56), 1);
  EXPECT_EQ(p.count, 99);
  // Another class is refused.
  EXPECT_EQ(CdPpathInqPpath(Step(), &p), 1);
}

TEST_F(Ppath, InqLblGivesTheLengthAndTheWordsInPlace) {
  const JsObjHandle a = Make({-2, 5, 7});
  int count = 0;
  int* w = nullptr;
  ASSERT_EQ(CdPpathInqLbl(a.idx, &count, &w), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(w[1], 5);
  // The pointer leads into the record itself, so the closing 0 can be read just past the count.
  // The pointer must not be kept across a change of the path.
  EXPECT_EQ(w[3], 0);
  ASSERT_EQ(CdPpathInqLblBin(bin, a.idx, &count, &w), 0);
  EXPECT_EQ(CdPpathInqLbl(Step(), &count, &w), 1);
}

TEST_F(Ppath, UpdPntTwiceKeepsOneMarkerWithTheSecondPoint) {
  const JsObjHandle a = Make({-2, 5});
  const JsPoint pts[2] = {{1, 2, 3}, {4.5, 5, 6}};
  // The cursor starts at point 0 of 2. Each update takes the point at pos and moves pos on by one,
  // until pos reaches the count.
  JsPpathPntCursor c{0, 2, pts};
  JsObjHandle h = a;
  ASSERT_EQ(CdPpathUpdPnt(&h, &c), 0);
  EXPECT_EQ(c.pos, 1);
  ASSERT_EQ(CdPpathUpdPnt(&h, &c), 0);
  EXPECT_EQ(c.pos, 2);
  const std::vector<int> w = Stored(a);
  // Two path words, the -78 marker, three coordinates and the closing 0 make seven. A second
  // marker would have made eleven, so the second point replaced the first.
  ASSERT_EQ(w.size(), 7u);
  EXPECT_EQ(w[2], -78);
  float f[3];
  // The coordinates lie in the int words as the bits of floats, so they are copied out and not
  // converted.
  std::memcpy(f, &w[3], sizeof(f));
  EXPECT_EQ(f[0], 4.5f);
  EXPECT_EQ(f[2], 6.0f);
  EXPECT_EQ(w[6], 0);
  // A new path has no flags set, so both low bits come from the point update.
  EXPECT_EQ(Head(a)->flags & 0x3, 0x3);
  // A spent cursor changes nothing.
  EXPECT_EQ(CdPpathUpdPnt(&h, &c), 0);
  EXPECT_EQ(Stored(a).size(), 7u);
}

TEST_F(Ppath, ToRootPrependsTheNamedPrefixOnceOnly) {
  const JsObjHandle a = Make({-1, 5});
  JsObjHandle h = a;
  // A path led by -1 starts at the target, so it needs the prefix that leads to it from the root.
  ASSERT_EQ(CdPpathToRoot(&h, "abcd"), 0);
  // -2, -12, two name words ("abc", "d"), the old words and the terminator.
  EXPECT_EQ(Stored(a), (std::vector<int>{-2, -12, 2, 97 + 98 * 1000 + 99 * 1000000, 100, -1, 5, 0}));
  char name[256] = {};
  const JsObjHandle b = Make({-2, -12, 2, 97 + 98 * 1000 + 99 * 1000000, 100, 5});
  ASSERT_EQ(CdPpathInqName(b.idx, name), 0);
  EXPECT_STREQ(name, "abcd");
  // A path that has its prefix is left.
  const std::vector<int> before = Stored(a);
  ASSERT_EQ(CdPpathToRoot(&h, "other"), 0);
  EXPECT_EQ(Stored(a), before);
  const JsObjHandle c = Make({-2, 5});
  JsObjHandle hc = c;
  // The leading -2 alone is enough for a path to be left as it is; this one has no name block and
  // still gets none.
  ASSERT_EQ(CdPpathToRoot(&hc, "x"), 0);
  EXPECT_EQ(Stored(c), (std::vector<int>{-2, 5, 0}));
}

TEST_F(Ppath, InqNameFallsBackToTheAttachedString) {
  const JsObjHandle a = Make({-2, 5});
  int s = -1;
  ASSERT_EQ(OmStringCreate("kept", 0, &s), 0);
  JsObjHandle owner = a;
  JsObjHandle str{s, nullptr, 0};
  // The string is attached to the path as an object of its own, and is read only because the words
  // hold no name block.
  ASSERT_EQ(OmDocObjInherit(doc, bin, &owner, &str), 0);
  char name[256] = "junk";
  ASSERT_EQ(CdPpathInqName(a.idx, name), 0);
  EXPECT_STREQ(name, "kept");
  const JsObjHandle b = Make({-2, 6});
  ASSERT_EQ(CdPpathInqName(b.idx, name), 0);
  // With neither a name block nor a string the call still succeeds and writes an empty name over
  // the old text.
  EXPECT_STREQ(name, "");
}

TEST_F(Ppath, UpdUidCountsOrReplacesTheMarkedIdentifiers) {
  // An identifier is the three words after a -16. Two of the three here are {1, 2, 3}; the loose 9
  // between them belongs to none and must stay.
  const JsObjHandle a = Make({-2, -16, 1, 2, 3, 9, -16, 1, 2, 3, -16, 1, 2, 4});
  const JsUid from{1, 2, 3}, to{7, 8, 9};
  JsObjHandle h = a;
  int count = 0;
  // Passing a count asks for the matches only. With a null count, as below, the matching
  // identifiers are rewritten.
  ASSERT_EQ(CdPpathUpdUid(&h, &from, &to, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Stored(a)[2], 1);  // counting changes nothing
  ASSERT_EQ(CdPpathUpdUid(&h, &from, &to, nullptr), 0);
  EXPECT_EQ(Stored(a), (std::vector<int>{-2, -16, 7, 8, 9, 9, -16, 7, 8, 9, -16, 1, 2, 4, 0}));
}

TEST_F(Ppath, EvalXformGivesThePlacementOfThePathAndRestoresTheDisplay) {
  const int s1 = Step();
  const int s2 = Step();
  const JsObjHandle a = Make({-2, s1, s2});
  JsObjHandle h = a;
  JsMat3 keep = JgIdentMat3;
  keep.ident = 0;
  keep.m[1][3] = 42;
  // Walking the path changes the display matrix, so a matrix with a shift of 42 is set first to
  // show that it comes back.
  diMatSetAct(&keep);
  JsMat3 out{};
  ASSERT_EQ(CdPpathEvalXform(&h, 0, &out), 0);
  // Each step pushed its own index along x, so the sum proves that both were entered.
  EXPECT_EQ(out.m[0][3], s1 + s2);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->curMat.m[1][3], 42.0);
  EXPECT_EQ(doc->activeBin, bin);
  // A path that cannot be activated: error 55, the output untouched.
  const JsObjHandle bad = Make({-6, s1});
  JsObjHandle hb = bad;
  out.m[0][3] = -7;
  JkErrTestClear();
  EXPECT_EQ(CdPpathEvalXform(&hb, 0, &out), 1);
  EXPECT_EQ(DbLoggedCount(55), 1);
  EXPECT_EQ(out.m[0][3], -7.0);
}

TEST_F(PpathLabel, EvalXformOfALabelConvertsItFirst) {
  const int s1 = Step();
  const int s2 = Step();
  const int face = Face(kFaceLbl);
  // A label holds the entity's own label first, ended by kLblNone, then the components and the
  // closing 0. As a path the entity moves to the end: {-2, s1, s2, face}.
  const std::vector<int> label = {kLblLead, kLblFace, 5, 4, kLblNone, s1, s2, 0};
  JsObjHandle h = Make(label);
  JsMat3 out{};
  ASSERT_EQ(CdPpathEvalXform(&h, 1, &out), 0);
  // Entering the face pushes nothing, so only the two steps add to the shift.
  EXPECT_EQ(out.m[0][3], s1 + s2);
  EXPECT_EQ(Stored(h), label);  // the record stays a label
  EXPECT_EQ(doc->activeBin, bin);
  // Read as a path it cannot be activated.
  JkErrTestClear();
  EXPECT_EQ(CdPpathEvalXform(&h, 0, &out), 1);
  EXPECT_EQ(DbLoggedCount(55), 1);
  // Its entity gone, the label names nothing.
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, face), 0);
  out.m[0][3] = -7;
  EXPECT_EQ(CdPpathEvalXform(&h, 1, &out), 1);
  // The log was not cleared after the failure above, so this second one brings the count to 2.
  EXPECT_EQ(DbLoggedCount(55), 2);
  EXPECT_EQ(out.m[0][3], -7.0);
}

TEST_F(Ppath, ProcIdxOfTheLastObject) {
  const int s1 = Step();
  const int s2 = Step();
  const JsObjHandle a = Make({-2, s1, s2});
  JsObjHandle h = a;
  const int v = 31;
  ASSERT_EQ(CdPpathSetProcIdx(&h, &v), 0);
  // 31 is nonzero so that it cannot be mistaken for the 0 that a handle of another class gives.
  EXPECT_EQ(CdPpathGetProcIdx(&h), 31);
  JsObjHandle step{s1, nullptr, 0};
  EXPECT_EQ(CdPpathGetProcIdx(&step), 0);  // not a pick path
}

TEST_F(Ppath, PickGoesToTheEntityTheLastWordNames) {
  const int s1 = Step();
  const int s2 = Step();
  const JsObjHandle a = Make({-2, s1, s2});
  gPicked = 0;
  ASSERT_EQ(Send(a, 25, nullptr, nullptr), 0);
  // The steps before the last are only entered on the way; the pick message itself goes to s2.
  EXPECT_EQ(gPicked, s2);
}

TEST_F(Ppath, VariablesReadAndReplaceThePath) {
  const JsObjHandle a = Make({-2, 5});
  // The sign gives the direction: -83 copies the path out and 83 stores the caller's path.
  int32_t code = -83;
  JsPickPath p{};
  ASSERT_EQ(Send(a, 27, &code, &p), 0);
  EXPECT_EQ(p.count, 2);
  EXPECT_EQ(p.ent[1], 5);
  p.count = 3;
  p.ent[2] = 8;
  code = 83;
  ASSERT_EQ(Send(a, 27, &code, &p), 0);
  // The longer path replaces the record and gets its closing 0 anew, though p holds just three
  // words.
  EXPECT_EQ(Stored(a), (std::vector<int>{-2, 5, 8, 0}));
  code = 12;
  ASSERT_EQ(Send(a, 27, &code, &p), 0);
  // A code the class does not know still returns 0. The code set to 0 is how the sender learns
  // that nothing answered.
  EXPECT_EQ(code, 0);
}

TEST_F(PpathLabel, APathBecomesALabelAndBackAndActivates) {
  const int s1 = Step();
  const int s2 = Step();
  const int face = Face(kFaceLbl);
  const JsObjHandle p = Make({-2, s1, s2, face});
  // A flag of 0 turns the path into a label and 1 turns it back.
  int flag = 0;
  ASSERT_EQ(Send(p, 49, &flag, nullptr), 0);
  EXPECT_EQ(Stored(p), (std::vector<int>{kLblLead, kLblFace, 5, 4, kLblNone, s1, s2, 0}));
  // Seven is the number of words without the closing 0. That is far below the length limit, so the
  // answer comes from the label check.
  EXPECT_EQ(CdPpathIsPersistent(7, Stored(p).data()), 1);
  flag = 1;
  ASSERT_EQ(Send(p, 49, &flag, nullptr), 0);
  EXPECT_EQ(Stored(p), (std::vector<int>{-2, s1, s2, face, 0}));
  // The bit marks a path found by an inexact match; here the label matched exactly.
  EXPECT_EQ(Head(p)->flags & 0x20, 0);
  // The path it became is read and activated as it stands.
  JsPickPath read{};
  ASSERT_EQ(CdPpathInqPpath(p.idx, &read), 0);
  EXPECT_EQ(read.count, 4);
  gPicked = 0;
  OmMethodSet(kFaceClass, 25, StepPick);
  ASSERT_EQ(Send(p, 25, nullptr, nullptr), 0);
  EXPECT_EQ(gPicked, face);
}

// The conversion enters the components to reach the entity's bin and puts
// the bin and the display matrix back, also when a component refuses.
TEST_F(PpathLabel, TheConversionLeavesTheBinAndMatrixAsTheyWere) {
  constexpr int kRefuseClass = 252;  // entering one fails
  OmMethodSet(kRefuseClass, kUpdPath, [](JsObjHandle*, JsObjMsg*) { return 1; });
  const int s1 = Step();
  const int face = Face(kFaceLbl);
  const int refuses = Step(kRefuseClass);
  JsMat3 before = JgIdentMat3;
  before.ident = 0;
  before.m[2][3] = 5;
  // The shift of 5 along z makes the matrix differ from the identity, so a conversion that merely
  // reset the display would be noticed.
  diMatSetAct(&before);
  const auto same = [&] {
    JsMat3 now{};
    EXPECT_EQ(diMatGetAct(&now), 0);
    EXPECT_EQ(now.ident, 0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(now.m[i][j], before.m[i][j]) << i << " " << j;
    EXPECT_EQ(doc->activeBin, bin);
  };
  int path[kLblPathMax] = {};
  int count = 0;
  const int label[] = {kLblLead, kLblFace, 5, 4, kLblNone, s1, 0};
  ASSERT_EQ(CdLblToPath(label, &count, path), 0);
  EXPECT_EQ(std::vector<int>(path, path + count), (std::vector<int>{-2, s1, face}));
  same();
  // s1 is entered before the refusing object fails, so there is a pushed matrix to undo when the
  // conversion gives up.
  const int refused[] = {kLblLead, kLblFace, 5, 4, kLblNone, s1, refuses, 0};
  // Marker values: a failed conversion must leave both the path and the count as they were.
  path[0] = 42;
  count = 9;
  JkErrTestClear();
  EXPECT_EQ(CdLblToPath(refused, &count, path), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrLblEval), 1);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(path[0], 42);
  same();
  // The refusing object is in the middle, so the face after it is never reached and its label
  // cannot be read.
  const int words[] = {-2, s1, refuses, face};
  int* made = nullptr;
  int len = -1;
  EXPECT_EQ(CdLblFromPath(4, words, &made, &len), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrLblEval), 2);
  EXPECT_EQ(made, nullptr);
  // Unlike the other direction, a failure here does write the length: it goes from -1 to 0, with
  // no words made.
  EXPECT_EQ(len, 0);
  same();
}

TEST_F(PpathLabel, AFailedLabelToPathConversionKeepsTheLabel) {
  const int gone = Face(kFaceLbl);
  const std::vector<int> label = {kLblLead, kLblFace, 5, 4, kLblNone, 0};
  const JsObjHandle l = Make(label);
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, gone), 0);
  int flag = 1;
  int32_t arr[4] = {};
  // The list has room for four entries and starts with a count of 1, so the first object goes into
  // arr[1].
  JsOmList list{4, 1, arr};
  EXPECT_EQ(Send(l, 49, &flag, &list), 1);
  EXPECT_EQ(Stored(l), label);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(arr[1], -l.idx);  // the object is listed for the second try
  // Without a list there is no second try; with one, a near label is taken
  // on the second try and the object says so.
  const int near = Face(kNearLbl);
  EXPECT_EQ(Send(l, 49, &flag, nullptr), 1);
  EXPECT_EQ(Stored(l), label);
  // The list already holds -l.idx from the failed send, which makes this the second try. The near
  // face is accepted although its third label word is 2 and not 4.
  ASSERT_EQ(Send(l, 49, &flag, &list), 0);
  EXPECT_EQ(Stored(l), (std::vector<int>{-2, near, 0}));
  EXPECT_EQ(Head(l)->flags & 0x20, 0x20);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(arr[2], -l.idx);
}

TEST(PathName, PacksThreeBytesAWordInBase1000) {
  int words[8] = {};
  int count = 1;
  ASSERT_EQ(CdPathAddName(&count, words, "abcd"), 0);
  // The block begins with the number of name words and does not include the -12 that marks it in a
  // path. "abcd" takes one length word and two name words, so count goes from 1 to 4.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(words[1], 2);
  EXPECT_EQ(words[2], 97 + 98 * 1000 + 99 * 1000 * 1000);
  EXPECT_EQ(words[3], 100);
  int pos = 1;
  char text[256] = {};
  ASSERT_EQ(CdPathGetName(&pos, words, text), 0);
  EXPECT_STREQ(text, "abcd");
  EXPECT_EQ(pos, 4);
  // This is the number of name words alone, without the length word: three bytes fill one word and
  // an empty name needs none.
  EXPECT_EQ(CdPathNameLen("abc"), 1);
  EXPECT_EQ(CdPathNameLen(""), 0);
  // A name block that cannot be one is refused.
  const int bad[3] = {-3, 0, 0};
  pos = 0;
  EXPECT_EQ(CdPathGetName(&pos, bad, text), 1);
  EXPECT_EQ(pos, 0);
  // Within the path's count: a block running past it is refused.
  const struct {
    // The block fills words 1 to 3, so a count of 4 holds it and 3 does not. A refused read leaves
    // pos where it was.
    int pos, count, status, after;
  } within[] = {{1, 4, 0, 4}, {1, 3, 1, 1}, {1, 1, 1, 1}, {-1, 4, 1, -1}, {4, 4, 1, 4}};
  for (const auto& c : within) {
    pos = c.pos;
    // The text is set anew for each case, so an "x" afterwards shows that a refused read wrote
    // nothing.
    text[0] = 'x';
    text[1] = '\0';
    EXPECT_EQ(CdPathGetName(&pos, words, text, c.count), c.status) << c.pos << " " << c.count;
    EXPECT_EQ(pos, c.after) << c.pos << " " << c.count;
    EXPECT_STREQ(text, c.status == 0 ? "abcd" : "x") << c.pos << " " << c.count;
  }
}

}  // namespace

namespace {

TEST_F(Ppath, PathsAreStoredAndLoadedWithTheirKind) {
  // The path carries a point marker and a kind as well, so both must come through the save
  // unchanged.
  const JsObjHandle a = Make({-2, 5, -78, 1, 2, 3}, 253);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "paths", &loaded), 0);
  // The buffer is released before the loaded bin is looked at, so the bin must not depend on it.
  JkMemFree(&bytes);
  JsObjHandle h{a.idx, nullptr, 0};
  // Objects keep their index in a saved bin. The lookup names the loaded bin, since the active one
  // holds the original path under the same index.
  ASSERT_EQ(OmUpdHandle_Bin(loaded, &h), 0);
  EXPECT_EQ(h.obj->classId, 82);
  EXPECT_EQ(h.obj->revision, 253);
  const int* w = static_cast<const int*>(h.obj->record);
  EXPECT_EQ(std::vector<int>(w, w + h.obj->size / 4), (std::vector<int>{-2, 5, -78, 1, 2, 3, 0}));
  OmBinClose(&loaded);
}

}  // namespace

namespace {

// The rename method reads this block through the message's first argument, so the order and the
// sizes of the fields must stay as they are.
struct Rename {
  int32_t mode;
  char old1[256];
  char new1[256];
  int32_t count1;
  char old2[256];
  char new2[256];
  int32_t count2;
};

TEST_F(Ppath, UpdateNameRenamesThePrefixOrOnlyCounts) {
  // {-2, -12, 1, "ab", 7}: a prefix named "ab".
  const JsObjHandle a = Make({-2, -12, 1, 97 + 98 * 1000, 7});
  const JsObjHandle other = Make({-2, 7});
  Rename r{};
  std::strcpy(r.old2, "ab");
  std::strcpy(r.new2, "wxyz");
  r.mode = 1;  // count only
  ASSERT_EQ(Send(a, 16, &r, nullptr), 0);
  EXPECT_EQ(r.count2, 1);
  EXPECT_EQ(r.count1, 0);
  // Counting leaves the record alone.
  EXPECT_EQ(Stored(a), (std::vector<int>{-2, -12, 1, 97 + 98 * 1000, 7, 0}));
  r.mode = 0;
  ASSERT_EQ(Send(a, 16, &r, nullptr), 0);
  // The method adds to the counter and does not restart it: 1 from the counting pass and 1 from
  // the rename.
  EXPECT_EQ(r.count2, 2);
  // "wxyz" needs two name words where "ab" needed one, so the length word becomes 2, the record
  // grows by a word and the 7 moves up.
  EXPECT_EQ(Stored(a), (std::vector<int>{-2, -12, 2, 119 + 120 * 1000 + 121 * 1000000, 122, 7, 0}));
  char name[256] = {};
  ASSERT_EQ(CdPpathInqName(a.idx, name), 0);
  EXPECT_STREQ(name, "wxyz");
  // A path without a prefix, or another name: nothing.
  ASSERT_EQ(Send(other, 16, &r, nullptr), 0);
  std::strcpy(r.old2, "zz");
  ASSERT_EQ(Send(a, 16, &r, nullptr), 0);
  EXPECT_EQ(r.count2, 2);
  EXPECT_EQ(Stored(other), (std::vector<int>{-2, 7, 0}));
}

}  // namespace

namespace {

std::vector<int> gUnHi;  // count, words, mode, noDraw, unhighlight, colour of the last call
int UnHiDisp(int count, const int* words, int mode, int noDraw, int unhighlight, int colour) {
  gUnHi.assign(words, words + count);
  // The count goes in front of the words, so the whole call can be compared as one list.
  gUnHi.insert(gUnHi.begin(), count);
  for (int v : {mode, noDraw, unhighlight, colour}) gUnHi.push_back(v);
  return 0;
}

TEST_F(Ppath, UnHighlightTakesThePathsHighlightOff) {
  JsObjHandle a = Make({-2, 5});
  const JsDbPpathCalls saved = JgDbPpathCalls;
  // With no display call in place the request answers 1 and logs the missing service.
  JgDbPpathCalls = JsDbPpathCalls{};
  JkErrTestClear();
  EXPECT_EQ(CdPpathUnHi(&a), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgDbPpathCalls.pickDisp = UnHiDisp;
  gUnHi.clear();
  EXPECT_EQ(CdPpathUnHi(&a), 0);
  // The two path words go out without the closing 0, followed by mode 3, drawing on, unhighlight
  // set and colour 0.
  EXPECT_EQ(gUnHi, (std::vector<int>{2, -2, 5, 3, 0, 1, 0}));
  JsObjHandle step{Step(), nullptr, 0};
  gUnHi.clear();
  EXPECT_EQ(CdPpathUnHi(&step), 0);  // not a pick path: nothing to do
  EXPECT_TRUE(gUnHi.empty());
  JgDbPpathCalls = saved;
}
}  // namespace

namespace {

// The label printer a dump of a path reaches: it records the words it was
// given and writes one line of them.
std::vector<int> gDumpWords;
int FakePrtLbl(const int* label, JsObjMsg* ctx) {
  gDumpWords.clear();
  std::string line = "words";
  // The words are read up to the first 0 with no count to stop them, so whatever is passed in must
  // end in one.
  for (const int* w = label; *w != 0; ++w) {
    gDumpWords.push_back(*w);
    line += " " + std::to_string(*w);
  }
  // A dump message carries its output file in the first argument.
  std::fprintf(reinterpret_cast<FILE*>(ctx->arg1), "%s\n", line.c_str());
  return 0;
}

TEST_F(Ppath, DumpShowsTheClassLineThenTheWordsAsALabel) {
  const JsObjHandle a = Make({-2, 5, 7});
  const std::string heading = std::string(JkMsg(JkDbMsgID(), 215)) + " (" + std::to_string(a.idx) + ")\n";
  auto* const saved = JkDbPrtLbl;
  JkDbPrtLbl = FakePrtLbl;
  JsObjHandle h = a;
  int st = -1;
  // The lambda holds h and st by reference, so each dump uses the handle as it is then and leaves
  // its status for the checks.
  auto dump = [&] { return Printed([&](JsObjMsg* m) { st = OmDocObjMsg(doc, bin, &h, m); }); };
  EXPECT_EQ(dump(), heading + "words -2 5 7\n");
  EXPECT_EQ(st, 0);
  EXPECT_EQ(gDumpWords, (std::vector<int>{-2, 5, 7}));
  // A record that lost its terminator is printed up to its end only.
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // The record has four words, so this overwrites the closing 0 and leaves nothing in the record
  // to stop a reader.
  static_cast<int*>(h.obj->record)[3] = 9;
  EXPECT_EQ(dump(), heading + "words -2 5 7 9\n");
  // Without the printer the label lines are left out, and the missing
  // service is logged.
  JkDbPrtLbl = nullptr;
  JkErrTestClear();
  EXPECT_EQ(dump(), heading);
  // A missing printer does not fail the dump: the heading is still written and the status stays 0.
  EXPECT_EQ(st, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JkDbPrtLbl = saved;
}

}  // namespace
