// Tags: creation with its refusals, the number, and attachment.
#include "DocFixture.h"
#include "common/DbMsg.h"
#include "document/CdTag.h"
#include "document/CdTargView.h"
#include "om/OmInh.h"
#include "om/OmObj.h"

namespace doctest {
namespace {

class Tags : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    doc = Activate("doc_tags");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OmBinSetActive(0), 0);
    JsCdTargView rec = JgCdTargViewDefault;
    JsOmAddHead head{};
    head.record = &rec;
    head.reqIdx = -1;
    head.size = sizeof(rec);
    head.classWord = OmClassWord(kCdTargViewClass, 0);
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &owner), 0);
  }
  bool Alive(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmBinObjGet(doc->activeBin, idx, &h) == 0;
  }
  JsObjDoc* doc = nullptr;
  int owner = -1;
};

TEST_F(Tags, ATagIsNumberedAndHangsOnItsObject) {
  JsObjHandle tag{};
  ASSERT_EQ(CdTagCreate(4, owner, 7, 1, &tag), 0);
  EXPECT_EQ(CdTagGetId(&tag), 7);
  int number = -5;
  EXPECT_EQ(CdTagGet(owner, &number), 0);
  EXPECT_EQ(number, 7);
  const JsCdTag* r = static_cast<const JsCdTag*>(tag.obj ? tag.obj->record : nullptr);
  JsObjHandle h{tag.idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(doc->activeBin, tag.idx, &h), 0);
  r = static_cast<const JsCdTag*>(h.obj->record);
  EXPECT_EQ(r->pent, 4);
  EXPECT_EQ(r->obj, owner);
  EXPECT_EQ(r->p[0], 0.0);
  EXPECT_STREQ(r->text, "");
}

TEST_F(Tags, ANegativeNumberAddsNothing) {
  JsObjHandle tag{};
  const int next = owner + 1;
  EXPECT_EQ(CdTagCreate(0, owner, -1, 1, &tag), 1);
  EXPECT_NE(LastText(JkDbErrID(), kDbErrTagNumber).find("-1"), std::string::npos);
  EXPECT_EQ(tag.idx, -1);
  EXPECT_FALSE(Alive(next));
  int number = 3;
  EXPECT_EQ(CdTagGet(owner, &number), -1);
  EXPECT_EQ(number, 3);
}

TEST_F(Tags, AFailedAttachmentLeavesNoTagBehind) {
  JsObjHandle tag{};
  const int next = owner + 1;
  // Object 999 does not exist: the tag cannot hang on it.
  EXPECT_EQ(CdTagCreate(0, 999, 2, 1, &tag), 1);
  EXPECT_FALSE(Alive(next));
  EXPECT_EQ(tag.idx, -1);
}

TEST_F(Tags, AnythingButATagHasNoNumber) {
  JsObjHandle h{owner, nullptr, 0};
  EXPECT_EQ(CdTagGetId(&h), -1);
  EXPECT_EQ(CdTagGetId(nullptr), -1);
  int number = 0;
  EXPECT_EQ(CdTagGet(999, &number), 1);
}

}  // namespace
}  // namespace doctest
