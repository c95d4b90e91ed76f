// The symbol styles: their elements in both forms, storing what is read,
// the conversions to and from the drafting symbol record (each touching
// its own fields alone), and the release of what a symbol record owns.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/JkFnDef.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "display/CdDispAttr.h"
#include "style/CdStyGblAttr.h"
#include "style/CdStyId.h"
#include "style/CdSymSty.h"
#include "StyElemTest.h"

namespace {

using namespace StyTest;
using Halvern::Tarvo::Ap::Base;

class SymSty : public Fixture {};

// The text block as the weld and surface finish elements carry it: no
// second font, no slant.
YsStyTextBlk Text() {
  // Clearing the whole block first leaves the fields not set below, such as Font_Name2 and
  // Slant_Angle, empty or zero. The weld and surface finish elements do not store those two, so a
  // value put there would be lost when the style is written and read back.
  YsStyTextBlk t;
  std::memset(&t, 0, sizeof t);
  t.Text_ID = 6;
  std::strcpy(t.Text_Name, "Notes");
  std::strcpy(t.Font_Name, "Mono");
  t.Text_Color = 9;
  t.Text_Size = 2;
  t.Bold = 1;
  t.Underline = 1;
  t.Hor_Align = 3;
  t.Character_Aspect = 0.75;
  t.Character_Spacing = 0.25;
  t.Char_Height = 3.5;
  t.Line_Spacing = 1.5;
  t.Font_Type = 2;
  return t;
}

// Common supplies the part that the styles share. Nothing here sets the id or the layer, so the
// checks for style id 7 and layer 12 further down rest on what Common puts in.
YsWeldSty Weld() {
  YsWeldSty r;
  Common(r, "Weld");
  r.Trm_Size = 2.5;
  r.Trm_Type = 6;
  r.Text = Text();
  // The order is colour, line type, width, last: colour 5, type 2, width 3. The fourth byte stays
  // 0 because the weld conversion does not write it to the record.
  r.Line = JsWireAt{5, 2, 3, 0};
  return r;
}

YsCatplSty Catpl() {
  YsCatplSty r;
  Common(r, "Bead");
  r.Bead_Type = 1;
  r.Shape = 2;
  r.Position = 1;
  r.Bead_Size = 0.5;
  r.Bead_Length = 4.0;
  r.Bead_Pitch = 6.0;
  r.Angle = 30.0;
  // The line type has to be 0 here, since the caterpillar element does not store it and reads it
  // back as 0.
  r.Line = JsWireAt{5, 0, 3, 0};
  return r;
}

YsEndTtSty EndTt() {
  YsEndTtSty r;
  Common(r, "End");
  // Thickness and Equal_Leg_Length together become one size type in the symbol record. With
  // Thickness 1 that is 2, whatever Equal_Leg_Length says.
  r.Thickness = 1;
  r.Solid = 1;
  r.Equal_Leg_Length = 1;
  r.Leg_Length1 = 2.5;
  r.Leg_Length2 = 3.5;
  // Only the colour is given, as a width or line type would not come back from the end treatment's
  // element.
  r.Line = JsWireAt{5, 0, 0, 0};
  return r;
}

YsSurFSty SurF() {
  YsSurFSty r;
  Common(r, "Surf");
  r.Trm_Size = 2.5;
  r.Trm_Type = 6;
  r.Line = JsWireAt{5, 2, 3, 0};
  r.All_Around = 1;
  r.Extend_Line = 1;
  r.Extend_Line_Size = 8.5;
  r.Orientation = 2;
  r.Text = Text();
  return r;
}

// Each writer is paired with the reader of the same type. A field that the element does not store
// must be zero in the sample styles above, or the comparison after reading fails.
TEST_F(SymSty, EachStyleReadsBackFromItsOwnElementInBothForms) {
  ExpectRoundTrips(CdWeldStyWrite, CdWeldStyElemRead, Weld(), "weld");
  ExpectRoundTrips(CdCatplStyWrite, CdCatplStyElemRead, Catpl(), "caterpillar");
  ExpectRoundTrips(CdEndTtStyWrite, CdEndTtStyElemRead, EndTt(), "end treatment");
  ExpectRoundTrips(CdSurFStyWrite, CdSurFStyElemRead, SurF(), "surface finish");
}

TEST_F(SymSty, EachElementCarriesItsAttributes) {
  // The writers take different style types, so Of wraps each as a function of the writer and the
  // form alone, and one loop can run them. The short form has three attributes fewer for the
  // caterpillar and the end treatment, and four fewer for the two types with a text block.
  const struct {
    const char* name;
    std::function<void(StyXmlWriter&, int)> write;
    size_t full, shortForm;
  } types[] = {{"weld", Of(CdWeldStyWrite), 27, 23},
               {"caterpillar", Of(CdCatplStyWrite), 18, 15},
               {"end treatment", Of(CdEndTtStyWrite), 15, 12},
               {"surface finish", Of(CdSurFStyWrite), 31, 27}};
  for (const auto& t : types) {
    // The last argument picks the form: 1 is the full one, 0 the short one.
    EXPECT_EQ(Written([&](StyXmlWriter& w) { t.write(w, 1); }).size(), t.full) << t.name;
    EXPECT_EQ(Written([&](StyXmlWriter& w) { t.write(w, 0); }).size(), t.shortForm) << t.name;
  }
  // Whole vectors are compared, so an attribute that is renamed, missing or moved fails the test.
  // A new attribute needs its place in this list and a higher count in the table above.
  const std::vector<std::string> weld = {"Style_Name",
                                         "Default",
                                         "Base_Standard",
                                         "Config_Version",
                                         "ID",
                                         "Create_Time",
                                         "Ref_Num",
                                         "Trm_Size",
                                         "Trm_Type",
                                         "Dim_Ln_Color",
                                         "Dim_Ln_Type",
                                         "Dim_Ln_Size",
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
                                         "Font_Type",
                                         "Description"};
  // A value-initialised style still writes the complete list: the writer does not leave out an
  // attribute because its value is empty or zero.
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdWeldStyWrite(YsWeldSty{}, w, 1); }), weld);
  const std::vector<std::string> end = {"Style_Name", "Default",          "Base_Standard", "Config_Version",
                                        "Thickness",  "Equal_Leg_Length", "Leg_Length1",   "Leg_Length2",
                                        "Solid",      "Dim_Ln_Color",     "Layer",         "Description"};
  // The short form of the end treatment has no ID, Create_Time or Ref_Num, and of the line group
  // it writes the colour alone.
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdEndTtStyWrite(YsEndTtSty{}, w, 0); }), end);
}

TEST_F(SymSty, MissingAttributesReadAsTheBlocksDefaults) {
  // The tests that expect "Style Font" or "System Font" create this object first and keep it to
  // their end.
  FontsScope fonts;
  const YsWeldSty w = ReadElem(CdWeldStyElemRead, "<Weld_Style Font_Name=\"Tarvo_Default\"/>", 1);
  EXPECT_EQ(w.Text.Font_Type, 1);
  // A missing Text_ID reads as -1 and not as 0, which is the value a style made from a symbol
  // record gets.
  EXPECT_EQ(w.Text.Text_ID, -1);
  EXPECT_STREQ(w.Text.Font_Name, "Style Font");
  EXPECT_STREQ(w.Text.Font_Name2, "");
  EXPECT_EQ(w.Config_Version, 1);
  EXPECT_EQ(w.Layer, -1);
  EXPECT_EQ(w.Trm_Type, 0);
  // Slant_Angle is not an attribute of this element, so the 5 is ignored. Orientation "z" is no
  // number and reads as 0 without making the read fail.
  const YsSurFSty s = ReadElem(CdSurFStyElemRead, "<SurF_Style Slant_Angle=\"5\" Orientation=\"z\"/>", 0);
  EXPECT_EQ(s.Text.Slant_Angle, 0.0);
  EXPECT_EQ(s.Orientation, 0);
  EXPECT_EQ(s.Text.Font_Type, 1);
  // The caterpillar stores no line type; the end treatment only its colour.
  const YsCatplSty c = ReadElem(CdCatplStyElemRead, "<Catpl_Style Dim_Ln_Type=\"4\" Dim_Ln_Color=\"261\"/>", 0);
  EXPECT_EQ(c.Line.lineType, 0);
  // The colour is one byte wide, so 261 keeps its low byte: 261 - 256 = 5.
  EXPECT_EQ(c.Line.color, 5);
  const YsEndTtSty e = ReadElem(CdEndTtStyElemRead, "<EndTt_Style Dim_Ln_Size=\"4\"/>", 0);
  EXPECT_EQ(e.Line.width, 0);
  EXPECT_EQ(e.Layer, -1);
}

TEST_F(SymSty, InputSettlesTheTextReferenceAndStripsFullFormNames) {
  // Both maps lead from a style name to its id. The input functions add the styles they store to
  // the first and look up text styles in the second, where "Notes" is 12.
  CdStyNameMap names, textNames{{"Notes", 12}};
  int counter = 0;
  const std::string text =
      "<Root><Weld_Style Style_Name=\" W1 \" ID=\"2\" Text_Name=\"Notes\" Text_ID=\"5\"/>"
      "<Weld_Style Style_Name=\"W2\" ID=\"200\"/></Root>";
  // The vector holds one status for each element read. The style with id 200 is refused with 1,
  // and its name does not get into the map checked below.
  EXPECT_EQ(ReadAll(text, "Weld_Style",
                    [&](StyXmlReader& r) { return CdWeldStyInp(r, 1, counter, names, textNames, nullptr); }),
            (std::vector<int>{0, 1}));
  // A style with id n lies in slot n - 1, so id 2 is found in weld[1].
  EXPECT_STREQ(YgStyMgr.weld[1].Style_Name, "W1");
  // The name decides the text reference: "Notes" is looked up and gives 12, which replaces the 5
  // stored in the element.
  EXPECT_EQ(YgStyMgr.weld[1].Text.Text_ID, 12);
  EXPECT_EQ(names, (CdStyNameMap{{"W1", 2}}));
  // Every symbol type strips in the full form, none in the short form.
  CdStyNameMap more;
  // The statuses are not looked at here; the slots checked below show whether the styles arrived.
  // Ids 3, 4 and 5 land in slots 2, 3 and 4 of their own arrays. The caterpillar and end treatment
  // functions take no text map, having no text block.
  ReadAll("<Root><SurF_Style Style_Name=\" S\" ID=\"3\"/></Root>", "SurF_Style",
          [&](StyXmlReader& r) { return CdSurFStyInp(r, 1, counter, more, textNames, nullptr); });
  ReadAll("<Root><Catpl_Style Style_Name=\"C \" ID=\"4\"/></Root>", "Catpl_Style",
          [&](StyXmlReader& r) { return CdCatplStyInp(r, 1, counter, more, nullptr); });
  ReadAll("<Root><EndTt_Style Style_Name=\" E\" ID=\"5\"/></Root>", "EndTt_Style",
          [&](StyXmlReader& r) { return CdEndTtStyInp(r, 1, counter, more, nullptr); });
  ReadAll("<Root><EndTt_Style Style_Name=\" F\"/></Root>", "EndTt_Style",
          [&](StyXmlReader& r) { return CdEndTtStyInp(r, 0, counter, more, nullptr); });
  EXPECT_STREQ(YgStyMgr.surF[2].Style_Name, "S");
  EXPECT_STREQ(YgStyMgr.catpl[3].Style_Name, "C");
  EXPECT_STREQ(YgStyMgr.endTt[4].Style_Name, "E");
  // The short-form element gives no id, so the style is looked for by name instead of by slot, and
  // it is found with its leading blank still there.
  EXPECT_EQ(CdEndTtStyExists(" F", 0, YgStyMgr), 1);
}

// The bytes of a symbol record that a conversion may change: the style id,
// the layer and the fields listed, as (offset, size) pairs.
using Fields = std::vector<std::pair<size_t, size_t>>;

// Gives one (offset, size) pair. The member may be a path such as mark.bold, and the record inside
// sizeof is never built, since the operand is not evaluated.
#define FIELD(member) \
  { offsetof(JsCdSym, member), sizeof(JsCdSym{}.member) }

// Whether get changed nothing of a record full of other bytes but the
// fields it may change.
template <class R>
void ExpectTouchesOnly(void (*get)(const R&, JsCdSym&), const R& r, Fields fields, const char* type) {
  // Each conversion writes these two, so callers list only the fields of their own type.
  fields.push_back(FIELD(styleId));
  fields.push_back(FIELD(layer));
  // Static objects live on between calls, so both are filled anew below before get runs.
  static JsCdSym before, after;
  // The filler is not zero, so that a conversion which clears a field it has no business with is
  // caught as well as one that writes a value there.
  std::memset(&before, 0xA5, sizeof before);
  after = before;
  get(r, after);
  // One flag for each byte of the record. A pair of offset 8 and size 3, for example, frees bytes
  // 8, 9 and 10 from the comparison.
  std::vector<bool> mayChange(sizeof before, false);
  for (const auto& [at, n] : fields)
    for (size_t i = at; i < at + n; ++i) mayChange[i] = true;
  const auto* b = reinterpret_cast<const unsigned char*>(&before);
  const auto* a = reinterpret_cast<const unsigned char*>(&after);
  for (size_t i = 0; i < sizeof before; ++i) {
    if (!mayChange[i]) {
      EXPECT_EQ(a[i], b[i]) << type << ": byte " << i;
    }
  }
  EXPECT_EQ(after.styleId, 7) << type;
  EXPECT_EQ(after.layer, 12) << type;
}

TEST_F(SymSty, EachConversionChangesItsOwnFieldsAlone) {
  // The text group that weld and surface finish have in common, with trmSize and trmType added
  // because both types convert them too.
  const Fields text = {FIELD(mark.textColor), FIELD(mark.bold),      FIELD(mark.underline), FIELD(mark.fontType),
                       FIELD(mark.fontName),  FIELD(mark.fontName2), FIELD(mark.charHgt),   FIELD(mark.charAspect),
                       FIELD(mark.charSpace), FIELD(mark.trmSize),   FIELD(mark.trmType)};
  Fields weld = text;
  weld.push_back({offsetof(JsCdSym, line), 3});  // not the fourth byte
  ExpectTouchesOnly(CdWeldStyGetAttr, Weld(), weld, "weld");
  Fields surf = text;
  // The surface finish takes the line group whole, including the fourth byte that the weld leaves
  // alone.
  for (const auto& f :
       Fields{FIELD(line), FIELD(mark.allAround), FIELD(mark.extLine), FIELD(mark.extLineSize), FIELD(mark.orient)})
    surf.push_back(f);
  ExpectTouchesOnly(CdSurFStyGetAttr, SurF(), surf, "surface finish");
  // Of the line group the caterpillar writes colour and width but not the line type, so these are
  // listed one by one instead of as FIELD(line).
  ExpectTouchesOnly(CdCatplStyGetAttr, Catpl(),
                    {FIELD(bead.type), FIELD(bead.shape), FIELD(bead.pos), FIELD(bead.size), FIELD(bead.angle),
                     FIELD(bead.length), FIELD(bead.pitch), FIELD(line.color), FIELD(line.width)},
                    "caterpillar");
  ExpectTouchesOnly(CdEndTtStyGetAttr, EndTt(),
                    {FIELD(endTt.sizeType), FIELD(endTt.leg1), FIELD(endTt.leg2), FIELD(endTt.fill), FIELD(line.color)},
                    "end treatment");
}

TEST_F(SymSty, WeldAndSurfaceFinishGoAndComeBack) {
  JsCdSym s{};
  CdWeldStyGetAttr(Weld(), s);
  EXPECT_EQ(s.mark.textColor, 9);
  EXPECT_EQ(s.mark.bold, 1);
  EXPECT_EQ(s.mark.underline, 1);
  EXPECT_EQ(s.mark.fontType, 2);
  EXPECT_STREQ(s.mark.fontName, "Mono");
  // The sample has no second font, and the conversion fills the record's second name with the
  // first.
  EXPECT_STREQ(s.mark.fontName2, "Mono");
  EXPECT_EQ(s.mark.charHgt, 3.5);
  EXPECT_EQ(s.mark.charAspect, 0.75);
  EXPECT_EQ(s.mark.charSpace, 0.25);
  EXPECT_EQ(s.mark.trmSize, 2.5);
  EXPECT_EQ(s.mark.trmType, 6);
  EXPECT_EQ(s.line.color, 5);
  EXPECT_EQ(s.line.lineType, 2);
  EXPECT_EQ(s.line.width, 3);
  // Set by hand, because the weld conversion does not write this byte. The way back does take it,
  // as the check for 9 below shows.
  s.line.last = 9;
  YsWeldSty w;
  ASSERT_EQ(CdWeldStyFromAttr(s, w), 0);
  // The new style gets a free id, here 1, and not the 7 that the record carries. The record's
  // layer 12 is not taken over either: the style has -1.
  EXPECT_EQ(w.ID, 1);
  EXPECT_EQ(w.Layer, -1);
  EXPECT_EQ(w.Config_Version, 1);
  EXPECT_EQ(w.Base_Standard, 2);
  EXPECT_EQ(w.Text.Text_ID, 0);
  EXPECT_EQ(w.Line.last, 9);  // the line group comes back whole
  EXPECT_EQ(w.Text.Text_Color, 9);
  EXPECT_STREQ(w.Text.Font_Name, "Mono");
  EXPECT_EQ(w.Text.Char_Height, 3.5);
  EXPECT_EQ(w.Trm_Type, 6);
  // The text size, alignment and line spacing are stored, not converted.
  EXPECT_EQ(w.Text.Text_Size, 0);
  EXPECT_EQ(w.Text.Hor_Align, 0);
  EXPECT_EQ(w.Text.Line_Spacing, 0.0);

  YsSurFSty surf = SurF();
  // The sample leaves this byte at 0, which could not be told from a byte that was never copied,
  // so 7 is used to follow it into the record and back.
  surf.Line.last = 7;
  JsCdSym t{};
  CdSurFStyGetAttr(surf, t);
  EXPECT_EQ(t.line.last, 7);
  EXPECT_EQ(t.mark.allAround, 1);
  EXPECT_EQ(t.mark.extLine, 1);
  EXPECT_EQ(t.mark.extLineSize, 8.5);
  EXPECT_EQ(t.mark.orient, 2);
  YsSurFSty back;
  ASSERT_EQ(CdSurFStyFromAttr(t, back), 0);
  // The text colour comes back, as the weld's does.
  EXPECT_EQ(back.Text.Text_Color, 9);
  EXPECT_EQ(back.Line.last, 7);
  EXPECT_EQ(back.Extend_Line_Size, 8.5);
  EXPECT_EQ(back.Orientation, 2);
  EXPECT_EQ(back.All_Around, 1);
  EXPECT_EQ(back.Text.Bold, 1);
  EXPECT_EQ(back.Text.Font_Type, 2);
}

TEST_F(SymSty, TheDefaultSymbolRecordMakesWeldAndSurfaceFinishStyles) {
  FontsScope fonts;
  JgCdDwgStd = 1;
  const JsWireAt savedWire = JgCdWireAt;
  // The default record takes its line from this global, so the colour 11 set here must turn up in
  // the style's line. The old value is put back at the end, as the global outlives the test.
  JgCdWireAt = JsWireAt{11, 1, 2, 0};
  JsCdSym s;
  std::memset(&s, 0, sizeof s);
  ASSERT_EQ(JkCdGblSymAt(&s), 0);
  YsWeldSty w;
  ASSERT_EQ(CdWeldStyFromAttr(s, w), 0);
  EXPECT_STREQ(w.Text.Font_Name, "System Font");
  // The default record gives one height, 3.063, to three fields: Char_Height, Trm_Size and
  // Extend_Line_Size.
  EXPECT_EQ(w.Text.Char_Height, 3.063);
  EXPECT_EQ(w.Text.Character_Aspect, 1.0);
  EXPECT_EQ(w.Text.Character_Spacing, 0.5);
  EXPECT_EQ(w.Text.Font_Type, 1);
  EXPECT_EQ(w.Trm_Type, 8);
  EXPECT_EQ(w.Trm_Size, 3.063);
  EXPECT_EQ(w.Line.color, 11);
  YsSurFSty f;
  ASSERT_EQ(CdSurFStyFromAttr(s, f), 0);
  EXPECT_EQ(f.Extend_Line, 1);
  EXPECT_EQ(f.Extend_Line_Size, 3.063);
  EXPECT_EQ(f.Orientation, 1);
  EXPECT_EQ(f.Trm_Type, 8);
  JgCdWireAt = savedWire;
}

TEST_F(SymSty, TheEndTreatmentSizeTypeGoesAndComesBack) {
  // Thickness 1 gives size type 2 whatever the equal flag is. Thickness 0 gives 1 with the flag
  // and 0 without it, and other values give 0. Back, 2 sets both fields, 1 the flag alone and 0
  // neither. The trip can therefore lose something: {1, 0} returns as {1, 1}, and {2, 1} as {0,
  // 0}.
  const struct {
    int thickness, equal, sizeType, thicknessBack, equalBack;
  } cases[] = {{1, 1, 2, 1, 1}, {1, 0, 2, 1, 1}, {0, 1, 1, 0, 1}, {0, 0, 0, 0, 0}, {2, 1, 0, 0, 0}, {-1, 1, 0, 0, 0}};
  for (const auto& c : cases) {
    YsEndTtSty r = EndTt();
    r.Thickness = c.thickness;
    r.Equal_Leg_Length = static_cast<uint8_t>(c.equal);
    JsCdSym s{};
    CdEndTtStyGetAttr(r, s);
    EXPECT_EQ(s.endTt.sizeType, c.sizeType) << c.thickness << "/" << c.equal;
    EXPECT_EQ(s.endTt.leg1, 2.5);
    // The second leg is copied as it stands, even when the legs are marked equal; it is not
    // replaced by the first leg's 2.5.
    EXPECT_EQ(s.endTt.leg2, 3.5);
    EXPECT_EQ(s.endTt.fill, 1);
    YsEndTtSty back;
    ASSERT_EQ(CdEndTtStyFromAttr(s, back), 0);
    EXPECT_EQ(back.Thickness, c.thicknessBack) << c.thickness << "/" << c.equal;
    EXPECT_EQ(back.Equal_Leg_Length, c.equalBack) << c.thickness << "/" << c.equal;
    EXPECT_EQ(back.Solid, 1);
  }
}

TEST_F(SymSty, TheBeadLengthAndPitchPassThroughSinglePrecision) {
  YsCatplSty r = Catpl();
  // 0.1 has no exact binary form, so rounding to single precision shows: as a float it is
  // 0.10000000149011612. A value such as 4.0 would come out the same either way.
  r.Bead_Length = 0.1;
  r.Bead_Pitch = 0.1;
  r.Bead_Size = 0.1;
  r.Angle = 0.1;
  JsCdSym s{};
  CdCatplStyGetAttr(r, s);
  EXPECT_EQ(s.bead.length, 0.10000000149011612);
  EXPECT_EQ(s.bead.pitch, 0.10000000149011612);
  EXPECT_EQ(s.bead.size, 0.1);
  EXPECT_EQ(s.bead.angle, 0.1);
  EXPECT_EQ(s.bead.type, 1);
  EXPECT_EQ(s.bead.shape, 2);
  EXPECT_EQ(s.bead.pos, 1);
  // Back, the doubles unchanged; the line type of the record travels in the
  // line group but not through the element.
  s.line = JsWireAt{4, 3, 2, 1};
  YsCatplSty back;
  ASSERT_EQ(CdCatplStyFromAttr(s, back), 0);
  EXPECT_EQ(back.Bead_Length, 0.10000000149011612);
  EXPECT_EQ(back.Bead_Size, 0.1);
  // The way back copies the line group whole, though the way there writes only colour and width.
  // The line type 3 is lost later, in the element, which has no attribute for it.
  EXPECT_EQ(back.Line.lineType, 3);
  EXPECT_EQ(back.Line.last, 1);
  const YsCatplSty read = RoundTrip(CdCatplStyWrite, CdCatplStyElemRead, back, 1);
  EXPECT_EQ(read.Line.lineType, 0);
  EXPECT_EQ(read.Line.color, 4);
  EXPECT_EQ(read.Line.width, 2);
}

TEST_F(SymSty, AFullTypeCannotMakeAStyleAndSaysSo) {
  // Show is registered as the function that the styles call with a message, and what it receives
  // is compared through gShown below.
  Base::instance()->setFunction(kStyFnAsk, Show);
  const JsCdSym s{};
  // Each entry pairs the status of the failed conversion with whether the style record was left
  // cleared.
  const std::pair<int, bool> made[] = {
      FromFullType(YgStyMgr.weld, CdWeldStyFromAttr, s), FromFullType(YgStyMgr.catpl, CdCatplStyFromAttr, s),
      FromFullType(YgStyMgr.endTt, CdEndTtStyFromAttr, s), FromFullType(YgStyMgr.surF, CdSurFStyFromAttr, s)};
  for (const auto& [st, cleared] : made) {
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(cleared);
  }
  // The expected text is fetched by its message number, so the test does not depend on the
  // wording.
  const std::string message = std::string(JkMsg(JkDbMsgID(), kStyMsgNoFreeId)) + "|1";
  EXPECT_EQ(gShown, std::vector<std::string>(4, message));
}

// A block of n bytes from the core library's allocator.
template <class T>
T* Block(size_t n) {
  // n counts bytes and not elements: Block<double>(32) has room for four doubles. EXPECT is used
  // because a fatal gtest assertion cannot stand in a function that returns a value. The caller
  // owns the block until CdSymFree releases it through the record.
  T* p = nullptr;
  EXPECT_EQ(JkMemAlloc(n, &p), 0);
  return p;
}

JsListObj* List() {
  JsListObj* l = nullptr;
  EXPECT_EQ(JkListMk(0, 4, 4, 4, 0, &l), 0);
  return l;
}

TEST(SymFree, ReleasesWhatTheKindOwns) {
  // The count of live blocks is taken before anything is allocated and compared at the end, so a
  // block that CdSymFree misses shows up as a difference.
  const long live = JkMemTestLiveBlocks();
  JsCdSym weld{};
  weld.kind = 2;
  weld.elements = List();
  weld.weld.jogs = Block<double>(32);
  weld.weld.arrows = Block<double>(32);
  EXPECT_EQ(CdSymFree(&weld), 0);
  // The pointers must be null afterwards. Freeing the same record a second time, as is done with
  // the bead below, relies on that.
  EXPECT_EQ(weld.elements, nullptr);
  EXPECT_EQ(weld.weld.jogs, nullptr);
  EXPECT_EQ(weld.weld.arrows, nullptr);
  JsCdSym image{};
  image.kind = 3;
  image.image.path = Block<char>(16);
  EXPECT_EQ(CdSymFree(&image), 0);
  EXPECT_EQ(image.image.path, nullptr);
  JsCdSym bead{};
  bead.kind = 5;
  bead.elements = List();
  bead.bead.curves = Block<int32_t>(8);
  bead.bead.labels = Block<int32_t>(8);
  bead.bead.startParams = Block<double>(16);
  bead.bead.endParams = Block<double>(16);
  // This is a list and not a plain block, and it belongs to the bead in addition to the element
  // list that a symbol of any kind may have.
  bead.bead.curveIds = List();
  EXPECT_EQ(CdSymFree(&bead), 0);
  EXPECT_EQ(bead.bead.curves, nullptr);
  EXPECT_EQ(bead.bead.labels, nullptr);
  EXPECT_EQ(bead.bead.startParams, nullptr);
  EXPECT_EQ(bead.bead.endParams, nullptr);
  EXPECT_EQ(bead.bead.curveIds, nullptr);
  // The element list of any kind, the kind's own part of none it does not
  // own: a weld's arrays are only a surface finish's texts to it.
  for (int kind : {0, 1, 4, 6, 9}) {
    JsCdSym s{};
    s.kind = kind;
    s.elements = List();
    // The texts share their storage with the other kinds' pointers. Filled with 'x', they would
    // look like non-null pointers if CdSymFree treated one of these kinds as a weld, an image or a
    // bead.
    std::memset(s.surf.texts, 'x', sizeof s.surf.texts);
    EXPECT_EQ(CdSymFree(&s), 0) << kind;
    EXPECT_EQ(s.elements, nullptr) << kind;
  }
  // Freed twice: nothing left to free.
  EXPECT_EQ(CdSymFree(&bead), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // A null record is reported with 1 and not passed over as a success.
  EXPECT_EQ(CdSymFree(nullptr), 1);
}

}  // namespace
