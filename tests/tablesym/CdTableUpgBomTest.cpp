// The sheet upgrade's move of an old bill of materials onto
// bill-of-materials references: tables it leaves alone, the component
// copied, a reference per row under its parent, table references without
// a view reference, and the failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "BomFixture.h"
#include "access/CdObjVar.h"
#include "annotobj/CdBrkData.h"
#include "annotobj/CdCell.h"
#include "annotobj/CdColfmt.h"
#include "annotobj/CdDimClass.h"
#include "annot/JsCdDim.h"
#include "assembly/CdBOMRef.h"
#include "core/JkMem.h"
#include "drawview/CdV3ref.h"
#include "om/OmIdxList.h"
#include "tablesym/CdBomCompLst.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTref.h"

namespace {

using bom_test::gChildren;
using bom_test::gStart;

constexpr int kSourceCls = 481;  // stand-in source object: {component, table}

// Variables 14 (read) and 245 (written) of the source stand-in.
int SourceVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* rec = static_cast<int32_t*>(h->obj->record);
  if (*code == -14) {
    std::memcpy(reinterpret_cast<void*>(msg->arg2), &rec[0], 4);
  } else if (*code == 245) {
    std::memcpy(&rec[1], reinterpret_cast<const void*>(msg->arg2), 4);
  } else {
    *code = 0;
  }
  return 0;
}

class UpgBom : public bom_test::BomTest {
 protected:
  void SetUp() override {
    BomTest::SetUp();
    CdClass144Setup();
    CdClass145Setup();
    CdClass150Setup();
    CdClass176Setup();
    CdColfmtClassSetup();
    CdBOMRefClassSetup();
    OmReviseSet(kSourceCls, nullptr, 0, 8);
    OmMethodSet(kSourceCls, kOmMethodVar, SourceVar);
  }
  void TearDown() override {
    OmMethodSet(kSourceCls, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
    BomTest::TearDown();
  }
  int Source(int component) {
    int32_t rec[2] = {component, -1};
    JsOmAddHead h = TestAddHead(rec, sizeof rec, OmClassWord(kSourceCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  int32_t SourceTable(int source) {
    JsObjHandle h{source, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<int32_t*>(h.obj->record)[1] : -2;
  }
  // An old bill of materials (or a table of the kind) showing source.
  JsObjHandle Table(int source, int kind = kCdTableBom) {
    JsCdTbl t{};
    std::strcpy(t.name, "T1");
    t.kind = kind;
    t.rows = 1;
    t.cols = 1;
    t.at.layer = -1;
    t.at.scale = 1.0;
    JsCdTblFmt f{};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTableCreate(&t, &f, &h), 0);
    JsCdTableRec* r = T(h);
    r->source = source;
    r->component = -1;
    r->fmt7 = 1;
    return h;
  }
  JsCdTableRec* T(JsObjHandle h) { return OmUpdHandle(&h) == 0 ? static_cast<JsCdTableRec*>(h.obj->record) : nullptr; }
  std::vector<int> Members(int group) {
    std::vector<int> v;
    int n = 0;
    int* all = nullptr;
    if (group > 0 && OmDocGrpList(doc, bin, group, &n, &all) == 0) {
      for (int i = 0; i < n; ++i)
        if (OmBinObjClassIdx(bin, all[i]) == kCdBOMRefClass) v.push_back(all[i]);
      JkMemFree(&all);
    }
    return v;
  }
  JsBOMRefData Ref(int idx) {
    JsBOMRefData d{};
    EXPECT_EQ(CdBOMRefGet(idx, -1, &d), 0);
    JkMemFree(&d.list);
    return d;
  }
  // A table reference without a view reference added to the table.
  int Tref(JsObjHandle* table) {
    JsCdTref t{};
    std::strcpy(t.name, "1");
    t.comp = -1;
    t.balloons = -1;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTrefCreate(&t, &h), 0);
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodAddTo);
    msg.arg1 = reinterpret_cast<uintptr_t>(&h);
    EXPECT_EQ(CdTableAddTo(table, &msg), 0);
    return h.idx;
  }
};

TEST_F(UpgBom, TablesItLeavesAlone) {
  Part("ASM");
  const int shown = Component("ASM");
  const int source = Source(shown);
  struct Case {
    int kind, component, source;
  } cases[] = {
      {kCdTableUser, -1, source},  // not a bill of materials
      {kCdTableBom, 7, source},    // already has a component
      {kCdTableBom, -1, -1},       // no source object
  };
  for (const Case& c : cases) {
    JsObjHandle h = Table(c.source, c.kind);
    T(h)->component = c.component;
    EXPECT_EQ(CdTableUpgBom(&h), 0);
    EXPECT_EQ(T(h)->component, c.component);
    EXPECT_EQ(T(h)->fmt7, 1);
    EXPECT_TRUE(Members(T(h)->bomRefs).empty());
  }
  EXPECT_EQ(SourceTable(source), -1);
  JsObjHandle other{source, nullptr, 0};
  EXPECT_EQ(CdTableUpgBom(&other), 0);
  EXPECT_EQ(CdTableUpgBom(nullptr), 1);
}

TEST_F(UpgBom, AnEmptyComponentOnlyCopiesIt) {
  Part("ASM");
  const int shown = Component("ASM");
  const int source = Source(shown);
  JsObjHandle h = Table(source);
  OmMethodSet(kCdClsComp, kOmMethodVisit, [](JsObjHandle*, JsObjMsg*) { return 0; });
  EXPECT_EQ(CdTableUpgBom(&h), 0);
  const int comp = T(h)->component;
  ASSERT_GT(comp, 0);
  EXPECT_NE(comp, shown);
  CdCompDesc a{}, b{};
  ASSERT_EQ(CdCompInqComp(comp, &a), 0);
  ASSERT_EQ(CdCompInqComp(shown, &b), 0);
  EXPECT_STREQ(a.root, b.root);
  EXPECT_EQ(T(h)->fmt7, 0);
  EXPECT_TRUE(Members(T(h)->bomRefs).empty());
  EXPECT_EQ(SourceTable(source), -1);  // no rows: the source is not bound
}

TEST_F(UpgBom, RowsBecomeReferencesUnderTheirParents) {
  const int asmPart = Part("ASM");
  const int shell = Shell(asmPart);
  const int shown = Component("ASM");
  const int source = Source(shown);
  JsObjHandle h = Table(source);
  T(h)->flags = kCdTableShowShell;
  const int tref = Tref(&h);
  ASSERT_EQ(CdTableUpgBom(&h), 0);
  const std::vector<int> refs = Members(T(h)->bomRefs);
  ASSERT_EQ(refs.size(), 3u);  // the two rows, then the table reference's
  const JsBOMRefData top = Ref(refs[0]);
  const JsBOMRefData row = Ref(refs[1]);
  const JsBOMRefData empty = Ref(refs[2]);
  EXPECT_STREQ(top.name2, "ASM");
  EXPECT_EQ(top.parentRef, -1);
  EXPECT_STREQ(row.name2, "ASM");  // the part's shell, under the top
  EXPECT_EQ(row.isShell, kCdBomShellClosed);
  EXPECT_EQ(row.parentRef, refs[0]);
  EXPECT_EQ(row.listCount, 0);  // its label is no index list
  EXPECT_STREQ(empty.name2, "");
  EXPECT_EQ(empty.parentRef, refs[0]);
  EXPECT_GT(shell, 0);
  // The table reference takes the empty one; the source names the table.
  int32_t bound = -1;
  ASSERT_EQ(CdObjVarGetIdx(tref, 105, &bound), 0);
  EXPECT_EQ(bound, refs[2]);
  EXPECT_EQ(SourceTable(source), h.idx);
  // Done once: a second run changes nothing.
  EXPECT_EQ(CdTableUpgBom(&h), 0);
  EXPECT_EQ(Members(T(h)->bomRefs).size(), 3u);
}

TEST_F(UpgBom, ARowWhoseReferenceFailsTakesTheRowsBelowAlong) {
  const int asmPart = Part("ASM");
  Part("BOLT");
  const int shown = Component("ASM");
  const int bolt = Component("BOLT");
  const int nut = Component("BOLT");
  gStart = {asmPart};
  gChildren[asmPart] = {bolt};
  gChildren[bolt] = {nut};
  const int source = Source(shown);
  JsObjHandle h = Table(source);
  const int tref = Tref(&h);
  // The bolt's path cannot be made a label here (the copy is not entered
  // into a bin of its own): its row and the nut's below it give none; the
  // rest is done, and 1 reports it.
  EXPECT_EQ(CdTableUpgBom(&h), 1);
  const std::vector<int> refs = Members(T(h)->bomRefs);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_STREQ(Ref(refs[0]).name2, "ASM");
  EXPECT_STREQ(Ref(refs[1]).name2, "");
  int32_t bound = -1;
  ASSERT_EQ(CdObjVarGetIdx(tref, 105, &bound), 0);
  EXPECT_EQ(bound, refs[1]);
  EXPECT_EQ(SourceTable(source), h.idx);
}

TEST_F(UpgBom, ViewReferencesTakeTheRowsOfTheirPaths) {
  CdV3refClassSetup();
  Part("ASM");
  const int shown = Component("ASM");
  const int source = Source(shown);
  JsObjHandle h = Table(source);
  // Two table references whose view references name the shown component:
  // the first takes its row (the same level, path length and entries from
  // the third on), the second finds it taken.
  JsV3refData v{};
  std::strcpy(v.part, "ASM");
  v.pathCount = 2;
  v.path[0] = -1;
  v.path[1] = shown;
  const JsWireAt wire{};
  std::vector<int> trefs;
  for (int k = 0; k < 2; ++k) {
    int view = -1;
    ASSERT_EQ(CdV3refCreate(&v, &wire, &view), 0);
    trefs.push_back(Tref(&h));
    ASSERT_EQ(CdObjVarSetIdx(trefs.back(), kCdTrefVarComp, &view), 0);
  }
  ASSERT_EQ(CdTableUpgBom(&h), 0);
  const std::vector<int> refs = Members(T(h)->bomRefs);
  ASSERT_EQ(refs.size(), 1u);  // the row; no empty reference is made
  const int want[] = {refs[0], -1};
  for (size_t k = 0; k < trefs.size(); ++k) {
    int32_t bound = 0;
    ASSERT_EQ(CdObjVarGetIdx(trefs[k], kCdTrefVarComp, &bound), 0);
    EXPECT_EQ(bound, want[k]) << k;
  }
}

TEST_F(UpgBom, OldBalloonsBecomeBillOfMaterialsBalloons) {
  CdDimClassSetup();
  Part("ASM");
  const int source = Source(Component("ASM"));
  JsObjHandle h = Table(source);
  const int tref = Tref(&h);
  // The reference's balloons: one of type 64, one of 65 and a plain
  // dimension, each naming object 7.
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(0, 0, &list), 0);
  std::vector<int> dims;
  for (int type : {64, 65, 3}) {
    JsCdDim r{};
    r.type = static_cast<int16_t>(type);
    for (int32_t* w : {&r.mat, &r.disp, &r.pnts, &r.datGrp, &r.ftr, &r.ftr2, &r.text, &r.infoGrp, &r.link251, &r.stack})
      *w = -1;
    r.appEnt = 7;
    JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kCdClsDim, kCdDimRevision));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    ASSERT_EQ(OmIdxListAdd(list, idx, 0), 0);
    dims.push_back(idx);
  }
  const int32_t balloons = list;
  ASSERT_EQ(CdObjVarSetIdx(tref, kCdTrefVarBalloons, &balloons), 0);
  ASSERT_EQ(CdTableUpgBom(&h), 0);
  const struct { int type, ref; } want[] = {{65, -1}, {65, -1}, {3, 7}};  // no view reference: -1
  for (size_t k = 0; k < dims.size(); ++k) {
    int32_t type = 0, ref = 0;
    ASSERT_EQ(CdObjVarGetIdx(dims[k], 110, &type), 0);
    ASSERT_EQ(CdObjVarGetIdx(dims[k], 51, &ref), 0);
    EXPECT_EQ(type, want[k].type) << k;
    EXPECT_EQ(ref, want[k].ref) << k;
  }
}

TEST_F(UpgBom, EveryRefusedAllocationReportsOne) {
  const int asmPart = Part("ASM");
  Shell(asmPart);
  const int shown = Component("ASM");
  for (long n = 1;; ++n) {
    const int source = Source(shown);
    JsObjHandle h = Table(source);
    T(h)->flags = kCdTableShowShell;
    const int tref = Tref(&h);
    JkMemTestFailAt(n);
    const int st = CdTableUpgBom(&h);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(Members(T(h)->bomRefs).size(), 3u);
      EXPECT_EQ(SourceTable(source), h.idx);
      break;
    }
    // What was done stays: a refused step ends the call; a row whose
    // reference was refused is left out and the rest is done.
    ASSERT_EQ(st, 1) << n;
    const size_t made = Members(T(h)->bomRefs).size();
    EXPECT_LE(made, 3u) << n;
    int32_t bound = 0;
    ASSERT_EQ(CdObjVarGetIdx(tref, kCdTrefVarComp, &bound), 0);
    if (SourceTable(source) == h.idx) {
      EXPECT_LT(made, 3u) << n;
      EXPECT_GT(bound, 0) << n;
    }
  }
}

TEST_F(UpgBom, FailuresReportOne) {
  Part("ASM");
  // A source whose component cannot be read: 1, nothing changed.
  const int source = Source(-1);
  JsObjHandle h = Table(source);
  EXPECT_EQ(CdTableUpgBom(&h), 1);
  EXPECT_EQ(T(h)->component, -1);
  EXPECT_EQ(T(h)->fmt7, 1);
  // A walk that fails: 1, the component copied and kept.
  const int shown = Component("ASM");
  JsObjHandle g = Table(Source(shown));
  OmMethodSet(kCdClsComp, kOmMethodVisit, [](JsObjHandle*, JsObjMsg*) { return 1; });
  EXPECT_EQ(CdTableUpgBom(&g), 1);
  EXPECT_GT(T(g)->component, 0);
  EXPECT_TRUE(Members(T(g)->bomRefs).empty());
}

}  // namespace
