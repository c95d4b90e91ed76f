// Pick processes: the object of process n read from item 100 + n of an
// input list, in the active bin or a given slot, and the refusals.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "input/CdPickProc.h"
#include "input/InpDataQuery.h"
#include "om/OmIdxList.h"

namespace input_test {
namespace {

class PickProc : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    ASSERT_EQ(OmIdxListCreate(0, 110, &list), 0);
    ent = Ent();
    JsObjHandle l{list, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&l, ent, 103, 2), 0);  // item 100 + 3: pick process 3
  }
  int list = -1;
  int ent = -1;
};

TEST_F(PickProc, DataOfAProcess) {
  struct Case {
    int level, list, process;
    int st, data;
  };
  const Case cases[] = {
      {-1, 0, 3, 0, 0},    // the active bin (list and data filled in below)
      {0, 0, 3, 0, 0},     // slot 0, the list's bin
      {-1, 0, 4, 1, -1},   // nothing picked by process 4
      {-1, 0, -1, 1, -1},  // a negative process
      {0, 0, -1, 1, -1},   // a negative process in a given slot
      {-1, -1, 3, 1, -1},  // a negative list
      {2, 0, 3, 1, -1},    // a slot without a bin
      {9, 0, 3, 1, -1},    // no such slot
  };
  for (const Case& c : cases) {
    const int l = c.list < 0 ? -1 : list;
    const int want = c.st == 0 ? ent : c.data;
    const int slot = doc->activeSlot;
    JsObjBin* bin = doc->activeBin;
    int data = 77;
    EXPECT_EQ(CdPickProcGetData(c.level, l, c.process, &data), c.st) << c.level << " " << c.process;
    EXPECT_EQ(data, want) << c.level << " " << c.process;
    EXPECT_EQ(CdPickProcExists(c.level, l, c.process), c.st == 0 ? 1 : 0);
    EXPECT_EQ(doc->activeSlot, slot);
    EXPECT_EQ(doc->activeBin, bin);
  }
}

// A field with a pick process counts as a pick-all input.
TEST_F(PickProc, PickProcessMakesAPickAllField) {
  EXPECT_EQ(CdDataPickAllExists(list, 3), 1);
  EXPECT_EQ(CdDataPickAllExists(list, 4), 0);
}

}  // namespace
}  // namespace input_test
