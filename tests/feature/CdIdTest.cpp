// The ids of an object: the first word of its attached id sub-object of the
// kind asked; none, and one that cannot be read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "feature/CdId.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {

// Each test gets its own document, which Add fills with objects and Attach links as owner and
// sub-object. CdIdGet and CdIdCreate take an object index but no document, so these tests work
// through the current document, JgOm, which SetUp points at doc_ and TearDown clears before the
// document is freed. The tests on this fixture build id sub-objects by hand; those on IdCreate
// below let CdIdCreate do it and read the result back.
class IdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc_), 0);
    JgOm = doc_;
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc_);
  }
  // A failed add is recorded by EXPECT and the test goes on, with -1 as the index unless the call
  // wrote another. A null rec with size 0 makes an object with no record words.
  int Add(int cls, int kind, const void* rec, int size) {
    JsOmAddHead head{};
    head.record = const_cast<void*>(rec);
    head.reqIdx = -1;
    head.size = size;
    head.classWord = OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(kind));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc_, doc_->activeBin, &head, &idx), 0);
    return idx;
  }
  // ASSERT in a helper leaves only the helper, so a failed attach marks the test failed but the
  // caller's next line still runs.
  void Attach(int owner, int sub) {
    JsObjHandle o{owner, nullptr, 0};
    ASSERT_EQ(OmDocObjAddInh(doc_, doc_->activeBin, &o, &sub), 0);
  }
  JsObjDoc* doc_ = nullptr;
};

TEST_F(IdTest, EachKindGivesItsOwnWord) {
  const int word = 1;
  const int obj = Add(kCdClsPoint2, 0, &word, sizeof(word));
  const int region = 12, model = 40;
  Attach(obj, Add(kCdClsIdSub, kCdIdKindRegion, &region, sizeof(region)));
  Attach(obj, Add(kCdClsIdSub, kCdIdKindModel, &model, sizeof(model)));
  struct Case {
    int kind;
    int status;
    int value;
  };
  // Kind 5 was not attached, so its row expects kCdIdNone and a v that still holds -7: a caller's
  // preset value survives when there is no id.
  for (const Case& k : {Case{kCdIdKindRegion, 0, 12}, Case{kCdIdKindModel, 0, 40}, Case{5, kCdIdNone, -7}}) {
    int v = -7;
    EXPECT_EQ(CdIdGet(obj, k.kind, &v), k.status) << k.kind;
    EXPECT_EQ(v, k.value) << k.kind;
  }
}

TEST_F(IdTest, AnEmptyIdOrAMissingOwnerIsAFailure) {
  const int word = 1;
  const int obj = Add(kCdClsPoint2, 0, &word, sizeof(word));
  // The id sub-object is there but has no first word to read. That gives status 1 and leaves v at
  // -7.
  Attach(obj, Add(kCdClsIdSub, kCdIdKindRegion, nullptr, 0));
  int v = -7;
  EXPECT_EQ(CdIdGet(obj, kCdIdKindRegion, &v), 1);
  EXPECT_EQ(v, -7);
  // The test adds two objects, so index 900 names none; this and a null result pointer both give
  // 1.
  EXPECT_EQ(CdIdGet(900, kCdIdKindRegion, &v), 1);
  EXPECT_EQ(CdIdGet(obj, kCdIdKindRegion, nullptr), 1);
}

}  // namespace

namespace {

class IdCreate : public IdTest {
 protected:
  // The base step must come first because it runs OmInit and makes the document. Tests on plain
  // IdTest only read ids and do without the class set-up.
  void SetUp() override {
    IdTest::SetUp();
    CdObjClass73Setup();
  }
};

TEST_F(IdCreate, AnIdOfEachKindIsAttachedAndReplaced) {
  const int word = 1;
  const int obj = Add(kCdClsPoint2, 0, &word, sizeof(word));
  int sub = -1;
  ASSERT_EQ(CdIdCreate(obj, kCdIdKindRegion, 12, &sub), 0);
  // The last argument returns the index of the new sub-object; the calls below pass null when they
  // have no use for it.
  EXPECT_GE(sub, 1);
  ASSERT_EQ(CdIdCreate(obj, kCdIdKindModel, 40, nullptr), 0);
  ASSERT_EQ(CdIdCreate(obj, kCdIdKindPlaced, 10, nullptr), 0);
  struct Case {
    int kind, status, value;
  };
  for (const Case& k : {Case{kCdIdKindRegion, 0, 12}, Case{kCdIdKindModel, 0, 40}, Case{kCdIdKindPlaced, 0, 10},
                        Case{kCdIdKindLblRole, kCdIdNone, -7}}) {
    int v = -7;
    EXPECT_EQ(CdIdGet(obj, k.kind, &v), k.status) << k.kind;
    EXPECT_EQ(v, k.value) << k.kind;
  }
  // A second id of a kind replaces the first.
  ASSERT_EQ(CdIdCreate(obj, kCdIdKindRegion, 13, nullptr), 0);
  int v = 0;
  ASSERT_EQ(CdIdGet(obj, kCdIdKindRegion, &v), 0);
  EXPECT_EQ(v, 13);
}

TEST_F(IdCreate, TheDumpShowsTheKindAndTheValue) {
  const int word = 1;
  const int obj = Add(kCdClsPoint2, 0, &word, sizeof(word));
  int sub = -1;
  ASSERT_EQ(CdIdCreate(obj, kCdIdKindModel, 40, &sub), 0);
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDump);
  // The message carries the output stream as an integer in arg1, so the file has to stay open
  // until the message has been handled.
  m.arg1 = reinterpret_cast<uintptr_t>(f);
  m.depth = 250;
  EXPECT_EQ(OmDocObjMsgIdx(doc_, doc_->activeBin, sub, &m), 0);
  // The stream was just written; C requires a reposition before reading from it, and this also
  // goes back to the first byte.
  std::rewind(f);
  char buf[64] = {};
  const size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "id 73: kind 3, value 40\n");
}

TEST_F(IdCreate, ABadObjectOrKindAttachesNothing) {
  // Starting at 5 shows that the failed call itself writes -1, so a caller cannot take an old
  // index for a new one.
  int sub = 5;
  EXPECT_EQ(CdIdCreate(900, kCdIdKindRegion, 1, &sub), 1);
  EXPECT_EQ(sub, -1);
  const int word = 1;
  const int obj = Add(kCdClsPoint2, 0, &word, sizeof(word));
  // Add narrows a kind to eight bits, where 300 would become 300 - 256 = 44. CdIdCreate refuses
  // such a kind.
  EXPECT_EQ(CdIdCreate(obj, 300, 1, &sub), 1);
  int v = -7;
  EXPECT_EQ(CdIdGet(obj, kCdIdKindRegion, &v), kCdIdNone);
}

TEST_F(IdCreate, RunningOutOfMemoryAttachesNothing) {
  const int word = 1;
  const int obj = Add(kCdClsPoint2, 0, &word, sizeof(word));
  bool failed = false;
  // Each pass makes a later allocation fail, n = 1, 2, 3 and so on, until the create succeeds. The
  // failure is switched off before CdIdGet, so that the check itself runs with normal memory.
  for (long n = 1; n < 40; ++n) {
    JkMemTestFailAt(n);
    const int st = CdIdCreate(obj, kCdIdKindModel, 40, nullptr);
    JkMemTestFailAt(0);
    int v = -7;
    if (st == 0) {
      ASSERT_EQ(CdIdGet(obj, kCdIdKindModel, &v), 0);
      EXPECT_EQ(v, 40);
      break;
    }
    failed = true;
    EXPECT_EQ(CdIdGet(obj, kCdIdKindModel, &v), kCdIdNone) << n;
  }
  // Without this the test would pass even if no allocation had ever been made to fail.
  EXPECT_TRUE(failed);
}

}  // namespace
