// Drawing border lines: frames, centre and trim marks, zone divisions and
// their labels, and the strips that cannot be made.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/DbCallbacks.h"
#include "common/JsAttr.h"
#include "curve/CdLine2.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "sheet/CdDrawingBorder.h"
#include "sheet/CdText.h"
#include "core/JkMem.h"
#include "style/JsStyAttr.h"
#include "OmTestAdd.h"

namespace {

constexpr int kListCls = 70;
constexpr int kLineCls = 58;
constexpr int kTextCls = kCdTextClass;

// Holds either kind of member, with text telling which. A line fills pts and width, a label the
// remaining fields.
struct Made {
  bool text = false;
  double pts[4] = {};
  int width = 0;
  std::string label;
  float x = 0, y = 0;
  JsCdTextAt at{};
};

std::vector<int> gMembers;
int gFailAddAt = -1;  // the member add that fails with 7 (0-based), -1 none
int gAdds = 0;

// Adds an object with a small zeroed record to the active document, so JgOm must be set before.
// Gives -1 on failure.
int AddObj(int cls) {
  int rec[4] = {};
  JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
  JsObjHandle out{-1, nullptr, 0};
  if (OmDocObjAdd(JgOm, JgOm->activeBin, &h, &out) != 0) return -1;
  return out.idx;
}

// A member as made: the labels as their text objects hold them, the lines
// as their 2D line records hold them.
Made MadeOf(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  Made m;
  // The handle starts with an index alone; this call has to fill in the object before it is read.
  if (OmUpdHandle(&h) != 0) return m;
  if (h.obj->classId == kTextCls) {
    const auto* t = static_cast<const JsCdText*>(h.obj->record);
    m.text = true;
    char* str = nullptr;
    EXPECT_EQ(CdTextGetStr(&h, &str), 0);
    // The string is handed over to the caller, so it is copied into the label and then freed.
    m.label = str ? str : "";
    JkMemFree(&str);
    m.x = t->loc.ins[0];
    m.y = t->loc.ins[1];
    m.at = t->at;
    // Checked here so that the test of each label's fixed settings runs wherever labels are read
    // back.
    EXPECT_EQ(t->loc.reserved[1], 1.0f);
    EXPECT_EQ(t->at.placement, kCdTextAtPoint);
    return m;
  }
  if (h.obj->classId != kLineCls) return m;
  const auto* r = static_cast<const JsCdLine2*>(h.obj->record);
  m.pts[0] = r->p0[0];
  m.pts[1] = r->p0[1];
  m.pts[2] = r->p1[0];
  m.pts[3] = r->p1[1];
  m.width = r->at.width;
  return m;
}

class DrawingBorder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    gMembers.clear();
    gFailAddAt = -1;
    gAdds = 0;
    OmMethodSet(kListCls, 31, [](JsObjHandle*, JsObjMsg* m) {
      // The counter also advances on the refused add, so exactly one add fails and the later ones
      // go through.
      if (gAdds++ == gFailAddAt) return 7;
      gMembers.push_back(reinterpret_cast<JsObjHandle*>(m->arg1)->idx);
      return 0;
    });
    for (int cls : {kLineCls, kTextCls}) OmMethodSet(cls, 36, [](JsObjHandle*, JsObjMsg*) { return 0; });
    list = {AddObj(kListCls), nullptr, 0};
  }
  void TearDown() override {
    // The methods are set per class and not per document, so they are taken out again here. The
    // cast gives the null pointer the function type that OmMethodSet expects.
    for (int cls : {kListCls, kLineCls, kTextCls})
      for (int method : {31, 36}) OmMethodSet(cls, method, static_cast<JfOmMethodFn>(nullptr));
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // On the 400 by 300 sheet these margins put the inner frame at x from 40 to 400 - 20 = 380 and y
  // from 30 to 300 - 10 = 290.
  static JsDrawingBorderAt Border() {
    JsDrawingBorderAt b{};
    b.frame = 1;
    b.margin[0] = 10;  // top
    b.margin[1] = 20;  // right
    b.margin[2] = 30;  // bottom
    b.margin[3] = 40;  // left
    return b;
  }
  int Lines() const {
    int n = 0;
    for (int idx : gMembers) n += MadeOf(idx).text ? 0 : 1;
    return n;
  }
  std::vector<Made> Labels() const {
    std::vector<Made> out;
    for (int idx : gMembers)
      if (MadeOf(idx).text) out.push_back(MadeOf(idx));
    return out;
  }
  JsObjDoc* doc = nullptr;
  JsObjHandle list{};
  // The order is left, right, bottom, top.
  const double sheet[4] = {0, 400, 0, 300};
};

TEST_F(DrawingBorder, NoFlagsGiveTheOuterAndInnerFrame) {
  JsDrawingBorderAt b = Border();
  ASSERT_EQ(CdDrawingBorderLines(sheet, &b, &list), 0);
  ASSERT_EQ(gMembers.size(), 8u);
  const double expect[8][4] = {{0, 0, 400, 0},    {400, 300, 400, 0},  {400, 300, 0, 300},  {0, 0, 0, 300},
                               {40, 30, 380, 30}, {380, 290, 380, 30}, {380, 290, 40, 290}, {40, 30, 40, 290}};
  for (int i = 0; i < 8; ++i) {
    const Made m = MadeOf(gMembers[i]);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m.pts[k], expect[i][k]) << i << "," << k;
    EXPECT_EQ(m.width, i < 4 ? 1 : 2) << i;
  }
}

TEST_F(DrawingBorder, MarksAddTheirLinesInWidthsTwoAndThree) {
  struct Case {
    uint8_t trim, centre;
    size_t lines;
  };
  // The 8 frame lines are joined by 8 trim lines, 4 centre lines or both: 16, 12 and 20. The case
  // with centre marks alone has to stay last, since the checks after the loop read its members.
  for (const Case c : {Case{1, 0, 16}, Case{1, 1, 20}, Case{0, 1, 12}}) {
    gMembers.clear();
    JsDrawingBorderAt b = Border();
    b.trimMarks = c.trim;
    b.centreMarks = c.centre;
    ASSERT_EQ(CdDrawingBorderLines(sheet, &b, &list), 0);
    EXPECT_EQ(gMembers.size(), c.lines) << int(c.trim) << int(c.centre);
  }
  // The last run: centre marks only; the first reaches 5 past the bottom inner frame.
  const Made first = MadeOf(gMembers[8]);
  // The mark stands at the middle of the sheet, 400 / 2, and not at the middle of the inner frame,
  // which would be 210. It runs from the sheet's edge to 30 + 5 = 35.
  EXPECT_EQ(first.pts[0], 200);
  EXPECT_EQ(first.pts[1], 0);
  EXPECT_EQ(first.pts[3], 35);
  EXPECT_EQ(first.width, 2);
  EXPECT_EQ(MadeOf(gMembers[9]).pts[2], 375);  // right mark ends at R - 5
}

TEST_F(DrawingBorder, TrimMarksAreTenLongAtEachCorner) {
  JsDrawingBorderAt b = Border();
  b.trimMarks = 1;
  ASSERT_EQ(CdDrawingBorderLines(sheet, &b, &list), 0);
  ASSERT_EQ(gMembers.size(), 16u);
  const Made last = MadeOf(gMembers[15]);
  EXPECT_EQ(last.pts[0], 0);
  // This is the upright mark at the top left corner, from 300 - 10 up to the sheet's edge.
  EXPECT_EQ(last.pts[1], 290);
  EXPECT_EQ(last.pts[3], 300);
  EXPECT_EQ(last.width, 3);
}

TEST_F(DrawingBorder, ZonesDivideTheStripsAndLabelEachZoneAtItsCentre) {
  JsDrawingBorderAt b = Border();
  b.zones = 1;
  b.zonesH = 4;
  b.zonesV = 3;
  ASSERT_EQ(CdDrawingBorderLines(sheet, &b, &list), 0);
  // A strip of n zones has n - 1 division lines. Two strips of 4 zones and two of 3 give 2 * 3 + 2
  // * 2 = 10, and their labels number 2 * 4 + 2 * 3 = 14.
  EXPECT_EQ(Lines(), 8 + 10);
  const std::vector<Made> labels = Labels();
  ASSERT_EQ(labels.size(), 14u);
  struct Expect {
    const char* text;
    float x, y;
  };
  // Zones divide the whole sheet and not the inner frame: 400 / 4 = 100 puts the first centre at x
  // = 50, and 300 / 3 = 100 puts "A" at y = 250. Across the strip a label sits midway between
  // sheet edge and inner frame: 30 / 2 = 15 at the bottom, (290 + 300) / 2 = 295 at the top, 20 on
  // the left and 390 on the right.
  const Expect expect[14] = {{"1", 50, 15},   {"2", 150, 15},  {"3", 250, 15},  {"4", 350, 15},   // bottom
                             {"1", 50, 295},  {"2", 150, 295}, {"3", 250, 295}, {"4", 350, 295},  // top
                             {"A", 20, 250},  {"B", 20, 150},  {"C", 20, 50},                     // left, top down
                             {"A", 390, 250}, {"B", 390, 150}, {"C", 390, 50}};                   // right
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(labels[i].label, expect[i].text) << i;
    EXPECT_FLOAT_EQ(labels[i].x, expect[i].x) << i;
    EXPECT_FLOAT_EQ(labels[i].y, expect[i].y) << i;
  }
  const JsCdTextAt& at = labels[0].at;
  EXPECT_EQ(at.hAlign, 2);
  EXPECT_EQ(at.vAlign, 3);
  EXPECT_FLOAT_EQ(at.charAspect, 0.7f);
  EXPECT_FLOAT_EQ(at.charSpace, 0.1f);
  EXPECT_FLOAT_EQ(at.charHeight, 3.5f);
  EXPECT_EQ(at.color, 16);
  EXPECT_EQ(at.size, 1);
  // The first division line of the bottom strip stands at one zone width.
  const Made div = MadeOf(gMembers[8]);
  EXPECT_EQ(div.pts[0], 100);
  EXPECT_EQ(div.pts[2], 100);
  // The division ends at the inner frame, which lies 30 above the bottom edge.
  EXPECT_EQ(div.pts[3], 30);
}

TEST_F(DrawingBorder, AVerticalStripOf27ZonesGoesOnToDoubleLetters) {
  JsDrawingBorderAt b = Border();
  b.zones = 1;
  b.zonesH = 0;
  b.zonesV = 27;
  ASSERT_EQ(CdDrawingBorderLines(sheet, &b, &list), 0);
  const std::vector<Made> labels = Labels();
  ASSERT_EQ(labels.size(), 54u);
  EXPECT_EQ(labels[0].label, "A");
  EXPECT_EQ(labels[25].label, "Z");
  // Letters run out at index 25 with "Z", and the next zone starts again with two. Index 53 is the
  // last label of the right strip, which begins its own count at "A".
  EXPECT_EQ(labels[26].label, "AA");
  EXPECT_EQ(labels[53].label, "AA");
  EXPECT_EQ(Lines(), 8 + 2 * 26);  // no horizontal strip
}

TEST_F(DrawingBorder, StripsOfNoZonesMakeNothingAndTheFramesStay) {
  // A count of zero or less is not an error: the call still returns 0.
  for (auto hv : {std::pair{0, 0}, std::pair{-2, -5}}) {
    gMembers.clear();
    JsDrawingBorderAt b = Border();
    b.zones = 1;
    b.zonesH = hv.first;
    b.zonesV = hv.second;
    ASSERT_EQ(CdDrawingBorderLines(sheet, &b, &list), 0);
    EXPECT_EQ(gMembers.size(), 8u);
  }
}

TEST_F(DrawingBorder, AFailingLineEndsTheFramesButTheZonesStillRun) {
  // The sixth frame line is made but cannot join the list.
  JsDrawingBorderAt b = Border();
  b.zones = 1;
  b.zonesH = 2;
  b.zonesV = 2;
  // Adds count from 0, so this is the second line of the inner frame.
  gFailAddAt = 5;
  EXPECT_EQ(CdDrawingBorderLines(sheet, &b, &list), 1);
  // The two remaining frame lines are not tried. With 2 zones per strip each of the four strips
  // still adds one division and two labels, and the result of 1 keeps the earlier failure.
  EXPECT_EQ(Lines(), 5 + 4);  // five frame lines, one division in each strip
  EXPECT_EQ(Labels().size(), 8u);
}

TEST_F(DrawingBorder, WithoutArgumentsNothingIsMade) {
  JsDrawingBorderAt b = Border();
  EXPECT_EQ(CdDrawingBorderLines(nullptr, &b, &list), 1);
  EXPECT_EQ(CdDrawingBorderLines(sheet, nullptr, &list), 1);
  EXPECT_EQ(CdDrawingBorderLines(sheet, &b, nullptr), 1);
  EXPECT_TRUE(gMembers.empty());
}

TEST_F(DrawingBorder, ALabelThatCannotJoinTheListEndsItsStripAlone) {
  JsDrawingBorderAt b = Border();
  b.zones = 1;
  b.zonesH = 2;
  b.zonesV = 2;
  // Adds 0 to 7 are the frames and add 8 is the division, as a strip makes its divisions before
  // its labels.
  gFailAddAt = 9;  // the first label of the bottom strip, after its division line
  EXPECT_EQ(CdDrawingBorderLines(sheet, &b, &list), 1);
  // All four divisions are present, since the failure came after the first. The bottom strip loses
  // both labels, and the other three strips keep two each, which makes 6.
  EXPECT_EQ(Lines(), 8 + 4);
  EXPECT_EQ(Labels().size(), 6u);
}

}  // namespace
