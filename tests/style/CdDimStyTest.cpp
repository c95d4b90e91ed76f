// The dimension styles: their elements in both forms with the defaults and
// old-file rules of the shared blocks, storing what is read, and the
// conversions to and from the dimension attribute record.
#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "DbLogged.h"
#include "TestOut.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "startup/DbInit.h"
#include "style/CdDftStd.h"
#include "style/CdDimSty.h"
#include "style/CdStyId.h"
#include "style/CdStyXml.h"
#include "StyElemTest.h"

namespace {

using namespace StyTest;
using Halvern::Tarvo::Ap::Base;

// The tests below count on the active standard's base being 2: conversions in either direction
// show it as dwgStd or Base_Standard, unless a test changes YgStyMgr.activeStd itself.
class DimSty : public Fixture {};

// Written gives the attribute names of one element in document order, so comparing it with a
// vector checks the order as well as the set. The size checks reach the types whose names are not
// spelled out.
TEST_F(DimSty, EachElementCarriesItsAttributes) {
  const struct {
    const char* name;
    std::function<void(StyXmlWriter&, int)> write;
    // Number of attributes in the full form. The short form is checked against this number less 4,
    // for example 79 and 75 for the linear style, so adding an attribute to a writer means raising
    // its number here.
    size_t full;
  } types[] = {
      {"linear", Of(CdLnrStyWrite), 79},
      {"angular", Of(CdAngStyWrite), 71},
      {"diameter and radius", Of(CdDiaRadStyWrite), 80},
      {"arc length", Of(CdArcStyWrite), 73},
      {"chamfer", Of(CdChmfStyWrite), 77},
      {"hole callout", Of(CdHLCallStyWrite), 69},
      {"ordinate", Of(CdOrdStyWrite), 76},
  };
  for (const auto& t : types) {
    EXPECT_EQ(Written([&](StyXmlWriter& w) { t.write(w, 1); }).size(), t.full) << t.name;
    // The short form has no ids: ID, Create_Time, Ref_Num, Text_ID.
    EXPECT_EQ(Written([&](StyXmlWriter& w) { t.write(w, 0); }).size(), t.full - 4) << t.name;
  }
  // The full form in its exact order, 79 names to match the count above. An attribute added to the
  // linear writer has to be inserted here at the place where it is written.
  const std::vector<std::string> linear = {"Style_Name",
                                           "Default",
                                           "Base_Standard",
                                           "Config_Version",
                                           "ID",
                                           "Create_Time",
                                           "Ref_Num",
                                           "Zero_Supp",
                                           "Text_Pos",
                                           "Leader_Type",
                                           "Layer",
                                           "Show_Unit",
                                           "Scale",
                                           "Bent_Leader",
                                           "Bent_Length",
                                           "Above_DimLin",
                                           "DimLin_Len",
                                           "Prefix",
                                           "Suffix",
                                           "Precision",
                                           "DimLin_Flip",
                                           "DimLin_Force",
                                           "Linear_Scale",
                                           "Def_Space_Flag",
                                           "BaseLn_Spcing",
                                           "Leader_Align",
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
                                           "Font_Type",
                                           "Use_Same_Trm",
                                           "Ext_Ln_Type",
                                           "Ext_Ln_Size",
                                           "Ext_Ln_Color",
                                           "Ext_Ln_Angle",
                                           "Dim_Ln_Type",
                                           "Dim_Ln_Size",
                                           "Dim_Ln_Color",
                                           "Supp_Ln_1",
                                           "Supp_Ln_2",
                                           "Trm_Type_1",
                                           "Trm_Type_2",
                                           "Supp_Trm_1",
                                           "Supp_Trm_2",
                                           "Trm_Size_1",
                                           "Trm_Size_2",
                                           "Break_Len",
                                           "Overrun",
                                           "Supp_OD_Line",
                                           "Tol_Type",
                                           "Tol_Zone_Fmt",
                                           "Tol_Fit_Fmt",
                                           "Tol_Plus",
                                           "Tol_Minus",
                                           "Inspect",
                                           "Tol_Prec",
                                           "Tol_Zero_Supp",
                                           "Tol_Zero",
                                           "Tol_Text_HScale",
                                           "Alt_Flag",
                                           "Alt_Show_Unit",
                                           "Alt_Pos",
                                           "Alt_Unit",
                                           "Alt_Fac",
                                           "Alt_Prec",
                                           "Alt_Tol_Prec",
                                           "Alt_Zero_Supp",
                                           "Alt_Suffix",
                                           "Description"};
  YsDimLnrSty l{};
  EXPECT_EQ(Written([&](StyXmlWriter& w) { CdLnrStyWrite(l, w, 1); }), linear);
  // The short form this time, 65 names, which is 69 less the 4 ids. The callout has a single
  // Trm_Type, Supp_Trm and Trm_Size, and has no Supp_Ln, Alt_Pos, Alt_Suffix or Use_Same_Trm; the
  // read-back test further down depends on those gaps.
  const std::vector<std::string> hole = {"Style_Name",
                                         "Default",
                                         "Base_Standard",
                                         "Config_Version",
                                         "Zero_Supp",
                                         "Text_Pos",
                                         "Layer",
                                         "Show_Unit",
                                         "Scale",
                                         "Bent_Leader",
                                         "Bent_Length",
                                         "Above_DimLin",
                                         "DimLin_Len",
                                         "Prefix",
                                         "Suffix",
                                         "Precision",
                                         "Ang_Precision",
                                         "Show_Center_Mark",
                                         "Center_Mark_Type",
                                         "Center_Mark_Size",
                                         "Leader_Align",
                                         "DimLin_Force",
                                         "Text_Name",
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
                                         "Font_Type",
                                         "Ext_Ln_Type",
                                         "Ext_Ln_Size",
                                         "Ext_Ln_Color",
                                         "Dim_Ln_Type",
                                         "Dim_Ln_Size",
                                         "Dim_Ln_Color",
                                         "Trm_Type",
                                         "Supp_Trm",
                                         "Trm_Size",
                                         "Break_Len",
                                         "Overrun",
                                         "Tol_Type",
                                         "Tol_Zone_Fmt",
                                         "Tol_Fit_Fmt",
                                         "Tol_Plus",
                                         "Tol_Minus",
                                         "Inspect",
                                         "Tol_Prec",
                                         "Tol_Zero_Supp",
                                         "Tol_Zero",
                                         "Tol_Text_HScale",
                                         "Tol_From_Part",
                                         "Alt_Flag",
                                         "Alt_Show_Unit",
                                         "Alt_Unit",
                                         "Alt_Fac",
                                         "Alt_Prec",
                                         "Alt_Tol_Prec",
                                         "Alt_Zero_Supp",
                                         "Description"};
  YsDimHLCallSty h{};
  EXPECT_EQ(Written([&](StyXmlWriter& w) { CdHLCallStyWrite(h, w, 0); }), hole);
}

// An empty element is read, so every value seen here comes from the reader's own defaults. Most
// are 0; the version, the font type and the two tolerance formats are 1, and the layer and the
// text id are -1.
TEST_F(DimSty, AMissingAttributeReadsAsZeroOrItsDefault) {
  int nameMsg = 0;
  const YsDimLnrSty r = ReadElem(CdLnrStyElemRead, "<Linear_Style/>", 1, &nameMsg);
  EXPECT_EQ(r.Config_Version, 1);
  EXPECT_EQ(r.Text.Font_Type, 1);
  EXPECT_EQ(r.Tol_Zone_Fmt, 1);
  EXPECT_EQ(r.Tol_Fit_Fmt, 1);
  // A missing layer or text id must not read as 0 like the other numbers: -1 is what the input
  // functions and the conversions below also give for no layer, and what input gives for a text
  // reference it cannot settle.
  EXPECT_EQ(r.Layer, -1);
  EXPECT_EQ(r.Text.Text_ID, -1);
  EXPECT_EQ(nameMsg, -1);
  EXPECT_EQ(r.Precision, 0);
  EXPECT_EQ(r.Scale, 0.0);
  EXPECT_EQ(r.ID, 0);
  // The types without the tolerance formats have no such fields to set.
  EXPECT_EQ(ReadElem(CdAngStyElemRead, "<Angle_Style/>", 0).Config_Version, 1);
  // Name_ID is handed back through the last argument, not in the record: -1 when the attribute is
  // missing, as above, and its number when it is there.
  EXPECT_EQ(ReadElem(CdLnrStyElemRead, "<Linear_Style Name_ID=\"1785\"/>", 0, &nameMsg).Layer, -1);
  EXPECT_EQ(nameMsg, 1785);
}

TEST_F(DimSty, SuppressedTerminatorsOfOldFilesReadAsNone) {
  const std::string text = "<Linear_Style Trm_Type_1=\"4\" Supp_Trm_1=\"1\" Trm_Type_2=\"5\" Supp_Trm_2=\"0\"/>";
  // The reader takes the file version from the global manager, not from the element, so it has to
  // be set before the read. At version 2 a suppressed terminator is folded into its type: type 4
  // with suppression 1 becomes type 0 with suppression 0, while type 5 with suppression 0 stays 5.
  YgStyMgr.version = 2;
  YsDimLnrSty r = ReadElem(CdLnrStyElemRead, text, 0);
  EXPECT_EQ(r.Trm_Type_1, 0);
  EXPECT_EQ(r.Supp_Trm_1, 0);
  EXPECT_EQ(r.Trm_Type_2, 5);
  // The callout's single terminator follows the same rule, and a suppression of 2 counts as
  // suppressed just as 1 does.
  const YsDimHLCallSty h = ReadElem(CdHLCallStyElemRead, "<HoleCall_Style Trm_Type=\"4\" Supp_Trm=\"2\"/>", 0);
  EXPECT_EQ(h.Trm_Type_1, 0);
  EXPECT_EQ(h.Supp_Trm_1, 0);
  // The same text under version 3 keeps type and suppression apart, so a suppressed terminator
  // still remembers that it was a 4.
  YgStyMgr.version = 3;
  r = ReadElem(CdLnrStyElemRead, text, 0);
  EXPECT_EQ(r.Trm_Type_1, 4);
  EXPECT_EQ(r.Supp_Trm_1, 1);
}

TEST_F(DimSty, BytesAreWrittenUnsignedAndRealsWithSixDecimals) {
  YsDimLnrSty r{};
  r.Ext_Ln_Type = 255;
  // Less than half of the last written decimal, so it is printed as 0.000000 and the value is lost
  // on the way back. 2.25 needs two decimals and survives exactly.
  r.Break_Len = 0.0000004;
  r.Scale = 2.25;
  const YsDimLnrSty back = RoundTrip(CdLnrStyWrite, CdLnrStyElemRead, r, 0);
  EXPECT_EQ(back.Ext_Ln_Type, 255);
  EXPECT_EQ(back.Break_Len, 0.0);
  EXPECT_EQ(back.Scale, 2.25);
  // The round trip alone would not catch a byte written signed: -1 stored back into an unsigned
  // byte is 255 again. So the written text itself is looked at as well.
  Doc doc;
  {
    StyXmlWriter w(doc);
    CdLnrStyWrite(r, w, 0);
  }
  // last_node picks the style element even if another node, such as an XML declaration, stands
  // before it in the document.
  EXPECT_STREQ(doc.last_node()->first_attribute("Ext_Ln_Type")->value(), "255");
  EXPECT_STREQ(doc.last_node()->first_attribute("Break_Len")->value(), "0.000000");
}

// A linear style with a value in every field the element carries.
YsDimLnrSty FullLinear() {
  YsDimLnrSty r;
  // The record is declared without an initializer and later compared with memcmp, so it must be
  // cleared first. Otherwise padding, unset fields and the bytes after the end of each string
  // would hold stray values and the comparison would fail at random.
  CdStyRecClear(r);
  r.ID = 7;
  r.Create_Time = 99;
  r.Base_Standard = 2;
  r.Precision = 3;
  // The reference count travels in the full form but not in the short one; the short-form file
  // test below relies on this 2 being dropped.
  r.Ref_Num = 2;
  std::strcpy(r.Style_Name, "Lin");
  r.Ext_Ln_Color = 4;
  r.Dim_Ln_Color = 5;
  r.Trm_Type_1 = 6;
  r.Trm_Type_2 = 7;
  r.Supp_Ln_1 = 1;
  r.Supp_Trm_2 = 1;
  r.Use_Same_Trm = 1;
  r.Ext_Ln_Size = 2;
  r.Dim_Ln_Type = 3;
  r.Break_Len = 1.5;
  r.Trm_Size_2 = 2.5;
  // Id and name are both set, so that the two forms can be told apart: the full form brings back
  // the 3, the short form brings back the name and leaves the id at -1.
  r.Text.Text_ID = 3;
  std::strcpy(r.Text.Text_Name, "Notes");
  std::strcpy(r.Text.Font_Name, "Mono");
  r.Text.Text_Color = 9;
  r.Text.Hor_Align = 2;
  r.Text.Char_Height = 3.5;
  r.Text.Font_Type = 2;
  std::strcpy(r.Prefix, "R");
  std::strcpy(r.Suffix, "mm");
  r.Show_Unit = 1;
  r.Leader_Align = 3;
  r.Zero_Supp = 2;
  r.Text_Pos = 5;
  r.Layer = 12;
  r.Config_Version = 2;
  r.Scale = 0.5;
  r.DimLin_Len = 8.0;
  std::strcpy(r.Description, "desc");
  r.Tol_Type = 8;
  r.Inspect = 1;
  std::strcpy(r.Tol_Plus, "+0.1");
  r.Tol_Zone_Fmt = 3;
  r.Tol_Text_HScale = 0.7;
  r.Alt_Show_Unit = 1;
  r.Alt_Pos = 2;
  r.Alt_Unit = 4;
  std::strcpy(r.Alt_Suffix, "in");
  r.Alt_Fac = 25.4;
  r.Default = 1;
  r.Bent_Leader = 1;
  r.DimLin_Flip = 1;
  r.Def_Space_Flag = 1;
  r.Leader_Type = 2;
  r.Bent_Length = 4.0;
  r.Linear_Scale = 1.25;
  r.BaseLn_Spcing = 6.5;
  r.Ext_Ln_Angle = 30.0;
  return r;
}

TEST_F(DimSty, AStyleReadsBackFromItsOwnElement) {
  const YsDimLnrSty r = FullLinear();
  const YsDimLnrSty full = RoundTrip(CdLnrStyWrite, CdLnrStyElemRead, r, 1);
  // The comparison covers the whole record, so a field added to the style and missed by either the
  // writer or the reader shows up here once FullLinear gives it a value other than 0.
  EXPECT_EQ(std::memcmp(&full, &r, sizeof r), 0);
  // The short form has no ids: those stay at their zero or -1.
  YsDimLnrSty expect = r;
  expect.ID = 0;
  expect.Create_Time = 0;
  expect.Ref_Num = 0;
  expect.Text.Text_ID = -1;
  expect.Layer = -1;  // no target with a layer 12
  // Text_Name is still expected to be Notes although the id is -1. Reading an element keeps the
  // name as it stands; looking it up is left to CdLnrStyInp, which has its own test below.
  const YsDimLnrSty shortForm = RoundTrip(CdLnrStyWrite, CdLnrStyElemRead, r, 0);
  EXPECT_EQ(std::memcmp(&shortForm, &expect, sizeof r), 0);
}

// The record shares fields with the other dimension types, and the callout's element leaves some
// of them out. Each of those is given a nonzero value here, so that a zero read back proves it was
// not written.
TEST_F(DimSty, AHoleCalloutKeepsOnlyWhatItsElementCarries) {
  YsDimHLCallSty r{};
  r.ID = 3;
  r.Trm_Type_1 = 4;
  r.Trm_Type_2 = 5;
  r.Supp_Ln_1 = 1;
  r.Supp_Ln_2 = 1;
  r.Supp_OD_Line = 1;
  r.Use_Same_Trm = 1;
  r.Trm_Size_1 = 2.0;
  r.Trm_Size_2 = 3.0;
  r.Alt_Pos = 2;
  std::strcpy(r.Alt_Suffix, "in");
  r.Tol_From_Part = 1;
  r.Center_Mark_Size = 1.5;
  r.Ang_Precision = 4;
  const YsDimHLCallSty back = RoundTrip(CdHLCallStyWrite, CdHLCallStyElemRead, r, 1);
  // The first terminator travels under the names Trm_Type and Trm_Size, without a number, and must
  // land in the fields of terminator 1.
  EXPECT_EQ(back.Trm_Type_1, 4);
  EXPECT_EQ(back.Trm_Size_1, 2.0);
  EXPECT_EQ(back.Tol_From_Part, 1);
  EXPECT_EQ(back.Center_Mark_Size, 1.5);
  EXPECT_EQ(back.Ang_Precision, 4);
  // A braced list in a range for needs one element type, hence the casts to int for the fields of
  // another type.
  for (int v :
       {back.Trm_Type_2, back.Supp_Ln_1, back.Supp_Ln_2, back.Supp_OD_Line, int(back.Use_Same_Trm), int(back.Alt_Pos)})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(back.Trm_Size_2, 0.0);
  EXPECT_STREQ(back.Alt_Suffix, "");
}

TEST_F(DimSty, TheChamferTakesItsFontTypeFromTheReference) {
  // Where a row has a Font_Type attribute, it is the opposite of the expected result: "0" gives 1
  // and "1" gives 0. A reader that merely copied the attribute would fail. The second row shows
  // that the reference alone is enough.
  const struct {
    const char* attrs;
    int full;
    int fontType;
  } cases[] = {{"Text_Name=\"Notes\" Font_Type=\"0\"", 0, 1},
               {"Text_Name=\":-1\"", 0, 1},
               {"Text_Name=\":0\" Font_Type=\"1\"", 0, 0},
               {"Text_Name=\"Notes\" Text_ID=\"4\" Font_Type=\"1\"", 1, 0}};
  for (const auto& c : cases) {
    const YsDimChmfSty r = ReadElem(CdChmfStyElemRead, std::string("<Chamfer_Style ") + c.attrs + "/>", c.full);
    EXPECT_EQ(r.Text.Font_Type, c.fontType) << c.attrs;
  }
}

TEST_F(DimSty, InputSettlesTheTextReferenceAndStores) {
  // The reader stamps this global into the state of each style it stores, which is checked on slot
  // 0 below.
  YgStyLoadInLocalFlg = kStyUsed;
  // names is filled by the calls, style name to the id it got. textNames is the input side: the
  // text styles already read, here Notes under id 12. Text styles therefore have to be read before
  // the dimension styles that refer to them.
  CdStyNameMap names, textNames{{"Notes", 12}};
  int counter = 0;
  const std::string text =
      "<Root><Linear_Style Style_Name=\"A\" Text_Name=\"Notes\"/>"
      "<Linear_Style Style_Name=\"B\" Text_Name=\"\" Text_ID=\"5\" ID=\"9\"/>"
      "<Linear_Style Style_Name=\"C\" Text_Name=\"Gone\" ID=\"10\"/></Root>";
  Doc doc;
  ASSERT_EQ(CdStyXmlFromMem(doc, text.c_str()), 0);
  StyXmlReader r(doc);
  ASSERT_TRUE(r.enterElement("Root"));
  ASSERT_TRUE(r.enterElement("Linear_Style"));
  // The first element is read as the short form and gets the free id 1. The next two are read as
  // the full form and keep their own ids 9 and 10, landing in slots 8 and 9, since slot is id less
  // 1.
  EXPECT_EQ(CdLnrStyInp(r, 0, counter, names, textNames, nullptr), 0);
  // The input function leaves the reader on the element it has read, so the caller moves on with
  // nextSibling and must not leave the element first.
  ASSERT_TRUE(r.nextSibling("Linear_Style"));
  EXPECT_EQ(CdLnrStyInp(r, 1, counter, names, textNames, nullptr), 0);
  ASSERT_TRUE(r.nextSibling("Linear_Style"));
  EXPECT_EQ(CdLnrStyInp(r, 1, counter, names, textNames, nullptr), 0);
  EXPECT_EQ(names, (CdStyNameMap{{"A", 1}, {"B", 9}, {"C", 10}}));
  // The name decides, not the id: Notes is found in textNames and gives 12. The second style shows
  // the reverse, where its Text_ID of 5 is dropped because no name comes with it.
  EXPECT_EQ(YgStyMgr.lnr[0].Text.Text_ID, 12);
  EXPECT_EQ(YgStyMgr.lnr[0].state, kStyUsed);
  EXPECT_EQ(YgStyMgr.lnr[8].Text.Text_ID, -1);  // an id without a name
  EXPECT_EQ(YgStyMgr.lnr[9].Text.Text_ID, -1);  // a name not read
  // A name that cannot be found is cleared along with the id, so no half-valid reference stays in
  // the store.
  EXPECT_STREQ(YgStyMgr.lnr[9].Text.Text_Name, "");
}

// This follows a reference through a whole file: id 41 becomes the name Wide when written, the
// name becomes id 2 when the styles are read in order, and the standard then has to point at 2.
TEST_F(DimSty, AShortFormFileGivesItsStandardsTheIdsItsStylesGot) {
  // Styles written with ids 40 and 41 and a standard naming them.
  YsDimLnrSty a = FullLinear(), b = FullLinear();
  a.ID = 40;
  b.ID = 41;
  std::strcpy(a.Style_Name, "Narrow");
  std::strcpy(b.Style_Name, "Wide");
  Doc out;
  {
    StyXmlWriter w(out);
    w.beginElement("Style");
    w.beginElement("LinearStyle");
    CdLnrStyWrite(a, w, 0);
    CdLnrStyWrite(b, w, 0);
    w.endElement();
    YgStyMgr.lnr[40] = b;  // the short form names the referenced style
    YsDftStd s{};
    std::strcpy(s.Standard_Name, "Shop");
    // Index 6 is the linear reference. The style readers below must fill the map at the same
    // index, names[6], or the standard would not find its style.
    s.refs[6] = 41;
    w.beginElement("Standard");
    CdStandardWrite(s, w, 0);
    w.endElement();
    w.endElement();
  }
  int length = 0;
  char* block = nullptr;
  ASSERT_EQ(CdStyXmlToMem(out, &length, &block), 0);
  // The printed file is also left in the test output directory, under style-seeds. Nothing in this
  // test reads it back; the check goes on with the block in memory.
  const std::filesystem::path seeds = std::filesystem::path(TarvoTestOutDir()) / "style-seeds";
  std::filesystem::create_directories(seeds);
  std::ofstream(seeds / "short-form-file.xml", std::ios::binary) << block;
  Doc in;
  ASSERT_EQ(CdStyXmlFromMem(in, block), 0);
  // The document is still read after this, so nothing in it may point into the freed block.
  JkMemFree(&block);
  // The working set still holds Wide in slot 40 from the writing half. It is emptied so that the
  // ids checked below can come only from reading the file.
  Clear(YgStyMgr);
  StyXmlReader r(in);
  ASSERT_TRUE(r.enterElement("Style"));
  ASSERT_TRUE(r.enterElement("LinearStyle"));
  ASSERT_TRUE(r.enterElement("Linear_Style"));
  // One map of names per reference index. The styles fill it first and the standard looks its
  // references up in it, so the standard has to be read last.
  CdStdNameMaps names;
  CdStyNameMap textNames;
  // Starting at 1, the counter numbers the styles in file order whatever ids they had: Narrow gets
  // 1 and Wide gets 2.
  int counter = 1;
  do ASSERT_EQ(CdLnrStyInp(r, 0, counter, names[6], textNames, nullptr), 0);
  while (r.nextSibling("Linear_Style"));
  // Two steps up are needed, from Linear_Style to LinearStyle and from there to Style, because
  // Standard is a child of Style.
  r.leaveElement();
  r.leaveElement();
  ASSERT_TRUE(r.enterElement("Standard"));
  ASSERT_TRUE(r.enterElement(kStdElem));
  int stdCounter = 1;
  ASSERT_EQ(CdStandardInp(r, 0, stdCounter, names, nullptr), 0);
  EXPECT_STREQ(YgStyMgr.lnr[0].Style_Name, "Narrow");
  EXPECT_STREQ(YgStyMgr.lnr[1].Style_Name, "Wide");
  EXPECT_EQ(YgStyMgr.std[0].refs[6], 2);
  // FullLinear set the count to 2, but the short form does not carry it. The 1 comes from the
  // standard being bound to the style when it was read.
  EXPECT_EQ(YgStyMgr.lnr[1].Ref_Num, 1);
}

// The attribute record of a linear style, after converting it.
JsDimAttr Attr(const YsDimLnrSty& r) {
  JsDimAttr a;
  // The record is filled with a junk pattern, so a field that the conversion leaves unset shows up
  // as junk rather than as a plausible 0.
  std::memset(&a, 0x77, sizeof a);
  CdLnrStyGetAttr(r, a);
  return a;
}

TEST_F(DimSty, LinearTextPlacementGoesAndComesBackByTheTable) {
  // The way there and back is not one to one. Codes 3 and 4 both give mode 1 with flag 0, and the
  // bent leader alone decides between them on the way back, so 4 without a bent leader returns as
  // 3. Code 5 without one returns as 2, and 0 and -3 behave as 1.
  const struct {
    int pos, bent;
    int mode, flag;  // of the attribute record
    int back;        // the placement made back from it
  } cases[] = {{0, 0, 2, 0, 1}, {-3, 0, 2, 0, 1}, {1, 0, 2, 0, 1}, {2, 0, 2, 1, 2}, {3, 0, 1, 0, 3},
               {3, 1, 1, 0, 4}, {4, 0, 1, 0, 3},  {4, 1, 1, 0, 4}, {5, 1, 1, 1, 5}, {5, 0, 1, 1, 2},
               {6, 0, 5, 0, 6}, {7, 0, 1, 0, 3},  {2, 1, 2, 1, 2}};
  for (const auto& c : cases) {
    YsDimLnrSty r{};
    r.Text_Pos = c.pos;
    // The bent leader is stored beside the placement in the attribute record, which is why the way
    // back can use it to choose between codes.
    r.Bent_Leader = static_cast<uint8_t>(c.bent);
    const JsDimAttr a = Attr(r);
    EXPECT_EQ(a.txtPosMode, c.mode) << c.pos << "/" << c.bent;
    EXPECT_EQ(a.txtOffset, c.flag) << c.pos << "/" << c.bent;
    YsDimLnrSty back{};
    ASSERT_EQ(CdLnrStyFromAttr(a, back), 0);
    EXPECT_EQ(back.Text_Pos, c.back) << c.pos << "/" << c.bent;
  }
}

TEST_F(DimSty, ToleranceKindsGoAndComeBackByType) {
  struct Row {
    int tolType, inspect;
    // Types 5, 6 and 7 share kind 1 and are told apart by a marker each: the frame set to 1,
    // reference, or tolType7. A code with no kind of its own, such as 12, gets kind 1 with no
    // marker and comes back as 1.
    int kind, frame, type6, type7;  // of the attribute record
    // Inspection also lives in the frame field, as 2. Type 5 already uses that field as 1, so type
    // 5 with inspection on comes back with it off, while type 3 keeps it.
    int back, inspectBack;
  };
  // Linear (codes 8 and 9 kept).
  const Row linear[] = {{0, 0, 0, 0, 0, 0, 0, 0}, {4, 0, 4, 0, 0, 0, 4, 0}, {5, 1, 1, 1, 0, 0, 5, 0},
                        {6, 0, 1, 0, 1, 0, 6, 0}, {7, 0, 1, 0, 0, 1, 7, 0}, {8, 0, 5, 0, 0, 0, 8, 0},
                        {9, 0, 6, 0, 0, 0, 9, 0}, {3, 1, 3, 2, 0, 0, 3, 1}, {12, 0, 1, 0, 0, 0, 1, 0}};
  for (const Row& c : linear) {
    YsDimLnrSty r{};
    r.Tol_Type = static_cast<uint8_t>(c.tolType);
    r.Inspect = static_cast<uint8_t>(c.inspect);
    const JsDimAttr a = Attr(r);
    EXPECT_EQ(a.tolType, c.kind) << c.tolType;
    EXPECT_EQ(a.tolFrame, c.frame) << c.tolType;
    EXPECT_EQ(a.reference, c.type6) << c.tolType;
    EXPECT_EQ(a.tolType7, c.type7) << c.tolType;
    YsDimLnrSty back{};
    ASSERT_EQ(CdLnrStyFromAttr(a, back), 0);
    EXPECT_EQ(back.Tol_Type, c.back) << c.tolType;
    EXPECT_EQ(back.Inspect, c.inspectBack) << c.tolType;
  }
  // Angular, arc length and chamfer: no codes 8 and 9.
  for (int tol : {8, 9}) {
    // For these types 8 and 9 fall to kind 1, as 12 does for the linear style, and where the way
    // back is checked they return as 1. The linear style maps them to kinds 5 and 6 instead.
    YsDimAngSty g{};
    g.Tol_Type = static_cast<uint8_t>(tol);
    YsDimArcLSty l{};
    l.Tol_Type = static_cast<uint8_t>(tol);
    YsDimChmfSty c{};
    c.Tol_Type = static_cast<uint8_t>(tol);
    JsDimAttr a{};
    CdAngStyGetAttr(g, a);
    EXPECT_EQ(a.tolType, 1);
    YsDimAngSty gb{};
    ASSERT_EQ(CdAngStyFromAttr(a, gb), 0);
    EXPECT_EQ(gb.Tol_Type, 1);
    CdArcStyGetAttr(l, a);
    EXPECT_EQ(a.tolType, 1);
    CdChmfStyGetAttr(c, a);
    EXPECT_EQ(a.tolType, 1);
    YsDimChmfSty cb{};
    ASSERT_EQ(CdChmfStyFromAttr(a, cb), 0);
    EXPECT_EQ(cb.Tol_Type, 1);
  }
}

TEST_F(DimSty, LinearFieldsTravelBothWaysOverTheStandardsDefaults) {
  const YsDimLnrSty r = FullLinear();
  const JsDimAttr a = Attr(r);
  EXPECT_EQ(a.dwgStd, 2);  // the defaults of the active standard's base
  EXPECT_EQ(a.styleId, 7);
  EXPECT_EQ(a.layer, 12);
  EXPECT_EQ(a.precision, 3);
  EXPECT_STREQ(a.prefix, "R");
  EXPECT_STREQ(a.fontName, "Mono");
  // The one font name of the style goes to both names of the record. The way back fills the first
  // alone and leaves Font_Name2 empty, as checked below.
  EXPECT_STREQ(a.fontName2, "Mono");
  // Show_Unit and Alt_Show_Unit are both 1 and share this field, giving 3; the way back takes them
  // apart into two switches again.
  EXPECT_EQ(a.unitShow, 3);
  EXPECT_EQ(a.diaPre, 0);
  EXPECT_EQ(a.radPre, 0);
  EXPECT_EQ(a.extLnAngle, 30.0);
  EXPECT_EQ(a.baselnSpacing, 6.5);
  EXPECT_EQ(a.leaderType, 2);
  EXPECT_EQ(a.altFac, 25.4);
  EXPECT_STREQ(a.altSuffix, "in");
  EXPECT_EQ(a.tolZoneFmt, 3);
  EXPECT_EQ(a.charHgt, 3.5);
  EXPECT_EQ(a.txtColor, 9);
  EXPECT_EQ(a.gapLen, 1.5);
  EXPECT_EQ(a.sameTrm, 1);
  EXPECT_EQ(a.suppTrm2, 1);
  YsDimLnrSty back;
  // With junk in the record beforehand, the zeros and empty strings below prove that
  // CdLnrStyFromAttr sets those fields itself.
  std::memset(&back, 0x66, sizeof back);
  ASSERT_EQ(CdLnrStyFromAttr(a, back), 0);
  EXPECT_EQ(back.ID, 1);  // the lowest free id, not the attribute record's style
  EXPECT_EQ(back.Layer, -1);
  EXPECT_EQ(back.Base_Standard, 2);
  // Bookkeeping does not travel: the source had version 2, default 1 and two references, while the
  // new style starts with 1, 0 and 0. Its name is empty too, and left for the caller to give.
  EXPECT_EQ(back.Config_Version, 1);
  EXPECT_EQ(back.Default, 0);
  EXPECT_EQ(back.Ref_Num, 0);
  EXPECT_STREQ(back.Style_Name, "");
  // Here a style without a text reference has id 0, unlike the -1 that the element reader gives
  // for a missing one.
  EXPECT_EQ(back.Text.Text_ID, 0);
  EXPECT_STREQ(back.Text.Text_Name, "");
  EXPECT_EQ(back.Text.Text_Size, 0);
  EXPECT_EQ(back.Precision, 3);
  EXPECT_STREQ(back.Suffix, "mm");
  EXPECT_EQ(back.Show_Unit, 1);
  EXPECT_EQ(back.Alt_Show_Unit, 1);
  EXPECT_EQ(back.Ext_Ln_Angle, 30.0);
  EXPECT_EQ(back.Linear_Scale, 1.25);
  EXPECT_EQ(back.Bent_Length, 4.0);
  EXPECT_EQ(back.Alt_Pos, 2);
  EXPECT_STREQ(back.Text.Font_Name, "Mono");
  EXPECT_STREQ(back.Text.Font_Name2, "");
  EXPECT_EQ(back.Text.Hor_Align, 2);
}

TEST_F(DimSty, WithoutAnActiveStandardTheConfiguredOneGivesTheDefaults) {
  YgStyMgr.activeStd = 0;
  // With no active standard the configured number is used directly as the base: 3 gives 3 and 5
  // gives 5. The numbers 0 and 9 name no base and fall back to 1.
  const struct { int configured, base; } cases[] = {{3, 3}, {0, 1}, {9, 1}, {5, 5}};
  for (const auto& c : cases) {
    JgCdDwgStd = c.configured;
    EXPECT_EQ(Attr(YsDimLnrSty{}).dwgStd, c.base) << c.configured;
    YsDimLnrSty back{};
    ASSERT_EQ(CdLnrStyFromAttr(JsDimAttr{}, back), 0);
    EXPECT_EQ(back.Base_Standard, c.base);
  }
  // An active standard outside the table counts as none, so the configured 4 is used and no slot
  // is looked up for it.
  YgStyMgr.activeStd = 70;  // outside the 64 standards
  JgCdDwgStd = 4;
  EXPECT_EQ(Attr(YsDimLnrSty{}).dwgStd, 4);
}

TEST_F(DimSty, AnAngularStyleGoesToTheAngularFields) {
  YsDimAngSty g{};
  g.Precision = 3;
  g.Alt_Prec = 4;
  g.Show_Unit = 1;
  g.Alt_Show_Unit = 1;
  g.Text_Pos = 3;
  g.Angular_Type = 2;
  std::strcpy(g.Tol_Plus, "+1");
  JsDimAttr a{};
  CdAngStyGetAttr(g, a);
  JsDimAttr defaults{};
  // The plain defaults of base 2, the same base the conversion starts from. Comparing with them
  // shows which general fields the angular style leaves alone.
  dmAttrSet(2, &defaults);
  // Both unit switches of the style are on, yet the angular type does not carry them to the
  // record.
  EXPECT_EQ(a.unitShow, 0);
  EXPECT_EQ(a.angTxtPosMode, 1);
  EXPECT_EQ(a.txtPosMode, defaults.txtPosMode);
  EXPECT_EQ(a.txtOffset, 0);
  EXPECT_EQ(a.angPrecision, 3);
  // The style's 3 goes to angPrecision, while the linear precision keeps the standard's value.
  // Placement and tolerance text are kept apart in the same way.
  EXPECT_EQ(a.precision, defaults.precision);
  EXPECT_EQ(a.angAltPrecision, 4);
  EXPECT_EQ(a.angType, 2);
  EXPECT_STREQ(a.angTolPlus, "+1");
  EXPECT_STREQ(a.tolPlus, "");
  EXPECT_EQ(a.diaPre, defaults.diaPre);
  for (const auto& [pos, angMode, flag] : std::vector<std::tuple<int, int, int>>{{4, 5, 0}, {2, 4, 1}, {0, 4, 0}}) {
    // Placement 3 gave mode 1 above; 4 gives 5, and 2 and 0 give 4, with the flag telling 2 from
    // 0. The linear style uses 2 where this type uses 4.
    g.Text_Pos = pos;
    CdAngStyGetAttr(g, a);
    EXPECT_EQ(a.angTxtPosMode, angMode) << pos;
    EXPECT_EQ(a.txtOffset, flag) << pos;
  }
  // Back: the placement from txtPosMode (the standard's, 2 for ISO), both
  // unit switches 0.
  YsDimAngSty back{};
  ASSERT_EQ(CdAngStyFromAttr(a, back), 0);
  EXPECT_EQ(back.Text_Pos, 1);
  EXPECT_EQ(back.Show_Unit, 0);
  EXPECT_EQ(back.Alt_Show_Unit, 0);
  EXPECT_EQ(back.Precision, 3);
  EXPECT_STREQ(back.Tol_Plus, "+1");
  for (const auto& [mode, flag, pos] :
       std::vector<std::tuple<int, int, int>>{{1, 0, 3}, {5, 1, 4}, {2, 1, 2}, {2, 0, 1}}) {
    // angTxtPosMode is left as it is while these two change, so the differing results show that
    // the way back reads the general placement: mode 1 gives 3, mode 5 gives 4, and mode 2 gives 2
    // or 1 by its flag.
    a.txtPosMode = mode;
    a.txtOffset = flag;
    ASSERT_EQ(CdAngStyFromAttr(a, back), 0);
    EXPECT_EQ(back.Text_Pos, pos) << mode << "/" << flag;
  }
}

TEST_F(DimSty, TheOtherTypesCarryTheirOwnFields) {
  // Diameter and radius: its prefixes and centre mark.
  YsDimDiaRadSty d{};
  d.Dia_Pre = 3;
  d.Rad_Pre = 4;
  d.Show_Center_Mark = 1;
  d.Center_Mark_Size = 2.5;
  // One record serves all the types below in turn, so each conversion starts on what the one
  // before it left there.
  JsDimAttr a{};
  CdDiaRadStyGetAttr(d, a);
  EXPECT_EQ(a.diaPre, 3);
  EXPECT_EQ(a.radPre, 4);
  EXPECT_EQ(a.showCenMark, 1);
  EXPECT_EQ(a.cenMarkSize, 2.5);
  YsDimDiaRadSty db{};
  ASSERT_EQ(CdDiaRadStyFromAttr(a, db), 0);
  EXPECT_EQ(db.Dia_Pre, 3);
  EXPECT_EQ(db.Rad_Pre, 4);
  // Arc length: its symbol and placement.
  YsDimArcLSty l{};
  l.PreArcFlg = 1;
  l.Text_Pos = 4;
  CdArcStyGetAttr(l, a);
  EXPECT_EQ(a.preArcFlag, 1);
  // Placement 4 means something else here than for the linear style, where it gives mode 1. For an
  // arc length it is mode 5 and comes back as 4 without needing a bent leader.
  EXPECT_EQ(a.txtPosMode, 5);
  YsDimArcLSty lb{};
  ASSERT_EQ(CdArcStyFromAttr(a, lb), 0);
  EXPECT_EQ(lb.Text_Pos, 4);
  EXPECT_EQ(lb.PreArcFlg, 1);
  // Chamfer: its flags, format and placement.
  YsDimChmfSty c{};
  c.C_Prefix = 0;
  c.All_Around = 1;
  c.Text_Format = 3;
  c.Ang_Precision = 2;
  c.Text_Pos = 5;
  CdChmfStyGetAttr(c, a);
  // The two lowest bits hold C_Prefix in bit 0 and All_Around in bit 1, so 0 and 1 give 2.
  EXPECT_EQ(a.flagBits & 3, 2);
  EXPECT_EQ(a.txtFormat, 3);
  EXPECT_EQ(a.angPrecision, 2);
  EXPECT_EQ(a.txtPosMode, 1);
  EXPECT_EQ(a.txtOffset, 1);
  YsDimChmfSty cb{};
  // The style left its bent leader at 0, so it is switched on in the record by hand. Mode 1 with
  // flag 1 has to meet a bent leader to come back as 5; the linear table above shows the same pair
  // giving 2 without it.
  a.bentLeader = 1;
  ASSERT_EQ(CdChmfStyFromAttr(a, cb), 0);
  EXPECT_EQ(cb.C_Prefix, 0);
  EXPECT_EQ(cb.All_Around, 1);
  EXPECT_EQ(cb.Text_Pos, 5);
  // Hole callout: its constants whatever the record holds.
  YsDimHLCallSty h{};
  // These values are chosen to differ from the constants expected below, so that copying them
  // would be noticed.
  h.Use_Same_Trm = 0;
  h.Alt_Pos = 3;
  h.Supp_Ln_1 = 1;
  h.Tol_From_Part = 0;
  JsDimAttr defaults{};
  dmAttrSet(2, &defaults);
  CdHLCallStyGetAttr(h, a);
  EXPECT_EQ(a.altPos, 1);
  EXPECT_EQ(a.sameTrm, 1);
  EXPECT_EQ(a.linearScale, 1.0);
  EXPECT_EQ(a.suppLn1, defaults.suppLn1);
  EXPECT_EQ(a.tolFromPart, 0);
  // The constants hold only towards the record. On the way back the callout takes these fields as
  // the record has them, so 0, 1 and 2 all arrive in the style.
  a.sameTrm = 0;
  a.suppLn2 = 1;
  a.altPos = 2;
  YsDimHLCallSty hb{};
  ASSERT_EQ(CdHLCallStyFromAttr(a, hb), 0);
  EXPECT_EQ(hb.Use_Same_Trm, 0);
  EXPECT_EQ(hb.Supp_Ln_2, 1);
  EXPECT_EQ(hb.Alt_Pos, 2);
}

TEST_F(DimSty, AnOrdinateStylesSwitchesAreBitsOfTheOrdinateFlags) {
  // Origin 2 adds bit 3 to the arrows bit, 1 + 8 = 9, but with the arrows off both bits are 0 and
  // the origin is lost. Origin 3 is no known code and leaves both bits as the standard set them.
  const struct {
    int arrows, origin;
    int bits0and3;  // bits 0 and 3 of the flags; -1 the standard's
  } cases[] = {{1, 1, 1}, {1, 2, 9}, {0, 2, 0}, {1, 3, -1}};
  JsDimAttr defaults{};
  dmAttrSet(2, &defaults);
  for (const auto& c : cases) {
    YsDimOrdSty o{};
    o.Arrows_Show = static_cast<uint8_t>(c.arrows);
    o.Origin_Type = static_cast<uint8_t>(c.origin);
    o.Auto_Dogleg = 1;
    o.Origin_Dim = 1;
    o.All_Positive = 1;
    o.Use_Same_Trm = 1;
    o.Supp_Ln_1 = 1;
    JsDimAttr a{};
    CdOrdStyGetAttr(o, a);
    EXPECT_EQ(a.ordFlags & 9, c.bits0and3 < 0 ? defaults.ordFlags & 9 : c.bits0and3) << c.arrows << c.origin;
    // With all three switches on, bits 2 and 4 are set and bit 1 is clear. The way back must still
    // give 1 for each of them, so a clear bit 1 is not to be read as a switch that is off.
    EXPECT_EQ(a.ordFlags & (2 | 4 | 16), 4 | 16);
    EXPECT_EQ(a.sameTrm, 0);
    EXPECT_EQ(a.suppLn1, 0);
    YsDimOrdSty back{};
    ASSERT_EQ(CdOrdStyFromAttr(a, back), 0);
    // In the last row the bits come from the standard, so what is read back says nothing about the
    // style and is not checked.
    if (c.bits0and3 >= 0) {
      EXPECT_EQ(back.Arrows_Show, c.arrows);
      // With the arrows off the record has no trace of the origin type, so it comes back as 1
      // whatever it was.
      EXPECT_EQ(back.Origin_Type, c.arrows ? c.origin : 1);
    }
    EXPECT_EQ(back.Auto_Dogleg, 1);
    EXPECT_EQ(back.Origin_Dim, 1);
    EXPECT_EQ(back.All_Positive, 1);
    EXPECT_EQ(back.Use_Same_Trm, 0);
  }
  // Placement: even codes set the flag, codes from 3 on are horizontal.
  for (const auto& [pos, mode, flag] :
       std::vector<std::tuple<int, int, int>>{{1, 2, 0}, {2, 2, 1}, {3, 1, 0}, {4, 1, 1}}) {
    YsDimOrdSty o{};
    o.Text_Pos = pos;
    JsDimAttr a{};
    CdOrdStyGetAttr(o, a);
    EXPECT_EQ(a.txtPosMode, mode) << pos;
    EXPECT_EQ(a.txtOffset, flag) << pos;
  }
}

TEST_F(DimSty, AFullTypeCannotMakeAStyleAndSaysSo) {
  Base::instance()->setFunction(kStyFnAsk, Show);
  // Every slot is taken, so no free id can be found for a new linear style.
  for (int i = 0; i < kStyRecMax; ++i) YgStyMgr.lnr[i].ID = i + 1;
  JsDimAttr a{};
  // The record is built for base 1, while the style made from it is expected to have base 2:
  // Base_Standard follows the active standard and not the record.
  dmAttrSet(1, &a);
  YsDimLnrSty r;
  // Junk again, to show that a failed conversion still leaves a defined record: cleared, with
  // version and base set, but with no id and none of the attributes copied.
  std::memset(&r, 0x44, sizeof r);
  EXPECT_EQ(CdLnrStyFromAttr(a, r), 1);
  // The failure is told to the user once, through the function set above, besides being returned
  // as 1.
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0], std::string(JkMsg(JkDbMsgID(), kStyMsgNoFreeId)) + "|1");
  EXPECT_EQ(r.ID, 0);
  EXPECT_EQ(r.Config_Version, 1);
  EXPECT_EQ(r.Base_Standard, 2);
  EXPECT_EQ(r.Precision, 0);
  // Two calls without storing in between give the same id.
  YgStyMgr.lnr[4].ID = 0;
  // The conversion looks for the lowest free id but does not reserve it. Slot 4 stays free after
  // the first call, so both get 5, and a caller making several styles has to store each one before
  // converting the next.
  YsDimLnrSty x{}, y{};
  EXPECT_EQ(CdLnrStyFromAttr(a, x), 0);
  EXPECT_EQ(CdLnrStyFromAttr(a, y), 0);
  EXPECT_EQ(x.ID, 5);
  EXPECT_EQ(y.ID, 5);
}

}  // namespace
