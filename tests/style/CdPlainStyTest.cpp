// The point, line, text and hatch styles: their elements in both forms
// with their defaults, storing what is read, and the conversions to and
// from the wire, text and hatch attribute records.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <filesystem>
#include <fstream>

#include "TestOut.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "style/CdAnnoSty.h"
#include "style/CdPlainSty.h"
#include "style/CdSymSty.h"
#include "style/CdTblSty.h"
#include "style/CdVuSty.h"
#include "style/CdStyId.h"
#include "StyElemTest.h"

namespace {

using namespace StyTest;
using Halvern::Tarvo::Ap::Base;

// Adds nothing to Fixture and only gives the suite its name. The tests work on globals such as
// YgStyMgr, JgCdDwgStd and gShown and count on a fresh start: the first id handed out is expected
// to be 1, and gShown to hold one test's messages only.
class PlainSty : public Fixture {};

// Serves for points and lines alike, since both use YsPointSty. Common fills the shared fields;
// the tests below rely on the layer 12 it sets. A Size of 255 would come back as -1 if a step took
// it through a signed byte.
YsPointSty Point() {
  YsPointSty r;
  Common(r, "Pt");
  r.Color = 5;
  r.Type = 3;
  r.Size = 255;
  return r;
}

// Gives the text block values other than zero, so that a field dropped on the way shows up. Common
// has to set Config_Version 2 here, because a version 1 element reads back without italic, word
// wrap and the indents.
YsTextSty Text() {
  YsTextSty r;
  Common(r, "Notes");
  YsStyTextBlk& t = r.Text;
  // The written element has no attributes for these two; the reader fills them from ID and
  // Style_Name. They must repeat what Common sets, or the record read back would differ.
  t.Text_ID = 7;  // the style's own id and name
  std::strcpy(t.Text_Name, "Notes");
  t.Text_Color = 9;
  std::strcpy(t.Font_Name, "Mono");
  std::strcpy(t.Font_Name2, "Kanji");
  t.Font_Type = 2;
  t.Precision = 3;
  t.Text_Size = 4;
  t.Bold = 1;
  t.Underline = 1;
  t.Italic = 1;
  t.Hor_Align = 2;
  t.Hor_Align_Type = 1;
  t.Ver_Align = 3;
  t.Ver_Align_Type = 1;
  t.Word_Wrap = 1;
  // This real and those below are exact in binary, so they survive the trip through the float
  // fields of the text attributes and can be compared for equality.
  t.Character_Aspect = 0.75;
  t.Character_Spacing = 0.25;
  t.Char_Height = 2.5;
  t.Text_Ang = 30.0;
  t.Line_Spacing = 1.5;
  t.Slant_Angle = 15.0;
  t.Text_Path = 1.0;
  t.Text_Expansion = 1.25;
  t.First_Line_Indent = 2.0;
  t.Hanging_Indent = 4.0;
  t.Right_Indent = 6.0;
  return r;
}

// The negative Y_Origin shows that the sign is kept, and the fractions are exact in binary, so
// equality checks hold.
YsHatSty Hatch() {
  YsHatSty r;
  Common(r, "Hat");
  r.Pattern = 31;
  r.Color = 5;
  r.Size = 2;
  r.Angle = 45.0;
  r.Spacing = 2.5;
  r.X_Origin = 1.5;
  r.Y_Origin = -3.25;
  return r;
}

TEST_F(PlainSty, EachStyleReadsBackFromItsOwnElementInBothForms) {
  ExpectRoundTrips(CdPointStyWrite, CdPointStyElemRead, Point(), "point");
  // The same record type as for points, but through the line's own writer and reader.
  ExpectRoundTrips(CdLineStyWrite, CdLineStyElemRead, Point(), "line");
  ExpectRoundTrips(CdTextStyWrite, CdTextStyElemRead, Text(), "text");
  ExpectRoundTrips(CdHatStyWrite, CdHatStyElemRead, Hatch(), "hatch");
}

TEST_F(PlainSty, EachElementCarriesItsAttributes) {
  // The lists are compared as vectors, so the order of the attributes counts as well as their
  // names. A new attribute has to be added here at the place where it is written.
  const std::vector<std::string> point = {"Style_Name", "Default", "Config_Version", "ID",    "Create_Time",
                                          "Layer",      "Type",    "Size",           "Color", "Description"};
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdPointStyWrite(YsPointSty{}, w, 1); }), point);
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdLineStyWrite(YsPointSty{}, w, 1); }), point);
  // A zero colour is still written, as the number 0, and is not left out.
  EXPECT_EQ(WrittenValue([](StyXmlWriter& w) { CdLineStyWrite(YsPointSty{}, w, 1); }, "Color"), "0");
  const std::vector<std::string> text = {
      "Style_Name",        "Default",        "Base_Standard",  "Config_Version",   "ID",
      "Create_Time",       "Ref_Num",        "Layer",          "Font_Name",        "Font_Name2",
      "Text_Color",        "Text_Size",      "Bold",           "Underline",        "Hor_Align",
      "Hor_Align_Type",    "Ver_Align",      "Ver_Align_Type", "Character_Aspect", "Character_Spacing",
      "Char_Height",       "Line_Spacing",   "Slant_Angle",    "Font_Type",        "Precision",
      "Text_Ang",          "Text_Path",      "Text_Expansion", "Italic",           "Word_Wrap",
      "First_Line_Indent", "Hanging_Indent", "Right_Indent",   "Description"};
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdTextStyWrite(YsTextSty{}, w, 1); }), text);
  const std::vector<std::string> hatch = {"Style_Name", "Default", "Base_Standard", "Config_Version", "Layer",
                                          "Pattern",    "Angle",   "Spacing",       "X_Origin",       "Y_Origin",
                                          "Size",       "Color",   "Description"};
  // This one is written in the short form, hence no ID, Create_Time or Ref_Num in the list, while
  // Layer and Config_Version are there in both forms.
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdHatStyWrite(YsHatSty{}, w, 0); }), hatch);
}

TEST_F(PlainSty, MissingAttributesReadAsTheirDefaults) {
  FontsScope fonts;
  // The drawing standard stands in for a missing Base_Standard. With 3 here, a text or hatch
  // element without the attribute reads as 3, while an explicit 5 below stays 5.
  JgCdDwgStd = 3;
  int nameMsg = 0;
  // Name_ID does not land in the record: it comes back through the last argument, which goes from
  // 0 to 1646.
  const YsPointSty p = ReadElem(CdPointStyElemRead, "<Point_Style Name_ID=\"1646\"/>", 0, &nameMsg);
  EXPECT_EQ(p.Layer, -1);
  EXPECT_EQ(p.Config_Version, 1);
  EXPECT_EQ(nameMsg, 1646);
  const YsTextSty t = ReadElem(CdTextStyElemRead, "<Text_Style Style_Name=\"T\" ID=\"4\"/>", 1);
  EXPECT_EQ(t.Base_Standard, 3);
  EXPECT_EQ(t.Config_Version, 1);
  EXPECT_EQ(t.Layer, -1);
  EXPECT_EQ(t.Text.Font_Type, 0);  // no default
  EXPECT_EQ(t.Text.Text_ID, 4);
  EXPECT_STREQ(t.Text.Text_Name, "T");
  EXPECT_EQ(ReadElem(CdTextStyElemRead, "<Text_Style Base_Standard=\"5\"/>", 0).Base_Standard, 5);
  // The pattern is not a number, and the missing Base_Standard still gets its default.
  EXPECT_EQ(ReadElem(CdHatStyElemRead, "<Hat_Style Pattern=\"q\"/>", 0).Base_Standard, 3);
  // The text style's own font default: the font system's, both fonts.
  const YsTextSty f = ReadElem(CdTextStyElemRead, "<Text_Style Font_Name=\"Tarvo_Default\"/>", 0);
  EXPECT_STREQ(f.Text.Font_Name, "System Font");
  // Font_Name2 is not in the element at all, so a missing second font also ends up as the
  // system's.
  EXPECT_STREQ(f.Text.Font_Name2, "System Font");
  // Each font is resolved by itself: a named first font stays while the second is replaced.
  const YsTextSty g = ReadElem(CdTextStyElemRead, "<Text_Style Font_Name=\"Mono\" Font_Name2=\"Tarvo_Default\"/>", 0);
  EXPECT_STREQ(g.Text.Font_Name, "Mono");
  EXPECT_STREQ(g.Text.Font_Name2, "System Font");
  // The reference count comes back in the full form.
  EXPECT_EQ(ReadElem(CdTextStyElemRead, "<Text_Style Ref_Num=\"3\"/>", 1).Ref_Num, 3);
  EXPECT_EQ(ReadElem(CdHatStyElemRead, "<Hat_Style Ref_Num=\"3\"/>", 1).Ref_Num, 3);
  // The short form ignores Ref_Num even when the attribute is there.
  EXPECT_EQ(ReadElem(CdHatStyElemRead, "<Hat_Style Ref_Num=\"3\"/>", 0).Ref_Num, 0);
}

TEST_F(PlainSty, ATextStyleOfVersionOneHasNoParagraphSettings) {
  const std::string attrs =
      " Italic=\"1\" Word_Wrap=\"1\" First_Line_Indent=\"2\" Hanging_Indent=\"3\" Right_Indent=\"4\" Bold=\"1\"/>";
  // Each pair is a Config_Version and whether the paragraph settings count. The empty string
  // leaves the attribute out, which reads as version 1, so they are off. Version 3 shows that the
  // rule is 2 or above, not exactly 2.
  for (const auto& [version, on] : std::vector<std::pair<std::string, int>>{{"1", 0}, {"", 0}, {"2", 1}, {"3", 1}}) {
    const std::string text =
        "<Text_Style" + (version.empty() ? std::string() : " Config_Version=\"" + version + "\"") + attrs;
    const YsTextSty t = ReadElem(CdTextStyElemRead, text, 0);
    EXPECT_EQ(t.Text.Italic, on) << version;
    EXPECT_EQ(t.Text.Word_Wrap, on) << version;
    // Multiplying by on gives both expectations in one line: 2.0 * 1 is the value in the element,
    // 2.0 * 0 is the cleared field.
    EXPECT_EQ(t.Text.First_Line_Indent, 2.0 * on) << version;
    EXPECT_EQ(t.Text.Hanging_Indent, 3.0 * on) << version;
    EXPECT_EQ(t.Text.Right_Indent, 4.0 * on) << version;
    // Bold is the control: it stands in the same element but is kept in each version.
    EXPECT_EQ(t.Text.Bold, 1) << version;
  }
}

TEST_F(PlainSty, InputStoresAndNamesTheStyles) {
  // The value set here becomes the state of the stored styles, as checked on the second text style
  // below.
  YgStyLoadInLocalFlg = kStyUsed;
  CdStyNameMap names;
  // In the short form ids come from the counter, not from the element. Starting at 1, A gets id 1
  // in slot 0 and B gets id 2 in slot 1, which leaves the counter at 3 for the next style.
  int counter = 1;
  EXPECT_EQ(ReadAll("<Root><Text_Style Style_Name=\"A\" Ref_Num=\"4\"/><Text_Style Style_Name=\"B\"/></Root>",
                    "Text_Style", [&](StyXmlReader& r) { return CdTextStyInp(r, 0, counter, names, nullptr); }),
            (std::vector<int>{0, 0}));
  EXPECT_EQ(names, (CdStyNameMap{{"A", 1}, {"B", 2}}));
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(YgStyMgr.text[1].state, kStyUsed);
  EXPECT_STREQ(YgStyMgr.text[1].Style_Name, "B");
  counter = 0;
  // In the full form the element's own ID decides the slot: 3 goes to index 2. The Line_Style in
  // the same document is passed over, so there is one result and not two.
  EXPECT_EQ(ReadAll("<Root><Point_Style Style_Name=\"P\" ID=\"3\"/><Line_Style Style_Name=\"L\" ID=\"300\"/></Root>",
                    "Point_Style", [&](StyXmlReader& r) { return CdPointStyInp(r, 1, counter, nullptr); }),
            std::vector<int>{0});
  // An id of 300 is refused with status 1, and the loop below makes sure that no line slot was
  // touched.
  EXPECT_EQ(ReadAll("<Root><Line_Style Style_Name=\"L\" ID=\"300\"/></Root>", "Line_Style",
                    [&](StyXmlReader& r) { return CdLineStyInp(r, 1, counter, nullptr); }),
            std::vector<int>{1});
  EXPECT_EQ(YgStyMgr.point[2].ID, 3);
  for (const YsPointSty& l : YgStyMgr.line) EXPECT_EQ(l.ID, 0);
  CdStyNameMap hatNames;
  // The counter was set to 0 before the point was read, yet the hatch gets id 1. An id of 0 marks
  // a free slot, so it can't be given to a style.
  EXPECT_EQ(ReadAll("<Root><Hat_Style Style_Name=\"H\"/></Root>", "Hat_Style",
                    [&](StyXmlReader& r) { return CdHatStyInp(r, 0, counter, hatNames, nullptr); }),
            std::vector<int>{0});
  EXPECT_EQ(hatNames, (CdStyNameMap{{"H", 1}}));
}

TEST_F(PlainSty, PointsAndLinesAreWireAttributes) {
  // Filled with nines, so that the zero expected in last proves the conversion writes that field
  // too.
  JsWireAt w{9, 9, 9, 9};
  int layer = 0;
  CdPointStyGetAttr(Point(), w, layer);
  EXPECT_EQ(w.color, 5);
  EXPECT_EQ(w.lineType, 3);
  EXPECT_EQ(w.width, 255);
  EXPECT_EQ(w.last, 0);
  EXPECT_EQ(layer, 12);
  CdLineStyGetAttr(Point(), w, layer);
  EXPECT_EQ(w.width, 255);
  YsPointSty p, l;
  // The values go to color, lineType, width and last in that order, so Color is 1, Type 2 and Size
  // 3. The 4 in last has no field in the style.
  ASSERT_EQ(CdPointStyFromAttr(JsWireAt{1, 2, 3, 4}, p), 0);
  ASSERT_EQ(CdLineStyFromAttr(JsWireAt{1, 2, 3, 4}, l), 0);
  for (const YsPointSty& r : {p, l}) {
    EXPECT_EQ(r.Color, 1);
    EXPECT_EQ(r.Type, 2);
    EXPECT_EQ(r.Size, 3);
    // Both get id 1 because points and lines have tables of their own, and the conversion takes
    // the first free id without storing the style.
    EXPECT_EQ(r.ID, 1);
    EXPECT_EQ(r.Layer, -1);
    EXPECT_EQ(r.Config_Version, 1);
  }
  // A nonzero ID is enough to mark slot 0 as taken, so the next free id is 2.
  YgStyMgr.point[0].ID = 1;
  ASSERT_EQ(CdPointStyFromAttr(JsWireAt{}, p), 0);
  EXPECT_EQ(p.ID, 2);
}

TEST_F(PlainSty, ATextStyleGoesToTheTextAttributesAndBack) {
  JsCdTextAt a;
  // A nonzero pattern in each byte, so that a field the conversion neither sets nor clears is
  // caught by the zero checks below.
  std::memset(&a, 0x5A, sizeof a);
  int layer = 0;
  const YsTextSty r = Text();
  CdTextStyGetAttr(r, a, layer);
  EXPECT_EQ(layer, 12);
  EXPECT_EQ(a.color, 9);
  EXPECT_EQ(a.size, 4);
  EXPECT_EQ(a.bold, 1);
  EXPECT_EQ(a.italic, 1);
  EXPECT_EQ(a.underline, 1);
  EXPECT_EQ(a.fontType, 2);
  EXPECT_EQ(a.precision, 3);
  EXPECT_STREQ(a.fontName, "Mono");
  EXPECT_STREQ(a.fontName2, "Kanji");
  // The attributes count alignments from one lower than the style does: horizontal 2 becomes 1 and
  // vertical 3 becomes 2.
  EXPECT_EQ(a.hAlign, 1);
  EXPECT_EQ(a.vAlign, 2);
  EXPECT_EQ(a.hAlignType, 1);
  EXPECT_EQ(a.wordWrap, 1);
  EXPECT_EQ(a.charHeight, 2.5f);
  EXPECT_EQ(a.txtAngle, 30.0f);
  EXPECT_EQ(a.rightIndent, 6.0f);
  EXPECT_EQ(a.styleId, 7);
  // The rest of the record is cleared.
  EXPECT_EQ(a.placement, 0);
  EXPECT_EQ(a.fontNum1, 0);
  EXPECT_EQ(a.lineType, 0);
  YsTextSty back;
  ASSERT_EQ(CdTextStyFromAttr(a, back), 0);
  YsTextSty expect = r;
  // From here on expect loses what the attributes don't bring back. The record does carry styleId
  // 7, but the new style takes the first free id, 1, and its Text_ID is 0. Config_Version is left
  // as it is, since the result must have 2 as well.
  expect.ID = 1;
  expect.Create_Time = 0;
  expect.Layer = -1;
  expect.Ref_Num = 0;
  expect.Base_Standard = 0;
  expect.Default = 0;
  // The whole array is cleared and not just its first character, because memcmp below also
  // compares the bytes after the end of a string.
  std::memset(expect.Style_Name, 0, sizeof expect.Style_Name);
  std::memset(expect.Description, 0, sizeof expect.Description);
  expect.Text.Text_ID = 0;
  std::memset(expect.Text.Text_Name, 0, sizeof expect.Text.Text_Name);
  EXPECT_EQ(std::memcmp(&back, &expect, sizeof back), 0);
  // Version 2, so that a write and a read keep the paragraph settings.
  EXPECT_EQ(back.Config_Version, 2);
  EXPECT_EQ(RoundTrip(CdTextStyWrite, CdTextStyElemRead, back, 0).Text.Hanging_Indent, 4.0);
}

TEST_F(PlainSty, TextAlignmentsAndRealsByTheTable) {
  // Each row is the style's value, the attribute and the value on return. The way out subtracts
  // one and the way back adds one. At the ends, 0 gives -1 and returns as 0; 255 counts as -1 in a
  // signed byte, gives -2, and returns as -1, which is 255 again in an unsigned byte.
  const struct { int style, attr, back; } align[] = {{1, 0, 1}, {0, -1, 0}, {3, 2, 3}, {255, -2, 255}};
  for (const auto& c : align) {
    YsTextSty r{};
    r.Text.Hor_Align = static_cast<uint8_t>(c.style);
    r.Text.Ver_Align = static_cast<uint8_t>(c.style);
    JsCdTextAt a{};
    int layer = 0;
    CdTextStyGetAttr(r, a, layer);
    EXPECT_EQ(a.hAlign, c.attr) << c.style;
    EXPECT_EQ(a.vAlign, c.attr) << c.style;
    YsTextSty back;
    ASSERT_EQ(CdTextStyFromAttr(a, back), 0);
    EXPECT_EQ(back.Text.Hor_Align, c.back) << c.style;
    EXPECT_EQ(back.Text.Ver_Align, c.back) << c.style;
  }
  // The attribute holds a float, so only values exact in binary return unchanged. 0.1 returns as
  // the nearest float widened to double, while 3.0625 is 49/16 and is exact.
  const struct { double height, back; } reals[] = {{2.5, 2.5}, {0.1, 0.10000000149011612}, {3.0625, 3.0625}};
  for (const auto& c : reals) {
    YsTextSty r{};
    r.Text.Char_Height = c.height;
    // 0x1F4 is 500; the attribute keeps 0xF4, which is 244, and the upper part is not restored on
    // the way back.
    r.Text.Text_Color = 0x1F4;  // the low byte goes
    JsCdTextAt a{};
    int layer = 0;
    CdTextStyGetAttr(r, a, layer);
    EXPECT_EQ(a.color, 0xF4);
    YsTextSty back;
    ASSERT_EQ(CdTextStyFromAttr(a, back), 0);
    EXPECT_EQ(back.Text.Char_Height, c.back) << c.height;
    EXPECT_EQ(back.Text.Text_Color, 0xF4);
  }
}

TEST_F(PlainSty, AHatchStyleGoesToTheHatchAttributesAndBack) {
  JsHatAtInfo a;
  std::memset(&a, 0x5A, sizeof a);
  int layer = 0;
  CdHatStyGetAttr(Hatch(), a, layer);
  EXPECT_EQ(layer, 12);
  EXPECT_EQ(a.styleId, 7);
  EXPECT_EQ(a.pattern, 31);
  EXPECT_EQ(a.angle, 45.0);
  EXPECT_EQ(a.spacing, 2.5);
  EXPECT_EQ(a.originX, 1.5);
  EXPECT_EQ(a.originY, -3.25);
  // Colour and size travel in the nested wire record, the size as its width; the other two wire
  // fields are zero.
  EXPECT_EQ(a.wire.color, 5);
  EXPECT_EQ(a.wire.width, 2);
  EXPECT_EQ(a.wire.lineType, 0);
  EXPECT_EQ(a.wire.last, 0);
  EXPECT_EQ(a.reserved, 0.0);
  // A line type set in the wire record must leave no trace in the style; the byte comparison at
  // the end checks this.
  a.wire.lineType = 4;
  YsHatSty back;
  ASSERT_EQ(CdHatStyFromAttr(a, back), 0);
  YsHatSty expect = Hatch();
  expect.ID = 1;
  expect.Create_Time = 0;
  expect.Layer = -1;
  expect.Ref_Num = 0;
  expect.Base_Standard = 0;
  // A hatch made from attributes is version 1, unlike a text style, which is made as version 2.
  expect.Config_Version = 1;
  expect.Default = 0;
  std::memset(expect.Style_Name, 0, sizeof expect.Style_Name);
  std::memset(expect.Description, 0, sizeof expect.Description);
  EXPECT_EQ(std::memcmp(&back, &expect, sizeof back), 0);
}

// One element type of a style file: writes its record named name, and reads
// the element at the cursor back, answering whether it is that record.
struct ElemType {
  const char* elem;
  // std::function hides the record type, so that styles with different records fit in one array.
  // The last argument is 1 for the full form and 0 for the short one.
  std::function<void(StyXmlWriter&, const char*, int)> write;
  std::function<bool(StyXmlReader&, const char*, int)> readsBack;
};

// Builds the record that is both written and expected back. The requires checks let one template
// serve records with different fields: a branch whose field is missing in R is dropped at compile
// time.
template <class R>
R Named(const char* name) {
  R r;
  // Clearing comes first because the records are later compared byte by byte, so leftovers behind
  // a string would count as a difference.
  CdStyRecClear(r);
  std::strcpy(r.Style_Name, name);
  if constexpr (requires { r.Description; }) std::strcpy(r.Description, "d");
  r.ID = 5;
  r.Config_Version = 1;
  if constexpr (requires { r.Text.Text_Name; }) {
    // -1 is what a text block holds when it refers to no text style. Only a text style differs:
    // its block repeats the style's own id and name.
    r.Text.Text_ID = -1;
    if constexpr (std::is_same_v<R, YsTextSty>) {
      r.Text.Text_ID = 5;
      std::strcpy(r.Text.Text_Name, name);
    }
  }
  if constexpr (requires { r.Arrow_Text; }) r.Arrow_Text.Text_ID = -1;
  if constexpr (requires { r.Bondary_Text; }) r.Bondary_Text.Text_ID = -1;
  return r;
}

// R is deduced from both function pointers, so a writer and a reader of different records don't
// compile together. The lambdas keep only the pointers and build the records anew at each call.
template <class R>
ElemType Type(const char* elem, int (*write)(const R&, StyXmlWriter&, int), int (*read)(StyXmlReader&, R&, int, int*)) {
  return {elem, [write](StyXmlWriter& w, const char* name, int full) { write(Named<R>(name), w, full); },
          [read](StyXmlReader& r, const char* name, int full) {
            R back;
            CdStyRecClear(back);
            int n = 0;
            // The status is not looked at; the comparison of the whole record decides.
            read(r, back, full, &n);
            R expect = Named<R>(name);
            if (!full) {
              // No ids; no layer 0 in the target, so no layer (a break
              // view's is a number in both forms).
              expect.ID = 0;
              if constexpr (!std::is_same_v<R, YsViewBrkSty>) expect.Layer = -1;
              if constexpr (requires { expect.Hidden_Layer; }) expect.Hidden_Layer = -1;
              // For a text style the id 5 set by Named becomes 0, since the short form has no ID
              // to take it from. Other blocks stay at -1.
              if constexpr (requires { expect.Text.Text_Name; })
                expect.Text.Text_ID = std::is_same_v<R, YsTextSty> ? 0 : -1;
            }
            return std::memcmp(&back, &expect, sizeof back) == 0;
          }};
}

TEST_F(PlainSty, AFileOfEveryTypeReadsBackInBothForms) {
  const ElemType types[] = {Type("Leader_Style", CdLabelStyWrite, CdLabelStyElemRead),
                            Type("Balloon_Style", CdBlnStyWrite, CdBlnStyElemRead),
                            Type("DatumF_Style", CdDtmFStyWrite, CdDtmFStyElemRead),
                            Type("DatumT_Style", CdDtmTStyWrite, CdDtmTStyElemRead),
                            Type("FCS_Style", CdFCSStyWrite, CdFCSStyElemRead),
                            Type("CL_CM_Style", CdCLCMStyWrite, CdCLCMStyElemRead),
                            Type("IntSec_Style", CdIntSecStyWrite, CdIntSecStyElemRead),
                            Type("User_Table_Style", CdTblUsrStyWrite, CdTblUsrStyElemRead),
                            Type("BOM_Table_Style", CdTblBomStyWrite, CdTblBomStyElemRead),
                            Type("Hole_Table_Style", CdTblHoleStyWrite, CdTblHoleStyElemRead),
                            Type("EDM_Table_Style", CdTblEdmStyWrite, CdTblEdmStyElemRead),
                            Type("WeldBOM_Table_Style", CdTblWdSegStyWrite, CdTblWdSegStyElemRead),
                            Type("Weld_Table_Style", CdTblWeldStyWrite, CdTblWeldStyElemRead),
                            Type("BaseView_Style", CdBasVuStyWrite, CdBasVuStyElemRead),
                            Type("ProjectionView_Style", CdPrjVuStyWrite, CdPrjVuStyElemRead),
                            Type("AuxiliaryView_Style", CdAuxVuStyWrite, CdAuxVuStyElemRead),
                            Type("SectionView_Style", CdSecVuStyWrite, CdSecVuStyElemRead),
                            Type("DetailView_Style", CdDetVuStyWrite, CdDetVuStyElemRead),
                            Type("BreakView_Style", CdBrkVuStyWrite, CdBrkVuStyElemRead),
                            Type("Weld_Style", CdWeldStyWrite, CdWeldStyElemRead),
                            Type("Catpl_Style", CdCatplStyWrite, CdCatplStyElemRead),
                            Type("EndTt_Style", CdEndTtStyWrite, CdEndTtStyElemRead),
                            Type("SurF_Style", CdSurFStyWrite, CdSurFStyElemRead),
                            Type("Text_Style", CdTextStyWrite, CdTextStyElemRead),
                            Type("Hat_Style", CdHatStyWrite, CdHatStyElemRead),
                            Type("Point_Style", CdPointStyWrite, CdPointStyElemRead),
                            Type("Line_Style", CdLineStyWrite, CdLineStyElemRead)};
  const std::filesystem::path seeds = std::filesystem::path(TarvoTestOutDir()) / "style-seeds";
  std::filesystem::create_directories(seeds);
  // Each form gets a document with two elements of each type, A then B, which is written, turned
  // into text, loaded again and read.
  for (int full : {0, 1}) {
    Doc out;
    {
      // The writer has a block of its own, so it is finished and gone before the document is
      // turned into text.
      StyXmlWriter w(out);
      w.beginElement("Style");
      for (const ElemType& t : types) {
        t.write(w, "A", full);
        t.write(w, "B", full);
      }
      w.endElement();
    }
    int length = 0;
    char* block = nullptr;
    ASSERT_EQ(CdStyXmlToMem(out, &length, &block), 0);
    // The text is also left in the test output directory, one file for each form. It is streamed
    // as a C string, so block has to end with a null.
    std::ofstream(seeds / (full ? "every-type-full.xml" : "every-type-short.xml"), std::ios::binary) << block;
    Doc in;
    ASSERT_EQ(CdStyXmlFromMem(in, block), 0);
    // The caller owns the block and frees it here. The reading below happens afterwards, so the
    // loaded document must not point into it.
    JkMemFree(&block);
    StyXmlReader r(in);
    ASSERT_TRUE(r.enterElement("Style"));
    for (const ElemType& t : types) {
      // Enters the first element of the type, A; the next sibling is B, and a third must not
      // exist. The single leaveElement then returns to Style, from where the next type is looked
      // up.
      ASSERT_TRUE(r.enterElement(t.elem)) << t.elem;
      EXPECT_TRUE(t.readsBack(r, "A", full)) << t.elem << " " << full;
      ASSERT_TRUE(r.nextSibling(t.elem)) << t.elem;
      EXPECT_TRUE(t.readsBack(r, "B", full)) << t.elem << " " << full;
      EXPECT_FALSE(r.nextSibling(t.elem)) << t.elem;
      r.leaveElement();
    }
  }
}

TEST_F(PlainSty, AFullTypeCannotMakeAStyleAndSaysSo) {
  // Routes the messages to Show, whose output is found in gShown at the end.
  Base::instance()->setFunction(kStyFnAsk, Show);
  // Each call yields the status of a conversion and whether its result was left cleared. There are
  // four tables, each with its own conversion.
  const std::pair<int, bool> made[] = {FromFullType(YgStyMgr.point, CdPointStyFromAttr, JsWireAt{}),
                                       FromFullType(YgStyMgr.line, CdLineStyFromAttr, JsWireAt{}),
                                       FromFullType(YgStyMgr.text, CdTextStyFromAttr, JsCdTextAt{}, 2, 0),
                                       FromFullType(YgStyMgr.hat, CdHatStyFromAttr, JsHatAtInfo{}, 1, 0)};
  for (const auto& [st, cleared] : made) {
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(cleared);
  }
  const std::string message = std::string(JkMsg(JkDbMsgID(), kStyMsgNoFreeId)) + "|1";
  // The same message is expected four times, once for each table, and nothing else may have been
  // shown.
  EXPECT_EQ(gShown, std::vector<std::string>(4, message));
}

}  // namespace
