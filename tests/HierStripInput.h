#pragma once
// Caller's trees for the hierarchical strip builder: nodes over a box with
// their strip words held in core lists that live as long as the helper.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/JkList.h"
#include "dispdata/CdHierStrip.h"

class HierStripInput {
 public:
  HierStripInput() = default;
  HierStripInput(const HierStripInput&) = delete;
  HierStripInput& operator=(const HierStripInput&) = delete;
  ~HierStripInput() {
    for (JsListObj*& l : lists) JkListDel(&l);
  }
  // A core list of the int32 words.
  JsListObj* Words(const std::vector<int32_t>& w) {
    JsListObj* l = nullptr;
    EXPECT_EQ(JkListMk(2, 4, 8, 0, 0, &l), 0);
    for (size_t k = 0; k < w.size(); ++k) EXPECT_EQ(JkListSet(l, int(k), &w[k]), 0);
    lists.push_back(l);
    return l;
  }
  // A node over box (x0..x1, 0..1, 0..0) with strips w of form kind.
  JsCdHierStripIn In(double x0, double x1, int kind, const std::vector<int32_t>& w) {
    return JsCdHierStripIn{nullptr, nullptr,           {x0, x1, 0, 1, 0, 0},
                           kind,    int32_t(w.size()), w.empty() ? nullptr : Words(w)};
  }
  std::vector<JsListObj*> lists;  // the lists made, deleted with the helper
};
