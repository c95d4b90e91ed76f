// The rotation-centre pick filter of dimensions and the variable-324 test
// of a dimension or a datum, over stand-in dimension and datum classes that
// answer their numbered variables and parent.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "sketch/CdDimFilt.h"

namespace {

// The stand-in record: a kind (variable 110), a byte (variable 324), a parent.
struct Rec {
  int32_t kind;    // answered as variable 110
  int32_t parent;  // answered by method 33 (0: none)
  uint8_t shown;   // answered as variable 324
  uint8_t noVars;  // non-zero: no numbered variables at all
  uint8_t pad[6];
};

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  const Rec* r = static_cast<const Rec*>(h->obj->record);
  if (r->noVars || *code >= 0) {
    *code = 0;
    return 0;
  }
  if (*code == -110) {
    *reinterpret_cast<int32_t*>(msg->arg2) = r->kind;
  } else if (*code == -324) {
    *reinterpret_cast<uint8_t*>(msg->arg2) = r->shown;
  } else {
    *code = 0;
  }
  return 0;
}

int Parent(JsObjHandle* h, JsObjMsg* msg) {
  const Rec* r = static_cast<const Rec*>(h->obj->record);
  if (r->parent < 1) return 1;
  *reinterpret_cast<JsObjHandle*>(msg->arg2) = JsObjHandle{r->parent, nullptr, 0};
  return 0;
}

int gHostAnswer = 0;
const char* gHostName = nullptr;
int Host(const char* name) {
  gHostName = name;
  return gHostAnswer;
}

class DimFiltTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc_), 0);
    JgOm = doc_;
    for (int cls : {kCdClsDim, kCdClsDim84, kCdClsPoint3}) {
      OmReviseSet(cls, nullptr, 0, sizeof(Rec));
      OmMethodSet(cls, kOmMethodVar, Var);
      OmMethodSet(cls, kOmMethodParent, Parent);
    }
    ApBaseTestReset();
    JgCdFiltDimRotCenterOff = 0;
    gHostName = nullptr;
  }
  void TearDown() override {
    ApBaseTestReset();
    JgCdFiltDimRotCenterOff = 0;
    JgOm = nullptr;
    OmDocFree(&doc_);
  }
  int Add(int cls, Rec r) {
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = sizeof(r);
    head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc_, doc_->activeBin, &head, &idx), 0);
    return idx;
  }
  JsObjDoc* doc_ = nullptr;
};

TEST_F(DimFiltTest, TheRotationCentreFilterGoesByTheDimensionKind) {
  struct Case {
    int cls;
    int32_t kind;
    uint8_t noVars;
    int expected;
  };
  const Case cases[] = {
      {kCdClsDim, 66, 0, 0},   {kCdClsDim, 66 | 0x30000, 0, 0},  // the low 16 bits
      {kCdClsDim, 12, 0, 1},   {kCdClsDim, 0, 0, 1},
      {kCdClsDim, 12, 1, 0},  // the kind cannot be read
      {kCdClsDim84, 12, 0, 0}, {kCdClsPoint3, 12, 0, 0},
  };
  for (const Case& k : cases) {
    const int idx = Add(k.cls, Rec{k.kind, 0, 0, k.noVars, {}});
    EXPECT_EQ(CdFiltDimRotCenter(idx), k.expected) << k.cls << " " << k.kind;
  }
  EXPECT_EQ(CdFiltDimRotCenter(999), 0);
  const int dim = Add(kCdClsDim, Rec{12, 0, 0, 0, {}});
  JgCdFiltDimRotCenterOff = 1;
  EXPECT_EQ(CdFiltDimRotCenter(dim), 0);
}

TEST_F(DimFiltTest, KindEightySixAsksTheHost) {
  const int dim = Add(kCdClsDim, Rec{86, 0, 0, 0, {}});
  EXPECT_EQ(CdFiltDimRotCenter(dim), 0);  // no host function: not accepted
  ASSERT_EQ(Halvern::Tarvo::Ap::Base::instance()->setFunction(81, &Host), 0);
  for (int answer : {1, 0, 7}) {
    gHostAnswer = answer;
    EXPECT_EQ(CdFiltDimRotCenter(dim), answer);
    EXPECT_STREQ(gHostName, "DmRotCenter");
  }
}

TEST_F(DimFiltTest, TheVariableTestReadsADimensionOrADatumsParent) {
  const int shown = Add(kCdClsDim, Rec{0, 0, 2, 0, {}});
  const int hidden = Add(kCdClsDim, Rec{0, 0, 1, 0, {}});
  struct Case {
    int idx;
    int expected;
  };
  const Case cases[] = {
      {shown, 0},
      {hidden, 1},
      {Add(kCdClsDim, Rec{0, 0, 2, 1, {}}), 1},         // no variable 324
      {Add(kCdClsDim84, Rec{0, shown, 0, 0, {}}), 0},   // through its parent
      {Add(kCdClsDim84, Rec{0, hidden, 2, 0, {}}), 1},  // its own byte is not read
      {Add(kCdClsDim84, Rec{0, 0, 2, 0, {}}), 1},       // no parent
      {Add(kCdClsPoint3, Rec{0, 0, 2, 0, {}}), 1},      // another class
      {999, 1},
  };
  for (const Case& k : cases) EXPECT_EQ(CdObjOrParVarChk(k.idx), k.expected) << k.idx;
}

}  // namespace
