#pragma once
// The attributes the leader tests of labels and frames start from: the
// module started, the standard's record with arrows of size 3 at both
// ends, horizontal text, no alignment, no bent leader (landing length 4),
// nothing suppressed.
#include <gtest/gtest.h>

#include <vector>

#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"

namespace dmtest {

constexpr double kPi = 3.14159265358979323846;
using Pts = std::vector<JsPoint2>;

inline void LeaderAttr(JsDimAttr* attr) {
  ASSERT_EQ(JkDimenInit(0, 0), 0);
  ASSERT_EQ(dmAttrSet(0, attr), 0);
  attr->charHgt = 2.5;
  attr->scale = 1.0;
  attr->trmType1 = attr->trmType2 = 1;
  attr->trmSize1 = attr->trmSize2 = 3.0;
  attr->txtPosMode = 1;
  attr->txtOffset = 0;
  attr->txtAlign = 0;
  attr->bentLeader = 0;
  attr->bentLen = 4.0;
  attr->allAround = 0;
  attr->suppLn1 = attr->suppLn2 = 0;
  attr->suppTrm1 = attr->suppTrm2 = 0;
}

}  // namespace dmtest
