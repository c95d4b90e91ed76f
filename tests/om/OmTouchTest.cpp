// The touch and delete forms, emptying an object, the manager's own object
// kinds in their other forms, and attaching by inheritance type.
#include <gtest/gtest.h>

#include "OmCoreFixture.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmMem.h"
#include "om/OmUndo.h"

using namespace omcore;

// Drives the object manager's alternative entry points against one document and bin, and checks
// that they agree on effect and status. Tests that roll back add their objects first, then call
// StartUndo, change something and return to pos with OmXnUndoTo, so the objects themselves outlive
// the roll-back. Handles start with an index alone, and OmUpdHandle resolves the object pointer
// before it is read. The later tests build chains of attached objects, in which the owner's
// linkIdx names the first one, and follow how deletion and replacement relink them.
class OmTouch : public OmCoreTest {
 protected:
  // Returns void because gtest's ASSERT macros can only be used in a function that does. The
  // position is read after OmXnStart, so a roll-back to pos undoes just what the test does next.
  void StartUndo() {
    doc->undoOn = 1;
    ASSERT_EQ(OmXnStart(0), 0);
    pos = OmXnOpCnt();
  }
  int pos = 0;
};

// Each touch form images the object once per transaction, so a roll-back
// restores the record written after it, and refuses a dead object.
TEST_F(OmTouch, EveryTouchFormRecordsABeforeImage) {
  // Lambdas without captures convert to plain function pointers, which lets forms with different
  // parameters share one table. Each lambda drops the arguments its form does not take.
  struct Form {
    const char* name;
    int (*fn)(JsObjDoc*, JsObjBin*, JsObjHandle*);
  } forms[] = {
      {"OmDocObjTouch", [](JsObjDoc* d, JsObjBin* b, JsObjHandle* h) { return OmDocObjTouch(d, b, h); }},
      {"OmDocObjTouchIdx", [](JsObjDoc* d, JsObjBin* b, JsObjHandle* h) { return OmDocObjTouchIdx(d, b, h->idx); }},
      {"OmDocObjTouchTest", [](JsObjDoc* d, JsObjBin* b, JsObjHandle* h) { return OmDocObjTouchTest(d, b, h); }},
      {"OmDocObjTouchCb", [](JsObjDoc* d, JsObjBin* b, JsObjHandle* h) { return OmDocObjTouchCb(d, b, h); }},
      {"OmObjTouchForce", [](JsObjDoc*, JsObjBin*, JsObjHandle* h) { return OmObjTouchForce(h); }},
      {"OmObjTouchNoAutoBackup", [](JsObjDoc*, JsObjBin*, JsObjHandle* h) { return OmObjTouchNoAutoBackup(h); }},
      {"OmObjTouchAndLock", [](JsObjDoc*, JsObjBin*, JsObjHandle* h) { return OmObjTouchAndLock(h); }},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    // A fresh object for each form, added while undo is off: the roll-back cannot take it away,
    // and its modCount shows this one touch only.
    int a = Add(kRec, {1, 2, 3, 4});
    StartUndo();
    JsObjHandle h{a, nullptr, 0};
    ASSERT_EQ(f.fn(doc, bin, &h), 0);
    // The index form gets only h->idx, so h.obj can still be null until the handle is resolved
    // here.
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(h.obj->modCount, 1);
    EXPECT_EQ(bin->modified, 1);
    // Written after the touch, so the image holds the old value 2 and the roll-back brings it
    // back.
    RecOf(a)->b = 20;
    ASSERT_EQ(OmXnUndoTo(pos), 0);
    EXPECT_EQ(RecOf(a)->b, 2);
    JsObjHandle gone{a + 500, nullptr, 0};
    EXPECT_EQ(f.fn(doc, bin, &gone), 1);
    // Turned off so that the next pass adds its object unlogged; StartUndo turns it on again.
    doc->undoOn = 0;
  }
}

TEST_F(OmTouch, ModMarksTheObjectWithoutAnImage) {
  int a = Add(kRec, {1, 2, 3, 4});
  StartUndo();
  JsObjHandle h{a, nullptr, 0};
  // OmObjMod raises modCount as a touch does but logs no image, so the 20 written below survives
  // the roll-back. A caller that needs the old record must save it first.
  ASSERT_EQ(OmObjMod(&h), 0);
  EXPECT_EQ(h.obj->modCount, 1);
  RecOf(a)->b = 20;
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(RecOf(a)->b, 20);  // the caller kept its own backup
  JsObjHandle gone{a + 500, nullptr, 0};
  EXPECT_EQ(OmObjMod(&gone), 1);
}

TEST_F(OmTouch, DeleteFormsRemoveOneObjectAndCanBeRolledBack) {
  struct Form {
    const char* name;
    int (*fn)(JsObjDoc*, JsObjBin*, int);
  } forms[] = {
      {"OmDocObjDelIdx(index)", [](JsObjDoc* d, JsObjBin* b, int i) { return OmDocObjDelIdx(d, b, i); }},
      {"OmDocObjDelIdx(handle)",
       [](JsObjDoc* d, JsObjBin* b, int i) {
         // OmDocObjDelIdx is overloaded: the same name takes a plain index or a handle.
         JsObjHandle h{i, nullptr, 0};
         return OmDocObjDelIdx(d, b, &h);
       }},
      {"OmDelObj",
       [](JsObjDoc*, JsObjBin*, int i) {
         JsObjHandle h{i, nullptr, 0};
         return OmDelObj(&h);
       }},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    int owner = Add(kRec, {});
    int a = Add(kRec, {5, 6, 7, 8});
    int att = Add(kRec, {});
    JsObjHandle ho{owner, nullptr, 0};
    // The order of these two calls makes the chain owner, a, att. The deleted object is thus the
    // first link, and the owner's own linkIdx has to change.
    ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, &a), 0);
    ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, &att), 0);
    StartUndo();
    ASSERT_EQ(f.fn(doc, bin, a), 0);
    EXPECT_EQ(OmBinObjClassIdx(bin, a), -1);
    ASSERT_EQ(OmUpdHandle(&ho), 0);
    EXPECT_EQ(ho.obj->linkIdx, att);  // the chain closes over the gap
    EXPECT_EQ(OmBinObjClassIdx(bin, att), kRec);
    // A second delete of the same index finds no object and reports 1.
    EXPECT_EQ(f.fn(doc, bin, a), 1);
    ASSERT_EQ(OmXnUndoTo(pos), 0);
    ASSERT_NE(RecOf(a), nullptr);
    EXPECT_EQ(RecOf(a)->a, 5);
    ASSERT_EQ(OmUpdHandle(&ho), 0);
    // Roll-back restores the link as well as the record: linkIdx goes from att back to a.
    EXPECT_EQ(ho.obj->linkIdx, a);
    doc->undoOn = 0;
  }
}

TEST_F(OmTouch, NetDeleteFormsTakeTheAttachedObjectsToo) {
  struct Form {
    const char* name;
    int (*fn)(JsObjDoc*, JsObjBin*, int);
  } forms[] = {
      {"OmDocNetDelIdx(index)", [](JsObjDoc* d, JsObjBin* b, int i) { return OmDocNetDelIdx(d, b, i); }},
      {"OmDocNetDelIdx(index, flag)", [](JsObjDoc* d, JsObjBin* b, int i) { return OmDocNetDelIdx(d, b, i, 0); }},
      {"OmNetSuperDel",
       [](JsObjDoc*, JsObjBin*, int i) {
         JsObjHandle h{i, nullptr, 0};
         return OmNetSuperDel(&h);
       }},
      {"OmNetDel_IfValid(handle)",
       [](JsObjDoc*, JsObjBin*, int i) {
         JsObjHandle h{i, nullptr, 0};
         return OmNetDel_IfValid(&h);
       }},
      {"OmNetDel_IfValid(field)",
       [](JsObjDoc*, JsObjBin*, int i) {
         int f = i;
         int st = OmNetDel_IfValid(&f);
         // The field form must also reset the caller's index to -1. Folding that check into the
         // status lets the shared loop test it.
         return st == 0 && f == -1 ? 0 : 1;
       }},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    int owner = Add(kRec, {});
    int att = Add(kRec, {});
    JsObjHandle ho{owner, nullptr, 0};
    ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, &att), 0);
    // Only the owner is passed, yet att must go with it, where the single delete forms leave the
    // attached objects in place.
    ASSERT_EQ(f.fn(doc, bin, owner), 0);
    EXPECT_EQ(OmBinObjClassIdx(bin, owner), -1);
    EXPECT_EQ(OmBinObjClassIdx(bin, att), -1);
  }
  // The IfValid forms pass over what is not there.
  JsObjHandle gone{9999, nullptr, 0};
  EXPECT_EQ(OmNetDel_IfValid(&gone), 0);
  int field = -1;
  EXPECT_EQ(OmNetDel_IfValid(&field), 0);
  EXPECT_EQ(OmNetDel_IfValid(static_cast<int*>(nullptr)), 0);
  // Unlike the IfValid forms, OmNetSuperDel treats a missing object as an error.
  EXPECT_EQ(OmNetSuperDel(&gone), 1);
}

TEST_F(OmTouch, NetProblemIsALinkToAnObjectThatIsGone) {
  int owner = Add(kRec, {});
  int att = Add(kRec, {});
  JsObjHandle ho{owner, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, &att), 0);
  EXPECT_EQ(OmNetHasProblem(owner), 0);
  EXPECT_EQ(OmNetHasProblem(att), 0);
  ASSERT_EQ(OmUpdHandle(&ho), 0);
  ho.obj->linkIdx = att + 500;  // damaged: names nothing
  EXPECT_EQ(OmNetHasProblem(owner), 1);
  // The good link is put back before the group case, so the two kinds of damage are tested apart.
  ho.obj->linkIdx = att;
  // A group head whose ring names a deleted member.
  JsObjHandle head{};
  ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  // A new head with no members counts as sound; only a ring index that names nothing is a problem.
  EXPECT_EQ(OmNetHasProblem(head.idx), 0);
  ASSERT_EQ(OmUpdHandle(&head), 0);
  head.obj->grpNext = att + 600;
  EXPECT_EQ(OmNetHasProblem(head.idx), 1);
  head.obj->grpNext = -1;
  EXPECT_EQ(OmNetHasProblem(att + 700), 1);  // no object at all
}

TEST_F(OmTouch, ZeroEmptiesTheRecordAndUndoBringsItBack) {
  int a = Add(kRec, {1, 2, 3, 4});
  StartUndo();
  // The object is emptied, not deleted: index and class stay, while size becomes 0 and the record
  // pointer null. Code that reads a record must therefore allow for a live object without one.
  ASSERT_EQ(OmDocObjZero(doc, bin, a), 0);
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->size, 0);
  EXPECT_EQ(h.obj->record, nullptr);
  EXPECT_EQ(OmBinObjClassIdx(bin, a), kRec);  // the object stays
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  ASSERT_NE(RecOf(a), nullptr);
  EXPECT_EQ(RecOf(a)->d, 4);
  EXPECT_EQ(OmDocObjZero(doc, bin, a + 500), 1);
}

TEST_F(OmTouch, PlaceholdersAndStringsInTheirOtherForms) {
  JsObjHandle nh{};
  ASSERT_EQ(OmDocNullCreate(doc, bin, 0, 1, &nh), 0);
  // The create call fills in the object pointer too, so no OmUpdHandle is needed here.
  ASSERT_NE(nh.obj, nullptr);
  EXPECT_EQ(nh.obj->classId, kOmClassNull);
  int r = -1;
  Rec owner{};
  ASSERT_EQ(OmNullCreateReviseIdx(0, &r, &owner), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, r), kOmClassNull);

  int s = -1;
  ASSERT_EQ(OmDocStringCreate(doc, bin, "auto_origin", 71, &s), 0);
  JsObjHandle sh{s, nullptr, 0};
  char* t = nullptr;
  ASSERT_EQ(OmObjInqString(&sh, &t), 0);
  EXPECT_STREQ(t, "auto_origin");
  EXPECT_EQ(sh.obj->revision, 71);  // the kind is the sub-kind byte
  JsObjHandle s2{};
  ASSERT_EQ(OmStringCreate(nullptr, 0, &s2), 0);  // no text: the empty string
  ASSERT_EQ(OmObjInqString(&s2, &t), 0);
  EXPECT_STREQ(t, "");
  JsObjHandle notString{nh.idx, nullptr, 0};
  EXPECT_EQ(OmObjInqString(&notString, &t), 1);
  // On a refusal the output is cleared, so t no longer points at the empty string read just
  // before.
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(OmDocStringCreate(doc, bin, "x", 256, &s), 1);  // kind beyond a byte
  // The failed create overwrites s, which still held the index of the string made above.
  EXPECT_EQ(s, -1);

  long before = OmMemCount();
  ASSERT_EQ(OmMemInc(64), 0);
  EXPECT_EQ(OmMemCount(), before + 64);
}

// Attaching by inheritance type keeps one attached object per class and
// sub-kind: a newer one replaces (and deletes) the older.
TEST_F(OmTouch, InheritReplacesTheAttachedObjectOfTheSameKind) {
  // Three strings share sub-kind 111 and one has 5, so a replacement must match on both class and
  // sub-kind.
  int owner = Add(kRec, {});
  int s1 = -1, s2 = -1, other = -1, s3 = -1;
  ASSERT_EQ(OmStringCreate("first", 111, &s1), 0);
  ASSERT_EQ(OmStringCreate("second", 111, &s2), 0);
  ASSERT_EQ(OmStringCreate("other kind", 5, &other), 0);
  ASSERT_EQ(OmStringCreate("third", 111, &s3), 0);
  JsObjHandle ho{owner, nullptr, 0}, h1{s1, nullptr, 0}, h2{s2, nullptr, 0}, h3{s3, nullptr, 0};
  ASSERT_EQ(OmDocObjInherit(doc, bin, &ho, &h1), 0);
  // This overload takes the owner and the attached object as indices instead of handles.
  ASSERT_EQ(OmDocObjInherit(doc, bin, &owner, &other), 0);
  JsObjHandle found{};
  ASSERT_EQ(OmBinObjGetInh(bin, &ho, kOmClassString, &found), 0);
  EXPECT_EQ(found.idx, s1);  // the first attached of the class
  // h2 has the class and sub-kind of s1, so s1 is deleted, while other, with sub-kind 5, stays
  // attached.
  ASSERT_EQ(OmDocObjInherit(doc, bin, &ho, &h2), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, s1), -1);
  ASSERT_EQ(OmBinObjGetInhSub(bin, &ho, kOmClassString, 111, &found), 0);
  EXPECT_EQ(found.idx, s2);
  ASSERT_EQ(OmBinObjGetInhSub(bin, &ho, kOmClassString, 5, &found), 0);
  EXPECT_EQ(found.idx, other);
  ASSERT_EQ(OmObjReplaceInh(&ho, &h3), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, s2), -1);
  ASSERT_EQ(OmBinObjGetInhSub(bin, &ho, kOmClassString, 111, &found), 0);
  EXPECT_EQ(found.idx, s3);
  ASSERT_EQ(OmBinObjGetInh(bin, &ho, kRec, &found), 0);
  EXPECT_EQ(found.idx, -1);  // none of that class: status 0, no object
  JsObjHandle gone{owner + 500, nullptr, 0};
  // A missing owner is an error with status 1, whereas a live owner without a match gives status 0
  // and index -1.
  EXPECT_EQ(OmBinObjGetInh(bin, &gone, kOmClassString, &found), 1);
  EXPECT_EQ(OmDocObjInherit(doc, bin, &gone, &h3), 1);
  EXPECT_EQ(OmDocObjInherit(doc, bin, &ho, &ho), 1);  // not onto itself
  EXPECT_EQ(OmObjReplaceInh(&ho, nullptr), 1);
}

// An attached object's linked index names its next sibling: deleting one
// attached object (with what hangs from it) must not take the later ones.
TEST_F(OmTouch, DeletingOneAttachedObjectLeavesItsSiblings) {
  int owner = Add(kRec, {});
  int first = -1, middle = -1, last = -1;
  ASSERT_EQ(OmStringCreate("matrix", 52, &first), 0);
  ASSERT_EQ(OmStringCreate("attribute 1", 1, &middle), 0);
  ASSERT_EQ(OmStringCreate("attribute 2", 2, &last), 0);
  JsObjHandle ho{owner, nullptr, 0};
  // Attached before StartUndo, so the roll-back below restores this chain instead of taking it
  // apart.
  for (int* a : {&first, &middle, &last}) ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, a), 0);
  StartUndo();
  // Picks the object by class and sub-kind: 52 is first, and the owner's link moves on to middle.
  ASSERT_EQ(OmDocObjDelInh(doc, bin, &ho, kOmClassString, 52), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, first), -1);
  EXPECT_EQ(OmBinObjClassIdx(bin, middle), kOmClassString);
  EXPECT_EQ(OmBinObjClassIdx(bin, last), kOmClassString);
  ASSERT_EQ(OmUpdHandle(&ho), 0);
  EXPECT_EQ(ho.obj->linkIdx, middle);
  ASSERT_EQ(OmDocObjDelInh(doc, bin, &ho, kOmClassString, 1), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, last), kOmClassString);
  JsObjHandle hl{last, nullptr, 0};
  ASSERT_EQ(OmDocNetDel(doc, bin, &hl), 0);  // the same through a plain net delete
  ASSERT_EQ(OmUpdHandle(&ho), 0);
  // An index below 1 means that nothing is attached any more.
  EXPECT_LT(ho.obj->linkIdx, 1);
  // One roll-back undoes all three deletions, made through two different calls.
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  for (int a : {first, middle, last}) EXPECT_EQ(OmBinObjClassIdx(bin, a), kOmClassString) << a;
  JsObjHandle found{};
  ASSERT_EQ(OmBinObjGetInhSub(bin, &ho, kOmClassString, 2, &found), 0);
  EXPECT_EQ(found.idx, last);
  // The owner's own net delete still takes every attached object.
  ASSERT_EQ(OmDocNetDel(doc, bin, &ho), 0);
  for (int a : {owner, first, middle, last}) EXPECT_EQ(OmBinObjClassIdx(bin, a), -1) << a;
}
