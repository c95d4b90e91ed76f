// The six table styles: their elements in both forms with their defaults,
// storing what is read, and the conversions to and from the table
// attribute record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/DbClasses.h"
#include "core/JkMsg.h"
#include "style/CdStyGblAttr.h"
#include "style/CdStyId.h"
#include "style/CdTblSty.h"
#include "StyElemTest.h"

namespace {

using namespace StyTest;
using Halvern::Tarvo::Ap::Base;

class TblSty : public Fixture {};

using WriteFn = int (*)(const YsTblUsrSty&, StyXmlWriter&, int);
using ReadFn = int (*)(StyXmlReader&, YsTblUsrSty&, int, int*);
using GetFn = void (*)(const YsTblUsrSty&, JsCdTblAt&);
using FromFn = int (*)(const JsCdTblAt&, YsTblUsrSty&);

// One row for each table kind. The six kinds share one style type, so plain function pointers fit
// them all and a single loop can test each in turn.
struct Kind {
  const char* elem;
  WriteFn write;
  ReadFn read;
  GetFn get;
  FromFn from;
  // Points to the first slot of the kind's array in the global style manager. The row does not own
  // it, and writing through it changes the manager itself.
  YsTblUsrSty* slots;
  // Whether the element and the attribute record get a caption from this kind; true for the user
  // table alone.
  bool caption;
};

// The order matters to the input test at the end, which pairs these rows by index with its own
// list of functions.
std::vector<Kind> Kinds() {
  return {{"User_Table_Style", CdTblUsrStyWrite, CdTblUsrStyElemRead, CdTblUsrStyGetAttr, CdTblUsrStyFromAttr,
           YgStyMgr.tblUsr, true},
          {"BOM_Table_Style", CdTblBomStyWrite, CdTblBomStyElemRead, CdTblBomStyGetAttr, CdTblBomStyFromAttr,
           YgStyMgr.tblBom, false},
          {"Hole_Table_Style", CdTblHoleStyWrite, CdTblHoleStyElemRead, CdTblHoleStyGetAttr, CdTblHoleStyFromAttr,
           YgStyMgr.tblHole, false},
          {"EDM_Table_Style", CdTblEdmStyWrite, CdTblEdmStyElemRead, CdTblEdmStyGetAttr, CdTblEdmStyFromAttr,
           YgStyMgr.tblEdm, false},
          {"WeldBOM_Table_Style", CdTblWdSegStyWrite, CdTblWdSegStyElemRead, CdTblWdSegStyGetAttr,
           CdTblWdSegStyFromAttr, YgStyMgr.tblWdSeg, false},
          {"Weld_Table_Style", CdTblWeldStyWrite, CdTblWeldStyElemRead, CdTblWeldStyGetAttr, CdTblWeldStyFromAttr,
           YgStyMgr.tblWeld, false}};
}

YsTblUsrSty Table(bool caption) {
  YsTblUsrSty r;
  Common(r, "Parts");
  // A kind that does not store the caption reads it back as 0, so its sample must have 0 for the
  // comparison to hold.
  r.Caption = caption ? 2 : 0;
  r.Orientation = 1;
  r.Origin = 3;
  r.Precision = 4;
  r.Zero_Supp = 1;
  r.Scale = 1.5;
  r.Horz_Margin = 2.25;
  r.Vert_Margin = 0.75;
  r.Border = JsWireAt{5, 2, 3, 0};
  // A last byte of 255 means that the line is not drawn. Colour, type and width are still stored,
  // so an undrawn line keeps them through the element.
  r.Horz_Grid = JsWireAt{6, 1, 2, 255};
  r.Vert_Grid = JsWireAt{7, 4, 1, 0};
  YsStyTextBlk& t = r.Text;
  t.Text_ID = 4;
  std::strcpy(t.Text_Name, "Notes");
  t.Text_Color = 9;
  std::strcpy(t.Font_Name, "Mono");
  // The two font names differ, so that a second font wrongly filled from the first is noticed.
  std::strcpy(t.Font_Name2, "Kanji");
  t.Font_Type = 2;
  t.Text_Size = 3;
  t.Bold = 1;
  t.Underline = 1;
  t.Italic = 1;
  t.Hor_Align = 3;
  t.Ver_Align = 2;
  t.Word_Wrap = 1;
  t.Character_Aspect = 0.75;
  t.Character_Spacing = 0.25;
  t.Char_Height = 2.5;
  t.Text_Ang = 30.0;
  t.Line_Spacing = 1.5;
  t.Slant_Angle = 15.0;
  // Italic, the word wrap and the indents are dropped when a version 1 element is read. The round
  // trips therefore depend on the configuration version that Common sets, as nothing here does.
  t.First_Line_Indent = 2.0;
  t.Hanging_Indent = 4.0;
  t.Right_Indent = 6.0;
  return r;
}

TEST_F(TblSty, EveryKindReadsBackFromItsOwnElementInBothForms) {
  for (const Kind& k : Kinds()) ExpectRoundTrips(k.write, k.read, Table(k.caption), k.elem);
}

TEST_F(TblSty, TheElementCarriesItsAttributesInOrder) {
  // The attributes of the five kinds without a caption, in the order they are written; the
  // comparison is sensitive to that order.
  const std::vector<std::string> bom = {"Style_Name",
                                        "Default",
                                        "Base_Standard",
                                        "Config_Version",
                                        "ID",
                                        "Create_Time",
                                        "Ref_Num",
                                        "Orientation",
                                        "Origin",
                                        "Horz_Margin",
                                        "Vert_Margin",
                                        "Precision",
                                        "Zero_Supp",
                                        "Scale",
                                        "Layer",
                                        "Text_Name",
                                        "Text_ID",
                                        "Font_Name",
                                        "Font_Name2",
                                        "Text_Color",
                                        "Text_Size",
                                        "Bold",
                                        "Underline",
                                        "Hor_Align",
                                        "Ver_Align",
                                        "Character_Aspect",
                                        "Character_Spacing",
                                        "Char_Height",
                                        "Line_Spacing",
                                        "Slant_Angle",
                                        "Text_Ang",
                                        "Font_Type",
                                        "Italic",
                                        "Word_Wrap",
                                        "First_Line_Indent",
                                        "Hanging_Indent",
                                        "Right_Indent",
                                        "Border",
                                        "Bdr_Ln_Type",
                                        "Bdr_Ln_Size",
                                        "Bdr_Ln_Color",
                                        "Horz_Grid",
                                        "Horz_Ln_Type",
                                        "Horz_Ln_Size",
                                        "Horz_Ln_Color",
                                        "Vert_Grid",
                                        "Vert_Ln_Type",
                                        "Vert_Ln_Size",
                                        "Vert_Ln_Color",
                                        "Description"};
  std::vector<std::string> user = bom;
  // Index 7 is the place right after Ref_Num, so the user table's caption comes before Orientation
  // and the rest of the list is the same.
  user.insert(user.begin() + 7, "Caption");
  for (const Kind& k : Kinds())
    EXPECT_EQ(Written([&](StyXmlWriter& w) { k.write(Table(k.caption), w, 1); }), k.caption ? user : bom) << k.elem;
  // A version 1 style still writes its paragraph settings; the text-style
  // reference 0 is ":0".
  YsTblUsrSty r = Table(true);
  // The writer does not look at the version. It is the reader that drops these settings for
  // version 1.
  r.Config_Version = 1;
  r.Text.Text_ID = 0;
  EXPECT_EQ(WrittenValue([&](StyXmlWriter& w) { CdTblUsrStyWrite(r, w, 0); }, "Italic"), "1");
  EXPECT_EQ(WrittenValue([&](StyXmlWriter& w) { CdTblUsrStyWrite(r, w, 0); }, "Text_Name"), ":0");
}

TEST_F(TblSty, MissingAndOldAttributesReadAsTheirDefaults) {
  FontsScope fonts;
  // The caption is the user table's alone.
  EXPECT_EQ(ReadElem(CdTblBomStyElemRead, "<BOM_Table_Style Caption=\"2\"/>", 0).Caption, 0);
  EXPECT_EQ(ReadElem(CdTblUsrStyElemRead, "<User_Table_Style Caption=\"2\"/>", 0).Caption, 2);
  // No switches: no line is drawn; any non-zero switch draws it.
  const YsTblUsrSty none = ReadElem(CdTblHoleStyElemRead, "<Hole_Table_Style Bdr_Ln_Color=\"4\"/>", 0);
  // The colour of an undrawn line is still read, so it is there if the line is switched on later.
  EXPECT_EQ(none.Border.last, 255);
  EXPECT_EQ(none.Border.color, 4);
  EXPECT_EQ(none.Horz_Grid.last, 255);
  EXPECT_EQ(none.Vert_Grid.last, 255);
  // The switch and the stored byte run opposite ways: 3 and -1 are non-zero and give 0, drawn,
  // while 0 gives 255, not drawn.
  const YsTblUsrSty on =
      ReadElem(CdTblHoleStyElemRead, "<Hole_Table_Style Border=\"3\" Horz_Grid=\"0\" Vert_Grid=\"-1\"/>", 0);
  EXPECT_EQ(on.Border.last, 0);
  EXPECT_EQ(on.Horz_Grid.last, 255);
  EXPECT_EQ(on.Vert_Grid.last, 0);
  // Flags 127: drawn, written "Border" 1, read back flags 0.
  YsTblUsrSty r = Table(false);
  r.Border.last = 127;
  EXPECT_EQ(WrittenValue([&](StyXmlWriter& w) { CdTblEdmStyWrite(r, w, 1); }, "Border"), "1");
  EXPECT_EQ(RoundTrip(CdTblEdmStyWrite, CdTblEdmStyElemRead, r, 1).Border.last, 0);
  // Without a configuration version: version 1, no paragraph settings.
  const YsTblUsrSty v1 = ReadElem(CdTblWeldStyElemRead,
                                  "<Weld_Table_Style Italic=\"1\" Word_Wrap=\"1\" First_Line_Indent=\"2\" "
                                  "Hanging_Indent=\"3\" Right_Indent=\"4\" Text_Ang=\"30\"/>",
                                  0);
  EXPECT_EQ(v1.Config_Version, 1);
  EXPECT_EQ(v1.Text.Italic, 0);
  EXPECT_EQ(v1.Text.Word_Wrap, 0);
  EXPECT_EQ(v1.Text.First_Line_Indent, 0.0);
  EXPECT_EQ(v1.Text.Hanging_Indent, 0.0);
  EXPECT_EQ(v1.Text.Right_Indent, 0.0);
  // The text angle is not one of the paragraph settings and is kept in version 1.
  EXPECT_EQ(v1.Text.Text_Ang, 30.0);
  EXPECT_EQ(ReadElem(CdTblWeldStyElemRead, "<Weld_Table_Style Config_Version=\"2\" Italic=\"1\"/>", 0).Text.Italic, 1);
  // Fonts: no font type is 0; no second font is the first; the default
  // names are the style font and the font system's.
  const YsTblUsrSty f = ReadElem(CdTblWdSegStyElemRead, "<WeldBOM_Table_Style Font_Name=\"Tarvo_Default\"/>", 0);
  // The default differs from that of the weld and surface finish symbols, where a missing font
  // type reads as 1.
  EXPECT_EQ(f.Text.Font_Type, 0);
  EXPECT_STREQ(f.Text.Font_Name, "Style Font");
  // The second name is copied after the default name has been replaced, so it is "Style Font" and
  // not "Tarvo_Default".
  EXPECT_STREQ(f.Text.Font_Name2, "Style Font");
  const YsTblUsrSty g =
      ReadElem(CdTblWdSegStyElemRead, "<WeldBOM_Table_Style Font_Name=\"A\" Font_Name2=\"Tarvo_Default\"/>", 0);
  EXPECT_STREQ(g.Text.Font_Name, "A");
  // The same default name is replaced differently in the two attributes: by the style font in the
  // first and by the font system's in the second.
  EXPECT_STREQ(g.Text.Font_Name2, "System Font");
  // No layer: none; a name message number comes back.
  int nameMsg = 0;
  EXPECT_EQ(ReadElem(CdTblUsrStyElemRead, "<User_Table_Style Name_ID=\"77\"/>", 0, &nameMsg).Layer, -1);
  EXPECT_EQ(nameMsg, 77);
}

TEST_F(TblSty, GetAttrFillsTheTableDefaultsThenTheStyle) {
  for (const Kind& k : Kinds()) {
    // With caption 2 in each sample, a kind that wrongly passes it on gives 2 in the record, where
    // 0 is expected for the five kinds without one.
    YsTblUsrSty r = Table(true);  // a caption byte in every kind
    JsCdTblAt a;
    // The record starts full of other bytes, which shows that the conversion needs no prepared
    // record: it puts in the table defaults itself before the style's values.
    std::memset(&a, 0x5A, sizeof a);
    k.get(r, a);
    JsCdTblAt def;
    // A second record with nothing but the defaults, to compare the fields that the conversion
    // should leave at them.
    JkCdGblTblAt(kCdClsSheet, &def);
    EXPECT_EQ(a.styleId, 7) << k.elem;
    EXPECT_EQ(a.caption, k.caption ? 2 : 0) << k.elem;
    EXPECT_EQ(a.orientation, 1);
    EXPECT_EQ(a.origin, 3);
    EXPECT_EQ(a.scale, 1.5);
    EXPECT_EQ(a.layer, 12);
    EXPECT_EQ(a.hMargin, 2.25);
    EXPECT_EQ(a.vMargin, 0.75);
    // Four bytes are the whole line group, so the drawn or undrawn state in the last byte goes
    // across with the colour, type and width.
    EXPECT_EQ(std::memcmp(&a.border, &r.Border, 4), 0);
    EXPECT_EQ(std::memcmp(&a.hGrid, &r.Horz_Grid, 4), 0);
    EXPECT_EQ(std::memcmp(&a.vGrid, &r.Vert_Grid, 4), 0);
    EXPECT_EQ(std::memcmp(&a.line4, &def.line4, 4), 0);
    EXPECT_EQ(a.precision, 4);
    EXPECT_EQ(a.zeroSupp, 1);
    const JsCdTextAt& x = a.text;
    EXPECT_EQ(x.color, 9);
    EXPECT_EQ(x.bold, 1);
    EXPECT_EQ(x.underline, 1);
    EXPECT_EQ(x.italic, 1);
    // The text part is compared in single precision. The sample values, such as 0.75 and 2.5, are
    // exact in it, so they can be tested for equality.
    EXPECT_EQ(x.charAspect, 0.75f);
    EXPECT_EQ(x.charSpace, 0.25f);
    EXPECT_EQ(x.charHeight, 2.5f);
    EXPECT_EQ(x.txtAngle, 30.0f);
    EXPECT_EQ(x.lineSpace, 1.5f);
    EXPECT_EQ(x.slantAngle, 15.0f);
    EXPECT_EQ(x.fontType, 2);
    EXPECT_STREQ(x.fontName, "Mono");
    EXPECT_STREQ(x.fontName2, "Kanji");
    EXPECT_EQ(x.hAlign, 3);
    // The vertical alignment is numbered differently on the two sides: 1, 2 and 3 in the style are
    // 1, 3 and 5 in the record, so the sample's 2 arrives as 3.
    EXPECT_EQ(x.vAlign, 3);
    EXPECT_EQ(x.wordWrap, 1);
    EXPECT_EQ(x.firstIndent, 2.0f);
    EXPECT_EQ(x.hangIndent, 4.0f);
    EXPECT_EQ(x.rightIndent, 6.0f);
    // What the style does not carry keeps the default.
    EXPECT_EQ(x.size, def.text.size);
    EXPECT_EQ(x.placement, def.text.placement);
    EXPECT_EQ(x.hAlignType, def.text.hAlignType);
  }
}

TEST_F(TblSty, AlignmentsByTheTable) {
  struct Case {
    uint8_t hor, ver;       // the style's
    int8_t hAlign, vAlign;  // the attribute record's
  };
  // The defaults are 2 and 3.
  const Case toAttr[] = {{1, 1, 1, 1}, {2, 2, 2, 3}, {3, 3, 3, 5}, {0, 0, 2, 3}, {4, 4, 2, 3}};
  for (const Case& c : toAttr) {
    YsTblUsrSty r = Table(false);
    r.Text.Hor_Align = c.hor;
    r.Text.Ver_Align = c.ver;
    JsCdTblAt a;
    CdTblBomStyGetAttr(r, a);
    // The casts make a failure print a number, since a uint8_t would be printed as a character.
    EXPECT_EQ(a.text.hAlign, c.hAlign) << int(c.hor);
    EXPECT_EQ(a.text.vAlign, c.vAlign) << int(c.ver);
  }
  // Back, the vertical 1, 3 and 5 become 1, 2 and 3. Whatever else is tried falls to 2, including
  // the 2 and 4 that lie between valid values, and so do the horizontal 0 and 4.
  const Case fromAttr[] = {{1, 1, 1, 1}, {2, 3, 2, 5}, {3, 2, 3, 3}, {2, 2, 0, 0}, {2, 2, 4, 2}, {2, 2, 2, 4}};
  for (const Case& c : fromAttr) {
    JsCdTblAt a;
    JkCdGblTblAt(kCdClsSheet, &a);
    a.text.hAlign = c.hAlign;
    a.text.vAlign = c.vAlign;
    YsTblUsrSty r;
    ASSERT_EQ(CdTblUsrStyFromAttr(a, r), 0);
    EXPECT_EQ(r.Text.Hor_Align, c.hor) << int(c.hAlign);
    EXPECT_EQ(r.Text.Ver_Align, c.ver) << int(c.vAlign);
  }
}

TEST_F(TblSty, FromAttrMakesANewStyleOfEveryKind) {
  JsCdTblAt a;
  // One record, made from a user table, serves the six kinds, which is why a caption of 2 is
  // expected from each of them below.
  CdTblUsrStyGetAttr(Table(true), a);
  a.layer = 7;
  for (const Kind& k : Kinds()) {
    // Each kind looks for a free id in its own array, so slot 0 has to be taken anew for each one.
    // The next free id is then 2.
    k.slots[0].ID = 1;  // id 1 taken
    YsTblUsrSty r;
    // The filler shows that the conversion clears the style itself: Default, Ref_Num, Create_Time
    // and the name would otherwise still hold 0x44 bytes.
    std::memset(&r, 0x44, sizeof r);
    ASSERT_EQ(k.from(a, r), 0) << k.elem;
    EXPECT_EQ(r.ID, 2);
    EXPECT_EQ(r.Layer, -1);
    EXPECT_EQ(r.Base_Standard, 2);
    // The version has to be 2, because the reader drops italic, word wrap and indents from a
    // version 1 element, and the round trip below would lose them.
    EXPECT_EQ(r.Config_Version, 2);
    EXPECT_EQ(r.Caption, 2) << k.elem;  // taken by every kind
    EXPECT_EQ(r.Default, 0);
    EXPECT_EQ(r.Ref_Num, 0);
    EXPECT_EQ(r.Create_Time, 0);
    EXPECT_EQ(r.Style_Name[0], '\0');
    EXPECT_EQ(r.Text.Text_ID, 0);
    // The text size does not travel through the record: Table sets 3, and 0 comes back.
    EXPECT_EQ(r.Text.Text_Size, 0);
    EXPECT_EQ(r.Text.Text_Ang, 30.0);
    EXPECT_EQ(r.Text.Italic, 1);
    EXPECT_EQ(r.Text.Right_Indent, 6.0);
    EXPECT_STREQ(r.Text.Font_Name2, "Kanji");
    EXPECT_EQ(r.Scale, 1.5);
    EXPECT_EQ(r.Vert_Grid.color, 7);
    EXPECT_EQ(r.Horz_Grid.last, 255);
    // Written and read back, the paragraph settings stay.
    const YsTblUsrSty back = RoundTrip(k.write, k.read, r, 1);
    EXPECT_EQ(back.Text.Italic, 1) << k.elem;
    EXPECT_EQ(back.Text.Right_Indent, 6.0) << k.elem;
    EXPECT_EQ(back.Text.Text_Ang, 30.0) << k.elem;
  }
}

TEST_F(TblSty, AFullKindCannotMakeAStyleAndSaysSo) {
  Base::instance()->setFunction(kStyFnAsk, Show);
  JsCdTblAt a;
  JkCdGblTblAt(kCdClsSheet, &a);
  for (const Kind& k : Kinds()) {
    YsTblUsrSty* slots = k.slots;
    // The ids need not differ. With id 1 in every slot, none counts as free.
    for (int i = 0; i < kStyRecMax; ++i) slots[i].ID = 1;
    YsTblUsrSty r;
    std::memset(&r, 0x44, sizeof r);
    EXPECT_EQ(k.from(a, r), 1) << k.elem;
    // A failed conversion still overwrites the caller's record. It is left cleared except for
    // version and base standard, both 2, and nothing of the 0x44 filler may remain, as the
    // comparison covers every byte.
    YsTblUsrSty expect;
    CdStyRecClear(expect);
    expect.Config_Version = 2;
    expect.Base_Standard = 2;
    EXPECT_EQ(std::memcmp(&r, &expect, sizeof r), 0) << k.elem;
  }
  const std::string message = std::string(JkMsg(JkDbMsgID(), kStyMsgNoFreeId)) + "|1";
  // Exactly one message for each of the six kinds.
  EXPECT_EQ(gShown, std::vector<std::string>(6, message));
}

TEST_F(TblSty, InputStoresEachKindInItsArrayWithItsTextStyle) {
  // The stored style is expected to have this value as its state below.
  YgStyLoadInLocalFlg = kStyUsed;
  CdStyNameMap textNames{{"Notes", 9}};
  using InpFn = int (*)(StyXmlReader&, int, int&, CdStyNameMap&, CdStyNameMap&, int*);
  // This must stay in the order of Kinds(), as index i picks both the function and the row with
  // its element name and slots.
  const InpFn inp[] = {CdTblUsrStyInp, CdTblBomStyInp,   CdTblHoleStyInp,
                       CdTblEdmStyInp, CdTblWdSegStyInp, CdTblWeldStyInp};
  const std::vector<Kind> kinds = Kinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::string elem = kinds[i].elem;
    // The map and the counter start afresh for each kind, so the same names A and B and the same
    // ids can be expected every time.
    CdStyNameMap names;
    int counter = 1;
    const std::string text = "<Root><" + elem + " Style_Name=\"A\" Text_Name=\"Notes\"/><" + elem +
                             " Style_Name=\"B\" Text_Name=\"Gone\"/></Root>";
    // Both elements succeed with 0. A text style that cannot be found is no error; the table style
    // is stored without the reference. The elements have no ID, and with the counter starting at 1
    // they get ids 1 and 2.
    EXPECT_EQ(
        ReadAll(text, elem.c_str(), [&](StyXmlReader& r) { return inp[i](r, 0, counter, names, textNames, nullptr); }),
        (std::vector<int>{0, 0}))
        << elem;
    EXPECT_EQ(names, (CdStyNameMap{{"A", 1}, {"B", 2}})) << elem;
    const YsTblUsrSty* s = kinds[i].slots;
    EXPECT_EQ(s[0].state, kStyUsed);
    EXPECT_EQ(s[0].Text.Text_ID, 9) << elem;
    EXPECT_EQ(s[1].Text.Text_ID, -1) << elem;  // a text style not read: dropped
    EXPECT_EQ(s[1].Text.Text_Name[0], '\0');
    // The two styles fill the first two slots and the third stays unused, so nothing was stored
    // twice.
    EXPECT_EQ(s[2].ID, 0);
  }
}

}  // namespace
