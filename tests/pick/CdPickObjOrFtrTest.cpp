// Offering a candidate object to the pick record's callback.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "pick/CdPickObjOrFtr.h"

namespace {

int gLockDuringCall = -1;
int Candidate(JsObjHandle* h, void*) {
  gLockDuringCall = h->obj ? h->obj->lockCount : -1;
  return 5;
}

class PickObj : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    int rec[4] = {};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(430, 0));
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &obj), 0);
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjDoc* doc = nullptr;
  JsObjHandle obj{-1, nullptr, 0};
};

TEST_F(PickObj, TheCallbacksAnswerUnderALockAndTheUnlocksStatus) {
  JsPickRec rec{};
  rec.test = Candidate;
  int result = 0;
  gLockDuringCall = -1;
  EXPECT_EQ(CdPickObjOrFtr(&obj, nullptr, &rec, &result, nullptr), 0);
  EXPECT_EQ(result, 5);
  EXPECT_EQ(gLockDuringCall, 1);
  ASSERT_EQ(OmUpdHandle(&obj), 0);
  EXPECT_EQ(obj.obj->lockCount, 0);
}

TEST_F(PickObj, MissingPiecesAreRefused) {
  JsPickRec rec{};
  int result = 0;
  JkErrTestClear();
  EXPECT_EQ(CdPickObjOrFtr(&obj, nullptr, &rec, &result, nullptr), 1);  // no callback
  rec.test = Candidate;
  EXPECT_EQ(CdPickObjOrFtr(nullptr, nullptr, &rec, &result, nullptr), 1);
  EXPECT_EQ(CdPickObjOrFtr(&obj, nullptr, &rec, nullptr, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 3);
  // A dead object is not offered.
  JsObjHandle dead{obj.idx + 50, nullptr, 0};
  gLockDuringCall = -1;
  EXPECT_EQ(CdPickObjOrFtr(&dead, nullptr, &rec, &result, nullptr), 1);
  EXPECT_EQ(gLockDuringCall, -1);
}

}  // namespace
