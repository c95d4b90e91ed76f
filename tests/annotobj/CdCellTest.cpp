// The table cell (class 145) and its cell link (class 177): creation,
// reading, writing, the attribute subset, the text, the variables and the
// push of a cell's format into a linked hole callout.
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "access/CdObjVar.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "font/FontNames.h"
#include "DraftFixture.h"
#include "annotobj/CdDimAt.h"
#include "common/DbMsg.h"
#include "dimeval/JsDimAttr.h"

namespace {

// Builds on the draft fixture with one reference cell that the tests create, read back and alter.
// Its values are the baseline for the later checks: where a test expects 12, 13 or 0x01020304
// after an operation, it is showing that the operation left that field alone.
class CellTest : public DraftTest {
 protected:
  // The block only borrows the text, through a cast, so it must never be handed to Free. The
  // references cover both kinds of input: objRef 0 and dimRef -5 name no object, while colFmt 12
  // and tblRef 13 are stored as they are.
  JsCdCell Cell(const char* text) {
    JsCdCell c{};
    c.text = const_cast<char*>(text);
    c.type = 2;
    c.numFormat = 2;
    c.precision = 3;
    c.zeroSupp = 4;
    c.covered = 1;
    c.flags = kCdCellRowLocked;
    c.byte261 = 7;
    c.byte262 = 8;
    c.byte264 = 9;
    c.objRef = 0;
    c.dimRef = -5;
    c.colFmt = 12;
    c.tblRef = 13;
    c.colSpan = 2;
    c.rowSpan = 3;
    c.hMargin = 1.5;
    c.vMargin = -1.0;
    c.border = 0x01020304;
    c.sides[0] = 1;
    c.sides[3] = 4;
    c.textAt.charHeight = 3.5f;
    c.textAt.color = 6;
    std::strcpy(c.textAt.fontName, "mono");
    return c;
  }
  int Make(const JsCdCell& c) {
    int idx = -1;
    EXPECT_EQ(CdCellCreate(&c, &idx), 0);
    return idx;
  }
  // For blocks filled by a read, whose texts belong to the caller: the cell's own text and the
  // strings of its link.
  static void Free(JsCdCell* c) {
    if (c->text) JkMemFree(&c->text);
    CdCellLinkFree(&c->link);
  }
};

TEST_F(CellTest, CreateStoresTheFieldsAndGetGivesThemBack) {
  const int idx = Make(Cell("12 mm"));
  const JsOmObj* head = Head(idx);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->classId, kCdClsCell);
  EXPECT_EQ(head->revision, kCdCellRevision);
  EXPECT_EQ(head->size, 272);
  const JsCdCellRec* r = Rec<JsCdCellRec>(idx);
  EXPECT_EQ(Text(r->text), "12 mm");
  EXPECT_EQ(r->word4, -1);
  EXPECT_EQ(r->objRef, -1);  // 0 and below become none
  EXPECT_EQ(r->dimRef, -1);
  EXPECT_EQ(r->colFmt, 12);
  EXPECT_EQ(r->tblRef, 13);
  EXPECT_EQ(r->link, -1);
  EXPECT_EQ(r->content, 2);
  EXPECT_EQ(r->hMargin, 1.5);

  JsObjHandle h{idx, nullptr, 0};
  JsCdCell got{};
  got.dispText = reinterpret_cast<char*>(1);  // zeroed by the read
  ASSERT_EQ(CdCellGet(&h, &got), 0);
  ASSERT_NE(got.text, nullptr);
  EXPECT_STREQ(got.text, "12 mm");
  EXPECT_EQ(got.dispText, nullptr);
  EXPECT_EQ(got.type, 2);
  EXPECT_EQ(got.numFormat, 2);
  EXPECT_EQ(got.precision, 3);
  EXPECT_EQ(got.zeroSupp, 4);
  EXPECT_EQ(got.covered, 1);
  EXPECT_EQ(got.flags, kCdCellRowLocked);
  EXPECT_EQ(got.byte261, 7);
  EXPECT_EQ(got.byte262, 8);
  EXPECT_EQ(got.byte264, 9);
  EXPECT_EQ(got.objRef, -1);
  EXPECT_EQ(got.dimRef, -1);
  EXPECT_EQ(got.colFmt, 12);
  EXPECT_EQ(got.tblRef, 13);
  EXPECT_EQ(got.colSpan, 2);
  EXPECT_EQ(got.rowSpan, 3);
  EXPECT_EQ(got.vMargin, -1.0);
  EXPECT_EQ(got.border, 0x01020304);
  EXPECT_EQ(got.sides[3], 4);
  EXPECT_EQ(got.textAt.charHeight, 3.5f);
  EXPECT_STREQ(got.textAt.fontName, "mono");
  // Has to come before the block is used for the second read, which overwrites the text pointer
  // and would lose the memory.
  Free(&got);

  // An empty text makes no string object. The record stores -1, and the read gives a null pointer,
  // not an empty string, so callers must test for null.
  const int empty = Make(Cell(""));
  EXPECT_EQ(Rec<JsCdCellRec>(empty)->text, -1);
  JsObjHandle e{empty, nullptr, 0};
  ASSERT_EQ(CdCellGet(&e, &got), 0);
  EXPECT_EQ(got.text, nullptr);
}

// Writing treats references differently from creating. Zero means keep, and any other value is
// taken unchanged: dimRef -5, which the create turned into -1, is now stored as -5. The object
// reference stays at -1 because 0 was given.
TEST_F(CellTest, SetRewritesTheTextAndTakesReferencesOnlyWhenGiven) {
  const int idx = Make(Cell("old"));
  // Kept to tell a rewritten string object from a newly made one, and later to show that the
  // removed object is really gone and not merely unlinked.
  const int str = Rec<JsCdCellRec>(idx)->text;
  JsObjHandle h{idx, nullptr, 0};
  JsCdCell c = Cell("new");
  c.objRef = 0;  // kept
  c.colFmt = 0;  // kept
  c.tblRef = 44;
  c.colSpan = 1;
  ASSERT_EQ(CdCellSet(&h, &c), 0);
  const JsCdCellRec* r = Rec<JsCdCellRec>(idx);
  EXPECT_EQ(r->text, str);  // the same string object, rewritten
  EXPECT_EQ(Text(r->text), "new");
  EXPECT_EQ(r->objRef, -1);
  EXPECT_EQ(r->dimRef, -5);  // non-zero: taken
  EXPECT_EQ(r->colFmt, 12);
  EXPECT_EQ(r->tblRef, 44);
  EXPECT_EQ(r->colSpan, 1);

  c.text = nullptr;  // no text removes the string object
  ASSERT_EQ(CdCellSet(&h, &c), 0);
  EXPECT_EQ(Rec<JsCdCellRec>(idx)->text, -1);
  EXPECT_FALSE(Alive(str));
  // The record has no string object at this point, so the write has to make one instead of
  // rewriting it.
  c.text = const_cast<char*>("again");
  ASSERT_EQ(CdCellSet(&h, &c), 0);
  EXPECT_EQ(Text(Rec<JsCdCellRec>(idx)->text), "again");
}

// Follows one link through its life: made with the cell, changed in place, then deleted. The flag
// decides whether the link exists; its two texts come and go on their own without changing the
// link's index.
TEST_F(CellTest, TheLinkIsMadeSetAndRemovedWithTheLinkFlag) {
  JsCdCell c = Cell("x");
  c.hasLink = 1;
  c.link.text1 = const_cast<char*>("sheet1");
  c.link.text2 = const_cast<char*>("");
  // Fixes the clock so that the stamp the link takes at creation can be compared with an exact
  // value.
  JkTimeTestSet(1000);
  const int idx = Make(c);
  const int link = Rec<JsCdCellRec>(idx)->link;
  ASSERT_TRUE(Alive(link));
  const JsCdCellLinkRec* l = Rec<JsCdCellLinkRec>(link);
  EXPECT_EQ(Text(l->text1), "sheet1");
  EXPECT_EQ(l->text2, -1);
  EXPECT_EQ(l->stamp, 1000);
  JkTimeTestSet(0);

  JsObjHandle h{idx, nullptr, 0};
  JsCdCell got{};
  ASSERT_EQ(CdCellGet(&h, &got), 0);
  EXPECT_EQ(got.link.index, link);
  ASSERT_NE(got.link.text1, nullptr);
  EXPECT_STREQ(got.link.text1, "sheet1");
  EXPECT_EQ(got.link.text2, nullptr);
  Free(&got);

  c.link.text1 = nullptr;  // the first text removed, the second made
  c.link.text2 = const_cast<char*>("B7");
  ASSERT_EQ(CdCellSet(&h, &c), 0);
  EXPECT_EQ(Rec<JsCdCellRec>(idx)->link, link);
  EXPECT_EQ(Rec<JsCdCellLinkRec>(link)->text1, -1);
  EXPECT_EQ(Text(Rec<JsCdCellLinkRec>(link)->text2), "B7");

  // The block still holds the text "B7", yet clearing the flag alone removes the link object and
  // sets the cell's reference to -1.
  c.hasLink = 0;
  ASSERT_EQ(CdCellSet(&h, &c), 0);
  EXPECT_EQ(Rec<JsCdCellRec>(idx)->link, -1);
  EXPECT_FALSE(Alive(link));
}

TEST_F(CellTest, TheAttributeSubsetIsReadAndWrittenAlone) {
  const int idx = Make(Cell("t"));
  JsObjHandle h{idx, nullptr, 0};
  JsCdCell got{};
  // The attribute read fills only its own fields and does not clear the block first, so 77
  // survives. A caller that needs the spans or the text must use the full read.
  got.colSpan = 77;  // not an attribute: left as it was
  ASSERT_EQ(CdCellAtGet(&h, &got), 0);
  EXPECT_EQ(got.colSpan, 77);
  EXPECT_EQ(got.text, nullptr);
  EXPECT_EQ(got.border, 0x01020304);
  EXPECT_EQ(got.precision, 3);
  EXPECT_EQ(got.hMargin, 1.5);
  EXPECT_EQ(got.byte262, 8);

  // Starts from zeros, so the attributes not named here are written as zero: this call has no
  // "keep" value like the one the full write has for references. The span of 9 is ignored, and the
  // record keeps the 2 it was created with.
  JsCdCell at{};
  at.border = 5;
  at.precision = 1;
  at.zeroSupp = 2;
  at.hMargin = 4.0;
  at.vMargin = 6.0;
  at.colSpan = 9;  // not stored by the attribute write
  ASSERT_EQ(CdCellAtSet(&h, &at), 0);
  const JsCdCellRec* r = Rec<JsCdCellRec>(idx);
  EXPECT_EQ(r->border, 5);
  EXPECT_EQ(r->precision, 1);
  EXPECT_EQ(r->zeroSupp, 2);
  EXPECT_EQ(r->vMargin, 6.0);
  EXPECT_EQ(r->colSpan, 2);
  EXPECT_EQ(Text(r->text), "t");
}

// Two kinds of cell hold on to their text in opposite cases. The own-format cell ignores a new
// string but gives up its text on null; the dimension cell ignores null but accepts a new string.
// The status is 0 in all four calls, so it does not tell whether the text was changed.
TEST_F(CellTest, SetTextKeepsAFixedTextAndADimensionCell) {
  JsCdCell c = Cell("a");
  c.type = 0;
  c.flags = kCdCellOwnFormat;
  const int fixed = Make(c);
  JsObjHandle h{fixed, nullptr, 0};
  ASSERT_EQ(CdCellSetText(&h, "b"), 0);
  EXPECT_EQ(Text(Rec<JsCdCellRec>(fixed)->text), "a");
  EXPECT_EQ(Rec<JsCdCellRec>(fixed)->content, 1);  // the state still moves on
  ASSERT_EQ(CdCellSetText(&h, nullptr), 0);        // no text: removed, the bit cleared
  EXPECT_EQ(Rec<JsCdCellRec>(fixed)->text, -1);
  EXPECT_EQ(Rec<JsCdCellRec>(fixed)->flags, 0);

  c.flags = 0;
  // The null below leaves "a" in place because the cell refers to a dimension, but the content
  // state still becomes 1. The later "c" does replace the text.
  c.dimRef = Dimension(65, false);
  const int dimCell = Make(c);
  JsObjHandle d{dimCell, nullptr, 0};
  ASSERT_EQ(CdCellSetText(&d, nullptr), 0);
  EXPECT_EQ(Text(Rec<JsCdCellRec>(dimCell)->text), "a");
  EXPECT_EQ(Rec<JsCdCellRec>(dimCell)->content, 1);
  ASSERT_EQ(CdCellSetText(&d, "c"), 0);
  char* t = nullptr;
  ASSERT_EQ(CdCellGetText(&d, &t), 0);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t, "c");
  // The text answered by the read is the caller's to free.
  JkMemFree(&t);
}

// The two reads differ on refusal: the full read clears the block before it looks at the class,
// while the attribute read leaves it untouched. That is why the block is built again between the
// two calls.
TEST_F(CellTest, AnotherClassIsRefusedAndNothingIsWritten) {
  const StandInFtr f{};
  const int other = AddRaw(kCdClsFeature, &f, sizeof f);
  JsObjHandle h{other, nullptr, 0};
  JsCdCell c = Cell("z");
  JsCdCell got = Cell("kept");
  EXPECT_EQ(CdCellGet(&h, &got), 1);
  EXPECT_EQ(got.text, nullptr);  // zeroed first
  got = Cell("kept");
  EXPECT_EQ(CdCellAtGet(&h, &got), 1);
  EXPECT_EQ(got.border, 0x01020304);
  EXPECT_EQ(CdCellSet(&h, &c), 1);
  EXPECT_EQ(CdCellAtSet(&h, &c), 1);
  EXPECT_EQ(CdCellSetText(&h, "q"), 1);
  char* t = nullptr;
  EXPECT_EQ(CdCellGetText(&h, &t), 1);
  EXPECT_EQ(Rec<StandInFtr>(other)->kind, 0);
  EXPECT_EQ(CdCellCreate(nullptr, nullptr), 1);
  // Only the null create is counted here. Refusing a wrong class answers 1 as well, but does not
  // log a null argument.
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_F(CellTest, AFailedCreateLeavesNothing) {
  JsCdCell c = Cell("text");
  c.hasLink = 1;
  c.link.text1 = const_cast<char*>("l1");
  c.link.text2 = const_cast<char*>("l2");
  // An empty text and no link make the probe a single object, so the slot after it is the next one
  // to be used.
  const int probe = Make(Cell(""));
  const int next = probe + 1;
  bool failed = false;
  for (long n = 1; n < 80; ++n) {
    JkMemTestFailAt(n);
    int idx = -1;
    const int st = CdCellCreate(&c, &idx);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1) << n;
    // A full create makes five objects: the cell, its text, the link and the link's two texts.
    // Whichever allocation fails, none of the five slots may still hold an object.
    for (int k = next; k < next + 5; ++k) EXPECT_FALSE(Alive(k)) << n << " " << k;
  }
  EXPECT_TRUE(failed);
}

// The sign of the code picks the direction: negative reads into the caller's value, positive
// writes from it. A code that is not answered comes back as 0 with status 0.
TEST_F(CellTest, VariablesAnswerTheirFields) {
  const int idx = Make(Cell("v"));
  int32_t word = 0;
  EXPECT_EQ(CdObjVarGetIdx(idx, kCdCellVarColFmt, &word), 0);
  EXPECT_EQ(word, 12);
  EXPECT_EQ(CdObjVarGetIdx(idx, kCdCellVarTblRef, &word), 0);
  EXPECT_EQ(word, 13);
  int32_t code = kCdCellVarColFmt;
  word = 99;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &word), 0);
  EXPECT_EQ(Rec<JsCdCellRec>(idx)->colFmt, 99);
  code = kCdCellVarTblRef;  // read only: not answered
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &word), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Rec<JsCdCellRec>(idx)->tblRef, 13);
  // The flags, content and format variables are passed as single bytes, the two references as
  // 32-bit words. The pointer in the message has no type, so the caller must supply the right
  // width.
  uint8_t b = 5;
  code = kCdCellVarFlags;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &b), 0);
  EXPECT_EQ(Rec<JsCdCellRec>(idx)->flags, 5);
  code = -kCdCellVarContent;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &b), 0);
  EXPECT_EQ(b, 2);
  code = -kCdCellVarFormat;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &b), 0);
  EXPECT_EQ(b, 2);
  code = -400;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &b), 0);
  EXPECT_EQ(code, 0);
}

TEST_F(CellTest, TheStoredSizeFollowsTheRevision) {
  // The class number sits in the low byte and the revision in the third: 0x91 is 145 with revision
  // 7, and 0xB1 is 177 with revision 0.
  EXPECT_EQ(OmClassWord(kCdClsCell, kCdCellRevision), 0x01070091u);
  EXPECT_EQ(OmClassWord(kCdClsCellLink, kCdCellLinkRevision), 0x010000B1u);
  const uint8_t zero[272] = {};
  // Indexed by revision. Each object is added from the same 272 zero bytes, so the smaller answers
  // can only come from the revision: 80 for revision 0, 188 for revision 5. Revisions 6 and 7 have
  // the same size.
  const int sizes[8] = {80, 80, 100, 180, 180, 188, 272, 272};
  for (int rev = 0; rev < 8; ++rev) {
    const int idx = AddRaw(kCdClsCell, zero, sizeof zero, static_cast<uint8_t>(rev));
    EXPECT_EQ(StoredSize(idx), sizes[rev]) << rev;
  }
}

// Writing the cell's attributes also changes the dimension it refers to. One precision goes to
// both the value and its tolerance (3 and 3), and so does the zero suppression (4 and 4).
TEST_F(CellTest, AHoleCalloutTakesTheCellsFormat) {
  JsCdCell c = Cell("h");
  c.dimRef = HoleCallout();
  // Given a style beforehand so that its loss can be seen: taking the cell's format detaches the
  // dimension from its style, and the reference becomes -1.
  Rec<JsCdDim>(c.dimRef)->styleId = 7;
  c.textAt.bold = 1;
  c.textAt.charAspect = 0.75f;
  std::strcpy(c.textAt.fontName2, "kanji");
  const int idx = Make(c);
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdCellAtSet(&h, &c), 0);
  JsObjHandle dim{c.dimRef, nullptr, 0};
  JsDimAttr at{};
  ASSERT_EQ(CdDimGetAt(&dim, &at), 0);
  EXPECT_EQ(at.precision, 3);
  EXPECT_EQ(at.tolPrecision, 3);
  EXPECT_EQ(at.zeroSupp, 4);
  EXPECT_EQ(at.tolZeroSupp, 4);
  EXPECT_EQ(at.styleId, -1);
  EXPECT_STREQ(at.fontName, "mono");
  EXPECT_STREQ(at.fontName2, "kanji");
  EXPECT_EQ(at.txtColor, 6);
  EXPECT_EQ(at.bold, 1);
  // The cell keeps these two as float and the dimension attributes are compared with double
  // values. Exact comparison works because 3.5 and 0.75 have exact binary forms; a value such as
  // 0.8 would not match.
  EXPECT_EQ(at.charHgt, 3.5);
  EXPECT_EQ(at.charAspect, 0.75);

  // A balloon or a dimension on another feature is left alone.
  c.dimRef = Dimension(76, false);
  const int plain = Make(c);
  JsObjHandle p{plain, nullptr, 0};
  EXPECT_EQ(CdCellAtSet(&p, &c), 0);
  // The cell's precision is 3, so a 0 here shows that nothing was pushed, although the write
  // itself answered 0.
  EXPECT_EQ(Rec<JsCdDim>(c.dimRef)->colPrec[2], 0);
  EXPECT_EQ(Rec<JsCdDim>(c.dimRef)->text, -1);
}

// The stamp is the link's own. Writing the stamp variable does not pass a time: the caller gives a
// state byte, and the link stores it and takes the time from the clock. So 1 ends up in the state
// and 900 in the stamp.
TEST_F(CellTest, TheLinkAnswersItsStamp) {
  JkTimeTestSet(500);
  const JsCdCellLink block{0, const_cast<char*>(""), const_cast<char*>("")};
  int link = -1;
  ASSERT_EQ(CdCellLinkCreate(&block, &link), 0);
  EXPECT_EQ(Rec<JsCdCellLinkRec>(link)->text1, -1);
  EXPECT_EQ(Rec<JsCdCellLinkRec>(link)->text2, -1);
  int32_t code = -kCdCellLinkVarStamp;
  int32_t stamp = 0;
  ASSERT_EQ(Send(link, kOmMethodVar, &code, &stamp), 0);
  EXPECT_EQ(stamp, 500);
  JkTimeTestSet(900);
  code = kCdCellLinkVarStamp;
  uint8_t state = 1;
  ASSERT_EQ(Send(link, kOmMethodVar, &code, &state), 0);
  EXPECT_EQ(Rec<JsCdCellLinkRec>(link)->stamp, 900);
  EXPECT_EQ(Rec<JsCdCellLinkRec>(link)->state, 1);
  // Not a variable of the link, so the code is zeroed, as the cell does for codes it does not
  // know.
  code = 12;
  ASSERT_EQ(Send(link, kOmMethodVar, &code, &state), 0);
  EXPECT_EQ(code, 0);
  JkTimeTestSet(0);
}

// Older cells upgraded on load: the old bytes added raw at their revision.
class CellReviseTest : public CellTest {
 protected:
  // Copies bytes instead of casting the pointer, so neither alignment nor aliasing matters. The
  // type is spelled out in each call because it sets the width: a plain literal would write four
  // bytes where an int16_t field has two. The offset is not checked, so the value must fit in the
  // buffer.
  template <class T>
  static void Put(std::vector<uint8_t>* v, int at, T value) {
    std::memcpy(v->data() + at, &value, sizeof(T));
  }
  // Upgrades in place and returns the new record. The head is looked up again after the call,
  // because the record has grown, for example from 188 to 272 bytes. The tests compare the result
  // with the offsets they filled in the old layout.
  JsCdCellRec* Upgrade(int revision, const std::vector<uint8_t>& old) {
    const int idx = AddRaw(kCdClsCell, old.data(), old.size(), static_cast<uint8_t>(revision));
    EXPECT_EQ(CdCellRevise(0, Head(idx)), 0);
    EXPECT_EQ(Head(idx)->revision, kCdCellRevision);
    EXPECT_EQ(Head(idx)->size, 272);
    return Rec<JsCdCellRec>(idx);
  }
};

TEST_F(CellReviseTest, RevisionFiveGetsTheDefaultsOfSixAndSeven) {
  std::vector<uint8_t> old(188, 0);
  Put<int32_t>(&old, 0, 21);
  Put<int32_t>(&old, 4, 22);
  Put<int32_t>(&old, 8, 23);
  Put<int32_t>(&old, 20, 24);
  Put<int32_t>(&old, 24, 25);
  Put<int32_t>(&old, 28, 0x0A0B);
  old[32] = 3;                       // horizontal alignment kind
  old[39] = 1;                       // bold
  // The floats of this layout start at 132, and the height is the fourth of them, at 144.
  Put<float>(&old, 132 + 12, 2.5f);  // character height
  old[176] = 9;                      // text colour
  old[187] = 1;
  // The lengths include the closing zero: 5 + 1 and 6 + 1. The two name fields start at 52 and 89,
  // 37 bytes apart.
  std::memcpy(old.data() + 52, "roman", 6);
  std::memcpy(old.data() + 89, "gothic", 7);
  const JsCdCellRec* r = Upgrade(5, old);
  EXPECT_EQ(r->text, 21);
  EXPECT_EQ(r->word4, 22);
  EXPECT_EQ(r->objRef, 23);
  EXPECT_EQ(r->colFmt, 24);
  EXPECT_EQ(r->tblRef, 25);
  EXPECT_EQ(r->content, 1);
  EXPECT_EQ(r->border, 0x0A0B);
  // The old layout had one border value for the whole cell; the upgrade repeats it for each side
  // so that the cell is drawn as before.
  for (int32_t side : r->sides) EXPECT_EQ(side, 0x0A0B);
  EXPECT_EQ(r->colSpan, 1);
  EXPECT_EQ(r->rowSpan, 1);
  EXPECT_EQ(r->hMargin, -1.0);
  EXPECT_EQ(r->vMargin, -1.0);
  EXPECT_EQ(r->precision, 2);
  EXPECT_EQ(r->link, -1);
  EXPECT_EQ(r->dimRef, -1);
  EXPECT_EQ(r->textAt.hAlignType, 3);
  EXPECT_EQ(r->textAt.bold, 1);
  EXPECT_EQ(r->textAt.charHeight, 2.5f);
  EXPECT_EQ(r->textAt.color, 9);
  EXPECT_STREQ(r->textAt.fontName, "roman");
  EXPECT_STREQ(r->textAt.fontName2, "gothic");
}

TEST_F(CellReviseTest, RevisionThreeEndsItsNamesAndTakesTheSecondOnADoubleByteSystem) {
  // The language is global to the process. It is remembered here and put back after the second
  // upgrade, before the last checks, so that later tests do not run in Japanese.
  const std::string lang = JkLangGet();
  std::vector<uint8_t> old(180, 'x');  // names filling all 37 bytes, no end stored
  // Replaces the filler in these four words, which would otherwise read as 0x78787878 and pass for
  // object indices. The words at 20 and 24 keep the filler on purpose: colFmt and tblRef must
  // still come out as -1, since this revision has no such references.
  for (int at : {0, 4, 8, 28}) Put<int32_t>(&old, at, 1);
  std::memcpy(old.data() + 89, "mincho", 7);
  ASSERT_NE(JkLangSet("English"), 1);
  const JsCdCellRec* plain = Upgrade(3, old);
  // The field has room for 37 bytes, so the upgrade keeps 36 characters and ends the name in the
  // last one. Without that end the name would run on into the next field.
  EXPECT_EQ(std::string(plain->textAt.fontName), std::string(36, 'x'));
  EXPECT_STREQ(plain->textAt.fontName2, "mincho");
  EXPECT_EQ(plain->content, 0);
  EXPECT_EQ(plain->colFmt, -1);
  EXPECT_EQ(plain->tblRef, -1);
  ASSERT_NE(JkLangSet("Japanese"), 1);
  const JsCdCellRec* dbcs = Upgrade(3, old);
  JkLangSet(lang.c_str());
  EXPECT_STREQ(dbcs->textAt.fontName, "mincho");
  EXPECT_STREQ(dbcs->textAt.fontName2, "mincho");
}

TEST_F(CellReviseTest, TheEarliestRevisionsMoveTheirFieldsAndNameTheirFonts) {
  // These revisions store font numbers, not names. The expected names come from the same font
  // table, so the test does not depend on what fonts 1 and 2 are called.
  char name1[37] = {}, name2[37] = {};
  fnNum2Name(1, name1, sizeof name1);
  fnNum2Name(2, name2, sizeof name2);
  struct Case {
    // Byte offsets of each old layout. The text block moves as a whole: the font numbers always
    // lie 10 bytes after its head and the floats 10 bytes after those. For revision 2 that gives
    // alignment at 33, fonts at 42 and 44, and the aspect at 56.
    int rev, size, border, wire, head, fonts, reals;
  };
  for (const Case c :
       {Case{0, 80, 8, 12, 16, 26, 36}, Case{1, 80, 8, 76, 12, 22, 32}, Case{2, 100, 28, 96, 32, 42, 52}}) {
    std::vector<uint8_t> old(static_cast<size_t>(c.size), 0);
    Put<int32_t>(&old, 0, 31);
    Put<int32_t>(&old, 4, 32);
    // Has to come before the border is written. In revisions 0 and 1 the border itself lies at 8,
    // so it replaces the 0x55; the upgrade must then answer -1 for objRef and not mistake the
    // border for a reference. Only revision 2 keeps a real reference there.
    Put<int32_t>(&old, 8, c.rev == 2 ? 33 : 0x55);
    Put<int32_t>(&old, c.border, 0x77);
    old[c.wire] = 4;      // text colour
    old[c.head + 1] = 2;  // horizontal alignment
    Put<int16_t>(&old, c.fonts, 1);
    Put<int16_t>(&old, c.fonts + 2, 2);
    Put<float>(&old, c.reals + 4, 0.8f);  // character aspect
    const JsCdCellRec* r = Upgrade(c.rev, old);
    EXPECT_EQ(r->text, 31) << c.rev;
    EXPECT_EQ(r->word4, 32) << c.rev;
    EXPECT_EQ(r->objRef, c.rev == 2 ? 33 : -1) << c.rev;
    EXPECT_EQ(r->border, 0x77) << c.rev;
    EXPECT_EQ(r->sides[2], 0x77) << c.rev;
    EXPECT_EQ(r->textAt.color, 4) << c.rev;
    EXPECT_EQ(r->textAt.hAlign, 2) << c.rev;
    EXPECT_EQ(r->textAt.fontNum1, 1) << c.rev;
    EXPECT_EQ(r->textAt.fontNum2, 2) << c.rev;
    EXPECT_EQ(r->textAt.charAspect, 0.8f) << c.rev;
    EXPECT_STREQ(r->textAt.fontName, name1) << c.rev;
    EXPECT_STREQ(r->textAt.fontName2, name2) << c.rev;
    EXPECT_EQ(r->dimRef, -1) << c.rev;
  }
}

// Revision 6 already has the layout of the current record, so its bytes can be taken from the
// current struct. Only dimRef changes, from 40 to -1, while the span and the precision pass
// through.
TEST_F(CellReviseTest, RevisionSixOnlyLosesItsDimensionAndAShortRecordIsRefused) {
  JsCdCellRec six{};
  six.dimRef = 40;
  six.colSpan = 3;
  six.precision = 5;
  const JsCdCellRec* r =
      Upgrade(6, std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&six), reinterpret_cast<uint8_t*>(&six) + sizeof six));
  EXPECT_EQ(r->dimRef, -1);
  EXPECT_EQ(r->colSpan, 3);
  EXPECT_EQ(r->precision, 5);

  // Revision 3 needs 180 bytes, so 150 is too short to hold its fields. The upgrade must refuse
  // before it changes anything: revision and size stay at 3 and 150.
  const std::vector<uint8_t> shortRec(150, 1);
  const int idx = AddRaw(kCdClsCell, shortRec.data(), shortRec.size(), 3);
  EXPECT_EQ(CdCellRevise(0, Head(idx)), 1);
  EXPECT_EQ(Head(idx)->revision, 3);
  EXPECT_EQ(Head(idx)->size, 150);
  JkErrTestClear();
}

}  // namespace
