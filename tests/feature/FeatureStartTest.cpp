// The label manager, the buffered label and the variable callbacks.
#include <gtest/gtest.h>

#include "core/JkMem.h"
#include "feature/CdLblBuffer.h"
#include "feature/CdVarCb.h"
#include "feature/LblMgr.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "OmTestAdd.h"

TEST(LblMgr, StartAndStopEmptyTheListsAndClearTheCurrentIndex) {
  LblMgrInit();
  EXPECT_EQ(LblMgrTestCurrent(), -1);
  EXPECT_EQ(LblMgrTestCount(), 0);
  LblMgrExit();
  EXPECT_EQ(LblMgrTestCurrent(), -1);
}

TEST(CdLblBuffer, BuffersAnObjectsLabelAndFreesItWithZero) {
  ASSERT_EQ(OmInit(), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JgOm = doc;
  int rec[4] = {};
  JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(430, 0));
  JsObjHandle obj{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &obj), 0);
  // No length is passed with the label; the 0 ends it, while a negative entry such as -3 is
  // ordinary content.
  const int lbl[] = {5, -3, 7, 0};
  ASSERT_EQ(OmLblSet(&obj, lbl), 0);
  // Counted after the label is set, so the only block that may come and go before the next count
  // is the buffer's own.
  const long live = JkMemTestLiveBlocks();
  ASSERT_EQ(CdLblBuffer(obj.idx), 0);
  const int* b = CdLblBufferGet();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b[0], 5);
  EXPECT_EQ(b[1], -3);
  EXPECT_EQ(b[2], 7);
  EXPECT_EQ(b[3], 0);
  EXPECT_EQ(CdLblBuffer(0), 0);
  EXPECT_EQ(CdLblBufferGet(), nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);  // the buffer was freed
  EXPECT_EQ(CdLblBuffer(9999), 1);         // no such object: nothing buffered
  EXPECT_EQ(CdLblBufferGet(), nullptr);
  // The global pointer is cleared before the document is freed, so it never points at a freed
  // document.
  JgOm = nullptr;
  OmDocFree(&doc);
}

TEST(CdVarCb, AnUnknownVariableAnswersNotFoundWithClearedOutputs) {
  // Both outputs start at values other than their cleared ones, so the checks prove they were
  // written. A number is cleared to 0, an object index to -1.
  double v = 3.0;
  EXPECT_EQ(CdVarGetNumVal("D1", &v), 1);
  EXPECT_EQ(v, 0.0);
  int obj = 5;
  EXPECT_EQ(CdVarGetValObj("D1", &obj), 1);
  EXPECT_EQ(obj, -1);
}
