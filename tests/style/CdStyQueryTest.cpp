// The style queries of drawing objects: the style type of each object
// class, the choice by id, default and standard with the records they fill,
// the refusals, defaults, marks, names and lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "access/CdPathAct.h"
#include "core/JkMem.h"
#include "curve/CdCurveState.h"
#include "dimeval/DmStyTyp.h"
#include "display/CdDispAttr.h"
#include "startup/DbInit.h"
#include "style/CdStyFamily.h"
#include "style/CdStyMgr.h"
#include "style/CdStyQuery.h"

namespace {

template <class R>
R& Put(R* array, int id, const char* name, int layer) {
  R& r = array[id - 1];
  CdStyRecClear(r);
  r.ID = id;
  r.Layer = layer;
  std::strcpy(r.Style_Name, name);
  return r;
}

class QueryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  void SetUp() override {
    Clear();
    // The active standard 2 (base 3) names linear style 4, text style 5,
    // surface finish 6, centre mark 7; the hatch reference names none.
    YsDftStd& s = YgStyMgr.std[1];
    s.ID = 2;
    s.Base = 3;
    std::strcpy(s.Standard_Name, "Werk");
    s.refs[kStyLnr - 2] = 4;
    s.refs[kStyText - 2] = 5;
    s.refs[kStySurF - 2] = 6;
    s.refs[kStyCLCM - 2] = 7;
    YgStyMgr.activeStd = 2;
    Put(YgStyMgr.lnr, 4, "Lin-Std", 40);
    Put(YgStyMgr.lnr, 9, "Lin-9", 90);
    Put(YgStyMgr.text, 5, "Txt-Std", 50);
    Put(YgStyMgr.surF, 6, "SurF-Std", 60);
    Put(YgStyMgr.surF, 8, "SurF-8", 80);
    Put(YgStyMgr.clcm, 7, "CM-Std", 70).Hidden_Layer = 71;
    JgCdDwgStd = 1;
  }
  void TearDown() override {
    Clear();
    JgCdDwgStd = 0;
  }
  static void Clear() { std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr); }
  static int& Default(int type) { return YgStyMgr.defStyle[type - 2]; }
};

TEST_F(QueryTest, TheStyleTypeOfEachObjectClass) {
  struct Case {
    int cls, sub, want;
  } cases[] = {{77, 0, 2},   {77, 6, 8},   {77, 12, 14}, {77, 13, 36}, {77, 14, 31}, {77, 15, 36}, {77, -1, 36},
               {144, 0, 15}, {144, 1, 16}, {144, 2, 17}, {144, 3, 18}, {144, 4, 36}, {144, 5, 36}, {144, 6, 19},
               {144, 7, 20}, {144, 8, 36}, {87, 0, 36},  {87, 1, 21},  {87, 2, 22},  {87, 3, 23},  {87, 7, 23},
               {87, 4, 24},  {87, 8, 24},  {87, 5, 25},  {87, 9, 25},  {87, 6, 36},  {87, 10, 36}, {65, 99, 34},
               {58, 0, 35},  {76, 3, 32},  {111, 0, 33}, {182, 5, 26}, {123, 1, 30}, {123, 2, 27}, {123, 5, 28},
               {123, 6, 29}, {123, 3, 36}, {123, 4, 36}, {123, 7, 36}, {14, 0, 36},  {90, 0, 36}};
  for (const Case& c : cases) EXPECT_EQ(CdStyTypeOfObj(c.cls, c.sub), c.want) << c.cls << "/" << c.sub;
}

TEST_F(QueryTest, ADimensionTakesItsDefaultElseTheStandardsStyle) {
  JsDimAttr a{};
  // No default: the standard's style, by standard.
  ASSERT_EQ(CdDimAttrGet(kDmStyLinear, &a), 0);
  EXPECT_EQ(a.layer, 40);
  EXPECT_EQ(a.styleId, 0);
  EXPECT_EQ(a.dwgStd, 3);
  // A default whose slot is free: the same.
  Default(kStyLnr) = 12;
  a = JsDimAttr{};
  ASSERT_EQ(CdDimAttrGet(kDmStyLinear, &a), 0);
  EXPECT_EQ(a.layer, 40);
  EXPECT_EQ(a.styleId, 0);
  // A used default: its id.
  Default(kStyLnr) = 9;
  ASSERT_EQ(CdDimAttrGet(kDmStyLinear, &a), 0);
  EXPECT_EQ(a.layer, 90);
  EXPECT_EQ(a.styleId, 9);
  EXPECT_EQ(a.dwgStd, 3);
  // The centre marks and the centre lines: the centre mark style, the
  // lines with its hidden-line settings.
  ASSERT_EQ(CdDimAttrGet(kDmStyCenterMark, &a), 0);
  EXPECT_EQ(a.layer, 70);
  ASSERT_EQ(CdDimAttrGet(13, &a), 0);
  EXPECT_EQ(a.layer, 71);
  // Refused: the record untouched.
  a.layer = -9;
  EXPECT_EQ(CdDimAttrGet(15, &a), 1);
  EXPECT_EQ(CdDimAttrGet(-1, &a), 1);
  EXPECT_EQ(CdDimTypAttrGet(0, 0, &a), 1);  // a kind without a style index
  EXPECT_EQ(a.layer, -9);
}

// A standard that names no style of the type: the configured standard's
// defaults, by standard.
TEST_F(QueryTest, AReferenceOfZeroGivesTheDefaults) {
  JsDimAttr want{};
  dmAttrSet(1, &want);
  JsDimAttr a{};
  a.layer = 5;
  ASSERT_EQ(CdDimAttrGet(kDmStyAngular, &a), 0);
  EXPECT_EQ(a.layer, want.layer);
  EXPECT_EQ(a.styleId, 0);
  JsCdTextAt t{};
  t.charHeight = 2.5;
  t.styleId = 3;
  int layer = -7;
  YgStyMgr.std[1].refs[kStyText - 2] = 0;
  ASSERT_EQ(CdTextAttrGet(0, &t, &layer), 0);
  EXPECT_EQ(t.charHeight, 2.5);
  EXPECT_EQ(t.styleId, 0);
  EXPECT_EQ(layer, -7);
  // No active standard at all: likewise.
  YgStyMgr.activeStd = 0;
  ASSERT_EQ(CdDimAttrGet(kDmStyLinear, &a), 0);
  EXPECT_EQ(a.styleId, 0);
  EXPECT_EQ(a.dwgStd, 1);
}

TEST_F(QueryTest, ADimensionStyleById) {
  JsDimAttr a{};
  ASSERT_EQ(CdDimStyIdGetAttr(kDmStyLinear, 9, &a), 0);
  EXPECT_EQ(a.layer, 90);
  EXPECT_EQ(a.styleId, 9);
  ASSERT_EQ(CdDimStyIdGetAttr(kDmStyLinear, 0, &a), 0);
  EXPECT_EQ(a.layer, 40);
  EXPECT_EQ(a.styleId, 0);
  EXPECT_EQ(a.dwgStd, 3);
  // Below 0: the used default, else the standard's (never a slot below 0).
  Default(kStyLnr) = 9;
  ASSERT_EQ(CdDimStyIdGetAttr(kDmStyLinear, -4, &a), 0);
  EXPECT_EQ(a.layer, 90);
  Default(kStyLnr) = 0;
  ASSERT_EQ(CdDimStyIdGetAttr(kDmStyLinear, -4, &a), 0);
  EXPECT_EQ(a.layer, 40);
  EXPECT_EQ(a.styleId, 0);
  // Above 128: only the configured standard's defaults.
  JsDimAttr want{};
  dmAttrSet(1, &want);
  a.layer = 33;
  ASSERT_EQ(CdDimStyIdGetAttr(kDmStyLinear, 129, &a), 0);
  EXPECT_EQ(a.layer, want.layer);
  EXPECT_EQ(a.styleId, want.styleId);
  // The centre lines: 0 the standard's centre mark, outside 0 to 128 refused.
  ASSERT_EQ(CdDimStyIdGetAttr(13, 0, &a), 0);
  EXPECT_EQ(a.layer, 71);
  EXPECT_EQ(a.styleId, 0);
  EXPECT_EQ(CdDimStyIdGetAttr(13, -1, &a), 1);
  EXPECT_EQ(CdDimStyIdGetAttr(13, 129, &a), 1);
  EXPECT_EQ(CdDimStyIdGetAttr(15, 1, &a), 1);
  // By reference index.
  ASSERT_EQ(CdDimStyAttrByTypeGet(kStyLnr - 2, 9, &a), 0);
  EXPECT_EQ(a.layer, 90);
  EXPECT_EQ(CdDimStyAttrByTypeGet(13, 1, &a), 1);
  EXPECT_EQ(CdDimStyAttrByTypeGet(kStyLnr - 2, 0, &a), 1);
}

TEST_F(QueryTest, SymbolStyles) {
  JsCdSym s{};
  ASSERT_EQ(CdSymAttrGet(1, &s), 0);
  EXPECT_EQ(s.layer, 60);
  EXPECT_EQ(s.styleId, 0);
  Default(kStySurF) = 8;
  ASSERT_EQ(CdSymAttrGet(1, &s), 0);
  EXPECT_EQ(s.layer, 80);
  EXPECT_EQ(s.styleId, 8);
  // By id: a negative id the default (8), 0 the standard's, above 128
  // nothing.
  s = JsCdSym{};
  ASSERT_EQ(CdSymStyIdGetAttr(1, -3, &s), 0);
  EXPECT_EQ(s.layer, 80);
  ASSERT_EQ(CdSymStyIdGetAttr(1, 0, &s), 0);
  EXPECT_EQ(s.layer, 60);
  EXPECT_EQ(s.styleId, 0);
  s.layer = 1;
  ASSERT_EQ(CdSymStyIdGetAttr(1, 200, &s), 0);
  EXPECT_EQ(s.layer, 1);
  for (const int kind : {0, 3, 4, 7}) {
    EXPECT_EQ(CdSymAttrGet(kind, &s), 1) << kind;
    EXPECT_EQ(CdSymStyIdGetAttr(kind, 1, &s), 1) << kind;
  }
  ASSERT_EQ(CdSymStyAttrByTypeGet(kStySurF - 2, 8, &s), 0);
  EXPECT_EQ(s.styleId, 8);
  EXPECT_EQ(CdSymStyAttrByTypeGet(24, 8, &s), 1);
}

TEST_F(QueryTest, TextAndHatchById) {
  JsCdTextAt t{};
  int layer = 0;
  // Id 7 is used even though its slot is free.
  Put(YgStyMgr.text, 7, "T7", 77).ID = 0;
  ASSERT_EQ(CdTextAttrGet(7, &t, &layer), 0);
  EXPECT_EQ(layer, 77);
  // -1 without a default: the standard's, by standard.
  ASSERT_EQ(CdTextAttrGet(-1, &t, &layer), 0);
  EXPECT_EQ(layer, 50);
  EXPECT_EQ(t.styleId, 0);
  // A null record fills nothing; above 128 refused.
  layer = 3;
  EXPECT_EQ(CdTextAttrGet(5, nullptr, &layer), 0);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(CdTextAttrGet(129, &t, &layer), 1);
  JsHatAtInfo h{};
  Put(YgStyMgr.hat, 2, "H2", 22);
  Default(kStyHat) = 2;
  ASSERT_EQ(CdHatchAttrGet(-1, &h, &layer), 0);
  EXPECT_EQ(layer, 22);
  EXPECT_EQ(h.styleId, 2);
}

TEST_F(QueryTest, PointsAndLines) {
  const JsWireAt savedPnt = JgCdPntAt, savedWire = JgCdWireAt;
  const int savedPntLayer = JgCdPntLayer, savedWireLayer = JgCdWireLayer;
  JgCdPntAt.color = 11;
  JgCdWireAt.color = 12;
  JgCdPntLayer = 13;
  JgCdWireLayer = 14;
  JsWireAt w{9, 9, 9, 9};
  int layer = 0;
  // No default point style: the prefill stays.
  ASSERT_EQ(CdPntLnAttrGet(65, 0, &w, &layer), 0);
  EXPECT_EQ(w.color, 11);
  EXPECT_EQ(w.lineType, 9);
  EXPECT_EQ(layer, 13);
  YsPointSty& p = Put(YgStyMgr.point, 3, "P", 30);
  p.Color = 1;
  p.Type = 2;
  p.Size = 3;
  Default(kStyPoint) = 3;
  ASSERT_EQ(CdPntLnAttrGet(65, -1, &w, &layer), 0);
  EXPECT_EQ((std::vector<int>{w.color, w.lineType, w.width, w.last}), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(layer, 30);
  // Above 128: prefilled, refused; another class: untouched, refused.
  ASSERT_EQ(CdPntLnAttrGet(58, 129, &w, &layer), 1);
  EXPECT_EQ(w.color, 12);
  EXPECT_EQ(layer, 14);
  EXPECT_EQ(CdPntLnAttrGet(76, 1, &w, &layer), 1);
  EXPECT_EQ(layer, 14);
  JgCdPntAt = savedPnt;
  JgCdWireAt = savedWire;
  JgCdPntLayer = savedPntLayer;
  JgCdWireLayer = savedWireLayer;
}

TEST_F(QueryTest, DefaultsOfAKind) {
  int id = -5;
  ASSERT_EQ(CdStyleGetDefault(77, 6, &id), 0);
  EXPECT_EQ(id, 4);  // none set: the standard's
  ASSERT_EQ(CdStyleSetDefault(77, 6, 9), 0);
  ASSERT_EQ(CdStyleGetDefault(77, 6, &id), 0);
  EXPECT_EQ(id, 9);
  EXPECT_EQ(YgStyMgr.lnr[8].state, kStyUsed);
  // A dimension default cleared: the standard's again.
  ASSERT_EQ(CdStyleSetDefault(77, 6, 0), 0);
  ASSERT_EQ(CdStyleGetDefault(77, 6, &id), 0);
  EXPECT_EQ(id, 4);
  EXPECT_EQ(CdStyleOfActStdGet(77, 6), 4);
  // A point default is never cleared; points know no standard.
  ASSERT_EQ(CdStyleSetDefault(65, 0, 2), 0);
  ASSERT_EQ(CdStyleSetDefault(65, 0, 0), 0);
  ASSERT_EQ(CdStyleGetDefault(65, 0, &id), 0);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(CdStyleOfActStdGet(65, 0), 2);
  // Ids outside 0 to 128 do nothing; pairs without a type refuse.
  ASSERT_EQ(CdStyleSetDefault(77, 6, 129), 0);
  ASSERT_EQ(CdStyleSetDefault(77, 6, -1), 0);
  EXPECT_EQ(Default(kStyLnr), 0);
  EXPECT_EQ(CdStyleSetDefault(77, 13, 1), 1);
  EXPECT_EQ(CdStyleGetDefault(87, 6, &id), 1);
  EXPECT_EQ(CdStyleOfActStdGet(90, 0), -1);
}

TEST_F(QueryTest, MarkingUsed) {
  ASSERT_EQ(CdStyleSetAsUsed(77, 6, 9), 0);
  EXPECT_EQ(YgStyMgr.lnr[8].state, kStyUsed);
  EXPECT_EQ(CdStyleSetAsUsed(77, 6, 0), 0);
  EXPECT_EQ(CdStyleSetAsUsed(77, 6, 129), 0);
  struct Case {
    int cls, sub, want;
  } cases[] = {{77, 13, 1}, {77, 15, 1}, {144, 4, 1}, {144, 8, 1}, {87, 6, 1}, {87, 0, 1},
               {123, 3, 1}, {123, 7, 1}, {90, 0, 0},  {123, 1, 0}, {182, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(CdStyleSetAsUsed(c.cls, c.sub, 1), c.want) << c.cls << "/" << c.sub;
}

TEST_F(QueryTest, NamingStyles) {
  char name[16] = "old";
  ASSERT_EQ(CdStyleGetName(77, 6, 200, name, sizeof name), 0);
  EXPECT_STREQ(name, "old");
  ASSERT_EQ(CdStyleGetName(77, 6, 0, name, sizeof name), 0);
  EXPECT_STREQ(name, "Lin-Std");
  ASSERT_EQ(CdStyleGetName(77, 6, 9, name, 4), 0);
  EXPECT_STREQ(name, "Lin");
  ASSERT_EQ(CdStyleGetName(77, 6, 10, name, sizeof name), 0);
  EXPECT_STREQ(name, "");
  ASSERT_EQ(CdStyleGetName(14, 0, 0, name, sizeof name), 0);
  EXPECT_STREQ(name, "Werk");
  EXPECT_EQ(CdStyleGetName(87, 6, 1, name, sizeof name), 1);
  EXPECT_EQ(CdStyleGetName(77, 13, 1, name, sizeof name), 1);
  EXPECT_EQ(CdStyleGetName(144, 5, 1, name, sizeof name), 1);
  std::strcpy(name, "x");
  ASSERT_EQ(CdStyleGetName(76, 0, 5, name, sizeof name), 0);
  EXPECT_STREQ(name, "");
  std::strcpy(name, "x");
  ASSERT_EQ(CdStyleGetName(123, 3, 1, name, sizeof name), 0);
  EXPECT_STREQ(name, "");
}

TEST_F(QueryTest, ListsInNameOrder) {
  Put(YgStyMgr.lnr, 2, "alpha", 0);
  int count = -1, ids[128] = {};
  char* names = nullptr;
  ASSERT_EQ(CdDimTypGetStyList(kDmStyLinear, &count, ids, &names), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ((std::vector<int>(ids, ids + 3)), (std::vector<int>{2, 9, 4}));
  EXPECT_STREQ(names + 256, "Lin-9");
  JkMemFree(&names);
  // Kinds not served clear and refuse.
  count = 5;
  names = reinterpret_cast<char*>(1);
  EXPECT_EQ(CdDimTypGetStyList(13, &count, ids, &names), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(CdV3StyListGet(6, &count, ids, &names), 1);
  EXPECT_EQ(CdSymTypGetStyList(3, &count, ids, &names), 1);
  EXPECT_EQ(CdTblTypGetStyList(4, &count, ids, &names), 1);
  EXPECT_EQ(CdObjGetStyList(182, &count, ids, &names), 1);
  ASSERT_EQ(CdSymTypGetStyList(1, &count, ids, &names), 0);
  EXPECT_EQ(count, 2);
  JkMemFree(&names);
  ASSERT_EQ(CdObjGetStyList(76, &count, ids, &names), 0);
  EXPECT_EQ(count, 1);
  JkMemFree(&names);
  Put(YgStyMgr.brkVu, 3, "Brk", 0);
  ASSERT_EQ(CdBrkGetStyList(&count, ids, &names), 0);
  EXPECT_EQ(ids[0], 3);
  JkMemFree(&names);
}

}  // namespace
