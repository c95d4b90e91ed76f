// The label manager against a bin's objects: the search, the label and
// unique-id caches, the feature of a label, pick paths and back, and the
// labels made for objects.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "access/CdTargName.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblOps.h"
#include "feature/CdObjGeneric.h"
#include "feature/LblMgr.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "pick/CdPickState.h"
#include "table/TtBuild.h"

namespace {

using W = std::vector<int>;
constexpr int kCls = 400;  // a test class that answers label searches

// Each test runs against its own empty document, installed as the current one in JgOm. Its objects
// are records of kCls, which can be searched by label because SetUp registers a match method for
// that class. The label manager is started and stopped around each test, so neither cache carries
// entries over.
class LblMgrTest : public ::testing::Test {
 protected:
  // The feature index and label method are saved before the test changes them, because both are
  // globals shared with the rest of the test program. The error log is cleared last, so the counts
  // a test checks leave out anything logged during setup.
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    OmReviseSet(kCls, nullptr, 0, 4);
    OmMethodSet(kCls, kOmMethodLblMatch, CdObjLblMatchLog);
    LblMgrInit();
    savedFtr = JgFtrIndex;
    savedMethod = JgLblMethod;
    JgFtrIndex = -1;
    JkErrTestClear();
  }
  // JgOm is set to null before the document is freed, so the global never points at a freed
  // document.
  void TearDown() override {
    LblMgrExit();
    JgFtrIndex = savedFtr;
    JgLblMethod = savedMethod;
    JgInexactLastFtr = 0;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Adds a one-word record to the active bin and returns the index it was given. A label must
  // carry its own closing 0, because only its address is passed on; with the default empty one the
  // object stays without a label.
  int Add(const W& label = {}) {
    const int word = 0;
    JsOmAddHead head{};
    head.record = const_cast<int*>(&word);
    head.reqIdx = -1;
    head.size = 4;
    head.classWord = OmClassWord(kCls, 0);
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    if (!label.empty()) {
      JsObjHandle h{idx, nullptr, 0};
      EXPECT_EQ(OmLblSet(&h, label.data()), 0);
    }
    return idx;
  }
  void Del(int idx) { ASSERT_EQ(OmDocObjDelIdx(doc, doc->activeBin, idx), 0); }
  // Copies the words up to but not including the closing 0, so the labels expected from it are
  // written without that 0. An object without a label gives an empty vector.
  W Label(int idx) {
    const int* l = OmLblPtrIdx(idx);
    W out;
    for (; l && *l; ++l) out.push_back(*l);
    return out;
  }
  JsObjDoc* doc = nullptr;
  int savedFtr = 0;
  uint8_t savedMethod = 0;
};

// kA and kB share their first two words and differ in the third, while kC differs from both in the
// second. That makes kA and kB partial matches of each other, and kC of neither.
const W kA = {kLblFace, 5, 1, kLblNone, 0};
const W kB = {kLblFace, 5, 2, kLblNone, 0};
const W kC = {kLblFace, 6, 1, kLblNone, 0};

TEST_F(LblMgrTest, TheSearchTakesTheExactMatchElseTheBestPartialOne) {
  const int a = Add(kA), b = Add(kB);
  Add(kC);
  const W sameB = {kLblFace, 5, 2, 3, 0};  // b's place, another counter
  // Shares the kind and the 5 with both a and b, but its 7 matches neither, so the two tie and the
  // lower index wins.
  const W only5 = {kLblFace, 5, 7, kLblNone, 0};
  const W none = {kLblFace, 8, 1, kLblNone, 0};
  const struct {
    const char* what;
    const W* label;
    int loose;
    int status, index, inexact;
  } cases[] = {
      {"exact", &kB, 0, 0, b, 0},
      {"exact, loose asked", &kB, 1, 0, b, 0},
      {"a counter apart, exact asked", &sameB, 0, kLblFindNone, -1, 0},
      {"a counter apart, loose", &sameB, 1, 0, b, 1},
      {"same feature only, the lower index", &only5, 1, 0, a, 1},
      {"nothing alike", &none, 1, kLblFindNone, -1, 0},
  };
  for (const auto& c : cases) {
    // The flag is reset because an earlier case may have left it at 1. The index starts at -7, so
    // reading -1 afterwards proves that a failed search writes its result.
    JgInexactLastFtr = 0;
    int idx = -7;
    EXPECT_EQ(CdLblFind(c.label->data(), c.loose, &idx), c.status) << c.what;
    EXPECT_EQ(idx, c.index) << c.what;
    EXPECT_EQ(JgInexactLastFtr, c.inexact) << c.what;
  }
  // Finding nothing is an ordinary status of the search and logs no error, unlike the evaluation
  // in the next test.
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(LblMgrTest, EvaluationFindsTheObjectAndReportsAMissingOne) {
  const int a = Add(kA);
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdLblEval(0, kA.data(), &out), 0);
  EXPECT_EQ(out.idx, a);
  Del(a);
  out = JsObjHandle{-1, nullptr, 0};
  EXPECT_EQ(CdLblEval(0, kA.data(), &out), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrLblEval), 1);
  EXPECT_EQ(out.idx, -1);
  // A loose evaluation takes a partial match.
  const int b = Add(kB);
  // No object holds kA any more, but kB has the same kind and feature, so it is taken and the
  // match is flagged as inexact.
  ASSERT_EQ(CdLblEvalUtil(0, kA.data(), kLblEvalLoose, &out), 0);
  EXPECT_EQ(out.idx, b);
  EXPECT_EQ(JgInexactLastFtr, 1);
  // This label is accepted with neither words nor a result handle, and the call clears the inexact
  // flag left at 1 by the loose evaluation.
  EXPECT_EQ(CdLblEval(-777, nullptr, nullptr), 0);
  EXPECT_EQ(JgInexactLastFtr, 0);
}

// CdLblInCache has three kinds of answer: the holder's index, -1 for a label known to be absent,
// and 0 for one the cache says nothing about. Searches fill the cache; asking it does not.
TEST_F(LblMgrTest, TheLabelCacheKnowsHoldersAndAbsentLabelsButNoDeletedObject) {
  const int doc0 = doc->activeBin->id;
  const int a = Add(kA);
  ASSERT_EQ(CdLblCache(1), 0);
  EXPECT_EQ(CdLblInCache(doc0, kA.data(), nullptr), 0);  // not cached yet
  int idx = -1;
  ASSERT_EQ(CdLblFind(kA.data(), 0, &idx), 0);
  EXPECT_EQ(CdLblInCache(doc0, kA.data(), nullptr), a);
  EXPECT_EQ(CdLblFind(kC.data(), 0, &idx), kLblFindNone);
  EXPECT_EQ(CdLblInCache(doc0, kC.data(), nullptr), -1);     // known absent
  EXPECT_EQ(CdLblInCache(doc0 + 1, kA.data(), nullptr), 0);  // another document
  // The holder deleted: not cached any more, never its index.
  Del(a);
  EXPECT_EQ(CdLblInCache(doc0, kA.data(), nullptr), 0);
  // Two labels had been cached. The entry of kA went with its holder, and the one left records
  // that kC is absent.
  EXPECT_EQ(LblMgrTestCacheSize(), 1);
  // A label made absent in the cache stays absent until the cache is reset.
  Add(kC);
  EXPECT_EQ(CdLblFind(kC.data(), 0, &idx), kLblFindNone);
  ASSERT_EQ(CdLblCache(0), 0);
  EXPECT_EQ(LblMgrTestCacheSize(), 0);
  EXPECT_EQ(CdLblInCache(doc0, kC.data(), nullptr), 0);
  EXPECT_EQ(CdLblFind(kC.data(), 0, &idx), 0);
}

TEST_F(LblMgrTest, TheFeatureOfALabelByIndexOrUidAndTheUidCache) {
  const int ftr = Add();
  JsObjHandle fh{ftr, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&fh), 0);
  fh.obj->uid = JsUid{7, 8, 9};
  const W byIndex = {kLblFace, ftr, 1, kLblNone, 0};
  const W byUid = {kLblFace, kLblUid, 7, 8, 9, 1, kLblNone, 0};
  // A derived label with its parent's label nested inside. The parent names the feature by uid 7,
  // 8, 9, and it is followed only when the flag is set.
  const W derived = {kLblDerived, kLblFace, kLblUid, 7, 8, 9, 1, kLblNone, 2, kLblNone, 0};
  const W unknownUid = {kLblFace, kLblUid, 7, 8, 10, 1, kLblNone, 0};
  const W gone = {kLblFace, ftr + 40, 1, kLblNone, 0};
  ASSERT_EQ(CdLblUidCache(1), 0);
  const struct {
    const char* what;
    const W* label;
    int flag, status, feature;
  } cases[] = {
      {"by index", &byIndex, 0, 0, ftr},           {"by uid", &byUid, 0, 0, ftr},
      {"a parent, flag set", &derived, 1, 0, ftr}, {"a parent, flag clear", &derived, 0, 1, -1},
      {"an unknown uid", &unknownUid, 0, 1, -1},   {"a feature that is gone", &gone, 0, 1, -1},
  };
  for (const auto& c : cases) {
    int feature = -7;
    EXPECT_EQ(CdLblFtrIdx(c.flag, -1, c.label->data(), &feature, 0), c.status) << c.what;
    EXPECT_EQ(feature, c.feature) << c.what;
  }
  // Several cases name a uid, but only 7, 8, 9 belongs to an object, and the cases that resolve it
  // share one entry.
  EXPECT_EQ(LblMgrTestUidCacheSize(), 1);
  CdLblUidCacheClear();
  EXPECT_EQ(LblMgrTestUidCacheSize(), 0);
  int found = -7;
  const JsUid uid{7, 8, 9}, zero{0, 0, 0};
  // The cache has just been emptied, so this shows that the uid is found without an entry for it.
  ASSERT_EQ(CdLblFindUid(0, &uid, &found), 0);
  EXPECT_EQ(found, ftr);
  // A uid of zeros is not an error: the status is 0 and the index -1.
  ASSERT_EQ(CdLblFindUid(0, &zero, &found), 0);
  EXPECT_EQ(found, -1);
  // Switched off, the cache is emptied and not filled.
  ASSERT_EQ(CdLblUidCache(0), 0);
  int feature = -1;
  ASSERT_EQ(CdLblFtrIdx(0, -1, byUid.data(), &feature, 0), 0);
  EXPECT_EQ(LblMgrTestUidCacheSize(), 0);
}

TEST_F(LblMgrTest, APickPathBecomesALabelAndBackNamingTheSameEntity) {
  const int c1 = Add(), c2 = Add();
  const int e = Add({kLblLead, kLblFace, 5, 4, kLblNone, 0});
  const int path[3] = {c1, c2, e};
  int* label = nullptr;
  int len = 0;
  ASSERT_EQ(CdLblFromPath(3, path, &label, &len), 0);
  ASSERT_NE(label, nullptr);
  // The entity comes last in the path but first in the label: its own five words, then the
  // containers c1 and c2 in path order, then the 0. The length counts that 0, giving 8.
  EXPECT_EQ(W(label, label + len), (W{kLblLead, kLblFace, 5, 4, kLblNone, c1, c2, 0}));
  EXPECT_EQ(IsValidLbl(label + 1), 1);
  int back[kLblPathMax] = {};
  int count = 0;
  ASSERT_EQ(CdLblToPath(label, &count, back), 0);
  // The way back puts the kind word -2 in front, so a path of three indices returns as four words.
  EXPECT_EQ(W(back, back + count), (W{-2, c1, c2, e}));
  JkMemFree(&label);
  // The kind word a pick path starts with is not kept: the label's lead
  // stands in its place.
  const int marked[4] = {-2, c1, c2, e};
  ASSERT_EQ(CdLblFromPath(4, marked, &label, &len), 0);
  EXPECT_EQ(W(label, label + len), (W{kLblLead, kLblFace, 5, 4, kLblNone, c1, c2, 0}));
  JkMemFree(&label);
  // An entity without a label keeps its index: not a persistent label.
  const int bare = Add();
  const int path2[2] = {c1, bare};
  ASSERT_EQ(CdLblFromPath(2, path2, &label, &len), 0);
  EXPECT_EQ(W(label, label + len), (W{kLblLead, bare, c1, 0}));
  EXPECT_EQ(IsValidLbl(label + 1), 0);
  ASSERT_EQ(CdLblToPath(label, &count, back), 0);
  EXPECT_EQ(W(back, back + count), (W{-2, c1, bare}));
  JkMemFree(&label);
}

TEST_F(LblMgrTest, PathsThatCannotBeConvertedChangeNothing) {
  const int e = Add(kA);
  const int marked[3] = {-2, -12, e};
  int* label = nullptr;
  int len = -1;
  EXPECT_EQ(CdLblFromPath(3, marked, &label, &len), 1);
  EXPECT_EQ(CdLblFromPath(1, marked, &label, &len), 1);  // a kind and no index
  // The pointer is at a valid index here, so the count of 0 alone causes the refusal.
  EXPECT_EQ(CdLblFromPath(0, marked + 2, &label, &len), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 3);
  EXPECT_EQ(label, nullptr);
  // The length began at -1, so a refused call still sets it to 0.
  EXPECT_EQ(len, 0);
  // The entity is gone: its label names nothing; the path stays.
  const W stored = {kLblLead, kLblFace, 5, 1, kLblNone, 0};
  Del(e);
  // The 42 and the 9 are markers: both must survive a failed conversion.
  int back[kLblPathMax] = {42};
  int count = 9;
  EXPECT_EQ(CdLblToPath(stored.data(), &count, back), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrLblEval), 1);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(back[0], 42);
  // A loose conversion finds the partial match, unless exact matches are
  // asked for.
  const int near = Add(kB);
  const int saved = JgExactMatch;
  JgExactMatch = 1;
  // The first argument asks for a loose match, but JgExactMatch overrides it, so kB's object is
  // not accepted for kA's label.
  EXPECT_EQ(CdLblToPathUtil(1, 0, stored.data(), &count, back), 1);
  JgExactMatch = 0;
  ASSERT_EQ(CdLblToPathUtil(1, 0, stored.data(), &count, back), 0);
  JgExactMatch = saved;
  EXPECT_EQ(count, 2);
  EXPECT_EQ(back[0], -2);
  EXPECT_EQ(back[1], near);
}

TEST_F(LblMgrTest, APathLabelRunningOutOfMemoryAllocatesNothing) {
  const int e = Add(kA);
  const int path[1] = {e};
  bool failed = false;
  // Makes a later allocation fail on each pass, until n exceeds the number the call makes and it
  // succeeds. The live block count is taken before each call, so a block left behind by a failed
  // one shows up.
  for (long n = 1; n < 20; ++n) {
    const long live = JkMemTestLiveBlocks();
    JkMemTestFailAt(n);
    int* label = nullptr;
    int len = -1;
    const int st = CdLblFromPath(1, path, &label, &len);
    JkMemTestFailAt(0);
    if (st == 0) {
      JkMemFree(&label);
      break;
    }
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(label, nullptr) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  // Without this check the test would pass even if no allocation had ever failed.
  EXPECT_TRUE(failed);
}

TEST_F(LblMgrTest, GeometryLabelsObjectLabelsAndTheIndexMap) {
  const int g = Add();
  JgFtrIndex = 12;
  JgLblMethod = 0;
  JsObjHandle h{g, nullptr, 0};
  ASSERT_EQ(CdLblGeomNew(&h, 3, 0), 0);
  // The label is built from the current feature index 12 and the first number 3; the second
  // number, 0, appears as kLblNone.
  EXPECT_EQ(Label(g), (W{kLblGeom, 12, 3, kLblNone}));
  // Under a label method of 1 and more a feature with an id is named by it.
  const int ftr = Add();
  JsObjHandle fh{ftr, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&fh), 0);
  fh.obj->uid = JsUid{4, 5, 6};
  JgFtrIndex = ftr;
  JgLblMethod = 1;
  ASSERT_EQ(CdLblGeomNew(&h, 3, 4), 0);
  // The same object is labelled again, and the new label replaces the old one.
  EXPECT_EQ(Label(g), (W{kLblGeom, kLblUid, 4, 5, 6, 3, 4}));
  JsObjHandle dead{g + 30, nullptr, 0};
  EXPECT_EQ(CdLblGeomNew(&dead, 1, 1), 1);
  // An object's label as a copy; none, not logged.
  int* copy = nullptr;
  ASSERT_EQ(CdLblGetUtil(0, g, &copy), 0);
  // Seven label words and the closing 0: the copy includes its terminator.
  EXPECT_EQ(W(copy, copy + 8), (W{kLblGeom, kLblUid, 4, 5, 6, 3, 4, 0}));
  JkMemFree(&copy);
  JkErrTestClear();
  EXPECT_EQ(CdLblGetUtil(0, ftr, &copy), 1);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(JkErrTestCount(), 0);
  // Outside a copy the index map leaves the label as it is; a malformed
  // label is refused.
  W picked = {kLblLead, kLblFace, 5, 1, kLblNone, g, 0};
  EXPECT_EQ(CdLblMapIdx(picked.data()), 0);
  EXPECT_EQ(picked, (W{kLblLead, kLblFace, 5, 1, kLblNone, g, 0}));
  W bad = {-2, 4, 0};
  EXPECT_EQ(CdLblMapIdx(bad.data()), 1);
  EXPECT_EQ(CdLblMapIdx(nullptr), 1);
}

TEST_F(LblMgrTest, AFaceLabelledByAnObjectIndexTakesThatObjectsLabel) {
  const int holder = Add(kB), bare = Add();
  JgFtrIndex = 3;
  JgLblMethod = 0;
  tttest::Table t;
  const tttest::Cube c = tttest::MakeCube(t.get());
  // Reads the label through the shell's face list on every call, so it sees what CdLblFaceNew has
  // just stored.
  auto words = [&](int f) {
    const int32_t* l = tttest::At<JsFace>(tttest::At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[f])->label;
    W out;
    for (; l && *l; ++l) out.push_back(*l);
    return out;
  };
  // Only the word the index is in is read.
  int index = holder;
  ASSERT_EQ(CdLblFaceNew(t.get(), c.shell, c.face[0], &index, nullptr), 0);
  EXPECT_EQ(words(0), W(kB.begin(), kB.end() - 1));
  index = bare;
  ASSERT_EQ(CdLblFaceNew(t.get(), c.shell, c.face[1], &index, nullptr), 0);
  // The object has no label to take over, so the face gets a new one under the current feature, 3.
  EXPECT_EQ(words(1), (W{kLblFace, 3, 2, kLblNone}));
}

}  // namespace
