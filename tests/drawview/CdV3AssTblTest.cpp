// The view association table: entries by view reference with the two
// blank ones first, elements entered under their reference or entry 0,
// shell elements twice, the reference tree, the orders and searches, and
// what a failed build leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "View3Fixture.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3ref.h"
#include "feature/CdId.h"
#include "om/OmArray.h"
#include "om/OmLbl.h"

namespace {

using view3_test::View3Test;

uint8_t gMark = 0;  // the fourth wire byte the elements answer
// The element classes answer their attribute message here. gMark is read at the time of the call,
// so a test can change the mark between two builds without setting the method again.
int GenAt(JsObjHandle*, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  at->wire = JsWireAt{1, 1, 1, gMark};
  return 0;
}

constexpr int kOther = 510;  // a class that is never entered without a reference

class AssTbl : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    for (int c : {kCdClsLine2, kCdClsDim, kOther}) OmMethodSet(c, kOmMethodGenAt, GenAt);
    gMark = 0;
    v = RawView(kCdV3TypeProjFirst);
    // The settings must stand in the table before Make is called, since the build takes them from
    // there. Tests that need another order, collection or label setting overwrite single fields
    // first.
    tbl = JsV3AssTbl{};
    tbl.sortMode = 2;
    tbl.collect = kCdV3AssGeom | kCdV3AssDims;
    tbl.keepLbl = 1;
  }
  void TearDown() override {
    CdV3ATblFree(&tbl);
    View3Test::TearDown();
  }
  int Ref(const std::vector<int>& words, int depth, uint8_t shell = 0) { return ViewRef(v, words, depth, shell); }
  // An element of the class from the reference (0 none) with the label.
  int Elem(int cls, int ref, const std::vector<int>& label) {
    const int32_t word = 0;
    const int e = AddRaw(cls, &word, sizeof(word));
    SetSource(e, ref, label, kOther);
    return e;
  }
  // There is no range check: the table must be built and pos must be below ents->count. The
  // pointer is worked out anew on each call, so use E again after another Make rather than keeping
  // an old result.
  JsV3AssEnt* E(int pos) { return static_cast<JsV3AssEnt*>(tbl.ents->data) + pos; }
  // A null list gives an empty vector, just as a list without items does. Tests that care about
  // the difference compare the list pointer with nullptr themselves.
  std::vector<int> Elems(const JsListObj* l) {
    std::vector<int> out;
    for (int k = 0; l && k < l->count; ++k) out.push_back(static_cast<int>(static_cast<JsV3AssItem*>(l->data)[k].elem));
    return out;
  }
  std::vector<int> Refs() {
    std::vector<int> out;
    for (int k = 0; k < tbl.ents->count; ++k) out.push_back(static_cast<int>(E(k)->v3ref));
    return out;
  }
  // A test may call this again after changing tbl or gMark; the same table is then built anew from
  // the same view.
  int Make() {
    JsObjHandle h = H(v);
    return CdV3MakeAssTbl(&h, &tbl, 0);
  }
  int v = -1;
  JsV3AssTbl tbl{};
};

TEST_F(AssTbl, AViewWithoutReferencesHasTheTwoBlankEntries) {
  const int a = Elem(kCdClsLine2, 0, {});
  const int b = Elem(kOther, 0, {});  // no reference and not a sheet curve: left out
  const int d = Elem(kCdClsDim, 0, {});
  V(v)->grp1 = Group({a, b});
  V(v)->dimGrp = Group({d});
  ASSERT_EQ(Make(), 0);
  EXPECT_EQ(tbl.view, static_cast<uint32_t>(v));
  ASSERT_EQ(tbl.ents->count, 2);
  EXPECT_EQ(Elems(E(0)->geom), std::vector<int>{a});
  EXPECT_EQ(Elems(E(0)->dims), std::vector<int>{d});
  // Nothing was entered here, so the list was never made: the pointer is null, not a list of count
  // 0.
  EXPECT_EQ(E(1)->geom, nullptr);
}

TEST_F(AssTbl, ElementsGoUnderTheirReferenceAndShellElementsAlsoUnderEntry2) {
  const int r1 = Ref({7, 1}, 0);
  const int r2 = Ref({7, 2}, 0);
  const int sh = Ref({8, 1}, 0, 1);
  // The groups name the references as sh, r2 and r1, against their order of creation, so the order
  // checked below can come only from the sort.
  V(v)->compDir = Group({sh, r2});
  V(v)->shellDir = Group({r1});
  const int e1 = Elem(kCdClsLine2, r1, {-46, 3});
  const int e2 = Elem(kCdClsLine2, sh, {-46, 4});
  const int e3 = Elem(kCdClsLine2, r2, {-46, 5});
  V(v)->grp1 = Group({e1, e2, e3});
  ASSERT_EQ(Make(), 0);
  // Sorted by reference index, the blank entries first.
  EXPECT_EQ(Refs(), (std::vector<int>{0, 0, r1, r2, sh}));
  EXPECT_EQ(Elems(E(2)->geom), (std::vector<int>{e1, e2}));
  EXPECT_EQ(Elems(E(3)->geom), std::vector<int>{e3});
  EXPECT_EQ(Elems(E(4)->geom), std::vector<int>{e2});
  // Each copy owns its label.
  const auto* own = static_cast<JsV3AssItem*>(E(4)->geom->data);
  // The second item, because entry 2 holds e1 and then e2; this is the same element e2 that entry
  // 4 has as its first item.
  const auto* two = static_cast<JsV3AssItem*>(E(2)->geom->data) + 1;
  EXPECT_NE(own->lbl, two->lbl);
  // The length counts the closing 0: the words -46, 4 and 0 make 3.
  EXPECT_EQ(own->lblLen, 3);
  EXPECT_EQ(std::vector<int>(own->lbl, own->lbl + 3), (std::vector<int>{-46, 4, 0}));
}

TEST_F(AssTbl, KindsFollowTheListsAndMarkedElementsCanBeLeftOut) {
  const int r = Ref({7, 1}, 0);
  V(v)->compDir = Group({r});
  const int cl = Elem(kCdClsLine2, r, {-46, 1});
  const int th = Elem(kCdClsLine2, r, {-46, 2});
  const int bd = Elem(kCdClsLine2, r, {-46, 3});
  const int tc = Elem(kCdClsDim, r, {-46, 4});
  V(v)->grp8 = Group({cl});
  V(v)->grp6 = Group({th});
  V(v)->grp19 = Group({bd});
  V(v)->grp9 = Group({tc});
  ASSERT_EQ(Make(), 0);
  std::vector<int> kinds;
  // The three lines come out in the order of their labels, whose second words are 1, 2 and 3, and
  // the dimension follows from its own list.
  for (const JsListObj* l : {E(2)->geom, E(2)->dims})
    for (int k = 0; k < l->count; ++k) kinds.push_back(static_cast<JsV3AssItem*>(l->data)[k].kind);
  EXPECT_EQ(kinds, (std::vector<int>{kCdV3AssKindCentLine, kCdV3AssKindThread, kCdV3AssKindBend, kCdV3AssKindTopCent}));
  tbl.skipMarked = 1;
  tbl.collect = kCdV3AssGeom;
  // From here every element answers the mark. The geometry list stays null because of skipMarked,
  // the dimension list because collect no longer asks for dimensions.
  gMark = 128;
  ASSERT_EQ(Make(), 0);
  EXPECT_EQ(E(2)->geom, nullptr);
  EXPECT_EQ(E(2)->dims, nullptr);
}

TEST_F(AssTbl, WithoutLabelsItemsSortByElement) {
  const int r = Ref({7, 1}, 0);
  V(v)->compDir = Group({r});
  const int a = Elem(kCdClsLine2, r, {-46, 9});
  const int b = Elem(kCdClsLine2, r, {-46, 1});
  V(v)->grp1 = Group({b, a});
  tbl.keepLbl = 0;
  ASSERT_EQ(Make(), 0);
  // The group lists b before a, but a was created first and has the lower index.
  EXPECT_EQ(Elems(E(2)->geom), (std::vector<int>{a, b}));
  EXPECT_EQ(static_cast<JsV3AssItem*>(E(2)->geom->data)[0].lbl, nullptr);
  // With labels: by length, then word by word.
  tbl.keepLbl = 1;
  ASSERT_EQ(Make(), 0);
  EXPECT_EQ(Elems(E(2)->geom), (std::vector<int>{b, a}));
  int at = -2, list = -1;
  const int key[3] = {-46, 9, 0};
  ASSERT_EQ(CdV3SrchSameLbl(E(2), 3, 3, key, &at, &list), 0);
  EXPECT_EQ(at, 1);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(CdV3SrchGeomLbl(E(2), 3, key), 1);
  // A set state[2] hides the item from the geometry search: the key that was found at position 1 a
  // moment ago now gives -1.
  static_cast<JsV3AssItem*>(E(2)->geom->data)[1].state[2] = 1;
  EXPECT_EQ(CdV3SrchGeomLbl(E(2), 3, key), -1);
  const int none[3] = {-46, 4, 0};
  // A label that is not found is no failure here. The call still returns 0, and only the position
  // of -1 tells.
  ASSERT_EQ(CdV3SrchSameLbl(E(2), 1, 3, none, &at, &list), 0);
  EXPECT_EQ(at, -1);
}

TEST_F(AssTbl, NestedReferencesHangUnderTheirParent) {
  const int top = Ref({4, 5}, 0);
  // The parent's words are 4 and 5; without the last one, 4 remains, and the child starts with it.
  // The stray starts with 3, so it finds no parent.
  const int child = Ref({4, 9, 6}, 1);  // its words but the parent's last agree
  const int stray = Ref({3, 9, 6}, 1);
  V(v)->compDir = Group({top, child, stray});
  tbl.sortMode = 0;
  ASSERT_EQ(Make(), 0);
  ASSERT_EQ(Refs(), (std::vector<int>{0, 0, top, child, stray}));
  // The links are positions in the table, not reference indices: 3 is where the child stands.
  EXPECT_EQ(E(2)->child, 3);
  EXPECT_EQ(E(3)->sibling, -1);
  EXPECT_EQ(E(3)->level, 1);
  EXPECT_EQ(E(4)->sibling, -1);  // left in its level chain
}

TEST_F(AssTbl, ALevelOutsideTheEntriesFailsTheBuildAndFreesTheTable) {
  // Two blank entries and this one make three, so the levels 0 to 2 would fit and 3 does not.
  const int r = Ref({4, 5}, 3);  // three entries
  V(v)->compDir = Group({r});
  EXPECT_EQ(Make(), 1);
  // TearDown frees the table once more, so CdV3ATblFree has to accept one whose entries are
  // already gone.
  EXPECT_EQ(tbl.ents, nullptr);
}

TEST_F(AssTbl, PutObjEntersByReferenceAndOnlyItsClasses) {
  const int r = Ref({7, 1}, 0);
  const int sh = Ref({8, 1}, 0, 1);
  V(v)->compDir = Group({r, sh});
  ASSERT_EQ(Make(), 0);
  // These elements are made after the build and belong to no group of the view, so they can get
  // into the table only through CdV3ATblPutObj.
  const int e = Elem(kCdClsLine2, sh, {-46, 2});
  const int d = Elem(kCdClsDim, r, {});
  const int o = Elem(kOther, r, {});
  const int free = Elem(kCdClsLine2, 0, {});
  ASSERT_EQ(CdV3ATblPutObj(&tbl, 0, e, 0), 0);
  ASSERT_EQ(CdV3ATblPutObj(&tbl, 0, d, 0), 0);
  // An element of a class that is not collected is passed over with status 0. The lists of r
  // checked below hold only e and d.
  ASSERT_EQ(CdV3ATblPutObj(&tbl, 0, o, 0), 0);
  ASSERT_EQ(CdV3ATblPutObj(&tbl, 0, free, 0), 0);
  int pos = -2;
  JsV3AssEnt* ent = nullptr;
  ASSERT_EQ(CdSmrtRgnFind(&tbl, sh, &pos, &ent), 0);
  EXPECT_EQ(Elems(ent->geom), std::vector<int>{e});
  EXPECT_EQ(Elems(E(2)->geom), std::vector<int>{e});  // entry 2 also has it
  ASSERT_EQ(CdSmrtRgnFind(&tbl, r, &pos, &ent), 0);
  EXPECT_EQ(Elems(ent->dims), std::vector<int>{d});
  // An unknown reference also returns 0, so a caller must look at pos or ent before using the
  // entry.
  EXPECT_EQ(CdSmrtRgnFind(&tbl, 9999, &pos, &ent), 0);
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(ent, nullptr);
}

TEST_F(AssTbl, PointHeaderAndIdentitySearches) {
  JsV3AssEnt ent{};
  ASSERT_EQ(JkListMk(2, sizeof(JsV3AssItem), 1, 1, 0, &ent.geom), 0);
  // The words 11, 12 and 13 are the header values the search hands back; the body to compare
  // begins at -46.
  int32_t withHdr[] = {-183, -16, 11, 12, 13, -46, 5, 7, 0};
  JsV3AssItem it{42, 1, 9, withHdr, {0, 0, 0, 0}, 0};
  ASSERT_EQ(JkListSet(ent.geom, 0, &it), 0);
  const int plain[] = {-46, 5, 8, 0};  // the last body word differs
  int hdr[3] = {};
  int list = -1;
  EXPECT_EQ(CdV3SrchPntHdrLbl(&ent, 1, plain, 0, hdr, &list), 0);
  EXPECT_EQ(std::vector<int>(hdr, hdr + 3), (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(CdV3SrchPntHdrLbl(&ent, 1, plain, 5, hdr, &list), -1);  // another kind
  // Here the word before the last body word differs, 6 against 5, and that is enough to miss.
  const int other[] = {-46, 6, 7, 0};
  EXPECT_EQ(CdV3SrchPntHdrLbl(&ent, 1, other, 0, hdr, &list), -1);
  // The item's label is the local array above, so the list is deleted directly and the entry never
  // becomes part of tbl.
  JkListDel(&ent.geom);
}

}  // namespace
