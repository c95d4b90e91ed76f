// The copy of a dimension's work lists into its output record and the
// display attributes of the style written into them.
#include <gtest/gtest.h>

#include <vector>

#include "dimcalc/DmDimPnts.h"

namespace {

class DimPnts : public ::testing::Test {
 protected:
  void TearDown() override {
    dmWorkFree(1, &work);
    dmFreeDimOut(&out);
  }
  // n lines of the work record, flag 1, x1 = base + i.
  void Lines(int n, double base) {
    dmVLFree(&work.lines);
    ASSERT_EQ(dmVLAlloc(kDmVLLine, n, &work.lines), 0);
    work.lines.count = n;
    auto* l = static_cast<JsDmLine*>(work.lines.data);
    for (int i = 0; i < n; ++i) {
      l[i].words[kDmLineFlag] = kDmElemShown;
      l[i].x1 = base + i;
    }
  }
  void Terms(int n) {
    dmVLFree(&work.terms);
    ASSERT_EQ(dmVLAlloc(kDmVLTerminator, n, &work.terms), 0);
    work.terms.count = n;
    for (int i = 0; i < n; ++i) static_cast<JsDmTerm*>(work.terms.data)[i].visible = kDmElemShown;
  }
  void Crits(int n, double base) {
    dmVLFree(&work.crits);
    ASSERT_EQ(dmVLAlloc(kDmVLCritPoint, n, &work.crits), 0);
    work.crits.count = n;
    for (int i = 0; i < n; ++i) {
      static_cast<JsDmCritPnt*>(work.crits.data)[i].visible = kDmElemShown;
      static_cast<JsDmCritPnt*>(work.crits.data)[i].x = base + i;
    }
  }
  // The x1 of each line of the output, -99 for a group end.
  std::vector<double> OutLines() {
    std::vector<double> v;
    const auto* l = static_cast<const JsDmLine*>(out.lines.data);
    for (int i = 0; i < out.lines.count; ++i) v.push_back(l[i].words[kDmLineFlag] == kDmElemGroupEnd ? -99 : l[i].x1);
    return v;
  }
  std::vector<double> OutCrits() {
    std::vector<double> v;
    const auto* c = static_cast<const JsDmCritPnt*>(out.crits.data);
    for (int i = 0; i < out.crits.count; ++i) v.push_back(c[i].visible == kDmElemGroupEnd ? -99 : c[i].x);
    return v;
  }
  JsDimWork work{};
  JsDimOut out{};
};

TEST_F(DimPnts, EachAddedMemberIsOneGroupAndAReplacementTakesTheLast) {
  work.type = 3;
  work.text1.visible = kDmElemShown;
  Lines(2, 10.0);
  Crits(1, 1.0);
  ASSERT_EQ(dmDimPntsXform(kDmXformAdd, &work, &out), 0);
  Lines(3, 20.0);
  Crits(1, 2.0);
  ASSERT_EQ(dmDimPntsXform(kDmXformAdd, &work, &out), 0);
  EXPECT_EQ(out.groups, 2);
  EXPECT_EQ(out.type, 3);
  EXPECT_EQ(OutLines(), (std::vector<double>{10, 11, -99, 20, 21, 22, -99}));
  EXPECT_EQ(OutCrits(), (std::vector<double>{1, -99, 2, -99}));
  EXPECT_EQ(out.texts.count, 4);  // one text block and its end per member

  Lines(1, 30.0);
  Crits(1, 3.0);
  ASSERT_EQ(dmDimPntsXform(kDmXformReplace, &work, &out), 0);
  EXPECT_EQ(out.groups, 2);
  EXPECT_EQ(OutLines(), (std::vector<double>{10, 11, -99, 30, -99}));
  EXPECT_EQ(OutCrits(), (std::vector<double>{1, -99, 3, -99}));
  Lines(4, 40.0);  // a longer last member
  ASSERT_EQ(dmDimPntsXform(kDmXformReplace, &work, &out), 0);
  EXPECT_EQ(OutLines(), (std::vector<double>{10, 11, -99, 40, 41, 42, 43, -99}));
}

TEST_F(DimPnts, TheTextBlocksFollowTheType) {
  struct Case {
    int type, mode, text2Flag, texts;
  } cases[] = {
      {66, 0, 1, 0},                 // a centre mark has no text
      {65, 0, 1, 2},                 // a balloon with its second block
      {65, 0, 0, 1}, {1, 2, 0, 2},   // the linear family in mode 2
      {1, 0, 1, 1},  {67, 0, 1, 1},  // a frame: the text alone
  };
  for (const Case& c : cases) {
    JsDimOut o{};
    JsDimWork w{};
    w.type = c.type;
    w.text2.visible = c.text2Flag;
    ASSERT_EQ(dmDimPntsXform(c.mode, &w, &o), 0) << c.type;
    EXPECT_EQ(o.texts.count, c.texts == 0 ? 0 : c.texts + 1) << c.type;
    EXPECT_EQ(o.groups, 1) << c.type;
    dmFreeDimOut(&o);
  }
  JsDimOut o{};
  o.groups = 5;
  work.type = 92;  // no such type: nothing
  Lines(2, 0.0);
  EXPECT_EQ(dmDimPntsXform(kDmXformAdd, &work, &o), 0);
  EXPECT_EQ(o.type, 0);
  EXPECT_EQ(o.groups, 5);
  EXPECT_EQ(o.lines.count, 0);
  EXPECT_EQ(dmDimPntsXform(kDmXformAdd, nullptr, &o), 1);
}

TEST_F(DimPnts, TheListsOfATypeAreCopiedInItsOrder) {
  work.type = 66;  // centre lines and critical points only
  Lines(2, 0.0);
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 1, &work.ctrLines), 0);
  work.ctrLines.count = 1;
  static_cast<JsDmLine*>(work.ctrLines.data)[0].words[kDmLineFlag] = kDmElemShown;
  ASSERT_EQ(dmDimPntsXform(kDmXformAdd, &work, &out), 0);
  EXPECT_EQ(out.lines.count, 0);
  EXPECT_EQ(out.ctrLines.count, 2);
  // A list that cannot be copied stops the copy with 1.
  JsDimOut bad{};
  ASSERT_EQ(dmVLAlloc(kDmVLArc, 1, &bad.lines), 0);  // the wrong kind
  work.type = 1;
  EXPECT_EQ(dmDimPntsXform(kDmXformAdd, &work, &bad), 1);
  EXPECT_EQ(bad.groups, 0);
  dmVLFree(&bad.lines);
}

JsDimAttr Style() {
  JsDimAttr a{};
  a.extLnColor = 1;
  a.extLnType = 2;
  a.extLnSize = 3;
  a.dimLnColor = 4;
  a.dimLnType = 5;
  a.dimLnSize = 6;
  a.txtColor = 7;
  a.dtmPntColor = 8;
  return a;
}

// The colour of each line, 0 for an empty slot left alone.
std::vector<int> Colours(const JsDimVList& l) {
  std::vector<int> v;
  for (int i = 0; i < l.count; ++i) v.push_back(static_cast<const JsDmLine*>(l.data)[i].words[kDmLineColor]);
  return v;
}

TEST_F(DimPnts, TheLinesTakeTheLookOfTheirPlace) {
  const JsDimAttr a = Style();
  struct Case {
    int type;
    std::vector<int> colours;
  } cases[] = {
      {1, {4, 4, 4, 4, 1, 1}},   // the first four: the dimension line
      {4, {1, 4, 1, 1, 1, 1}},   // ordinate: the second
      {88, {1, 1, 4, 4, 1, 1}},  // both ordinates
      {31, {4, 4, 4, 4, 4, 4}}, {48, {1, 1, 1, 1, 1, 1}},
      {77, {1, 4, 4, 4, 4, 4}},                            // a datum's first line: the extension line
      {82, {4, 4, 1, 4, 4, 4}}, {72, {8, 8, 4, 4, 8, 8}},  // a datum target's points
  };
  for (const Case& c : cases) {
    work.type = c.type;
    Lines(6, 0.0);
    static_cast<JsDmLine*>(work.lines.data)[3].words[kDmLineFlag] = kDmElemEmpty;  // an empty slot
    Terms(1);
    ASSERT_EQ(dmDimPntsAttrSet(&a, &work), 0);
    std::vector<int> want = c.colours;
    want[3] = 0;
    EXPECT_EQ(Colours(work.lines), want) << c.type;
    const auto* l = static_cast<const JsDmLine*>(work.lines.data);
    EXPECT_EQ(l[3].words[kDmLineType], 0) << c.type;  // untouched
    if (c.type == 1) {
      EXPECT_EQ(l[0].words[kDmLineType], 5);
      EXPECT_EQ(l[5].words[kDmLineWidth], 3);
    }
    EXPECT_EQ(static_cast<const JsDmTerm*>(work.terms.data)[0].color, 4) << c.type;
  }
}

TEST_F(DimPnts, TheOtherListsTakeTheirPartOfTheLook) {
  const JsDimAttr a = Style();
  work.type = 77;
  Lines(12, 0.0);
  ASSERT_EQ(dmVLAlloc(kDmVLCircle, 1, &work.shapes), 0);
  work.shapes.count = 1;
  auto* s = static_cast<JsDmCircle*>(work.shapes.data);
  s[0].visible = kDmElemShown;
  s[0].lineType = 9;
  work.text1.visible = kDmElemShown;
  work.text2.visible = kDmElemShown;
  ASSERT_EQ(dmDimPntsAttrSet(&a, &work), 0);
  const auto* l = static_cast<const JsDmLine*>(work.lines.data);
  EXPECT_EQ(l[9].words[kDmLineType], 5);  // the first ten lines take the line type
  EXPECT_EQ(l[10].words[kDmLineType], 0);
  EXPECT_EQ(s[0].color, 7);  // a datum's shapes: the text colour, type 0, width 1
  EXPECT_EQ(s[0].lineType, 0);
  EXPECT_EQ(s[0].width, 1);
  EXPECT_EQ(work.text1.color, 7);
  EXPECT_EQ(work.text2.color, 0);  // not this type's

  work.type = 66;
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 1, &work.ctrLines), 0);
  work.ctrLines.count = 1;
  auto* c = static_cast<JsDmLine*>(work.ctrLines.data);
  c[0].words[kDmLineFlag] = kDmElemShown;
  c[0].words[kDmLineType] = 3;
  ASSERT_EQ(dmDimPntsAttrSet(&a, &work), 0);
  EXPECT_EQ(c[0].words[kDmLineColor], 4);
  EXPECT_EQ(c[0].words[kDmLineType], 0);
  EXPECT_EQ(c[0].words[kDmLineWidth], 6);
}

}  // namespace
