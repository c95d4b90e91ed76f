#pragma once
// A document whose target bin (slot 4) holds the objects a test adds, the
// update-path message set to method 24 and slot 0 active; every slot put
// back and the bin closed at the end.
#include <gtest/gtest.h>

#include <cstdint>

#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"

class TargetBinFixture : public ::testing::Test {
 protected:
  explicit TargetBinFixture(const char* binName) : binName_(binName) {}
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    ASSERT_EQ(OmBinSetTarget(binName_, kCdTargSlot, 1), 0);
    targBin = doc->bins[kCdTargSlot];
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
  }
  void TearDown() override {
    JgCdUpdPathMsg = savedUpd;
    JgTargObj = nullptr;
    for (int s = 1; s < 6; ++s) doc->bins[s] = nullptr;
    doc->activeBin = doc->bins[0];
    doc->activeSlot = 0;
    OmBinClose(&targBin);
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // A one-word object of the class in the target bin.
  int Obj(int cls) {
    int32_t r = 0;
    JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, targBin, &head, &idx), 0);
    return idx;
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* targBin = nullptr;
  JsObjMsg savedUpd{};

 private:
  const char* binName_;
};
