// The shaded echo's skip list: which objects are skipped while a render is
// active, the face rule of the display's echo-skip flag, the bodies whose
// buffers a replacement drops (none for the same objects in another
// order), the clear with the host's function 56, and the error path that
// keeps an escaped echo's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OmTestAdd.h"
#include "base/ApBase.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "display/CdBrepVboKey.h"
#include "display/CdDispRndr.h"
#include "display/CdDispState.h"
#include "display/CdShdEchoSkip.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

constexpr int kShell = 42, kFace = 43, kEdge = 46, kDispFace = 457, kOther = 479;

// Every topology object answers the brep of its record's first word.
int BrepOf(JsObjHandle* h, JsObjMsg* m) {
  const int brep = *static_cast<const int32_t*>(h->obj->record);
  if (brep == -99) return 7;  // a body that cannot be found
  reinterpret_cast<JsObjHandle*>(m->arg2)->idx = brep;
  return 0;
}
int gHostCalls = 0;
void HostCleared() { ++gHostCalls; }

class ShdEchoSkip : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    for (int c : {kShell, kFace, kEdge}) OmMethodSet(c, kOmMethodBrep, BrepOf);
    savedOverride = JgCdRndrOverride;
    savedEref = JgCdErefDisp;
    JgCdRndrOverride = 1;
    JgCdErefDisp = 0;
    gHostCalls = 0;
  }
  void TearDown() override {
    CdShdEchoSkipReplace(nullptr, 0);
    Halvern::Tarvo::Ap::Base::instance()->setFunction(56, static_cast<void (*)()>(nullptr));
    JgCdRndrOverride = savedOverride;
    JgCdErefDisp = savedEref;
    JgEchoEscaped = 0;
    for (int c : {kShell, kFace, kEdge}) OmMethodSet(c, kOmMethodBrep, static_cast<JfOmMethodFn>(nullptr));
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  int Obj(int cls, int32_t brep = 0) {
    JsOmAddHead head = TestAddHead(&brep, sizeof brep, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  std::string Key(int body) {
    char key[Halvern::Tarvo::Db::kBrepVboKeyBytes];
    Halvern::Tarvo::Db::BrepVboKey(body, key);
    return key;
  }
  // Makes the shaded-edge set of body; how many times it was dropped.
  void Buffer(int body) { ASSERT_EQ(diVBOBrepShEdge_Create(Key(body).c_str()), 0); }
  int Dropped(int body) {
    DiVboInfo info{};
    return DiTestVboInfo("BrepShEdge", Key(body).c_str(), 0, &info) == 0 ? info.deleted : -1;
  }
  JsObjDoc* doc = nullptr;
  int savedOverride = 0, savedEref = 0;
};

TEST_F(ShdEchoSkip, ListedObjectsAreSkippedWhileARenderIsActive) {
  const int a = Obj(kOther), b = Obj(kOther);
  const int list[] = {a};
  ASSERT_EQ(CdShdEchoSkipReplace(list, 1), 0);
  EXPECT_EQ(CdShdEchoSkipCount(), 1);
  // render active, external references drawn, the object, the answer
  struct Case {
    int render, eref, obj, want;
  };
  for (const Case c : {Case{1, 0, a, 1}, Case{1, 0, b, 0}, Case{0, 0, a, 0}, Case{1, 1, a, 0}}) {
    JgCdRndrOverride = c.render;
    JgCdErefDisp = c.eref;
    EXPECT_EQ(CdShdEchoSkipDisp(c.obj == a ? a : b), c.want) << c.render << c.eref << (c.obj == a);
  }
}

TEST_F(ShdEchoSkip, WithoutARenderOnlyTheFaceRuleOfTheEchoFlagSkips) {
  JgCdRndrOverride = 0;
  const int face = Obj(kFace, 1), dispFace = Obj(kDispFace), edge = Obj(kEdge, 1);
  const int list[] = {face, edge};
  ASSERT_EQ(CdShdEchoSkipReplace(list, 2), 0);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // flag, edge switch, face switch, then the answers for face, display face, edge
  struct Case {
    int flag, edges, faces;
    std::vector<int> want;
  };
  const Case cases[] = {
      {0, 1, 0, {0, 0, 0}},
      {1, 1, 0, {1, 1, 0}},
      {1, 0, 0, {0, 0, 0}},
      {1, 1, 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    pv->echoSkip = static_cast<uint8_t>(c.flag);
    pv->edgeSwitch = static_cast<uint8_t>(c.edges);
    pv->faceSwitch = static_cast<int8_t>(c.faces);
    EXPECT_EQ((std::vector<int>{CdShdEchoSkipDisp(face), CdShdEchoSkipDisp(dispFace), CdShdEchoSkipDisp(edge)}), c.want)
        << c.flag << c.edges << c.faces;
  }
}

TEST_F(ShdEchoSkip, AReplacementDropsTheBuffersOfOldAndNewBodies) {
  const int b1 = Obj(kOther), b2 = Obj(kOther), b3 = Obj(kOther);
  const int face = Obj(kFace, b1), shell = Obj(kShell, b2), edge = Obj(kEdge, b1), free = Obj(kOther);
  const int noBody = Obj(kFace, -1);
  for (int b : {b1, b2, b3}) Buffer(b);
  const int first[] = {face, shell, edge, free, noBody};
  JgOmActiveVBOFile = 3;
  ASSERT_EQ(CdShdEchoSkipReplace(first, 5), 0);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  EXPECT_EQ((std::vector<int>{Dropped(b1), Dropped(b2), Dropped(b3)}), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(CdShdEchoSkipCount(), 5);
  // The same objects in another order (and repeated): nothing dropped.
  for (int b : {b1, b2}) Buffer(b);
  const int again[] = {edge, free, noBody, shell, face, face};
  ASSERT_EQ(CdShdEchoSkipReplace(again, 6), 0);
  EXPECT_EQ((std::vector<int>{Dropped(b1), Dropped(b2)}), (std::vector<int>{1, 1}));
  // Body 2 leaves the list, body 3 joins it: each dropped once more, body 1
  // stays listed and is dropped again as a new body.
  const int face3 = Obj(kFace, b3);
  Buffer(b3);
  const int next[] = {face, face3};
  ASSERT_EQ(CdShdEchoSkipReplace(next, 2), 0);
  EXPECT_EQ((std::vector<int>{Dropped(b1), Dropped(b2), Dropped(b3)}), (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(CdShdEchoSkipDisp(shell), 0);
  EXPECT_EQ(CdShdEchoSkipDisp(face3), 1);
}

TEST_F(ShdEchoSkip, ABodyThatCannotBeFoundLeavesTheListAsItWas) {
  const int b1 = Obj(kOther);
  const int face = Obj(kFace, b1), lost = Obj(kFace, -99);
  const int first[] = {face};
  ASSERT_EQ(CdShdEchoSkipReplace(first, 1), 0);
  Buffer(b1);
  const int bad[] = {lost};
  EXPECT_EQ(CdShdEchoSkipReplace(bad, 1), 7);
  EXPECT_EQ(CdShdEchoSkipCount(), 1);
  EXPECT_EQ(CdShdEchoSkipDisp(face), 1);
  EXPECT_EQ(Dropped(b1), 0);
  // Bad arguments.
  EXPECT_EQ(CdShdEchoSkipReplace(nullptr, 2), 1);
  EXPECT_EQ(CdShdEchoSkipReplace(first, -1), 1);
  EXPECT_EQ(CdShdEchoSkipCount(), 1);
}

TEST_F(ShdEchoSkip, TheNameIsTheDocumentsAndTheClearTellsTheHost) {
  const int a = Obj(kOther);
  const int list[] = {a};
  ASSERT_EQ(CdShdEchoSkipReplace(list, 1), 0);
  const std::string name = OmNameGet(doc->bins[0]);
  EXPECT_EQ(CdShdEchoSkipIsName(name.c_str()), 1);
  EXPECT_EQ(CdShdEchoSkipIsName("other"), 0);
  YeDispPubVars::get(nullptr)->echoSkip = 1;
  // Without the host's function the clear still clears.
  ASSERT_EQ(CdShdEchoSkipClear(), 0);
  EXPECT_EQ(CdShdEchoSkipCount(), 0);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->echoSkip, 0);
  EXPECT_EQ(CdShdEchoSkipIsName(name.c_str()), name.empty() ? 1 : 0);
  EXPECT_EQ(CdShdEchoSkipIsName(""), 1);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(56, HostCleared);
  ASSERT_EQ(CdShdEchoSkipClear(), 0);
  EXPECT_EQ(gHostCalls, 1);
}

TEST_F(ShdEchoSkip, AnEscapedEchoKeepsTheListOnError) {
  const int a = Obj(kOther);
  const int list[] = {a};
  ASSERT_EQ(CdShdEchoSkipReplace(list, 1), 0);
  const std::string name = OmNameGet(doc->bins[0]);
  ASSERT_EQ(diVBOShEdge_Create(name.c_str(), "x"), 0);
  JgEchoEscaped = 1;
  ASSERT_EQ(CdShdEchoSkipErr(), 0);
  EXPECT_EQ(CdShdEchoSkipCount(), 1);
  EXPECT_EQ(DiTestVboCount("ShEdge"), 1);
  JgEchoEscaped = 0;
  ASSERT_EQ(CdShdEchoSkipErr(), 0);
  EXPECT_EQ(CdShdEchoSkipCount(), 0);
  EXPECT_EQ(CdShdEchoSkipIsName(""), 1);
  EXPECT_EQ(DiTestVboCount("ShEdge"), 0);  // every buffer of the document dropped
}

}  // namespace
