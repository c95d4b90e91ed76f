#pragma once
// The attributes the leader tests of labels and frames start from: the
// module started, the standard's record with arrows of size 3 at both
// ends, horizontal text, no alignment, no bent leader (landing length 4),
// nothing suppressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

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

// An information record of the type with one member of the attributes,
// points and text, its radius and start angle fields k1 and k2; 0, or -1
// when a list cannot be made (the record released first).
inline int OneMember(JsDimInfo* info, int type, const JsDimAttr& attr, const Pts& pts, const char* text, double k1 = 0,
                     double k2 = 0) {
  dmFreeDimInfo(info);
  *info = JsDimInfo{};
  info->type = type;
  if (dmVLAlloc(kDmVLMember, 1, &info->members) != 0) return -1;
  info->members.count = 1;
  JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info->members.data)[0];
  m.attr = attr;
  m.radius = k1;
  m.startAngle = k2;
  const int p = static_cast<int>(pts.size());
  if (dmVLAlloc(kDmVLPoint2, p, &m.points) != 0) return -1;
  m.points.count = p;
  std::copy(pts.begin(), pts.end(), static_cast<JsPoint2*>(m.points.data));
  const int n = static_cast<int>(std::strlen(text)) + 1;
  if (dmVLAlloc(kDmVLByte, n, &m.text) != 0) return -1;
  std::memcpy(m.text.data, text, static_cast<size_t>(n));
  m.text.count = n;
  return 0;
}

// A shown line element from a to b (within tol).
inline void ExpectLine(const JsDmLine& l, JsPoint2 a, JsPoint2 b, double tol, int k) {
  EXPECT_EQ(l.words[kDmLineFlag], kDmElemShown) << k;
  EXPECT_NEAR(l.x1, a.u, tol) << k;
  EXPECT_NEAR(l.y1, a.v, tol) << k;
  EXPECT_NEAR(l.x2, b.u, tol) << k;
  EXPECT_NEAR(l.y2, b.v, tol) << k;
}
// A shown critical point of the code, index and flag at p (within 1e-12).
inline void ExpectCrit(const JsDmCritPnt& c, uint8_t code, int index, int flag, JsPoint2 p, int k) {
  EXPECT_EQ(c.visible, kDmElemShown) << k;
  EXPECT_EQ(c.code, code) << k;
  EXPECT_EQ(c.index, index) << k;
  EXPECT_EQ(c.flag, flag) << k;
  EXPECT_NEAR(c.x, p.u, 1e-12) << k;
  EXPECT_NEAR(c.y, p.v, 1e-12) << k;
}

}  // namespace dmtest
