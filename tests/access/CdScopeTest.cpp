// The shared scope objects: record arrays freed with each record cleaned
// first, a value and a method handler put back, and a save taken early put
// back by a later restore.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "AccessFixture.h"
#include "access/CdScope.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"

using namespace access_test;

namespace {

// A record of the size the path lists hand out.
struct Rec104 {
  int32_t tag;        // what the clean-up sees
  uint8_t rest[100];  // the rest of the record
};
static_assert(sizeof(Rec104) == 104, "a path list record is 104 bytes");

std::vector<int> gCleaned;

}  // namespace

TEST(CdRecArrayFreeTest, EachRecordIsCleanedThenTheArrayFreed) {
  struct Case {
    int count;
    bool clean;
    std::vector<int> want;
  } cases[] = {
      {3, true, {10, 11, 12}},  // every record, in order
      {0, true, {}},            // no count: nothing cleaned, the array still freed
      {3, false, {}},           // no callback: only freed
  };
  for (const Case& c : cases) {
    gCleaned.clear();
    Rec104* recs = nullptr;
    ASSERT_EQ(JkMemAlloc(3 * sizeof(Rec104), &recs), 0);
    for (int k = 0; k < 3; ++k) recs[k].tag = 10 + k;
    int count = c.count;
    {
      CdRecArrayFree<Rec104>::RecFree clean = [](Rec104* r) { gCleaned.push_back(r->tag); };
      CdRecArrayFree<Rec104> guard(&recs, &count, c.clean ? clean : nullptr);
    }
    EXPECT_EQ(recs, nullptr) << c.count;
    EXPECT_EQ(gCleaned, c.want) << c.count;
  }
  // No array: nothing is called.
  gCleaned.clear();
  Rec104* none = nullptr;
  int count = 2;
  {
    CdRecArrayFree<Rec104> guard(&none, &count, [](Rec104* r) { gCleaned.push_back(r->tag); });
  }
  EXPECT_TRUE(gCleaned.empty());
}

TEST(CdMemArrScopeFreeTest, AMissingArrayIsLeftAlone) {
  int32_t* words = nullptr;
  int count = 4;
  {
    CdMemArrScopeFree guard(&words, &count, [](int32_t*) { ADD_FAILURE() << "called without an array"; });
  }
  EXPECT_EQ(words, nullptr);
}

class BinScope : public AccessTest {};

// The restore puts back what the save recorded, not what was active when
// the restore was made.
TEST(CdValueScopeRestoreTest, TheSavedValueGoesBackOnEveryWayOut) {
  int flag = 3;
  auto leave = [&](bool early) {
    const CdValueScopeRestore<int> keep(&flag, flag);
    flag = 9;
    if (early) return 1;
    flag = 11;
    return 0;
  };
  EXPECT_EQ(leave(true), 1);
  EXPECT_EQ(flag, 3);
  EXPECT_EQ(leave(false), 0);
  EXPECT_EQ(flag, 3);
  double d = 1.5;
  { const CdValueScopeRestore<double> keep(&d, 2.5); }
  EXPECT_EQ(d, 2.5);
  { const CdValueScopeRestore<double> none(nullptr, 4.0); }
  EXPECT_EQ(d, 2.5);
}

int Before(JsObjHandle*, JsObjMsg*) { return 1; }
int During(JsObjHandle*, JsObjMsg*) { return 2; }

// A class's method handler comes back as it was, the null handler too, on
// a return and on an exception.
TEST(CdMethodScopeRestoreTest, TheHandlerItFoundGoesBack) {
  constexpr int kCls = 471, kMethod = 116;
  const auto handler = [&] {
    JfOmMethodFn fn = nullptr;
    EXPECT_EQ(OmMethodGet(kCls, kMethod, &fn), 0);
    return fn;
  };
  ASSERT_EQ(OmMethodSet(kCls, kMethod, Before), 0);
  {
    const CdMethodScopeRestore keep(kCls, kMethod);
    EXPECT_EQ(keep.Set(During), 0);
    EXPECT_EQ(handler(), During);
  }
  EXPECT_EQ(handler(), Before);
  ASSERT_EQ(OmMethodSet(kCls, kMethod, static_cast<JfOmMethodFn>(nullptr)), 0);
  try {
    const CdMethodScopeRestore keep(kCls, kMethod);
    keep.Set(During);
    throw std::runtime_error("left by an exception");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(handler(), nullptr);
}

TEST_F(BinScope, ARestorePutsBackWhatItsSaveRecorded) {
  const int slot = doc->activeSlot;
  JsObjBin* active = doc->activeBin;
  CdOmBinScopeSave saved;
  ASSERT_EQ(OmBinSetTarget("scope-other", 2, 0), 0);
  JsObjBin* other = doc->activeBin;
  ASSERT_NE(other, active);
  {
    CdOmBinScopeRestore restore(saved);
    ASSERT_EQ(OmBinSetActive(2), 0);
    JgOmActiveVBOFile = 7;
  }
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->activeBin, active);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  EXPECT_EQ(OmBinUnMap(other), 0);
}
