#pragma once
// Sheet objects of the table and symbol tests: a group of members and a
// plain sheet made the target, in the active bin, which becomes slot 4's.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "om/OmDoc.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"
#include "sheet/CdSheet.h"

// A group of the members, in order; its head.
inline int TestGroup(JsObjDoc* doc, const std::vector<int>& members) {
  int head = -1;
  EXPECT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &head), 0);
  JsObjHandle hh{head, nullptr, 0};
  EXPECT_EQ(OmBinGrpCreate(doc->activeBin, &hh), 0);
  for (int m : members) EXPECT_EQ(OmGrpAdd(head, m), 0);
  return head;
}

// The active bin named "sheet1" and made slot 4's, an empty sheet (class
// 90) in it made the target *targ; the sheet's index.
inline int TestSheetTarget(JsObjDoc* doc, JsTargObj* targ) {
  std::strcpy(doc->activeBin->name, "sheet1");
  doc->bins[kCdTargSlot] = doc->activeBin;
  JsSheet sheet{};
  JsOmAddHead head = TestAddHead(&sheet, sizeof(sheet), OmClassWord(kCdSheetClass, kCdSheetRevision));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
  *targ = JsTargObj{};
  targ->cls = kCdSheetClass;
  targ->handle = {idx, nullptr, 0};
  JgTargObj = targ;
  return idx;
}
