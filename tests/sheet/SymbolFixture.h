/*
 * Each symbol maker fills a zeroed JsCdSym for one kind and passes it to Make, which creates the
 * symbol and returns its index; Block first builds its line and group through Line and Group. The
 * objects go into the bin that the base fixture has as both the active bin and slot 4. Creation
 * errors are reported with EXPECT, so a test runs on after one. The default wire attribute is a
 * global that is replaced for the length of a test.
 */
#pragma once
// A sheet document with the symbol class registered and the classes its
// symbols reach (2D lines, blocks, matrices), and makers of one symbol of
// each kind the class tests use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SheetFixture.h"
#include "access/CdPathAct.h"
#include "common/DbClasses.h"
#include "curve/CdLine2.h"
#include "entity/CdMat.h"
#include "om/OmGrp.h"
#include "sheet/CdSymbol.h"

namespace sheet_test {

class SymbolClassTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    CdLine2ClassSetup();
    CdMatClassSetup();
    CdClass123Setup();
    savedWire = JgCdWireAt;
    // These values differ from the wires Circle and SurF pass, so a symbol that took the default
    // can be told from one that took its own.
    JgCdWireAt = JsWireAt{44, 2, 3, 0};
  }
  void TearDown() override {
    JgCdWireAt = savedWire;
    SheetTest::TearDown();
  }
  JsCdSymbolRec* R(int idx) { return static_cast<JsCdSymbolRec*>(Head(idx)->record); }
  int Make(const JsCdSym& d) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdSymbolCreate(&d, &h), 0);
    return h.idx;
  }
  int Line(double x0, double y0, double x1, double y1) {
    const double p[4] = {x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, nullptr, 0, &idx), 0);
    return idx;
  }
  // Returns the index of the head object, not of the first member. A member below 1 gives an empty
  // group.
  int Group(int member) {
    int head = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &head), 0);
    JsObjHandle hh{head, nullptr, 0};
    EXPECT_EQ(OmBinGrpCreate(Bin(), &hh), 0);
    if (member >= 1) {
      EXPECT_EQ(OmGrpAdd(head, member), 0);
    }
    return head;
  }
  // A block symbol of one line from (0, 0) to (1, 0).
  int Block(float xs, float ys, float angle, double x, double y, int* line = nullptr) {
    const int l = Line(0, 0, 1, 0);
    if (line) *line = l;
    JsCdSym d{};
    d.kind = kCdSymBlock;
    d.u.block = JsCdSymBlock{Group(l), nullptr, xs, ys, angle, {x, y}};
    return Make(d);
  }
  int Image(float w, float h, float angle, double x, double y, const char* path = "pic.png") {
    // The symbol data points into this one buffer, which the next Image call overwrites. A path
    // may have at most 299 characters.
    std::strcpy(pathBuf, path);
    JsCdSym d{};
    d.kind = kCdSymImage;
    // The second point is the opposite corner without the angle applied: w 4 and h 2 at (10, 20)
    // give (14, 22).
    d.u.image = JsCdSymImage{pathBuf, w, h, angle, 1.0f, {x, y}, {x + w, y + h}, 0, 0};
    return Make(d);
  }
  int Circle(float radius, double x, double y, int table = -1) {
    JsCdSym d{};
    d.kind = kCdSymQuad;
    d.u.quad.table = table;
    d.u.quad.radius = radius;
    d.u.quad.centre[0] = x;
    d.u.quad.centre[1] = y;
    d.u.quad.line = JsWireAt{5, 0, 1, 0};
    return Make(d);
  }
  // Both points are filled in whatever anchors says; it sets the count alone, so with 1 the second
  // point is present but not counted.
  int SurF(double x1, double y1, double x2, double y2, int anchors = 2) {
    JsCdSym d{};
    d.kind = kCdSymSurF;
    JsCdSymSurF& s = d.u.surF;
    s.leaderCount = anchors;
    s.leader[0][0] = x1;
    s.leader[0][1] = y1;
    s.leader[1][0] = x2;
    s.leader[1][1] = y2;
    s.charHeight = 3.5;
    s.charAspect = 1.0;
    s.scale = 1.0;
    s.line = JsWireAt{7, 0, 1, 0};
    return Make(d);
  }
  JsWireAt savedWire{};
  char pathBuf[300] = {};
};

}  // namespace sheet_test
