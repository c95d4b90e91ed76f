#pragma once
// A drawing view (class 87) for the dimension tools' cases: a scale, a
// position on the sheet and the identity matrix or a component's.
#include <gtest/gtest.h>

#include "OmTestAdd.h"
#include "drawview/JsView3.h"
#include "om/OmObj.h"

// A view of scale s at (x0, y0) on the sheet in the bin, its links unset;
// comp (above 0) the component whose matrix it takes. Its index.
inline int AddTestView(JsObjDoc* doc, JsObjBin* bin, double s, double x0, double y0, int comp) {
  JsView3 r{};
  r.type = 1;
  for (int32_t* w = &r.grp25; w <= &r.grp8; ++w) *w = -1;
  for (int32_t* w = &r.grp9; w <= &r.obj820; ++w) *w = -1;
  for (int32_t* w = &r.assocDimGrp; w <= &r.grp16; ++w) *w = -1;
  for (int32_t* w = &r.obj896; w <= &r.shellDir; ++w) *w = -1;
  r.base = -1;
  r.scale = s;
  r.scaleNum = r.scaleDen = 1;
  r.origin[0] = x0;
  r.origin[1] = y0;
  r.version = kCdView3Version;
  if (comp >= 1) r.comp = comp;
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdView3Class, kCdView3Revision));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  return idx;
}
