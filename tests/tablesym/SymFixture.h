#pragma once
// The symbol tests' fixture: a current document whose bin is the target
// sheet's (slot 4, where symbols are evaluated and their texts laid out),
// one symbol record released at the end with the check that nothing it
// owned is left allocated, and readers of its elements. Texts are laid out
// in the test font (font/FontTestFonts.h), the default font, whose glyphs
// are as wide as they are high.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "TestOut.h"
#include "access/CdTarg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "font/FontTestFonts.h"
#include "style/JsStyAttr.h"
#include "tablesym/CdSym.h"

class SymTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    std::strcpy(Bin()->name, "sheet1");
    doc->bins[kCdTargSlot] = Bin();
    int32_t word = 0;
    targ.cls = kSheetCls;
    targ.handle = {AddRaw(kStandInCls, &word, sizeof word), nullptr, 0};
    JgTargObj = &targ;
    live = JkMemTestLiveBlocks();
  }
  void TearDown() override {
    WriteSeed();
    CdSymFree(&sym);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "blocks left allocated";
    JgTargObj = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    ClassObjTest::TearDown();
  }
  // A surface finish record: text height 5 (so u = 1), aspect 1, spacing
  // 0, scale 1, the default font, line colour 3, type 1, width 2.
  void SurF() {
    std::memset(&sym, 0, sizeof sym);
    sym.kind = kCdSymSurF;
    JsCdSymSurF& f = sym.u.surF;
    f.charHeight = 5.0;
    f.charAspect = 1.0;
    f.scale = 1.0;
    f.line = JsWireAt{3, 1, 2, 0};
    f.textColor = 3;
  }
  // A weld record: h 5, aspect 1, spacing 0, both weld types 1 (no glyph),
  // the junction P1 at (100, 50), the arrow tip P0 at (80, 30).
  void Weld() {
    std::memset(&sym, 0, sizeof sym);
    sym.kind = kCdSymWeld;
    JsCdSymWeld& w = sym.u.weld;
    w.charHeight = 5.0;
    w.charAspect = 1.0;
    w.weldType[0] = w.weldType[1] = 1;
    w.leaderCount = 2;
    w.anchor[0][0] = 80;
    w.anchor[0][1] = 30;
    w.anchor[1][0] = 100;
    w.anchor[1][1] = 50;
    w.line = JsWireAt{3, 1, 2, 0};
    w.textColor = 3;
  }
  // The element list of the record's kind.
  JsListObj* List() {
    switch (sym.kind) {
      case kCdSymSurF: return sym.u.surF.elements;
      case kCdSymWeld: return sym.u.weld.elements;
      case kCdSymQuad: return sym.u.quad.elements;
      case kCdSymBead: return sym.u.bead.elements;
      case kCdSymEndTt: return sym.u.endTt.elements;
      default: return nullptr;
    }
  }
  std::vector<JsCdSymEnt> Elements() {
    std::vector<JsCdSymEnt> v;
    JsListObj* l = List();
    if (!l) return v;
    const auto* e = static_cast<const JsCdSymEnt*>(l->data);
    v.assign(e, e + l->count);
    return v;
  }
  // The elements of one type, in list order.
  std::vector<JsCdSymEnt> OfType(int type) {
    std::vector<JsCdSymEnt> v;
    for (const JsCdSymEnt& e : Elements())
      if (e.type == type) v.push_back(e);
    return v;
  }
  // An element list for the record holding the elements given.
  void Put(const std::vector<JsCdSymEnt>& elements) {
    ASSERT_EQ(CdSymEntListMk(&sym), 0);
    for (const JsCdSymEnt& e : elements) ASSERT_EQ(JkListSet(List(), List()->count, &e), 0);
  }
  static JsCdSymEnt Line(double x1, double y1, double x2, double y2, int type = kCdSymEntLine) {
    JsCdSymEnt e{};
    e.type = type;
    e.u.line = JsCdSymLine{x1, y1, x2, y2};
    return e;
  }
  static JsCdSymEnt Text(const char* text, double x, double y) {
    JsCdSymEnt e{};
    e.type = kCdSymEntText;
    std::strcpy(e.u.text.text, text);
    e.u.text.height = 5.0;
    e.u.text.aspect = 1.0;
    e.u.text.x = x;
    e.u.text.y = y;
    return e;
  }
  static JsCdSymEnt Marker(double angle, double x, double y) {
    JsCdSymEnt e{};
    e.type = kCdSymEntRotMark;
    e.u.term.angle = angle;
    e.u.term.pts[0][0] = x;
    e.u.term.pts[0][1] = y;
    return e;
  }
  // Evaluates the record with each of its allocations failing in turn:
  // every failure answers 1 and, released, leaves nothing allocated; the
  // walk ends at the first evaluation that succeeds.
  void EvalFailingEachAllocation() {
    // One evaluation first: the fonts its texts ask for stay in the cache.
    ASSERT_EQ(CdSymEval(&sym), 0);
    CdSymFree(&sym);
    live = JkMemTestLiveBlocks();
    for (int k = 1;; ++k) {
      JkMemTestFailAt(k);
      const int st = CdSymEval(&sym);
      JkMemTestFailAt(0);
      CdSymFree(&sym);
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << k;
      if (st == 0) break;
      EXPECT_EQ(st, 1) << k;
    }
  }
  // The record as an input of the symbol fuzz target (tests/fuzz/SymbolFuzz.cpp):
  // the kind's byte, the display flags, the record, a weld's points; one
  // file per test in symbol-seeds.
  void WriteSeed() {
    const int sel = sym.kind == kCdSymSurF ? 1 : sym.kind == kCdSymWeld ? 2 : sym.kind == kCdSymQuad ? 0 : -1;
    if (sel < 0) return;
    std::string bytes = {static_cast<char>(sel), 0};
    bytes.append(reinterpret_cast<const char*>(&sym), sizeof sym);
    if (sym.kind == kCdSymWeld) {
      const JsCdSymWeld& w = sym.u.weld;
      if (w.jogs && w.jogCount > 0)
        bytes.append(reinterpret_cast<const char*>(w.jogs), 16 * static_cast<size_t>(w.jogCount));
      if (w.arrows && w.arrowCount > 0)
        bytes.append(reinterpret_cast<const char*>(w.arrows), 16 * static_cast<size_t>(w.arrowCount));
    }
    const std::filesystem::path dir = std::filesystem::path(TarvoTestOutDir()) / "symbol-seeds";
    std::filesystem::create_directories(dir);
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::ofstream(dir / (std::string(t->test_suite_name()) + "." + t->name()), std::ios::binary) << bytes;
  }
  // The alert numbers logged, oldest first.
  static std::vector<int> Logged() {
    std::vector<int> v;
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e;
      if (JkErrTestEntry(i, &e) == 0) v.push_back(e.number);
    }
    return v;
  }

  static constexpr uint16_t kSheetCls = 90;  // the target's class: a sheet
  static constexpr int kStandInCls = 475;    // the class of the target object's stand-in
  FnTestFonts fonts{21};                     // a glyph as wide as it is high
  JsTargObj targ{};
  JsCdSym sym{};
  long live = 0;
};

// Stream words as a vector, freed here.
inline std::vector<float> Words(float** stream, int n) {
  std::vector<float> v(*stream, *stream + n);
  JkMemFree(stream);
  return v;
}

inline bool Near(double a, double b, double tol = 1e-9) { return std::fabs(a - b) <= tol; }
