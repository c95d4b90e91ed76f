// The input data record (class 24) through its exported operations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/JkMem.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "om/OmArray.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "startup/DbInit.h"

namespace {

class InDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }
  void SetUp() override {
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(InDataTest, ListCarriesTheRecordAndItsFieldsWork) {
  int list = -1;
  ASSERT_EQ(InDataCreate("Extrude", 3, 4, &list), 0);
  JsObjHandle h{list, nullptr, 0};
  char name[16];
  int version = 0;
  uint8_t vis = 9;
  ASSERT_EQ(InDataInq2(&h, name, &version, &vis), 0);
  EXPECT_STREQ(name, "Extrude");
  EXPECT_EQ(version, 3);
  EXPECT_EQ(vis, 0);
  EXPECT_STREQ(JkDataName(list), "Extrude");
  // The list is an input record.
  ASSERT_EQ(JkLogStr(list, 2, "depth"), 0);
  char text[8];
  EXPECT_EQ(JkInpStr(list, 2, 8, text), 0);
  EXPECT_STREQ(text, "depth");
}

TEST_F(InDataTest, StandaloneRecordAndLongName) {
  int idx = -1;
  ASSERT_EQ(InDataCreate2("abcdefghijklmnopqrst", 1, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  char name[16];
  int version = 0;
  ASSERT_EQ(InDataInq(&h, name, &version), 0);
  EXPECT_EQ(std::string(name), "abcdefghijklmno");
  EXPECT_EQ(version, 1);
}

TEST_F(InDataTest, NoRecordGivesOneAndAnEmptyName) {
  int s = -1;
  ASSERT_EQ(OmStringCreate("x", 0, &s), 0);
  JsObjHandle h{s, nullptr, 0};
  char name[16] = "keep";
  EXPECT_EQ(InDataInq(&h, name, nullptr), 1);
  EXPECT_STREQ(JkDataName(s), "");
  EXPECT_STREQ(JkDataName(999), "");
}

TEST_F(InDataTest, RevisionZeroGrows) {
  JsInData old{};
  std::strcpy(old.name, "Old");
  old.version = 2;
  void* rec = nullptr;
  ASSERT_EQ(JkMemAlloc(20, &rec), 0);
  std::memcpy(rec, &old, 20);
  JsOmObj head{};
  head.record = rec;
  head.size = 20;
  head.revision = 0;
  ASSERT_EQ(InDataRevise(0, &head), 0);
  const auto* r = static_cast<const JsInData*>(head.record);
  EXPECT_EQ(head.size, 24);
  EXPECT_EQ(head.revision, kInDataRevision);
  EXPECT_STREQ(r->name, "Old");
  EXPECT_EQ(r->version, 2);
  EXPECT_EQ(r->visible, 0);
  JkMemFree(&head.record);
}

}  // namespace
