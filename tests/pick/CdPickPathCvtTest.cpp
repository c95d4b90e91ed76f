// Converting pick paths between their kinds, their simplest and standard
// forms, the rewrite of a named path and the variable read below the target.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "TargetBinFixture.h"
#include "TestTarg.h"
#include "access/AccessHooks.h"
#include "access/CdPathName.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickPathCvt.h"

namespace {

constexpr int kComp = 88;
constexpr int kPart = 89;
constexpr int kPlain = 479;

JsPickPath Path(std::initializer_list<int32_t> words) {
  JsPickPath p{};
  for (int32_t w : words) p.ent[p.count++] = w;
  return p;
}

std::vector<int32_t> Words(const JsPickPath& p) { return std::vector<int32_t>(p.ent, p.ent + p.count); }

std::vector<int> gEntered;
int gRefuse = -1;
int Enter(JsObjHandle* h, JsObjMsg*) {
  gEntered.push_back(h->idx);
  return h->idx == gRefuse ? 3 : 0;
}
int gCompPart = -1;  // the part every component answers
int CompPart(JsObjHandle*, JsObjHandle* part) {
  part->idx = gCompPart;
  return gCompPart < 1 ? 1 : 0;
}
int ParentIs3(JsObjHandle*, JsObjMsg* m) {
  reinterpret_cast<JsObjHandle*>(m->arg2)->idx = 3;
  return 0;
}
int VarRead(JsObjHandle* h, JsObjMsg* m) {
  const auto* code = reinterpret_cast<const int32_t*>(m->arg1);
  if (*code != -199) return 0;
  *reinterpret_cast<int32_t*>(m->arg2) = 1000 + h->idx;
  return 0;
}

class PathCvt : public TargetBinFixture {
 protected:
  PathCvt() : TargetBinFixture("cvt_targ") {}
  void SetUp() override {
    TargetBinFixture::SetUp();
    for (int cls : {kComp, kPart, kPlain}) OmMethodSet(cls, 24, Enter);
    OmMethodSet(kPlain, 27, VarRead);
    savedPart2 = JgDbPathBinCalls.compInqPart2;
    JgDbPathBinCalls.compInqPart2 = CompPart;
    comp = Obj(kComp);
    part = Obj(kPart);
    part2 = Obj(kPart);
    plain = Obj(kPlain);
    other = Obj(kPlain);
    rec = JsTargObj{};
    std::snprintf(rec.fileName, sizeof rec.fileName, "cvt_targ");
    rec.handle = {plain, nullptr, 0};
    rec.pathCount = 3;
    rec.path[0] = -2;
    rec.path[1] = 3;
    rec.path[2] = 5;
    JgTargObj = &rec;
    ASSERT_EQ(OmBinSetActive(0), 0);
    gEntered.clear();
    gRefuse = -1;
    gCompPart = -1;
    JkErrTestClear();
  }
  void TearDown() override {
    for (int cls : {kComp, kPart, kPlain}) OmMethodSet(cls, 24, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kPlain, 27, static_cast<JfOmMethodFn>(nullptr));
    JgDbPathBinCalls.compInqPart2 = savedPart2;
    TargetBinFixture::TearDown();
  }
  int (*savedPart2)(JsObjHandle*, JsObjHandle*) = nullptr;
  JsTargObj rec{};
  int comp = 0, part = 0, part2 = 0, plain = 0, other = 0;
};

TEST_F(PathCvt, ARelativePathBecomesAbsoluteAndBackAgain) {
  JsPickPath p = Path({-1, 7});
  p.ent[2] = 40;  // the entity word goes along
  ASSERT_EQ(CdPickPathCvt(&p), 0);
  EXPECT_EQ(Words(p), (std::vector<int32_t>{-2, 3, 5, 7}));
  EXPECT_EQ(p.ent[4], 40);
  ASSERT_EQ(CdPickPathInvCvt(&p), 0);
  EXPECT_EQ(Words(p), (std::vector<int32_t>{-1, 7}));
  EXPECT_EQ(p.ent[2], 0);
}

// What each kind answers, what is logged and that a refusal keeps the path.
TEST_F(PathCvt, EachKindAnswersAndARefusalKeepsThePath) {
  const struct {
    JsPickPath path;
    int cvt, inv;
    int cvtPick, cvtUnusable, invPick, invUnusable;
  } cases[] = {
      {Path({-5, 7}), 0, 0, 0, 0, 0, 0},
      {Path({-4, 7}), 0, 1, 0, 0, 0, 1},
      {Path({-2, 4, 5, 7}), 0, 1, 0, 0, 0, 0},  // not under the target: no report
      {Path({-2, 3, 5}), 0, 1, 0, 0, 0, 0},     // the target itself: nothing below it
      {Path({-6, 7}), 1, 1, 0, 0, 0, 0},
      {Path({-9, 7}), 1, 1, 0, 1, 0, 1},
      {Path({}), 1, 1, 1, 0, 1, 0},
  };
  for (const auto& c : cases) {
    JsPickPath p = c.path;
    JkErrTestClear();
    EXPECT_EQ(CdPickPathCvt(&p), c.cvt) << c.path.ent[0];
    EXPECT_EQ(Words(p), Words(c.path)) << c.path.ent[0];
    EXPECT_EQ(DbLoggedCount(kDbErrPickPath), c.cvtPick) << c.path.ent[0];
    EXPECT_EQ(DbLoggedCount(kDbErrPathUnusable), c.cvtUnusable) << c.path.ent[0];
    JkErrTestClear();
    EXPECT_EQ(CdPickPathInvCvt(&p), c.inv) << c.path.ent[0];
    EXPECT_EQ(Words(p), Words(c.path)) << c.path.ent[0];
    EXPECT_EQ(DbLoggedCount(kDbErrPickPath), c.invPick) << c.path.ent[0];
    EXPECT_EQ(DbLoggedCount(kDbErrPathUnusable), c.invUnusable) << c.path.ent[0];
  }
  EXPECT_EQ(CdPickPathCvt(nullptr), 1);
}

TEST_F(PathCvt, ARelativePathNeedsATargetPathAndRoomForTheJoin) {
  JsPickPath p = Path({-1, 7});
  rec.pathCount = 1;
  EXPECT_EQ(CdPickPathCvt(&p), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrPathUnusable), 1);
  rec.pathCount = 3;
  // 199 words after the kind word joined to the target's two: refused.
  JsPickPath big{};
  big.count = kJsPickPathMax;
  big.ent[0] = -1;
  for (int i = 1; i < kJsPickPathMax; ++i) big.ent[i] = i;
  const JsPickPath before = big;
  EXPECT_EQ(CdPickPathCvt(&big), 1);
  EXPECT_EQ(Words(big), Words(before));
  // A parent path without a parent of the target.
  JsPickPath parent = Path({-3, 7});
  EXPECT_EQ(CdPickPathCvt(&parent), 1);
  EXPECT_EQ(Words(parent), (std::vector<int32_t>{-3, 7}));
  // With one: the target's path without its last word, then the path's.
  OmMethodSet(kPlain, 33, ParentIs3);
  parent.ent[2] = 40;
  ASSERT_EQ(CdPickPathCvt(&parent), 0);
  EXPECT_EQ(Words(parent), (std::vector<int32_t>{-2, 3, 7}));
  EXPECT_EQ(parent.ent[3], 0);  // the entity word is cleared
  // Nothing left of the target's path above the parent: refused.
  rec.pathCount = 1;
  JsPickPath bare = Path({-3, 7});
  EXPECT_EQ(CdPickPathCvt(&bare), 1);
  EXPECT_EQ(Words(bare), (std::vector<int32_t>{-3, 7}));
  OmMethodSet(kPlain, 33, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(PathCvt, TheStandardFormKeepsTheComponentsAlone) {
  const struct {
    JsPickPath path;
    int status;
    std::vector<int32_t> words;
  } cases[] = {
      {Path({-1, plain, other}), 0, {-1}},
      {Path({-1, comp, plain}), 0, {-1, comp}},
      {Path({-1, plain, comp, other}), 0, {-1, comp}},
  };
  for (const auto& c : cases) {
    JsPickPath p = c.path;
    EXPECT_EQ(CdPickPathStd(&p), c.status);
    EXPECT_EQ(Words(p), c.words);
    EXPECT_EQ(doc->activeSlot, 0);
  }
  // A level that refuses: the pick error, the path kept.
  gRefuse = comp;
  JsPickPath p = Path({-1, comp, plain});
  JkErrTestClear();
  EXPECT_EQ(CdPickPathStd(&p), 1);
  EXPECT_EQ(Words(p), (std::vector<int32_t>{-1, comp, plain}));
  EXPECT_EQ(DbLoggedCount(kDbErrPickPath), 1);
  // An absolute path outside the target cannot be made relative.
  JsPickPath far = Path({-2, 4, 5, 7});
  EXPECT_EQ(CdPickPathStd(&far), 1);
}

TEST_F(PathCvt, SimplifyDropsThePartOfTheComponentBeforeIt) {
  rec.pathCount = 2;
  rec.path[1] = plain;
  gCompPart = part;
  JsPickPath p = Path({-1, comp, part, part2});
  ASSERT_EQ(CdPickPathSimplify(&p), 0);
  // part follows its component and goes; part2 follows a part and stays.
  EXPECT_EQ(Words(p), (std::vector<int32_t>{-2, plain, comp, part2}));
  EXPECT_EQ(doc->activeSlot, 0);
  // A component whose part cannot be read ends the walk after it.
  gCompPart = -1;
  JsPickPath q = Path({-2, plain, comp, part, part2});
  ASSERT_EQ(CdPickPathSimplify(&q), 0);
  EXPECT_EQ(Words(q), (std::vector<int32_t>{-2, plain, comp}));
  // Kinds left as they are.
  for (JsPickPath k : {Path({-5, 7}), Path({-3, 7}), Path({-2, -12, 0, 7})}) {
    const JsPickPath before = k;
    EXPECT_EQ(CdPickPathSimplify(&k), 0);
    EXPECT_EQ(Words(k), Words(before));
  }
  JsPickPath bad = Path({-9, 7});
  EXPECT_EQ(CdPickPathSimplify(&bad), 1);
}

TEST_F(PathCvt, RemoveNameLeavesAPathWithoutANameBlock) {
  const JsPickPath ref = Path({-1, part});
  for (JsPickPath p : {Path({-2, 3, 5}), Path({-2, -12}), Path({-1, comp, plain})}) {
    const JsPickPath before = p;
    EXPECT_EQ(CdPickPathRemoveName(&ref, &p), 0);
    EXPECT_EQ(Words(p), Words(before));
  }
  // A reference path that does not end in a part or an animation.
  JsPickPath named = Path({-2, -12, 0, plain});
  const JsPickPath wrong = Path({-1, plain});
  EXPECT_EQ(CdPickPathRemoveName(&wrong, &named), 1);
  EXPECT_EQ(Words(named), (std::vector<int32_t>{-2, -12, 0, plain}));
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(CdPickPathRemoveName(nullptr, &named), 1);
}

TEST_F(PathCvt, TheTargetLevelIsTheVariableOfTheFirstObjectBelowTheTarget) {
  const int rel[3] = {-1, plain, other};
  EXPECT_EQ(CdPickTargLevelSet(3, rel), 1000 + plain);
  const int abs[5] = {-2, 3, 5, other, plain};
  EXPECT_EQ(CdPickTargLevelSet(5, abs), 1000 + other);
  EXPECT_EQ(CdPickTargLevelSet(3, abs), 0);  // nothing below the target
  const int global[2] = {-5, plain};
  EXPECT_EQ(CdPickTargLevelSet(2, global), 0);
  EXPECT_EQ(CdPickTargLevelSet(1, rel), 0);
  EXPECT_EQ(CdPickTargLevelSet(3, nullptr), 0);
  EXPECT_EQ(doc->activeSlot, 0);
}

// A named path walked to the reference path's part in its file.
class RemoveNameWalk : public TargetBinFixture {
 protected:
  RemoveNameWalk() : TargetBinFixture("rn.jk") {}
  void SetUp() override {
    TargetBinFixture::SetUp();
    for (int cls : {kPart, kPlain, 70}) OmMethodSet(cls, 24, Enter);
    top = Obj(kPlain);
    part = Obj(kPart);
    plain = Obj(kPlain);
    sketch = Obj(70);
    ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
    ASSERT_EQ(OmRootAdd("P1", part), 0);
    ASSERT_EQ(OmBinSetActive(0), 0);
    rec = TestTarg("rn.jk", top);
    JgTargObj = &rec;
  }
  void TearDown() override {
    for (int cls : {kPart, kPlain, 70}) OmMethodSet(cls, 24, static_cast<JfOmMethodFn>(nullptr));
    TargetBinFixture::TearDown();
  }
  // [-2, -12, N, the file's name, then the words].
  static JsPickPath Named(std::initializer_list<int32_t> words) {
    JsPickPath p{};
    p.ent[p.count++] = -2;
    p.ent[p.count++] = -12;
    EXPECT_EQ(CdPathAddName(&p.count, p.ent, "rn.jk"), 0);
    for (int32_t w : words) p.ent[p.count++] = w;
    return p;
  }
  JsTargObj rec{};
  int top = 0, part = 0, plain = 0, sketch = 0;
};

TEST_F(RemoveNameWalk, TheNamedPrefixGivesWayToTheReferencePath) {
  const JsPickPath ref = Path({-1, part});
  JsPickPath p = Named({part, plain});
  ASSERT_EQ(CdPickPathRemoveName(&ref, &p), 0);
  EXPECT_EQ(Words(p), (std::vector<int32_t>{-1, part, plain}));
  EXPECT_EQ(doc->activeSlot, 0);
  // A 2D sketch on the way stops the walk: the path stays.
  JsPickPath s = Named({sketch, part, plain});
  const JsPickPath before = s;
  ASSERT_EQ(CdPickPathRemoveName(&ref, &s), 0);
  EXPECT_EQ(Words(s), Words(before));
}

TEST_F(RemoveNameWalk, AJoinPastTwoHundredWordsIsRefused) {
  JsPickPath ref{};
  ref.ent[ref.count++] = -1;
  while (ref.count < 149) ref.ent[ref.count++] = plain;
  ref.ent[ref.count++] = part;
  std::vector<int32_t> tail(60, plain);
  JsPickPath p = Named({part});
  for (int32_t w : tail) p.ent[p.count++] = w;
  const JsPickPath before = p;
  EXPECT_EQ(CdPickPathRemoveName(&ref, &p), 1);
  EXPECT_EQ(Words(p), Words(before));
  // Fifty words after the part fit: 200 in all.
  JsPickPath fits = Named({part});
  for (int k = 0; k < 50; ++k) fits.ent[fits.count++] = plain;
  ASSERT_EQ(CdPickPathRemoveName(&ref, &fits), 0);
  EXPECT_EQ(fits.count, 200);
  EXPECT_EQ(fits.ent[149], part);
}

}  // namespace
