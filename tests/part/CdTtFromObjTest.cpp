// The table of the body an object stands for: a brep read itself, another
// object asked by message 78 which body it leads to, and the objects that
// lead to none.
#include <cstring>
#include <string>

#include "BodyFixture.h"
#include "DbLogged.h"
#include "common/DbTtShared.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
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
    // The body's bin as it is before the stand-in object joins it, stored
    // under the name "other".
    std::strcpy(bin->name, "other");
    ASSERT_EQ(OmBinSaveMem(bin, &bodyBin, &bodyBinSize), 0);
    std::strcpy(bin->name, "fromobj");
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
    JkMemFree(&bodyBin);
    BodyTest::TearDown();
  }
  // The table a plain reading of the cube gives.
  std::string Plain() { return canon::Plain(body.brep); }
  JsApplTopTable src{}, got{};
  Body body;
  int comp = -1;
  void* bodyBin = nullptr;
  size_t bodyBinSize = 0;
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

// A body recorded in another bin is read there: its records name that bin's
// table database entry, and the active bin is put back.
TEST_F(TtFromObj, ABodyOfAnotherBinIsReadInThatBin) {
  JsObjBin* other = nullptr;
  ASSERT_EQ(OmBinLoadMem(bodyBin, bodyBinSize, "the body's bin", &other), 0);
  doc->activeBin = bin;
  JsListObj* const savedDb = JgTtDb;
  JgTtDb = nullptr;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtDbEnt)), 4, 4, 0, &JgTtDb), 0);
  gBin = "other";
  JsObjHandle h{comp, nullptr, 0};
  EXPECT_EQ(CdTtFromObj(&h, &got), 0);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(canon::Table(&got), Plain());
  ASSERT_EQ(JgTtDb->count, 2);
  JsTtDbEnt e{};
  ASSERT_EQ(JkListGet(JgTtDb, 1, &e), 0);
  EXPECT_STREQ(e.binName, "other");
  JsDbIdx d{};
  ASSERT_EQ(JkListGet(got.list_idxs, tttest::At<JsShell>(got.tbl_shell, 0)->db_idx, &d), 0);
  EXPECT_EQ(d.idx, 1);
  EXPECT_EQ(d.db, body.shells[0]);
  // A bin that is not there is not made: no entry, no table.
  gBin = "nowhere";
  JkErrTestClear();
  const std::string held = canon::Table(&got);
  EXPECT_EQ(CdTtFromObj(&h, &got), 1);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(JgTtDb->count, 2);
  EXPECT_EQ(OmBinPtr("nowhere"), nullptr);
  EXPECT_EQ(canon::Table(&got), held);
  JkListDel(&JgTtDb);
  JgTtDb = savedDb;
  OmBinClose(&other);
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
