// Sheet objects and their drawing views: the owner of an object, the
// association test, label kinds, the partner a detail view lost, the
// strict reference check and the line-kind maps.
#include <gtest/gtest.h>

#include <vector>

#include "View3Fixture.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "core/JkMsg.h"
#include "drawview/CdV3Assoc.h"
#include "drawview/CdV3ref.h"
#include "feature/CdId.h"
#include "pick/CdFilt.h"
#include "pick/PickHooks.h"
#include "sheet/CdSheet.h"

namespace {

using view3_test::View3Test;

// Queries about which view an object belongs to are run on hand-made records, so each case holds
// just the links it tests. Objects are bare records, tied to a view by putting them in one of its
// groups, by an id, or by a pick path. Tests write the view record through V() and then call the
// function with the object's index or the view's handle. Status and answer are checked apart,
// since a call may return 0 and still answer -1 for "none".
class V3Assoc : public View3Test {
 protected:
  // The sheet made here becomes the target; its index stays in s for tests that edit the sheet
  // record, as the partner test does with viewGrp.
  void SetUp() override {
    View3Test::SetUp();
    s = SheetTarget();
  }
  // The record is one zero word whatever the class, so such an object suits tests that go by
  // class, id or group membership, not ones that read geometry.
  int Plain(int cls) {
    const int32_t word = 0;
    return AddRaw(cls, &word, sizeof(word));
  }
  // Returns the object, not the id: the id's own index in out is only needed for the call.
  int WithId(int cls, int kind, int value) {
    const int o = Plain(cls);
    int out = -1;
    EXPECT_EQ(CdIdCreate(o, kind, value, &out), 0);
    return o;
  }
  int s = -1;
};

TEST_F(V3Assoc, TheOwnerComesFromThePathOrTheReference) {
  const int v = RawView(kCdV3TypeProjFirst);
  const int other = Plain(kCdClsLine2);
  // The id refers to a line, not a view, so without a path the call below succeeds and answers -1.
  const int obj = WithId(kCdClsLine2, kCdIdKindRegion, other);  // "reference" of another class
  JsObjHandle out{};
  ASSERT_EQ(CdV3ObjGetView3(obj, nullptr, &out), 0);
  EXPECT_EQ(out.idx, -1);
  JsPickPath path{};
  // The view stands second, behind a line, so the search has to go past an entry of another class.
  path.count = 2;
  path.ent[0] = other;
  path.ent[1] = v;
  ASSERT_EQ(CdV3ObjGetView3(obj, &path, &out), 0);
  EXPECT_EQ(out.idx, v);
  // Off a sheet: 1.
  targ.cls = 70;
  // Object and path are those that just gave v; only the target class differs.
  EXPECT_EQ(CdV3ObjGetView3(obj, &path, &out), 1);
}

TEST_F(V3Assoc, AssociationAndLabelKinds) {
  const int v = RawView(kCdV3TypeProjFirst);
  const int a = Plain(kCdClsLine2), b = Plain(kCdClsDim), c = Plain(kCdClsLine2);
  // One member in each of two groups, and c in neither: membership in either group is enough for
  // flag 1.
  V(v)->assocEntGrp = Group({a});
  V(v)->assocDimGrp = Group({b});
  JsObjHandle h = H(v);
  int flag = -1;
  for (const auto& [obj, want] : std::vector<std::pair<int, int>>{{a, 1}, {b, 1}, {c, 0}}) {
    ASSERT_EQ(CdV3ObjIsAssoc(&h, obj, &flag), 0);
    EXPECT_EQ(flag, want);
  }
  const int t0 = WithId(kCdClsText, 5, 0), t1 = WithId(kCdClsText, 5, 1), t3 = WithId(kCdClsText, 5, 3);
  // out carries the same id value as t0 but stays outside labelGrp, so its kind must come back 0:
  // the id alone does not make a label.
  const int t7 = WithId(kCdClsText, 5, 7), out = WithId(kCdClsText, 5, 0);
  V(v)->labelGrp = Group({t0, t1, t3, t7});
  h = H(v);
  int kind = -1;
  // Id values 0, 1 and 3 give kinds 1, 2 and 3; value 7 gives 0 although t7 is in the group.
  for (const auto& [obj, want] : std::vector<std::pair<int, int>>{{t0, 1}, {t1, 2}, {t3, 3}, {t7, 0}, {out, 0}}) {
    ASSERT_EQ(CdV3LblType(&h, obj, &kind), 0);
    EXPECT_EQ(kind, want);
  }
  // Labels of kind 1 pass the first mode filter, the view's labels are
  // refused as free objects.
  EXPECT_EQ(CdFiltObjPpathMode1(t0, nullptr), 0);  // no owning view by reference or active drawing
  // The path now names the view, which is what lets the same t0 that was just refused pass.
  JsPickPath path{};
  path.count = 1;
  path.ent[0] = v;
  EXPECT_EQ(CdFiltObjPpathMode1(t0, &path), 1);
  EXPECT_EQ(CdFiltObjPpathMode2(t0, &path), 0);
  EXPECT_EQ(CdFiltObjPpathMode2(t1, &path), 1);
  EXPECT_EQ(CdFiltViewObjOnSheet(t0, &path), 0);
  // t3 is in the label group too, yet passes: being a member is not enough to be refused here.
  EXPECT_EQ(CdFiltViewObjOnSheet(t3, &path), 1);
  // Through the pick filter's criterion 78.
  const JsDbFiltViewCalls keep = JgDbFiltViewCalls;
  // Criterion 78 goes to the first mode filter and other codes pass, so the two results below
  // depend on that filter alone.
  JgDbFiltViewCalls.viewFilt = [](int code, int obj, const JsPickPath* p) {
    return code == 78 ? CdFiltObjPpathMode1(obj, p) : 1;
  };
  JsObjFilt f{};
  f.codes[0] = 78;
  JsObjHandle ht0{t0, nullptr, 0}, ht1{t1, nullptr, 0};
  EXPECT_EQ(CdFiltObjPpath(&ht0, &f, &path), 0);
  EXPECT_EQ(CdFiltObjPpath(&ht1, &f, &path), 1);
  // The table is global. The checks since it was changed are EXPECTs, which do not leave the test,
  // so this line is reached even when one fails.
  JgDbFiltViewCalls = keep;
}

TEST_F(V3Assoc, ADetailViewFindsItsPartnerOnlyWhenEverythingIsEqual) {
  const int base = RawView(kCdV3TypeProjFirst);
  // Views made here differ only in type and origin x. projSrc -1 means no partner is stored yet,
  // so the call has to search.
  auto detail = [&](uint8_t type, double x) {
    const int d = RawView(type, base);
    JsView3* r = V(d);
    r->bndKind = 2;
    r->circCenter[0] = 1.5, r->circCenter[1] = 2.5;
    r->origin[0] = x, r->origin[1] = 4.0;
    r->scale = 2.0;
    r->projSrc = -1;
    return d;
  };
  const int d21 = detail(kCdV3TypeDetailDep, 3.0);
  V(base)->compDir = -1;
  // A partner reached through the sheet's views.
  JsSheet* sh = static_cast<JsSheet*>(Head(s)->record);
  sh->viewGrp = Group({base, d21});
  // Made after viewGrp was filled and not put in it: only the partner has to be among the sheet's
  // views.
  const int d19 = detail(kCdV3TypeDetail, 3.0);
  int out = 0;
  ASSERT_EQ(CdV3GetAssocVuIdx(d19, 0, &out), 0);
  EXPECT_EQ(out, d21);
  EXPECT_EQ(V(d19)->projSrc, d21);  // stored
  // Off by 1e-10 in x, which a double still tells apart from 3.0; the comparison allows no such
  // tolerance.
  const int far = detail(kCdV3TypeDetail, 3.0000000001);
  ASSERT_EQ(CdV3GetAssocVuIdx(far, 0, &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(V(far)->projSrc, -1);
}

TEST_F(V3Assoc, StrictModeNeedsAReferenceExceptForThreeTypes) {
  const struct {
    uint8_t type;
    int status, error;
  } kCases[] = {{kCdV3TypeAux, 0, 0},      {kCdV3TypeDep26, 0, 0},       {kCdV3TypeAux36, 0, 0},
                {kCdV3TypeDetail, 1, 558}, {kCdV3TypeDetailDep, 1, 557}, {kCdV3TypeSection, 1, 556},
                {kCdV3TypeSect22, 1, 555}, {kCdV3TypeSect35, 1, 555}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    const int v = RawView(c.type);
    // No stored reference, so the second argument 1 decides whether that is an error.
    V(v)->projSrc = -1;
    // Emptied for each case, so the entry read below cannot be left over from the case before.
    JkErrTestClear();
    int out = 0;
    EXPECT_EQ(CdV3GetAssocVuIdx(v, 1, &out), c.status);
    // Written on failure as well: out started at 0.
    EXPECT_EQ(out, -1);
    JkErrLogEntry e{};
    if (c.error) {
      ASSERT_EQ(JkErrLast(&e), 0);
      EXPECT_EQ(e.number, c.error);
    }
  }
  // A projected view has no reference to check.
  const int p = RawView(kCdV3TypeProjFirst);
  int out = 0;
  EXPECT_EQ(CdV3GetAssocVuIdx(p, 1, &out), 0);
  EXPECT_EQ(out, -1);
}

TEST_F(V3Assoc, LineKindsMapBothWays) {
  // Kinds 6 and 7 both become 5, so this map cannot be undone for them; 10 has no counterpart and
  // gives -1.
  const int kTo[][2] = {{1, 0}, {2, 1}, {3, 2}, {4, 9}, {5, 6}, {6, 5}, {7, 5}, {8, 8}, {9, 10}, {14, 13}, {10, -1}};
  for (const auto& r : kTo) EXPECT_EQ(CdV3MapLnTypAssoc2Attr(r[0]), r[1]) << r[0];
  // Not a full inverse: 1 goes to 0 and back to 1, but 5, 6 and 13, which the first map does
  // produce, give -1 here.
  const int kBack[][2] = {{0, 1}, {1, 2}, {2, 3}, {9, 4}, {8, 8}, {10, 9}, {5, -1}, {6, -1}, {13, -1}};
  for (const auto& r : kBack) EXPECT_EQ(CdV3MapLnTypAttr2Assoc(r[0]), r[1]) << r[0];
}

}  // namespace
