// The blocks every style element shares: the text block with its reference
// to a text style and its font rules, the settling of the reference after
// a read, and the layer attribute by number or by the target's layer name.
#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "OmTestAdd.h"
#include "access/AccessHooks.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "core/JkFnDef.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "part/CdLyr.h"
#include "part/CdLyrVar.h"
#include "pick/CdLayer.h"
#include "style/CdStyBlocks.h"
#include "style/CdStyMgr.h"
#include "style/CdStyXml.h"

namespace {

using Doc = rapidxml::xml_document<char>;
using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

// The attributes of one element as the writer left them, "name=value ...".
std::string Attrs(Doc& doc) {
  std::string s;
  // Attributes come out in the order they were appended, so a comparison with this string checks
  // order as well as values. The document must hold a top-level "E"; its absence would be a null
  // dereference here.
  for (auto* a = doc.last_node("E")->first_attribute(); a; a = a->next_attribute())
    s += std::string(s.empty() ? "" : " ") + a->name() + "=" + a->value();
  return s;
}

// Fields not set here stay zero, such as Underline and Line_Spacing. The slant angle is
// deliberately below the six decimals that are written, so it comes out as 0.000000.
YsStyTextBlk Block() {
  YsStyTextBlk t{};
  std::strcpy(t.Font_Name, "Mono");
  std::strcpy(t.Font_Name2, "Kanji");
  t.Text_Color = 4;
  t.Text_Size = 255;
  t.Bold = 1;
  t.Hor_Align = 2;
  t.Character_Aspect = 0.75;
  t.Char_Height = 3.5;
  t.Slant_Angle = 0.0000004;
  t.Font_Type = 2;
  return t;
}

// The flags in attrs choose the optional attributes: kStyTxDim brings Hor_Align, Slant_Angle and
// Font_Type, kStyTxFontName2 brings Font_Name2. A full of 1 adds Text_ID after Text_Name.
std::string WriteBlock(const YsStyTextBlk& t, int full, unsigned attrs) {
  Doc doc;
  StyXmlWriter w(doc);
  w.beginElement("E");
  CdStyTextBlkWrite(w, t, full, attrs);
  w.endElement();
  return Attrs(doc);
}

// The block starts zeroed, so a field that is neither read nor given a default by the reader shows
// up as 0 or empty in the result.
YsStyTextBlk ReadBlock(const std::string& attrs, int full, unsigned what) {
  Doc doc;
  EXPECT_EQ(CdStyXmlFromMem(doc, ("<E " + attrs + "/>").c_str()), 0) << attrs;
  StyXmlReader r(doc);
  EXPECT_TRUE(r.enterElement("E"));
  YsStyTextBlk t{};
  EXPECT_EQ(CdStyTextBlkRead(r, t, full, what), 0);
  return t;
}

TEST(StyTextBlock, IsWrittenInItsOrderWithTheReferenceAsACode) {
  YsStyTextBlk t = Block();
  t.Text_ID = 0;
  EXPECT_EQ(WriteBlock(t, 0, kStyTxDim),
            "Text_Name=:0 Font_Name=Mono Text_Color=4 Text_Size=255 Bold=1 Underline=0 Hor_Align=2 "
            "Character_Aspect=0.750000 Character_Spacing=0.000000 Char_Height=3.500000 Line_Spacing=0.000000 "
            "Slant_Angle=0.000000 Font_Type=2");
  // A negative id is written as the code :-1 whatever its size, and the name "Notes" is not used.
  // Text_ID still carries the exact -4.
  t.Text_ID = -4;
  std::strcpy(t.Text_Name, "Notes");
  EXPECT_EQ(WriteBlock(t, 1, kStyTxFontName2),
            "Text_Name=:-1 Text_ID=-4 Font_Name=Mono Font_Name2=Kanji Text_Color=4 Text_Size=255 Bold=1 "
            "Underline=0 Character_Aspect=0.750000 Character_Spacing=0.000000 Char_Height=3.500000 "
            "Line_Spacing=0.000000");
  t.Text_ID = 5;
  // The 26 characters compared include the blank after the 5, so a longer id such as 50 would not
  // match.
  EXPECT_EQ(WriteBlock(t, 1, 0).substr(0, 26), "Text_Name=Notes Text_ID=5 ");
  t.Text_Name[0] = '\0';  // an id without a name: written empty
  EXPECT_EQ(WriteBlock(t, 1, 0).substr(0, 21), "Text_Name= Text_ID=5 ");
}

TEST(StyTextBlock, TheReferenceCodesReadBack) {
  const struct {
    const char* name;
    int id;
  } cases[] = {{":0", 0}, {":-1", -1}, {":7", -1}, {":x", 0}, {":", 0}, {":99999999999", -1}};
  // The number after the colon only decides between 0 and -1: zero or no digits at all gives 0,
  // another number gives -1, even one too large for 32 bits. The code itself is never kept as a
  // name.
  for (const auto& c : cases) {
    const YsStyTextBlk t = ReadBlock(std::string("Text_Name=\"") + c.name + "\"", 0, kStyTxDim);
    EXPECT_EQ(t.Text_ID, c.id) << c.name;
    EXPECT_STREQ(t.Text_Name, "") << c.name;
  }
  // A name stays for the settling; the full form's id stands over a code.
  YsStyTextBlk named = ReadBlock("Text_Name=\"Notes\"", 0, kStyTxDim);
  // The reader has no style list to look in, so a real name is left with id -1 until
  // CdStyTextRefResolve finds its number.
  EXPECT_EQ(named.Text_ID, -1);
  EXPECT_STREQ(named.Text_Name, "Notes");
  EXPECT_EQ(ReadBlock("Text_Name=\":0\" Text_ID=\"6\"", 1, kStyTxDim).Text_ID, 6);
  // Without the full form Text_ID is ignored and the code :0 decides. With neither attribute the
  // id becomes -1, not the 0 the block started with.
  EXPECT_EQ(ReadBlock("Text_Name=\":0\" Text_ID=\"6\"", 0, kStyTxDim).Text_ID, 0);
  EXPECT_EQ(ReadBlock("", 0, kStyTxDim).Text_ID, -1);
}

TEST(StyTextBlock, DefaultFontsAndMissingAttributes) {
  // Both default font names are globals shared with other tests. They are put back at the end,
  // which is reached even after a failed check because only EXPECT is used here.
  char savedFont[sizeof YgStyDefFont], savedDef[sizeof JgFnDefName];
  std::memcpy(savedFont, YgStyDefFont, sizeof savedFont);
  std::memcpy(savedDef, JgFnDefName, sizeof savedDef);
  std::strcpy(YgStyDefFont, "Style Font");
  std::strcpy(JgFnDefName, "System Font");
  // The same placeholder resolves differently by attribute: in Font_Name to the style font, in
  // Font_Name2 to the system font.
  YsStyTextBlk t = ReadBlock("Font_Name=\"Tarvo_Default\" Font_Name2=\"Tarvo_Default\"", 0, kStyTxFontName2);
  EXPECT_STREQ(t.Font_Name, "Style Font");
  EXPECT_STREQ(t.Font_Name2, "System Font");
  t = ReadBlock("Font_Name=\"Tarvo_Default\"", 0, kStyTxFontName2);
  EXPECT_STREQ(t.Font_Name2, "Style Font");  // missing: a copy of the font as read
  t = ReadBlock("Font_Name=\"Plain\"", 0, kStyTxFontName2 | kStyTxFontType);
  EXPECT_STREQ(t.Font_Name2, "Plain");
  EXPECT_EQ(t.Font_Type, 1);  // missing
  // A name of 50 characters is cut to 36. The explicit Font_Type of 0 is kept and not replaced by
  // the default of 1 for a missing one.
  t = ReadBlock("Font_Name=\"" + std::string(50, 'f') + "\" Font_Type=\"0\"", 0, kStyTxFontType);
  EXPECT_EQ(std::string(t.Font_Name), std::string(36, 'f'));
  EXPECT_EQ(t.Font_Type, 0);
  EXPECT_STREQ(t.Font_Name2, "");  // a type without a second font leaves it
  t = ReadBlock("Font_Type=\"3\" Hor_Align=\"2\" Slant_Angle=\"4.5\"", 0, 0);
  EXPECT_EQ(t.Font_Type, 0);  // attributes the type does not carry are not read
  EXPECT_EQ(t.Hor_Align, 0);
  EXPECT_EQ(t.Slant_Angle, 0.0);
  std::memcpy(YgStyDefFont, savedFont, sizeof savedFont);
  std::memcpy(JgFnDefName, savedDef, sizeof savedDef);
}

TEST(StyTextBlock, WrittenAndReadBackItIsTheSameBlock) {
  YsStyTextBlk t = Block();
  t.Text_ID = 3;
  std::strcpy(t.Text_Name, "Notes");
  Doc doc;
  {
    StyXmlWriter w(doc);
    w.beginElement("E");
    CdStyTextBlkWrite(w, t, 1, kStyTxDim | kStyTxFontName2);
    w.endElement();
  }
  StyXmlReader r(doc);
  ASSERT_TRUE(r.enterElement("E"));
  YsStyTextBlk back{};
  CdStyTextBlkRead(r, back, 1, kStyTxDim | kStyTxFontName2);
  // The written 0.000000 reads back as 0, so the expected block is adjusted. The other fractions,
  // 0.75 and 3.5, survive six decimals exactly, which the bytewise comparison needs.
  t.Slant_Angle = 0;  // six decimals
  EXPECT_EQ(std::memcmp(&t, &back, sizeof t), 0);
}

TEST(StyTextRef, SettlesAgainstTheTextStylesRead) {
  // A name outranks the id: "Notes" gives 12 even with id 4. An unknown name is cleared and gives
  // -1. Without a name only id 0 survives; 5 and -3 both become -1.
  const CdStyNameMap names{{"Notes", 12}};
  const struct {
    const char* name;
    int id;
    int settled;
    const char* nameAfter;
  } cases[] = {{"Notes", -1, 12, "Notes"},
               {"Notes", 4, 12, "Notes"},
               {"Other", 4, -1, ""},
               {"", 0, 0, ""},
               {"", 5, -1, ""},
               {"", -3, -1, ""}};
  for (const auto& c : cases) {
    YsStyTextBlk t{};
    std::strcpy(t.Text_Name, c.name);
    t.Text_ID = c.id;
    CdStyTextRefResolve(t, names);
    EXPECT_EQ(t.Text_ID, c.settled) << c.name << " " << c.id;
    EXPECT_STREQ(t.Text_Name, c.nameAfter);
  }
}

// A sheet target whose layers are the test's layer objects.
class StyLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    CdLyrClassSetup();
    CdObjLayerTable(nullptr);
    // Bin 4 has to be active before the sheet is added, since the sheet must live in the target's
    // bin.
    ASSERT_EQ(OmBinSetTarget("targ", 4, 0), 0);
    ASSERT_EQ(OmBinSetActive(4), 0);
    const int sheet = TestAddPlain(doc, kCdClsSheet).idx;
    targ = JsTargObj{};
    targ.cls = kCdClsSheet;
    targ.handle = JsObjHandle{sheet, nullptr, 0};
    JgTargObj = &targ;
    savedTrav = JgDbTargCalls.trav[kDbTargSheet][kDbTravLyr];
    // Layer lookups on a sheet now go through Walk. The former entry is saved because this table
    // outlives the test.
    JgDbTargCalls.trav[kDbTargSheet][kDbTravLyr] = Walk;
    layers.clear();
    ASSERT_EQ(OmBinSetActive(0), 0);  // the styles are written from another bin
  }
  void TearDown() override {
    JgDbTargCalls.trav[kDbTargSheet][kDbTravLyr] = savedTrav;
    JgTargObj = nullptr;
    // The target bin is taken out of the document and bin 0 made active before it is closed, so
    // that the document holds no pointer to a closed bin when it is freed.
    JsObjBin* target = doc->bins[4];
    doc->bins[4] = nullptr;
    doc->activeBin = doc->bins[0];
    doc->activeSlot = 0;
    OmBinClose(&target);
    JgOm = nullptr;
    OmDocFree(&doc);
    CdObjLayerTable(nullptr);
  }
  static int Walk(JsObjHandle*, JsObjMsg* msg) {
    // The callback travels in arg2 of the message. A non-zero answer from it ends the walk early,
    // and an index whose handle cannot be updated is skipped.
    auto cb = reinterpret_cast<int (*)(JsObjHandle*, JsObjMsg*)>(msg->arg2);
    for (int idx : layers) {
      JsObjHandle h{idx, nullptr, 0};
      if (OmUpdHandle(&h) != 0) continue;
      if (cb(&h, msg) != 0) break;
    }
    return 0;
  }
  void Layer(const char* name, int id) {
    // The layer is created in the target's bin, then bin 0 is made active again so that the code
    // under test starts from a foreign bin. Recording the index is what makes the layer visible to
    // Walk.
    ASSERT_EQ(OmBinSetActive(4), 0);
    JsLyrInfo i{};
    std::snprintf(i.name, sizeof i.name, "%s", name);
    i.id = static_cast<uint8_t>(id);
    i.visible = 1;
    JsObjHandle h{-1, nullptr, 0};
    ASSERT_EQ(CdLyrCreate(&i, &h), 0);
    layers.push_back(h.idx);
    ASSERT_EQ(OmBinSetActive(0), 0);
  }
  std::string Written(int layer, int full, const char* base = "Layer") {
    Doc d;
    StyXmlWriter w(d);
    w.beginElement("E");
    EXPECT_EQ(CdStyleWriteLayer(w, layer, full, base), 0);
    w.endElement();
    return Attrs(d);
  }
  int Read(const std::string& attrs, bool expectFound = true, const char* base = "Layer") {
    Doc d;
    EXPECT_EQ(CdStyXmlFromMem(d, ("<E " + attrs + "/>").c_str()), 0);
    StyXmlReader r(d);
    EXPECT_TRUE(r.enterElement("E"));
    // The 77 shows that the reader assigns the layer even when it reports nothing found: that case
    // must give -1.
    int layer = 77;
    EXPECT_EQ(CdStyleReadLayer(r, layer, base), expectFound) << attrs;
    return layer;
  }
  // Static because Walk is called through a plain function pointer and has no fixture object.
  // SetUp empties it for each test.
  static inline std::vector<int> layers;
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
  JfDbTargTrav savedTrav = nullptr;
};

TEST_F(StyLayer, TheShortFormNamesTheLayerAndTheFullFormNumbersIt) {
  Layer("DIM", 3);
  EXPECT_EQ(Written(3, 0), "LayerName=DIM");
  EXPECT_EQ(Written(3, 1), "Layer=3");
  EXPECT_EQ(Written(-1, 1), "Layer=-1");
  // No layer of the number (nor beyond the 256 layer numbers, 259 being
  // layer 3's number plus 256): -1.
  for (int none : {4, -1, 259, 100000}) EXPECT_EQ(Written(none, 0), "Layer=-1") << none;
  EXPECT_EQ(Written(3, 0, "Hidden_Layer"), "Hidden_LayerName=DIM");
  // The attribute name is cut at 31 characters: the base has 30, so only the N of "Name" fits.
  EXPECT_EQ(Written(3, 0, "A_Base_Name_Longer_Than_Thirty"), "A_Base_Name_Longer_Than_ThirtyN=DIM");
}

TEST_F(StyLayer, ReadingTakesTheNumberFirstThenTheNameThenNone) {
  Layer("DIM", 3);
  // A number is taken as it stands, although no layer 5 exists here.
  EXPECT_EQ(Read("Layer=\"5\""), 5);
  EXPECT_EQ(Read("LayerName=\"DIM\""), 3);
  EXPECT_EQ(Read("Layer=\"9\" LayerName=\"DIM\""), 9);
  // An unknown or empty name still counts as found, with -1 as the layer; only the absence of both
  // attributes is reported as not found.
  EXPECT_EQ(Read("LayerName=\"NOPE\""), -1);
  EXPECT_EQ(Read("LayerName=\"\""), -1);
  EXPECT_EQ(Read("Other=\"1\"", false), -1);
  EXPECT_EQ(Read("Hidden_LayerName=\"DIM\"", true, "Hidden_Layer"), 3);
}

TEST_F(StyLayer, WithoutALayerOfTheNameTheShortFormReadsNone) {
  Layer("DIM", 3);
  ASSERT_EQ(Written(3, 0), "LayerName=DIM");
  // The layer object stays in its bin; emptying the list only hides it from the walk the name
  // lookup uses.
  layers.clear();  // read into a document without it
  EXPECT_EQ(Read("LayerName=\"DIM\""), -1);
}

}  // namespace
