// The symbol object: creation defaults and failures, the fields of each
// kind through create, read and write, the placement matrix, the delete
// refusal of table circles, the state flag and the block conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "SheetFixture.h"
#include "access/CdPathAct.h"
#include "block/CdBlock.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "curve/CdLine2.h"
#include "curve/CurveHooks.h"
#include "entity/CdMat.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "pick/CdLayer.h"
#include "sheet/CdSymText.h"
#include "sheet/CdSymbol.h"
#include "common/DbHookFill.h"
#include "startup/DbCallbacks.h"

using namespace sheet_test;

namespace {

uint8_t gTableLock = 0;  // variable 209 of the stand-in tables

int TableVar(JsObjHandle*, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code != -kCdSymbolVarTableLock) {
    *code = 0;
    return 0;
  }
  *reinterpret_cast<uint8_t*>(msg->arg2) = gTableLock;
  return 0;
}

class SymbolTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    CdLine2ClassSetup();
    CdBlockClassSetup();
    CdMatClassSetup();
    OmMethodSet(kCdClsDrawTable, kOmMethodVar, TableVar);
    savedWire = JgCdWireAt;
    JgCdWireAt = JsWireAt{44, 2, 3, 0};
  }
  void TearDown() override {
    OmMethodSet(kCdClsDrawTable, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
    JgCdWireAt = savedWire;
    JgTargObj = nullptr;
    SheetTest::TearDown();
  }
  JsCdSymbolRec* R(int idx) { return static_cast<JsCdSymbolRec*>(Head(idx)->record); }
  int Live() {
    int n = 0;
    auto cb = [](JsObjHandle* h, JsObjMsg* m) {
      if (h->obj) ++*reinterpret_cast<int*>(m->arg1);
      return 0;
    };
    OmBinTrav(cb, &n, 0, 0, 0);
    return n;
  }
  int Group(const std::vector<int>& members) {
    int head = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &head), 0);
    JsObjHandle hh{head, nullptr, 0};
    EXPECT_EQ(OmBinGrpCreate(Bin(), &hh), 0);
    for (int m : members) EXPECT_EQ(OmGrpAdd(head, m), 0);
    return head;
  }
  int Line(double x0, double y0, double x1, double y1) {
    const double p[4] = {x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, nullptr, 0, &idx), 0);
    return idx;
  }
  int Make(const JsCdSym& d) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdSymbolCreate(&d, &h), 0);
    return h.idx;
  }
  std::vector<int> Label(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    std::vector<int> out;
    for (const int* w = OmLblPtr(&h); w && *w != 0; ++w) out.push_back(*w);
    return out;
  }
  std::string Str(int idx) {
    char* t = nullptr;
    if (OmBinStringInqStringMem(Bin(), idx, &t) != 0) return "<none>";
    std::string s = t;
    JkMemFree(&t);
    return s;
  }
  static JsCdSym Image(char* path) {
    JsCdSym d{};
    d.kind = kCdSymImage;
    d.u.image = JsCdSymImage{path, 10.0f, 5.0f, 30.0f, 1.5f, {1, 2}, {11, 7}, 7, 2};
    d.styleId = 9;
    d.layer = -5;
    return d;
  }
  static JsCdSym Bead(int n, int32_t* curves, int32_t* labels, double* starts, double* ends) {
    JsCdSym d{};
    d.kind = kCdSymBead;
    JsCdSymBead& b = d.u.bead;
    b.beadType = 1;
    b.partial = 1;
    b.shape = 2;
    b.position = 1;
    b.reverse = 1;
    b.curveCount = n;
    b.curves = curves;
    b.labels = labels;
    b.size = 2.5;
    b.length = 4.0;
    b.pitch = 6.0;
    b.angle = 45.0;
    b.starts = starts;
    b.ends = ends;
    b.line = JsWireAt{7, 1, 2, 0};
    return d;
  }
  JsWireAt savedWire{};
};

TEST_F(SymbolTest, ANewSymbolStartsFromTheDefaults) {
  char path[] = "pic.png";
  const JsCdSym d = Image(path);
  const int s = Make(d);
  ASSERT_GE(s, 1);
  const JsCdSymbolRec& r = *R(s);
  EXPECT_EQ(Head(s)->size, kCdSymbolRecBytes);
  EXPECT_EQ(Head(s)->revision, kCdSymbolRevision);
  for (int32_t f : {r.blockObj, r.dispObj, r.members, r.values1, r.values2, r.extraList, r.matObj, r.parent, r.list1,
                    r.list2, r.styleId})
    EXPECT_EQ(f, -1);
  EXPECT_EQ(r.fontType, 1);
  EXPECT_EQ(r.scale, 1.0f);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r.gripObj), kOmClassNull);
  EXPECT_EQ(Str(r.text), "pic.png");
  EXPECT_EQ(r.layer, CdLayerActiveGet());
  EXPECT_EQ(r.colour, 44);
  EXPECT_EQ(r.wire.lineType, 2);
  EXPECT_EQ(r.kind, kCdSymImage);
  EXPECT_EQ(r.value36, 2);
  EXPECT_TRUE(Label(s).empty());
  JsObjHandle h{s, nullptr, 0};
  JsCdSym got{};
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  ASSERT_NE(got.u.image.path, nullptr);
  EXPECT_NE(got.u.image.path, path);
  EXPECT_STREQ(got.u.image.path, "pic.png");
  EXPECT_EQ(got.u.image.width, 10.0f);
  EXPECT_EQ(got.u.image.value6, 1.5f);
  EXPECT_EQ(got.u.image.corner2[1], 7.0);
  EXPECT_EQ(got.u.image.value9, 7);
  EXPECT_EQ(got.u.image.mirror, 2);
  EXPECT_EQ(got.styleId, -1);
  EXPECT_EQ(got.placement.ident, 1);
  EXPECT_EQ(CdSymFree(&got), 0);
  EXPECT_EQ(got.u.image.path, nullptr);
}

// Inputs refused before anything is made leave the bin as it was and the
// handle cleared.
TEST_F(SymbolTest, RefusedInputsMakeNothing) {
  JsCdSym block{};
  block.kind = kCdSymBlock;
  block.u.block.group = -1;
  JsCdSym image = Image(nullptr);
  int32_t curve = 5;
  JsCdSym noCurves = Bead(0, &curve, nullptr, nullptr, nullptr);
  JsCdSym nullCurves = Bead(1, nullptr, nullptr, nullptr, nullptr);
  const int before = Live();
  for (const JsCdSym* d : {&block, &image, &noCurves, &nullCurves}) {
    JsObjHandle h{77, nullptr, 0};
    EXPECT_EQ(CdSymbolCreate(d, &h), 1) << d->kind;
    EXPECT_EQ(h.idx, -1);
    EXPECT_EQ(Live(), before) << d->kind;
  }
  JsObjHandle h{77, nullptr, 0};
  EXPECT_EQ(CdSymbolCreate(nullptr, &h), 1);
  EXPECT_EQ(h.idx, -1);
}

JsCdSym SurF() {
  JsCdSym d{};
  d.kind = kCdSymSurF;
  JsCdSymSurF& s = d.u.surF;
  s.symType = 3;
  s.leaderCount = 1;
  s.layDir = 2;
  const char* texts[8] = {"A", "B", "C", "D", "E", "F", "G", "H"};
  for (int i = 0; i < 8; ++i) std::strcpy(s.texts[i], texts[i]);
  s.angle = 30.0;
  s.leader[0][0] = 5.0;
  s.leader[0][1] = 6.0;
  s.leader[1][0] = 7.0;
  s.leader[1][1] = 8.0;
  s.trmType = 4;
  s.fontNum = 0x1234;
  std::strcpy(s.fontName, "simplex");
  s.textColor = 300;
  s.bold = 1;
  s.bracket = 1;
  s.fontType = 2;
  s.trmSize = 1.5;
  s.charHeight = 3.5;
  s.scale = 2.0;
  s.line = JsWireAt{6, 1, 1, 0};
  s.refWord = 77;
  d.styleId = 12;
  d.layer = -5;
  d.placement = JgIdentMat3;
  return d;
}

// A surface-finish symbol: its texts in the text form, its colour and font
// number cut to a byte at creation, its matrix only in a 3D target and its
// style only on a sheet.
TEST_F(SymbolTest, ASurfaceFinishSymbolKeepsItsFieldsByTarget) {
  JsTargObj part{};
  part.cls = kCdClsPart;
  part.mat = JgIdentMat3;
  JgTargObj = &part;
  const JsCdSym d = SurF();
  const int s3 = Make(d);
  EXPECT_GE(R(s3)->matObj, 1);
  EXPECT_EQ(R(s3)->styleId, -1);
  JsTargObj sheet{};
  sheet.cls = kCdClsSheet;
  sheet.mat = JgIdentMat3;
  JgTargObj = &sheet;
  const int s = Make(d);
  const JsCdSymbolRec& r = *R(s);
  EXPECT_EQ(r.matObj, -1);
  EXPECT_EQ(r.styleId, 12);
  EXPECT_EQ(r.colour, 44);
  EXPECT_EQ(r.fontNum, 0x34);
  EXPECT_EQ(r.layer, CdLayerActiveGet());
  EXPECT_EQ(r.flags, kCdSymbolFlagKind);
  EXPECT_EQ(r.scale, 2.0f);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r.dispObj), kOmClassNull);
  EXPECT_EQ(Str(r.text),
            "A\x13"
            "B\x13"
            "C\x13"
            "D\x13\x13"
            "E\x13"
            "F\x13"
            "G\x13"
            "H\x13");
  EXPECT_EQ(r.p2[1], 8.0);  // both anchors stored whatever the count
  EXPECT_EQ(Label(s), std::vector<int>{77});
  JsObjHandle h{s, nullptr, 0};
  JsCdSym got{};
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  const JsCdSymSurF& g = got.u.surF;
  EXPECT_STREQ(g.texts[4], "E");
  EXPECT_STREQ(g.texts[7], "H");
  EXPECT_EQ(g.leader[0][1], 6.0);
  EXPECT_EQ(g.leader[1][0], 0.0);  // one anchor returned
  EXPECT_EQ(g.refWord, 77);
  EXPECT_EQ(g.bracket, 1);
  EXPECT_STREQ(g.fontName, "simplex");
  EXPECT_EQ(g.charHeight, 3.5);
  EXPECT_EQ(got.styleId, 12);
  // Written back: the full colour, not the font number, the word replaced.
  got.u.surF.textColor = 300;
  got.u.surF.fontNum = 9;
  got.u.surF.refWord = 88;
  std::strcpy(got.u.surF.texts[0], "Z");
  got.kind = kCdSymWeld;
  ASSERT_EQ(CdSymbolSet(&h, &got), 0);
  EXPECT_EQ(R(s)->kind, kCdSymSurF);
  EXPECT_EQ(R(s)->colour, 300);
  EXPECT_EQ(R(s)->fontNum, 0x34);
  EXPECT_EQ(Label(s), std::vector<int>{88});
  EXPECT_EQ(Str(R(s)->text).substr(0, 2), "Z\x13");
  // A text holding the separator cannot be packed: nothing of the text
  // changes.
  got.u.surF.texts[1][0] = kCdSymTextSep;
  EXPECT_EQ(CdSymbolSet(&h, &got), 1);
  EXPECT_EQ(Str(R(s)->text).substr(0, 4),
            "Z\x13"
            "B\x13");
}

// A weld symbol: its point lists in array objects, read back as far as
// they are stored.
TEST_F(SymbolTest, AWeldSymbolKeepsItsPointListsAndNumbers) {
  JsCdSym d{};
  d.kind = kCdSymWeld;
  JsCdSymWeld& w = d.u.weld;
  w.leaderCount = 2;
  w.weldType[1] = 5;
  w.idLine = 2;
  std::strcpy(w.texts[0], "a5");
  std::strcpy(w.tailText, "tail");
  double jogs[4] = {1, 2, 3, 4}, arrows[2] = {9, 8};
  w.jogCount = 2;
  w.jogs = jogs;
  w.arrowCount = 1;
  w.arrows = arrows;
  w.anchor[1][1] = 5.0;
  w.textColor = 300;
  w.flag17 = 1;
  w.flag25 = 1;
  w.refWord = 61;
  const int s = Make(d);
  EXPECT_EQ(R(s)->colour, 44);
  EXPECT_EQ(R(s)->flags, kCdSymbolFlagKind | kCdSymbolFlag25);
  EXPECT_EQ(R(s)->list1Count, 2);
  JsObjHandle h{s, nullptr, 0};
  JsCdSym got{};
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  const JsCdSymWeld& g = got.u.weld;
  EXPECT_EQ(g.weldType[1], 5);
  EXPECT_EQ(g.idLine, 2);
  EXPECT_STREQ(g.texts[0], "a5");
  EXPECT_STREQ(g.tailText, "tail");
  ASSERT_EQ(g.jogCount, 2);
  EXPECT_EQ(std::vector<double>(g.jogs, g.jogs + 4), (std::vector<double>{1, 2, 3, 4}));
  ASSERT_EQ(g.arrowCount, 1);
  EXPECT_EQ(g.arrows[1], 8.0);
  EXPECT_EQ(g.anchor[1][1], 5.0);
  EXPECT_EQ(g.refWord, 61);
  EXPECT_EQ(g.flag25, 1);
  CdSymFree(&got);
  // A count beyond the stored array: the points there are.
  R(s)->list1Count = 5;
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  EXPECT_EQ(got.u.weld.jogCount, 2);
  CdSymFree(&got);
  // Set replaces the arrays.
  d.u.weld.jogCount = 1;
  ASSERT_EQ(CountOfClass(kOmClassDouble), 2);
  ASSERT_EQ(CdSymbolSet(&h, &d), 0);
  EXPECT_EQ(CountOfClass(kOmClassDouble), 2);
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  EXPECT_EQ(got.u.weld.jogCount, 1);
  EXPECT_EQ(R(s)->colour, 300);
  CdSymFree(&got);
}

// A failing allocation anywhere in a creation takes back all it made.
TEST_F(SymbolTest, AFailedCreationDeletesWhatItMade) {
  const int l = Line(0, 0, 1, 0);
  int32_t curves[2] = {l, l};
  int32_t labels[2] = {31, 32};
  double starts[2] = {0.1, 0.2}, ends[2] = {0.8, 0.9};
  JsCdSym d = Bead(2, curves, labels, starts, ends);
  JsListObj* ids = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 2, 5, 0, &ids), 0);
  const int32_t id = 12;
  ASSERT_EQ(JkListSet(ids, 0, &id), 0);
  d.u.bead.curveIds = ids;
  JsTargObj part{};
  part.cls = kCdClsPart;
  part.mat = JgIdentMat3;
  const JsCdSym surf = SurF();
  // Each record walked through every allocation of its creation: a bead
  // (index lists, arrays, label) and a surface finish in a 3D target (its
  // text form and matrix object).
  for (const JsCdSym* rec : {static_cast<const JsCdSym*>(&d), &surf}) {
    JgTargObj = rec == &surf ? &part : nullptr;
    const int before = Live();
    int failures = 0;
    for (long n = 1; n < 400; ++n) {
      JkMemTestFailAt(n);
      JsObjHandle h{-1, nullptr, 0};
      const int st = CdSymbolCreate(rec, &h);
      JkMemTestFailAt(0);
      if (st == 0) {
        EXPECT_EQ(Label(h.idx), rec == &d ? (std::vector<int>{31, 32}) : (std::vector<int>{77}));
        break;
      }
      ++failures;
      EXPECT_EQ(h.idx, -1) << n;
      EXPECT_EQ(Live(), before) << n;
    }
    EXPECT_GT(failures, 0);
  }
  JkListDel(&ids);
}

// A write that fails at any allocation answers 1 and leaves a symbol that
// still reads back, with no array objects beyond the two it holds.
TEST_F(SymbolTest, AFailedWriteLeavesAReadableSymbol) {
  JsCdSym d{};
  d.kind = kCdSymWeld;
  double jogs[4] = {1, 2, 3, 4}, arrows[2] = {9, 8};
  d.u.weld.jogCount = 2;
  d.u.weld.jogs = jogs;
  d.u.weld.arrowCount = 1;
  d.u.weld.arrows = arrows;
  d.u.weld.refWord = 5;
  const int s = Make(d);
  JsObjHandle h{s, nullptr, 0};
  std::strcpy(d.u.weld.texts[3], "new");
  int failures = 0;
  for (long n = 1; n < 400; ++n) {
    JkMemTestFailAt(n);
    const int st = CdSymbolSet(&h, &d);
    JkMemTestFailAt(0);
    EXPECT_LE(CountOfClass(kOmClassDouble), 2) << n;
    JsCdSym got{};
    EXPECT_EQ(CdSymbolGet(&h, &got), 0) << n;
    CdSymFree(&got);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    ++failures;
  }
  EXPECT_GT(failures, 0);
  EXPECT_EQ(Label(s), std::vector<int>{5});
}

// A block symbol's entities, given in block coordinates, take its
// placement: scale 2 about the origin, then the move to (10, 20).
TEST_F(SymbolTest, ABlockSymbolPlacesItsEntities) {
  const int l = Line(1, 0, 0, 0);
  const int g = Group({l});
  JsCdSym d{};
  d.kind = kCdSymBlock;
  char name[] = "B1";
  d.u.block = JsCdSymBlock{g, name, 2.0f, 2.0f, 0.0f, {10, 20}};
  const int s = Make(d);
  ASSERT_GE(s, 1);
  const auto* line = static_cast<const JsCdLine2*>(Head(l)->record);
  EXPECT_DOUBLE_EQ(line->p0[0], 12.0);
  EXPECT_DOUBLE_EQ(line->p0[1], 20.0);
  EXPECT_DOUBLE_EQ(line->p1[0], 10.0);
  EXPECT_EQ(R(s)->members, g);
  EXPECT_EQ(Str(R(s)->text), "B1");
  EXPECT_EQ(R(s)->dispObj, -1);
  // The traversal reaches the entities.
  JsObjHandle h{s, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodXform);
  JsMat3 shift = JgIdentMat3;
  shift.ident = 0;
  shift.m[0][3] = 1.0;
  m.arg1 = reinterpret_cast<uintptr_t>(&shift);
  ASSERT_EQ(CdSymbolTravObj(&h, &m), 0);
  EXPECT_DOUBLE_EQ(static_cast<const JsCdLine2*>(Head(l)->record)->p0[0], 13.0);
  JsObjHandle lh{l, nullptr, 0};
  EXPECT_EQ(CdSymbolTravObj(&lh, &m), 1);
  JsCdSym got{};
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  EXPECT_EQ(got.u.block.group, g);
  EXPECT_EQ(got.u.block.name, nullptr);
  EXPECT_EQ(got.u.block.pos[1], 20.0);
  EXPECT_EQ(got.u.block.xScale, 2.0f);
}

TEST_F(SymbolTest, AnOldBlockReferenceBecomesTheBlocksGroupAndName) {
  int block = -1;
  ASSERT_EQ(CdBlockCreate("Bolt", &block), 0);
  const int g = Group({Line(0, 0, 1, 1)});
  JsObjHandle bh{block, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&bh), 0);
  static_cast<JsCdBlock*>(bh.obj->record)->members = g;
  JsCdSym d{};
  d.kind = kCdSymBlock;
  d.u.block = JsCdSymBlock{0, nullptr, 1.0f, 1.0f, 0.0f, {0, 0}};
  const int s = Make(d);
  R(s)->blockObj = block;
  R(s)->members = -1;
  JsObjHandle h{s, nullptr, 0};
  ASSERT_EQ(CdSymbolBlockToName(&h, nullptr), 0);
  EXPECT_EQ(R(s)->blockObj, -1);
  EXPECT_EQ(R(s)->members, g);
  EXPECT_EQ(Str(R(s)->text), "Bolt");
  EXPECT_LT(OmBinObjClassIdx(Bin(), block), 0);
  // Converted once: the next call does nothing.
  ASSERT_EQ(CdSymbolBlockToName(&h, nullptr), 0);
  EXPECT_EQ(R(s)->members, g);
  // A reference to another class is kept and reported at every attempt.
  const int other = Line(0, 0, 2, 2);
  R(s)->blockObj = other;
  JkErrTestClear();
  for (int i = 1; i <= 2; ++i) {
    ASSERT_EQ(CdSymbolBlockToName(&h, nullptr), 0);
    EXPECT_EQ(DbLoggedCount(kCdSymbolErrBlockRef), i);
    EXPECT_EQ(R(s)->blockObj, other);
  }
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodXform);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), other), kCdLine2Class);
}

// A weld bead keeps its entities in an index list, their words in the
// label and its value arrays beside it; they come back only with the
// value-array switch on, and the spare always as -1.
TEST_F(SymbolTest, AWeldBeadKeepsItsEntitiesWordsAndValues) {
  const int a = Line(0, 0, 1, 0), b = Line(0, 0, 0, 1);
  int32_t curves[2] = {a, b};
  int32_t labels[2] = {41, 42};
  double starts[2] = {0.1, 0.2}, ends[2] = {0.8, 0.9};
  JsCdSym d = Bead(2, curves, labels, starts, ends);
  JsListObj* ids = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 2, 5, 0, &ids), 0);
  for (int32_t i : {0, 1}) {
    const int32_t v = 70 + i;
    ASSERT_EQ(JkListSet(ids, i, &v), 0);
  }
  d.u.bead.curveIds = ids;
  const int s = Make(d);
  JkListDel(&ids);
  const JsCdSymbolRec& r = *R(s);
  EXPECT_EQ(r.value36, 2);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r.dispObj), kOmClassNull);
  EXPECT_EQ(Label(s), (std::vector<int>{41, 42}));
  JsObjHandle h{s, nullptr, 0};
  JsCdSym got{};
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  const JsCdSymBead& g = got.u.bead;
  ASSERT_EQ(g.curveCount, 2);
  EXPECT_EQ(std::vector<int>(g.curves, g.curves + 2), (std::vector<int>{a, b}));
  EXPECT_EQ(std::vector<int>(g.labels, g.labels + 2), (std::vector<int>{41, 42}));
  ASSERT_NE(g.starts, nullptr);
  EXPECT_EQ(g.starts[1], 0.2);
  EXPECT_EQ(g.ends[0], 0.8);
  ASSERT_NE(g.curveIds, nullptr);
  ASSERT_EQ(g.curveIds->count, 2);
  int32_t v = 0;
  ASSERT_EQ(JkListGet(g.curveIds, 1, &v), 0);
  EXPECT_EQ(v, 71);
  EXPECT_EQ(g.spare, -1.0);
  EXPECT_EQ(g.reverse, 1);
  EXPECT_EQ(g.flip, 0);
  EXPECT_EQ(g.size, 2.5);
  EXPECT_EQ(g.angle, 45.0);
  // Written back: the words replace the label, they are not added to it.
  got.u.bead.partial = 0;
  got.u.bead.labels[0] = 43;
  ASSERT_EQ(CdSymbolSet(&h, &got), 0);
  EXPECT_EQ(Label(s), (std::vector<int>{43, 42}));
  ASSERT_EQ(CdSymbolSet(&h, &got), 0);
  EXPECT_EQ(Label(s), (std::vector<int>{43, 42}));
  EXPECT_EQ(CdSymFree(&got), 0);
  JsCdSym off{};
  ASSERT_EQ(CdSymbolGet(&h, &off), 0);
  EXPECT_EQ(off.u.bead.starts, nullptr);
  EXPECT_EQ(off.u.bead.ends, nullptr);
  EXPECT_EQ(off.u.bead.spare, -1.0);
  EXPECT_GE(R(s)->values1, 1);  // the arrays are still stored
  CdSymFree(&off);
}

// A value array shorter than the entity list is read as far as it goes.
TEST_F(SymbolTest, AShortValueArrayIsReadAsFarAsItGoes) {
  const int a = Line(0, 0, 1, 0);
  int32_t curves[2] = {a, a};
  double starts[2] = {0.25, 0.5};
  JsCdSym d = Bead(2, curves, nullptr, starts, nullptr);
  const int s = Make(d);
  EXPECT_TRUE(Label(s).empty());
  int shortArr = -1;
  ASSERT_EQ(OmDocDoubleCreate(doc, Bin(), 0, 1, starts, &shortArr), 0);
  R(s)->values1 = shortArr;
  JsObjHandle h{s, nullptr, 0};
  JsCdSym got{};
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  ASSERT_NE(got.u.bead.starts, nullptr);
  EXPECT_EQ(got.u.bead.starts[0], 0.25);
  EXPECT_EQ(got.u.bead.starts[1], 0.0);
  EXPECT_EQ(got.u.bead.labels, nullptr);
  CdSymFree(&got);
}

TEST_F(SymbolTest, AnEndTreatmentKeepsItsTwoWiresAndWords) {
  const int a = Line(0, 0, 1, 0), b = Line(0, 0, 0, 1);
  JsCdSym d{};
  d.kind = kCdSymEndTt;
  d.u.endTt = JsCdSymEndTt{{a, b}, {51, 52}, 2, 1, 1, -3, {3.0, 4.0}, 0.5, {1, 1}, {2, 2}, {5, 1, 1, 0}, nullptr};
  d.styleId = 3;
  const int s = Make(d);
  EXPECT_EQ(R(s)->value170, 0xFFFD);
  EXPECT_EQ(R(s)->colour, 5);
  EXPECT_EQ(Label(s), (std::vector<int>{51, 52}));
  JsObjHandle h{s, nullptr, 0};
  JsCdSym got{};
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  const JsCdSymEndTt& e = got.u.endTt;
  EXPECT_EQ(e.wires[0], a);
  EXPECT_EQ(e.wires[1], b);
  EXPECT_EQ(e.labels[1], 52);
  EXPECT_EQ(e.corner, 2);
  EXPECT_EQ(e.flag, -3);
  EXPECT_EQ(e.legs[1], 4.0);
  EXPECT_EQ(e.point2[0], 2.0);
  std::swap(got.u.endTt.wires[0], got.u.endTt.wires[1]);
  ASSERT_EQ(CdSymbolSet(&h, &got), 0);
  int w = -1;
  ASSERT_EQ(OmIdxListGetInd(R(s)->members, 0, &w), 0);
  EXPECT_EQ(w, b);
  EXPECT_EQ(Label(s), (std::vector<int>{51, 52}));
  EXPECT_EQ(R(s)->styleId, -1);  // Set writes the style id it is given
}

// Set keeps the kind; its placement matrix is dropped for twelve zeros
// and for the identity flag, and made for anything else.
TEST_F(SymbolTest, SetKeepsTheKindAndMakesAMatrixOnlyForARealPlacement) {
  JsCdSym d{};
  d.kind = kCdSymQuad;
  d.u.quad = JsCdSymQuad{0, 3.0f, {4, 5}, nullptr, {9, 1, 1, 0}};
  const int s = Make(d);
  EXPECT_EQ(R(s)->anchorCount, 1);
  EXPECT_EQ(R(s)->size112, 3.0f);
  JsObjHandle h{s, nullptr, 0};
  JsCdSym w = d;
  w.kind = kCdSymImage;
  w.placement = JgIdentMat3;
  w.placement.ident = 0;
  w.placement.m[0][3] = 7.0;
  w.u.quad.radius = 6.0f;
  w.dangling = 1;
  w.commonFlag = 1;
  ASSERT_EQ(CdSymbolSet(&h, &w), 0);
  EXPECT_EQ(R(s)->kind, kCdSymQuad);
  EXPECT_EQ(R(s)->size108, 6.0f);
  EXPECT_EQ(R(s)->state, 1);
  EXPECT_EQ(R(s)->flags & kCdSymbolFlagCommon, kCdSymbolFlagCommon);
  const int mat = R(s)->matObj;
  ASSERT_GE(mat, 1);
  JsCdSym got{};
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  EXPECT_EQ(got.placement.m[0][3], 7.0);
  EXPECT_EQ(got.dangling, 1);
  EXPECT_EQ(got.commonFlag, 1);
  JsCdSym zeros = w;
  std::memset(static_cast<void*>(&zeros.placement), 0, sizeof(zeros.placement));
  ASSERT_EQ(CdSymbolSet(&h, &zeros), 0);
  EXPECT_EQ(R(s)->matObj, -1);
  EXPECT_LT(OmBinObjClassIdx(Bin(), mat), 0);
  w.placement.ident = 1;
  ASSERT_EQ(CdSymbolSet(&h, &w), 0);
  EXPECT_EQ(R(s)->matObj, -1);
  // Another class: nothing written.
  const int l = Line(0, 0, 1, 1);
  JsObjHandle lh{l, nullptr, 0};
  EXPECT_NE(CdSymbolSet(&lh, &w), 0);
  JsCdSym none{};
  EXPECT_NE(CdSymbolGet(&lh, &none), 0);
  EXPECT_EQ(none.kind, 0);
}

TEST_F(SymbolTest, ATableCircleRefusesDeletionOnlyWhenItsTableIsLocked) {
  JsCdSym d{};
  d.kind = kCdSymQuad;
  d.u.quad = JsCdSymQuad{0, 3.0f, {4, 5}, nullptr, {9, 1, 1, 0}};
  const int s = Make(d);
  JsObjHandle h{s, nullptr, 0};
  gTableLock = 2;
  EXPECT_EQ(CdSymbolDelReject(&h), 0);  // table index 0
  const int table = TestAddPlain(doc, kCdClsDrawTable).idx;
  R(s)->members = table;
  EXPECT_EQ(CdSymbolDelReject(&h), 1);
  gTableLock = 1;
  EXPECT_EQ(CdSymbolDelReject(&h), 0);
  gTableLock = 2;
  R(s)->members = Line(0, 0, 1, 1);  // not a table
  EXPECT_EQ(CdSymbolDelReject(&h), 0);
  R(s)->members = table;
  R(s)->kind = kCdSymBead;
  EXPECT_EQ(CdSymbolDelReject(&h), 0);
  JsObjHandle none{table, nullptr, 0};
  EXPECT_EQ(CdSymbolDelReject(&none), 0);
}

// The state flag, also as the drawing views' update marks a lost symbol.
TEST_F(SymbolTest, TheStateFlagIsWrittenAndTheLostHookSetsIt) {
  char path[] = "p";
  const int s = Make(Image(path));
  JsObjHandle h{s, nullptr, 0};
  const int touches = Touches(s);
  ASSERT_EQ(CdClass123FlagSet(&h, 1), 0);
  EXPECT_EQ(R(s)->state, 1);
  EXPECT_GT(Touches(s), touches);
  ASSERT_EQ(CdClass123FlagSet(&h, 0), 0);
  EXPECT_EQ(R(s)->state, 0);
  const int l = Line(0, 0, 1, 1);
  JsObjHandle lh{l, nullptr, 0};
  const std::vector<uint8_t> before(static_cast<const uint8_t*>(Head(l)->record),
                                    static_cast<const uint8_t*>(Head(l)->record) + Head(l)->size);
  EXPECT_EQ(CdClass123FlagSet(&lh, 1), 1);
  EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(Head(l)->record),
                                 static_cast<const uint8_t*>(Head(l)->record) + Head(l)->size),
            before);
}

}  // namespace

namespace {

// The image of an exploded picture becomes an image symbol in its box
// through the sheets' fill of the curves' hook.
TEST_F(SymbolTest, AnExplodedImageBecomesAnImageSymbol) {
  DbInitCb();
  ASSERT_NE(JgCdCop2Calls.imageSymbolCreate, nullptr);
  const double box[4] = {1, 2, 3, 4};
  int idx = -1;
  const int st = JgCdCop2Calls.imageSymbolCreate("pic.bmp", box, &idx);
  DbHooksUnset();
  ASSERT_EQ(st, 0);
  ASSERT_EQ(OmBinObjClassIdx(Bin(), idx), kCdClsSymbol);
  const JsCdSymbolRec& r = *R(idx);
  EXPECT_EQ(r.kind, kCdSymImage);
  EXPECT_EQ(Str(r.text), "pic.bmp");
  EXPECT_EQ(r.size108, 3.0f);
  EXPECT_EQ(r.size112, 4.0f);
  EXPECT_EQ(r.p1[1], 2.0);
  EXPECT_EQ(r.p2[0], 4.0);
  EXPECT_EQ(r.p2[1], 6.0);
  EXPECT_EQ(r.layer, CdLayerActiveGet());
}

}  // namespace
