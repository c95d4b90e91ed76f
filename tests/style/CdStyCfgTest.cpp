// The style configuration: the container tree, the selection modes, the
// fresh read that numbers afresh, the merge that asks once, the forms with
// and without ids written, read and written again alike, and the refusals.
#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "base/ApBase.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "startup/DbInit.h"
#include "style/CdStyCfg.h"
#include "style/CdStyFamily.h"
#include "style/CdStyId.h"
#include "style/CdStyMgr.h"
#include "style/CdStyXml.h"

namespace {

using Doc = rapidxml::xml_document<char>;
using Halvern::Tarvo::Ap::Base;
using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

// All bytes zero is the empty set: an ID of 0 marks a free slot, which is what the later checks
// for ID 0 rely on. The cast to void* tells the compiler that the raw write over a class type is
// meant.
void Clear(YsStdStyMgr& m) { std::memset(static_cast<void*>(&m), 0, sizeof m); }

// Fills the slot that belongs to the id, so id 3 lands in array[2] with Create_Time 103. The id
// must be at least 1 and within the array, and the name must fit Style_Name, since neither is
// checked.
template <class R>
R& Put(R* array, int id, const char* name, uint8_t state = 0, uint8_t dflt = 0) {
  R& r = array[id - 1];
  // Clearing comes first; done later it would wipe the fields set below.
  CdStyRecClear(r);
  r.ID = id;
  r.state = state;
  r.Default = dflt;
  r.Layer = -1;
  r.Create_Time = 100 + id;
  std::strcpy(r.Style_Name, name);
  return r;
}

// Counts the questions put to the host; SetUp sets it back to 0, so a test reads only its own.
int gAsked = 0;
int Ask(const char*, int) {
  ++gAsked;
  // The read turns this reply into answer 2, as the merge test checks.
  return 1;  // replace
}

// The names of the child elements of node, in order.
std::vector<std::string> Children(rapidxml::xml_node<char>* node) {
  std::vector<std::string> v;
  // A null node gives an empty list, so a missing element and an element without children look the
  // same to the caller.
  for (auto* c = node ? node->first_node() : nullptr; c; c = c->next_sibling()) v.push_back(c->name());
  return v;
}

class StyCfgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  void SetUp() override {
    // The sets are globals that outlive a test, so what one test stored would otherwise be found
    // by the next.
    Clear(YgStyMgr);
    Clear(YgDefStdSty);
    Clear(YgOrigStdSty);
    // Done here and again in TearDown, so that the Ask function set by the merge test does not
    // stay behind for another test.
    Base::instance()->reset();
    YgStyLoadInLocalFlg = 0;
    JkErrTestClear();
    // A fixed clock: a time stamped during a read is the same in two reads whose written texts are
    // compared.
    JkTimeTestSet(5000);
    gAsked = 0;
  }
  void TearDown() override {
    Base::instance()->reset();
    JkTimeTestSet(0);
    Clear(YgStyMgr);
  }
  // YgStyMgr written below "Root" in the mode and form, printed.
  static std::string Written(int mode, int full) {
    // Checks here are EXPECT and not ASSERT because a function that returns a value cannot use the
    // ASSERT forms. After a failure the text is what was produced, or empty.
    Doc doc;
    {
      // The inner block ends the writer's life before the document is printed.
      StyXmlWriter w(doc);
      w.beginElement("Root");
      EXPECT_EQ(CdStyCfgWrite(w, mode, full), 0);
      w.endElement();
    }
    int length = 0;
    char* block = nullptr;
    EXPECT_EQ(CdStyXmlToMem(doc, &length, &block), 0);
    // The text is copied out before the block is freed; a null block becomes an empty string.
    std::string text(block ? block : "");
    JkMemFree(&block);
    return text;
  }
  // Reads the text's "Root" into YgStyMgr.
  static int Read(const std::string& text, int form, int merge, int* answer = nullptr) {
    // A text that does not parse, or lacks Root, shows as a failed expectation here, while the
    // returned status is that of CdStyCfgRead alone. Tests can therefore expect a status of 1
    // without mistaking a bad text for it.
    Doc doc;
    EXPECT_EQ(CdStyXmlFromMem(doc, text.c_str()), 0) << text;
    StyXmlReader r(doc);
    EXPECT_TRUE(r.enterElement("Root"));
    return CdStyCfgRead(r, form, merge, answer);
  }
  // The names of the elements of one container in the text.
  static std::vector<std::string> NamesIn(const std::string& text, const char* group, const char* container) {
    // A null group means the container lies directly below Style. The lookups are chained without
    // null checks, so Root, Style, the group and the container must all be in the text. The names
    // are copied into strings because the attribute values go away with doc.
    Doc doc;
    EXPECT_EQ(CdStyXmlFromMem(doc, text.c_str()), 0);
    auto* node = doc.first_node("Root")->first_node("Style");
    if (group) node = node->first_node(group);
    std::vector<std::string> names;
    for (auto* e = node->first_node(container)->first_node(); e; e = e->next_sibling()) {
      auto* a = e->first_attribute("Style_Name");
      if (!a) a = e->first_attribute("Standard_Name");
      // An element with neither name attribute still takes a place in the list as "?", so it makes
      // a comparison fail instead of passing unnoticed.
      names.push_back(a ? a->value() : "?");
    }
    return names;
  }
};

// The lists are compared as vectors, so the order of the containers counts as well as their
// presence.
TEST_F(StyCfgTest, AnEmptySetWritesEveryContainer) {
  const std::string text = Written(kStyCfgAll, 1);
  Doc doc;
  ASSERT_EQ(CdStyXmlFromMem(doc, text.c_str()), 0);
  auto* root = doc.first_node("Root");
  EXPECT_EQ(Children(root), (std::vector<std::string>{"Style", "Standard"}));
  auto* style = root->first_node("Style");
  EXPECT_EQ(Children(style),
            (std::vector<std::string>{"PointStyle", "LineStyle", "TextStyle", "HatStyle", "AnnoStyle", "CeterMarkStyle",
                                      "WeldStyle", "CatplStyle", "EndTtStyle", "SurFStyle", "IntSecStyle", "DimenStyle",
                                      "TableStyle", "ViewStyle"}));
  EXPECT_EQ(Children(style->first_node("AnnoStyle")),
            (std::vector<std::string>{"LeaderStyle", "BalloonStyle", "DatumFStyle", "DatumTStyle", "FCSStyle"}));
  EXPECT_EQ(Children(style->first_node("DimenStyle")),
            (std::vector<std::string>{"LinearStyle", "AngularStyle", "DiaRadStyle", "ArcLenStyle", "ChamferStyle",
                                      "HoleCallStyle", "OrdinateStyle"}));
  EXPECT_EQ(Children(style->first_node("TableStyle")),
            (std::vector<std::string>{"UserTableStyle", "BOMTableStyle", "HoleTableStyle", "EDMTableStyle",
                                      "WeldBOMTableStyle", "WeldTableStyle"}));
  EXPECT_EQ(Children(style->first_node("ViewStyle")),
            (std::vector<std::string>{"BaseViewStyle", "ProjectionViewStyle", "AuxiliaryViewStyle", "SectionViewStyle",
                                      "DetailViewStyle", "BreakViewStyle"}));
  // In the four group containers, such as DimenStyle, t is the container of one type, and it must
  // hold no style.
  for (auto* c = style->first_node(); c; c = c->next_sibling())
    for (auto* t = c->first_node(); t; t = t->next_sibling()) EXPECT_EQ(t->first_node(), nullptr) << c->name();
  // An empty list would also come from a missing Standard; that it exists was settled by the check
  // of Root's children.
  EXPECT_EQ(Children(root->first_node("Standard")), std::vector<std::string>{});
}

// One set is written in each mode. The four texts differ in a single property each, so the names
// that come out tell which property the mode looked at.
TEST_F(StyCfgTest, TheModesSelect) {
  Put(YgStyMgr.text, 1, "Plain");
  Put(YgStyMgr.text, 2, "Dflt", 0, 1);
  Put(YgStyMgr.text, 3, "Used", kStyUsed);
  Put(YgStyMgr.text, 4, "Lib", kStyLibrary);
  Put(YgStyMgr.hat, 1, "H", kStyUsed);
  Put(YgStyMgr.point, 5, "P", kStyUsed);
  Put(YgStyMgr.point, 6, "P2");
  // The active standard sits in the second slot and "Other" in the first, so taking the first
  // standard instead of the active one would show. References are indexed by type code less 2, and
  // this one names text 4, "Lib".
  YsDftStd& s = YgStyMgr.std[1];
  s.ID = 2;
  s.Base = 1;
  std::strcpy(s.Standard_Name, "Act");
  s.refs[kStyText - 2] = 4;
  YgStyMgr.std[0].ID = 1;
  std::strcpy(YgStyMgr.std[0].Standard_Name, "Other");
  YgStyMgr.activeStd = 2;
  // In the active row "Lib" is chosen by the standard's reference, not by its library mark, and
  // "Used" is left out because nothing references it. The standard references no point, yet "P",
  // marked used, is written and "P2" is not. Mode 5 selects nothing, though the containers are
  // still there to be looked up.
  struct Case {
    int mode;
    std::vector<std::string> texts, points, standards;
  } cases[] = {
      {kStyCfgAll, {"Plain", "Dflt", "Used", "Lib"}, {"P", "P2"}, {"Other", "Act"}},
      {kStyCfgDefault, {"Dflt"}, {}, {}},
      {kStyCfgUsed, {"Used"}, {"P"}, {}},
      {kStyCfgLibrary, {"Lib"}, {}, {}},
      {kStyCfgActive, {"Lib"}, {"P"}, {"Act"}},
      {5, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string text = Written(c.mode, 1);
    EXPECT_EQ(NamesIn(text, nullptr, "TextStyle"), c.texts);
    EXPECT_EQ(NamesIn(text, nullptr, "PointStyle"), c.points);
    Doc doc;
    ASSERT_EQ(CdStyXmlFromMem(doc, text.c_str()), 0);
    std::vector<std::string> stds;
    // Standards lie beside Style and not inside it, so NamesIn cannot reach them.
    for (auto* e = doc.first_node("Root")->first_node("Standard")->first_node(); e; e = e->next_sibling())
      stds.push_back(e->first_attribute("Standard_Name")->value());
    EXPECT_EQ(stds, c.standards);
  }
  // Mode 4 names no hatch (the standard references none); without an
  // active standard it writes no standard and no referenced style.
  EXPECT_EQ(NamesIn(Written(kStyCfgActive, 1), nullptr, "HatStyle"), std::vector<std::string>{});
  YgStyMgr.activeStd = 0;
  EXPECT_EQ(NamesIn(Written(kStyCfgActive, 1), nullptr, "TextStyle"), std::vector<std::string>{});
}

// A set in both forms: written, read back, written again alike.
TEST_F(StyCfgTest, BothFormsReadBackAlike) {
  for (const int full : {1, 0}) {
    SCOPED_TRACE(full);
    Clear(YgStyMgr);
    // The ids leave gaps on purpose. The form with ids must bring T3 back as 3, while the form
    // without them makes it 1, the first text read, and the standard's reference must follow it.
    Put(YgStyMgr.text, 3, "T3", kStyUsed);
    Put(YgStyMgr.lnr, 2, "L2");
    Put(YgStyMgr.tblUsr, 4, "U4");
    Put(YgStyMgr.basVu, 5, "B5");
    Put(YgStyMgr.line, 1, "Ln");
    YsDftStd& s = YgStyMgr.std[0];
    s.ID = 1;
    s.Base = 2;
    std::strcpy(s.Standard_Name, "ISO");
    // The standard names two styles, each counted once; a read rebuilds the
    // counts by binding the standard, not on top of the stored ones.
    s.refs[kStyText - 2] = 3;
    s.refs[kStyLnr - 2] = 2;
    YgStyMgr.text[2].Ref_Num = 1;
    YgStyMgr.lnr[1].Ref_Num = 1;
    const std::string first = Written(kStyCfgAll, full);
    Clear(YgStyMgr);
    // The same flag chooses the form for writing and for reading; the two must agree.
    ASSERT_EQ(Read(first, full, 0), 0);
    const std::string again = Written(kStyCfgAll, full);
    if (full) {
      EXPECT_EQ(again, first);
    } else {
      // Read by name, the styles were numbered afresh; a second round keeps
      // what the first gave.
      Clear(YgStyMgr);
      ASSERT_EQ(Read(again, 0, 0), 0);
      EXPECT_EQ(Written(kStyCfgAll, 0), again);
    }
  }
}

// The stored ids 9, 4 and 7 are not kept: the texts become 1, 2 and 3 in the order read, and the
// standard becomes 1. Its Text="C" is looked up by name and so yields 3, the new id of a style
// that had no stored id.
TEST_F(StyCfgTest, AFreshReadNumbersAfreshAndResolvesTheStandards) {
  const std::string text =
      "<Root><Style><TextStyle>"
      "<Text_Style ID=\"9\" Style_Name=\"A\"/><Text_Style ID=\"4\" Style_Name=\"B\"/>"
      "<Text_Style Style_Name=\"C\"/></TextStyle></Style>"
      "<Standard><Standard_ ID=\"7\" Standard_Name=\"S\" Base=\"1\" Text=\"C\"/></Standard></Root>";
  ASSERT_EQ(Read(text, 0, 0), 0);
  EXPECT_STREQ(YgStyMgr.text[0].Style_Name, "A");
  EXPECT_STREQ(YgStyMgr.text[1].Style_Name, "B");
  EXPECT_STREQ(YgStyMgr.text[2].Style_Name, "C");
  EXPECT_EQ(YgStyMgr.text[2].ID, 3);
  EXPECT_EQ(YgStyMgr.std[0].ID, 1);
  EXPECT_EQ(YgStyMgr.std[0].refs[kStyText - 2], 3);
}

TEST_F(StyCfgTest, TheAnnotationGroupMayBeLeftOut) {
  const std::string with =
      "<Root><Style><AnnoStyle><LeaderStyle><Leader_Style Style_Name=\"L\"/></LeaderStyle>"
      "<FCSStyle><FCS_Style Style_Name=\"F\"/></FCSStyle></AnnoStyle></Style></Root>";
  const std::string without =
      "<Root><Style><LeaderStyle><Leader_Style Style_Name=\"L\"/></LeaderStyle>"
      "<FCSStyle><FCS_Style Style_Name=\"F\"/></FCSStyle></Style></Root>";
  ASSERT_EQ(Read(with, 0, 0), 0);
  const std::string a = Written(kStyCfgAll, 1);
  Clear(YgStyMgr);
  ASSERT_EQ(Read(without, 0, 0), 0);
  EXPECT_EQ(Written(kStyCfgAll, 1), a);
  // Guards the comparison above, which would also hold if both reads had dropped the styles.
  EXPECT_STREQ(YgStyMgr.fcs[0].Style_Name, "F");
}

// "A" and "B" both clash, and the reply to the first serves the second. "N" is new and takes the
// lowest free id, 3; slot 4 staying free shows that the clashing styles were replaced and not
// added again.
TEST_F(StyCfgTest, AMergeAsksOnceForTwoClashes) {
  Base::instance()->setFunction(kStyFnAsk, Ask);
  Put(YgStyMgr.text, 1, "A", kStyUsed);
  Put(YgStyMgr.text, 2, "B", kStyUsed);
  const std::string text =
      "<Root><Style><TextStyle><Text_Style Style_Name=\"A\"/><Text_Style Style_Name=\"B\"/>"
      "<Text_Style Style_Name=\"N\"/></TextStyle></Style></Root>";
  int answer = 0;
  ASSERT_EQ(Read(text, 1, 1, &answer), 0);
  EXPECT_EQ(gAsked, 1);
  EXPECT_EQ(answer, 2);  // replace
  EXPECT_EQ(YgStyMgr.text[0].replaced, kStyReplaced);
  EXPECT_STREQ(YgStyMgr.text[2].Style_Name, "N");
  EXPECT_EQ(YgStyMgr.text[3].ID, 0);
}

// The linear style itself is kept; only its text reference falls back, to -1, which can be no
// slot's id.
TEST_F(StyCfgTest, AnUnknownTextStyleIsTheDefault) {
  const std::string text =
      "<Root><Style><TextStyle><Text_Style Style_Name=\"T\"/></TextStyle>"
      "<DimenStyle><LinearStyle><Linear_Style Style_Name=\"L\" Text_Name=\"Nope\"/></LinearStyle>"
      "</DimenStyle></Style></Root>";
  ASSERT_EQ(Read(text, 0, 0), 0);
  EXPECT_EQ(YgStyMgr.lnr[0].Text.Text_ID, -1);
}

TEST_F(StyCfgTest, ReadWithIdsTheMissingTablesAndViewsAreLocal) {
  ASSERT_EQ(Read("<Root><Style/></Root>", 1, 0), 0);
  EXPECT_GE(YgStyMgr.tblUsr[0].ID, 1);
  EXPECT_GE(YgStyMgr.basVu[0].ID, 1);
  EXPECT_EQ(YgStyMgr.lnr[0].ID, 0);
  // Without this the tables made by the first read would still stand and hide what the second
  // does.
  Clear(YgStyMgr);
  ASSERT_EQ(Read("<Root><Style/></Root>", 0, 0), 0);
  EXPECT_EQ(YgStyMgr.tblUsr[0].ID, 0);
}

// There are 128 slots for hatches and 64 for standards, so 129 and 65 elements each run one past
// the end. The read returns 1 at the extra element and keeps those already stored.
TEST_F(StyCfgTest, PastTheSlotsTheReadEnds) {
  std::string text = "<Root><Style><HatStyle>";
  for (int i = 1; i <= 129; ++i) text += "<Hat_Style Style_Name=\"H" + std::to_string(i) + "\"/>";
  text += "</HatStyle></Style><Standard><Standard_ Standard_Name=\"S\"/></Standard></Root>";
  // 5 is a value the read would not leave by itself, so finding it again shows that the answer was
  // not touched.
  int answer = 5;
  EXPECT_EQ(Read(text, 0, 0, &answer), 1);
  EXPECT_STREQ(YgStyMgr.hat[127].Style_Name, "H128");
  EXPECT_EQ(YgStyMgr.std[0].ID, 0);  // not reached
  EXPECT_EQ(answer, 5);              // not written back
  std::string stds = "<Root><Standard>";
  for (int i = 1; i <= 65; ++i) stds += "<Standard_ Standard_Name=\"S" + std::to_string(i) + "\"/>";
  stds += "</Standard></Root>";
  Clear(YgStyMgr);
  EXPECT_EQ(Read(stds, 0, 0), 1);
  EXPECT_STREQ(YgStyMgr.std[63].Standard_Name, "S64");
}

}  // namespace
