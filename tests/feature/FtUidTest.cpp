// The unique id of a newly added object: the pending promoted id, the
// document's id generator, or nothing.
#include <gtest/gtest.h>

#include "OmTestAdd.h"
#include "core/JkMsg.h"
#include "feature/FtUid.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

namespace {

constexpr int kCls = 301;
// A record of one id, given by message 15 as the classes give it: a source
// only while the record has none, then the source's serial raised.
int Uid15(JsObjHandle* h, JsObjMsg* msg) {
  auto* source = reinterpret_cast<JsUid*>(msg->arg1);
  auto* r = static_cast<JsUid*>(h->obj->record);
  if (!source || r->seq >= 1) return 0;
  *r = *source;
  ++source->seq;
  return 0;
}

class PromoteUid : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    OmMethodSet(kCls, kOmMethodUid, Uid15);
    JgFtUidPending = 0;
    JgFtUidGenActive = 0;
    JkErrTestClear();
  }
  void TearDown() override {
    OmMethodSet(kCls, kOmMethodUid, static_cast<JfOmMethodFn>(nullptr));
    JgFtUidPending = 0;
    JgFtUidGenActive = 0;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Add() {
    JsUid none{};
    JsOmAddHead head = TestAddHead(&none, sizeof none, OmClassWord(kCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  JsUid Id(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? *static_cast<JsUid*>(h.obj->record) : JsUid{-9, -9, -9};
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(PromoteUid, ThePendingIdComesFirstThenTheGenerator) {
  JgFtUidPromoted = JsUid{5, 6, 2};
  JgFtUidPending = 1;
  JgFtUidGen = JsUid{3, 4, 20};
  JgFtUidGenActive = 1;
  const struct {
    bool pending;  // a pending id is set before the object is added
    bool gen;      // the generator is on
    JsUid uid;
    int genSeq;  // the generator's serial afterwards
  } cases[] = {{true, true, {5, 6, 2}, 20},
               {false, true, {3, 4, 20}, 21},
               {false, true, {3, 4, 21}, 22},
               {true, false, {5, 6, 2}, 22},
               {false, false, {0, 0, 0}, 22}};
  for (const auto& c : cases) {
    JgFtUidPending = c.pending ? 1 : 0;
    JgFtUidGenActive = c.gen ? 1 : 0;
    const int idx = Add();
    EXPECT_EQ(FtPromoteUid(idx), 0);
    const JsUid got = Id(idx);
    EXPECT_EQ(got.id0, c.uid.id0) << idx;
    EXPECT_EQ(got.id1, c.uid.id1) << idx;
    EXPECT_EQ(got.seq, c.uid.seq) << idx;
    EXPECT_EQ(JgFtUidGen.seq, c.genSeq) << idx;
    EXPECT_EQ(JgFtUidPending, 0) << idx;
  }
  EXPECT_EQ(JgFtUidPromoted.seq, 2);
}

TEST_F(PromoteUid, APendingIdIsClearedEvenWhenTheObjectIsMissing) {
  JgFtUidPromoted = JsUid{5, 6, 2};
  JgFtUidPending = 1;
  EXPECT_EQ(FtPromoteUid(999), 1);
  EXPECT_EQ(JgFtUidPending, 0);
  // With neither source nothing is sent: no failure for any index.
  EXPECT_EQ(FtPromoteUid(999), 0);
}

}  // namespace
