#pragma once
// A group of the given members under a new head object, for the tests of the
// objects that hold their curves in groups.
#include <gtest/gtest.h>

#include <vector>

#include "om/OmBin.h"
#include "om/OmGrp.h"

inline int TestGroup(JsObjDoc* doc, JsObjBin* bin, const std::vector<int>& members) {
  JsObjHandle head{};
  EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  EXPECT_EQ(OmBinGrpCreate(bin, &head), 0);
  for (int m : members) EXPECT_EQ(OmGrpAdd(head.idx, m), 0);
  return head.idx;
}
