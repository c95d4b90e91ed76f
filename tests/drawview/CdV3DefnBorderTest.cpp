// Definition borders, the hatches adjacent to a hatch and the sub-face
// labels of a split face.
#include "drawview/CdV3DefnBorder.h"

#include <memory>

#include "View3Fixture.h"
#include "annotobj/CdHatch.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "drawview/CdV3AssTbl.h"
#include "feature/CdLblWords.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"

namespace {

constexpr int kAssCrvsKind = 253;  // the index-list kind of a hatch's curves

constexpr int kCurveCls = 507;   // border curves and hatch boundaries
constexpr int kHolderCls = 510;  // holders of source labels

uint8_t gAt[92];
int gAtCalls = 0;
int gAtAnswer = 0;
int GenAt(JsObjHandle*, JsObjMsg* m) {
  std::memcpy(gAt, reinterpret_cast<const void*>(m->arg1), sizeof(gAt));
  ++gAtCalls;
  return gAtAnswer;
}

// The section feature's identity, answered from the object header.
int HeadUid(JsObjHandle* h, JsObjMsg* m) {
  if (m->arg2) *reinterpret_cast<JsUid*>(m->arg2) = h->obj->uid;
  return 0;
}

class DefnBorder : public view3_test::View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    OmMethodSet(kCurveCls, kOmMethodGenAt, GenAt);
    OmMethodSet(kHolderCls, kOmMethodUid, HeadUid);
    gAtCalls = gAtAnswer = 0;
    SheetTarget();
  }
  void TearDown() override { View3Test::TearDown(); }
  int Curve() {
    const int32_t w = 0;
    return AddRaw(kCurveCls, &w, sizeof(w));
  }
  // A section view of the method, its reference through a component, and
  // the feature its variable 73 names (uid {4, 5, 6}).
  int SectView(uint8_t type, uint8_t method, int level = 1300) {
    const int v = RawView(type);
    V(v)->sectMeth = method;
    V(v)->version = level;
    const int32_t w = 0;
    const int ftr = AddRaw(kHolderCls, &w, sizeof(w));
    Head(ftr)->uid = JsUid{4, 5, 6};
    V(v)->obj540 = ftr;
    return v;
  }
  int Ref(int view) {
    auto d = std::make_unique<JsV3refData>();
    std::strcpy(d->file, "");
    std::strcpy(d->part, "Part");
    const int32_t w = 0;
    d->pathCount = 1;
    d->path[0] = AddRaw(kCdClsComp, &w, sizeof(w));
    int idx = -1;
    const JsWireAt wire{1, 1, 1, 0};
    EXPECT_EQ(CdV3refCreate(d.get(), &wire, &idx), 0);
    JsObjHandle h = H(idx);
    static_cast<JsV3ref*>(h.obj->record)->owner = view;
    return idx;
  }
  // A hatch of the reference bounded by curves with these source labels.
  int Hatch(int ref, const std::vector<std::vector<int>>& labels) {
    JsCdHatch rec{};
    EXPECT_EQ(OmIdxListCreate(kAssCrvsKind, static_cast<int>(labels.size()), &rec.assCrvs), 0);
    const int h = AddRaw(kCdClsHatch, &rec, sizeof(rec));
    SetSource(h, ref, {}, kHolderCls);
    for (const auto& l : labels) {
      const int c = Curve();
      SetSource(c, 0, l, kHolderCls);
      EXPECT_EQ(OmIdxListAdd(rec.assCrvs, c, 1), 0);
    }
    return h;
  }
  std::vector<int> Adj(int hatch, const std::vector<int>* cand = nullptr, int want = 0) {
    JsListObj* res = nullptr;
    JsListObj* c = nullptr;
    EXPECT_EQ(JkListMk(2, sizeof(int32_t), 4, 4, 0, &res), 0);
    if (cand) {
      EXPECT_EQ(JkListMk(2, sizeof(int32_t), 4, 4, 0, &c), 0);
      for (int32_t x : *cand) JkListIns(c, c->count, &x);
    }
    JsObjHandle h = H(hatch);
    EXPECT_EQ(CdV3FindAdjHat(&h, res, c), want);
    std::vector<int> out(static_cast<int32_t*>(res->data), static_cast<int32_t*>(res->data) + res->count);
    JkListDel(&res);
    JkListDel(&c);
    return out;
  }
};

// A face label of feature {4, 5, 6} at a position code, for group 2: the
// section feature's face twice (the search takes the next-to-last).
std::vector<int> FtrFaces(int code) {
  return {kLblSkip, kLblSkip, kLblFace, kLblUid, 4, 5, 6, code, 1, kLblFace, kLblUid, 4, 5, 6, 9, 1};
}

TEST_F(DefnBorder, ABorderGetsItsAttributesIdsLabelAndTableEntry) {
  const int c = Curve();
  const uint32_t word = 0x04030201u;
  JsV3AssTbl tbl{};
  ASSERT_EQ(CdV3InitAssLst(&tbl), 0);
  const JsV3AssEnt blank{};
  while (tbl.ents->count < 3) ASSERT_EQ(JkListIns(tbl.ents, tbl.ents->count, &blank), 0);
  ASSERT_EQ(CdV3CrDefnBorder(c, 77, 8, 3, &word, 0x2A, &tbl), 0);
  EXPECT_EQ(gAtCalls, 1);
  uint32_t first = 0, at53 = 0;
  std::memcpy(&first, gAt, 4);
  std::memcpy(&at53, gAt + 53, 4);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(at53, word);
  EXPECT_EQ(gAt[68], 0x2A);
  EXPECT_EQ(gAt[79], 1);
  int ref = 0, arr = 0;
  ASSERT_EQ(CdIdGet(c, kCdIdKindRegion, &ref), 0);
  EXPECT_EQ(ref, 77);
  ASSERT_EQ(CdIdGet(c, kCdIdKindModel, &arr), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), arr), kOmClassInteger);
  const std::vector<int> want{-51, -1, -1, 8, 3, 0};
  JsObjHandle ah = H(arr);
  const auto* words = static_cast<const int32_t*>(ah.obj->record);
  EXPECT_EQ(std::vector<int>(words, words + 5), std::vector<int>(want.begin(), want.begin() + 5));
  const int* lbl = OmLblPtrIdx(arr);
  ASSERT_NE(lbl, nullptr);
  EXPECT_EQ(std::vector<int>(lbl, lbl + OmLblLen(lbl)), want);
  const JsV3AssEnt* e = static_cast<const JsV3AssEnt*>(tbl.ents->data) + 2;
  ASSERT_NE(e->geom, nullptr);
  ASSERT_EQ(e->geom->count, 1);
  const JsV3AssItem it = *static_cast<const JsV3AssItem*>(e->geom->data);
  EXPECT_EQ(it.elem, static_cast<uint32_t>(c));
  EXPECT_EQ(it.v3ref, 77u);
  EXPECT_EQ(it.kind, 0);
  ASSERT_EQ(it.lblLen, 6);
  EXPECT_EQ(std::vector<int>(it.lbl, it.lbl + 6), want);
  CdV3ATblFree(&tbl);
}

// Under every allocation failure the border answers 1 or is made whole;
// the table owns the label only once it took it (the sanitizers check it).
TEST_F(DefnBorder, AFailedAllocationAnswers1) {
  bool failed = false;
  for (long k = 1; k < 200; ++k) {
    const int c = Curve();
    JsV3AssTbl tbl{};
    ASSERT_EQ(CdV3InitAssLst(&tbl), 0);
    const JsV3AssEnt blank{};
    while (tbl.ents->count < 3) ASSERT_EQ(JkListIns(tbl.ents, tbl.ents->count, &blank), 0);
    JsObjDoc* before = JgOm;
    JkMemTestFailAt(k);
    const int st = CdV3CrDefnBorder(c, 77, 8, 3, nullptr, 0, &tbl);
    JkMemTestFailAt(0);
    EXPECT_EQ(JgOm, before) << k;
    const JsV3AssEnt* e = static_cast<const JsV3AssEnt*>(tbl.ents->data) + 2;
    const int items = e->geom ? e->geom->count : 0;
    CdV3ATblFree(&tbl);
    if (st == 0) {
      EXPECT_EQ(items, 1);
      break;
    }
    EXPECT_EQ(st, 1) << k;
    EXPECT_EQ(items, 0) << k;
    failed = true;
  }
  EXPECT_TRUE(failed);
}

TEST_F(DefnBorder, AttributesRefusedSkipTheRestAndAnswer0) {
  const int c = Curve();
  gAtAnswer = 1;
  EXPECT_EQ(CdV3CrDefnBorder(c, 77, 8, 3, nullptr, 0, nullptr), 0);
  int ref = 0;
  EXPECT_EQ(CdIdGet(c, kCdIdKindRegion, &ref), kCdIdNone);
  EXPECT_EQ(CdV3CrDefnBorder(-5, 77, 8, 3, nullptr, 0, nullptr), 0);  // no object answers the attributes
}

TEST_F(DefnBorder, AHatchOfAnotherViewIsAloneAndAnUnreadableOneFails) {
  const int v = RawView(kCdV3TypeProjFirst);
  const int ref = Ref(v);
  const int h = Hatch(ref, {FtrFaces(3)});
  EXPECT_EQ(Adj(h), (std::vector<int>{h}));
  const int32_t w = 0;
  const int lone = AddRaw(kCdClsHatch, &w, sizeof(w));  // no view reference
  EXPECT_EQ(Adj(lone, nullptr, 1), std::vector<int>{});
}

TEST_F(DefnBorder, GroupTwoJoinsHatchesOfOnePositionCode) {
  const int v = SectView(20, 2);
  const int ref = Ref(v);
  const int a = Hatch(ref, {FtrFaces(3)}), b = Hatch(ref, {{}, FtrFaces(3)}), c = Hatch(ref, {FtrFaces(4)});
  V(v)->grp1 = Group({a, b, c});
  EXPECT_EQ(Adj(a), (std::vector<int>{a, b}));
  EXPECT_EQ(Adj(c), (std::vector<int>{c}));
  // Candidates limit the result, even to leave out one that shares the key.
  const std::vector<int> only{-1, a, c};
  EXPECT_EQ(Adj(b, &only), (std::vector<int>{a}));
  // A hatch whose labels give no key is alone.
  const int none = Hatch(ref, {{kLblSkip, kLblFace, 1, 2, 3}});
  EXPECT_EQ(Adj(none), (std::vector<int>{none}));
}

TEST_F(DefnBorder, GroupOneHatchesOfBodiesThatCannotBeFoundAreAlone) {
  // The part of the reference cannot be located: no shell key, never joined.
  const int v = SectView(20, 1);
  const int ref = Ref(v);
  const int a = Hatch(ref, {FtrFaces(3)}), b = Hatch(ref, {FtrFaces(3)});
  V(v)->grp1 = Group({a, b});
  EXPECT_EQ(Adj(a), (std::vector<int>{a}));
  JsObjHandle rh = H(ref);
  const std::vector<int> l = FtrFaces(3);
  const int32_t uid[3] = {4, 5, 6};
  EXPECT_EQ(CdV3HatShellKey(&rh, l.data(), static_cast<int>(l.size()), uid, 1300), -1);
  const int bad[] = {kLblFace, 0};
  EXPECT_EQ(CdV3HatShellKey(&rh, bad, 2, uid, 1300), -1);  // no -51 first
}

TEST_F(DefnBorder, TheSubLabelsOfASplitFace) {
  const int32_t uid[3] = {4, 5, 6};
  // -129, its parent label, a count of 2 and two sub-labels.
  const int split[] = {kCdV3LblSplitFace, kLblFace, kLblUid, 4, 5, 6, 1, 1, 2, kLblFace, kLblUid, 4, 5, 6, 2, 1,
                       kLblFace,          kLblUid,  4,       5, 6, 3, 1, 0};
  const int len = static_cast<int>(sizeof(split) / sizeof(split[0]));
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(const int32_t*), 4, 4, 0, &list), 0);
  ASSERT_EQ(CdV3LblSubFaces(split, len, uid, list), 0);
  ASSERT_EQ(list->count, 2);
  const auto* subs = static_cast<const int32_t* const*>(list->data);
  EXPECT_EQ(subs[0], split + 9);
  EXPECT_EQ(subs[1], split + 16);
  // A face that is not split lists nothing; a count running past the words fails.
  list->count = 0;
  EXPECT_EQ(CdV3LblSubFaces(split + 1, len - 1, uid, list), 0);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(CdV3LblSubFaces(split, 12, uid, list), 1);
  JkListDel(&list);
}

}  // namespace
