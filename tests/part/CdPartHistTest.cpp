// Finding things in a part's history and component groups: the group
// indices, the uid and label searches, the name queries, the dummy
// feature's member, the handles text and the component-tree search.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "PartHistFixture.h"
#include "om/OmArray.h"
#include "om/OmLbl.h"

namespace {

using namespace part_hist_test;

// Checks the lookups and searches over a part's history, replay, assembly-feature and component
// groups, with a small ring built for each test. Some groups hang on the part's own record and
// others on its state's record, and the functions are handed the part in both cases. Two answer
// styles meet here: the searches that fill a handle answer 1 for found and 0 for not found, while
// the index lookups answer 0 for success and report nothing found as -1 in the out value. A handle
// that is no part is tried against most of them.
class PartHist : public PartHistOnFull {};

using Lookup = int (*)(JsObjHandle*, int*);

TEST_F(PartHist, TheLookupsAnswerTheirFieldAndRefuseANonPart) {
  Rec(f.part)->idxHist = 11;
  // This index is written in the state's record, not the part's, yet the lookup below gets it from
  // the part's handle.
  Rec(f.state0)->idxHistObjs = 12;
  Rec(f.part)->idxReplay = 13;
  Rec(f.part)->idxAuxFtrs = 14;
  Rec(f.part)->idxAsmFtrs = 15;
  const struct {
    const char* name;
    Lookup fn;
    int want;
  } cases[] = {{"hist", CdPartHistIdx, 11},
               {"histObjs", CdPartHistObjIdx, 12},
               {"replay", CdPartReplayIdx, 13},
               {"aux", CdPartGetAuxFtrIdx, 14},
               {"asmFtrs", CdPartAsmFtrIdx, 15}};
  JsObjHandle notPart = H(f.box.shell);
  for (const auto& c : cases) {
    int out = 0;
    EXPECT_EQ(c.fn(&p, &out), 0) << c.name;
    EXPECT_EQ(out, c.want) << c.name;
    // Set to 0 again so that the -1 below must have been written by the refused call.
    out = 0;
    EXPECT_EQ(c.fn(&notPart, &out), 1) << c.name;
    EXPECT_EQ(out, -1) << c.name;
    EXPECT_EQ(c.fn(&p, nullptr), 1) << c.name;
  }
}

TEST_F(PartHist, TheLastHistoryMemberIsTheRingsLast) {
  int out = 0;
  // An empty history is no failure: the status is 0 and only the index tells, with -1.
  EXPECT_EQ(CdPartHistLastIdx(&p, &out), 0);
  EXPECT_EQ(out, -1);
  const std::vector<int> h = Fill(f.part, &JsCdPart::idxHist, 3);
  EXPECT_EQ(CdPartHistLastIdx(&p, &out), 0);
  EXPECT_EQ(out, h[2]);
}

TEST_F(PartHist, TheUidSearchFindsAReplayOnlyFeature) {
  const std::vector<int> hist = Fill(f.part, &JsCdPart::idxHist, 2);
  const std::vector<int> replay = Fill(f.part, &JsCdPart::idxReplay, 2);
  SetUid(hist[1], {1, 2, 3});
  SetUid(replay[1], {4, 5, 6});
  JsObjHandle out{};
  const JsUid inReplay{4, 5, 6}, inHist{1, 2, 3}, absent{7, 8, 9};
  // The uid is in the replay group alone, so the search has to go on past the history to find it.
  EXPECT_EQ(CdPartHistFindUid(&p, &inReplay, &out), 1);
  EXPECT_EQ(out.idx, replay[1]);
  EXPECT_EQ(CdPartHistFindUid(&p, &inHist, &out), 1);
  EXPECT_EQ(out.idx, hist[1]);
  EXPECT_EQ(CdPartHistFindUid(&p, &absent, &out), 0);
  EXPECT_EQ(out.idx, -1);
  JsObjHandle notPart = H(hist[0]);
  // The handle is given a stale index so that the checks below can see it cleared. A non-part
  // answers like a uid that is absent, with nothing logged.
  out = H(5);
  JkErrTestClear();
  EXPECT_EQ(CdPartHistFindUid(&notPart, &inHist, &out), 0);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(out.obj, nullptr);
  EXPECT_EQ(JkErrTestCount(), 0);
}

// A group field names the first member of its ring: the walk reaches every
// member, not only the first.
TEST_F(PartHist, TheComponentWalkReachesEveryMemberOfARingGroup) {
  Rec(f.part)->compGrpMode = 1;
  const std::vector<int> assy = Fill(f.part, &JsCdPart::idxAssy, 3, kCdClsComp);
  SetUid(assy[0], {1, 1, 1});
  SetUid(assy[2], {3, 3, 3});
  const JsUid first{1, 1, 1}, last{3, 3, 3};
  int comp = 0;
  // The member wanted is the third of three, two links on from the one the field names.
  EXPECT_EQ(CdPartFindCompByUid(bin, &p, &last, &comp), 0);
  EXPECT_EQ(comp, assy[2]);
  EXPECT_EQ(CdPartFindCompByUid(bin, &p, &first, &comp), 0);
  EXPECT_EQ(comp, assy[0]);
}

TEST_F(PartHist, TheComponentSearchesTakeBothGroups) {
  Rec(f.part)->compGrpMode = 1;
  const std::vector<int> assy = Fill(f.part, &JsCdPart::idxAssy, 1, kCdClsComp);
  const std::vector<int> assy2 = Fill(f.state0, &JsCdPart::idxAssy2, 1, kCdClsComp);
  const std::vector<int> asmFtr = Fill(f.part, &JsCdPart::idxAsmFtrs, 1);
  SetUid(assy[0], {1, 1, 1});
  SetUid(assy2[0], {2, 2, 2});
  SetUid(asmFtr[0], {3, 3, 3});
  const JsUid u1{1, 1, 1}, u2{2, 2, 2}, u3{3, 3, 3};
  JsObjHandle out{};
  EXPECT_EQ(CdPartCompFindUid(&p, &u2, &out), 1);
  EXPECT_EQ(out.idx, assy2[0]);
  // The uid exists in the part, but on an assembly feature, which the component search does not
  // cover; the search after it does.
  EXPECT_EQ(CdPartCompFindUid(&p, &u3, &out), 0);
  EXPECT_EQ(CdPartAsmFtrFindUid(&p, &u3, &out), 1);
  EXPECT_EQ(out.idx, asmFtr[0]);
  const struct {
    int cls;
    const JsUid* uid;
    int answer;
    int idx;
  } cases[] = {{kCdClsComp, &u1, 1, assy[0]}, {kCdClsAlign, &u2, 1, assy2[0]}, {kCdClsEdge, &u1, 0, -1}};
  for (const auto& c : cases) {
    // The class only decides whether the groups are searched. With kCdClsAlign the answer is still
    // assy2[0], which was filled in as a kCdClsComp object, while kCdClsEdge finds nothing
    // although u1 is there.
    EXPECT_EQ(CdPartAssyObjFindUidByClass(&p, c.cls, c.uid, &out), c.answer) << c.cls;
    EXPECT_EQ(out.idx, c.idx) << c.cls;
  }
  int comp = 0;
  EXPECT_EQ(CdPartFindCompByUid(bin, &p, &u2, &comp), 0);
  EXPECT_EQ(comp, assy2[0]);
  // Here the return is a status: an absent uid gives 0 with comp at -1, and only a non-part gives
  // 1.
  EXPECT_EQ(CdPartFindCompByUid(bin, &p, &u3, &comp), 0);
  EXPECT_EQ(comp, -1);
  JsObjHandle notPart = H(assy[0]);
  EXPECT_EQ(CdPartFindCompByUid(bin, &notPart, &u1, &comp), 1);
  EXPECT_EQ(comp, -1);
}

TEST_F(PartHist, AComponentIsFoundByItsLabel) {
  const std::vector<int> assy = Fill(f.part, &JsCdPart::idxAssy, 2, kCdClsComp);
  const int obj = AddObj();
  AddTo(f.part, &JsCdPart::idxAssy, obj);
  const int label[] = {7, 8, 0};
  // Both objects get the label 7, 8, ended by 0, but only assy[1] was filled in as a component,
  // and it is the one expected.
  for (int idx : {obj, assy[1]}) {
    JsObjHandle h = H(idx);
    ASSERT_EQ(OmUpdHandle(&h), 0);
    ASSERT_EQ(OmLblSet(&h, label), 0);
  }
  int out = 0;
  EXPECT_EQ(CdPartCompFindLbl(&p, label, &out), 1);
  EXPECT_EQ(out, assy[1]);
  // This label shares its first number with the stored one, so a match on the start alone would
  // wrongly find it.
  const int other[] = {7, 9, 0};
  EXPECT_EQ(CdPartCompFindLbl(&p, other, &out), 0);
  EXPECT_EQ(out, -1);
}

TEST_F(PartHist, TheDummyFeaturesMemberIsTheHistoryMemberOfItsUid) {
  const std::vector<int> hist = Fill(f.part, &JsCdPart::idxHist, 2);
  SetUid(hist[1], {5, 5, 5});
  const int dummy = AddFtr(kCdFtrKindDummy);
  // The dummy carries the uid of the member it stands for, so the search takes the uid from the
  // dummy's record and looks for it in the history.
  static_cast<JsCdFtr*>(Head(dummy)->record)->uid = JsUid{5, 5, 5};
  JsObjHandle d = H(dummy), out{};
  EXPECT_EQ(CdPartDummyFtrGrpFind(&p, &d, &out), 0);
  EXPECT_EQ(out.idx, hist[1]);
  JsObjHandle plain = H(hist[0]);
  // A feature that is no dummy has no member to find, which is status 0 with index -1, not a
  // failure.
  EXPECT_EQ(CdPartDummyFtrGrpFind(&p, &plain, &out), 0);
  EXPECT_EQ(out.idx, -1);
  JsObjHandle notPart = H(hist[0]);
  EXPECT_EQ(CdPartDummyFtrGrpFind(&notPart, &d, &out), 1);
}

TEST_F(PartHist, HandlesAnswerOnlyANonBlankText) {
  const struct {
    const char* text;
    bool answers;
  } cases[] = {{"  ", false}, {"", false}, {"h1", true}};
  for (const auto& c : cases) {
    int s = -1;
    ASSERT_EQ(OmDocStringCreate(doc, bin, c.text, 0, &s), 0);
    Rec(f.part)->idxHandles = s;
    // The answer is the index of the string object, not a plain yes, and a string that is empty or
    // only blanks gives 0.
    EXPECT_EQ(CdPartHasHandles(f.part), c.answers ? s : 0) << c.text;
  }
  Rec(f.part)->idxHandles = -1;
  EXPECT_EQ(CdPartHasHandles(f.part), 0);
  EXPECT_EQ(CdPartHasHandles(f.box.shell), 0);
}

TEST_F(PartHist, ObjectsOfAClassComeFromTheGroupsTheModeAllows) {
  const int c1 = AddObj(kCdClsComp), a1 = AddObj(kCdClsAlign), c2 = AddObj(kCdClsComp), a2 = AddObj(kCdClsAlign);
  for (int i : {c1, a1}) AddTo(f.part, &JsCdPart::idxAssy, i);
  // The second pair goes into the state's group, which is read after the part's, so the lists
  // below have c1 before c2.
  for (int i : {c2, a2}) AddTo(f.state0, &JsCdPart::idxAssy2, i);
  const struct {
    int cls;
    uint8_t asmMode;
    std::vector<int> want;
  } cases[] = {{kCdClsComp, 0, {c1, c2}},
               {kCdClsComp, 1, {c1, c2}},
               {kCdClsAlign, 0, {a1, a2}},
               {kCdClsAlign, 1, {a1}},
               {kCdClsEdge, 0, {}}};
  for (const auto& c : cases) {
    // With asmMode 1 the align objects of the state's group drop out, leaving a1 alone, while the
    // components still come from both groups.
    Rec(f.part)->asmMode = c.asmMode;
    int n = -1;
    JsObjHandle* arr = nullptr;
    EXPECT_EQ(CdPartAssyObjsByClass(&p, c.cls, &n, &arr), 0) << c.cls;
    std::vector<int> got;
    for (int k = 0; k < n; ++k) got.push_back(arr[k].idx);
    EXPECT_EQ(got, c.want) << c.cls << " " << int(c.asmMode);
    // The array belongs to the caller, so each round frees its own.
    JkMemFree(reinterpret_cast<void**>(&arr));
  }
  // Starts above zero to show that the refused call sets the count to 0 itself.
  int n = 3;
  JsObjHandle* arr = nullptr;
  JsObjHandle notPart = H(c1);
  EXPECT_EQ(CdPartAssyObjsByClass(&notPart, kCdClsComp, &n, &arr), 1);
  EXPECT_EQ(n, 0);
}

TEST_F(PartHist, AnAllocationFailureOfTheClassListLeavesNothing) {
  for (int k = 0; k < 3; ++k) AddTo(f.part, &JsCdPart::idxAssy, AddObj(kCdClsComp));
  // The lambda fixes the part and the class, leaving the count and the array as the two results
  // the walk watches.
  part_shell_test::ListAllocWalk<JsObjHandle>(
      [&](int* n, JsObjHandle** arr) { return CdPartAssyObjsByClass(&p, kCdClsComp, n, arr); }, 3);
}

TEST_F(PartHist, TheAssemblyFeaturesObjectsAreAppended) {
  const int c1 = AddObj(kCdClsComp), c2 = AddObj(kCdClsComp), c3 = AddObj(kCdClsComp);
  // Objects are chosen by the feature index in their record. c2 lies between the two matches
  // without that index, so it must be missing from the list.
  ObjRec(c1)->ftr = 40;
  ObjRec(c3)->ftr = 40;
  for (int i : {c1, c2}) AddTo(f.part, &JsCdPart::idxAssy, i);
  AddTo(f.state0, &JsCdPart::idxAssy2, c3);
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsObjHandle), 4, 4, 0, &list), 0);
  EXPECT_EQ(CdPartInqAsmFtrObj(&p, 40, list), 0);
  std::vector<int> got;
  for (int k = 0; k < list->count; ++k) got.push_back(static_cast<JsObjHandle*>(list->data)[k].idx);
  EXPECT_EQ(got, (std::vector<int>{c1, c3}));
  JkListDel(&list);
  // The elements are now the size of an int, not of a handle. The call has to refuse such a list
  // before it appends, so the count stays 0.
  ASSERT_EQ(JkListMk(2, sizeof(int), 4, 4, 0, &list), 0);
  EXPECT_EQ(CdPartInqAsmFtrObj(&p, 40, list), 1);
  EXPECT_EQ(list->count, 0);
  JkListDel(&list);
}

TEST_F(PartHist, AComponentIsInsertedOnlyWhenExplicitIntoTheGroup) {
  const int other = AddObj(kCdClsComp);
  const int comp = AddObj(kCdClsComp);
  ObjRec(comp)->expl = 1;
  JkErrTestClear();
  // No component group: reported, and done.
  EXPECT_EQ(CdPartInsertComp(&p, comp, -1), 0);
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(Rec(f.part)->idxAssy, -1);
  const std::vector<int> assy = Fill(f.part, &JsCdPart::idxAssy, 2, kCdClsComp);
  // This component does not have expl set, which is enough to refuse it.
  EXPECT_EQ(CdPartInsertComp(&p, other, -1), 1);
  // The place to insert after is not a member of the group, so the call fails and the ring keeps
  // its two members.
  EXPECT_EQ(CdPartInsertComp(&p, comp, other), 1);
  EXPECT_EQ(Members(Rec(f.part)->idxAssy), assy);
  // The last argument is the member to insert after, so comp lands between assy[0] and assy[1].
  EXPECT_EQ(CdPartInsertComp(&p, comp, assy[0]), 0);
  EXPECT_EQ(Members(Rec(f.part)->idxAssy), (std::vector<int>{assy[0], comp, assy[1]}));
}

TEST_F(PartHist, TheNameQueriesCoverBothComponentGroups) {
  JsObjHandle notPart = H(f.box.shell);
  EXPECT_EQ(CdPartAssyObjNameExists(&notPart, "x", 0), 0);
  JsOmName name{};
  EXPECT_EQ(CdPartAssyObjNameUnique(&notPart, &name), 0);
  // Nothing was put in either group, so this 0 means the name was not found; a non-part gives the
  // same answer.
  EXPECT_EQ(CdPartAssyObjNameExists(&p, "x", 0), 0);
}

}  // namespace
