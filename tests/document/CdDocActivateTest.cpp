// Creating and activating documents: the target data and target view a new
// document gets, the application's say, and the close check.
#include <cstring>

#include "DbLogged.h"
#include "DocFixture.h"
#include "common/DbMsg.h"
#include "document/CdDoc.h"
#include "document/CdTargData.h"
#include "document/CdTargView.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "style/CdStyMgr.h"

namespace doctest {
namespace {

using DocActivate = DocTest;

TEST_F(DocActivate, ANewDocumentGetsItsTargetDataAndTargetView) {
  // A value the call does not answer with in these tests, which see 1 for created, 0 for already
  // open and -1 for nothing made. It shows that the call wrote its result.
  int created = -5;
  JsObjDoc* doc = Activate("doc_new", &created);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(JgOm, doc);
  EXPECT_EQ(created, 1);
  // The low bit of newDoc is off once activation has finished setting the document up.
  EXPECT_EQ(doc->newDoc & 1, 0);

  JsObjHandle h{2, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(doc->bins[0], 2, &h), 0);
  EXPECT_EQ(h.obj->classId, kCdTargDataClass);
  EXPECT_EQ(h.obj->revision, kCdTargDataRevision);
  // The global points straight into the stored record of object 2 in the first bin, not at a copy,
  // so it is only good while that object exists.
  EXPECT_EQ(JgTargObj, h.obj->record);
  EXPECT_EQ(std::memcmp(&JgTargObj->mat, &JgIdentMat3, sizeof(JsMat3)), 0);
  EXPECT_EQ(std::memcmp(&JgTargObj->inv, &JgIdentMat3, sizeof(JsMat3)), 0);
  // Message 0 asks for the size, and the answer comes back in the message's method field,
  // replacing the 0 that was sent.
  JsObjMsg size;
  JsObjMsgInit(&size, 0);
  ASSERT_EQ(OmDocObjMsg(doc, doc->bins[0], &h, &size), 0);
  EXPECT_EQ(size.method, static_cast<uint32_t>(kCdTargDataStored));

  JsCdTargView* v = nullptr;
  ASSERT_EQ(CdTargViewGet(doc->bins[0], kCdTargViewIdx, 184, &v), 0);
  EXPECT_EQ(v->w[0], 255);
  EXPECT_EQ(v->w[1], 0);
  EXPECT_EQ(v->w[2], 1);
  const double ident[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(v->m[i], ident[i]) << i;
  const float f[18] = {200, 300, -300, 310, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(v->f[i], f[i]) << i;
}

TEST_F(DocActivate, AnExistingDocumentIsMadeCurrentWithoutLoadingItsEnvironmentAgain) {
  // The second activation moves the current document away, so that activating "doc_one" again has
  // a real change to make.
  JsObjDoc* first = Activate("doc_one");
  Activate("doc_two");
  ASSERT_NE(JgOm, first);
  // The environment would set the standard back if it were read again.
  ASSERT_EQ(OmBinSetTarget("env_one", 3, 0), 0);
  JgOm->bins[3] = OmBinPtr("env_one");
  const int std = JgCdDwgStd;
  // Picks a standard that differs from the present one: 2 becomes 3, anything else becomes 2.
  // Loading the environment again would overwrite it.
  JgCdDwgStd = std == 2 ? 3 : 2;
  const int changed = JgCdDwgStd;
  int created = -5;
  EXPECT_EQ(YsCdDocActivate("doc_one", 0, 0, &created), 0);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(JgOm, first);
  EXPECT_EQ(JgCdDwgStd, changed);
  // The standard is global, so it is put back for later tests.
  JgCdDwgStd = std;
  JsTargObj* t = nullptr;
  ASSERT_EQ(CdTargDataGet(first->bins[0], 2, &t), 0);
  // Activation must move the target pointer along with the document; otherwise it would still
  // point into "doc_two".
  EXPECT_EQ(JgTargObj, t);
}

TEST_F(DocActivate, ANoToTheQuestionCreatesNothing) {
  gApp.askAnswer = 0;
  int created = -5;
  // The second argument, 1, asks before creating. A no is not an error: the call answers 0, and
  // only created = -1 tells that there is no document.
  EXPECT_EQ(YsCdDocActivate("doc_asked", 1, 0, &created), 0);
  EXPECT_EQ(created, -1);
  // An absent document is an answer (nothing logged), a missing name a fault.
  JkErrTestClear();
  EXPECT_EQ(YsCdDocGet("doc_asked"), nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 0);
  EXPECT_EQ(YsCdDocGet(nullptr), nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  EXPECT_NE(gApp.asked.find("doc_asked"), std::string::npos);
  EXPECT_EQ(gApp.askStyle, 2);
  gApp.askAnswer = 1;
  EXPECT_EQ(YsCdDocActivate("doc_asked", 1, 0, &created), 0);
  EXPECT_NE(YsCdDocGet("doc_asked"), nullptr);
}

TEST_F(DocActivate, AnApplicationThatForbidsNewDocumentsShowsWhy) {
  gApp.noNewDoc = 1;
  int created = -5;
  // Unlike a no from the user, the application's refusal is a failure, answered with 1, though
  // created is -1 in both cases.
  EXPECT_EQ(YsCdDocActivate("doc_forbidden", 0, 0, &created), 1);
  EXPECT_EQ(created, -1);
  EXPECT_EQ(YsCdDocGet("doc_forbidden"), nullptr);
  std::string want = JkMsg(JkDbMsgID(), kCdDocMsgNoNewDoc);
  // Builds the expected text from the message table by putting the name in place of %s, so the
  // test does not depend on the wording.
  want.replace(want.find("%s"), 2, "doc_forbidden");
  EXPECT_EQ(gApp.shown, want);
}

TEST_F(DocActivate, CreateLeavesTheCurrentDocumentAndMakesNothingForAnOpenName) {
  JsObjDoc* cur = Activate("doc_cur");
  JsTargObj* targ = JgTargObj;
  // Creating has to set up target data for the new document and yet leave both globals, the
  // document and its target, where they were.
  EXPECT_EQ(YsCdDocCreate("doc_side"), 0);
  EXPECT_EQ(JgOm, cur);
  EXPECT_EQ(JgTargObj, targ);
  JsObjDoc* side = YsCdDocGet("doc_side");
  ASSERT_NE(side, nullptr);
  JsTargObj* t = nullptr;
  EXPECT_EQ(CdTargDataGet(side->bins[0], 2, &t), 0);
  const int count = YsCdDocCount();
  // Asking for a name that is already open succeeds without adding a document. Valid positions run
  // from 0 to count - 1, so count and -1 both give null.
  EXPECT_EQ(YsCdDocCreate("doc_side"), 0);
  EXPECT_EQ(YsCdDocCount(), count);
  EXPECT_EQ(YsCdDocAt(count), nullptr);
  EXPECT_EQ(YsCdDocAt(-1), nullptr);
}

TEST_F(DocActivate, TheCloseCheckAnswersAtOnceWithFewBins) {
  Activate("doc_close");
  // Starts non-empty, so the last check proves that the call clears the text when nothing stands
  // in the way of closing.
  char out[256] = "x";
  // The number of open bins depends on what is open at this point, so the test chooses a question
  // whose answer is 1 either way.
  if (OM.binCount < 2) {
    EXPECT_EQ(YsCdDocOkayToClose("doc_close", out), 1);
  } else {
    // No bin of that name is open: nothing refers to it.
    EXPECT_EQ(YsCdDocOkayToClose("no_such_bin", out), 1);
  }
  EXPECT_STREQ(out, "");
}

TEST_F(DocActivate, CheckingAnotherDocumentsPathLeavesItsTargetDataAsItWas) {
  JsObjDoc* other = Activate("doc_other");
  JsTargObj* t = JgTargObj;
  std::strcpy(t->fileName, "some_bin");
  t->pathCount = 2;
  t->path[0] = -2;
  t->path[1] = 5;
  // Fills two words that fetching target data through CdTargDataPtr clears. The pointer only has
  // to be non-null; this test does not follow it.
  t->handle.obj = reinterpret_cast<JsOmObj*>(t);
  t->handle.z = 9;
  // A copy of the whole record, so the byte comparison after the check notices a change to the
  // path, the name or the handle words.
  JsTargObj before = *t;
  JsObjDoc* mine = Activate("doc_mine");
  JsTargObj* myTarg = JgTargObj;
  EXPECT_EQ(YsCdDocCheckTargPath("doc_other", "doc_mine"), 0);
  EXPECT_EQ(std::memcmp(t, &before, sizeof(before)), 0);
  EXPECT_EQ(JgOm, mine);
  EXPECT_EQ(JgTargObj, myTarg);
  // A document that is not open is answered with 0, the same as a path with nothing to report.
  EXPECT_EQ(YsCdDocCheckTargPath("no_such_doc", "doc_mine"), 0);
  (void)other;
}

TEST_F(DocActivate, PtrClearsTheFetchClearedWordsOnlyWhenTheClassChecks) {
  JsObjDoc* doc = Activate("doc_ptr");
  JsTargObj* t = JgTargObj;
  t->handle.obj = reinterpret_cast<JsOmObj*>(t);
  t->handle.z = 7;
  JsTargObj* got = nullptr;
  // Object 2 has the right class here, so the fetch succeeds and clears obj and z, set to non-zero
  // values just above.
  ASSERT_EQ(CdTargDataPtr(doc->bins[0], &got), 0);
  EXPECT_EQ(got->handle.obj, nullptr);
  EXPECT_EQ(got->handle.z, 0u);
  // Object 2 of another class: the check fails and its bytes stay.
  JsObjHandle two{2, nullptr, 0};
  // Deletes the target data and puts a target view in its place at index 2, so the fixed index now
  // leads to a record of the wrong class.
  ASSERT_EQ(OmDocObjDel(doc, doc->bins[0], &two), 0);
  JsCdTargView rec = JgCdTargViewDefault;
  rec.w[1] = 77;
  ASSERT_EQ(AddRecord(doc, doc->bins[0], &rec, sizeof(rec), kCdTargViewClass, 0, 2), 2);
  JsCdTargView* v = nullptr;
  ASSERT_EQ(CdTargViewGet(doc->bins[0], 2, 184, &v), 0);
  const JsCdTargView before = *v;
  EXPECT_EQ(CdTargDataPtr(doc->bins[0], &got), 1);
  // Although the answer is 1, the pointer is still set to the record found, so a caller must test
  // the answer before using it.
  EXPECT_EQ(static_cast<void*>(got), static_cast<void*>(v));
  EXPECT_EQ(std::memcmp(v, &before, sizeof(before)), 0);
  // The object whose record this pointed into was deleted above, so the pointer must not outlive
  // the test.
  JgTargObj = nullptr;
}

}  // namespace
}  // namespace doctest
