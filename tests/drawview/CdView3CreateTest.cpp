// Making drawing views from view data and attributes, and the questions
// about one view: its base chain, dependence, rotation, detail centre and
// adjustment, line categories, dimension scale, recolouring and the points
// carried back across an old-style break.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "View3Fixture.h"
#include "DbSettingsScope.h"
#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "access/CdObjAttr.h"
#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimClass.h"
#include "common/DbClasses.h"
#include "curve/CdLine2.h"
#include "curve/CdPnt3.h"
#include "dimeval/JsDimAttr.h"
#include "drawview/CdV3BrkPntLoc.h"
#include "drawview/CdView3Create.h"
#include "drawview/CdView3Query.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "entity/CdMat.h"
#include "feature/CdId.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdSheet.h"
#include "view/CdViewState.h"

namespace {

// A class that is neither a view nor a dimension, used where a call has to meet a foreign object.
constexpr int kTargCls = 509;

int gRegens = 0;
// Regen copies the two global switches here while it runs, because the create call puts them back
// before it returns and a test could not see them afterwards.
int gForceSeen = 0, gCreateSeen = 0;
int Regen(JsObjHandle*, JsObjMsg*) {
  ++gRegens;
  gForceSeen = JgView3ForceRegen[0];
  gCreateSeen = gsViewCreate;
  return 0;
}
int Ok(JsObjHandle*, JsObjMsg*) { return 0; }

// The fixture builds the surroundings a view is created in: registered classes, stub handlers, a
// sheet as target and its active drawing. Tests either go through CdView3Create and its variants
// with Data and attr, or place a bare record with Raw and call one query on it.
class View3Create : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    doc->bins[4] = doc->activeBin;
    CdView3ClassSetup();
    CdClass90Setup();
    CdMatClassSetup();
    CdPnt3ClassSetup();
    CdLine2ClassSetup();
    // The handlers of later steps: set parent, regenerate; the target takes members.
    OmMethodSet(kCdView3Class, 36, Ok);
    // The counting stub stands in for regeneration, so a test can tell whether it ran and with
    // which switches. One test replaces it with null to make regeneration fail.
    OmMethodSet(kCdView3Class, 39, Regen);
    OmMethodSet(kCdSheetClass, 31, Ok);
    gRegens = 0;
    CdDrawingClassSetup();
    // A sheet target whose active drawing holds a view numbered 4.
    JsDrawing dwg{};
    const int d = AddRaw(kCdDrawingClass, &dwg, sizeof dwg);
    JsView3 numbered{};
    // The highest number present in the drawing is 4, so the next view that gets a sequence number
    // must get 5.
    numbered.seq = 4;
    const int v = AddRaw(kCdView3Class, &numbered, sizeof numbered);
    JsObjHandle dh{d, nullptr, 0}, vh{v, nullptr, 0};
    // The handles are filled before grouping, as the drawing's record is written through dh.obj
    // just below.
    ASSERT_EQ(OmBinObjGet(Bin(), d, &dh), 0);
    ASSERT_EQ(OmBinObjGet(Bin(), v, &vh), 0);
    int32_t group = -1;
    ASSERT_EQ(OmDocGrpAddTo(doc, Bin(), &dh, &vh, &group), 0);
    // OmDocGrpAddTo returns the group's index only through its argument. The drawing has to store
    // it, or the numbered view could not be found from the sheet.
    static_cast<JsDrawing*>(dh.obj->record)->viewGrp = group;
    JsSheet sheet{};
    sheet.activeDwg = d;
    JsOmAddHead head = TestAddHead(&sheet, sizeof(sheet), OmClassWord(kCdSheetClass, kCdSheetRevision));
    int s = -1;
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &s), 0);
    targ = JsTargObj{};
    targ.cls = kCdSheetClass;
    targ.handle = {s, nullptr, 0};
    targ.mat = JgIdentMat3;
    // The global points at a member of this fixture, so TearDown must clear it before the fixture
    // is destroyed.
    JgTargObj = &targ;
    ASSERT_EQ(JkCdGblV3AtDefaults(&attr), 0);
  }
  void TearDown() override {
    JgTargObj = nullptr;
    doc->bins[4] = nullptr;
    ClassObjTest::TearDown();
  }
  static int JkCdGblV3AtDefaults(JsV3Attr* a) {
    *a = JsV3Attr{};
    for (int c = 0; c < kCdView3Categories; ++c) {
      // Colour, line type and layer differ from one category to the next: category 3 gets colour
      // 4, line type 3 and layer 53. A mixed-up category or a shifted copy therefore shows in the
      // comparisons.
      a->lines[c] = JsWireAt{static_cast<uint8_t>(c + 1), static_cast<uint8_t>(c), 1, 0};
      a->layers[c] = 50 + c;
    }
    // A layer of -1 asks for the active layer, which the first create test checks in the record.
    a->layer = -1;
    a->styleId = 7;
    a->showShell = 1;
    a->detailBorderType = 1;
    a->detailLabelType = 3;
    a->secArrowFormat = 4;
    a->auxArrowFormat = 5;
    a->charHeight = 3.5f;
    return 0;
  }
  // View data without a component.
  static std::unique_ptr<JsV3Data> Data(uint8_t type) {
    auto d = std::make_unique<JsV3Data>();
    *d = JsV3Data{};
    d->type = type;
    d->comp.rootCls = -1;
    std::strcpy(d->name1, "Front");
    d->origin[0] = 100.0, d->origin[1] = 50.0;
    // The order is low x, high x, low y, high y, so this rectangle is 30 wide and 20 high.
    const double rect[4] = {0.0, 30.0, 0.0, 20.0};
    std::memcpy(d->rect, rect, sizeof(rect));
    d->scale = 0.5;
    // Zero means no object in the view data, whereas a view record uses -1. The create test checks
    // that these zeros arrive as -1.
    d->defGrp = d->obj820 = d->obj868 = d->obj896 = d->obj900 = d->obj912 = d->rotMat = 0;
    return d;
  }
  // Returns a pointer straight into the stored record, so writing through it changes the view, or
  // null if the index can't be resolved. Tests fetch it anew after calls rather than keep it.
  JsView3* V(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmBinObjGet(Bin(), idx, &h) != 0) return nullptr;
    return static_cast<JsView3*>(h.obj->record);
  }
  // A raw view record of a type with a base view; its index.
  int Raw(uint8_t type, int base, uint8_t bnd = 0) {
    JsView3 r{};
    r.type = type;
    r.base = base;
    r.bndKind = bnd;
    r.rotMat = -1;
    r.defGrp = r.grp1 = -1;
    r.scale = 1.0;
    r.version = kCdView3Version;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdView3Class, kCdView3Revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  JsTargObj targ{};
  JsV3Attr attr{};
  DbSettingsScope settings;
};

TEST_F(View3Create, AViewWithoutAComponentTakesItsLimitsFromItsRectangle) {
  auto d = Data(kCdV3TypeProjFirst);
  uint8_t* raw = reinterpret_cast<uint8_t*>(d.get());
  // These two bytes of the caller's own data are filled beforehand to prove that the create call
  // clears them in place.
  raw[786] = 0xAB, raw[787] = 0xCD;
  int v = -1;
  ASSERT_EQ(CdView3Create(d.get(), &attr, &v), 0);
  const JsView3 r = *V(v);
  EXPECT_EQ(r.comp, -1);
  // The rectangle's size is divided by the scale and centred on the origin: 30 / 0.5 = 60 gives
  // 100 - 30 = 70 and 100 + 30 = 130, and 20 / 0.5 = 40 gives 50 - 20 = 30 and 50 + 20 = 70. The
  // rectangle's own position plays no part.
  EXPECT_EQ(r.lim[0], 70.0);
  EXPECT_EQ(r.lim[1], 130.0);
  EXPECT_EQ(r.lim[2], 30.0);
  EXPECT_EQ(r.lim[3], 70.0);
  EXPECT_EQ(raw[786], 0);
  EXPECT_EQ(raw[787], 0);
  // The record from the data and the attributes.
  EXPECT_STREQ(r.name1, "Front");
  EXPECT_EQ(r.scale, 0.5);
  // The scale is also kept as a fraction, here 0.5 as 1 / 2.
  EXPECT_EQ(r.scaleNum, 1);
  EXPECT_EQ(r.scaleDen, 2);
  EXPECT_EQ(r.layer, CdLayerActiveGet());
  EXPECT_EQ(r.styleId, 7);
  EXPECT_EQ(r.flags, 1);  // the shell flag; the border flag only for detail views
  EXPECT_EQ(r.opt647, 1);
  EXPECT_EQ(r.version, JgCadVersion);
  EXPECT_EQ(r.arrowFormat, 4);
  EXPECT_EQ(r.charHeight, 3.5f);
  EXPECT_EQ(std::memcmp(r.lines, attr.lines, sizeof(r.lines)), 0);
  EXPECT_EQ(std::memcmp(r.layers, attr.layers, sizeof(r.layers)), 0);
  for (int32_t w : {r.grp1, r.grp2, r.grp27, r.defGrp, r.obj820, r.rotMat, r.base, r.projSrc, r.mat38})
    EXPECT_EQ(w, -1);
  // One more than the view numbered 4 that SetUp put in the drawing.
  EXPECT_EQ(r.seq, 5);
  // The first regeneration ran forced and as a creation; both put back.
  EXPECT_EQ(gRegens, 1);
  EXPECT_EQ(gForceSeen, 1);
  EXPECT_EQ(gCreateSeen, 1);
  EXPECT_EQ(gsViewCreate, 0);
  EXPECT_EQ(JgView3ForceRegen[0], 0);
}

TEST_F(View3Create, DependentViewsGetNoSequenceNumber) {
  for (uint8_t type : {uint8_t(kCdV3TypeSect22), uint8_t(kCdV3TypeDetail), uint8_t(kCdV3TypeDetailDep)}) {
    SCOPED_TRACE(type);
    auto d = Data(type);
    int v = -1;
    ASSERT_EQ(CdView3Create(d.get(), &attr, &v), 0);
    // Of the three types only the plain detail view is numbered. It still gets 5, since the
    // section view made before it holds 0.
    EXPECT_EQ(V(v)->seq, type == kCdV3TypeDetail ? 5 : 0);
    // Flag 1 is the shell flag from the attributes. A plain detail view adds 2 for its border,
    // which makes 3.
    EXPECT_EQ(V(v)->flags, type == kCdV3TypeDetail ? 3 : 1);
    EXPECT_EQ(V(v)->dtlLabelType, type == kCdV3TypeDetailDep ? 3 : 0);
  }
}

TEST_F(View3Create, AFailedRegenerationKeepsTheViewAndAnswersOne) {
  // With no handler for method 39 the regeneration fails after the view has been stored. The
  // caller then gets status 1 together with a valid index, and both global switches must still be
  // put back.
  OmMethodSet(kCdView3Class, 39, static_cast<JfOmMethodFn>(nullptr));
  auto d = Data(kCdV3TypeProjFirst);
  int v = -1;
  EXPECT_EQ(CdView3Create(d.get(), &attr, &v), 1);
  ASSERT_GE(v, 1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), v), kCdView3Class);
  EXPECT_EQ(gsViewCreate, 0);
  EXPECT_EQ(JgView3ForceRegen[0], 0);
}

TEST_F(View3Create, AType38ViewMakesItsOwnMatrix) {
  auto d = Data(kCdV3TypeOwnMat);
  d->mat38 = JgIdentMat3;
  d->mat38.m[0][3] = 9.0;
  // The translation of 9 means the matrix is no longer the identity, so its identity mark has to
  // be cleared with it.
  d->mat38.ident = 0;
  d->opt644 = 2;
  d->grp7 = 33;
  int v = -1;
  ASSERT_EQ(CdView3Create(d.get(), &attr, &v), 0);
  // The view refers to a matrix object of its own, of class 94, instead of holding the values in
  // its record.
  EXPECT_EQ(OmBinObjClassIdx(Bin(), V(v)->mat38), 94);
  EXPECT_EQ(V(v)->opt644, 2);
  EXPECT_EQ(V(v)->grp7, 33);
}

TEST_F(View3Create, AReferenceViewTakesTheSourcesScaleOffsetAndFlags) {
  auto d = Data(kCdV3TypeProjFirst);
  int src = -1;
  ASSERT_EQ(CdView3Create(d.get(), &attr, &src), 0);
  V(src)->scale = 0.25;
  V(src)->offset[1] = 7.0;
  V(src)->offsetFlag = 1;
  V(src)->objMode = 4;
  // The source is changed after its creation, directly in the record, so the values expected below
  // can only have been read from the source and not from the view data.
  V(src)->type = kCdV3TypeSection;
  JsObjHandle sh{src, nullptr, 0};
  for (uint8_t type : {uint8_t(kCdV3TypeSection), uint8_t(kCdV3TypeDetail), uint8_t(kCdV3TypeDep26)}) {
    SCOPED_TRACE(type);
    auto r = Data(type);
    // A scale of 0 in the data leaves the scale to the source: 0.25, kept as 1 / 4.
    r->scale = 0.0;
    r->projSrc = 12;
    r->opt647 = 0;
    int v = -1;
    ASSERT_EQ(CdView3Ref(&sh, r.get(), &attr, &v), 0);
    const JsView3 w = *V(v);
    EXPECT_EQ(w.base, src);
    EXPECT_EQ(w.projSrc, 12);
    EXPECT_EQ(w.scale, 0.25);
    EXPECT_EQ(w.scaleNum, 1);
    EXPECT_EQ(w.scaleDen, 4);
    EXPECT_EQ(w.offset[1], 7.0);
    EXPECT_EQ(w.offsetFlag, 1);
    EXPECT_EQ(w.objMode, 4);
    // The settings that depend on the type: a detail view has no arrow option, type 26 takes the
    // auxiliary arrow format 5 instead of the section format 4, and the 0 given for opt647
    // survives only in the section view.
    EXPECT_EQ(w.arrowOpt, type == kCdV3TypeDetail ? 0 : 1);
    EXPECT_EQ(w.arrowFormat, type == kCdV3TypeDep26 ? 5 : 4);
    EXPECT_EQ(w.opt647, type == kCdV3TypeSection ? 0 : 1);
  }
  JsObjHandle other = TestAddPlain(doc, kTargCls);
  // The index starts at 5 to show that a source of another class resets it to -1 as well as
  // answering 1.
  int v = 5;
  EXPECT_EQ(CdView3Ref(&other, d.get(), &attr, &v), 1);
  EXPECT_EQ(v, -1);
}

// A view made by reference with a group of break lines becomes their parent.
TEST_F(View3Create, AReferenceViewTakesOverItsBreakLines) {
  constexpr int kBrkLn = 182;
  // The stub writes the parent's index into the break line's record, which is a single 32-bit
  // integer here. The test can then read back which view each line was given to.
  OmMethodSet(kBrkLn, kOmMethodSetParent, [](JsObjHandle* h, JsObjMsg* m) {
    *static_cast<int32_t*>(h->obj->record) = reinterpret_cast<const JsObjHandle*>(m->arg1)->idx;
    return 0;
  });
  auto d = Data(kCdV3TypeProjFirst);
  int src = -1;
  ASSERT_EQ(CdView3Create(d.get(), &attr, &src), 0);
  const int32_t none = -1;
  const int b1 = AddRaw(kBrkLn, &none, sizeof(none)), b2 = AddRaw(kBrkLn, &none, sizeof(none));
  int grp = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &grp), 0);
  JsObjHandle gh{grp, nullptr, 0};
  ASSERT_EQ(OmBinGrpCreate(Bin(), &gh), 0);
  ASSERT_EQ(OmGrpAdd(grp, b1), 0);
  ASSERT_EQ(OmGrpAdd(grp, b2), 0);
  auto r = Data(kCdV3TypeSection);
  r->brkGrp = grp;
  JsObjHandle sh{src, nullptr, 0};
  int v = -1;
  ASSERT_EQ(CdView3Ref(&sh, r.get(), &attr, &v), 0);
  EXPECT_EQ(V(v)->brkGrp, grp);
  for (int b : {b1, b2}) EXPECT_EQ(*static_cast<const int32_t*>(Head(b)->record), v);
  // One regeneration for the source view and one for the reference view; handing over the break
  // lines adds none.
  EXPECT_EQ(gRegens, 1 + 1);
}

TEST_F(View3Create, AViewWithoutRegenerationIsLeftInTheInputBin) {
  auto d = Data(kCdV3TypeProjFirst);
  // A root class other than -1 makes the data name a component, so the view gets a component
  // object, checked as class 88 below.
  d->comp.rootCls = 89;
  std::strcpy(d->comp.file, "file");
  std::strcpy(d->comp.root, "part");
  d->obj820 = 5;
  d->val960 = 44;
  int v = -1;
  ASSERT_EQ(CdView3RefNoRegen(d.get(), &attr, &v), 0);
  // Slot 0 must be active again after the call, although the view was made in the input bin.
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(gRegens, 0);
  const JsView3 r = *V(v);
  EXPECT_EQ(r.echo, 1);
  // The 44 given in the data is dropped, while obj820 keeps its 5. The sequence number stays 0 as
  // well, even for this type, which CdView3Create would number.
  EXPECT_EQ(r.val960, -1);
  EXPECT_EQ(r.obj820, 5);
  EXPECT_EQ(r.seq, 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r.comp), 88);
}

TEST_F(View3Create, TheBaseChainEndsOrIsCutAfter1000Steps) {
  // A projected view with a rotation matrix and no base answers itself.
  const int top = Raw(kCdV3TypeProjFirst, -1);
  V(top)->rotMat = 3;
  const int sect = Raw(kCdV3TypeSection, top);
  // The chain runs from the detail view through the section to the projected view, which has no
  // base and ends it.
  const int dtl = Raw(kCdV3TypeDetail, sect);
  int out = -1;
  EXPECT_EQ(CdView3BaseDefined(dtl, &out), 0);
  EXPECT_EQ(out, top);
  // The answer may be left out when only the status is wanted.
  EXPECT_EQ(CdView3BaseDefined(dtl, nullptr), 0);
  const int named = Raw(kCdV3TypeNamed9, -1);
  EXPECT_EQ(CdView3BaseDefined(named, &out), 0);
  EXPECT_EQ(out, named);
  // Two detail views that are each other's base.
  const int a = Raw(kCdV3TypeDetail, -1);
  const int b = Raw(kCdV3TypeDetail, a);
  // The ring has two members, so the even number of 1000 steps ends on the view it started from.
  // Without the limit the walk would not end.
  V(a)->base = b;
  EXPECT_EQ(CdView3BaseDefined(a, &out), 1);
  EXPECT_EQ(out, a);  // 1000 steps: back at the start
  // A step to no view.
  const int lost = Raw(kCdV3TypeDetail, TestAddPlain(doc, kTargCls).idx);
  // On a failed step the output still names the last view reached, here the start itself, so
  // callers have to look at the status.
  EXPECT_EQ(CdView3BaseDefined(lost, &out), 1);
  EXPECT_EQ(out, lost);
}

TEST_F(View3Create, DependenceAndReferences) {
  const int base = Raw(kCdV3TypeProjFirst, -1);
  const int detail = Raw(kCdV3TypeDetail, base);
  const int sect = Raw(kCdV3TypeSect22, base);
  // The first argument chooses the rule: with 0 a detail view depends on its base, with 1 it does
  // not, while a section view of type 22 does. Two views on the same base don't depend on each
  // other, and a base index of 0 answers 0.
  EXPECT_EQ(CdView3IsDepend(0, detail, base), 1);
  EXPECT_EQ(CdView3IsDepend(1, detail, base), 0);
  EXPECT_EQ(CdView3IsDepend(1, sect, base), 1);
  EXPECT_EQ(CdView3IsDepend(1, sect, detail), 0);
  EXPECT_EQ(CdView3IsDepend(0, sect, 0), 0);
  JsObjHandle h{detail, nullptr, 0}, b{base, nullptr, 0};
  EXPECT_EQ(CdView3HasRef(&h), 1);
  EXPECT_EQ(CdView3HasRef(&b), 0);
}

TEST_F(View3Create, TheDetailCentreByBoundaryKind) {
  const int proj = Raw(kCdV3TypeProjFirst, -1);
  JsPoint c{1, 2, 3};
  JsObjHandle ph{proj, nullptr, 0};
  // A view that isn't a detail view succeeds with a zero centre. The point starts as (1, 2, 3) to
  // show that it is really overwritten.
  EXPECT_EQ(CdView3DtlCtr(&ph, &c), 0);
  EXPECT_EQ(c.x, 0.0);
  EXPECT_EQ(c.y, 0.0);
  EXPECT_EQ(c.z, 0.0);
  const int d = Raw(kCdV3TypeDetail, -1, 1);
  const double rect[4] = {1.0, 4.0, -2.0, 6.0};
  std::memcpy(V(d)->rect, rect, sizeof(rect));
  JsObjHandle dh{d, nullptr, 0};
  ASSERT_EQ(CdView3DtlCtr(&dh, &c), 0);
  // Kind 1 takes the middle of the rectangle: (1 + 4) / 2 = 2.5 and (-2 + 6) / 2 = 2.
  EXPECT_EQ(c.x, 2.5);
  EXPECT_EQ(c.y, 2.0);
  V(d)->bndKind = 2;
  V(d)->circCenter[0] = 7.25, V(d)->circCenter[1] = -3.5;
  ASSERT_EQ(CdView3DtlCtr(&dh, &c), 0);
  EXPECT_EQ(c.x, 7.25);
  EXPECT_EQ(c.y, -3.5);
  // An unknown boundary kind answers 1.
  V(d)->bndKind = 9;
  EXPECT_EQ(CdView3DtlCtr(&dh, &c), 1);
  // Kind 4 asks the base view; bases that form a ring end after 1000 levels.
  const int k4 = Raw(kCdV3TypeDetail, d, 4);
  V(d)->bndKind = 1;
  JsObjHandle kh{k4, nullptr, 0};
  ASSERT_EQ(CdView3DtlCtr(&kh, &c), 0);
  EXPECT_EQ(c.x, 2.5);
  V(d)->bndKind = 4;
  // Now both views are of kind 4 and each is the other's base, so no level can supply a centre and
  // the depth limit has to end it.
  V(d)->base = k4;
  EXPECT_EQ(CdView3DtlCtr(&kh, &c), 1);
}

TEST_F(View3Create, TheDetailAdjustmentShiftsByTheCentre) {
  const int d = Raw(kCdV3TypeDetail, -1, 1);
  const double rect[4] = {0.0, 4.0, 0.0, 2.0};  // centre (2, 1)
  std::memcpy(V(d)->rect, rect, sizeof(rect));
  V(d)->scale = 3.0;
  V(d)->origin[0] = 10.0;
  JsObjHandle h{d, nullptr, 0};
  JsMat3 s1 = JgIdentMat3, s2 = JgIdentMat3, pm = JgIdentMat3, om = JgIdentMat3;
  // The first matrix already holds the centre as its translation, so taking the centre (2, 1) away
  // leaves exactly the identity, and its mark must be set again.
  s1.m[0][3] = 2.0, s1.m[1][3] = 1.0, s1.ident = 0;
  ASSERT_EQ(CdView3DtlAdj(&h, &pm, &s1, &om, &s2), 0);
  EXPECT_EQ(s1.m[0][3], 0.0);
  EXPECT_EQ(s1.ident, 1);  // back to the identity
  // The second matrix moves by the centre times the scale, taken negative: -3 * 2 = -6 and -3 * 1
  // = -3.
  EXPECT_EQ(s2.m[0][3], -6.0);
  EXPECT_EQ(s2.m[1][3], -3.0);
  EXPECT_EQ(s2.ident, 0);
  EXPECT_EQ(pm.m[0][3], 2.0);
  // This matrix gets the view's origin plus the centre: 10 + 2 = 12 in x and 0 + 1 = 1 in y. The
  // one before it gets the centre alone.
  EXPECT_EQ(om.m[0][3], 12.0);
  EXPECT_EQ(om.m[1][3], 1.0);
}

TEST_F(View3Create, TheRotationMatrixKeepsItsTranslation) {
  const int v = Raw(kCdV3TypeProjFirst, -1);
  JsObjHandle h{v, nullptr, 0};
  EXPECT_EQ(CdView3SetRotateMat(&h, nullptr), 1);
  JsMat3 m = JgIdentMat3;
  m.m[0][3] = 5.0;
  m.ident = 0;
  // The view has no matrix object yet, so the first call makes one and stores the given
  // translation of 5 with it.
  ASSERT_EQ(CdView3SetRotateMat(&h, &m), 0);
  const int obj = V(v)->rotMat;
  ASSERT_GE(obj, 1);
  JsMat3 turn{};
  turn.m[0][1] = -1, turn.m[1][0] = 1, turn.m[2][2] = 1;
  turn.m[0][3] = 99.0;
  // The identity mark is set although the matrix is a quarter turn, and the translation is 99. The
  // second call must take only the rotation: it keeps the same object and the 5 and stores the
  // mark as 0.
  turn.ident = 1;
  ASSERT_EQ(CdView3SetRotateMat(&h, &turn), 0);
  EXPECT_EQ(V(v)->rotMat, obj);
  JsObjHandle mh{obj, nullptr, 0};
  JsMat3 back{};
  ASSERT_EQ(CdObjGetMat2(&mh, &back), 0);
  EXPECT_EQ(back.m[0][1], -1.0);
  EXPECT_EQ(back.m[0][3], 5.0);
  EXPECT_EQ(back.ident, 0);
}

TEST_F(View3Create, TheLineAttributeOfACategory) {
  auto d = Data(kCdV3TypeProjFirst);
  int v = -1;
  ASSERT_EQ(CdView3Create(d.get(), &attr, &v), 0);
  JsObjHandle h{v, nullptr, 0};
  for (int k = 0; k < kCdView3Categories; ++k) {
    JsWireAt w{};
    int layer = 0;
    ASSERT_EQ(CdView3GetLnAttr(&h, k, &w, &layer), 0);
    const auto* raw = reinterpret_cast<const uint8_t*>(V(v));
    // The bytes are compared at fixed offsets to hold the record's layout: 18 line attributes of 4
    // bytes from 668 end at 740, where the layers begin. A field inserted before them would break
    // this.
    EXPECT_EQ(std::memcmp(&w, raw + 668 + 4 * k, 4), 0) << k;
    EXPECT_EQ(std::memcmp(&layer, raw + 740 + 4 * k, 4), 0) << k;
  }
  JsWireAt w{9, 9, 9, 9};
  int layer = 77;
  // Valid categories are 0 to 17. Values on either side answer 1 and leave both outputs as the
  // caller set them.
  EXPECT_EQ(CdView3GetLnAttr(&h, 18, &w, &layer), 1);
  EXPECT_EQ(CdView3GetLnAttr(&h, -1, &w, &layer), 1);
  EXPECT_EQ(layer, 77);
  EXPECT_EQ(w.color, 9);
}

TEST_F(View3Create, TheScaleOfADimensionIsDividedUnlessItIsNotRefreshed) {
  CdDimClassSetup();
  JsCdDim r{};
  // The references are set to -1 because the zeros of the cleared record would not mean none.
  for (int32_t* w : {&r.mat, &r.disp, &r.pnts, &r.datGrp, &r.ftr, &r.ftr2, &r.text, &r.infoGrp, &r.link251, &r.stack})
    *w = -1;
  r.type = 1;
  JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kCdClsDim, kCdDimRevision));
  JsObjHandle dim{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &dim.idx), 0);
  JsDimAttr at{};
  at.scale = 8.0;
  ASSERT_EQ(CdDimSetAt(&dim, &at), 0);
  auto scale = [&] {
    JsDimAttr back{};
    EXPECT_EQ(CdDimGetAt(&dim, &back), 0);
    return back.scale;
  };
  // The dimension's own refresh switch (its value-override mode).
  auto refresh = [&](uint8_t mode) {
    // The handle is brought up to date first, because the mode is written straight through its
    // object pointer.
    ASSERT_EQ(OmUpdHandle(&dim), 0);
    static_cast<JsCdDim*>(dim.obj->record)->overrideMode = mode;
  };
  const double two = 2.0, zero = 0.0;
  refresh(0);
  ASSERT_EQ(CdView3DimSclUtil(&dim, &two), 0);
  // 8 / 2 = 4. The next call runs with override mode 2 and must leave the 4 alone while still
  // answering 0.
  EXPECT_EQ(scale(), 4.0);
  refresh(2);
  ASSERT_EQ(CdView3DimSclUtil(&dim, &two), 0);
  EXPECT_EQ(scale(), 4.0);
  refresh(0);
  // A divisor of zero is refused with 1 before the stored scale is changed.
  EXPECT_EQ(CdView3DimSclUtil(&dim, &zero), 1);
  EXPECT_EQ(scale(), 4.0);
  JsObjHandle other = TestAddPlain(doc, kTargCls);
  // An object that isn't a dimension is passed over with 0, so it doesn't count as a failure.
  EXPECT_EQ(CdView3DimSclUtil(&other, &two), 0);
}

TEST_F(View3Create, TheGeometryOfAModifiedReferenceIsRecoloured) {
  const int v = Raw(kCdV3TypeProjFirst, -1);
  // These loops run over neighbouring 32-bit fields from the first to the last named one and so
  // rely on their order in the record. A field of another type placed in between would be
  // overwritten.
  for (int32_t* w = &V(v)->grp25; w <= &V(v)->grp8; ++w) *w = -1;
  for (int32_t* w = &V(v)->grp9; w <= &V(v)->shellDir; ++w) *w = -1;
  V(v)->lines[kCdV3CatVisible] = JsWireAt{3, 1, 2, 0};
  const double seg[4] = {0, 0, 1, 0};
  int mine = -1, other = -1, id = -1;
  ASSERT_EQ(CdLine2Create(seg, nullptr, 0, &mine), 0);
  ASSERT_EQ(CdLine2Create(seg, nullptr, 0, &other), 0);
  // The two lines differ only in the reference number of their ids, 42 and 43. The call names 42,
  // so the second line must keep its colour.
  ASSERT_EQ(CdIdCreate(mine, 2, 42, &id), 0);
  ASSERT_EQ(CdIdCreate(other, 2, 43, &id), 0);
  ASSERT_EQ(OmGrpAdd2(&V(v)->grp2, mine), 0);
  ASSERT_EQ(OmGrpAdd2(&V(v)->grp2, other), 0);
  JsObjHandle h{v, nullptr, 0};
  const JsWireAt given{9, 4, 5, 0};
  ASSERT_EQ(CdView3UpateAttrByModV3RefAt(&h, 42, 1, 0, 1, &given), 0);
  auto wire = [&](int idx) {
    JsObjHandle o{idx, nullptr, 0};
    JsObjGenAt g{};
    g.dir = kJsObjGenAtRead;
    EXPECT_EQ(CdObjGenAt(&o, 0, &g), 0);
    return g.wire;
  };
  EXPECT_EQ(wire(mine).color, 9);
  // The 1 comes from the visible category set above, not from the 4 in the given attributes.
  EXPECT_EQ(wire(mine).lineType, 1);  // the category's line type, the colour and width kept as given
  EXPECT_EQ(wire(mine).width, 5);
  EXPECT_NE(wire(other).color, 9);
}

// A detail view (type 19) with a rectangular kind-4 polygon 0..10 x 0..8
// (closing direction (0, 8), length 8) and a straight break at y = 3 whose
// offset line starts at (-5, 5): the break position projects to 5 along
// the closing edge, so the points beyond it move by (0, 8) (5 - 8) / 8.
class View3Break : public View3Create {
 protected:
  int Point(double x, double y) { return view3_test::AddPoint(x, y); }
  int Line(double x0, double y0, double x1, double y1) {
    const double pts[4] = {x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(pts, nullptr, 0, &idx), 0);
    return idx;
  }
  // Builds the break on a raw detail view. OmGrpAdd2 makes the group on its first call and stores
  // the index in def or lines, so both start at -1 and go into the view only at the end. The order
  // of the members matters, since the polygon's corners and the break lines are read in sequence.
  int MakeView() {
    const int v = Raw(kCdV3TypeDetail, -1, 4);
    int32_t def = -1, lines = -1;
    OmGrpAdd2(&def, Point(99, 99));  // the first member is not part of the polygon
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 8.0}, {0.0, 8.0}}) OmGrpAdd2(&def, Point(x, y));
    OmGrpAdd2(&lines, Line(-5, 3, 15, 3));
    // It stands between the two parallel lines to prove that the search passes over it instead of
    // taking the second member blindly.
    OmGrpAdd2(&lines, Line(-5, 3, 15, 3.5));  // not parallel
    OmGrpAdd2(&lines, Line(-5, 5, 15, 5));
    V(v)->defGrp = def;
    V(v)->grp1 = lines;
    return v;
  }
};

TEST_F(View3Break, TheOldBreakIsReadFromTheFirstParallelLine) {
  const int v = MakeView();
  JsObjHandle h{v, nullptr, 0};
  double b[3][2] = {};
  ASSERT_EQ(CdView3OldBrkPnts(&h, b), 0);
  // The first two points are the ends of the break line at y = 3. The third is the start of the
  // line at y = 5, whose distance from the first gives the width of the strip.
  EXPECT_EQ(b[0][0], -5.0);
  EXPECT_EQ(b[1][0], 15.0);
  EXPECT_EQ(b[2][0], -5.0);
  EXPECT_EQ(b[2][1], 5.0);
}

TEST_F(View3Break, PointsBeyondTheBreakMoveBackExactly) {
  const int v = MakeView();
  JsObjHandle h{v, nullptr, 0};
  const double in[] = {2.0, 1.0, 2.0, 7.0, 9.5, 12.0, 4.0, 4.0, 0.0, 5.0};
  double out[10] = {};
  // The shift is 8 * (5 - 8) / 8 = -3 in y, so 7 becomes 4 and 12 becomes 9. These values have
  // exact binary forms, which is why the results are compared without a tolerance.
  ASSERT_EQ(CdView3BrkLnRestorePts(&h, 5, in, out), 0);
  const double want[] = {2.0, 1.0,   // before the break: kept
                         2.0, 4.0,   // beyond: moved by (0, -3)
                         9.5, 9.0,   // beyond
                         4.0, 4.0,   // inside the strip, off the break place: kept
                         0.0, 2.0};  // on the closing edge at the break place
  for (int k = 0; k < 10; ++k) EXPECT_EQ(out[k], want[k]) << k;
  // In place.
  double same[] = {2.0, 7.0};
  // Input and output may be the same array.
  ASSERT_EQ(CdView3BrkLnRestorePts(&h, 1, same, same), 0);
  EXPECT_EQ(same[1], 4.0);
}

// The older break style: a point carried back through the view's break,
// in sheet or view coordinates (origin (1, 0): view (1, 7) is sheet
// (2, 7)).
TEST_F(View3Break, AnOlderStyleBreakCarriesPointsBack) {
  const int v = MakeView();
  JsObjHandle h{v, nullptr, 0};
  double p[2] = {2.0, 7.0};
  // The view's origin is still zero here, so sheet and view coordinates agree and the point moves
  // by the same -3 as above.
  ASSERT_EQ(CdV3PntCalOrgLoc(&h, 0, 1, p), 0);
  EXPECT_EQ(p[0], 2.0);
  EXPECT_EQ(p[1], 4.0);
  V(v)->origin[0] = 1.0;
  JsPoint q[] = {{1.0, 7.0, 6.0}};
  // The point is given in view coordinates: (1, 7) becomes (2, 7) on the sheet, is carried back to
  // (2, 4) and returns as (1, 4). The z value passes through unchanged.
  ASSERT_EQ(CdV3Pnt3OrgLoc(&h, 1, 0, 1, 1, q), 0);
  EXPECT_EQ(q[0].x, 1.0);
  EXPECT_EQ(q[0].y, 4.0);
  EXPECT_EQ(q[0].z, 6.0);
}

TEST_F(View3Break, NothingToMoveAndBadArguments) {
  const int v = MakeView();
  JsObjHandle h{v, nullptr, 0};
  // With no points the arrays aren't needed and null is accepted; with two points null answers 1.
  EXPECT_EQ(CdView3BrkLnRestorePts(&h, 0, nullptr, nullptr), 0);
  EXPECT_EQ(CdView3BrkLnRestorePts(&h, 2, nullptr, nullptr), 1);
  const double in[] = {2.0, 7.0};
  double out[2] = {};
  // A view that isn't a detail view has nothing to restore, yet the output must still be filled,
  // because callers read it after a status of 0.
  V(v)->type = kCdV3TypeProjFirst;
  ASSERT_EQ(CdView3BrkLnRestorePts(&h, 1, in, out), 0);
  EXPECT_EQ(out[1], 7.0);  // copied, not moved
  V(v)->type = kCdV3TypeDetail;
  // The failure of the base chain has to reach the caller as 1, not as a plain copy of the points.
  V(v)->base = v;  // its own base: the chain is cut
  EXPECT_EQ(CdView3BrkLnRestorePts(&h, 1, in, out), 1);
}

}  // namespace
