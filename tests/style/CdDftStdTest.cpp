// Drafting standards: the "Standard_" element written and read in both
// forms, its defaults, the name clash, binding to styles, factory defaults
// of references and the view settings of drawing views.
#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "startup/DbInit.h"
#include "style/CdDftStd.h"
#include "style/CdStyFind.h"
#include "style/CdStyId.h"
#include "style/CdStyXml.h"

namespace {

using Doc = rapidxml::xml_document<char>;
using Halvern::Tarvo::Ap::Base;
using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

void Clear(YsStdStyMgr& m) { std::memset(static_cast<void*>(&m), 0, sizeof m); }

// A weld style (reference index 25) named name in slot id of the array.
void PutWeld(YsWeldSty* array, int id, const char* name, uint8_t state = 0) {
  YsWeldSty& r = array[id - 1];
  CdStyRecClear(r);
  r.ID = id;
  r.state = state;
  r.Trm_Size = id * 1.5;
  std::strcpy(r.Style_Name, name);
}

int gReply = 0;
int gAsked = 0;
int Ask(const char*, int) {
  ++gAsked;
  return gReply;
}

class StdTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  void SetUp() override {
    Clear(YgStyMgr);
    Clear(YgOrigStdSty);
    Clear(YgDefStdSty);
    Base::instance()->reset();
    gAsked = 0;
    YgStyLoadInLocalFlg = 0;
    JkErrTestClear();
    JkTimeTestSet(2000);
  }
  void TearDown() override {
    Base::instance()->reset();
    JkTimeTestSet(0);
    Clear(YgStyMgr);
    Clear(YgOrigStdSty);
    Clear(YgDefStdSty);
  }
  // Reads every "Standard_" element of the text's root, in order.
  std::vector<int> ReadAll(const std::string& text, int full, int& counter, CdStdNameMaps& names, int* answer) {
    Doc doc;
    EXPECT_EQ(CdStyXmlFromMem(doc, text.c_str()), 0) << text;
    StyXmlReader r(doc);
    std::vector<int> got;
    EXPECT_TRUE(r.enterElement("Root"));
    if (!r.enterElement(kStdElem)) return got;
    do got.push_back(CdStandardInp(r, full, counter, names, answer));
    while (r.nextSibling(kStdElem));
    return got;
  }
  std::vector<int> ReadOne(const std::string& attrs, const std::string& body = "", int full = 0) {
    int counter = 1;
    CdStdNameMaps names;
    return ReadAll("<Root><Standard_ " + attrs + ">" + body + "</Standard_></Root>", full, counter, names, nullptr);
  }
};

// The printed element of a standard in a form.
std::string Printed(YsDftStd& s, int full) {
  Doc doc;
  {
    StyXmlWriter w(doc);
    CdStandardWrite(s, w, full);
  }
  int length = 0;
  char* block = nullptr;
  EXPECT_EQ(CdStyXmlToMem(doc, &length, &block), 0);
  std::string text(block);
  JkMemFree(&block);
  return text.substr(text.find('\n') + 1);  // past the declaration
}

TEST_F(StdTest, TheElementCarriesItsAttributesAndReferencesInOrder) {
  YsDftStd s{};
  s.ID = 2;
  s.Base = 4;
  s.Config_Version = 3;
  s.Projection_method = 1;
  s.Center_View = 5;
  std::strcpy(s.Standard_Name, "ISO");
  std::strcpy(s.Description, "d");
  s.refs[30] = 7;    // Text
  s.refs[25] = 3;    // Weld
  s.refs[29] = 200;  // IntSec, past the table
  for (int i = 0; i < kStdViewSettings; ++i) s.view[i] = static_cast<int8_t>(i);
  YgStyMgr.std[1].ID = 2;
  YgStyMgr.std[1].Base = 5;  // the working set's base is written
  PutWeld(YgStyMgr.weld, 3, "Fillet");
  const std::string refs =
      "Text=\"7\" Hatch=\"0\" Label=\"0\" Balloon=\"0\" DatumF=\"0\" DatumT=\"0\" FCS=\"0\" CenterMark=\"0\" "
      "Linear=\"0\" Angle=\"0\" Dia_Rad=\"0\" ArcLen=\"0\" Chamfer=\"0\" HoleCall=\"0\" Ordinate=\"0\" UsrTbl=\"0\" "
      "BOMTbl=\"0\" HoleTbl=\"0\" EDMTbl=\"0\" WdSegTbl=\"0\" WeldTbl=\"0\" Base_View=\"0\" Projection=\"0\" "
      "Auxiliary=\"0\" Section=\"0\" Detail=\"0\" Break=\"0\" Weld=\"3\" Catpl=\"0\" EndTt=\"0\" SurF=\"0\" "
      "IntSec=\"200\"";
  const std::string view =
      "\t<View DispMode=\"0\" NoProp=\"1\" NoRegen=\"2\" Biarc=\"3\" Filter=\"4\" HiddenLn=\"5\" CenterLn=\"6\" "
      "Thread=\"7\" ShwDim=\"8\" ShwAnno=\"9\" Wirefrm=\"10\" Shw3DOrg=\"11\" BendLn=\"12\" ThreadSty=\"13\" "
      "ShwPmi=\"14\" Beads=\"15\"/>\n";
  EXPECT_EQ(Printed(s, 1),
            "<Standard_ Standard_Name=\"ISO\" Default=\"0\" Base=\"5\" Config_Version=\"3\" Projection_method=\"1\" "
            "Center_View=\"5\" Bottom_View=\"0\" Right_View=\"0\" Left_View=\"0\" Back_View=\"0\" ISO_View=\"0\" "
            "Top_View=\"0\" ID=\"2\" Create_Time=\"0\" " +
                refs + " Description=\"d\">\n" + view + "</Standard_>\n");
  // The short form names the styles; a reference that names none is "".
  const std::string shortForm = Printed(s, 0);
  EXPECT_NE(shortForm.find(" Top_View=\"0\" Text=\"\" Hatch=\"\" Label=\"\""), std::string::npos);
  EXPECT_NE(shortForm.find(" Weld=\"Fillet\" "), std::string::npos);
  EXPECT_NE(shortForm.find(" IntSec=\"\" Description"), std::string::npos);
  EXPECT_EQ(shortForm.find("ID="), std::string::npos);
  // A standard the working set lacks writes its own base.
  s.ID = 70;
  EXPECT_NE(Printed(s, 0).find(" Base=\"4\" "), std::string::npos);
}

TEST_F(StdTest, MissingAttributesTakeTheirDefaults) {
  for (int i = 0; i < kStdViewSettings; ++i) YgDefStdSty.std[0].view[i] = static_cast<int8_t>(20 + i);
  const struct {
    int base;
    int8_t projection;
  } bases[] = {{1, 2}, {2, 2}, {3, 1}, {4, 2}, {5, 1}};
  for (const auto& b : bases) {
    Clear(YgStyMgr);
    ASSERT_EQ(ReadOne("Standard_Name=\"S\" Base=\"" + std::to_string(b.base) + "\""), std::vector<int>{0});
    const YsDftStd& s = YgStyMgr.std[0];
    EXPECT_EQ(s.Projection_method, b.projection) << b.base;
    EXPECT_EQ(s.Config_Version, 1);
    EXPECT_EQ(s.Center_View, 2);
    EXPECT_EQ(s.Right_View, 1);
    EXPECT_EQ(s.Top_View, 1);
    EXPECT_EQ(s.Bottom_View, 0);
    EXPECT_EQ(s.Left_View, 0);
    EXPECT_EQ(s.Back_View, 0);
    EXPECT_EQ(s.ISO_View, 0);
    // No "View": the default manager's first standard; ThreadSty by the id,
    // which a read by name has not yet had.
    EXPECT_EQ(s.view[kStdDispMode], 20);
    EXPECT_EQ(s.view[kStdBeads], 35);
    EXPECT_EQ(s.view[kStdThreadSty], 0);
  }
  // ShwPmi without Beads: Beads 0; ThreadSty missing: 0 by name.
  Clear(YgStyMgr);
  ASSERT_EQ(ReadOne("Standard_Name=\"S\"", "<View DispMode=\"3\" ShwPmi=\"1\"/>"), std::vector<int>{0});
  EXPECT_EQ(YgStyMgr.std[0].view[kStdShwPmi], 1);
  EXPECT_EQ(YgStyMgr.std[0].view[kStdBeads], 0);
  EXPECT_EQ(YgStyMgr.std[0].view[kStdDispMode], 3);
  EXPECT_EQ(YgStyMgr.std[0].view[kStdFilter], 0);
}

TEST_F(StdTest, TheFullFormGivesThreadStyByTheIdAndKeepsTheId) {
  const struct {
    int id;
    int8_t thread;
  } cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 0}};
  for (const auto& c : cases) {
    Clear(YgStyMgr);
    const std::string id = std::to_string(c.id);
    ASSERT_EQ(ReadOne("Standard_Name=\"S\" ID=\"" + id + "\" Create_Time=\"9\"", "", 1), std::vector<int>{0});
    EXPECT_EQ(YgStyMgr.std[c.id - 1].ID, c.id);
    EXPECT_EQ(YgStyMgr.std[c.id - 1].Create_Time, 9);
    EXPECT_EQ(YgStyMgr.std[c.id - 1].view[kStdThreadSty], c.thread) << c.id;
  }
  // An id outside the 64 standards is refused; nothing is written.
  for (const char* bad : {"0", "65", "-2", "1000000"}) {
    Clear(YgStyMgr);
    JkErrTestClear();
    EXPECT_EQ(ReadOne(std::string("Standard_Name=\"S\" ID=\"") + bad + "\"", "", 1), std::vector<int>{1}) << bad;
    EXPECT_EQ(DbLoggedCount(kDbErrStyIdRange), 1);
    EXPECT_EQ(CdStandardExists("S", 0, YgStyMgr), 0);
  }
}

TEST_F(StdTest, AShortFormFileReadAfreshNumbersInOrderAndPointsAtItsOwnStyles) {
  // What the style readers of the same file entered: names to the ids the
  // styles got, whatever ids they had when written.
  CdStdNameMaps names;
  names[25] = {{"Fillet", 2}, {"Groove", 1}};
  names[30] = {{"Notes", 4}};
  int counter = 1;
  const std::string text =
      "<Root>"
      "<Standard_ Standard_Name=\"ANSI\" Weld=\"Fillet\" Text=\"Notes\"/>"
      "<Standard_ Standard_Name=\"ISO\" Weld=\"Groove\" Text=\"Missing\"/>"
      "<Standard_ Standard_Name=\"DIN\" Weld=\"Groove\" Text=\"\"/>"
      "</Root>";
  ASSERT_EQ(ReadAll(text, 0, counter, names, nullptr), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(counter, 4);
  EXPECT_STREQ(YgStyMgr.std[0].Standard_Name, "ANSI");
  EXPECT_STREQ(YgStyMgr.std[1].Standard_Name, "ISO");
  EXPECT_STREQ(YgStyMgr.std[2].Standard_Name, "DIN");
  EXPECT_EQ(YgStyMgr.std[0].refs[25], 2);
  EXPECT_EQ(YgStyMgr.std[0].refs[30], 4);
  EXPECT_EQ(YgStyMgr.std[1].refs[25], 1);
  EXPECT_EQ(YgStyMgr.std[1].refs[30], 0);  // not among the styles read
  EXPECT_EQ(YgStyMgr.std[2].refs[30], 0);
  // A counter past the 64 standards stores nothing.
  counter = 65;
  EXPECT_EQ(ReadAll("<Root><Standard_ Standard_Name=\"GB\"/></Root>", 0, counter, names, nullptr), std::vector<int>{1});
  EXPECT_EQ(CdStandardExists("GB", 0, YgStyMgr), 0);
}

TEST_F(StdTest, ANameClashIsAskedOnceAndAddsOrReplaces) {
  Base::instance()->setFunction(kStyFnAsk, Ask);
  const struct {
    int reply;
    std::vector<int> status;
    int id;  // of the second standard read
    const char* name;
  } cases[] = {{-1, {-1, -1}, 0, ""}, {0, {0, 0}, 2, "ISO_1"}, {1, {0, 0}, 1, "ISO"}};
  for (const auto& c : cases) {
    Clear(YgStyMgr);
    YsDftStd& old = YgStyMgr.std[0];
    old.ID = 1;
    old.Default = 1;
    old.Create_Time = 50;
    old.state = kStyUsed | kStyLibrary;
    std::strcpy(old.Standard_Name, "ISO");
    gAsked = 0;
    gReply = c.reply;
    int counter = 0, answer = 0;
    CdStdNameMaps names;
    YgStyLoadInLocalFlg = kStyUsed;
    EXPECT_EQ(ReadAll("<Root><Standard_ Standard_Name=\"ISO\" Config_Version=\"7\"/>"
                      "<Standard_ Standard_Name=\"ISO\" Config_Version=\"8\"/></Root>",
                      0, counter, names, &answer),
              c.status)
        << c.reply;
    EXPECT_EQ(gAsked, 1);
    if (c.reply < 0) {
      EXPECT_EQ(YgStyMgr.std[0].Config_Version, 0);
      EXPECT_EQ(YgStyMgr.std[1].ID, 0);
      continue;
    }
    const YsDftStd& s = YgStyMgr.std[c.id - 1];
    EXPECT_STREQ(s.Standard_Name, c.name);
    if (c.reply == 0) {  // added: a new id, a unique name, no default, a new time
      EXPECT_STREQ(YgStyMgr.std[2].Standard_Name, "ISO_2");
      EXPECT_EQ(s.Default, 0);
      EXPECT_EQ(s.Create_Time, 2000);
      EXPECT_EQ(s.state, kStyUsed);
      EXPECT_EQ(YgStyMgr.std[0].Config_Version, 0);
    } else {  // replaced, keeping the old bookkeeping
      EXPECT_EQ(s.Config_Version, 8);
      EXPECT_EQ(s.Default, 1);
      EXPECT_EQ(s.Create_Time, 50);
      EXPECT_EQ(s.state, kStyUsed | kStyLibrary);
      EXPECT_EQ(s.replaced, kStyReplaced);
    }
  }
  // Without the question a clash replaces the same way.
  Base::instance()->reset();
  Clear(YgStyMgr);
  YgStyMgr.std[3].ID = 4;
  YgStyMgr.std[3].Create_Time = 51;
  std::strcpy(YgStyMgr.std[3].Standard_Name, "ISO");
  int counter = 0, answer = 0;
  CdStdNameMaps names;
  EXPECT_EQ(ReadAll("<Root><Standard_ Standard_Name=\"ISO\" Config_Version=\"7\"/></Root>", 0, counter, names, &answer),
            std::vector<int>{0});
  EXPECT_EQ(YgStyMgr.std[3].Config_Version, 7);
  EXPECT_EQ(YgStyMgr.std[3].Create_Time, 51);
  EXPECT_EQ(YgStyMgr.std[3].replaced, kStyReplaced);
  EXPECT_EQ(YgStyMgr.std[0].ID, 0);
}

TEST_F(StdTest, AnAbsentReferenceTakesTheFactoryStyleOfTheBase) {
  PutWeld(YgOrigStdSty.weld, 2, "ISO weld", kStyLibrary);
  // The working set has a style of the name, but not with the standard's
  // flags: a copy under a new id, with the standard's flags.
  PutWeld(YgStyMgr.weld, 1, "ISO weld", kStyUsed);
  YgStyLoadInLocalFlg = kStyLibrary;
  ASSERT_EQ(ReadOne("Standard_Name=\"S\" Base=\"2\""), std::vector<int>{0});
  EXPECT_EQ(YgStyMgr.std[0].refs[25], 2);
  EXPECT_STREQ(YgStyMgr.weld[1].Style_Name, "ISO weld");
  EXPECT_EQ(YgStyMgr.weld[1].state, kStyLibrary);
  EXPECT_EQ(YgStyMgr.weld[1].Trm_Size, 3.0);
  EXPECT_EQ(YgStyMgr.weld[1].Ref_Num, 1);  // bound by the read
  // Now it has one with matching flags: that one.
  ASSERT_EQ(ReadOne("Standard_Name=\"T\" Base=\"2\""), std::vector<int>{0});
  EXPECT_EQ(YgStyMgr.std[0].refs[25], 2);
  EXPECT_EQ(YgStyMgr.weld[2].ID, 0);
  // A base the factory has no style of, or one outside the table, names none.
  for (const char* base : {"3", "0", "129", "-4"}) {
    Clear(YgStyMgr);
    ASSERT_EQ(ReadOne(std::string("Standard_Name=\"U\" Base=\"") + base + "\""), std::vector<int>{0});
    EXPECT_EQ(YgStyMgr.std[0].refs[25], 0) << base;
    EXPECT_EQ(YgStyMgr.weld[0].ID, 0);
  }
  // The full form gives the factory default to a reference outside 1 to 128.
  Clear(YgStyMgr);
  ASSERT_EQ(ReadOne("Standard_Name=\"V\" Base=\"2\" ID=\"6\" Weld=\"300\" Text=\"5\"", "", 1), std::vector<int>{0});
  EXPECT_EQ(YgStyMgr.std[5].refs[25], 1);
  EXPECT_EQ(YgStyMgr.std[5].refs[30], 5);
  // No free weld id: the reference keeps the factory id, the read goes on.
  Clear(YgStyMgr);
  for (int i = 1; i <= kStyRecMax; ++i) PutWeld(YgStyMgr.weld, i, "full");
  JkErrTestClear();
  YsDftStd s{};
  s.Base = 2;
  EXPECT_EQ(CdStdRefSetDefault(s, 25), 1);
  EXPECT_EQ(s.refs[25], 2);
  EXPECT_EQ(DbLoggedCount(kDbErrNoStyleId), 1);
  EXPECT_EQ(CdStdRefSetDefault(s, 32), 1);
}

TEST_F(StdTest, BindingCountsReferencesAndUnbindingStopsAtZero) {
  PutWeld(YgStyMgr.weld, 2, "W");
  YgStyMgr.text[4].ID = 5;
  YgStyMgr.text[0].ID = 1;  // reference 0 names no style, not the free slots
  YsDftStd s{};
  s.refs[25] = 2;
  s.refs[30] = 5;
  s.refs[31] = -1;
  EXPECT_EQ(CdStdSetRef(s, 1, YgStyMgr), 0);
  EXPECT_EQ(CdStdSetRef(s, 1, YgStyMgr), 0);
  EXPECT_EQ(YgStyMgr.weld[1].Ref_Num, 2);
  EXPECT_EQ(YgStyMgr.text[4].Ref_Num, 2);
  EXPECT_EQ(YgStyMgr.text[0].Ref_Num, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CdStdSetRef(s, 0, YgStyMgr), 0);
  EXPECT_EQ(YgStyMgr.weld[1].Ref_Num, 0);
  EXPECT_EQ(YgStyMgr.text[4].Ref_Num, 0);
}

TEST_F(StdTest, WrittenAndReadBackInTheFullFormItIsTheSameStandard) {
  YsDftStd s{};
  s.ID = 3;
  s.Base = 3;
  s.Create_Time = 77;
  s.Config_Version = 2;
  s.Default = 1;
  s.Projection_method = 1;
  s.Center_View = 4;
  s.Left_View = 1;
  std::strcpy(s.Standard_Name, "DIN");
  std::strcpy(s.Description, "Deutsch");
  for (int i = 0; i < kStyRefUsed; ++i) s.refs[i] = i + 1;
  for (int i = 0; i < kStdViewSettings; ++i) s.view[i] = static_cast<int8_t>(-i);
  Doc doc;
  {
    StyXmlWriter w(doc);
    w.beginElement("Root");
    CdStandardWrite(s, w, 1);
    w.endElement();
  }
  StyXmlReader r(doc);
  ASSERT_TRUE(r.enterElement("Root"));
  ASSERT_TRUE(r.enterElement(kStdElem));
  int counter = 0;
  CdStdNameMaps names;
  ASSERT_EQ(CdStandardInp(r, 1, counter, names, nullptr), 0);
  const YsDftStd& back = YgStyMgr.std[2];
  // Every field (the byte before the references is padding).
  EXPECT_EQ(std::memcmp(&back, &s, offsetof(YsDftStd, Description) + sizeof s.Description), 0);
  EXPECT_EQ(std::memcmp(back.refs, s.refs, sizeof s.refs), 0);
}

TEST_F(StdTest, AStandardGivesADrawingViewItsSettings) {
  YsDftStd& s = YgStyMgr.std[1];
  s.ID = 2;
  s.Base = 1;
  for (int i = 0; i < kStdViewSettings; ++i) s.view[i] = static_cast<int8_t>(10 + i);
  JsV3Attr a{};
  std::memset(&a, 0xEE, sizeof a);
  const JsV3Attr before = a;
  EXPECT_EQ(CdV3AttrUdpByStdId(2, &a), 0);
  EXPECT_EQ(a.dispMode, 10);
  EXPECT_EQ(a.opt2, 11);
  EXPECT_EQ(a.opt3, 13);
  EXPECT_EQ(a.opt5, 14);
  EXPECT_EQ(a.hiddenLines, 15);
  EXPECT_EQ(a.showCenterLines, 16);
  EXPECT_EQ(a.showThreads, 17);
  EXPECT_EQ(a.showDim, 18);
  EXPECT_EQ(a.show3DAnno, 19);
  EXPECT_EQ(a.show3DPoints, 21);
  EXPECT_EQ(a.showBendLines, 22);
  EXPECT_EQ(a.showPmi, 24);
  EXPECT_EQ(a.showWeldBeads, 25);
  EXPECT_EQ(a.show3DCurves, 1);  // the two after the bend lines
  EXPECT_EQ(a.opt6, 1);
  // NoRegen, Wirefrm and ThreadSty are not copied; the detail defaults of
  // ANSI (the base) are set.
  EXPECT_EQ(a.opt1, before.opt1);
  EXPECT_EQ(a.opt4, before.opt4);
  EXPECT_EQ(a.labelPrefix, 1);
  EXPECT_EQ(a.lines[4].lineType, 4);
  EXPECT_EQ(a.scaleFormat, 1);
  // The active standard for 0 and below.
  YgStyMgr.activeStd = 2;
  JsV3Attr b{};
  EXPECT_EQ(CdV3AttrUdpByStdId(0, &b), 0);
  EXPECT_EQ(b.dispMode, 10);
  EXPECT_EQ(CdV3AttrUdpByStdId(-5, &b), 0);
  // Refused, the record as it was: 64 or more, no active standard, a free
  // slot.
  YgStyMgr.std[63].ID = 64;
  JsV3Attr c{};
  std::memset(&c, 0x5A, sizeof c);
  const JsV3Attr kept = c;
  EXPECT_EQ(CdV3AttrUdpByStdId(64, &c), 1);
  EXPECT_EQ(CdV3AttrUdpByStdId(1000, &c), 1);
  EXPECT_EQ(CdV3AttrUdpByStdId(3, &c), 1);
  YgStyMgr.activeStd = 0;
  EXPECT_EQ(CdV3AttrUdpByStdId(0, &c), 1);
  EXPECT_EQ(std::memcmp(&c, &kept, sizeof c), 0);
  EXPECT_EQ(CdV3AttrUdpByStdId(2, nullptr), 1);
}

}  // namespace
