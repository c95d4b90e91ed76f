// The drafting symbol record and its evaluation: the dispatch by kind in
// slot 4, the element list, element rotation, the vector angle, the text
// attributes of a text element, the list of a point vector, the release.
#include <numbers>

#include "SymFixture.h"
#include "common/DbMsg.h"
#include "common/JkException.h"
#include "core/JkFnDef.h"
#include "om/OmBin.h"

namespace {

// Angles in these tests are radians, except the text attribute's, which is in degrees.
constexpr double kPi = std::numbers::pi;

class SymEvalTest : public SymTest {};

TEST_F(SymEvalTest, KindsWithoutGeometryBuildNothingAndSucceed) {
  // The enumerators are cast to int because a braced list in a range for needs one element type,
  // and 7 and -1 are plain ints.
  for (int kind : {int{kCdSymImage}, int{kCdSymBlock}, 7, -1}) {
    std::memset(&sym, 0, sizeof sym);
    sym.kind = kind;
    JsCdSym before = sym;
    EXPECT_EQ(CdSymEval(&sym), 0) << kind;
    // The byte compare covers the whole record, so even a stray list pointer or flag written for
    // these kinds would show.
    EXPECT_EQ(std::memcmp(&before, &sym, sizeof sym), 0) << kind;
  }
  EXPECT_EQ(CdSymEval(nullptr), 1);
  // The log must hold this one code alone, so the four kinds above may not have logged anything
  // either.
  EXPECT_EQ(Logged(), (std::vector<int>{kDbErrNullArg}));
}

TEST_F(SymEvalTest, TheQuadrantBeadAndEndTreatmentKindsRunTheirEvaluators) {
  // A quadrant mark builds its placeholder, two arcs and two discs; a bead
  // of size 0 and an end treatment without wires fail with what they built.
  std::memset(&sym, 0, sizeof sym);
  sym.kind = kCdSymQuad;
  sym.u.quad.radius = 2.0f;
  EXPECT_EQ(CdSymEval(&sym), 0);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->count, 5);
  CdSymFree(&sym);
  std::memset(&sym, 0, sizeof sym);
  sym.kind = kCdSymBead;
  // Clearing the log here lets the check below count the bead's own error and nothing earlier.
  JkErrTestClear();
  EXPECT_EQ(CdSymEval(&sym), 1);
  EXPECT_EQ(List(), nullptr);
  EXPECT_EQ(Logged(), (std::vector<int>{kDbErrBadArg}));
  std::memset(&sym, 0, sizeof sym);
  sym.kind = kCdSymEndTt;
  sym.u.endTt.legs[0] = sym.u.endTt.legs[1] = 1.0;
  EXPECT_EQ(CdSymEval(&sym), 1);
  // Unlike the bead, which leaves no list, the failed end treatment leaves an empty one in the
  // record, so a failed evaluation can still leave something to release.
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->count, 0);
}

TEST_F(SymEvalTest, EvaluationRunsInSlotFourAndPutsTheCallersBinBack) {
  // Another document's bin stands for the sheet's.
  JsObjDoc* other = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &other), 0);
  JsObjBin* sheet = other->bins[0];
  // Slot 4 now holds a bin that differs from the one in slot 0, so evaluating in the wrong slot or
  // failing to switch back cannot go unnoticed through equal pointers.
  doc->bins[4] = sheet;
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsObjBin* mine = doc->activeBin;
  const int slot = doc->activeSlot;
  for (int pass = 0; pass < 2; ++pass) {
    std::memset(&sym, 0, sizeof sym);
    sym.kind = pass == 0 ? kCdSymQuad : kCdSymSurF;
    sym.u.quad.radius = 1.0f;
    // Set again in each pass, since the evaluation leaves -1 behind; any value other than -1 would
    // show the reset.
    JgOmActiveVBOFile = 12;
    EXPECT_EQ(CdSymEval(&sym), 0);
    EXPECT_EQ(doc->activeBin, mine);
    EXPECT_EQ(doc->activeSlot, slot);
    EXPECT_EQ(JgOmActiveVBOFile, -1);
    CdSymFree(&sym);
  }
  // Slot 4 must get its own document's bin back before the other document is freed, or it would
  // keep a pointer into freed memory.
  doc->bins[4] = doc->bins[0];
  OmDocFree(&other);
}

TEST_F(SymEvalTest, ElementListsByKindReplaceAListHeldAndFailWithoutMemory) {
  for (int kind : {kCdSymSurF, kCdSymWeld, kCdSymQuad, kCdSymBead, kCdSymEndTt}) {
    std::memset(&sym, 0, sizeof sym);
    sym.kind = kind;
    ASSERT_EQ(CdSymEntListMk(&sym), 0) << kind;
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->elemSize, static_cast<int>(sizeof(JsCdSymEnt)));
    EXPECT_EQ(List()->capacity, 20);
    EXPECT_EQ(List()->growBy, 10);
    ASSERT_EQ(CdSymEntListMk(&sym), 0) << kind;  // the first list is freed
    CdSymFree(&sym);
    EXPECT_EQ(List(), nullptr);
  }
  // Each kind made two lists but released one itself; a count back at the starting level proves
  // that the second call freed the first list.
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  std::memset(&sym, 0, sizeof sym);
  sym.kind = kCdSymImage;
  EXPECT_EQ(CdSymEntListMk(&sym), 0);
  sym.kind = kCdSymSurF;
  // The next allocation fails, and 0 below switches the failing off again. The record must then
  // hold a null pointer, not a half-made list.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdSymEntListMk(&sym), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(sym.u.surF.elements, nullptr);
}

TEST_F(SymEvalTest, RotationTurnsEachElementByItsKind) {
  // A quarter turn about (1, 1) takes (x, y) to (2 - y, x): (2, 1) goes to (1, 2) and (1, 3) to
  // (-1, 1). The expected values below follow from this.
  const double c = 1.0, r = kPi / 2;  // turn by pi/2 about (1, 1)
  struct Case {
    const char* what;
    JsCdSymEnt in;
    std::vector<double> out;  // the element's doubles after the type, in order
  };
  // The doubles are copied over the start of the element's data, so their order must match the
  // field order: an arc is radius, start, end, then centre. Fields not given stay zero.
  auto ent = [](int type, std::vector<double> d) {
    JsCdSymEnt e{};
    e.type = type;
    std::memcpy(&e.u, d.data(), d.size() * sizeof(double));
    return e;
  };
  JsCdSymEnt term1{};
  term1.type = kCdSymEntTerm;
  term1.u.term = JsCdSymTerm{1, 0.0, {{2, 1}, {1, 1}, {2, 2}}};
  JsCdSymEnt term10 = term1, term11 = term1, mark = term1;
  term10.u.term.trmType = 10;
  term11.u.term.trmType = 11;
  mark.type = kCdSymEntRotMark;
  JsCdSymEnt text = Text("A", 2, 1);
  text.u.text.angle = 0.25;
  JsCdSymEnt poly{};
  poly.type = kCdSymEntPoly;
  poly.u.poly.count = 1;
  poly.u.poly.pts[0][0] = 2;
  // In the second arc the start is -5pi/2 + pi/2 = -2pi, which comes to 0, and the end is 5pi +
  // pi/2 = 11pi/2, which comes to 3pi/2. A negative type marks a hidden element, which is not
  // turned, so its output equals its input.
  const Case cases[] = {
      {"point", ent(kCdSymEntPoint, {2, 1}), {1, 2}},
      {"line", ent(kCdSymEntLine, {2, 1, 1, 3}), {1, 2, -1, 1}},
      {"line type 2", ent(kCdSymEntLine2, {2, 1, 1, 1}), {1, 2, 1, 1}},
      {"circle", ent(kCdSymEntCircle, {2, 1, 5}), {1, 2, 5}},
      // The end angle 3pi/2 turned by pi/2 is 2pi, which is 0.
      {"arc", ent(kCdSymEntArc, {4, kPi / 2, 3 * kPi / 2, 2, 1}), {4, kPi, 0, 1, 2}},
      // -2pi and 5pi come into one turn as 0 + pi/2 and pi + pi/2.
      {"arc out of a turn", ent(kCdSymEntArc, {1, -2 * kPi - kPi / 2, 5 * kPi, 1, 1}), {1, 0, 3 * kPi / 2, 1, 1}},
      {"hidden line", ent(-kCdSymEntLine, {2, 1, 1, 3}), {2, 1, 1, 3}},
  };
  for (const Case& k : cases) {
    JsCdSymEnt e = k.in;
    ASSERT_EQ(CdSymEntRotate(r, c, c, &e), 0) << k.what;
    const auto* d = reinterpret_cast<const double*>(&e.u);
    for (size_t i = 0; i < k.out.size(); ++i) EXPECT_NEAR(d[i], k.out[i], 1e-12) << k.what << " " << i;
  }
  // Terminators 1 to 9 turn three points, 10 two, 11 none; the marker and
  // polylines keep theirs; a text turns its anchor and keeps its angle.
  JsCdSymEnt e = term1;
  CdSymEntRotate(r, c, c, &e);
  EXPECT_NEAR(e.u.term.pts[0][0], 1, 1e-12);
  EXPECT_NEAR(e.u.term.pts[0][1], 2, 1e-12);
  EXPECT_NEAR(e.u.term.pts[2][0], 0, 1e-12);
  EXPECT_NEAR(e.u.term.pts[2][1], 2, 1e-12);
  e = term10;
  CdSymEntRotate(r, c, c, &e);
  EXPECT_NEAR(e.u.term.pts[0][1], 2, 1e-12);
  // The third point would move to x = 0 if it were turned too.
  EXPECT_EQ(e.u.term.pts[2][0], 2);
  for (JsCdSymEnt keep : {term11, mark, poly}) {
    JsCdSymEnt before = keep;
    CdSymEntRotate(r, c, c, &keep);
    EXPECT_EQ(std::memcmp(&before, &keep, sizeof keep), 0) << keep.type;
  }
  CdSymEntRotate(r, c, c, &text);
  EXPECT_NEAR(text.u.text.x, 1, 1e-12);
  EXPECT_NEAR(text.u.text.y, 2, 1e-12);
  EXPECT_EQ(text.u.text.angle, 0.25);
  EXPECT_EQ(CdSymEntRotate(r, c, c, nullptr), 1);
}

TEST_F(SymEvalTest, VectorAnglesLieInOneTurn) {
  const struct {
    double dx, dy, angle;
  } cases[] = {
      {0, -1, 3 * kPi / 2}, {0, 0, 0},       {-1, -1, 5 * kPi / 4}, {0, 1, kPi / 2},   {1, 0, 0}, {-1, 0, kPi},
      {1, -1, 7 * kPi / 4}, {1, 1, kPi / 4}, {-1, 1, 3 * kPi / 4},  {1e-13, 1e-13, 0},
  };
  for (const auto& c : cases) {
    // The start value of -1 lies outside the valid range, so a call that stores nothing fails. The
    // last case has a direction of pi/4 but is so short that it counts as a null vector and gives
    // 0.
    double a = -1;
    ASSERT_EQ(CdSymVecAng(2, 3, 2 + c.dx, 3 + c.dy, &a), 0);
    EXPECT_NEAR(a, c.angle, 1e-12) << c.dx << " " << c.dy;
  }
  EXPECT_EQ(CdSymVecAng(0, 0, 1, 1, nullptr), 1);
}

TEST_F(SymEvalTest, TextAttributesTakeTheElementsLookAndTheDefaultFont) {
  JsCdSymEnt e = Text("Ra", 3, 4);
  JsCdSymText& t = e.u.text;
  t.fontType = 2;
  t.bold = 1;
  t.underline = 1;
  t.height = 3.5;
  t.aspect = 0.8;
  t.spacing = 0.25;
  t.angle = kPi / 2;
  JsFnTextAttr at;
  // The filler pattern makes a field that the call forgets to set differ from its expected value,
  // zeros included.
  std::memset(&at, 0x5a, sizeof at);
  ASSERT_EQ(CdSymTextBndl(&t, &at), 0);
  EXPECT_STREQ(at.font, JgFnDefName);
  EXPECT_STREQ(at.font2, JgFnDefName);
  // These ten bytes are compared by position, so reordering or resizing the leading fields of the
  // attribute record breaks this check.
  const uint8_t lead[10] = {1, 0, 1, 0, 0, 0, 2, 1, 1, 0};
  EXPECT_EQ(std::memcmp(&at, lead, sizeof lead), 0);
  EXPECT_EQ(at.fitMode, 0);
  // The element's pi/2 radians become 90 degrees, and the double values are narrowed to single
  // precision.
  EXPECT_EQ(at.angle, 90.0f);
  EXPECT_EQ(at.aspect, 0.8f);
  EXPECT_EQ(at.spacing, 0.25f);
  EXPECT_EQ(at.height, 3.5f);
  EXPECT_EQ(at.charAngle, 0.0f);
  EXPECT_EQ(at.lineSpacing, 1.0f);
  EXPECT_EQ(at.slant, 0.0f);
  EXPECT_EQ(at.taper, 1.0f);
  EXPECT_EQ(at.mapPoints, 0);
  EXPECT_EQ(at.arcRadius, 0.0f);
  EXPECT_EQ(at.scale, 1.0f);
  EXPECT_EQ(at.point1[0], 0.0f);
  EXPECT_EQ(at.point1[1], 0.0f);
  // The reference t points into the element, so this names a font for the same text; a named font
  // replaces the default in both font fields.
  std::strcpy(t.font, "Tarvo Roman");
  ASSERT_EQ(CdSymTextBndl(&t, &at), 0);
  EXPECT_STREQ(at.font, "Tarvo Roman");
  EXPECT_STREQ(at.font2, "Tarvo Roman");
  EXPECT_EQ(CdSymTextBndl(nullptr, &at), 1);
}

TEST_F(SymEvalTest, APointVectorBecomesAListOrThrowsWhereItWasRaised) {
  const std::vector<JsPoint> pts = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  JsListObj* l = CdSymListFromVec(pts);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->count, 3);
  EXPECT_EQ(l->elemSize, static_cast<int>(sizeof(JsPoint)));
  EXPECT_EQ(l->growBy, 10);
  EXPECT_EQ(static_cast<const JsPoint*>(l->data)[2].y, 8);
  JkListDel(&l);
  // An empty vector still gives a list, with count 0; null is not used to mean empty, and the
  // caller deletes it like any other.
  l = CdSymListFromVec({});
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->count, 0);
  JkListDel(&l);
  JkMemTestFailAt(1);
  try {
    l = CdSymListFromVec(pts);
    ADD_FAILURE() << "no exception";
  } catch (const JK::JkException& e) {
    // The file and line are compared as literals, so the reported place has to stay this pair even
    // if the throwing code moves.
    EXPECT_EQ(e.file(), "tools/inc/StlTo");
    EXPECT_EQ(e.line(), 26);
  }
  JkMemTestFailAt(0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

}  // namespace
