// The variables of a drawing view through the object layer: the field each
// number reaches, the numbers a view does not answer, and what a write does
// besides storing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "View3Fixture.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "drawview/CdView3Var.h"
#include "entity/CdMat.h"

namespace {

using view3_test::View3Test;

// Plain objects of this class stand in for whatever a list or network field points at. Only the
// hidden-line test gives the class a handler; elsewhere its class number just shows whether an
// index is still in use.
constexpr int kProbeCls = 508;
int gZeroDisp = 0;
int ZeroDisp(JsObjHandle*, JsObjMsg*) {
  ++gZeroDisp;
  return 0;
}
constexpr int kNoDelCls = 507;
// A nonzero answer to the delete message makes the deletion fail, so an object of class 507 stays
// in the bin.
int NoDelete(JsObjHandle*, JsObjMsg*) { return 1; }
std::vector<int> gHost;
// Each call appends two numbers, the view's index (-1 for a null view) and the argument, so one
// call for view v with argument 0 leaves {v, 0}.
int Host162(JsObjHandle* view, int arg) {
  gHost.push_back(view ? view->idx : -1);
  gHost.push_back(arg);
  return 0;
}

class View3Var : public View3Test {
 protected:
  // The counters are globals of the file, so they are cleared here or one test's calls would count
  // in the next. The base set-up runs first because RawView adds to the document it prepares.
  void SetUp() override {
    View3Test::SetUp();
    v = RawView(kCdV3TypeProjFirst);
    h = H(v);
    gZeroDisp = 0;
    gHost.clear();
  }
  void TearDown() override {
    // The host object is reached through a shared instance, so a function set by one test would
    // still be called in later ones without this reset.
    Halvern::Tarvo::Ap::Base::instance()->reset();
    View3Test::TearDown();
  }
  // The record as plain bytes, so that a field can be checked by its offset and not through the
  // struct member the variable code may itself use.
  uint8_t* Raw() { return reinterpret_cast<uint8_t*>(V(v)); }
  int v = -1;
  JsObjHandle h{};
};

// Each row: number, record offset, bytes. A write puts the bytes at the
// offset; a read gives them back.
TEST_F(View3Var, EachNumberReachesItsField) {
  // The offsets are those of the current 1072-byte record. Rows 125 and 126 adjoin: 18 entries of
  // 4 bytes fill 668 to 739, and the 18 layers start at 740. A change of the record layout has to
  // be followed here.
  const struct {
    int n, off, width;
  } kRows[] = {{8, 216, 24},   {13, 567, 1},  {14, 492, 4},  {16, 128, 32},  {30, 64, 32},    {33, 552, 4},
               {35, 488, 4},   {80, 96, 32},  {102, 248, 8}, {124, 656, 4},  {125, 668, 72},  {126, 740, 72},
               {128, 512, 4},  {174, 844, 4}, {182, 835, 1}, {203, 280, 24}, {204, 192, 24},  {205, 160, 32},
               {216, 312, 24}, {227, 32, 32}, {245, 976, 4}, {249, 892, 4},  {269, 1036, 32}, {300, 904, 4},
               {325, 928, 4},  {337, 960, 4}, {370, 649, 1}, {385, 650, 1}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.n);
    std::vector<uint8_t> in(static_cast<size_t>(row.width)), out(in.size(), 0);
    // The bytes step by 3 and start from the row's number, so a shifted or shortened copy shows.
    // Row 33 writes 34, 37, 40, 43; row 385 starts at 386, which wraps to 130.
    for (int k = 0; k < row.width; ++k) in[static_cast<size_t>(k)] = static_cast<uint8_t>(row.n + 3 * k + 1);
    ASSERT_EQ(CdObjVarSet(&h, row.n, in.data()), 0);
    EXPECT_EQ(std::memcmp(Raw() + row.off, in.data(), in.size()), 0);
    ASSERT_EQ(CdObjVarGet(&h, row.n, out.data()), 0);
    EXPECT_EQ(out, in);
  }
}

TEST_F(View3Var, ReadOnlyRowsGiveOneCategoryOrAList) {
  JsView3* r = V(v);
  // Every category gets its own values, so a read that lands one entry off fails. Category 8 holds
  // colour 9, line type 10 and layer 108.
  for (int c = 0; c < kCdView3Categories; ++c) {
    r->lines[c] = JsWireAt{static_cast<uint8_t>(c + 1), static_cast<uint8_t>(c + 2), 1, 0};
    r->layers[c] = 100 + c;
  }
  r->compDir = 77;
  r->obj868 = 78;
  r->grp17 = 79;
  r->pnt3Grp = 80;
  r->offsetFlag = 1;
  JsWireAt w{};
  ASSERT_EQ(CdObjVarGet(&h, 129, &w), 0);
  EXPECT_EQ(std::memcmp(&w, &r->lines[0], 4), 0);
  JsWireAt all[kCdView3Categories] = {};
  ASSERT_EQ(CdObjVarGet(&h, 125, all), 0);
  EXPECT_EQ(std::memcmp(all, r->lines, sizeof(all)), 0);
  int32_t layer = 0;
  ASSERT_EQ(CdObjVarGet(&h, 136, &layer), 0);
  EXPECT_EQ(layer, 100);
  // The offset follows from the start of the table: 668 + 4 * 8 = 700 for the line entry, and 740
  // + 4 * 8 = 772 for the layer read below.
  ASSERT_EQ(CdObjVarGet(&h, 184, &w), 0);  // category 8 at 700
  EXPECT_EQ(std::memcmp(&w, reinterpret_cast<uint8_t*>(r) + 700, 4), 0);
  EXPECT_EQ(w.color, 9);
  ASSERT_EQ(CdObjVarGet(&h, 185, &layer), 0);  // at 772
  EXPECT_EQ(layer, 108);
  const struct { int n, want; } kLists[] = {{105, 77}, {169, 78}, {173, 79}, {333, 80}};
  for (const auto& c : kLists) {
    int32_t got = 0;
    ASSERT_EQ(CdObjVarGet(&h, c.n, &got), 0);
    EXPECT_EQ(got, c.want) << c.n;
  }
  uint8_t b = 0;
  ASSERT_EQ(CdObjVarGet(&h, 217, &b), 0);
  EXPECT_EQ(b, 1);
}

// Below 2, above 385, a gap, a write of a read-only row and a read of the
// write-only 214: the number comes back as 0, nothing is written.
TEST_F(View3Var, NumbersTheViewDoesNotAnswer) {
  const JsView3 before = *V(v);
  // The first numbers lie outside the table or in its gaps, and those from 105 on are rows that
  // can be read but not written. 214 is left out because a write of it does store.
  for (int n : {1, 386, 3, 64, 215, 65, 105, 129, 136, 169, 173, 184, 185, 217, 333}) {
    SCOPED_TRACE(n);
    int32_t value[16] = {};
    // A filled buffer makes a stray store visible in the record comparison at the end; zeros could
    // match what is already there.
    std::memset(value, 0x5A, sizeof(value));
    // The setter returns 0 for an unanswered number just as it does for a stored one, so its
    // result can't tell them apart. The message is therefore sent again directly, where the
    // handler reports the refusal by zeroing the number behind arg1.
    EXPECT_EQ(CdObjVarSet(&h, n, value), 0);
    int32_t code = n;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    m.arg1 = reinterpret_cast<uintptr_t>(&code);
    m.arg2 = reinterpret_cast<uintptr_t>(value);
    ASSERT_EQ(OmDocObjMsg(doc, Bin(), &h, &m), 0);
    EXPECT_EQ(code, 0);
  }
  for (int n : {1, 386, 3, 214}) {
    uint8_t out[8] = {};
    // Reading differs from writing here: an unanswered number gives a status of its own, not 0.
    EXPECT_EQ(CdObjVarGet(&h, n, out), kCdObjVarNone) << n;
  }
  EXPECT_EQ(std::memcmp(V(v), &before, sizeof(before)), 0);
  EXPECT_EQ(Touches(v), 0);
  // 214 is written, never read.
  const uint8_t b = 6;
  // This write has to come after the comparison with the saved record, since it changes a byte of
  // it.
  ASSERT_EQ(CdObjVarSet(&h, 214, &b), 0);
  EXPECT_EQ(V(v)->byte831, 6);
}

TEST_F(View3Var, NoParentEndsAScaleThatFollowsIt) {
  // Scale type 2 takes the scale from the parent, so it can't outlive the parent: writing -1 as
  // the base also sets the type to 0.
  V(v)->base = 12;
  V(v)->scaleType = 2;
  const int32_t none = -1;
  ASSERT_EQ(CdObjVarSet(&h, kCdV3VarBase, &none), 0);
  EXPECT_EQ(V(v)->base, -1);
  EXPECT_EQ(V(v)->scaleType, 0);
  // Another scale type, or a parent, stays.
  V(v)->scaleType = 1;
  ASSERT_EQ(CdObjVarSet(&h, kCdV3VarBase, &none), 0);
  EXPECT_EQ(V(v)->scaleType, 1);
  V(v)->scaleType = 2;
  const int32_t parent = 9;
  ASSERT_EQ(CdObjVarSet(&h, kCdV3VarBase, &parent), 0);
  EXPECT_EQ(V(v)->scaleType, 2);
}

TEST_F(View3Var, ManufacturingListsStoreTheTimeToo) {
  // A fixed clock lets the stored time be compared exactly. It is set back to 0 at the end so that
  // it doesn't reach other tests.
  JkTimeTestSet(1700000000);
  for (int n : {kCdV3VarPmiDim, kCdV3VarPmiSym}) {
    // Cleared on each pass, or the time stored by the first list would hide a missing store by the
    // second.
    V(v)->val964 = 0;
    const int32_t list = 40 + n;
    ASSERT_EQ(CdObjVarSet(&h, n, &list), 0);
    EXPECT_EQ(n == kCdV3VarPmiDim ? V(v)->pmiDimGrp : V(v)->pmiSymGrp, list);
    EXPECT_EQ(V(v)->val964, 1700000000);
  }
  JkTimeTestSet(0);
}

TEST_F(View3Var, HiddenLinesWrittenAsTheyAreTouchNothing) {
  OmMethodSet(kProbeCls, kOmMethodZeroDisp, ZeroDisp);
  // Two members, so one clearing of the group counts 2.
  V(v)->grp26 = Group({TestAddPlain(doc, kProbeCls).idx, TestAddPlain(doc, kProbeCls).idx});
  V(v)->hiddenLines = 1;
  const uint8_t same = 1, off = 0;
  ASSERT_EQ(CdObjVarSet(&h, kCdV3VarHidden, &same), 0);
  EXPECT_EQ(Touches(v), 0);
  EXPECT_EQ(gZeroDisp, 0);
  // A real change from 1 to 0 touches the view once and sends the zero-display message to each
  // member of the group.
  ASSERT_EQ(CdObjVarSet(&h, kCdV3VarHidden, &off), 0);
  EXPECT_EQ(V(v)->hiddenLines, 0);
  EXPECT_EQ(Touches(v), 1);
  EXPECT_EQ(gZeroDisp, 2);
  // Hidden lines not drawn: nothing is cleared.
  V(v)->lines[kCdV3CatHidden].lineType = 255;
  ASSERT_EQ(CdObjVarSet(&h, kCdV3VarHidden, &same), 0);
  EXPECT_EQ(gZeroDisp, 2);
}

TEST_F(View3Var, TheStateByteOfNewerViewsReadsClear) {
  uint8_t b = 9;
  V(v)->state577 = 3;
  // The read has a side effect: from this version on it stores 0 in the record and returns that.
  // One version lower, the stored 3 comes back.
  V(v)->version = kCdView3VersionState;
  ASSERT_EQ(CdObjVarGet(&h, kCdV3VarState577, &b), 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(V(v)->state577, 0);
  V(v)->state577 = 3;
  V(v)->version = kCdView3VersionState - 1;
  ASSERT_EQ(CdObjVarGet(&h, kCdV3VarState577, &b), 0);
  EXPECT_EQ(b, 3);
}

TEST_F(View3Var, ANewDisplayModeIsToldToTheHost) {
  // The function is called only when the mode differs from the stored one, so writing 1 over 1
  // leaves gHost empty and writing 2 adds one pair.
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kCdV3AppDispMode, Host162);
  V(v)->dispMode = 1;
  const uint8_t same = 1, shaded = 2;
  ASSERT_EQ(CdObjVarSet(&h, kCdV3VarDispMode, &same), 0);
  EXPECT_TRUE(gHost.empty());
  ASSERT_EQ(CdObjVarSet(&h, kCdV3VarDispMode, &shaded), 0);
  EXPECT_EQ(V(v)->dispMode, 2);
  EXPECT_EQ(gHost, (std::vector<int>{v, 0}));
}

// 77 and 239 delete the network object they held before taking the new
// one; the same index again deletes nothing.
TEST_F(View3Var, ListsThatOwnTheirObjectDeleteTheOldOne) {
  for (int n : {kCdV3VarList7, kCdV3VarMat38}) {
    SCOPED_TRACE(n);
    const int old = TestAddPlain(doc, kProbeCls).idx, now = TestAddPlain(doc, kProbeCls).idx;
    ASSERT_EQ(CdObjVarSet(&h, n, &old), 0);
    // The same index a second time must not count as a replacement, or the field would be left
    // pointing at an object just deleted.
    ASSERT_EQ(CdObjVarSet(&h, n, &old), 0);
    EXPECT_EQ(OmBinObjClassIdx(Bin(), old), kProbeCls);
    ASSERT_EQ(CdObjVarSet(&h, n, &now), 0);
    EXPECT_NE(OmBinObjClassIdx(Bin(), old), kProbeCls);
    EXPECT_EQ(OmBinObjClassIdx(Bin(), now), kProbeCls);
    int32_t got = 0;
    ASSERT_EQ(CdObjVarGet(&h, n, &got), 0);
    EXPECT_EQ(got, now);
  }
}

TEST_F(View3Var, AFailedDeletionKeepsTheIndex) {
  OmMethodSet(kNoDelCls, kOmMethodDelete, NoDelete);
  const int old = TestAddPlain(doc, kNoDelCls).idx, now = TestAddPlain(doc, kProbeCls).idx;
  // The field is set directly, so the call below is the first to try the deletion. Its failure
  // comes back as 1 before the new index is stored; otherwise the old object would remain with
  // nothing pointing at it.
  V(v)->grp7 = old;
  EXPECT_EQ(CdObjVarSet(&h, kCdV3VarList7, &now), 1);
  EXPECT_EQ(V(v)->grp7, old);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), old), kNoDelCls);
}

TEST_F(View3Var, TheComponentMatrixIsTheComponentsNotTheViews) {
  CdMatClassSetup();
  JsMat3 m = JgIdentMat3;
  m.m[0][3] = 5.0;
  // The matrix starts as a copy of the identity, so its mark has to be cleared once a translation
  // is put in.
  m.ident = 0;
  JsObjHandle mh{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&m, 0, &mh), 0);
  V(v)->comp = mh.idx;  // a matrix object answers the placement messages itself
  JsMat3 got{};
  ASSERT_EQ(CdObjVarGet(&h, kCdV3VarCompMat, &got), 0);
  EXPECT_EQ(got.m[0][3], 5.0);
  m.m[1][3] = 6.0;
  ASSERT_EQ(CdObjVarSet(&h, kCdV3VarCompMat, &m), 0);
  // Read back from the component and not through the view, which shows where the write went. The
  // view's own record is not touched.
  ASSERT_EQ(CdObjGetMat2(&mh, &got), 0);
  EXPECT_EQ(got.m[1][3], 6.0);
  EXPECT_EQ(Touches(v), 0);
}

TEST_F(View3Var, AFailedTouchWritesNothing) {
  // With undo on, touching the view needs memory, which gives the test an allocation to fail. The
  // touch comes before the store, so a failed one returns 1 with every byte of the record as it
  // was.
  doc->undoOn = 1;
  const JsView3 before = *V(v);
  const int32_t base = 44;
  bool failed = false;
  for (long n = 1; n < 20 && !failed; ++n) {
    JkMemTestFailAt(n);
    const int st = CdObjVarSet(&h, kCdV3VarBase, &base);
    // Turned off at once, so that the checks below don't run into the forced failure.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(std::memcmp(V(v), &before, sizeof(before)), 0);
  }
  EXPECT_TRUE(failed);
  doc->undoOn = 0;
}

}  // namespace
