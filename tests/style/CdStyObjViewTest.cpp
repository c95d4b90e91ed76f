// The style queries of tables, drawing views and break lines: the prefills,
// the choice by the record's or the given id, the pairing of the two-part
// view kinds and what a view takes over from its style.
#include <gtest/gtest.h>

#include <cstring>

#include "access/CdPathAct.h"
#include "startup/DbInit.h"
#include "style/CdStyFamily.h"
#include "style/CdStyMgr.h"
#include "style/CdStyQuery.h"
#include "style/CdVuSty.h"

namespace {

template <class R>
R& Put(R* array, int id, int layer) {
  R& r = array[id - 1];
  CdStyRecClear(r);
  r.ID = id;
  r.Layer = layer;
  std::strcpy(r.Style_Name, "S");
  return r;
}

class ObjViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  void SetUp() override {
    Clear();
    // Standard 1 names bill-of-materials table 3, base view 2, section
    // view 4, break view 5; no auxiliary view style.
    YsDftStd& s = YgStyMgr.std[0];
    s.ID = 1;
    s.Base = 1;
    s.refs[kStyTblBom - 2] = 3;
    s.refs[kStyBasVu - 2] = 2;
    s.refs[kStySecVu - 2] = 4;
    s.refs[kStyBrkVu - 2] = 5;
    YgStyMgr.activeStd = 1;
    Put(YgStyMgr.tblBom, 3, 30);
    YsViewBasSty& b = Put(YgStyMgr.basVu, 2, 20);
    b.Scale_Prefix = 4;
    b.Note_Location = 5;
    b.Note_Alignment = 6;
    b.Label_Prefix = 7;
    b.Text.Char_Height = 3.5;
    YsViewSecSty& sec = Put(YgStyMgr.secVu, 4, 40);
    sec.Arrow_Format = 2;
    sec.Arrow_Type_1 = 3;
    sec.Arrow_Size_1 = 1.5;
    sec.Lines[kVuStySecArrow] = JsWireAt{9, 1, 2, 0};
    sec.Line_Layers[kVuStySecArrow] = 44;
    sec.Text.Char_Height = 2.0;
    sec.Arrow_Text.Char_Height = 5.0;
    YsViewBrkSty& k = Put(YgStyMgr.brkVu, 5, 50);
    k.Break_Line = JsWireAt{3, 4, 5, 0};
    k.Break_Line_Cut_Style = 2;
    savedTbl = JgCdTblAt;
  }
  void TearDown() override {
    Clear();
    JgCdTblAt = savedTbl;
  }
  static void Clear() { std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr); }
  JsCdTblAt savedTbl{};
};

TEST_F(ObjViewTest, TablesStartFromTheDefaultTableAttributes) {
  JgCdTblAt.layer = 77;
  JgCdTblAt.scale = 2.0;
  JsCdTblAt t{};
  ASSERT_EQ(CdTblAttrGet(1, 0, &t), 0);
  EXPECT_EQ(t.layer, 30);
  EXPECT_EQ(t.styleId, 0);
  // Refused: the copy stays.
  t = JsCdTblAt{};
  EXPECT_EQ(CdTblAttrGet(4, 1, &t), 1);
  EXPECT_EQ(t.layer, 77);
  t = JsCdTblAt{};
  EXPECT_EQ(CdTblAttrGet(1, 129, &t), 1);
  EXPECT_EQ(t.scale, 2.0);
  // No style named (user tables): the copy, by standard.
  ASSERT_EQ(CdTblAttrGet(0, -1, &t), 0);
  EXPECT_EQ(t.layer, 77);
  EXPECT_EQ(t.styleId, 0);
}

TEST_F(ObjViewTest, AViewTakesTheStyleOfItsStyleField) {
  JsV3Attr a{};
  a.styleId = -128;  // no default: the standard's
  ASSERT_EQ(CdV3AttrGetByStyle(1, &a), 0);
  EXPECT_EQ(a.layer, 20);
  EXPECT_EQ(a.styleId, 0);
  EXPECT_FLOAT_EQ(a.charHeight, 3.5f);
  a.styleId = 2;
  ASSERT_EQ(CdV3AttrGetByStyle(1, &a), 0);
  EXPECT_EQ(a.styleId, 2);
  // The section line: the arrow text and the section's arrow line.
  a.styleId = 0;
  ASSERT_EQ(CdV3AttrGetByStyle(8, &a), 0);
  EXPECT_FLOAT_EQ(a.charHeight, 5.0f);
  EXPECT_EQ(a.lines[kVuStySecArrow].color, 9);
  EXPECT_EQ(a.layers[kVuStySecArrow], 44);
  // Refused, the record untouched: -5, above 128, kind 6 or outside 1 to 9,
  // and a standard naming no style of the kind.
  struct Case {
    int kind, styleId;
  } cases[] = {{1, -5}, {1, 129}, {6, 0}, {0, 0}, {10, 0}, {3, 0}};
  for (const Case& c : cases) {
    JsV3Attr r{};
    r.styleId = c.styleId;
    r.layer = 99;
    EXPECT_EQ(CdV3AttrGetByStyle(c.kind, &r), 1) << c.kind << " " << c.styleId;
    EXPECT_EQ(r.layer, 99);
  }
}

TEST_F(ObjViewTest, AViewIsUpdatedFromItsStyle) {
  JsV3Attr t{};
  t.layer = 11;
  t.labelPrefix = 1;
  ASSERT_EQ(CdV3AttrUdpByStd(1, 0, 0, &t), 0);
  EXPECT_EQ(t.scalePrefix, 4);
  EXPECT_EQ(t.noteLoc, 5);
  EXPECT_EQ(t.noteAlign, 6);
  EXPECT_FLOAT_EQ(t.charHeight, 3.5f);
  EXPECT_EQ(t.labelPrefix, 1);  // not a base view's
  EXPECT_EQ(t.layer, 11);
  // The section line from the section style (kind 4 paired), its own arrow
  // format.
  JsV3Attr l{};
  ASSERT_EQ(CdV3AttrUdpByStd(8, 0, 0, &l), 0);
  EXPECT_EQ(l.lines[kVuStySecArrow].color, 9);
  EXPECT_EQ(l.secArrowFormat, 2);
  EXPECT_EQ(l.auxArrowFormat, 0);
  EXPECT_EQ(l.arrowType1, 3);
  EXPECT_DOUBLE_EQ(l.arrowSize1, 1.5);
  JsV3Attr v{};
  ASSERT_EQ(CdV3AttrUdpByStd(4, 0, 1, &v), 0);  // a section view from its line's part
  EXPECT_FLOAT_EQ(v.charHeight, 5.0f);
  // Refused: the target untouched.
  JsV3Attr r{};
  r.layer = 5;
  EXPECT_EQ(CdV3AttrUdpByStd(3, 0, 0, &r), 1);  // no auxiliary style
  EXPECT_EQ(CdV3AttrUdpByStd(6, 0, 0, &r), 1);
  EXPECT_EQ(CdV3AttrUdpByStd(0, 0, 0, &r), 1);
  EXPECT_EQ(r.layer, 5);
}

TEST_F(ObjViewTest, BreakLinesArePrefilledThenTakeTheirStyle) {
  const JsWireAt savedWire = JgCdWireAt;
  const uint8_t savedStyle = JgBrkLnStyle;
  const double savedGap = JgBrkLnGapSiz;
  JgCdWireAt.color = 8;
  JgBrkLnStyle = 1;
  JgBrkLnGapSiz = 6.0;
  JsBreakLineAt b{};
  EXPECT_EQ(CdBrkAttrGetBySty(129, &b), 1);
  EXPECT_EQ(b.wire.color, 8);
  EXPECT_EQ(b.cutStyle, 1);
  EXPECT_EQ(b.gapSize, 6.0);
  EXPECT_EQ(b.layer, -3);
  EXPECT_EQ(b.styleId, -1);
  ASSERT_EQ(CdBrkAttrGetBySty(0, &b), 0);
  EXPECT_EQ(b.wire.color, 3);
  EXPECT_EQ(b.wire.lineType, 4);
  EXPECT_EQ(b.cutStyle, 2);
  EXPECT_EQ(b.layer, 50);
  EXPECT_EQ(b.gapSize, 6.0);
  EXPECT_EQ(b.styleId, 0);
  ASSERT_EQ(CdBrkAttrGetBySty(5, &b), 0);
  EXPECT_EQ(b.styleId, 5);
  // No break style named: the prefill, by standard.
  YgStyMgr.std[0].refs[kStyBrkVu - 2] = 0;
  ASSERT_EQ(CdBrkAttrGetBySty(-1, &b), 0);
  EXPECT_EQ(b.layer, -3);
  EXPECT_EQ(b.styleId, 0);
  JgCdWireAt = savedWire;
  JgBrkLnStyle = savedStyle;
  JgBrkLnGapSiz = savedGap;
}

}  // namespace
