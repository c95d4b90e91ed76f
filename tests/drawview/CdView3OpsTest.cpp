// The small operations on one drawing view: its settings and what marks
// it, its method text, the lists binding an object to it, its break lines'
// layer, its broken-out views moved with it, the attributes of its 2D
// objects collected, its source compared and the second-pass flag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "View3Fixture.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "annotobj/CdBreakLine.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "common/DbMsg.h"
#include "curve/CdLine2.h"
#include "drawview/CdV3Rescale.h"
#include "drawview/CdView3Glob.h"
#include "drawview/CdView3Ops.h"
#include "drawview/CdView3Query.h"
#include "om/OmMethods.h"
#include "sheet/CdText.h"
#include "core/JkGlobals.h"
#include "style/JsStyAttr.h"
#include "view/JsBreakLineAt.h"

namespace {

using view3_test::View3Test;

// Adds nothing to the shared fixture; it gives these tests their own suite name and serves as the
// base of the two fixtures further down.
class View3Ops : public View3Test {
 protected:
};

// A writer with the value it writes, the field it reaches and the value
// that field holds first.
TEST_F(View3Ops, EachSettingIsWrittenOnlyWhenItChanges) {
  // The shell rows start from 2 and 3 to show that just the lowest bit of flags changes: 2 becomes
  // 3 when switched on and 3 becomes 2 when switched off, with the other bit kept.
  const struct {
    const char* name;
    int (*set)(JsObjHandle*, int);
    int value;
    uint8_t JsView3::*field;
    uint8_t first, written;
  } kCases[] = {{"object mode", CdView3SetObjMode, 3, &JsView3::objMode, 1, 3},
                {"shell on", CdView3SetShellFlag, 1, &JsView3::flags, 2, 3},
                {"shell off", CdView3SetShellFlag, 0, &JsView3::flags, 3, 2},
                {"detail label", CdView3SetDetLabelType, 4, &JsView3::dtlLabelType, 1, 4}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A dependent detail view suits all four rows, because the detail label setter leaves other
    // view types alone.
    const int v = RawView(kCdV3TypeDetailDep);
    V(v)->*c.field = c.first;
    JsObjHandle h = H(v);
    const int t = Touches(v);
    ASSERT_EQ(c.set(&h, c.value), 0);
    EXPECT_EQ(V(v)->*c.field, c.written);
    EXPECT_EQ(Touches(v), t + 1);
    ASSERT_EQ(c.set(&h, c.value), 0);  // already so: no mark
    EXPECT_EQ(Touches(v), t + 1);
    JsObjHandle other = TestAddPlain(doc, 509);
    EXPECT_EQ(c.set(&other, c.value), 1);
    EXPECT_EQ(c.set(nullptr, c.value), 1);
  }
}

// Being ignored is not an error here: the setter answers 0 for a view of another type, whereas it
// answers 1 for an object that is no view.
TEST_F(View3Ops, TheDetailLabelTypeOfAnotherViewTypeIsLeft) {
  const int v = RawView(kCdV3TypeDetail);
  V(v)->dtlLabelType = 1;
  JsObjHandle h = H(v);
  const int t = Touches(v);
  EXPECT_EQ(CdView3SetDetLabelType(&h, 4), 0);
  EXPECT_EQ(V(v)->dtlLabelType, 1);
  EXPECT_EQ(Touches(v), t);
}

TEST_F(View3Ops, AFailedMarkWritesNothing) {
  const int v = RawView(kCdV3TypeDetailDep);
  JsObjHandle h = H(v);
  // Undo is switched on so that marking the view has to allocate and can therefore be made to
  // fail.
  doc->undoOn = 1;
  bool failed = false;
  // Makes the first allocation fail, then the second, and so on, until a call succeeds because it
  // needs fewer than n allocations. In each failing round objMode must still be 0, which holds as
  // long as the mark comes before the write.
  for (long n = 1; n < 20; ++n) {
    JkMemTestFailAt(n);
    const int st = CdView3SetObjMode(&h, 5);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(V(v)->objMode, 0);
  }
  // If the setter had allocated nothing, the loop would end in its first round without having
  // tested a failure; this check rules that out.
  EXPECT_TRUE(failed);
  doc->undoOn = 0;
  EXPECT_EQ(V(v)->objMode, 5);
}

// The predicates answer 0 for another class and report nothing; the show
// dimensions byte is signed.
TEST_F(View3Ops, ShellAndDimensionPredicates) {
  const int v = RawView(kCdV3TypeProjFirst);
  V(v)->flags = 3;
  V(v)->showDim = 200;
  JsObjHandle h = H(v);
  EXPECT_EQ(CdView3IsShowShell(&h), 1);
  // The byte 200 read as signed is 200 - 256 = -56.
  EXPECT_EQ(CdView3ShowDimGet(&h), -56);
  V(v)->flags = 2;
  V(v)->showDim = 1;
  EXPECT_EQ(CdView3IsShowShell(&h), 0);
  EXPECT_EQ(CdView3ShowDimGet(&h), 1);
  JsObjHandle other = TestAddPlain(doc, 509);
  JkErrTestClear();
  EXPECT_EQ(CdView3IsShowShell(&other), 0);
  EXPECT_EQ(CdView3ShowDimGet(&other), 0);
  EXPECT_EQ(CdView3IsShowShell(nullptr), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

// The table also tries values beside and between the listed types. Types 22, 23, 25 and 27 share
// message 1202, but 24 and 26 fall to the default 1092, so a range test from 22 to 27 would be
// wrong.
TEST_F(View3Ops, TheMethodMessageOfEachViewType) {
  const struct {
    int type, msg;
  } kCases[] = {{1, 817},   {2, 818},   {3, 821},   {4, 1013},  {5, 1014},  {6, 819},   {7, 820},
                {28, 820},  {34, 820},  {19, 766},  {20, 767},  {21, 1019}, {22, 1202}, {23, 1202},
                {25, 1202}, {27, 1202}, {35, 1202}, {37, 2043}, {38, 2023}, {39, 2723}, {0, 1092},
                {8, 1092},  {18, 1092}, {24, 1092}, {26, 1092}, {36, 1092}, {40, 1092}, {255, 1092}};
  for (const auto& c : kCases) EXPECT_EQ(CdView3MethodMsg(c.type), c.msg) << c.type;
}

// Both outputs are buffers of kCdV3MethodStrBytes, and what does not fit is cut to leave room for
// the terminator. The name in the record has no terminator of its own, so the copy has to be
// bounded by length and cannot rely on finding a zero.
TEST_F(View3Ops, TheMethodTextAndTheThirdName) {
  const int v = RawView(kCdV3TypeSection);
  std::memset(V(v)->name3, 'n', sizeof(V(v)->name3));  // a full name, unterminated
  JsObjHandle h = H(v);
  char method[kCdV3MethodStrBytes], third[kCdV3MethodStrBytes];
  // Filled with a visible letter so that a missing terminator shows up in the comparison.
  std::memset(method, 'x', sizeof(method));
  ASSERT_EQ(CdView3GetMethodStr(&h, method, third), 0);
  EXPECT_EQ(std::string(method), std::string(JkMsg(JkDbMsgID(), 767)).substr(0, kCdV3MethodStrBytes - 1));
  EXPECT_EQ(std::string(third), std::string(kCdV3MethodStrBytes - 1, 'n'));
  EXPECT_EQ(CdView3GetMethodStr(&h, nullptr, third), 0);
  EXPECT_EQ(CdView3GetMethodStr(&h, nullptr, nullptr), 0);
  // Another class: both cleared, 1.
  JsObjHandle other = TestAddPlain(doc, 509);
  std::memset(method, 'x', sizeof(method));
  std::memset(third, 'x', sizeof(third));
  EXPECT_EQ(CdView3GetMethodStr(&other, method, third), 1);
  EXPECT_EQ(method[0], 0);
  EXPECT_EQ(third[0], 0);
  // The last byte is checked besides the first, because cutting the string short with one leading
  // zero is not enough: the whole buffer is cleared.
  EXPECT_EQ(third[kCdV3MethodStrBytes - 1], 0);
  EXPECT_EQ(CdView3GetMethodStr(&other, nullptr, nullptr), 1);
}

// Membership in any of nine group fields counts, while grp1, grp2, grp6 and assocDimGrp do not,
// although they hold groups of the same form. An object found nowhere is a plain 0 with no error
// reported.
TEST_F(View3Ops, AnObjectOfADimensionBoundList) {
  const int v = RawView(kCdV3TypeProjFirst);
  std::vector<int> in, out;
  // The loop runs over pointers to members, so one body fills each field with a group holding a
  // single fresh object. A failure then names the object, and with it the field.
  for (int32_t JsView3::*g : {&JsView3::dimGrp, &JsView3::grp9, &JsView3::grp12, &JsView3::grp8, &JsView3::grp13,
                              &JsView3::grp23, &JsView3::grp24, &JsView3::pmiDimGrp, &JsView3::pmiSymGrp}) {
    const int obj = TestAddPlain(doc, 509).idx;
    V(v)->*g = Group({obj});
    in.push_back(obj);
  }
  for (int32_t JsView3::*g : {&JsView3::grp1, &JsView3::grp2, &JsView3::grp6, &JsView3::assocDimGrp}) {
    const int obj = TestAddPlain(doc, 509).idx;
    V(v)->*g = Group({obj});
    out.push_back(obj);
  }
  out.push_back(TestAddPlain(doc, 509).idx);  // in no group
  JsObjHandle h = H(v);
  for (int obj : in) EXPECT_EQ(CdView3DimFromPart(&h, obj), 1) << obj;
  JkErrTestClear();
  for (int obj : out) EXPECT_EQ(CdView3DimFromPart(&h, obj), 0) << obj;
  EXPECT_EQ(CdView3DimFromPart(&h, 9999), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  JsObjHandle other = TestAddPlain(doc, 509);
  EXPECT_EQ(CdView3DimFromPart(&other, in[0]), 0);
}

// A break line that follows its view takes the view's layer and pushes it
// onto its curves; one with a layer of its own is left.
TEST_F(View3Ops, BreakLinesThatFollowTheirViewTakeItsLayer) {
  CdBreakLineClassSetup();
  CdLine2ClassSetup();
  // Builds a break line with colour 3 that holds one curve of colour 1 on layer 0 in its first
  // group. The differing colours and layers show later whether the break line's attributes were
  // pushed onto the curve.
  const auto make = [&](int32_t layer, int* curve) {
    JsBreakLineInfo in{};
    in.layer = layer;
    in.wire = JsWireAt{3, 1, 1, 0};
    int b = -1;
    EXPECT_EQ(CdBreakLineCreate(&in, &b), 0);
    const double pts[4] = {0, 0, 1, 1};
    const JsWireAt at{1, 1, 1, 0};
    EXPECT_EQ(CdLine2Create(pts, &at, 0, curve), 0);
    JsObjHandle h = H(b);
    const int32_t g = Group({*curve});
    EXPECT_EQ(CdObjVarSet(&h, kCdBrkLnVarGrp1, &g), 0);
    return b;
  };
  int followerCurve = -1, ownCurve = -1;
  const int follower = make(kBrkLayerFollowView, &followerCurve);
  const int own = make(4, &ownCurve);
  const int plain = TestAddPlain(doc, 509).idx;
  // The plain object is in the group to show that the callback passes over other classes without
  // failing the walk.
  const int grp = Group({follower, own, plain});
  uint8_t layer = 17;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  // The callback gets its context as a bare address, so the variable behind it has to be the
  // uint8_t the callback expects and must live until the walk has returned.
  m.arg1 = reinterpret_cast<uintptr_t>(&layer);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdView3UpdBrkLyr);
  EXPECT_EQ(OmDocGrpMsgIdx(doc, Bin(), grp, &m), 0);
  const auto lineOf = [&](int idx) {
    JsObjHandle h = H(idx);
    return *static_cast<const JsCdLine2*>(h.obj->record);
  };
  JsObjHandle hf = H(follower), ho = H(own);
  EXPECT_EQ(static_cast<const JsCdBreakLine*>(hf.obj->record)->layer, 17);
  EXPECT_EQ(lineOf(followerCurve).layer, 17);
  // The curve started with colour 1 and now has the 3 of its break line: the refresh carries the
  // whole wire attribute along, not just the layer.
  EXPECT_EQ(lineOf(followerCurve).at.color, 3);
  EXPECT_EQ(static_cast<const JsCdBreakLine*>(ho.obj->record)->layer, 4);
  EXPECT_EQ(lineOf(ownCurve).at.color, 1);  // not refreshed
}

// The broken-out views of a moved view follow it once.
std::vector<int> gXformed;
// Stands in for the view class's transform method, so the tests see which views would be moved,
// and in what order, while no geometry changes.
int Xformed(JsObjHandle* h, JsObjMsg*) {
  gXformed.push_back(h->idx);
  return 0;
}
int NoXform(JsObjHandle*, JsObjMsg*) { return 1; }

class View3Xform : public View3Ops {
 protected:
  // Builds a chain in which b2 is based on b1 and b1 on the view, plus a broken-out view that
  // belongs to a different one. All four are listed on the sheet, where the walk looks for them.
  void SetUp() override {
    View3Ops::SetUp();
    OmMethodSet(kCdView3Class, kOmMethodXform, Xformed);
    gXformed.clear();
    s = SheetTarget();
    view = RawView(kCdV3TypeProjFirst);
    b1 = RawView(kCdV3TypeBrkOut, view);
    b2 = RawView(kCdV3TypeBrkOut, b1);
    other = RawView(kCdV3TypeBrkOut, RawView(kCdV3TypeProjFirst));
    Sheet()->viewGrp = Group({view, b1, b2, other});
    doc->activeSlot = 4;
    mat = JgIdentMat3;
    mat.m[0][3] = 5.0;
  }
  // The method table and the nesting counter are global, so both are put back to keep later tests
  // from meeting the stub or a walk that seems to be under way.
  void TearDown() override {
    OmMethodSet(kCdView3Class, kOmMethodXform, static_cast<JfOmMethodFn>(nullptr));
    JgCdV3BrkSectNest = 0;
    View3Ops::TearDown();
  }
  JsSheet* Sheet() { return static_cast<JsSheet*>(Head(s)->record); }
  int s = -1, view = -1, b1 = -1, b2 = -1, other = -1;
  JsMat3 mat{};
};

// b2 is found although its direct base is b1, so the search follows the chain of bases. The view
// itself gets no message, and neither does the broken-out view of the other one.
TEST_F(View3Xform, TheBrokenOutViewsOfTheViewAreTransformed) {
  JsObjHandle h = H(view);
  ASSERT_EQ(CdView3XformBrkSect(&h, &mat), 0);
  EXPECT_EQ(gXformed, (std::vector<int>{b1, b2}));
  EXPECT_EQ(JgCdV3BrkSectNest, 0);
}

// Each condition is tried alone and each gives 0, so a caller cannot tell a skipped walk from a
// finished one. The last case starts from b1, which has b2 based on it, and still nothing moves.
TEST_F(View3Xform, NothingMovesOutsideTheDrawingBinOrWhileNestedOrForABrokenOutView) {
  JsObjHandle h = H(view);
  doc->activeSlot = 0;
  EXPECT_EQ(CdView3XformBrkSect(&h, &mat), 0);
  doc->activeSlot = 4;
  JgCdV3BrkSectNest = 1;
  EXPECT_EQ(CdView3XformBrkSect(&h, &mat), 0);
  JgCdV3BrkSectNest = 0;
  JsObjHandle hb = H(b1);
  EXPECT_EQ(CdView3XformBrkSect(&hb, &mat), 0);
  EXPECT_TRUE(gXformed.empty());
}

TEST_F(View3Xform, FailuresGiveOne) {
  JsObjHandle h = H(view);
  OmMethodSet(kCdView3Class, kOmMethodXform, NoXform);
  EXPECT_EQ(CdView3XformBrkSect(&h, &mat), 1);
  // The counter must come down on the failing path as well. Left at 1, it would make each later
  // call look nested and return 0 without moving anything.
  EXPECT_EQ(JgCdV3BrkSectNest, 0);
  // A broken-out view whose re-pick fails (too few section points) stops
  // the walk before anything moves.
  OmMethodSet(kCdView3Class, kOmMethodXform, Xformed);
  V(b1)->opt37 = 1;
  V(b1)->obj900 = view;
  EXPECT_EQ(CdView3XformBrkSect(&h, &mat), 1);
  // The failing view b1 comes first in the sheet's list, and b2 behind it is not reached either.
  EXPECT_TRUE(gXformed.empty());
  JgTargObj = nullptr;
  EXPECT_EQ(CdView3XformBrkSect(&h, &mat), 1);
  JsObjHandle plain = TestAddPlain(doc, 509);
  EXPECT_EQ(CdView3XformBrkSect(&plain, &mat), 1);
  EXPECT_EQ(CdView3XformBrkSect(&h, nullptr), 1);
}

// Attribute collection over a group of 2D lines, texts and others.
class View3TravAttr : public View3Ops {
 protected:
  // The three lists are made with the element sizes the callback appends. It refuses a list of
  // another size, so these sizes and the callback have to change together.
  void SetUp() override {
    View3Ops::SetUp();
    CdLine2ClassSetup();
    CdTextClassSetup();
    savedVersion = JgFtrVersion;
    JgFtrVersion = 1479;  // texts in the plane, no matrix object
    ASSERT_EQ(JkListMk(2, sizeof(JsObjGenAt), 4, 4, 0, &ctx.genAt), 0);
    ASSERT_EQ(JkListMk(2, sizeof(JsCdTextAt), 4, 4, 0, &ctx.textAt), 0);
    ASSERT_EQ(JkListMk(2, sizeof(int32_t), 4, 4, 0, &ctx.texts), 0);
  }
  void TearDown() override {
    JkListDel(&ctx.genAt);
    JkListDel(&ctx.textAt);
    JkListDel(&ctx.texts);
    JgFtrVersion = savedVersion;
    View3Ops::TearDown();
  }
  // Runs the callback on each member of the group with the fixture's context. A status of 1 from
  // the callback ends the walk and comes back as its result.
  int Walk(int group) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdView3TravAttr);
    return OmDocGrpMsgIdx(doc, Bin(), group, &m);
  }
  // The colour serves as the line's mark, by which the tests recognise its entry in the list.
  int Line(uint8_t color) {
    const double pts[4] = {0, 0, 1, 1};
    const JsWireAt at{color, 1, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(pts, &at, 0, &idx), 0);
    return idx;
  }
  // A text at the origin whose attributes carry the precision; its index.
  int Text(uint8_t precision) {
    JsCdTextAt at = JgCdTextAt;
    at.precision = precision;
    const JsCdTextLoc loc{};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTextCreate(kCdTextAtPoint, "t", &loc, &at, 0, nullptr, &h), 0);
    return h.idx;
  }
  JsCdV3TravAttr ctx{};
  int savedVersion = 0;
};

// Lines and texts are interleaved with an object of another class to show three things: the other
// object is skipped, each list keeps the order of the group, and entry k of texts is the index of
// the text whose attributes are entry k of textAt.
TEST_F(View3TravAttr, LinesAndTextsGoToTheirLists) {
  const int l1 = Line(5), t1 = Text(3), skip = TestAddPlain(doc, 509).idx, l2 = Line(6), t2 = Text(8);
  ASSERT_EQ(Walk(Group({l1, t1, skip, l2, t2})), 0);
  ASSERT_EQ(ctx.genAt->count, 2);
  EXPECT_EQ(static_cast<JsObjGenAt*>(ctx.genAt->data)[0].wire.color, 5);
  EXPECT_EQ(static_cast<JsObjGenAt*>(ctx.genAt->data)[1].wire.color, 6);
  ASSERT_EQ(ctx.textAt->count, 2);
  EXPECT_EQ(static_cast<JsCdTextAt*>(ctx.textAt->data)[0].precision, 3);
  EXPECT_EQ(static_cast<JsCdTextAt*>(ctx.textAt->data)[1].precision, 8);
  ASSERT_EQ(ctx.texts->count, 2);
  EXPECT_EQ(static_cast<int32_t*>(ctx.texts->data)[0], t1);
  EXPECT_EQ(static_cast<int32_t*>(ctx.texts->data)[1], t2);
}

TEST_F(View3TravAttr, AListOfAnotherSizeStops) {
  const int grp = Group({Text(1)});
  JsListObj* wrong = nullptr;
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &wrong), 0);
  // The list of 8-byte elements takes the place of each real list in turn and is swapped back
  // after the walk, so TearDown frees the right lists and the last line frees this one.
  std::swap(wrong, ctx.texts);
  EXPECT_EQ(Walk(grp), 1);
  std::swap(wrong, ctx.texts);
  // A refused index list must not leave attributes behind without their index, so textAt is still
  // empty. The check after the next walk covers the opposite case.
  EXPECT_EQ(ctx.textAt->count, 0);
  std::swap(wrong, ctx.textAt);
  EXPECT_EQ(Walk(grp), 1);
  std::swap(wrong, ctx.textAt);
  EXPECT_EQ(ctx.texts->count, 0);
  std::swap(wrong, ctx.genAt);
  // A line is needed here, since a text does not go to the genAt list and would not run into its
  // wrong size.
  EXPECT_EQ(Walk(Group({Line(1)})), 1);
  std::swap(wrong, ctx.genAt);
  JkListDel(&wrong);
}

// When the index cannot be listed the text's attributes come off again:
// the index list is full, the attribute list has room, so an
// allocation-failure walk fails only after the attributes are appended and
// must keep the two lists of one length.
TEST_F(View3TravAttr, TheTwoTextListsStaySideBySide) {
  JkListDel(&ctx.texts);
  // Room for one entry that is filled at once, so the next index forces the list to grow, and that
  // growth is the allocation the loop makes fail.
  ASSERT_EQ(JkListMk(2, sizeof(int32_t), 1, 1, 0, &ctx.texts), 0);
  const int32_t first = 1;
  ASSERT_EQ(JkListSet(ctx.texts, 0, &first), 0);
  JsCdTextAt blank{};
  // textAt gets a matching first entry, so both lists start at length 1 and equal counts stay
  // meaningful.
  ASSERT_EQ(JkListSet(ctx.textAt, 0, &blank), 0);
  const int grp = Group({Text(4)});
  int failures = 0;
  for (long n = 1; n < 20; ++n) {
    JkMemTestFailAt(n);
    const int st = Walk(grp);
    JkMemTestFailAt(0);
    ASSERT_EQ(ctx.textAt->count, ctx.texts->count) << n;
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(ctx.texts->count, 1) << n;
    ++failures;
  }
  // Guards against a loop that succeeds in its first round and so never runs the path that takes
  // the attributes off again.
  EXPECT_GE(failures, 1);
  ASSERT_EQ(ctx.texts->count, 2);
  EXPECT_EQ(static_cast<JsCdTextAt*>(ctx.textAt->data)[1].precision, 4);
}

TEST_F(View3Ops, TheSourcesOfTwoViews) {
  const int v = RawView(kCdV3TypeProjFirst);
  // An index of 0 in the first place or -1 in the second answers 1, unlike an existing object of
  // another class, which answers 0.
  EXPECT_EQ(CdView3SameSrc(0, v), 1);
  EXPECT_EQ(CdView3SameSrc(v, -1), 1);
  EXPECT_EQ(CdView3SameSrc(v, TestAddPlain(doc, 509).idx), 0);
  // Views without a component that can be read.
  EXPECT_EQ(CdView3SameSrc(v, RawView(kCdV3TypeProjFirst)), 0);
}

// Any non-zero value is stored as 1, so 7 reads back as 1. The result is a status and not the
// former flag: the second call returns 0 although the flag was 1 before it. It also leaves the
// global at 0.
TEST_F(View3Ops, TheSecondPassFlag) {
  EXPECT_EQ(CdViewGlobFlagSet(7), 0);
  EXPECT_EQ(JgCdViewGlobFlag, 1);
  EXPECT_EQ(CdViewGlobFlagSet(0), 0);
  EXPECT_EQ(JgCdViewGlobFlag, 0);
}

}  // namespace
