#pragma once
// The library's shared topology table as a test holds it: an empty table
// for body 12 of bin "held", or one whose geometry list has the wrong
// element size so that it cannot be freed.
#include <gtest/gtest.h>

#include <cstring>

#include "common/DbTtShared.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

inline void HoldSharedTable(bool unfreeable = false) {
  ASSERT_EQ(JgTt, nullptr);
  ASSERT_EQ(JkMemAlloc(sizeof(JsApplTopTable), &JgTt), 0);
  *JgTt = JsApplTopTable{};
  ASSERT_EQ(JkTopTabResiz(1, 1, 0, 1, 1, 1, 1, 1, JgTt), 0);
  JgTtIdx = 12;
  std::strcpy(JgTtBin, "held");
  if (!unfreeable) return;
  JkListDel(&JgTt->list_geom);
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &JgTt->list_geom), 0);
}
