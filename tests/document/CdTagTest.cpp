// Tags: creation with its refusals, the number, and attachment.
#include "DocFixture.h"
#include "common/DbMsg.h"
#include "core/JsGeom.h"
#include "document/CdTag.h"
#include "document/CdTargView.h"
#include "om/OmInh.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

#include <cstdio>
#include <string>

namespace doctest {
namespace {

// Creates tags on a view object in the document's first bin and reads them back by handle, by
// owner and through object messages. The fixture makes the owner last, so a failed creation can be
// checked at the very next index. Successful creations pass 1 as the fourth argument of
// CdTagCreate, which leaves out the regeneration that a tag cannot answer.
class Tags : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    doc = Activate("doc_tags");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OmBinSetActive(0), 0);
    owner = AddView(doc, doc->activeBin);
    ASSERT_GE(owner, 1);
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
  // The starting value differs from the expected number, so the check proves that the call wrote
  // it.
  int number = -5;
  EXPECT_EQ(CdTagGet(owner, &number), 0);
  EXPECT_EQ(number, 7);
  const JsCdTag* r = static_cast<const JsCdTag*>(tag.obj ? tag.obj->record : nullptr);
  // The handle from the creation need not carry the object pointer, so the object is fetched again
  // by index before its record is read.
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
  // Indices are handed out in order, so a tag left behind by the refused creation would sit right
  // after the owner.
  const int next = owner + 1;
  EXPECT_EQ(CdTagCreate(0, owner, -1, 1, &tag), 1);
  EXPECT_NE(LastText(JkDbErrID(), kDbErrTagNumber).find("-1"), std::string::npos);
  EXPECT_EQ(tag.idx, -1);
  EXPECT_FALSE(Alive(next));
  int number = 3;
  // An object without a tag gives -1 and leaves the number alone; an object that does not exist
  // gives 1.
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

namespace doctest {
namespace {

TEST_F(Tags, AFailedRegenerationLeavesNoTagBehind) {
  JsObjHandle tag{};
  const int next = owner + 1;
  // The tag class answers no regeneration message: the regeneration fails.
  EXPECT_EQ(CdTagCreate(0, owner, 3, 0, &tag), 1);
  // By the time the regeneration fails the tag has been made and attached, so both the object and
  // its link to the owner have to be taken back.
  EXPECT_FALSE(Alive(next));
  int number = 0;
  EXPECT_EQ(CdTagGet(owner, &number), -1);
}

TEST_F(Tags, MessagesOfTheTagClass) {
  JsObjHandle tag{};
  ASSERT_EQ(CdTagCreate(4, owner, 7, 1, &tag), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 57);
  int32_t pent = -9;
  // Message 57 works both ways: a pointer in arg2 receives the value, while a pointer in arg1
  // supplies a new one. The message is set up afresh between the two, so the old arg2 is not still
  // there.
  m.arg2 = reinterpret_cast<uintptr_t>(&pent);
  ASSERT_EQ(OmDocObjMsg(doc, doc->activeBin, &tag, &m), 0);
  EXPECT_EQ(pent, 4);
  JsObjMsgInit(&m, 57);
  const int32_t newPent = 11;
  m.arg1 = reinterpret_cast<uintptr_t>(&newPent);
  ASSERT_EQ(OmDocObjMsg(doc, doc->activeBin, &tag, &m), 0);
  EXPECT_EQ(static_cast<const JsCdTag*>(tag.obj->record)->pent, 11);

  JsMat3 move = JgIdentMat3;
  // The copy starts as the identity, so its flag has to be cleared once a translation is put in.
  move.ident = 0;
  move.m[0][3] = 2.0;
  move.m[1][3] = -1.0;
  JsObjMsgInit(&m, 77);
  m.arg1 = reinterpret_cast<uintptr_t>(&move);
  ASSERT_EQ(OmDocObjMsg(doc, doc->activeBin, &tag, &m), 0);
  const JsCdTag* r = static_cast<const JsCdTag*>(tag.obj->record);
  // The tag was created at the origin, so the move by (2, -1, 0) gives its new position directly.
  EXPECT_EQ(r->p[0], 2.0);
  EXPECT_EQ(r->p[1], -1.0);
  EXPECT_EQ(r->p[2], 0.0);

  JsObjMsgInit(&m, 0);
  ASSERT_EQ(OmDocObjMsg(doc, doc->activeBin, &tag, &m), 0);
  // The reply to message 0 comes back in the method field of the message itself.
  EXPECT_EQ(m.method, 56u);

  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  JsObjMsgInit(&m, 1);
  m.arg1 = reinterpret_cast<uintptr_t>(f);
  ASSERT_EQ(OmDocObjMsg(doc, doc->activeBin, &tag, &m), 0);
  std::rewind(f);
  char line[128] = {};
  ASSERT_NE(std::fgets(line, sizeof(line), f), nullptr);
  std::fclose(f);
  // The line gives the tag's object index in brackets and then its number; for index 3 it would
  // end in "(3) = 7".
  const std::string want = std::string(JkMsg(JkDbMsgID(), 221)) + " (" + std::to_string(tag.idx) + ") = 7\n";
  EXPECT_NE(std::string(line).find(want), std::string::npos) << line;
}

}  // namespace
}  // namespace doctest
