// The annotation styles: their elements in both forms with their defaults
// and the old-file terminator rule, storing what is read, and the
// conversions to and from the dimension attribute record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/JkFnDef.h"
#include "core/JkMsg.h"
#include "style/CdAnnoSty.h"
#include "style/CdStyId.h"
#include "StyElemTest.h"

namespace {

using namespace StyTest;
using Halvern::Tarvo::Ap::Base;

class AnnoSty : public Fixture {};

// The text block of a style with a value in each field its element
// carries: every type but the leader note keeps no second font, the
// feature control frame no alignment.
YsStyTextBlk Text(bool font2, bool horAlign) {
  YsStyTextBlk t;
  // The zero fill settles the bytes behind each copied name and the fields left unset below.
  // Records built on this block are later compared with memcmp, where a stray byte would count as
  // a difference.
  std::memset(&t, 0, sizeof t);
  t.Text_ID = 6;
  std::strcpy(t.Text_Name, "Notes");
  std::strcpy(t.Font_Name, "Mono");
  // Left empty for a type without a second font, which is also what such a type reads back.
  if (font2) std::strcpy(t.Font_Name2, "Kanji");
  t.Text_Color = 9;
  t.Text_Size = 2;
  t.Bold = 1;
  t.Underline = 1;
  if (horAlign) t.Hor_Align = 3;
  t.Character_Aspect = 0.75;
  t.Character_Spacing = 0.25;
  t.Char_Height = 3.5;
  t.Line_Spacing = 1.5;
  t.Slant_Angle = 15.0;
  t.Font_Type = 2;
  return t;
}

// ID 7, layer 12 and the description "desc", which later tests expect, are not set here, so they
// come from Common. The other fields get values away from their defaults, so that one dropped on
// the way shows up.
YsLabelSty Label() {
  YsLabelSty r;
  Common(r, "Lead");
  r.Text = Text(true, true);
  r.Text_Pos = 4;
  r.Dim_Ln_Color = 5;
  r.Trm_Type = 6;
  r.Supp_Trm = 1;
  r.Text_Align = 3;
  r.Bent_Leader = 1;
  r.Dim_Ln_Type = 2;
  r.Dim_Ln_Size = 4;
  r.Trm_Size = 2.5;
  r.Bent_Length = 4.0;
  r.Above_DimLin = 1.25;
  r.DimLin_Len = 8.0;
  r.Scale = 0.5;
  return r;
}

YsBlnSty Balloon() {
  YsBlnSty r;
  Common(r, "Bln");
  r.Text = Text(false, true);
  r.Text_Pos = 3;
  r.Dim_Ln_Color = 5;
  r.Trm_Type = 6;
  r.Supp_Trm = 1;
  r.Quantity_Placement = 2;
  // Not "X", which is what a missing symbol reads as; with "X" a lost attribute would pass
  // unnoticed.
  std::strcpy(r.Quantity_Symbol, "Q");
  r.Bent_Leader = 1;
  r.Balloon_Type = 4;
  r.Size_Type = 2;
  r.Dim_Ln_Type = 2;
  r.Dim_Ln_Size = 3;
  r.Trm_Size = 2.5;
  r.Bent_Length = 4.0;
  r.Balloon_Size = 9.5;
  r.Scale = 0.5;
  return r;
}

// The two lines differ in colour (8 and 5), type (1 and 2) and size (3 and 4), so a mix-up between
// the extension and the dimension line shows. Both a triangle and a base-line alignment are set,
// though feature type 2 uses only the alignment once it is converted to the attribute record.
YsDtmFSty DatumF() {
  YsDtmFSty r;
  Common(r, "DtmF");
  r.Text = Text(false, true);
  r.Text_Pos = 2;
  r.Ext_Ln_Color = 8;
  r.Dim_Ln_Color = 5;
  r.Dtm_Feature_Type = 2;
  r.Triangle_Type = 3;
  r.BLin_Align = 2;
  r.Ext_Ln_Type = 1;
  r.Ext_Ln_Size = 3;
  r.Dim_Ln_Type = 2;
  r.Dim_Ln_Size = 4;
  r.Break_Len = 1.5;
  r.Overrun = 2.75;
  r.Trm_Size = 2.5;
  r.Bent_Length = 4.0;
  r.Scale = 0.5;
  return r;
}

YsDtmTSty DatumT() {
  YsDtmTSty r;
  Common(r, "DtmT");
  r.Text = Text(false, true);
  r.Dim_Ln_Color = 5;
  r.Trm_Type = 6;
  r.Supp_Trm = 1;
  r.Dtm_Point_Color = 11;
  r.Bent_Leader = 1;
  r.Dim_Ln_Type = 2;
  r.Dim_Ln_Size = 3;
  // The attribute record holds the opposite of this flag: a fit of 1 becomes dtmtNoFit 0.
  r.DatumT_Size_Fit = 1;
  r.Trm_Size = 2.5;
  r.Dtm_Point_Size = 0.5;
  r.DatumT_Size = 6.0;
  r.Bent_Length = 4.0;
  r.Scale = 0.5;
  r.DatumT_Hat_Spacing = 2.5;
  r.DatumT_Hat_Angle = 45.0;
  return r;
}

YsFCSSty Frame() {
  YsFCSSty r;
  Common(r, "FCS");
  // Neither a second font nor an alignment, as the frame's element writes no Hor_Align.
  r.Text = Text(false, false);
  r.Dim_Ln_Color = 5;
  r.Trm_Type = 6;
  r.Trm_Type_2 = 3;
  r.Supp_Trm = 1;
  r.All_Around = 1;
  r.Comp_Symbol = 1;
  r.Enable_Tol2 = 1;
  r.Bent_Leader = 1;
  r.Dim_Ln_Type = 2;
  r.Dim_Ln_Size = 3;
  r.Vert_Align = 2;
  r.Trm_Size = 2.5;
  // Different from Trm_Size on purpose: a missing second size takes the first one, so equal values
  // could not show that this attribute was read.
  r.Trm_Size_2 = 3.5;
  r.Bent_Length = 4.0;
  r.Scale = 0.5;
  return r;
}

// The hidden values (layer 14, colour 6, size 1) differ from the shown ones (layer 12, colour 5,
// size 2). An absent hidden value falls back to the shown one, so equal values would mask a lost
// attribute.
YsCLCMSty CenterLine() {
  YsCLCMSty r;
  Common(r, "CL");
  r.Center_Mark_Type = 2;
  r.CenMark_Lin_Color = 5;
  r.Hidden_Layer = 14;
  r.Hidden_Color = 6;
  r.CenLin_Size = 2;
  r.Hidden_Size = 1;
  r.NoCenMark = 1;
  r.Extension_Flag = 1;
  r.CenLin_ELen = 3.25;
  r.Center_Mark_Size = 2.5;
  r.CenLin_Gap = 1.5;
  r.Scale = 0.5;
  return r;
}

YsIntSecSty Intersection() {
  YsIntSecSty r;
  Common(r, "Int");
  // Fits one byte but lies above 127, so reading it as a signed byte would give a negative colour.
  r.Dim_Ln_Color = 250;
  r.Dim_Ln_Type = 2;
  r.Dim_Ln_Size = 3;
  r.Break_Len = 1.5;
  r.OverRun = 2.75;
  r.Scale = 0.5;
  return r;
}

// The samples decide what this can find: a field left at its default would read back right even if
// the writer forgot it. A new field therefore needs a value of its own in the sample record above.
TEST_F(AnnoSty, EachStyleReadsBackFromItsOwnElementInBothForms) {
  ExpectRoundTrips(CdLabelStyWrite, CdLabelStyElemRead, Label(), "leader note");
  ExpectRoundTrips(CdBlnStyWrite, CdBlnStyElemRead, Balloon(), "balloon");
  ExpectRoundTrips(CdDtmFStyWrite, CdDtmFStyElemRead, DatumF(), "datum feature");
  ExpectRoundTrips(CdDtmTStyWrite, CdDtmTStyElemRead, DatumT(), "datum target");
  ExpectRoundTrips(CdFCSStyWrite, CdFCSStyElemRead, Frame(), "feature control frame");
  ExpectRoundTrips(CdCLCMStyWrite, CdCLCMStyElemRead, CenterLine(), "centre line");
  ExpectRoundTrips(CdIntSecStyWrite, CdIntSecStyElemRead, Intersection(), "intersection");
}

TEST_F(AnnoSty, EachElementCarriesItsAttributes) {
  const struct {
    const char* name;
    // The write functions take different record types. Of wraps each into one signature, so that a
    // single table can hold them all; the int is the form, 1 for full and 0 for short.
    std::function<void(StyXmlWriter&, int)> write;
    size_t full, shortForm;
  } types[] = {
      {"leader note", Of(CdLabelStyWrite), 37, 33},   {"balloon", Of(CdBlnStyWrite), 38, 34},
      {"datum feature", Of(CdDtmFStyWrite), 38, 34},  {"datum target", Of(CdDtmTStyWrite), 38, 34},
      {"frame", Of(CdFCSStyWrite), 37, 33},           {"centre line", Of(CdCLCMStyWrite), 21, 18},
      {"intersection", Of(CdIntSecStyWrite), 15, 12},
  };
  for (const auto& t : types) {
    EXPECT_EQ(Written([&](StyXmlWriter& w) { t.write(w, 1); }).size(), t.full) << t.name;
    EXPECT_EQ(Written([&](StyXmlWriter& w) { t.write(w, 0); }).size(), t.shortForm) << t.name;
  }
  const std::vector<std::string> leader = {
      "Style_Name",        "Default",      "Base_Standard", "Config_Version", "ID",
      "Create_Time",       "Ref_Num",      "Text_Align",    "Bent_Leader",    "Bent_Length",
      "Text_Pos",          "Above_DimLin", "DimLin_Len",    "Scale",          "Layer",
      "Text_Name",         "Text_ID",      "Font_Name",     "Font_Name2",     "Text_Color",
      "Text_Size",         "Bold",         "Underline",     "Hor_Align",      "Character_Aspect",
      "Character_Spacing", "Char_Height",  "Line_Spacing",  "Slant_Angle",    "Font_Type",
      "Dim_Ln_Type",       "Dim_Ln_Size",  "Dim_Ln_Color",  "Trm_Type",       "Supp_Trm",
      "Trm_Size",          "Description"};
  // The lists are compared in order, so moving an attribute fails just as leaving one out does.
  // The record is value-initialised, which shows that attributes are written even when their
  // values are zero or empty.
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdLabelStyWrite(YsLabelSty{}, w, 1); }), leader);
  const std::vector<std::string> frameTail = {"Slant_Angle",  "Font_Type",  "Dim_Ln_Type", "Dim_Ln_Size",
                                              "Dim_Ln_Color", "Trm_Type",   "Trm_Type_2",  "Supp_Trm",
                                              "Trm_Size",     "Trm_Size_2", "Description"};
  const std::vector<std::string> frame = Written([](StyXmlWriter& w) { CdFCSStyWrite(YsFCSSty{}, w, 0); });
  // Only the last eleven of the frame's 33 short-form names are compared, the part where its
  // second terminator type and size each follow the first.
  EXPECT_EQ(std::vector<std::string>(frame.end() - 11, frame.end()), frameTail);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "Hor_Align"), 0);
  // The intersection symbol writes its description, as every other type.
  const std::vector<std::string> inter = {"Style_Name", "Default",     "Base_Standard", "Config_Version",
                                          "Layer",      "Dim_Ln_Type", "Dim_Ln_Size",   "Dim_Ln_Color",
                                          "Scale",      "OverRun",     "Break_Len",     "Description"};
  EXPECT_EQ(Written([](StyXmlWriter& w) { CdIntSecStyWrite(YsIntSecSty{}, w, 0); }), inter);
}

TEST_F(AnnoSty, MissingOrNonNumericAttributesReadAsTheirDefaults) {
  // Text without a leading number reads as the default, 0 for both "x" and "abc", while "7q" gives
  // 7: the leading digits count and the rest is ignored.
  const YsLabelSty l = ReadElem(CdLabelStyElemRead, "<Leader_Style Text_Pos=\"x\" Scale=\"abc\" Trm_Type=\"7q\"/>", 1);
  // The defaults that are not zero matter most here: version 1 and font type 1, and -1 for a text
  // id or layer that was not given.
  EXPECT_EQ(l.Config_Version, 1);
  EXPECT_EQ(l.Text.Font_Type, 1);
  EXPECT_EQ(l.Text.Text_ID, -1);
  EXPECT_EQ(l.Layer, -1);
  EXPECT_EQ(l.Text_Pos, 0);
  EXPECT_EQ(l.Scale, 0.0);
  EXPECT_EQ(l.Trm_Type, 7);
  EXPECT_EQ(l.ID, 0);
  const YsBlnSty b = ReadElem(CdBlnStyElemRead, "<Balloon_Style/>", 0);
  // A missing symbol reads as "X", but one that is present and empty stays empty, so the reader
  // has to tell the two cases apart.
  EXPECT_STREQ(b.Quantity_Symbol, "X");
  EXPECT_STREQ(ReadElem(CdBlnStyElemRead, "<Balloon_Style Quantity_Symbol=\"\"/>", 0).Quantity_Symbol, "");
  // A symbol text is cut to its seven characters.
  EXPECT_STREQ(ReadElem(CdBlnStyElemRead, "<Balloon_Style Quantity_Symbol=\"ABCDEFGHIJ\"/>", 0).Quantity_Symbol,
               "ABCDEFG");
  const YsFCSSty f = ReadElem(CdFCSStyElemRead, "<FCS_Style Trm_Size=\"2.5\"/>", 0);
  // Without attributes of its own the second terminator gets type 1, a fixed default, but its size
  // is copied from the first terminator, here 2.5.
  EXPECT_EQ(f.Trm_Type_2, 1);
  EXPECT_EQ(f.Trm_Size_2, 2.5);
  const YsCLCMSty c =
      ReadElem(CdCLCMStyElemRead, "<CL_CM_Style CenMark_Lin_Color=\"5\" CenLin_Size=\"3\" Layer=\"7\"/>", 1);
  // The three hidden values are absent from the element and take the shown ones: colour 5, size 3
  // and layer 7.
  EXPECT_EQ(c.Hidden_Color, 5);
  EXPECT_EQ(c.Hidden_Size, 3);
  EXPECT_EQ(c.Hidden_Layer, 7);
  EXPECT_EQ(c.NoCenMark, 0);
  EXPECT_EQ(c.Extension_Flag, 0);
  // Without hidden centre lines of its own the style converts alike either
  // way.
  JsDimAttr plain, hidden;
  CdCLCMStyGetAttr(c, plain, 0);
  CdCLCMStyGetAttr(c, hidden, 1);
  EXPECT_EQ(std::memcmp(&plain, &hidden, sizeof plain), 0);
  // A hidden layer named by a layer the target lacks is no layer, not the
  // layer.
  EXPECT_EQ(ReadElem(CdCLCMStyElemRead, "<CL_CM_Style Layer=\"7\" Hidden_LayerName=\"Gone\"/>", 0).Hidden_Layer, -1);
  int nameMsg = 0;
  // The colour is kept in one byte, so 300 reads as 300 - 256 = 44. Name_ID comes back through the
  // extra output argument and not in the style.
  EXPECT_EQ(
      ReadElem(CdIntSecStyElemRead, "<IntSec_Style Dim_Ln_Color=\"300\" Name_ID=\"462\"/>", 0, &nameMsg).Dim_Ln_Color,
      44);
  EXPECT_EQ(nameMsg, 462);
}

TEST_F(AnnoSty, TheLeaderNoteAloneHasASecondFont) {
  FontsScope fonts;
  const YsLabelSty a = ReadElem(CdLabelStyElemRead, "<Leader_Style Font_Name=\"Mono\"/>", 0);
  // A missing second font takes the name of the first.
  EXPECT_STREQ(a.Text.Font_Name2, "Mono");
  const YsLabelSty b =
      ReadElem(CdLabelStyElemRead, "<Leader_Style Font_Name=\"Tarvo_Default\" Font_Name2=\"Tarvo_Default\"/>", 0);
  // The same default-font name resolves differently by position: to the style font as the first
  // font and to the system font as the second. This happens on reading, so the conversion below
  // only copies finished names.
  EXPECT_STREQ(b.Text.Font_Name, "Style Font");
  EXPECT_STREQ(b.Text.Font_Name2, "System Font");
  JsDimAttr at;
  CdLabelStyGetAttr(b, at);
  EXPECT_STREQ(at.fontName, "Style Font");
  EXPECT_STREQ(at.fontName2, "System Font");
  // The others neither read one nor give it: the attribute record takes
  // the first font twice.
  const YsBlnSty c = ReadElem(CdBlnStyElemRead, "<Balloon_Style Font_Name=\"Mono\" Font_Name2=\"Kanji\"/>", 0);
  EXPECT_STREQ(c.Text.Font_Name2, "");
  CdBlnStyGetAttr(c, at);
  EXPECT_STREQ(at.fontName2, "Mono");
}

TEST_F(AnnoSty, SuppressedTerminatorsOfOldFilesReadAsNone) {
  // Each entry reads its own record type and reduces it to the pair of terminator type and
  // suppression flag, so that one loop can check all four types.
  const struct {
    const char* elem;
    std::function<std::pair<int, int>(const std::string&)> read;
  } types[] = {
      {"Leader_Style",
       [](const std::string& t) {
         const YsLabelSty r = ReadElem(CdLabelStyElemRead, t, 0);
         return std::make_pair(r.Trm_Type, r.Supp_Trm);
       }},
      {"Balloon_Style",
       [](const std::string& t) {
         const YsBlnSty r = ReadElem(CdBlnStyElemRead, t, 0);
         return std::make_pair(r.Trm_Type, r.Supp_Trm);
       }},
      {"DatumT_Style",
       [](const std::string& t) {
         const YsDtmTSty r = ReadElem(CdDtmTStyElemRead, t, 0);
         return std::make_pair(r.Trm_Type, r.Supp_Trm);
       }},
      {"FCS_Style",
       [](const std::string& t) {
         const YsFCSSty r = ReadElem(CdFCSStyElemRead, t, 0);
         return std::make_pair(r.Trm_Type, r.Supp_Trm);
       }},
  };
  for (const auto& t : types) {
    const std::string text = std::string("<") + t.elem + " Supp_Trm=\"1\" Trm_Type=\"4\"/>";
    // The rule hangs on the manager's global version, which must be set before each read. With
    // version 2 a suppressed terminator of type 4 becomes type 0 with the flag cleared, giving (0,
    // 0); from version 3 the same element keeps (4, 1).
    YgStyMgr.version = 2;
    EXPECT_EQ(t.read(text), std::make_pair(0, 0)) << t.elem;
    YgStyMgr.version = 3;
    EXPECT_EQ(t.read(text), std::make_pair(4, 1)) << t.elem;
  }
  // The frame's second terminator stays as read.
  YgStyMgr.version = 2;
  EXPECT_EQ(ReadElem(CdFCSStyElemRead, "<FCS_Style Supp_Trm=\"1\" Trm_Type=\"4\" Trm_Type_2=\"3\"/>", 0).Trm_Type_2, 3);
}

TEST_F(AnnoSty, InputSettlesTheTextReferenceByName) {
  // The map gives the ids the text styles have in this manager. The name wins over the id in the
  // element: "Notes" gets 12 although the element says 5.
  CdStyNameMap names, textNames{{"Notes", 12}};
  int counter = 0;
  const std::vector<int> st = ReadAll(
      "<Root><Balloon_Style Style_Name=\"B\" ID=\"3\" Text_Name=\"Notes\" Text_ID=\"5\"/>"
      "<Balloon_Style Style_Name=\"C\" ID=\"4\" Text_Name=\"Gone\" Text_ID=\"5\"/></Root>",
      "Balloon_Style", [&](StyXmlReader& r) { return CdBlnStyInp(r, 1, counter, names, textNames, nullptr); });
  EXPECT_EQ(st, (std::vector<int>{0, 0}));
  // A style with ID n sits in slot n - 1, so ids 3 and 4 are found at indexes 2 and 3.
  EXPECT_EQ(YgStyMgr.bln[2].Text.Text_ID, 12);
  // An unknown text name drops the reference altogether: the id becomes -1 and the name is
  // emptied, and the 5 from the element is not used as a fallback. The style itself is still
  // stored with status 0.
  EXPECT_EQ(YgStyMgr.bln[3].Text.Text_ID, -1);
  EXPECT_STREQ(YgStyMgr.bln[3].Text.Text_Name, "");
  EXPECT_EQ(names, (CdStyNameMap{{"B", 3}, {"C", 4}}));
}

TEST_F(AnnoSty, AFullFormIdOutsideTheTableIsSkipped) {
  // One id just below the valid range, one above its top and one negative. As the slot is the ID
  // less one, storing any of them would write outside the table.
  for (const char* id : {"0", "129", "-4"}) {
    CdStyNameMap names, textNames;
    int counter = 0;
    const std::string text = std::string("<Root><FCS_Style Style_Name=\"F\" ID=\"") + id +
                             "\"/><CL_CM_Style Style_Name=\"C\" ID=\"" + id + "\"/></Root>";
    // Status 1 marks the element as skipped, unlike 0 for stored and -1 for cancelled.
    EXPECT_EQ(ReadAll(text, "FCS_Style",
                      [&](StyXmlReader& r) { return CdFCSStyInp(r, 1, counter, names, textNames, nullptr); }),
              std::vector<int>{1})
        << id;
    EXPECT_EQ(
        ReadAll(text, "CL_CM_Style", [&](StyXmlReader& r) { return CdCLCMStyInp(r, 1, counter, names, nullptr); }),
        std::vector<int>{1})
        << id;
    EXPECT_TRUE(names.empty()) << id;
  }
  // The whole table is searched, so a style that landed in some other slot would be found too.
  for (int i = 0; i < kStyRecMax; ++i) {
    EXPECT_EQ(YgStyMgr.fcs[i].ID, 0);
    EXPECT_EQ(YgStyMgr.clcm[i].ID, 0);
  }
}

TEST_F(AnnoSty, AFullFormCentreLineOrIntersectionIsStoredUnderItsStrippedName) {
  CdStyNameMap names;
  int counter = 0;
  const std::string text =
      "<Root><CL_CM_Style Style_Name=\" Std\" ID=\"1\"/><CL_CM_Style Style_Name=\"Std\" ID=\"2\"/>"
      "<CL_CM_Style Style_Name=\"Mid dle \" ID=\"3\"/></Root>";
  // Blanks go from both ends of the name but not from its middle, so "Mid dle " becomes "Mid dle".
  // The first two styles end up with equal names, and yet both are stored, because the full form
  // places them by ID.
  EXPECT_EQ(ReadAll(text, "CL_CM_Style", [&](StyXmlReader& r) { return CdCLCMStyInp(r, 1, counter, names, nullptr); }),
            (std::vector<int>{0, 0, 0}));
  EXPECT_STREQ(YgStyMgr.clcm[0].Style_Name, "Std");
  EXPECT_STREQ(YgStyMgr.clcm[1].Style_Name, "Std");
  EXPECT_STREQ(YgStyMgr.clcm[2].Style_Name, "Mid dle");
  // The map names the styles as the manager holds them; the first id of a
  // name stays.
  EXPECT_EQ(names, (CdStyNameMap{{"Mid dle", 3}, {"Std", 1}}));
  EXPECT_EQ(CdCLCMStyExists("Std", 0, YgStyMgr), 1);
  // The short form keeps the name as read; so does every type with a text
  // block.
  CdStyNameMap shortNames, textNames;
  ReadAll("<Root><IntSec_Style Style_Name=\" Std\"/></Root>", "IntSec_Style",
          [&](StyXmlReader& r) { return CdIntSecStyInp(r, 0, counter, shortNames, nullptr); });
  // The short form gives no ID; the style goes to the first slot of the empty table.
  EXPECT_STREQ(YgStyMgr.intSec[0].Style_Name, " Std");
  ReadAll("<Root><IntSec_Style Style_Name=\" Full \" ID=\"9\"/></Root>", "IntSec_Style",
          [&](StyXmlReader& r) { return CdIntSecStyInp(r, 1, counter, shortNames, nullptr); });
  EXPECT_STREQ(YgStyMgr.intSec[8].Style_Name, "Full");
  ReadAll("<Root><Leader_Style Style_Name=\" Std\" ID=\"2\"/></Root>", "Leader_Style",
          [&](StyXmlReader& r) { return CdLabelStyInp(r, 1, counter, shortNames, textNames, nullptr); });
  // The leader note has a text block, so even in its full form the leading blank stays.
  EXPECT_STREQ(YgStyMgr.label[1].Style_Name, " Std");
}

// Takes the place of the question to the user and answers -1, cancel, whatever the text and the
// kind of question.
int Cancel(const char*, int) { return -1; }

TEST_F(AnnoSty, ACancelledQuestionStoresNothing) {
  Base::instance()->setFunction(kStyFnAsk, Cancel);
  // A style named "T" already in the table makes the short-form read below ask what to do. Its
  // scale of 9.0 differs from the 1.5 in the element, so an overwrite would show.
  YgStyMgr.dtmT[0].ID = 1;
  std::strcpy(YgStyMgr.dtmT[0].Style_Name, "T");
  YgStyMgr.dtmT[0].Scale = 9.0;
  CdStyNameMap names, textNames;
  int counter = 0, answer = 0;
  // The cancel answer comes back as the status of the read. The checks after it rule out both ways
  // of storing: over the old style in slot 0 and as a new one in slot 1.
  EXPECT_EQ(ReadAll("<Root><DatumT_Style Style_Name=\"T\" Scale=\"1.5\"/></Root>", "DatumT_Style",
                    [&](StyXmlReader& r) { return CdDtmTStyInp(r, 0, counter, names, textNames, &answer); }),
            std::vector<int>{-1});
  EXPECT_EQ(YgStyMgr.dtmT[0].Scale, 9.0);
  EXPECT_EQ(YgStyMgr.dtmT[1].ID, 0);
  EXPECT_TRUE(names.empty());
}

// The attribute record of a style, over a record full of other bytes.
template <class R>
JsDimAttr Attr(void (*get)(const R&, JsDimAttr&), const R& r) {
  JsDimAttr a;
  // A field that the conversion fails to set keeps this pattern and so differs from both zero and
  // the standard's default.
  std::memset(&a, 0x77, sizeof a);
  get(r, a);
  return a;
}

// Standard 2 is also the base standard that the tests expect in styles made from a record, so
// these defaults can be compared with what a conversion leaves untouched.
JsDimAttr StandardDefaults() {
  JsDimAttr d;
  dmAttrSet(2, &d);
  return d;
}

TEST_F(AnnoSty, TheTextLineAndTerminatorGoToBothEndsOverTheStandardsDefaults) {
  const YsLabelSty r = Label();
  const JsDimAttr a = Attr(CdLabelStyGetAttr, r);
  const JsDimAttr d = StandardDefaults();
  EXPECT_EQ(a.styleId, 7);
  EXPECT_EQ(a.layer, 12);
  EXPECT_EQ(a.txtColor, 9);
  EXPECT_STREQ(a.fontName, "Mono");
  EXPECT_STREQ(a.fontName2, "Kanji");
  EXPECT_EQ(a.fontType, 2);
  EXPECT_EQ(a.bold, 1);
  EXPECT_EQ(a.underline, 1);
  EXPECT_EQ(a.horAlign, 3);
  EXPECT_EQ(a.charAspect, 0.75);
  EXPECT_EQ(a.charSpace, 0.25);
  EXPECT_EQ(a.charHgt, 3.5);
  EXPECT_EQ(a.lineSpace, 1.5);
  EXPECT_EQ(a.slantAng, 15.0);
  // The leader note has one line and one terminator but the record has two of each, so both sides
  // must get the same values, and sameTrm is set to match.
  EXPECT_EQ(a.dimLnColor, 5);
  EXPECT_EQ(a.extLnColor, 5);
  EXPECT_EQ(a.dimLnType, 2);
  EXPECT_EQ(a.extLnType, 2);
  EXPECT_EQ(a.dimLnSize, 4);
  EXPECT_EQ(a.extLnSize, 4);
  EXPECT_EQ(a.sameTrm, 1);
  EXPECT_EQ(a.suppTrm1, 1);
  EXPECT_EQ(a.suppTrm2, 1);
  EXPECT_EQ(a.trmType1, 6);
  EXPECT_EQ(a.trmType2, 6);
  EXPECT_EQ(a.trmSize1, 2.5);
  EXPECT_EQ(a.trmSize2, 2.5);
  EXPECT_EQ(a.scale, 0.5);
  EXPECT_EQ(a.bentLen, 4.0);
  EXPECT_EQ(a.bentLeader, 1);
  EXPECT_EQ(a.dimlnLen, 8.0);
  EXPECT_EQ(a.aboveDimln, 1.25);
  EXPECT_EQ(a.txtAlign, 3);
  // What the style does not carry keeps the standard's default.
  EXPECT_EQ(a.precision, d.precision);
  EXPECT_EQ(a.tolTxtHScale, d.tolTxtHScale);
  EXPECT_EQ(a.gapLen, d.gapLen);
  // The datum feature has two lines, no suppression and sets neither its
  // terminator type nor the bend.
  const JsDimAttr f = Attr(CdDtmFStyGetAttr, DatumF());
  EXPECT_EQ(f.dimLnColor, 5);
  EXPECT_EQ(f.extLnColor, 8);
  EXPECT_EQ(f.extLnType, 1);
  EXPECT_EQ(f.extLnSize, 3);
  EXPECT_EQ(f.suppTrm1, 0);
  EXPECT_EQ(f.suppTrm2, 0);
  // DatumF() sets no terminator type, yet the record must not end up with 0 here; the standard's
  // types stay.
  EXPECT_EQ(f.trmType1, d.trmType1);
  EXPECT_EQ(f.trmType2, d.trmType2);
  EXPECT_EQ(f.bentLeader, d.bentLeader);
  // The break length arrives as the gap, and the overrun keeps its meaning.
  EXPECT_EQ(f.gapLen, 1.5);
  EXPECT_EQ(f.overrun, 2.75);
}

TEST_F(AnnoSty, AStyleMadeFromItsAttributeRecordCarriesItsFieldsBack) {
  // Each type: its own fields back, a new id and layer -1, no name.
  YsLabelSty label = Label();
  // Trm_Aux and Text_Aux are not among the attributes of the leader element, so Label() leaves
  // them out. The attribute record still carries them both ways, which only this test shows for
  // the leader note.
  label.Trm_Aux = 1.75;
  label.Text.Text_Aux = 4;
  YsLabelSty l;
  ASSERT_EQ(CdLabelStyFromAttr(Attr(CdLabelStyGetAttr, label), l), 0);
  YsLabelSty expect = label;
  // The table is empty, so the new style gets id 1 and not the 7 of the style the record came
  // from.
  expect.ID = 1;
  expect.Create_Time = 0;
  expect.Base_Standard = 2;
  // The record does hold layer 12, but a style made from it does not take that over.
  expect.Layer = -1;
  expect.Ref_Num = 0;
  expect.Config_Version = 1;
  expect.Default = 0;
  std::memset(expect.Style_Name, 0, sizeof expect.Style_Name);
  std::memset(expect.Description, 0, sizeof expect.Description);
  expect.Text.Text_ID = 0;
  std::memset(expect.Text.Text_Name, 0, sizeof expect.Text.Text_Name);
  expect.Text.Text_Size = 0;  // the attribute record has no text size
  // This compares every byte of the record. A field added to the leader style must either travel
  // through the attribute record or be reset in the expected copy above.
  EXPECT_EQ(std::memcmp(&l, &expect, sizeof l), 0);

  // The second argument is taken by value, so the lambda can reset fields in its own copy. The
  // order matters: first the style that was made, then the one it came from.
  const auto same = [](auto made, auto from) {
    // The fields the type carries both ways, compared as the record would
    // be made (id 1, layer -1, no name, version 1, base 2).
    from.ID = 1;
    from.Create_Time = 0;
    from.Base_Standard = 2;
    from.Layer = -1;
    from.Ref_Num = 0;
    from.Config_Version = 1;
    from.Default = 0;
    std::memset(from.Style_Name, 0, sizeof from.Style_Name);
    std::memset(from.Description, 0, sizeof from.Description);
    // Compiled only for types with a text block; for a type without one the member access would
    // not build. The id, name and size of the text are not carried by the attribute record, so
    // they are expected as zero.
    if constexpr (requires { from.Text; }) {
      from.Text.Text_ID = 0;
      std::memset(from.Text.Text_Name, 0, sizeof from.Text.Text_Name);
      from.Text.Text_Size = 0;
    }
    if constexpr (requires { from.Hidden_Layer; }) from.Hidden_Layer = 0;
    return std::memcmp(&made, &from, sizeof made) == 0;
  };
  YsBlnSty b;
  ASSERT_EQ(CdBlnStyFromAttr(Attr(CdBlnStyGetAttr, Balloon()), b), 0);
  EXPECT_TRUE(same(b, Balloon()));
  YsDtmFSty f;
  ASSERT_EQ(CdDtmFStyFromAttr(Attr(CdDtmFStyGetAttr, DatumF()), f), 0);
  YsDtmFSty df = DatumF();
  // The record has a single symbol code. Feature type 2 stores the alignment there as 4 + 2 = 6,
  // which leaves no room for the triangle 3 set in DatumF().
  df.Triangle_Type = 0;  // a base-line symbol keeps no triangle
  EXPECT_TRUE(same(f, df));
  YsDtmTSty t;
  ASSERT_EQ(CdDtmTStyFromAttr(Attr(CdDtmTStyGetAttr, DatumT()), t), 0);
  EXPECT_TRUE(same(t, DatumT()));
  YsFCSSty c;
  YsFCSSty frame = Frame();
  // Frame() leaves the alignment at 0 because the element lacks it; a value is needed here to show
  // that the attribute record does carry it.
  frame.Text.Hor_Align = 2;  // no attribute, yet carried both ways
  ASSERT_EQ(CdFCSStyFromAttr(Attr(CdFCSStyGetAttr, frame), c), 0);
  EXPECT_TRUE(same(c, frame));
  YsIntSecSty i;
  ASSERT_EQ(CdIntSecStyFromAttr(Attr(CdIntSecStyGetAttr, Intersection()), i), 0);
  EXPECT_TRUE(same(i, Intersection()));
}

TEST_F(AnnoSty, TheLeaderTextPlacementGoesAndComesBackByTheTable) {
  // Placements up to 1 give mode 2, and 2 gives mode 2 with the flag; those above give mode 1,
  // with the flag for 5 only. On the way back, mode 1 also looks at the bend: placement 5 without
  // a bend gives mode 1 and flag 1, which returns as 2, while with a bend it returns as 5.
  const struct {
    int pos, bent;
    int mode, flag;  // of the attribute record
    int back;        // the placement made back from it
  } cases[] = {{1, 0, 2, 0, 1}, {2, 0, 2, 1, 2}, {3, 0, 1, 0, 3},  {4, 0, 1, 0, 3}, {4, 1, 1, 0, 4}, {5, 1, 1, 1, 5},
               {5, 0, 1, 1, 2}, {0, 0, 2, 0, 1}, {-2, 1, 2, 0, 1}, {6, 0, 1, 0, 3}, {9, 1, 1, 0, 4}};
  for (const auto& c : cases) {
    YsLabelSty r{};
    r.Text_Pos = c.pos;
    // The bend travels in the record as well, so the way back can use it to choose between 3 and 4
    // or between 2 and 5.
    r.Bent_Leader = static_cast<uint8_t>(c.bent);
    const JsDimAttr a = Attr(CdLabelStyGetAttr, r);
    EXPECT_EQ(a.txtPosMode, c.mode) << c.pos << "/" << c.bent;
    EXPECT_EQ(a.txtOffset, c.flag) << c.pos << "/" << c.bent;
    YsLabelSty back{};
    ASSERT_EQ(CdLabelStyFromAttr(a, back), 0);
    EXPECT_EQ(back.Text_Pos, c.back) << c.pos << "/" << c.bent;
  }
}

TEST_F(AnnoSty, BalloonAndDatumFeaturePlacementAndTheDatumSymbol) {
  // The balloon has only two modes and no offset: placements up to 1 give mode 2, higher ones mode
  // 1. Mode 1 comes back as 3 with a bent leader and as 2 without, so placement 2 with a bend
  // returns as 3.
  const struct {
    int pos, bent, mode, back;
  } balloon[] = {{0, 0, 2, 1}, {1, 1, 2, 1}, {2, 0, 1, 2}, {2, 1, 1, 3}, {3, 1, 1, 3}, {7, 0, 1, 2}};
  for (const auto& c : balloon) {
    YsBlnSty r{};
    r.Text_Pos = c.pos;
    r.Bent_Leader = static_cast<uint8_t>(c.bent);
    const JsDimAttr a = Attr(CdBlnStyGetAttr, r);
    EXPECT_EQ(a.txtPosMode, c.mode) << c.pos;
    EXPECT_EQ(a.txtOffset, 0) << c.pos;
    YsBlnSty back{};
    ASSERT_EQ(CdBlnStyFromAttr(a, back), 0);
    EXPECT_EQ(back.Text_Pos, c.back) << c.pos << "/" << c.bent;
  }
  // Only placement 2 gives mode 1. Any other value tried here gives mode 2 and returns as 1, so 3
  // and 0 do not survive the trip.
  const struct { int pos, mode, back; } datum[] = {{2, 1, 2}, {1, 2, 1}, {3, 2, 1}, {0, 2, 1}};
  for (const auto& c : datum) {
    YsDtmFSty r{};
    r.Text_Pos = c.pos;
    const JsDimAttr a = Attr(CdDtmFStyGetAttr, r);
    EXPECT_EQ(a.txtPosMode, c.mode) << c.pos;
    YsDtmFSty back{};
    ASSERT_EQ(CdDtmFStyFromAttr(a, back), 0);
    EXPECT_EQ(back.Text_Pos, c.back) << c.pos;
  }
  // The symbol: the feature type chooses the triangle or the base line.
  const struct { int type, triangle, blin, code; } to[] = {{1, 3, 2, 3}, {2, 3, 2, 6}, {0, 3, 2, 0}, {3, 3, 2, 0}};
  // Type 1 stores the triangle number itself, 3, and type 2 stores the alignment plus 4, so 2
  // becomes 6. The types 0 and 3 give code 0.
  for (const auto& c : to) {
    YsDtmFSty r{};
    r.Dtm_Feature_Type = static_cast<uint8_t>(c.type);
    r.Triangle_Type = static_cast<uint8_t>(c.triangle);
    r.BLin_Align = static_cast<uint8_t>(c.blin);
    EXPECT_EQ(Attr(CdDtmFStyGetAttr, r).dtmSymType, c.code) << c.type;
  }
  const struct {
    int code, type, triangle, blin;
  } from[] = {{0, 1, 1, 0}, {-3, 1, 1, 0}, {1, 1, 1, 0}, {4, 1, 4, 0}, {5, 2, 0, 1}, {7, 2, 0, 3}};
  // Codes 1 to 4 are triangles and higher ones are alignments plus 4, so 5 gives alignment 1 and 7
  // gives 3. Codes below 1 fall back to triangle 1, and the field that is not chosen is 0.
  for (const auto& c : from) {
    JsDimAttr a = StandardDefaults();
    a.dtmSymType = c.code;
    YsDtmFSty r{};
    ASSERT_EQ(CdDtmFStyFromAttr(a, r), 0);
    EXPECT_EQ(r.Dtm_Feature_Type, c.type) << c.code;
    EXPECT_EQ(r.Triangle_Type, c.triangle) << c.code;
    EXPECT_EQ(r.BLin_Align, c.blin) << c.code;
  }
}

TEST_F(AnnoSty, TheFramesSecondTerminatorGoesByItsCode) {
  const struct {
    int code, type, back;
  } cases[] = {{1, 14, 1}, {2, 13, 2}, {3, 16, 3}, {4, 15, 4}, {5, 17, 5}, {7, 17, 5}, {0, 14, 1}, {-1, 14, 1}};
  // The five codes map to the types 13 to 17, but not in order: 1 is 14 and 2 is 13, 3 is 16 and 4
  // is 15. Codes outside the range go to the nearest end, so 7 is stored as 17 and returns as 5,
  // while 0 and -1 return as 1.
  for (const auto& c : cases) {
    YsFCSSty r{};
    r.Trm_Type_2 = c.code;
    r.Trm_Type = 9;
    r.Trm_Size = 1.5;
    r.Trm_Size_2 = 2.5;
    const JsDimAttr a = Attr(CdFCSStyGetAttr, r);
    // The first terminator bypasses the code table: its 9 arrives unchanged.
    EXPECT_EQ(a.trmType1, 9) << c.code;
    EXPECT_EQ(a.trmType2, c.type) << c.code;
    EXPECT_EQ(a.trmSize2, 2.5) << c.code;
    YsFCSSty back{};
    ASSERT_EQ(CdFCSStyFromAttr(a, back), 0);
    EXPECT_EQ(back.Trm_Type_2, c.back) << c.code;
  }
  JsDimAttr a = StandardDefaults();
  // A type outside 13 to 17 has no code to return to and becomes code 1.
  a.trmType2 = 3;  // no frame code
  YsFCSSty r{};
  ASSERT_EQ(CdFCSStyFromAttr(a, r), 0);
  EXPECT_EQ(r.Trm_Type_2, 1);
}

TEST_F(AnnoSty, TheBalloonAndDatumTargetCarryTheirOwnFields) {
  YsBlnSty b = Balloon();
  // Balloon() leaves the two extra fields unset, so they get values here to show which array
  // element each one goes to.
  b.Bln_Aux1 = 200;
  b.Bln_Aux2 = 3;
  const JsDimAttr a = Attr(CdBlnStyGetAttr, b);
  EXPECT_EQ(a.blnType, 4);
  EXPECT_EQ(a.blnSizeType, 2);
  EXPECT_EQ(a.symSize, 9.5);
  EXPECT_EQ(a.blnAux[0], 200);
  EXPECT_EQ(a.blnAux[1], 3);
  EXPECT_EQ(a.qtyPlace, 2);
  EXPECT_STREQ(a.qtySymbol, "Q");
  // Texts that fill their fields come over cut to their size less one.
  std::memset(b.Quantity_Symbol, 'S', sizeof b.Quantity_Symbol);
  // The field is filled to its last byte, with no terminator. The copy has to stop by size and add
  // its own end: 36 characters remain, and the second font, taken from the first, is cut likewise.
  std::memset(b.Text.Font_Name, 'F', sizeof b.Text.Font_Name);
  const JsDimAttr cut = Attr(CdBlnStyGetAttr, b);
  EXPECT_EQ(std::string(cut.qtySymbol), std::string(7, 'S'));
  EXPECT_EQ(std::string(cut.fontName), std::string(36, 'F'));
  EXPECT_EQ(std::string(cut.fontName2), std::string(36, 'F'));
  // The same rule in the other direction, where the texts of the attribute record are the ones
  // without a terminator.
  JsDimAttr full = StandardDefaults();
  std::memset(full.qtySymbol, 'T', sizeof full.qtySymbol);
  std::memset(full.fontName2, 'G', sizeof full.fontName2);
  YsBlnSty back{};
  ASSERT_EQ(CdBlnStyFromAttr(full, back), 0);
  EXPECT_EQ(std::string(back.Quantity_Symbol), std::string(7, 'T'));
  // The balloon keeps no second font, so the cut of fontName2 is checked through the leader note.
  YsLabelSty label{};
  ASSERT_EQ(CdLabelStyFromAttr(full, label), 0);
  EXPECT_EQ(std::string(label.Text.Font_Name2), std::string(36, 'G'));

  const JsDimAttr t = Attr(CdDtmTStyGetAttr, DatumT());
  EXPECT_EQ(t.dtmPntSize, 0.5);
  EXPECT_EQ(t.dtmPntColor, 11);
  EXPECT_EQ(t.symSize, 6.0);
  EXPECT_EQ(t.dtmtNoFit, 0);
  EXPECT_EQ(t.dtmtHatSpace, 2.5);
  EXPECT_EQ(t.dtmtHatAng, 45.0);
  YsDtmTSty noFit = DatumT();
  // The flag is turned round in both directions, so a style that does not fit gives 1 in the
  // record and 0 again in the style made from it.
  noFit.DatumT_Size_Fit = 0;
  const JsDimAttr n = Attr(CdDtmTStyGetAttr, noFit);
  EXPECT_EQ(n.dtmtNoFit, 1);
  YsDtmTSty fitBack{};
  ASSERT_EQ(CdDtmTStyFromAttr(n, fitBack), 0);
  EXPECT_EQ(fitBack.DatumT_Size_Fit, 0);

  const JsDimAttr f = Attr(CdFCSStyGetAttr, Frame());
  EXPECT_EQ(f.allAround, 1);
  EXPECT_EQ(f.compSymbol, 1);
  EXPECT_EQ(f.enableTol2, 1);
  // The frame's vertical alignment uses the same record field as the text alignment of the leader
  // note.
  EXPECT_EQ(f.txtAlign, 2);
}

TEST_F(AnnoSty, CentreLinesTakeTheHiddenLinesOnRequestAndTheirFlags) {
  const YsCLCMSty r = CenterLine();
  JsDimAttr shown, hidden;
  // The last argument chooses which set of line values fills the record: 0 takes the shown lines
  // and 1 the hidden ones. Layer, colour and size change together.
  CdCLCMStyGetAttr(r, shown, 0);
  CdCLCMStyGetAttr(r, hidden, 1);
  EXPECT_EQ(shown.layer, 12);
  EXPECT_EQ(shown.dimLnColor, 5);
  EXPECT_EQ(shown.extLnColor, 5);
  EXPECT_EQ(shown.dimLnSize, 2);
  EXPECT_EQ(shown.extLnSize, 2);
  EXPECT_EQ(hidden.layer, 14);
  EXPECT_EQ(hidden.dimLnColor, 6);
  EXPECT_EQ(hidden.extLnColor, 6);
  EXPECT_EQ(hidden.dimLnSize, 1);
  EXPECT_EQ(shown.cenMarkType, 2);
  EXPECT_EQ(shown.cenMarkSize, 2.5);
  EXPECT_EQ(shown.scale, 0.5);
  EXPECT_EQ(shown.gapLen, 1.5);
  // The overrun holds the extension length of the centre line.
  EXPECT_EQ(shown.overrun, 3.25);
  // The two flags share one number: the extension is bit 1 and the missing centre mark bit 2, so
  // both together give 3. With NoCenMark cleared below, 1 remains.
  EXPECT_EQ(shown.clFlags, 3);
  EXPECT_EQ(shown.styleId, 7);
  YsCLCMSty only = r;
  only.NoCenMark = 0;
  JsDimAttr ext;
  CdCLCMStyGetAttr(only, ext, 0);
  EXPECT_EQ(ext.clFlags, 1);
  // Back: the hidden lines as the shown ones, the flags from their bits.
  YsCLCMSty back;
  // The record was made from the hidden lines and holds one set of values only. The style made
  // from it thus has colour 6 and size 1 in both places, and the shown colour 5 and size 2 are
  // gone.
  ASSERT_EQ(CdCLCMStyFromAttr(hidden, back), 0);
  EXPECT_EQ(back.CenMark_Lin_Color, 6);
  EXPECT_EQ(back.Hidden_Color, 6);
  EXPECT_EQ(back.CenLin_Size, 1);
  EXPECT_EQ(back.Hidden_Size, 1);
  EXPECT_EQ(back.Layer, -1);
  // The hidden layer becomes 0, unlike the layer itself, which becomes -1.
  EXPECT_EQ(back.Hidden_Layer, 0);
  EXPECT_EQ(back.NoCenMark, 1);
  EXPECT_EQ(back.Extension_Flag, 1);
  EXPECT_EQ(back.Center_Mark_Type, 2);
  EXPECT_EQ(back.CenLin_ELen, 3.25);
  EXPECT_EQ(back.Base_Standard, 2);
  // The same style is filled a second time, so NoCenMark has to be set back to 0 and not merely
  // left alone when its bit is missing.
  ASSERT_EQ(CdCLCMStyFromAttr(ext, back), 0);
  EXPECT_EQ(back.NoCenMark, 0);
  EXPECT_EQ(back.Extension_Flag, 1);
}

TEST_F(AnnoSty, TheIntersectionColourIsOneByte) {
  JsDimAttr a = StandardDefaults();
  // The record's colour is wider than the style's single byte, so 300 arrives as 300 - 256 = 44. A
  // colour that fits, such as 250, passes unchanged from style to record.
  a.dimLnColor = 300;
  YsIntSecSty r;
  ASSERT_EQ(CdIntSecStyFromAttr(a, r), 0);
  EXPECT_EQ(r.Dim_Ln_Color, 44);
  EXPECT_EQ(Attr(CdIntSecStyGetAttr, Intersection()).dimLnColor, 250);
  // A description survives a write and a read.
  EXPECT_STREQ(RoundTrip(CdIntSecStyWrite, CdIntSecStyElemRead, Intersection(), 0).Description, "desc");
}

TEST_F(AnnoSty, AFullTypeCannotMakeAStyleAndSaysSo) {
  // The function must be in place before the conversions run, since their messages are collected
  // through it.
  Base::instance()->setFunction(kStyFnAsk, Show);
  const JsDimAttr a = StandardDefaults();
  // Each call tries to make a style while its own table has no free id. The pair holds the status
  // of the attempt and whether the output style was left cleared, so the caller does not get a
  // half-made style.
  const std::pair<int, bool> made[] = {
      FromFullType(YgStyMgr.label, CdLabelStyFromAttr, a),  FromFullType(YgStyMgr.bln, CdBlnStyFromAttr, a),
      FromFullType(YgStyMgr.dtmF, CdDtmFStyFromAttr, a),    FromFullType(YgStyMgr.dtmT, CdDtmTStyFromAttr, a),
      FromFullType(YgStyMgr.fcs, CdFCSStyFromAttr, a),      FromFullType(YgStyMgr.clcm, CdCLCMStyFromAttr, a),
      FromFullType(YgStyMgr.intSec, CdIntSecStyFromAttr, a)};
  for (const auto& [st, cleared] : made) {
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(cleared);
  }
  const std::string message = std::string(JkMsg(JkDbMsgID(), kStyMsgNoFreeId)) + "|1";
  // Seven types give exactly seven equal messages; a type that fails without a message or reports
  // twice breaks the comparison.
  EXPECT_EQ(gShown, std::vector<std::string>(7, message));
}

}  // namespace
