// Levels of detail: a new level, the tolerance and strip group, the level
// chosen for a display tolerance, the class refusals and the transform.
#include <gtest/gtest.h>

#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JsGeom.h"
#include "display/CdLod.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {

// Checks level-of-detail objects from creation to selection: levels get tolerances and strips, are
// gathered into a group, and one is picked for a display tolerance. Each test runs in a new
// document that SetUp also makes current, because the level calls take no document while the group
// and message calls are handed doc; both must reach the same objects. The class is set up before a
// test creates its first level. Name, dimension and transform are reached by messages sent to the
// object.
class LodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    CdLodClassSetup();
  }
  void TearDown() override {
    // The global is cleared before the document goes, so it never points at a freed one.
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // An integer array object standing for a strip tree or a group owner.
  JsObjHandle Other() {
    const int w[1] = {7};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(OmDocIntegerCreate(doc, doc->activeBin, 0, 1, w, &h), 0);
    return h;
  }
  JsObjHandle Level(double tol) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdLodCreate(&h), 0);
    EXPECT_EQ(CdLodSet(tol, nullptr, &h), 0);
    return h;
  }
  // The group of the given members, in order; its index.
  int Group(const std::vector<JsObjHandle>& members) {
    JsObjHandle owner = Other();
    // The same field goes through every add: -1 asks for a new group, and later adds extend the
    // one it then names. An empty list would return -1.
    int field = -1;
    for (JsObjHandle m : members) EXPECT_EQ(OmDocGrpAddTo(doc, doc->activeBin, &owner, &m, &field), 0);
    return field;
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(LodTest, NewLevelIsEmpty) {
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdLodCreate(&h), 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->classId, kCdLodClass);
  EXPECT_EQ(h.obj->revision, 1);
  EXPECT_EQ(h.obj->size, 24);
  const auto* r = static_cast<const JsCdLod*>(h.obj->record);
  EXPECT_EQ(r->strips, -1);
  EXPECT_EQ(r->tolerance, 0.0);
  JsObjHandle second{-1, nullptr, 0};
  ASSERT_EQ(CdLodCreate(&second), 0);
  ASSERT_EQ(OmUpdHandle(&second), 0);
  const auto* r2 = static_cast<const JsCdLod*>(second.obj->record);
  // One differing word is enough to tell two levels apart.
  EXPECT_FALSE(r->uid[0] == r2->uid[0] && r->uid[1] == r2->uid[1] && r->uid[2] == r2->uid[2]);
  EXPECT_EQ(CdLodCreate(nullptr), 1);
}

TEST_F(LodTest, SetKeepsTheToleranceWhenNegativeAndGathersStrips) {
  JsObjHandle h = Level(0.25);
  EXPECT_EQ(CdLodInqTol(h.idx), 0.25);
  JsObjHandle s1 = Other(), s2 = Other();
  // A negative tolerance means keep the old one, so a strip can be added without knowing it: 0.25
  // survives both calls.
  ASSERT_EQ(CdLodSet(-1.0, &s1, &h), 0);
  ASSERT_EQ(CdLodSet(-0.5, &s2, &h), 0);
  EXPECT_EQ(CdLodInqTol(h.idx), 0.25);
  int n = 0;
  int* members = nullptr;
  ASSERT_EQ(CdLodInqHierStrip(h.idx, &n, &members), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(members[0], s1.idx);
  EXPECT_EQ(members[1], s2.idx);
  // The list belongs to the caller, who frees it.
  JkMemFree(&members);
  // Zero is stored like other tolerances; it does not mean keep.
  ASSERT_EQ(CdLodSet(0.0, nullptr, &h), 0);
  EXPECT_EQ(CdLodInqTol(h.idx), 0.0);
}

TEST_F(LodTest, WrongClassIsRefused) {
  JsObjHandle other = Other();
  EXPECT_EQ(CdLodInqTol(other.idx), 1.0);
  EXPECT_EQ(CdLodInqTol(9999), 1.0);
  EXPECT_EQ(CdLodSet(0.5, nullptr, &other), 1);
  int n = 5;
  // Both outputs start as junk, so the checks prove that a refusal resets them to 0 and null.
  int* members = reinterpret_cast<int*>(&n);
  EXPECT_EQ(CdLodInqHierStrip(other.idx, &n, &members), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(members, nullptr);
  // A group whose second member is not a level: the class failure, the
  // first member chosen so far.
  JsObjHandle a = Level(0.1);
  // The first level's 0.1 lies within 1.0, so the search has already taken it when it meets the
  // wrong class.
  const int g = Group({a, Other()});
  int lod = 0;
  EXPECT_EQ(CdLodFindLod(g, 1.0, &lod), 1);
  EXPECT_EQ(lod, a.idx);
}

TEST_F(LodTest, FindLodCases) {
  // The search takes the last level of the leading run whose tolerance is not above the display
  // tolerance, and falls back to the first. For 0.3 over 0.1, 0.2, 0.5 it passes 0.1 and 0.2 and
  // stops at 0.5, which gives position 1.
  struct Case {
    const char* what;
    std::vector<double> tols;  // the levels' tolerances, finest first
    double display;
    int chosen;  // position of the chosen level
  };
  const Case cases[] = {
      {"0.3 takes the second of 0.1, 0.2, 0.5", {0.1, 0.2, 0.5}, 0.3, 1},
      {"0.05 takes the first", {0.1, 0.2, 0.5}, 0.05, 0},
      {"one member whatever the tolerance", {0.7}, 0.0, 0},
      {"a zero after the first stops the run", {0.1, 0.0, 0.2}, 1.0, 0},
      {"every level allowed: the last", {0.1, 0.2, 0.5}, 0.5, 2},
      {"display tolerance 0: the finest", {0.1, 0.2}, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<JsObjHandle> levels;
    for (double t : c.tols) levels.push_back(Level(t));
    const int g = Group(levels);
    int lod = 0;
    ASSERT_EQ(CdLodFindLod(g, c.display, &lod), 0);
    EXPECT_EQ(lod, levels[static_cast<size_t>(c.chosen)].idx);
  }
  EXPECT_EQ(CdLodFindLod(1, 1.0, nullptr), 1);
}

TEST_F(LodTest, TheClassAnswersItsNameAndDimension) {
  JsObjHandle h = Level(0.2);
  JsObjMsg name;
  JsObjMsgInit(&name, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, h.idx, &name), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(name.arg2), JkMsg(JkDbMsgID(), 1270));
  int dim = 0;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodDim);
  // The dimension is written through arg2, whereas the name above comes back as a pointer in arg2
  // itself.
  msg.arg2 = reinterpret_cast<uintptr_t>(&dim);
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, h.idx, &msg), 0);
  EXPECT_EQ(dim, 3);
}

TEST_F(LodTest, TransformScalesTheTolerance) {
  // The factor is the mean length of the scales without their signs: -2, 1 and 3 give (2 + 1 + 3)
  // / 3 = 2, so 0.2 becomes 0.4. The translation of 5 does not count.
  struct Case {
    const char* what;
    double m[3][4];
    double tol;
  };
  const Case cases[] = {
      {"uniform scale 2 doubles", {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}}, 0.4},
      {"a mirror scale takes the mean of the sizes", {{-2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 3, 0}}, 0.4},
      {"a rotation and move keep it", {{0, -1, 0, 5}, {1, 0, 0, 0}, {0, 0, 1, 0}}, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsObjHandle h = Level(0.2);
    JsMat3 mat{};
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k) mat.m[r][k] = c.m[r][k];
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodXform);
    msg.arg1 = reinterpret_cast<uintptr_t>(&mat);
    ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, h.idx, &msg), 0);
    EXPECT_DOUBLE_EQ(CdLodInqTol(h.idx), c.tol);
  }
}

}  // namespace
