// Working in another slot of the current document: the active slot and bin
// are switched for the scope and put back on every way out.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AccessFixture.h"
#include "access/ActiveSlotScope.h"
#include "access/CdObjVar.h"
#include "om/OmBin.h"

using Halvern::Tarvo::Db::ActiveSlotScope;
using namespace access_test;

// Adds a second bin in slot 4 beside the fixture's bin in slot 0, and starts each case with slot 0
// active.
class ActiveSlot : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    ASSERT_EQ(OmBinSetTarget("access-slot4", 4, 0), 0);
    target = doc->bins[4];
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(OmBinSetActive(0), 0);
    ASSERT_EQ(doc->activeBin, bin);
  }
  void TearDown() override {
    // The bin is unmapped before the base TearDown frees the document; target is still null if
    // SetUp stopped early.
    if (target) OmBinUnMap(target);
    AccessTest::TearDown();
  }
  // Reads variable 5 of object 1 in whichever bin is active.
  static int ReadFirst(int32_t* out) { return CdObjVarGetIdx(1, 5, out); }
  JsObjBin* target = nullptr;
};

// Both bins hold an object 1, with 10 in slot 0 and 40 in slot 4, so the same read tells which bin
// answered: 40 inside the scope, 10 after it.
TEST_F(ActiveSlot, SwitchesToTheSlotsBinAndRestoresBoth) {
  Add(kVarCls, VarRec{.v5 = 10});  // object 1 of slot 0's bin
  // Object 1 of slot 4's bin.
  VarRec r{.v5 = 40};
  // Add puts its objects into bin, so the object for target is built here by hand.
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = sizeof(r);
  head.classWord = OmClassWord(kVarCls, 0);
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, target, &head, &idx), 0);
  ASSERT_EQ(idx, 1);

  // The 3 shows that entering the scope resets this to -1, and the 5 set inside shows that leaving
  // resets it again.
  JgOmActiveVBOFile = 3;
  int32_t out = 0;
  {
    ActiveSlotScope slot(4);
    ASSERT_EQ(slot.status(), 0);
    EXPECT_EQ(doc->activeSlot, 4);
    EXPECT_EQ(doc->activeBin, target);
    EXPECT_EQ(JgOmActiveVBOFile, -1);
    ASSERT_EQ(ReadFirst(&out), 0);
    EXPECT_EQ(out, 40);
    JgOmActiveVBOFile = 5;
  }
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  ASSERT_EQ(ReadFirst(&out), 0);
  EXPECT_EQ(out, 10);
}

TEST_F(ActiveSlot, EveryWayOutRestoresTheSlot) {
  auto early = [&](bool leave) {
    ActiveSlotScope slot(4);
    if (leave) return 1;
    return 0;
  };
  EXPECT_EQ(early(true), 1);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_THROW(
      {
        ActiveSlotScope slot(4);
        throw std::runtime_error("out");
      },
      std::runtime_error);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, bin);
  // Nested scopes unwind in order.
  {
    // The inner scope must put back slot 4, which it found, and not slot 0, where the outer one
    // began.
    ActiveSlotScope outer(4);
    {
      ActiveSlotScope inner(0);
      EXPECT_EQ(doc->activeBin, bin);
    }
    EXPECT_EQ(doc->activeSlot, 4);
    EXPECT_EQ(doc->activeBin, target);
  }
  EXPECT_EQ(doc->activeSlot, 0);
}

// An empty slot is still a valid one: the status is 0 and the active bin is null, so only the read
// fails.
TEST_F(ActiveSlot, ASlotWithoutABinLeavesNoActiveBinUntilTheEnd) {
  Add(kVarCls, VarRec{.v5 = 10});
  ASSERT_EQ(doc->bins[5], nullptr);
  int32_t out = 0;
  {
    ActiveSlotScope slot(5);
    ASSERT_EQ(slot.status(), 0);
    EXPECT_EQ(doc->activeBin, nullptr);
    EXPECT_EQ(ReadFirst(&out), 1);  // the manager finds no bin
  }
  EXPECT_EQ(doc->activeBin, bin);
  ASSERT_EQ(ReadFirst(&out), 0);
  EXPECT_EQ(out, 10);
}

// The values -1 and 6 lie just outside the slots. A refused scope must do nothing at its end
// either, which the 7 kept in JgOmActiveVBOFile shows.
TEST_F(ActiveSlot, BadSlotOrNoDocumentChangesNothing) {
  JgOmActiveVBOFile = 7;
  for (int s : {-1, 6, 1000}) {
    ActiveSlotScope slot(s);
    EXPECT_EQ(slot.status(), 1) << s;
    EXPECT_EQ(doc->activeSlot, 0);
    EXPECT_EQ(doc->activeBin, bin);
  }
  EXPECT_EQ(JgOmActiveVBOFile, 7);
  JgOm = nullptr;
  {
    ActiveSlotScope slot(4);
    EXPECT_EQ(slot.status(), 1);
  }
  JgOm = doc;
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(JgOmActiveVBOFile, 7);
}
