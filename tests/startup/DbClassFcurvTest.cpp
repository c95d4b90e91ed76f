// The face-curve row of the class table registers the facet class as well,
// which has no row of its own.
#include <gtest/gtest.h>

#include <string>

#include "OmTestAdd.h"
#include "feature/CdObjCommon.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdFacet.h"
#include "part/CdFcurv.h"
#include "startup/DbClassInit.h"

namespace {

TEST(DbClassFcurv, TheFaceCurveRowRegistersBothClasses) {
  ASSERT_EQ(OmInit(), 0);
  int n = 0;
  const DbClassReg* rows = DbClassTable(&n);
  int rows106 = 0, rows157 = 0;
  for (int i = 0; i < n; ++i) {
    rows106 += rows[i].cls == kCdFcurvClass && rows[i].setup == CdFcurvClassSetup;
    rows157 += rows[i].cls == kCdFacetClass;
  }
  EXPECT_EQ(rows106, 1);
  EXPECT_EQ(rows157, 0);
  ASSERT_EQ(DbClassInit(), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JgOm = doc;
  // A face curve answers its automatic name.
  int fc = -1;
  ASSERT_EQ(CdFcurvCreate(1, 2, 3, 4, 5, 0, &fc), 0);
  char text[32] = {};
  JsOmName name{};
  OmNameProxy(&name, text, sizeof(text));
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodName);
  m.arg2 = reinterpret_cast<uintptr_t>(&name);
  EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, fc, &m), 0);
  EXPECT_EQ(std::string(text), "PL" + std::to_string(fc));
  // A facet object answers its parent word.
  float words[6] = {6.0f, -1.0f, -1.0f, 0, 0, 0};
  JsOmAddHead head = TestAddHead(words, sizeof(words), OmClassWord(kCdFacetClass, 0));
  int facet = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &facet), 0);
  JsObjHandle parent{-1, nullptr, 0};
  JsObjMsgInit(&m, kOmMethodParent);
  m.arg2 = reinterpret_cast<uintptr_t>(&parent);
  EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, facet, &m), 0);
  EXPECT_EQ(parent.idx, 6);
  // The facet class keeps the default critical point of every class.
  JfOmMethodFn fn = nullptr;
  ASSERT_EQ(OmMethodGet(kCdFacetClass, kOmMethodCritPnt, &fn), 0);
  EXPECT_EQ(fn, &CdObjCritPntDefault);
  JgOm = nullptr;
  OmDocFree(&doc);
}

}  // namespace
