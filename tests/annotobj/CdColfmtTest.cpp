// The column format (class 138): creation and reading through the format
// block, its variables, the upgrade of revision 0, and the deletion of the
// annotation objects with what they own.
#include <cstring>

#include "DbLogged.h"
#include "DraftFixture.h"
#include "common/DbMsg.h"
#include "om/OmBin.h"
#include "om/OmFile.h"

namespace {

// Creates column formats from a JsCdColfmt block and checks both sides of the work: the stored
// record, read through Rec, and the block that CdColfmtGet fills. Make is the common entry; it
// expects creation to succeed and returns the index that the later reads, messages and deletions
// use. Variables travel in kOmMethodVar messages, where the sign of the code picks reading or
// writing. The upgrade case adds a raw revision 0 record instead and looks at it in a reloaded
// bin.
class ColfmtTest : public DraftTest {
 protected:
  int Make(const JsCdColfmt& b) {
    int idx = -1;
    EXPECT_EQ(CdColfmtCreate(&b, &idx), 0);
    return idx;
  }
};

TEST_F(ColfmtTest, TheBlockGoesInAndComesBack) {
  JsCdColfmt b{};
  b.attrId = 9;
  b.codes[0] = 0x1ff;  // the low byte is stored, signed
  b.codes[3] = 5;
  b.index = 777;  // not read
  b.word24 = 0xabcdef;
  b.text1 = const_cast<char*>("Qty");
  b.name = const_cast<char*>("Quantity");
  b.shown = 1;
  b.byte42 = 3;
  b.value = 12.5;
  const int idx = Make(b);
  const JsCdColfmtRec* r = Rec<JsCdColfmtRec>(idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(idx)->revision, kCdColfmtRevision);
  // The low byte of 0x1ff is 0xff, which is -1 as a signed byte; the 5 in codes[3] fits and comes
  // back unchanged.
  EXPECT_EQ(r->codes[0], -1);
  EXPECT_EQ(Text(r->text2), "Quantity");
  EXPECT_EQ(r->text3, -1);  // a null text makes none
  EXPECT_EQ(r->word52, 0xabcdefu);

  JsObjHandle h{idx, nullptr, 0};
  JsCdColfmt got{};
  ASSERT_EQ(CdColfmtGet(&h, &got), 0);
  EXPECT_EQ(got.attrId, 9u);
  EXPECT_EQ(got.codes[0], -1);
  EXPECT_EQ(got.codes[3], 5);
  // On reading, the index field is an output: it holds the index of the object read, not the 777
  // given at creation.
  EXPECT_EQ(got.index, idx);
  EXPECT_EQ(got.word24, 0xabcdefu);
  ASSERT_NE(got.text1, nullptr);
  EXPECT_STREQ(got.text1, "Qty");
  ASSERT_NE(got.name, nullptr);
  EXPECT_STREQ(got.name, "Quantity");
  EXPECT_EQ(got.formula, nullptr);
  EXPECT_EQ(got.shown, 1);
  EXPECT_EQ(got.byte42, 3);
  EXPECT_EQ(got.value, 12.5);
  // The texts in the block are the caller's to release with CdColfmtFree, which also nulls the
  // name pointer.
  CdColfmtFree(&got);
  EXPECT_EQ(got.name, nullptr);

  const JsCdColfmt none{};
  const int bare = Make(none);
  EXPECT_EQ(Rec<JsCdColfmtRec>(bare)->text1, -1);
  EXPECT_EQ(Rec<JsCdColfmtRec>(bare)->text2, -1);
  EXPECT_EQ(Rec<JsCdColfmtRec>(bare)->text3, -1);
}

TEST_F(ColfmtTest, AnotherClassIsRefused) {
  const JsCdCell c{};
  int cell = -1;
  ASSERT_EQ(CdCellCreate(&c, &cell), 0);
  JsObjHandle h{cell, nullptr, 0};
  JsCdColfmt got{};
  // A value is put in beforehand to show that a refused read still clears the block: attrId goes
  // from 5 to 0.
  got.attrId = 5;
  EXPECT_EQ(CdColfmtGet(&h, &got), 1);
  EXPECT_EQ(got.attrId, 0u);
  EXPECT_EQ(CdColfmtCreate(nullptr, &cell), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_F(ColfmtTest, VariablesReadAndWriteTheirFields) {
  JsCdColfmt b{};
  b.attrId = 19;
  b.formula = const_cast<char*>("=A1");
  const int idx = Make(b);
  int32_t code = kCdColfmtVarName;
  int32_t word = 42;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &word), 0);
  // A negated code reads, a positive one writes. The word is zeroed first, so 42 can only come
  // from the record.
  code = -kCdColfmtVarName;
  word = 0;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &word), 0);
  EXPECT_EQ(word, 42);
  code = -kCdColfmtVarAttr;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &word), 0);
  EXPECT_EQ(word, 19);
  code = -kCdColfmtVarFormula;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &word), 0);
  // The formula variable answers with the index of a text object, not with characters.
  EXPECT_EQ(Text(word), "=A1");
  // These two variables are a single byte wide, so the message points at a uint8_t.
  uint8_t byte = 1;
  code = kCdColfmtVarShown;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &byte), 0);
  EXPECT_EQ(Rec<JsCdColfmtRec>(idx)->shown, 1);
  code = kCdColfmtVarByte61;
  byte = 6;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &byte), 0);
  EXPECT_EQ(Rec<JsCdColfmtRec>(idx)->byte61, 6);
  // Read only: not answered, nothing written.
  const JsCdColfmtRec before = *Rec<JsCdColfmtRec>(idx);
  for (int32_t readOnly : {kCdColfmtVarAttr, kCdColfmtVarFormula}) {
    code = readOnly;
    word = 77;
    ASSERT_EQ(Send(idx, kOmMethodVar, &code, &word), 0);
    // Send returns 0 here as well; the code set to 0 is what tells the caller that the variable
    // was not taken.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(std::memcmp(Rec<JsCdColfmtRec>(idx), &before, sizeof before), 0);
  }
}

TEST_F(ColfmtTest, ARevisionZeroFormatLoadsWithoutAThirdText) {
  JsCdColfmtRec old{};
  old.attrId = 3;
  old.text1 = -1;
  old.text2 = -1;
  old.text3 = 57;  // no meaning at revision 0
  const int idx = AddRaw(kCdClsColfmt, &old, sizeof old, 0);
  JsObjBin* loaded = Reloaded("colfmt.bin");
  ASSERT_NE(loaded, nullptr);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(loaded, idx, &h), 0);
  EXPECT_EQ(h.obj->revision, kCdColfmtRevision);
  const auto* r = static_cast<const JsCdColfmtRec*>(h.obj->record);
  EXPECT_EQ(r->text3, -1);
  EXPECT_EQ(r->attrId, 3u);
  OmBinClose(&loaded);
}

TEST_F(ColfmtTest, DeletingAnObjectTakesTheObjectsItOwns) {
  JsCdColfmt b{};
  b.text1 = const_cast<char*>("a");
  b.name = const_cast<char*>("b");
  b.formula = const_cast<char*>("c");
  const int fmt = Make(b);
  // The records are copied before the deletion, because the indices of the owned objects are still
  // needed once the records are gone.
  const JsCdColfmtRec r = *Rec<JsCdColfmtRec>(fmt);
  JsCdCell c{};
  c.text = const_cast<char*>("t");
  c.hasLink = 1;
  c.link.text1 = const_cast<char*>("l");
  int cell = -1;
  ASSERT_EQ(CdCellCreate(&c, &cell), 0);
  const JsCdCellRec cr = *Rec<JsCdCellRec>(cell);
  const int linkText = Rec<JsCdCellLinkRec>(cr.link)->text1;
  for (int idx : {fmt, cell}) {
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmDocNetDel(doc, Bin(), &h), 0);
  }
  // Ownership runs two levels deep for the cell: it owns its link, and the link owns a text.
  for (int gone : {fmt, r.text1, r.text2, r.text3, cell, cr.text, cr.link, linkText}) EXPECT_FALSE(Alive(gone)) << gone;
}

}  // namespace
