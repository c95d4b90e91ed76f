#pragma once
// The dimension information of a test dimension: its type, an identity
// plane and one member with room for two points (the caller frees it with
// dmFreeDimInfo after CdDimCreate).
#include <gtest/gtest.h>

#include "dimeval/JsDimInfo.h"

inline JsPerDmAttr* TestDimOneMember(JsDimInfo* info, int type) {
  info->type = type;
  info->plane.ident = 1;
  EXPECT_EQ(dmVLAlloc(kDmVLMember, 1, &info->members), 0);
  info->members.count = 1;
  auto* m = static_cast<JsPerDmAttr*>(info->members.data);
  m->byte0 = 1;
  EXPECT_EQ(dmVLAlloc(kDmVLPoint2, 2, &m->points), 0);
  m->points.count = 2;
  return m;
}
