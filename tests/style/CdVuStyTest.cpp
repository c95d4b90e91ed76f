// The six view styles: their elements with the view lines in both forms
// and their defaults, storing what is read, and the conversions to and
// from the view and break line attribute records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/JkMsg.h"
#include "style/CdStyId.h"
#include "style/CdVuSty.h"
#include "style/JsStyAttr.h"
#include "StyElemTest.h"

namespace {

using namespace StyTest;
using Halvern::Tarvo::Ap::Base;

// The table of default styles, YgDefStdSty, is global and the shared fixture does not reset it, so
// it is cleared before and after each test. Otherwise the presets that one test puts at index 2
// could turn up in a later test that reads a view with base standard 3.
class VuSty : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Clear(YgDefStdSty);
  }
  void TearDown() override {
    Clear(YgDefStdSty);
    Fixture::TearDown();
  }
};

// The header and the view line table of a record: id 7, base standard 3,
// layer 12, each slot of the general view lines and the kind's special
// line its own line.
template <class R>
void Head(R& r, const char* name, int special = -1) {
  // The clear has to come first. The records are later compared byte by byte with memcmp, so a
  // field that a kind does not set must hold a known value, not whatever was on the stack.
  CdStyRecClear(r);
  r.ID = 7;
  r.Create_Time = 99;
  r.Base_Standard = 3;
  r.Layer = 12;
  r.Ref_Num = 2;
  r.Config_Version = 1;
  r.Default = 1;
  std::strcpy(r.Style_Name, name);
  // The break view's record has no Lines array, so this part is compiled out for it and Head
  // serves all the kinds.
  if constexpr (requires { r.Lines; }) {
    for (int i = 0; i < kStyViewLines; ++i) {
      // These five slots are not general view lines and are not written as Line children. One is
      // filled only when it is the kind's own special slot; a value in any other would be lost on
      // writing and fail the round trip.
      if (i == 3 || i == 4 || i == 5 || i == 7 || i == 11) {
        if (i != special) continue;
      }
      // Values derived from the slot number make a mixed-up slot visible. Slot 9 gets color 10,
      // line type 11, width 12 and layer 29; slot 17 gets color 18 and layer 37. Later
      // expectations such as lines[9].color being 10 rest on this.
      r.Lines[i] = JsWireAt{static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 2), static_cast<uint8_t>(i + 3), 0};
      r.Line_Layers[i] = 20 + i;
    }
  }
}

// Fills a whole text block. The fractions used here (0.75, 0.25, 2.5, 1.5) are exact in binary, so
// they can be compared with EXPECT_EQ, even where the attribute record holds the character height
// as a float. The callers vary id, name and color to tell a view's two text blocks apart.
void Text(YsStyTextBlk& t, int id, const char* name, int color) {
  t.Text_ID = id;
  std::strcpy(t.Text_Name, name);
  t.Text_Color = color;
  std::strcpy(t.Font_Name, "Mono");
  t.Text_Size = 3;
  t.Bold = 1;
  t.Underline = 1;
  t.Hor_Align = 2;
  t.Character_Aspect = 0.75;
  t.Character_Spacing = 0.25;
  t.Char_Height = 2.5;
  t.Line_Spacing = 1.5;
  t.Slant_Angle = 15.0;
}

// Pass false for the section and detail views. Their elements have no Scale_Type attribute, so a 6
// stored here would not survive the round trip; 0 is what reading gives back.
template <class R>
void Label(R& r, bool scaleType) {
  r.Show_Label = 1;
  r.Show_Scale = 1;
  r.Label_Prefix = 2;
  r.Scale_Prefix = 3;
  r.Label_Format = 4;
  r.Scale_Format = 5;
  r.Scale_Type = scaleType ? 6 : 0;
  r.Note_Alignment = 7;
  r.Note_Location = 8;
}

// The two arrows get different types, sizes and lengths, and Use_Same_Arrow is 0, so a test can
// tell whether the second arrow's values are its own or were taken from the first. Text color 11
// sets the arrow text apart from the view's own text with color 9.
template <class R>
void Arrows(R& r) {
  r.Arrow_Format = 2;
  r.Use_Same_Arrow = 0;
  r.Arrow_Type_1 = 3;
  r.Arrow_Size_1 = 1.25;
  r.Arrow_Len_1 = 4.5;
  r.Arrow_Type_2 = 5;
  r.Arrow_Size_2 = 2.25;
  r.Arrow_Len_2 = 6.5;
  Text(r.Arrow_Text, 5, "Arrows", 11);
}

// Serves the projection view as well, since both kinds use the same record type.
YsViewBasSty Bas() {
  YsViewBasSty r;
  Head(r, "Base");
  Text(r.Text, 4, "Notes", 9);
  Label(r, true);
  return r;
}

YsViewAuxSty Aux() {
  YsViewAuxSty r;
  // Slot 7 is the auxiliary view's arrow line; Head gives it color 8 and layer 27.
  Head(r, "Aux", 7);
  Text(r.Text, 4, "Notes", 9);
  Label(r, true);
  r.Show_Arrow = 1;
  Arrows(r);
  return r;
}

YsViewSecSty Sec() {
  YsViewSecSty r;
  Head(r, "Sec", 3);
  Text(r.Text, 4, "Notes", 9);
  Label(r, false);
  r.Show_Entire_Line = 1;
  Arrows(r);
  // A negative value checks that the byte is written and read with its sign; in the attribute
  // record the same byte shows as 255.
  r.HiddenLn = -1;
  r.Bondary_Line = JsWireAt{40, 41, 42, 0};
  r.Bondary_Line_Layer = 43;
  return r;
}

YsViewDetSty Det() {
  YsViewDetSty r;
  // Slot 4 is the detail view's border line, here color 5 and layer 24, next to the separate
  // boundary line with color 40 and layer 43.
  Head(r, "Det", 4);
  Text(r.Text, 4, "Notes", 9);
  Label(r, false);
  r.Label_Type = -1;
  r.Border_Type = -2;
  Text(r.Bondary_Text, 5, "Bounds", 13);
  r.Bondary_Line = JsWireAt{40, 41, 42, 0};
  r.Bondary_Line_Layer = 43;
  r.Arrow_Type = 6;
  r.Arrow_Size = 3.5;
  return r;
}

YsViewBrkSty Brk() {
  YsViewBrkSty r;
  // Layer 12 from Head also serves as the layer of the break line, as this record has no other
  // layer field set.
  Head(r, "Brk");
  r.Break_Line_Cut_Style = -3;
  r.Break_Line = JsWireAt{5, 2, 3, 0};
  return r;
}

// What a short-form read gives back: no ids, the layer by name (none),
// the text-style references not settled yet; the break line's layer is a
// number in both forms.
template <class R>
R Short(R r) {
  r.ID = 0;
  r.Create_Time = 0;
  r.Ref_Num = 0;
  // Having a Text member stands in for being a kind whose layer goes by name. The break view has
  // none, so its layer 12 is expected back unchanged in the short form too.
  if constexpr (requires { r.Text; }) {
    r.Layer = -1;
    r.Text.Text_ID = -1;
  }
  if constexpr (requires { r.Arrow_Text; }) r.Arrow_Text.Text_ID = -1;
  if constexpr (requires { r.Bondary_Text; }) r.Bondary_Text.Text_ID = -1;
  return r;
}

// Writes and reads r in the full form, which must give back the same bytes, then in the short
// form, which must give back what Short derives from r. Since whole records are compared, a new
// field that is not both written and read fails here as soon as a sample record sets it.
template <class R>
void ExpectBoth(int (*write)(const R&, StyXmlWriter&, int), int (*read)(StyXmlReader&, R&, int, int*), const R& r,
                const char* kind) {
  const R full = RoundTrip(write, read, r, 1);
  EXPECT_EQ(std::memcmp(&full, &r, sizeof r), 0) << kind << " full";
  const R expect = Short(r);
  const R shortForm = RoundTrip(write, read, r, 0);
  EXPECT_EQ(std::memcmp(&shortForm, &expect, sizeof r), 0) << kind << " short";
}

TEST_F(VuSty, EveryKindReadsBackFromItsOwnElementInBothForms) {
  ExpectBoth(CdBasVuStyWrite, CdBasVuStyElemRead, Bas(), "base");
  ExpectBoth(CdPrjVuStyWrite, CdPrjVuStyElemRead, Bas(), "projection");
  ExpectBoth(CdAuxVuStyWrite, CdAuxVuStyElemRead, Aux(), "auxiliary");
  ExpectBoth(CdSecVuStyWrite, CdSecVuStyElemRead, Sec(), "section");
  ExpectBoth(CdDetVuStyWrite, CdDetVuStyElemRead, Det(), "detail");
  ExpectBoth(CdBrkVuStyWrite, CdBrkVuStyElemRead, Brk(), "break");
}

// The attributes and the "Line" children's types of the one element the
// writer function wrote.
std::vector<std::string> LineTypes(const std::function<void(StyXmlWriter&)>& write) {
  Doc doc;
  StyXmlWriter w(doc);
  write(w);
  std::vector<std::string> types;
  // Walks the children in document order, so comparing the result also checks the order of
  // writing. Each Line child must carry a Type, as its value is read without a test.
  for (auto* n = doc.last_node()->first_node("Line"); n; n = n->next_sibling("Line"))
    types.emplace_back(n->first_attribute("Type")->value());
  return types;
}

TEST_F(VuSty, TheElementsCarryTheirAttributesInOrder) {
  // The attributes that the four kinds of element with text start with, in the full form. The
  // vectors are compared whole, so a missing, extra or moved attribute fails. The lists below are
  // built by adding each kind's own attributes to this one.
  const std::vector<std::string> head = {"Style_Name",
                                         "Default",
                                         "Base_Standard",
                                         "Config_Version",
                                         "ID",
                                         "Create_Time",
                                         "Ref_Num",
                                         "Layer",
                                         "Text_Name",
                                         "Text_ID",
                                         "Font_Name",
                                         "Text_Color",
                                         "Text_Size",
                                         "Bold",
                                         "Underline",
                                         "Hor_Align",
                                         "Character_Aspect",
                                         "Character_Spacing",
                                         "Char_Height",
                                         "Line_Spacing",
                                         "Slant_Angle",
                                         "Show_Label",
                                         "Show_Scale",
                                         "Label_Prefix",
                                         "Scale_Prefix",
                                         "Label_Format",
                                         "Scale_Format"};
  std::vector<std::string> bas = head;
  bas.insert(bas.end(), {"Scale_Type", "Note_Alignment", "Note_Location"});
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdBasVuStyWrite(Bas(), w, 1); }), bas);
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdPrjVuStyWrite(Bas(), w, 1); }), bas);
  const std::vector<std::string> arrow = {"Arrow_Format",
                                          "Use_Same_Arrow",
                                          "Arrow_Type_1",
                                          "Arrow_Size_1",
                                          "Arrow_Len_1",
                                          "Arrow_Type_2",
                                          "Arrow_Size_2",
                                          "Arrow_Len_2",
                                          "Arrow_Text_Name",
                                          "Arrow_Text_ID",
                                          "Arrow_Font_Name",
                                          "Arrow_Text_Color",
                                          "Arrow_Text_Size",
                                          "Arrow_Bold",
                                          "Arrow_Underline",
                                          "Arrow_Hor_Align",
                                          "Arrow_Character_Aspect",
                                          "Arrow_Character_Spacing",
                                          "Arrow_Char_Height",
                                          "Arrow_Line_Spacing",
                                          "Arrow_Slant_Angle",
                                          "Arrow_Line_Color",
                                          "Arrow_Line_Layer",
                                          "Arrow_Line_Type",
                                          "Arrow_Line_Size"};
  std::vector<std::string> aux = bas;
  aux.push_back("Show_Arrow");
  aux.insert(aux.end(), arrow.begin(), arrow.end());
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdAuxVuStyWrite(Aux(), w, 1); }), aux);
  // Starts again from head, not from bas, because the section view writes no Scale_Type between
  // Scale_Format and Note_Alignment.
  std::vector<std::string> sec = head;
  sec.insert(sec.end(), {"Note_Alignment", "Note_Location", "Show_Entire_Line"});
  sec.insert(sec.end(), arrow.begin(), arrow.end());
  sec.insert(sec.end(),
             {"HiddenLn", "Bondary_Line_Color", "Bondary_Line_Layer", "Bondary_Line_Type", "Bondary_Line_Size"});
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdSecVuStyWrite(Sec(), w, 1); }), sec);
  std::vector<std::string> det = head;
  // The boundary text's name and id go under Arrow_Text_Name and Arrow_Text_ID, while the rest of
  // that text block uses the Bondary_ prefix. Reading relies on the same names, as the input test
  // for the detail view shows, so a renamed attribute would break files already written.
  det.insert(det.end(), {"Note_Alignment",
                         "Note_Location",
                         "Arrow_Text_Name",
                         "Arrow_Text_ID",
                         "Bondary_Font_Name",
                         "Bondary_Text_Color",
                         "Bondary_Text_Size",
                         "Bondary_Bold",
                         "Bondary_Underline",
                         "Bondary_Hor_Align",
                         "Bondary_Character_Aspect",
                         "Bondary_Character_Spacing",
                         "Bondary_Char_Height",
                         "Bondary_Line_Spacing",
                         "Bondary_Slant_Angle",
                         "Border_Type",
                         "Border_Line_Color",
                         "Border_Line_Layer",
                         "Border_Line_Type",
                         "Border_Line_Size",
                         "Label_Type",
                         "Bondary_Line_Color",
                         "Bondary_Line_Layer",
                         "Bondary_Line_Type",
                         "Bondary_Line_Size",
                         "Arrow_Type",
                         "Arrow_Size"});
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdDetVuStyWrite(Det(), w, 1); }), det);
  // A break view: no layer attribute, no text, no lines.
  const std::vector<std::string> brk = {"Style_Name",      "Default",          "Base_Standard",
                                        "Config_Version",  "Break_Line_Color", "Break_Line_Layer",
                                        "Break_Line_Type", "Break_Line_Size",  "Break_Line_Cut_Style"};
  // Written in the short form, hence no ID, Create_Time or Ref_Num, which the head list of the
  // full form has.
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdBrkVuStyWrite(Brk(), w, 0); }), brk);
  // The value comes from the record's own Layer, which Head set to 12.
  EXPECT_EQ(WrittenValue([](StyXmlWriter& w) { CdBrkVuStyWrite(Brk(), w, 0); }, "Break_Line_Layer"), "12");
  EXPECT_TRUE(LineTypes([](StyXmlWriter& w) { CdBrkVuStyWrite(Brk(), w, 1); }).empty());
  // The thirteen general lines, in their order, whatever the kind.
  const std::vector<std::string> lines = {"0", "1", "2", "9", "8", "10", "6", "12", "13", "14", "15", "16", "17"};
  // Slots 9, 8 and 10 come before 6, so this is not numeric order. The special slots 3, 4 and 7
  // are missing even for the kinds that fill them, because those lines are written as attributes
  // of the element.
  EXPECT_EQ(LineTypes([](StyXmlWriter& w) { CdBasVuStyWrite(Bas(), w, 1); }), lines);
  EXPECT_EQ(LineTypes([](StyXmlWriter& w) { CdAuxVuStyWrite(Aux(), w, 0); }), lines);
  EXPECT_EQ(LineTypes([](StyXmlWriter& w) { CdSecVuStyWrite(Sec(), w, 1); }), lines);
  EXPECT_EQ(LineTypes([](StyXmlWriter& w) { CdDetVuStyWrite(Det(), w, 1); }), lines);
  // Signed bytes as signed values.
  EXPECT_EQ(WrittenValue([](StyXmlWriter& w) { CdSecVuStyWrite(Sec(), w, 1); }, "HiddenLn"), "-1");
  EXPECT_EQ(WrittenValue([](StyXmlWriter& w) { CdDetVuStyWrite(Det(), w, 1); }, "Border_Type"), "-2");
  EXPECT_EQ(WrittenValue([](StyXmlWriter& w) { CdDetVuStyWrite(Det(), w, 1); }, "Label_Type"), "-1");
  EXPECT_EQ(WrittenValue([](StyXmlWriter& w) { CdBrkVuStyWrite(Brk(), w, 1); }, "Break_Line_Cut_Style"), "-3");
}

TEST_F(VuSty, MissingAttributesReadAsTheirDefaults) {
  // An element with nearly no attributes shows the defaults of the section view's boundary line.
  // The text ids come back as -1, which means not settled yet, since a short-form read has no ids
  // to take.
  const YsViewSecSty s = ReadElem(CdSecVuStyElemRead, "<SectionView_Style HiddenLn=\"-1\"/>", 0);
  EXPECT_EQ(s.Bondary_Line.color, 16);
  EXPECT_EQ(s.Bondary_Line.lineType, 255);
  EXPECT_EQ(s.Bondary_Line.width, 1);
  EXPECT_EQ(s.Bondary_Line_Layer, -3);
  EXPECT_EQ(s.HiddenLn, -1);
  EXPECT_EQ(s.Text.Text_ID, -1);
  EXPECT_EQ(s.Arrow_Text.Text_ID, -1);
  // The detail view does not share the section view's boundary defaults: its line and layer stay
  // zero.
  const YsViewDetSty d = ReadElem(CdDetVuStyElemRead, "<DetailView_Style Label_Type=\"-4\"/>", 0);
  EXPECT_EQ(std::memcmp(&d.Bondary_Line, "\0\0\0\0", 4), 0);
  EXPECT_EQ(d.Bondary_Line_Layer, 0);
  EXPECT_EQ(d.Label_Type, -4);
  EXPECT_EQ(d.Bondary_Text.Text_ID, -1);
  // The break view's default cut style comes from this global, so it is set to a value the test
  // can recognize and put back at the end, for the sake of the other tests.
  const uint8_t savedCut = JgBrkLnStyle;
  JgBrkLnStyle = 4;
  const YsViewBrkSty b = ReadElem(CdBrkVuStyElemRead, "<BreakView_Style Break_Line_Type=\"255\"/>", 0);
  // A break line type of 255 in the element is read as 0 and not kept.
  EXPECT_EQ(b.Break_Line.lineType, 0);
  EXPECT_EQ(b.Break_Line_Cut_Style, 4);
  // A cut style given in the element wins over the global's 4.
  EXPECT_EQ(ReadElem(CdBrkVuStyElemRead, "<BreakView_Style Break_Line_Type=\"254\" Break_Line_Cut_Style=\"-2\"/>", 0)
                .Break_Line_Cut_Style,
            -2);
  JgBrkLnStyle = savedCut;
  // The special lines land in their slots.
  EXPECT_EQ(ReadElem(CdAuxVuStyElemRead, "<AuxiliaryView_Style Arrow_Line_Color=\"33\"/>", 0).Lines[7].color, 33);
  EXPECT_EQ(ReadElem(CdSecVuStyElemRead, "<SectionView_Style Arrow_Line_Layer=\"34\"/>", 0).Line_Layers[3], 34);
  EXPECT_EQ(ReadElem(CdDetVuStyElemRead, "<DetailView_Style Border_Line_Color=\"35\"/>", 0).Lines[4].color, 35);
}

TEST_F(VuSty, TheViewLinesStartFromTheDefaultStyleOfTheBaseStandard) {
  // A style with id n sits at index n - 1, so base standard 3 finds its presets at index 2.
  YsViewBasSty& def = YgDefStdSty.basVu[2];  // id 3
  for (int i = 0; i < kStyViewLines; ++i) {
    // All slots are preset, the special ones too, so that the zeros expected below for 3, 4, 7 and
    // 11 prove that only general lines are copied. Color 100 + i and layer 200 + i tell which slot
    // a value came from.
    def.Lines[i] = JsWireAt{static_cast<uint8_t>(100 + i), 1, 1, 0};
    def.Line_Layers[i] = 200 + i;
  }
  YsViewSecSty& sec = YgDefStdSty.secVu[2];
  // Color 99 must not reach the style read, as slot 3 is a special line. Color 98 in slot 0
  // differs from the base view's 100 and so shows which kind's table was used.
  sec.Lines[3] = JsWireAt{99, 99, 99, 99};
  sec.Lines[0] = JsWireAt{98, 0, 0, 0};
  // Of the six children, the ones with type 18, with no type and with type -1 are passed over
  // without an error. The two for type 1 are applied in turn on top of the preset.
  const YsViewBasSty r = ReadElem(CdBasVuStyElemRead,
                                  "<BaseView_Style Base_Standard=\"3\"><Line Type=\"5\" Color=\"7\"/>"
                                  "<Line Type=\"18\" Color=\"7\"/><Line Color=\"7\"/><Line Type=\"1\" Color=\"8\"/>"
                                  "<Line Type=\"1\" Layer=\"-1\"/><Line Type=\"-1\" Color=\"7\"/></BaseView_Style>",
                                  0);
  for (int type : kV3GeneralLine) {
    // Type 1 is changed by the children and is checked on its own below.
    if (type == 1) continue;
    EXPECT_EQ(r.Lines[type].color, 100 + type) << type;
    EXPECT_EQ(r.Line_Layers[type], 200 + type) << type;
  }
  // Children: a later child wins, slot 5 taken, the others passed over.
  EXPECT_EQ(r.Lines[1].color, 8);
  EXPECT_EQ(r.Lines[1].lineType, 1);
  EXPECT_EQ(r.Line_Layers[1], -1);
  EXPECT_EQ(r.Lines[5].color, 7);
  for (int type : {3, 4, 7, 11}) EXPECT_EQ(r.Lines[type].color, 0) << type;
  // Slot 5 is not written back.
  EXPECT_EQ(RoundTrip(CdBasVuStyWrite, CdBasVuStyElemRead, r, 1).Lines[5].color, 0);
  // The special slot keeps what its attributes gave; another kind's
  // default is its own.
  const YsViewSecSty s =
      ReadElem(CdSecVuStyElemRead, "<SectionView_Style Base_Standard=\"3\" Arrow_Line_Color=\"9\"/>", 0);
  EXPECT_EQ(s.Lines[3].color, 9);
  EXPECT_EQ(s.Lines[0].color, 98);
  // Without a base standard, or one beyond the styles: no preset.
  for (const char* text : {"<BaseView_Style/>", "<BaseView_Style Base_Standard=\"129\"/>"}) {
    const YsViewBasSty n = ReadElem(CdBasVuStyElemRead, text, 0);
    for (int i = 0; i < kStyViewLines; ++i) EXPECT_EQ(n.Lines[i].color, 0) << text;
  }
}

TEST_F(VuSty, GetAttrFillsTheViewRecordOfEachKind) {
  JsV3Attr a;
  const YsViewBasSty b = Bas();
  ASSERT_EQ(CdBasVuStyGetAttr(&b, &a), 0);
  EXPECT_EQ(a.styleId, 7);
  EXPECT_EQ(a.layer, 12);
  EXPECT_STREQ(a.fontName, "Mono");
  // Color 9 belongs to the view's own text; 11 and 13 below show that the second text block was
  // taken instead.
  EXPECT_EQ(a.textColor, 9);
  EXPECT_EQ(a.bold, 1);
  EXPECT_EQ(a.horAlign, 2);
  EXPECT_EQ(a.charHeight, 2.5f);
  EXPECT_EQ(a.slantAngle, 15.0);
  EXPECT_EQ(a.charAspect, 0.75);
  EXPECT_EQ(a.charSpacing, 0.25);
  EXPECT_EQ(a.lineSpacing, 1.5);
  EXPECT_EQ(a.showLabel, 1);
  EXPECT_EQ(a.scalePrefix, 3);
  EXPECT_EQ(a.scaleFormat, 5);
  EXPECT_EQ(a.scaleType, 6);
  EXPECT_EQ(a.noteLoc, 8);
  // Slot 9 was given color 9 + 1 and slot 17 layer 20 + 17.
  EXPECT_EQ(a.lines[9].color, 10);
  EXPECT_EQ(a.layers[17], 37);
  EXPECT_EQ(a.lines[3].color, 0);  // a special slot stays
  // The active standard's view settings first.
  EXPECT_EQ(a.show3DCurves, 1);
  // The auxiliary view: its arrow line, the arrows; the arrow's record has
  // the arrow text.
  YsViewAuxSty x = Aux();
  // The second argument picks the record to fill: 0 for the view itself, 1 for its arrow, section
  // line or detail boundary.
  ASSERT_EQ(CdAuxVuStyGetAttr(&x, 0, &a), 0);
  EXPECT_EQ(a.textColor, 9);
  EXPECT_EQ(a.lines[7].color, 8);
  EXPECT_EQ(a.layers[7], 27);
  EXPECT_EQ(a.showAuxArrow, 1);
  EXPECT_EQ(a.auxArrowFormat, 2);
  EXPECT_EQ(a.arrowType2, 5);
  EXPECT_EQ(a.arrowLen2, 6.5);
  // With the flag set, the second arrow's own 5, 2.25 and 6.5 give way to the first arrow's 3,
  // 1.25 and 4.5.
  x.Use_Same_Arrow = 1;
  ASSERT_EQ(CdAuxVuStyGetAttr(&x, 1, &a), 0);
  EXPECT_EQ(a.textColor, 11);
  EXPECT_EQ(a.sameArrow, 1);
  EXPECT_EQ(a.arrowType2, 3);
  EXPECT_EQ(a.arrowSize2, 1.25);
  EXPECT_EQ(a.arrowLen2, 4.5);
  // The section view: scale type 2; line 3 the boundary line in the view's
  // record, the arrow line in the section line's.
  YsViewSecSty s = Sec();
  ASSERT_EQ(CdSecVuStyGetAttr(&s, 0, &a), 0);
  // The style holds 0 here, so the 2 is set by the conversion and not copied.
  EXPECT_EQ(a.scaleType, 2);
  EXPECT_EQ(a.lines[3].color, 40);
  EXPECT_EQ(a.layers[3], 43);
  // The signed byte -1 appears as the unsigned value 255. The way back turns it into -1 again.
  EXPECT_EQ(a.hiddenLines, 255);
  EXPECT_EQ(a.showEntireLine, 1);
  EXPECT_EQ(a.secArrowFormat, 2);
  // This field was 2 after the auxiliary view's first call on the same record, so 0 shows that
  // nothing is left over from another kind.
  EXPECT_EQ(a.auxArrowFormat, 0);
  ASSERT_EQ(CdSecVuStyGetAttr(&s, 1, &a), 0);
  EXPECT_EQ(a.lines[3].color, 4);
  EXPECT_EQ(a.layers[3], 23);
  EXPECT_EQ(a.textColor, 11);
  // The detail view: scale type 0; line 4 the boundary line in the view's
  // record, the border line in the boundary's.
  YsViewDetSty d = Det();
  // A value the detail view has no use for, to show that the conversion gives 0 whatever the style
  // holds.
  d.Scale_Type = 9;
  ASSERT_EQ(CdDetVuStyGetAttr(&d, 0, &a), 0);
  EXPECT_EQ(a.scaleType, 0);
  EXPECT_EQ(a.lines[4].color, 40);
  EXPECT_EQ(a.layers[4], 43);
  EXPECT_EQ(a.arrowType1, 6);
  EXPECT_EQ(a.arrowSize1, 3.5);
  EXPECT_EQ(a.detailBorderType, 254);
  EXPECT_EQ(a.detailLabelType, 255);
  ASSERT_EQ(CdDetVuStyGetAttr(&d, 1, &a), 0);
  EXPECT_EQ(a.lines[4].color, 5);
  EXPECT_EQ(a.layers[4], 24);
  EXPECT_EQ(a.textColor, 13);
  // The break view.
  const double savedGap = JgBrkLnGapSiz;
  JgBrkLnGapSiz = 6.25;
  JsBreakLineAt l;
  // The pattern makes fields that the call leaves alone stand out; bytes4[0] being 0 below shows
  // that it is written too.
  std::memset(&l, 0x5A, sizeof l);
  const YsViewBrkSty k = Brk();
  ASSERT_EQ(CdBrkVuStyGetAttr(&k, &l), 0);
  EXPECT_EQ(l.wire.color, 5);
  EXPECT_EQ(l.wire.width, 3);
  EXPECT_EQ(l.layer, 12);
  EXPECT_EQ(l.styleId, 7);
  EXPECT_EQ(l.cutStyle, -3);
  // The gap size is taken from the global set above, as the break view's style supplies none.
  EXPECT_EQ(l.gapSize, 6.25);
  EXPECT_EQ(l.bytes4[0], 0);
  JgBrkLnGapSiz = savedGap;
}

TEST_F(VuSty, NullPointersAreRefusedAndChangeNothing) {
  JsV3Attr a;
  // A known pattern in the whole record lets the memcmp below catch a single changed byte in a
  // refused call.
  std::memset(&a, 0x5A, sizeof a);
  JsV3Attr same = a;
  const YsViewBasSty b = Bas();
  EXPECT_EQ(CdBasVuStyGetAttr(nullptr, &a), 1);
  EXPECT_EQ(CdPrjVuStyGetAttr(&b, nullptr), 1);
  EXPECT_EQ(CdAuxVuStyGetAttr(nullptr, 0, &a), 1);
  EXPECT_EQ(CdSecVuStyGetAttr(nullptr, 1, &a), 1);
  EXPECT_EQ(CdDetVuStyGetAttr(nullptr, 0, &a), 1);
  EXPECT_EQ(std::memcmp(&a, &same, sizeof a), 0);
  EXPECT_EQ(CdBrkVuStyGetAttr(nullptr, nullptr), 1);
  // Here the missing target is what gets refused. Missing attribute records are allowed when there
  // is a target, as the reference test shows.
  EXPECT_EQ(CdAuxVuStyFromAttr(&a, &a, nullptr), 1);
  EXPECT_EQ(CdSecVuStyFromAttr(nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(CdDetVuStyFromAttr(&a, nullptr, nullptr), 1);
}

TEST_F(VuSty, FromAttrMakesANewStyleOfEachKind) {
  JsV3Attr a;
  const YsViewBasSty b = Bas();
  CdBasVuStyGetAttr(&b, &a);
  YsViewBasSty nb;
  // The target is passed without being cleared, so the conversion has to settle each field itself.
  // Id 1 is the first free one in an empty manager, and base standard 2 comes from the active
  // standard, not from the source style's 3.
  ASSERT_EQ(CdBasVuStyFromAttr(a, nb), 0);
  EXPECT_EQ(nb.ID, 1);
  EXPECT_EQ(nb.Layer, -1);  // the record's 12 not taken
  EXPECT_EQ(nb.Base_Standard, 2);
  EXPECT_EQ(nb.Config_Version, 1);
  EXPECT_EQ(nb.Scale_Type, 6);
  EXPECT_EQ(nb.Text.Text_ID, 0);
  EXPECT_EQ(nb.Text.Text_Color, 9);
  EXPECT_EQ(nb.Text.Char_Height, 2.5);
  EXPECT_EQ(nb.Lines[13].color, 14);
  EXPECT_EQ(nb.Line_Layers[13], 33);
  // The source text had size 3, but the attribute record does not bring it along, so it is 0 and
  // not a stale value.
  EXPECT_EQ(nb.Text.Text_Size, 0);
  YsViewBasSty np;
  ASSERT_EQ(CdPrjVuStyFromAttr(a, np), 0);
  EXPECT_EQ(std::memcmp(&np, &nb, sizeof np), 0);
  // A break view keeps the record's layer.
  JsBreakLineAt l{};
  l.wire = JsWireAt{1, 2, 3, 4};
  l.layer = 12;
  l.cutStyle = -2;
  YsViewBrkSty k;
  ASSERT_EQ(CdBrkVuStyFromAttr(l, k), 0);
  EXPECT_EQ(k.Layer, 12);
  EXPECT_EQ(k.Break_Line_Cut_Style, -2);
  // All four bytes of the wire are compared, so the last one, 4, has to come through as well.
  EXPECT_EQ(std::memcmp(&k.Break_Line, &l.wire, 4), 0);
  EXPECT_EQ(k.ID, 1);
}

TEST_F(VuSty, TheTwoRecordKindsRoundTripTheirLinesAndTakeTheRestFromTheReference) {
  // The reference style: the one whose id is the active standard's base 2.
  YsViewAuxSty& refAux = YgStyMgr.auxVu[1];
  // The reference sits at index 1 because its id is 2. Its arrow text color 77 and arrow line
  // color 70 differ from the 11 and 8 in the attribute records, which tells the two sources apart.
  refAux = Aux();
  refAux.ID = 2;
  refAux.Arrow_Text.Text_Color = 77;
  refAux.Lines[7] = JsWireAt{70, 71, 72, 0};
  JsV3Attr view, arrow;
  const YsViewAuxSty x = Aux();
  CdAuxVuStyGetAttr(&x, 0, &view);
  YsViewAuxSty nx;
  ASSERT_EQ(CdAuxVuStyFromAttr(&view, nullptr, &nx), 0);
  EXPECT_EQ(nx.ID, 1);
  EXPECT_EQ(nx.Arrow_Text.Text_Color, 77);
  EXPECT_EQ(nx.Arrow_Text.Text_ID, 4 + 1);  // the reference's text block whole
  EXPECT_EQ(nx.Lines[7].color, 70);
  EXPECT_EQ(nx.Arrow_Type_2, 5);
  CdAuxVuStyGetAttr(&x, 1, &arrow);
  // Now the arrow's record wins for the arrow's text and line, and the missing view record leaves
  // the view's text to the reference.
  ASSERT_EQ(CdAuxVuStyFromAttr(nullptr, &arrow, &nx), 0);
  EXPECT_EQ(nx.Arrow_Text.Text_Color, 11);
  EXPECT_EQ(nx.Lines[7].color, 8);
  EXPECT_EQ(nx.Text.Text_Color, 9);  // from the reference
  EXPECT_EQ(nx.Show_Arrow, 1);
  // The section view: the boundary line from the view's line 3, the arrow
  // line from the section line's, both ways alike.
  const YsViewSecSty s = Sec();
  CdSecVuStyGetAttr(&s, 0, &view);
  CdSecVuStyGetAttr(&s, 1, &arrow);
  YsViewSecSty ns;
  ASSERT_EQ(CdSecVuStyFromAttr(&view, &arrow, &ns), 0);
  EXPECT_EQ(std::memcmp(&ns.Bondary_Line, &s.Bondary_Line, 4), 0);
  EXPECT_EQ(ns.Bondary_Line_Layer, 43);
  EXPECT_EQ(ns.Lines[3].color, 4);
  EXPECT_EQ(ns.Line_Layers[3], 23);
  EXPECT_EQ(ns.HiddenLn, -1);
  EXPECT_EQ(ns.Arrow_Format, 2);
  EXPECT_EQ(ns.Arrow_Text.Text_Color, 11);
  // The view's record carries scale type 2, but that is not taken back into the style.
  EXPECT_EQ(ns.Scale_Type, 0);
  // No reference style in slot 2: zeros.
  ASSERT_EQ(CdSecVuStyFromAttr(nullptr, nullptr, &ns), 0);
  EXPECT_EQ(ns.Bondary_Line_Layer, 0);
  EXPECT_EQ(ns.Lines[3].color, 0);
  EXPECT_EQ(ns.Text.Text_Color, 0);
  // The detail view: the boundary line from the view's line 4, the border
  // line from the boundary's.
  const YsViewDetSty d = Det();
  CdDetVuStyGetAttr(&d, 0, &view);
  CdDetVuStyGetAttr(&d, 1, &arrow);
  YsViewDetSty nd;
  ASSERT_EQ(CdDetVuStyFromAttr(&view, &arrow, &nd), 0);
  EXPECT_EQ(std::memcmp(&nd.Bondary_Line, &d.Bondary_Line, 4), 0);
  EXPECT_EQ(nd.Bondary_Line_Layer, 43);
  EXPECT_EQ(nd.Lines[4].color, 5);
  EXPECT_EQ(nd.Line_Layers[4], 24);
  // The record held 254, which becomes the signed -2 again.
  EXPECT_EQ(nd.Border_Type, -2);
  EXPECT_EQ(nd.Label_Type, -1);
  EXPECT_EQ(nd.Arrow_Type, 6);
  EXPECT_EQ(nd.Arrow_Size, 3.5);
  EXPECT_EQ(nd.Bondary_Text.Text_Color, 13);
  // A base standard beyond the styles has no reference.
  YgStyMgr.std[1].Base = 200;
  ASSERT_EQ(CdAuxVuStyFromAttr(nullptr, nullptr, &nx), 0);
  EXPECT_EQ(nx.Base_Standard, 200);
  EXPECT_EQ(nx.Arrow_Text.Text_Color, 0);
}

TEST_F(VuSty, AFullKindCannotMakeAStyleAndSaysSo) {
  Base::instance()->setFunction(kStyFnAsk, Show);
  JsV3Attr a{};
  // A nonzero id is enough to mark a slot as taken; the other fields can stay zero.
  for (YsViewBasSty& s : YgStyMgr.basVu) s.ID = 1;
  for (YsViewSecSty& s : YgStyMgr.secVu) s.ID = 1;
  for (YsViewBrkSty& s : YgStyMgr.brkVu) s.ID = 1;
  YsViewBasSty b;
  YsViewSecSty s;
  YsViewBrkSty k;
  EXPECT_EQ(CdBasVuStyFromAttr(a, b), 1);
  EXPECT_EQ(CdSecVuStyFromAttr(&a, &a, &s), 1);
  EXPECT_EQ(CdBrkVuStyFromAttr(JsBreakLineAt{}, k), 1);
  // The targets were not set before the calls, so the zeros show that a failed call still clears
  // them.
  EXPECT_EQ(b.ID, 0);
  EXPECT_EQ(s.Layer, 0);
  const std::string message = std::string(JkMsg(JkDbMsgID(), kStyMsgNoFreeId)) + "|1";
  // Each of the three failed calls shows the message once. The text is looked up, not spelled out,
  // so rewording the message does not break the test.
  EXPECT_EQ(gShown, std::vector<std::string>(3, message));
}

TEST_F(VuSty, InputSettlesBothTextReferences) {
  // In the short form this flag becomes the state of each stored style, as the break view's check
  // below shows.
  YgStyLoadInLocalFlg = kStyUsed;
  CdStyNameMap textNames{{"Notes", 9}, {"Arrows", 10}};
  CdStyNameMap names;
  // One counter runs through the four short-form reads. It gives the next id, 1 to 4, and the
  // style goes to index id - 1, whatever its kind; hence auxVu[0], detVu[1], secVu[2] and
  // brkVu[3].
  int counter = 1;
  EXPECT_EQ(ReadAll("<Root><AuxiliaryView_Style Style_Name=\"A\" Text_Name=\"Notes\" Arrow_Text_Name=\"Arrows\"/>"
                    "</Root>",
                    "AuxiliaryView_Style",
                    [&](StyXmlReader& r) { return CdAuxVuStyInp(r, 0, counter, names, textNames, nullptr); }),
            std::vector<int>{0});
  EXPECT_EQ(YgStyMgr.auxVu[0].Text.Text_ID, 9);
  EXPECT_EQ(YgStyMgr.auxVu[0].Arrow_Text.Text_ID, 10);
  EXPECT_EQ(ReadAll("<Root><DetailView_Style Style_Name=\"D\" Arrow_Text_Name=\"Gone\"/></Root>", "DetailView_Style",
                    [&](StyXmlReader& r) { return CdDetVuStyInp(r, 0, counter, names, textNames, nullptr); }),
            std::vector<int>{0});
  // No text style is called Gone, so the reference stays at -1 and the name is emptied, while the
  // read itself still succeeds.
  EXPECT_EQ(YgStyMgr.detVu[1].Bondary_Text.Text_ID, -1);
  EXPECT_EQ(YgStyMgr.detVu[1].Bondary_Text.Text_Name[0], '\0');
  EXPECT_EQ(
      ReadAll("<Root><SectionView_Style Style_Name=\"S\" Arrow_Text_Name=\"Arrows\"/></Root>", "SectionView_Style",
              [&](StyXmlReader& r) { return CdSecVuStyInp(r, 0, counter, names, textNames, nullptr); }),
      std::vector<int>{0});
  EXPECT_EQ(YgStyMgr.secVu[2].Arrow_Text.Text_ID, 10);
  CdStyNameMap brkNames;
  EXPECT_EQ(ReadAll("<Root><BreakView_Style Style_Name=\"K\"/></Root>", "BreakView_Style",
                    [&](StyXmlReader& r) { return CdBrkVuStyInp(r, 0, counter, brkNames, nullptr); }),
            std::vector<int>{0});
  EXPECT_EQ(brkNames, (CdStyNameMap{{"K", 4}}));
  EXPECT_EQ(YgStyMgr.brkVu[3].state, kStyUsed);
  // In the full form the element's own id 5 decides the slot, index 4, and not the counter. The
  // element is called V here, as these functions read the element the reader stands on without
  // asking for its name.
  for (auto inp : {CdBasVuStyInp, CdPrjVuStyInp}) {
    CdStyNameMap n;
    int c = 0;
    EXPECT_EQ(ReadAll("<Root><V Style_Name=\"B\" ID=\"5\"/></Root>", "V",
                      [&](StyXmlReader& r) { return inp(r, 1, c, n, textNames, nullptr); }),
              std::vector<int>{0});
  }
  EXPECT_EQ(YgStyMgr.basVu[4].ID, 5);
  EXPECT_EQ(YgStyMgr.prjVu[4].ID, 5);
}

}  // namespace
