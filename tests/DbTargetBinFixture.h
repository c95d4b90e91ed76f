#pragma once
// The library started (JkDbInit) on its global document, with a target bin
// of the given name in slot 4 made active and the display's state reset;
// at the end the bin is closed, the active bin and slot put back and the
// library shut down.
#include <gtest/gtest.h>

#include <cstdint>

#include "OmTestAdd.h"
#include "core/JkMsg.h"
#include "disp/DispTest.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "startup/DbInit.h"

class DbTargetBinFixture : public ::testing::Test {
 protected:
  explicit DbTargetBinFixture(const char* binName) : binName_(binName) {}
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    DiTestReset();
    JkErrTestClear();
    savedBin_ = JgOm->activeBin;
    savedSlot_ = JgOm->activeSlot;
    ASSERT_EQ(OmBinSetTarget(binName_, kSlot, 1), 0);
  }
  void TearDown() override {
    JsObjBin* bin = JgOm->bins[kSlot];
    OmBinClose(&bin);
    JgOm->activeBin = savedBin_;
    JgOm->activeSlot = savedSlot_;
    JkDbExit();
    DiTestReset();
  }
  // A one-word object of the class in the active bin.
  static int Obj(int cls) {
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
    return idx;
  }
  static constexpr int kSlot = 4;

 private:
  const char* binName_;
  JsObjBin* savedBin_ = nullptr;
  int savedSlot_ = 0;
};
