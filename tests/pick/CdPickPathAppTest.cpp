// Making a pick path current by its components' placements and taking the
// placements off again.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "access/CdPathAct.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickPathApp.h"

namespace {

constexpr int kCompClass = 251;   // a component: entering it shifts the display along x by its index
constexpr int kPlainClass = 252;  // an entity without the path-entry message
int gFailAt = -1;                 // the component whose entry fails (-1 none)

int CompEnter(JsObjHandle* h, JsObjMsg*) {
  if (h->idx == gFailAt) return 7;
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = h->idx;
  return diMatPush(&m);
}

class PickPathApp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    OmMethodSet(kCompClass, kOmMethodUpdPath, CompEnter);
    savedMsg = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, kOmMethodUpdPath);
    gFailAt = -1;
    diMatZero();
    JkErrTestClear();
  }
  void TearDown() override {
    OmMethodSet(kCompClass, kOmMethodUpdPath, static_cast<JfOmMethodFn>(nullptr));
    JgCdUpdPathMsg = savedMsg;
    JgOm = nullptr;
    OmDocFree(&doc);
    diMatZero();
  }
  int Add(int cls) {
    int32_t rec = 0;
    JsOmAddHead head{};
    head.record = &rec;
    head.reqIdx = -1;
    head.size = 4;
    head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  static double ShiftX() {
    JsMat3 m{};
    diMatGetAct(&m);
    return m.m[0][3];
  }
  JsObjDoc* doc = nullptr;
  JsObjMsg savedMsg{};
};

TEST_F(PickPathApp, ComponentsPushAndTheRestoreTakesThemOff) {
  const int c1 = Add(kCompClass), c2 = Add(kCompClass), e = Add(kPlainClass);
  const std::vector<int> path{-2, c1, c2, e};
  int depth = -1;
  ASSERT_EQ(CdPickPathAppend(4, path.data(), &depth), 0);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(ShiftX(), c1 + c2);
  // A second path on top, without its entity.
  int inner = -1;
  ASSERT_EQ(CdPickPathAppend(2, path.data(), &inner), 0);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(ShiftX(), c1 + c2 + c1);
  EXPECT_EQ(CdPickPathRestore(inner), 0);
  EXPECT_EQ(ShiftX(), c1 + c2);
  EXPECT_EQ(CdPickPathRestore(depth), 0);
  EXPECT_EQ(ShiftX(), 0.0);
  // A depth no longer held changes nothing.
  EXPECT_EQ(CdPickPathRestore(depth), 0);
  EXPECT_EQ(ShiftX(), 0.0);
}

TEST_F(PickPathApp, AFailingComponentPopsBackAndAnswersItsStatus) {
  const int c1 = Add(kCompClass), c2 = Add(kCompClass), e = Add(kPlainClass);
  gFailAt = c2;
  const std::vector<int> path{-2, c1, c2, e};
  int depth = -1;
  EXPECT_EQ(CdPickPathAppend(4, path.data(), &depth), 7);
  EXPECT_EQ(ShiftX(), 0.0);
  // The failed append holds no save: the next one starts at the same depth.
  int again = -1;
  gFailAt = -1;
  ASSERT_EQ(CdPickPathAppend(2, path.data(), &again), 0);
  EXPECT_EQ(again, depth);
  CdPickPathRestore(again);
}

TEST_F(PickPathApp, BadArgumentsAreLogged) {
  int depth = -1;
  EXPECT_EQ(CdPickPathAppend(1, nullptr, nullptr), 1);
  std::vector<int> longPath(201, -2);
  EXPECT_EQ(CdPickPathAppend(201, longPath.data(), &depth), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  // An empty path is current at once.
  ASSERT_EQ(CdPickPathAppend(0, nullptr, &depth), 0);
  EXPECT_EQ(CdPickPathRestore(depth), 0);
}

}  // namespace
