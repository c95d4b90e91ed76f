// The drawing-level rules of drawing views: label families, labels in use
// and the next free one, sequence numbers, view references below a
// reference and a drawing's scale handed to its views and dimensions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DimTestInfo.h"
#include "SheetTravFixture.h"
#include "access/CdObjVar.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimClass.h"
#include "annotobj/CdDimCreate.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "dimeval/JsDimInfo.h"
#include "drawview/CdV3ref.h"
#include "feature/CdDmat.h"
#include "sheet/CdDrawingViewLbl.h"
#include "sheet/CdSheetQuery.h"

namespace sheet_test {
namespace {

namespace Ap = Halvern::Tarvo::Ap;

// The views regenerated, in order (the host's regeneration, message 39).
constexpr int kMsgRegen = 39;
std::vector<int> gRegens;
int Regen(JsObjHandle* h, JsObjMsg*) {
  gRegens.push_back(h->idx);
  return 0;
}

class ViewLbl : public SheetTravTest {
 protected:
  void SetUp() override {
    SheetTravTest::SetUp();
    CdView3ClassSetup();
    CdV3refClassSetup();
    OmMethodSet(kCdView3Class, kMsgRegen, Regen);
    gRegens.clear();
  }
  void TearDown() override {
    ApBaseTestReset();
    SheetTravTest::TearDown();
  }
  // A drawing view of the type with its label.
  int Labelled(int type, const char* label, uint8_t bnd = 0) {
    const int v = View(type);
    std::strcpy(ViewRec(v)->label, label);
    ViewRec(v)->bndKind = bnd;
    return v;
  }
  int InUse(int sheet, const char* label, int type, int view = -1) {
    JsObjHandle s = Handle(sheet), v{view, nullptr, 0};
    int used = -1;
    EXPECT_EQ(CdView3LabelInUse(view >= 1 ? &v : nullptr, &s, label, type, 0, &used), 0) << label << " " << type;
    return used;
  }
};

// Which views a view being labelled is compared with, one way.
TEST(ViewLabelFamily, FamiliesAsATable) {
  const struct {
    int given, other, bnd;
    bool same;
  } cases[] = {
      {21, 19, 0, true},  {21, 19, 4, false}, {21, 21, 0, false}, {19, 21, 0, false},
      {26, 20, 0, true},  {22, 26, 0, true},  {38, 38, 0, true},  {20, 20, 0, true},
      {20, 26, 0, false}, {20, 38, 0, false}, {18, 38, 0, true},  {38, 18, 0, false},
      {18, 18, 0, false}, {36, 20, 0, true},  {1, 1, 0, true},    {1, 10, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CdView3LabelFamily(c.given, c.other, c.bnd), c.same) << c.given << " vs " << c.other;
}

TEST_F(ViewLbl, ALabelIsInUseWithinItsFamilyOnly) {
  const int s = BareSheet();
  const int det = Labelled(19, "A"), sect = Labelled(20, "B");
  Sheet(s)->viewGrp = Group(s, {det, sect, Plain()});
  EXPECT_EQ(InUse(s, "A", 21), 1);  // a detail view against a type-19 view
  EXPECT_EQ(InUse(s, "B", 26), 1);  // a dependent view against a section view
  EXPECT_EQ(InUse(s, "B", 20), 1);
  EXPECT_EQ(InUse(s, "A", 20), 0);
  EXPECT_EQ(InUse(s, "a", 21), 0);       // compared byte by byte
  EXPECT_EQ(InUse(s, "A", 19, det), 0);  // the view itself is not compared
  ViewRec(det)->bndKind = 4;             // an old break view carries no label
  EXPECT_EQ(InUse(s, "A", 21), 0);
}

TEST_F(ViewLbl, LabelsThatAreNoNamesFail) {
  const int s = BareSheet();
  Sheet(s)->viewGrp = Group(s, {Labelled(20, "A")});
  JsObjHandle sh = Handle(s);
  const std::string longest(31, 'K'), over(32, 'K');
  for (const std::string& bad : {std::string(), std::string("A,B"), over}) {
    int used = -1;
    EXPECT_EQ(CdView3LabelInUse(nullptr, &sh, bad.c_str(), 20, 0, &used), 1) << bad;
    EXPECT_EQ(used, 0);
    char label[kCdViewLabelBytes + 1] = {};
    std::memcpy(label, bad.c_str(), bad.size());
    EXPECT_EQ(CdView3NextLabel(&sh, 20, label), 1) << bad;
  }
  EXPECT_EQ(InUse(s, longest.c_str(), 20), 0);
  // No sheet target and no object: nothing to search.
  int used = -1;
  EXPECT_EQ(CdView3LabelInUse(nullptr, nullptr, "A", 20, 0, &used), 1);
}

TEST_F(ViewLbl, TheNextLabelPassesTheUsedOnes) {
  const int s = BareSheet();
  Sheet(s)->viewGrp = Group(s, {Labelled(20, "A"), Labelled(20, "B"), Labelled(1, "C")});
  JsObjHandle sh = Handle(s);
  char label[kCdViewLabelBytes] = "A";
  ASSERT_EQ(CdView3NextLabel(&sh, 20, label), 0);
  EXPECT_STREQ(label, "C");  // C is a type-1 view's: not of the family
  // A free label is kept; the step passes I, O and Q.
  std::strcpy(label, "K");
  ASSERT_EQ(CdView3NextLabel(&sh, 20, label), 0);
  EXPECT_STREQ(label, "K");
  Sheet(s)->viewGrp = Group(s, {Labelled(20, "H")});
  std::strcpy(label, "H");
  ASSERT_EQ(CdView3NextLabel(&sh, 20, label), 0);
  EXPECT_STREQ(label, "J");
}

TEST_F(ViewLbl, ALabelThatCannotAdvanceFails) {
  // 31 'Z' steps to a label that no longer fits: the label stays as given.
  const std::string full(31, 'Z');
  const int s = BareSheet();
  Sheet(s)->viewGrp = Group(s, {Labelled(20, full.c_str()), Labelled(20, "B")});
  JsObjHandle sh = Handle(s);
  char label[kCdViewLabelBytes] = {};
  std::strcpy(label, full.c_str());
  EXPECT_EQ(CdView3NextLabel(&sh, 20, label), 1);
  EXPECT_EQ(std::string(label), full);
  std::strcpy(label, "Q");
  EXPECT_EQ(CdView3NextLabel(&sh, 20, label), 0);
}

TEST_F(ViewLbl, SequenceNumbersOfASheetAndOfADrawing) {
  const int s = BareSheet();
  const int base = View(1), dep = View(21), proj = View(10);
  Sheet(s)->viewGrp = Group(s, {base, dep, proj});
  JsObjHandle sh = Handle(s);
  int most = -1;
  ASSERT_EQ(CdDrawingMaxView3SequenceGet(&sh, &most), 0);
  EXPECT_EQ(most, 2);
  Target(s);
  const struct {
    int view, place;
  } places[] = {{base, 1}, {dep, 2}, {proj, 2}, {Plain(), 2}};  // not numbered: the count
  for (const auto& p : places) {
    JsObjHandle v{p.view, nullptr, 0};
    int seq = -1;
    ASSERT_EQ(CdDrawingView3SequenceGet(&v, &seq), 0);
    EXPECT_EQ(seq, p.place) << p.view;
  }
  // Moved into a drawing the views are numbered; the drawing answers the
  // highest number and each view its own.
  JsObjHandle made{};
  ASSERT_EQ(CdSheetTransferToDrawing(&sh, &made), 0);
  ASSERT_EQ(CdDrawingMaxView3SequenceGet(&made, &most), 0);
  EXPECT_EQ(most, 2);
  ViewRec(proj)->seq = 7;
  JsObjHandle v{proj, nullptr, 0};
  int seq = -1;
  ASSERT_EQ(CdDrawingView3SequenceGet(&v, &seq), 0);
  EXPECT_EQ(seq, 7);
  // Without a sheet target there is no sheet to number in.
  JgTargObj = nullptr;
  EXPECT_EQ(CdDrawingView3SequenceGet(&v, &seq), 1);
}

// The references below a reference: the given one and the deeper ones
// that follow it, up to the next of its depth; a shell reference alone.
TEST_F(ViewLbl, SubReferencesFollowTheirReference) {
  auto ref = [&](int depth, uint8_t shell = 0) {
    JsV3ref r{};
    r.depth = depth;
    r.shell = shell;
    return AddRaw(kCdV3refClass, &r, sizeof r);
  };
  const int a = ref(1), a1 = ref(2), a2 = ref(3), b = ref(1), b1 = ref(2), shell = ref(1, 1);
  const int v = View(1);
  ViewRec(v)->compDir = Group(v, {a, a1, a2, b, b1});
  auto below = [&](int r) {
    JsObjHandle vh{v, nullptr, 0}, rh{r, nullptr, 0};
    JsOmList list{};
    EXPECT_EQ(CdView3SubRefListGet(&vh, &rh, &list), 0);
    std::vector<int> out(list.array, list.array + list.count);
    JkMemFree(&list.array);
    return out;
  };
  EXPECT_EQ(below(a), (std::vector<int>{a, a1, a2}));
  EXPECT_EQ(below(b), (std::vector<int>{b, b1}));
  EXPECT_EQ(below(a1), (std::vector<int>{a1, a2}));
  EXPECT_EQ(below(shell), std::vector<int>{shell});
  // Not a drawing view, or a reference without a depth.
  JsObjHandle p{Plain(), nullptr, 0}, rh{a, nullptr, 0}, vh{v, nullptr, 0}, bad{Plain(), nullptr, 0};
  JsOmList list{};
  EXPECT_EQ(CdView3SubRefListGet(&p, &rh, &list), 1);
  EXPECT_EQ(CdView3SubRefListGet(&vh, &bad, &list), 1);
  EXPECT_EQ(list.count, 0);
}

// A drawing's scale reaches the views that follow it and theirs, but not a
// detail view that follows its base.
TEST_F(ViewLbl, ADrawingsScaleReachesTheViewsThatFollowIt) {
  const int d = MakeDrawing();
  const int root = View(1), child = View(10), detail = View(21), own = View(4), grand = View(10);
  ViewRec(root)->scaleType = kCdViewScaleOfDrawing;
  for (int v : {child, detail}) {
    ViewRec(v)->scaleType = kCdViewScaleOfParent;
    ViewRec(v)->base = root;
  }
  ViewRec(grand)->scaleType = kCdViewScaleOfParent;
  ViewRec(grand)->base = child;
  ViewRec(detail)->scale = 0.5;
  ViewRec(own)->scale = 3.0;
  Drawing(d)->viewGrp = Group(d, {root, child, detail, own, grand});
  JsObjHandle dh = Handle(d);
  ASSERT_EQ(CdDrawingScaleApply(&dh, 2.0), 0);
  EXPECT_EQ(ViewRec(root)->scale, 2.0);
  EXPECT_EQ(ViewRec(child)->scale, 2.0);
  EXPECT_EQ(ViewRec(grand)->scale, 2.0);
  EXPECT_EQ(ViewRec(detail)->scale, 0.5);
  EXPECT_EQ(ViewRec(own)->scale, 3.0);
  EXPECT_EQ(gRegens, (std::vector<int>{grand, child, root}));
}

// Views that follow each other in a ring end the chain with 1.
TEST_F(ViewLbl, ARingOfFollowingViewsEnds) {
  const int d = MakeDrawing();
  const int a = View(10), b = View(10);
  ViewRec(a)->scaleType = ViewRec(b)->scaleType = kCdViewScaleOfParent;
  ViewRec(a)->base = b;
  ViewRec(b)->base = a;
  Drawing(d)->viewGrp = Group(d, {a, b});
  JsObjHandle dh = Handle(d), ah{a, nullptr, 0};
  EXPECT_EQ(CdView3ChildScaleSet(&dh, &ah, 2.0), 1);
  // The next chain starts at the top again.
  ViewRec(a)->base = -1;
  EXPECT_EQ(CdView3ChildScaleSet(&dh, &ah, 2.0), 0);
  EXPECT_EQ(ViewRec(b)->scale, 2.0);
}

std::vector<int> gAsked;
int AskDim(int, int, JsDimInfo* info) {
  gAsked.push_back(info->type);
  return 0;
}

// The dimensions that follow the drawing's scale are offered to the host.
TEST_F(ViewLbl, ADrawingsScaleRefreshesItsDimensionsOfTheFollowingTypes) {
  CdDatClassSetup();
  CdDmatClassSetup();
  CdDimClassSetup();
  auto dim = [&](int type) {
    JsDimInfo info{};
    TestDimOneMember(&info, type);
    info.flags[1] = 1;
    std::strcpy(info.text, "10");
    int idx = -1;
    EXPECT_EQ(CdDimCreate(&info, 0, &idx), 0);
    dmFreeDimInfo(&info);
    return idx;
  };
  const int d = MakeDrawing();
  const int follows = dim(75), keeps = dim(77), fixed = dim(3);
  static_cast<JsCdDim*>(Head(fixed)->record)->overrideMode = 2;
  Drawing(d)->dimGrp = Group(d, {follows, keeps, fixed});
  Ap::Base::instance()->setFunction(165, AskDim);
  gAsked.clear();
  JsObjHandle dh = Handle(d);
  ASSERT_EQ(CdDrawingScaleApply(&dh, 2.0), 0);
  EXPECT_EQ(gAsked, std::vector<int>{75});
}

}  // namespace
}  // namespace sheet_test
