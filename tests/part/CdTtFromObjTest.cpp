// The table of the body an object stands for: a brep read itself, another
// object asked by message 78 which body it leads to, and the objects that
// lead to none.
#include <cstring>
#include <string>

#include "BodyFixture.h"
#include "DbLogged.h"
#include "om/OmMethods.h"
#include "part/CdPartMsg.h"
#include "part/CdTtFromBrep.h"

using body_test::Body;
using body_test::BodyTest;
namespace canon = body_test::canon;

namespace {

// What the stand-in answering message 78 records: the body, and the bin
// name (empty: the active bin's).
int gBrep = -1;
int gCount = 0;
int gStatus = 0;
std::string gBin;
uint8_t gFlag = 99;

int Answer78(JsObjHandle*, JsObjMsg* msg) {
  gFlag = msg->flag;
  auto* rec = reinterpret_cast<JsCdPartTtMergeTrav*>(msg->arg1);
  if (gStatus != 0) return gStatus;
  if (gCount == 0) return 0;
  rec->count = gCount;
  rec->brep = gBrep;
  std::strcpy(rec->docName, gBin.empty() ? JgOm->activeBin->name : gBin.c_str());
  return 0;
}

class TtFromObj : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    std::strcpy(bin->name, "fromobj");
    tttest::MakeCube(&src);
    body = Build(&src);
    OmMethodSet(kCdClsComp, kOmMethodCompFilt, Answer78);
    uint8_t rec[16] = {};
    comp = AddRecord(kCdClsComp, 0, rec, sizeof rec);
    gBrep = body.brep;
    gCount = 1;
    gStatus = 0;
    gBin.clear();
    gFlag = 99;
  }
  void TearDown() override {
    OmMethodSet(kCdClsComp, kOmMethodCompFilt, static_cast<JfOmMethodFn>(nullptr));
    JkTopTabDel(&src);
    JkTopTabDel(&got);
    BodyTest::TearDown();
  }
  // The table a plain reading of the cube gives.
  std::string Plain() { return canon::Plain(body.brep); }
  JsApplTopTable src{}, got{};
  Body body;
  int comp = -1;
};

TEST_F(TtFromObj, ABrepIsReadItself) {
  JsObjHandle h{body.brep, nullptr, 0};
  ASSERT_EQ(CdTtFromObj(&h, &got), 0);
  EXPECT_EQ(canon::Table(&got), Plain());
  EXPECT_EQ(gFlag, 99);  // no message went out
}

TEST_F(TtFromObj, AnotherObjectIsAskedForItsBodyByMessage78) {
  JsObjHandle h{comp, nullptr, 0};
  gCount = 2;  // the last body recorded is read
  ASSERT_EQ(CdTtFromObj(&h, &got), 0);
  EXPECT_EQ(gFlag, 0);
  EXPECT_EQ(canon::Table(&got), Plain());
  // A plain reading of the active bin: every record names its object with
  // the document's own entry.
  JsDbIdx d{};
  ASSERT_EQ(JkListGet(got.list_idxs, tttest::At<JsShell>(got.tbl_shell, 0)->db_idx, &d), 0);
  EXPECT_EQ(d.idx, -1);
  EXPECT_EQ(d.db, body.shells[0]);
}

TEST_F(TtFromObj, WhatLeadsToNoBodyLeavesTheTable) {
  ASSERT_EQ(CdTtFromBrep(nullptr, 0, 0, &got, nullptr), 1);
  JsObjHandle b{body.brep, nullptr, 0};
  ASSERT_EQ(CdTtFromBrep(&b, 0, 0, &got, nullptr), 0);
  const std::string held = canon::Table(&got);
  JsObjHandle h{comp, nullptr, 0};
  struct Row {
    const char* what;
    int count, brep, status, want;
  } const rows[] = {
      {"nothing recorded", 0, -1, 0, kCdTtFromObjNoBody},
      {"a brep index below 1", 1, 0, 0, kCdTtFromObjNoBody},
      {"the message fails", 1, -1, 4, 1},
      {"the recorded body is no brep", 1, -2, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    gCount = r.count;
    gBrep = r.brep == -1 ? body.brep : r.brep == -2 ? body.faces[0][0] : r.brep;
    gStatus = r.status;
    JkErrTestClear();
    EXPECT_EQ(CdTtFromObj(&h, &got), r.want);
    EXPECT_EQ(canon::Table(&got), held);
  }
  // An object whose class does not answer the message (the manager refuses
  // it), and bad arguments.
  gStatus = 0;
  JsObjHandle face{body.faces[0][0], nullptr, 0};
  EXPECT_EQ(CdTtFromObj(&face, &got), 1);
  EXPECT_EQ(CdTtFromObj(nullptr, &got), 1);
  EXPECT_EQ(CdTtFromObj(&h, nullptr), 1);
  EXPECT_EQ(canon::Table(&got), held);
}

}  // namespace
