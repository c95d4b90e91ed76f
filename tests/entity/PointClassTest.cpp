// The point classes as start-up registers them.
#include <gtest/gtest.h>

#include "DbSettingsScope.h"

#include "curve/CdPoint2.h"
#include "entity/CdPoint3.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"
#include "startup/DbInit.h"

namespace {

// Runs the real start-up, makes a 3D and a 2D point from the same coordinates and questions both
// by message. Method 9 answers the class name in arg2, and method 30 writes a critical point to
// the array that arg2 points to. Both go through the active bin of a fresh document.
const char* ClassName(JsObjDoc* doc, int idx) {
  JsObjMsg m;
  JsObjMsgInit(&m, 9);
  EXPECT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &m), 0);
  return reinterpret_cast<const char*>(m.arg2);
}

TEST(PointClasses, StartUpRegistersBothWithTheirNamesAndCriticalPoints) {
  const DbSettingsScope settings;  // the start reads the configuration
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JgOm = doc;
  const double p[3] = {1, 2, 3};
  JsObjHandle h3{-1, nullptr, 0};
  ASSERT_EQ(CdPoint3Create(p, nullptr, &h3), 0);
  int p2 = -1;
  ASSERT_EQ(CdPoint2Create(p, nullptr, &p2), 0);
  EXPECT_STREQ(ClassName(doc, h3.idx), "Point");
  EXPECT_STREQ(ClassName(doc, p2), "2D point");
  // Their own critical point replaces the default origin.
  int counter = 0;
  double q[3] = {};
  JsObjMsg m;
  JsObjMsgInit(&m, 30);
  m.arg1 = reinterpret_cast<uintptr_t>(&counter);
  m.arg2 = reinterpret_cast<uintptr_t>(q);
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, h3.idx, &m), 0);
  EXPECT_EQ(q[2], 3.0);
  // The message and q are reused, so q still holds (1, 2, 3) here; the zero checked below shows
  // that the 2D point writes z itself.
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, p2, &m), 0);
  EXPECT_EQ(q[1], 2.0);
  EXPECT_EQ(q[2], 0.0);
  JgOm = nullptr;
  OmDocFree(&doc);
  JkDbExit();
}

}  // namespace
