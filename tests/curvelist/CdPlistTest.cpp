// The pick-path list: building the members from picked curves, flattened
// lists and the boundary edges of faces, the member walk, the curves and
// geometry of the members, the refresh of dead members, the key-item drop
// and the upgrade of old records.
#include <cstring>
#include <map>

#include "PlistFixture.h"
#include "DbLogged.h"
#include "block/CdBlock2dFlex.h"
#include "curve/CdCrvRec.h"
#include "common/DbCallbacks.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "display/CdDispAttr.h"
#include "geom/GeomCopy.h"
#include "access/CdObjAttr.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "om/OmUid.h"
#include "input/InputHooks.h"

namespace {

// The boundary edges the tests give each face.
std::map<int, std::vector<int>> gFaceEdges;
// Stands in for the part's face-edge call. The array handed out comes from JkMemAlloc and no
// pointer to it is kept here, so releasing it falls to the caller. A face with no edges answers 0
// with a null array; 1 means the allocation failed.
int FaceEdges(int face, int* count, int** edges) {
  // Indexing the map adds an empty entry for a face no test has set, so an unknown face reads as
  // one without edges.
  const std::vector<int>& e = gFaceEdges[face];
  *count = static_cast<int>(e.size());
  *edges = nullptr;
  if (e.empty()) return 0;
  if (JkMemAlloc(e.size() * sizeof(int), edges) != 0) return 1;
  std::memcpy(*edges, e.data(), e.size() * sizeof(int));
  return 0;
}

// The faces each edge borders in the tests.
std::map<int, std::pair<int, int>> gEdgeFaces;
// Answers -1 for both faces when the edge is not in the map, which callers read as no face on that
// side. The status is 0 either way, so the face numbers alone carry the result.
int EdgeGetFace(JsObjHandle* h, int face[2]) {
  auto it = gEdgeFaces.find(h->idx);
  face[0] = it == gEdgeFaces.end() ? -1 : it->second.first;
  face[1] = it == gEdgeFaces.end() ? -1 : it->second.second;
  return 0;
}

}  // namespace

// Base for the cases that work on whole list objects. It swaps the global call tables for the
// length of one case: SetUp saves them and empties the list's own table, and TearDown puts both
// back, so a function one case installs cannot answer in the next. A case that needs the boundary
// edges or the block references must therefore install that call itself.
class PlistObjTest : public PlistTest {
 protected:
  void SetUp() override {
    PlistTest::SetUp();
    // Both maps are globals that outlive a case, and their keys are object indexes, which can come
    // up again in a later case.
    gFaceEdges.clear();
    gEdgeFaces.clear();
    savedPartCalls = JgDbInpPartCalls;
    savedPlistCalls = JgCdPlistCalls;
    JgCdPlistCalls = JsCdPlistCalls{};  // each case installs the calls it needs
  }
  void TearDown() override {
    JgDbInpPartCalls = savedPartCalls;
    JgCdPlistCalls = savedPlistCalls;
    PlistTest::TearDown();
  }
  JsDbInpPartCalls savedPartCalls{};
  JsCdPlistCalls savedPlistCalls{};
  // The list must exist: the record from List is read without a null check.
  int MemberList(int list) { return List(list)->memberList; }
  // The member objects in ring order.
  std::vector<int> Ring(int list) {
    // The member list object holds just the index of the first member, and the ring is read from
    // there through the document. With no first member (below 1) or a failed read the answer is an
    // empty vector, so a size check in a test catches both. The array from OmDocGrpList is freed
    // here once its content is copied.
    int first = -1;
    JsObjHandle ml{MemberList(list), nullptr, 0};
    EXPECT_EQ(OmBinIdxListGet(input, &ml, 1, &first), 0);
    int n = 0;
    int* members = nullptr;
    if (first < 1 || OmDocGrpList(doc, input, first, &n, &members) != 0) return {};
    std::vector<int> out(members, members + n);
    JkMemFree(&members);
    return out;
  }
};

// The third item repeats the first, so three picks give two members, and they stay in the order of
// their first pick. The ring is checked too, because a duplicate member object could hide behind a
// correct set of curves.
TEST_F(PlistObjTest, ACurvePickedTwiceIsOneMember) {
  const int a = Line(0, 0, 1, 0), b = Line(0, 1, 1, 1);
  const int list = Create({{-2, a}, {-2, b}, {-2, a}});
  ASSERT_GE(list, 1);
  EXPECT_EQ(Members(list), (std::vector<int>{a, b}));
  EXPECT_EQ(Ring(list).size(), 2u);
}

// Two picks are the same member when the whole path matches, not just the last entity. Both items
// end in a, but the second goes through the sketch s. Its count is 3 because the leading -2 is
// counted along with s and a.
TEST_F(PlistObjTest, TheSameEntityUnderAnotherPathIsAMemberOfItsOwn) {
  const int a = Line(0, 0, 1, 0), s = Sketch();
  const int list = Create({{-2, a}, {-2, s, a}});
  JsObjHandle h{list, nullptr, 0};
  JsListObj* paths = nullptr;
  Slot(kCdPlistInputSlot);
  ASSERT_EQ(CdPlistGetPpaths(&h, &paths), 0);
  ASSERT_EQ(paths->count, 2);
  JsCdPlistPath p{};
  JkListGet(paths, 1, &p);
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.ent[1], s);
  JkListDel(&paths);
}

TEST_F(PlistObjTest, CreationFillsTheRecord) {
  const int a = Line(0, 0, 1, 0);
  const int list = Create({{-2, a}}, 5);
  const JsCdPlist* r = List(list);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name, "L");
  EXPECT_EQ(r->parent, -1);
  EXPECT_EQ(r->objIdx, -1);
  EXPECT_EQ(r->keyItem, -1);
  EXPECT_EQ(r->kind, 5);
  EXPECT_EQ(r->planeKind, 0);
  EXPECT_EQ(std::memcmp(&r->plane, &JgIdentMat3, sizeof r->plane), 0);
  EXPECT_EQ(std::memcmp(&r->wireAt, &JgCdPlistAt, sizeof r->wireAt), 0);
  // The copy of the input lives in the input bin.
  JsObjHandle data{r->inputData, nullptr, 0};
  EXPECT_EQ(OmBinObjClass(input, &data), 4);  // an index list
  JsObjHandle h{list, nullptr, 0};
  char tpl[16] = {};
  EXPECT_EQ(CdPlistInqTpl(&h, tpl), 0);
  EXPECT_STREQ(tpl, "Pick");
}

// Forty characters go in and 31 come out; with the closing zero they take 32 bytes. The create
// call is made directly here because the name is what the case varies.
TEST_F(PlistObjTest, ANameIsCutToThirtyOneBytes) {
  const int a = Line(0, 0, 1, 0);
  const int data = Input({{-2, a}});
  Slot(kCdPlistInputSlot);
  int idx = -1;
  ASSERT_EQ(CdPlistCreate("0123456789012345678901234567890123456789", data, 0, &idx), 0);
  EXPECT_STREQ(List(idx)->name, "0123456789012345678901234567890");
}

TEST_F(PlistObjTest, APickedListIsFlattenedAndConsumed) {
  const int a = Line(0, 0, 1, 0), b = Line(0, 1, 1, 1), c = Line(0, 2, 1, 2);
  const int l1 = Create({{-2, a}, {-2, b}});
  // The picked list comes first: its own walk must not lose the item after it.
  const int l2 = Create({{-2, l1}, {-2, c}});
  EXPECT_EQ(Members(l2), (std::vector<int>{a, b, c}));
  EXPECT_EQ(VarByte(l1, 104), kCdPlistConsumed);
  EXPECT_EQ(VarByte(l1, 75), 1);
  EXPECT_EQ(VarByte(l2, 75), 0);
  // A consumed list is not drawn.
  const int e = Ent();
  const int l3 = Create({{-2, e}});
  // Picking l3 into another list is what marks it consumed; the new list itself is not looked at
  // further. The display message to l3 still answers 0, and the untouched draw count shows that it
  // did not reach the member.
  ASSERT_EQ(Create({{-2, l3}}) >= 1, true);
  EXPECT_EQ(Msg(l3, kOmMethodDisp), 0);
  EXPECT_EQ(EntRec(e)->draws, 0);
}

TEST_F(PlistObjTest, BoundaryEdgesComeOnceInAscendingEdgeOrder) {
  JgCdPlistCalls.faceEdges = FaceEdges;
  const int e1 = Ent(), e2 = Ent(), e3 = Ent(), f1 = Ent(), f2 = Ent();
  // The edges of f1 are given out of order and e1 belongs to both faces. The four entries {e3, e1}
  // and {e1, e2} must come out as e1, e2, e3.
  gFaceEdges[f1] = {e3, e1};
  gFaceEdges[f2] = {e1, e2};
  const int list = Create({{-2, f1}, {-2, f2}}, kCdPlistKindFaces);
  ASSERT_GE(list, 1);
  EXPECT_EQ(Members(list), (std::vector<int>{e1, e2, e3}));
}

TEST_F(PlistObjTest, BoundaryEdgesWithoutThePartObjectsFailAndLeaveNoList) {
  const int f = Ent();
  const int data = Input({{-2, f}});
  Slot(kCdPlistInputSlot);
  // Starts at a value that is neither a failure index nor the new list, so the -1 below shows that
  // the failing call wrote it. SetUp left the face-edge call empty, which is what makes the
  // creation fail and log one missing service.
  int idx = 5;
  EXPECT_EQ(CdPlistCreate("L", data, kCdPlistKindFaces, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

TEST_F(PlistObjTest, GetPathWithoutARecordGivesTheCurrentMember) {
  const int a = Line(0, 0, 1, 0), b = Line(0, 1, 1, 1);
  const int list = Create({{-2, a}, {-2, b}});
  const std::vector<int> ring = Ring(list);
  ASSERT_EQ(ring.size(), 2u);
  Slot(0);
  // This flag goes in and comes out. A 1 starts the walk at the first member and is set to 0 by
  // the call, so passing the same variable again moves on to the next member. The position is kept
  // between calls, not in this variable.
  int first = 1;
  JsCdPlistPath p{};
  ASSERT_EQ(CdPlistGetPath(1, MemberList(list), &first, &p), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(p.count, 2);
  EXPECT_EQ(p.ent[1], a);
  // With a null path record the call does not move the walk. It writes the index of the member
  // object last given into the flag variable, here the first of the ring, and the next ordinary
  // call still goes on to b.
  int current = 0;
  EXPECT_EQ(CdPlistGetPath(1, MemberList(list), &current, nullptr), 0);
  EXPECT_EQ(current, ring[0]);
  // The switch put the bin back.
  EXPECT_EQ(doc->activeBin, bin);
  ASSERT_EQ(CdPlistGetPath(1, MemberList(list), &first, &p), 0);
  EXPECT_EQ(p.ent[1], b);
  EXPECT_EQ(CdPlistGetPath(1, MemberList(list), &first, &p), kCdPlistWalkEnd);
}

TEST_F(PlistObjTest, AMemberThatIsNoPathEndsTheWalk) {
  const int a = Line(0, 0, 1, 0), e = Ent();
  const int list = Create({{-2, a}});
  // Put a plain entity into the member ring.
  Slot(kCdPlistInputSlot);
  const int first = Ring(list)[0];
  ASSERT_EQ(OmDocGrpIns(doc, input, first, e, -2), 0);
  JsObjHandle h{list, nullptr, 0};
  JsListObj* paths = nullptr;
  // The call fails but still hands out the paths read so far, so a caller has to delete the list
  // after a failure as well.
  EXPECT_EQ(CdPlistGetPpaths(&h, &paths), 1);
  ASSERT_NE(paths, nullptr);
  EXPECT_EQ(paths->count, 1);  // what came before the refused member
  JkListDel(&paths);
  int f = 1;
  JsCdPlistPath p{};
  ASSERT_EQ(CdPlistGetPath(1, MemberList(list), &f, &p), 0);
  EXPECT_EQ(CdPlistGetPath(1, MemberList(list), &f, &p), 1);
}

TEST_F(PlistObjTest, AMemberLongerThanTwoHundredWordsEndsTheWalk) {
  const int a = Line(0, 0, 1, 0);
  const int list = Create({{-2, a}});
  Slot(kCdPlistInputSlot);
  // The 202 words are the leading -2, 200 times the entity and the closing 0. Without the 0 the
  // path has 201 words, one more than a path record takes.
  std::vector<int32_t> words(202, a);
  words[0] = -2;
  words[201] = 0;
  JsOmAddHead head{};
  head.record = words.data();
  head.reqIdx = -1;
  // The size is in bytes: 202 words make 808.
  head.size = static_cast<int32_t>(words.size() * 4);
  head.classWord = uint32_t(kCdClsPpath);
  int longPath = -1;
  ASSERT_EQ(OmDocObjAdd(doc, input, &head, &longPath), 0);
  ASSERT_EQ(OmDocGrpIns(doc, input, Ring(list)[0], longPath, -2), 0);
  int f = 1;
  JsCdPlistPath p{};
  ASSERT_EQ(CdPlistGetPath(1, MemberList(list), &f, &p), 0);
  // The first member was read normally, so this 1 comes from the long path. It is an error and not
  // kCdPlistWalkEnd, the answer for a walk that ran out of members.
  EXPECT_EQ(CdPlistGetPath(1, MemberList(list), &f, &p), 1);
}

TEST_F(PlistObjTest, APathOfTwoHundredWordsIsGroupedWithoutWritingPastIt) {
  // Two items of 200 words each under the same entity: one member, and the
  // word after the path (which does not exist) is never written.
  const int a = Line(0, 0, 1, 0);
  // The count of 200 includes the leading -2, so 199 entities follow and the last one sits at
  // index 199, the end of a full path.
  std::vector<int> words(200, a);
  words[0] = -2;
  const int list = Create({words, words});
  ASSERT_GE(list, 1);
  JsObjHandle h{list, nullptr, 0};
  JsListObj* paths = nullptr;
  ASSERT_EQ(CdPlistGetPpaths(&h, &paths), 0);
  ASSERT_EQ(paths->count, 1);
  JsCdPlistPath p{};
  JkListGet(paths, 0, &p);
  EXPECT_EQ(p.count, 200);
  EXPECT_EQ(p.ent[199], a);
  JkListDel(&paths);
}

TEST_F(PlistObjTest, FlatteningTwoPathsOfTwoHundredWordsKeepsBoth) {
  // Grouped together, the first path's terminator would fall on the second
  // path's count.
  const int a = Line(0, 0, 1, 0), b = Line(0, 1, 1, 1);
  std::vector<int> wa(200, a), wb(200, b);
  wa[0] = wb[0] = -2;
  // Both paths are full length but hold different entities, so neither may be merged into the
  // other. Picking l1 into l2 then makes the flattening carry two full paths at once.
  const int l1 = Create({wa, wb});
  const int l2 = Create({{-2, l1}});
  EXPECT_EQ(Members(l2), (std::vector<int>{a, b}));
}

TEST_F(PlistObjTest, WrongClassIsReported) {
  const int a = Line(0, 0, 1, 0);
  JsObjHandle h{a, nullptr, 0};
  JsListObj* list = nullptr;
  // A value the call would not give for a refused object, so finding 9 afterwards shows that the
  // output was left alone.
  int kind = 9;
  char tpl[16];
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  EXPECT_EQ(CdPlistGetPpaths(&h, &list), 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(CdPlistGetCrv(&h, 0, &list), 1);
  EXPECT_EQ(CdPlistGetGeom(&h, 0, &list), 1);
  EXPECT_EQ(CdPlistGetPlane(&h, &kind), 1);
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(CdPlistInqTpl(&h, tpl), 1);
  EXPECT_EQ(CdPlistNetDel(&h), 1);
  EXPECT_EQ(CdPlistMsgIdx(a, &m), 1);
  // These answer 0 without a report.
  JkErrTestClear();
  EXPECT_EQ(CdPlistHasAdjFaces(&h), 0);
  EXPECT_EQ(CdPlistRedraw(&h), 0);
  EXPECT_EQ(CdPlistUpdt(&h), 0);
  EXPECT_EQ(CdPlistRedisp(&h), 0);
  EXPECT_EQ(CdPlistRefresh(&h), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(PlistObjTest, InqTplWithoutInputDataIsOne) {
  const int a = Line(0, 0, 1, 0);
  const int list = Create({{-2, a}});
  List(list)->inputData = -1;
  JsObjHandle h{list, nullptr, 0};
  // Filled beforehand so that the empty string below proves the buffer is cleared even though the
  // call answers 1.
  char tpl[16] = "x";
  EXPECT_EQ(CdPlistInqTpl(&h, tpl), 1);
  EXPECT_STREQ(tpl, "");
}

TEST_F(PlistObjTest, GetPlaneSignExtendsTheKind) {
  const int a = Line(0, 0, 1, 0);
  const int list = Create({{-2, a}});
  JsObjHandle h{list, nullptr, 0};
  int kind = 0;
  ASSERT_EQ(CdPlistGetPlane(&h, &kind), 0);
  EXPECT_EQ(kind, 0);
  // A negative kind must come back as the same number; widening the field without its sign would
  // give a positive one.
  List(list)->planeKind = -3;
  ASSERT_EQ(CdPlistGetPlane(&h, &kind), 0);
  EXPECT_EQ(kind, -3);
}

// One pair of faces for the edge under test and the answer expected from the list. A face of -1
// means there is none on that side.
struct AdjCase {
  int face0, face1;
  int answer;
};

class PlistAdjTest : public PlistObjTest, public ::testing::WithParamInterface<AdjCase> {
 protected:
  // An object of the edge class (46) in the input bin.
  int Edge() { return Plain(46); }
};

TEST_P(PlistAdjTest, AdjacentFacesNeedTwoDifferentPositiveFaces) {
  const AdjCase c = GetParam();
  JgDbInpPartCalls.edgeGetFace = EdgeGetFace;
  // The entity that is not an edge goes first, so an answer of 1 also shows that the search goes
  // on past a member with no faces.
  const int other = Ent(), edge = Edge();
  gEdgeFaces[edge] = {c.face0, c.face1};
  const int list = Create({{-2, other}, {-2, edge}});
  JsObjHandle h{list, nullptr, 0};
  EXPECT_EQ(CdPlistHasAdjFaces(&h), c.answer);
}

// Faces 3 and 4 differ and are both positive, so they answer 1. The same face on both sides gives
// 0, and so does a missing face on either side; both sides are tried because a check of one would
// pass half of them.
INSTANTIATE_TEST_SUITE_P(Faces, PlistAdjTest,
                         ::testing::Values(AdjCase{3, 4, 1}, AdjCase{3, 3, 0}, AdjCase{-1, 4, 0}, AdjCase{3, -1, 0}));

TEST_F(PlistObjTest, AdjacentFacesWithoutThePartObjectsAreNone) {
  const int e = Ent();
  const int list = Create({{-2, e}});
  JsObjHandle h{list, nullptr, 0};
  EXPECT_EQ(CdPlistHasAdjFaces(&h), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);  // no edge asked about
}

TEST_F(PlistObjTest, RedispDropsADeletedMemberAndCountsTheRefresh) {
  const int a = Line(0, 0, 1, 0), b = Line(0, 1, 1, 1);
  const int list = Create({{-2, a}, {-2, b}});
  const int before = List(list)->modCount;
  JsObjHandle ah{a, nullptr, 0};
  // Deletes the picked line but not the path object that names it, so the ring still has two
  // members until the refresh finds that one of them leads nowhere.
  ASSERT_EQ(OmDocObjDel(doc, input, &ah), 0);
  JsObjHandle h{list, nullptr, 0};
  Slot(kCdPlistInputSlot);
  ASSERT_EQ(CdPlistRedisp(&h), 0);
  EXPECT_EQ(List(list)->modCount, before + 1);
  EXPECT_EQ(Members(list), (std::vector<int>{b}));
  EXPECT_EQ(Ring(list).size(), 1u);
  // Nothing is left to drop this time, yet the count goes up again: it counts refreshes, not
  // removed members.
  ASSERT_EQ(CdPlistRefresh(&h), 0);
  EXPECT_EQ(List(list)->modCount, before + 2);
}

TEST_F(PlistObjTest, RefreshOutsideTheInputBinDoesNothing) {
  const int a = Line(0, 0, 1, 0);
  const int list = Create({{-2, a}});
  const int before = List(list)->modCount;
  JsObjHandle h{list, nullptr, 0};
  // Makes another bin than the input bin active. The refresh then answers 0 as it does on success,
  // so the unchanged count is the sign that it did nothing.
  Slot(0);
  EXPECT_EQ(CdPlistRefresh(&h), 0);
  EXPECT_EQ(List(list)->modCount, before);
}

TEST_F(PlistObjTest, RedrawDrawsEveryMember) {
  const int e1 = Ent(), e2 = Ent();
  const int list = Create({{-2, e1}, {-2, e2}});
  JsObjHandle h{list, nullptr, 0};
  Slot(kCdPlistInputSlot);
  EXPECT_EQ(CdPlistRedraw(&h), 0);
  EXPECT_EQ(EntRec(e1)->draws, 1);
  EXPECT_EQ(EntRec(e2)->draws, 1);
  // The same call outside the input bin also answers 0, so the draw count staying at 1 is what
  // tells the two apart.
  Slot(0);
  EXPECT_EQ(CdPlistRedraw(&h), 0);
  EXPECT_EQ(EntRec(e1)->draws, 1);
}

TEST_F(PlistObjTest, MsgReachesEveryMemberOnlyInTheInputBin) {
  const int e1 = Ent(), e2 = Ent();
  const int list = Create({{-2, e1}, {-2, e2}});
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodPick);
  Slot(kCdPlistInputSlot);
  EXPECT_EQ(CdPlistMsgIdx(list, &m), 0);
  EXPECT_EQ(EntRec(e1)->picks, 1);
  EXPECT_EQ(EntRec(e2)->picks, 1);
  // A negative answer stops the walk.
  plist_test::gPickAnswer = -1;
  // The negative answer comes from e1, so e1 goes to 2 picks while e2 stays at 1. It ends the walk
  // without becoming the result, which is still 0.
  EXPECT_EQ(CdPlistMsgIdx(list, &m), 0);
  EXPECT_EQ(EntRec(e1)->picks, 2);
  EXPECT_EQ(EntRec(e2)->picks, 1);
  Slot(0);
  JsObjHandle h{list, nullptr, 0};
  EXPECT_EQ(CdPlistMsg(&h, &m), 0);
  EXPECT_EQ(EntRec(e1)->picks, 2);
}

// The curves of sketch members: variable 104 of the sketch by feature
// version, and the mode they are asked in (mode 1 places them by the
// display's matrix, mode 0 does not; mode 2 as well without a target).
struct CrvCase {
  int version;
  // Nonzero keeps the sketch's curves out from version 700 on; at 699 they are still given.
  uint8_t var104;
  int mode;
  int count;  // curves given
  double y;   // the start point's y when one is given
};

class PlistCrvTest : public PlistObjTest, public ::testing::WithParamInterface<CrvCase> {};

TEST_P(PlistCrvTest, SketchCurvesFollowTheSketchByVersion) {
  const CrvCase c = GetParam();
  const int s = Sketch(), a = Line(0, 0, 1, 0);
  JsObjHandle sk{s, nullptr, 0};
  Slot(kCdPlistInputSlot);
  ASSERT_EQ(CdObjVarSet(&sk, 104, &c.var104), 0);
  const int list = Create({{-2, s, a}});
  JgFtrVersion = c.version;
  // The copy starts as the identity, so its ident flag is cleared along with setting the shift.
  // The matrix moves y by 5, which takes the line's start from y 0 to y 5 wherever the placement
  // applies.
  JsMat3 shift = JgIdentMat3;
  shift.ident = 0;
  shift.m[1][3] = 5.0;
  diMatSetAct(&shift);
  JsObjHandle h{list, nullptr, 0};
  JsListObj* out = nullptr;
  ASSERT_EQ(CdPlistGetCrv(&h, c.mode, &out), 0);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->count, c.count);
  if (c.count == 1) {
    JsCdCrvRec r{};
    JkListGet(out, 0, &r);
    EXPECT_EQ(r.object, a);
    ASSERT_NE(r.curve, nullptr);
    EXPECT_NEAR(r.curve->cps[1], c.y, 1e-12);
    // The curve hangs on the record by pointer, and the case frees it before deleting the list
    // that holds the record.
    JkCrvFree(&r.curve);
  }
  JkListDel(&out);
  diMatZero();
}

// The pairs around 700 mark the change. At 699 a sketch with variable 104 set still gives its
// curve, at y 0 in mode 0 and at y 5 in mode 1; at 700 it gives none. With the variable at zero,
// version 700 gives y 5 even in mode 0.
INSTANTIATE_TEST_SUITE_P(Versions, PlistCrvTest,
                         ::testing::Values(CrvCase{700, 1, 1, 0, 0.0}, CrvCase{699, 1, 0, 1, 0.0},
                                           CrvCase{699, 1, 1, 1, 5.0}, CrvCase{700, 0, 0, 1, 5.0},
                                           CrvCase{2000, 0, 1, 1, 5.0}));

TEST_F(PlistObjTest, GeometryOfSketchCurvesIsReadAtEveryVersion) {
  const int s = Sketch(), a = Line(0, 0, 1, 0), b = Line(0, 1, 1, 1);
  JsObjHandle sk{s, nullptr, 0};
  Slot(kCdPlistInputSlot);
  const uint8_t one = 1;
  ASSERT_EQ(CdObjVarSet(&sk, 104, &one), 0);
  // Line a lies at y 0 and b at y 1, so the start point read below tells which of the two came
  // through. It is b: the sketch's variable 104 keeps a out even at version 600, where the curve
  // call would still go by the version.
  const int list = Create({{-2, s, a}, {-2, b}});
  JgFtrVersion = 600;
  JsObjHandle h{list, nullptr, 0};
  JsListObj* out = nullptr;
  ASSERT_EQ(CdPlistGetGeom(&h, 0, &out), 0);
  ASSERT_EQ(out->count, 1);
  JsGeomEnt g{};
  JkListGet(out, 0, &g);
  ASSERT_NE(g.crv, nullptr);
  EXPECT_NEAR(g.crv->cps[1], 1.0, 1e-12);
  JkCrvFree(&g.crv);
  JkListDel(&out);
}

TEST_F(PlistObjTest, CurvesThroughBlockPathsAskTheBlockReferences) {
  const int a = Line(0, 0, 1, 0), e1 = Ent(), e2 = Ent();
  const int list = Create({{-2, e1, e2, a}});
  JsObjHandle h{list, nullptr, 0};
  // Any pointer that is not null will do; it is never followed. It lets the check below show that
  // the failing call sets the output to null.
  JsListObj* out = reinterpret_cast<JsListObj*>(&h);
  // Before the blocks are started the path cannot be read.
  const auto saved = JgCdPlistCalls.blkRefCrvEncodeUid;
  JgCdPlistCalls.blkRefCrvEncodeUid = nullptr;
  EXPECT_EQ(CdPlistGetCrv(&h, 0, &out), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  // With them: no block reference on the way, so the curve keeps its entity.
  JgCdPlistCalls.blkRefCrvEncodeUid = CdBlkRefCrvEncodeUid;
  ASSERT_EQ(CdPlistGetCrv(&h, 0, &out), 0);
  ASSERT_EQ(out->count, 1);
  JsCdCrvRec r{};
  JkListGet(out, 0, &r);
  EXPECT_EQ(r.object, a);
  JkCrvFree(&r.curve);
  JkListDel(&out);
  JgCdPlistCalls.blkRefCrvEncodeUid = saved;
}

// Runs the drop in three states: no key item, one held, and none again. The stored index has to go
// back to -1 with the deletion, since a second call would otherwise act on an object that is gone.
TEST_F(PlistObjTest, NetDelClearsTheIndexItDeleted) {
  const int a = Line(0, 0, 1, 0), e = Ent();
  const int list = Create({{-2, a}});
  JsObjHandle h{list, nullptr, 0};
  EXPECT_EQ(CdPlistNetDel(&h), 0);  // none held
  List(list)->keyItem = e;
  ASSERT_EQ(CdPlistNetDel(&h), 0);
  EXPECT_EQ(List(list)->keyItem, -1);
  EXPECT_EQ(EntRec(e), nullptr);
  EXPECT_EQ(CdPlistNetDel(&h), 0);
}

TEST_F(PlistObjTest, StoredSizesByRevision) {
  // The place in the table is the revision. Revisions 4 and 5 share 192 bytes but keep the id at
  // different offsets, so the size of a record does not tell its revision.
  const int sizes[] = {48, 160, 168, 176, 192, 192, 208};
  for (int rev = 0; rev <= 6; ++rev) EXPECT_EQ(CdPlistStoredSize(rev), sizes[rev]) << rev;
  const int a = Line(0, 0, 1, 0);
  const int list = Create({{-2, a}});
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsgIdx(doc, input, list, &m), 0);
  // The size comes back in the method field of the message, over the method number that was sent.
  EXPECT_EQ(m.method, 208u);
}

// Builds records of older revisions byte by byte and checks where the upgrade puts each part.
// Offsets are used instead of a struct because the old layouts differ from the present one.
class PlistReviseTest : public PlistTest {
 protected:
  // An object of the given revision holding the bytes, in the input bin.
  JsOmObj* Old(int rev, std::vector<uint8_t> bytes) {
    JsOmAddHead head{};
    head.record = bytes.data();
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(bytes.size());
    head.classWord = OmClassWord(kCdPlistClass, static_cast<uint8_t>(rev));
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(OmDocObjAdd(doc, input, &head, &h), 0);
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return h.obj;
  }
  // Copies through memcpy because a byte buffer promises neither the alignment nor the type an int
  // access would need.
  static void Put(std::vector<uint8_t>& b, int at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }
  static int32_t Word(const JsOmObj* o, int at) {
    int32_t v = 0;
    std::memcpy(&v, static_cast<const uint8_t*>(o->record) + at, 4);
    return v;
  }
  static const uint8_t* Bytes(const JsOmObj* o) { return static_cast<const uint8_t*>(o->record); }
};

TEST_F(PlistReviseTest, RevisionZeroGetsAFreshIdTheIdentityAndTheColour) {
  Slot(kCdPlistInputSlot);
  std::vector<uint8_t> b(48, 0);
  std::memcpy(b.data(), "old", 4);
  // Revision 0 holds the name in bytes 0 to 31, then three indexes at 32, 36 and 40 and four
  // single bytes from 44. Each gets its own value, so a swapped pair would show.
  Put(b, 32, 11);
  Put(b, 36, 12);
  Put(b, 40, 13);
  b[44] = 4;
  b[45] = 5;
  b[46] = 2;
  b[47] = 7;
  JsOmObj* o = Old(0, b);
  ASSERT_EQ(CdPlistRevise(0, o), 0);
  EXPECT_EQ(o->revision, kCdPlistRevision);
  EXPECT_EQ(o->size, kCdPlistSize);
  const auto* r = static_cast<const JsCdPlist*>(o->record);
  EXPECT_STREQ(r->name, "old");
  EXPECT_EQ(r->parent, 11);
  EXPECT_EQ(r->inputData, 12);
  EXPECT_EQ(r->memberList, 13);
  EXPECT_EQ(r->layer, 4);
  EXPECT_EQ(r->layerByte, 5);
  EXPECT_EQ(r->kind, 2);
  EXPECT_EQ(r->var17, 7);
  EXPECT_EQ(r->planeKind, 0);
  EXPECT_EQ(r->objIdx, -1);
  EXPECT_EQ(r->keyItem, -1);
  // The old record has no id, so one must be made; all zeros would mean that none was.
  EXPECT_GE(r->uid.seq, 0);
  EXPECT_FALSE(r->uid.id0 == 0 && r->uid.id1 == 0 && r->uid.seq == 0);
  EXPECT_EQ(std::memcmp(&r->plane, &JgIdentMat3, sizeof r->plane), 0);
  EXPECT_EQ(std::memcmp(&r->wireAt, &JgCdPlistAt, sizeof r->wireAt), 0);
}

TEST_F(PlistReviseTest, RevisionTwoMovesTheIdAndTheTail) {
  Slot(kCdPlistInputSlot);
  std::vector<uint8_t> b(168, 0);
  Put(b, 136, 21);
  Put(b, 140, 22);
  Put(b, 144, 23);
  Put(b, 148, 0x1111);  // the id
  Put(b, 152, 0x2222);
  Put(b, 156, 9);  // its serial number
  // The 20 bytes from 148 to 167 move up by 8, to 156 to 175. The two ranges overlap in 156 to
  // 167, so a copy in the wrong direction would overwrite words before they are moved; the
  // distinct values make that visible.
  for (int k = 0; k < 8; ++k) b[160 + k] = static_cast<uint8_t>(30 + k);
  b[32] = 0;  // the plane matrix, kept
  double d = 2.5;
  std::memcpy(b.data() + 40, &d, 8);
  JsOmObj* o = Old(2, b);
  ASSERT_EQ(CdPlistRevise(0, o), 0);
  const auto* r = static_cast<const JsCdPlist*>(o->record);
  EXPECT_EQ(r->parent, 21);
  EXPECT_EQ(r->memberList, 23);
  EXPECT_EQ(Word(o, 156), 0x1111);
  EXPECT_EQ(Word(o, 160), 0x2222);
  EXPECT_EQ(Word(o, 164), 9);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Bytes(o)[168 + k], 30 + k) << k;
  EXPECT_EQ(r->plane.m[0][0], 2.5);
  EXPECT_EQ(r->objIdx, -1);
  EXPECT_EQ(r->keyItem, -1);
  EXPECT_EQ(std::memcmp(&r->wireAt, &JgCdPlistAt, sizeof r->wireAt), 0);
}

TEST_F(PlistReviseTest, RevisionFourMovesFromItsOwnOffsets) {
  Slot(kCdPlistInputSlot);
  // Filled with a value that is not zero, so the check of bytes 176 to 191 shows they were cleared
  // and not just left over. In this revision the id starts at 152, so the block moves by 4 and not
  // by 8.
  std::vector<uint8_t> b(192, 0xee);
  Put(b, 152, 0x3333);
  Put(b, 156, 0x4444);
  Put(b, 160, 5);
  for (int k = 0; k < 8; ++k) b[164 + k] = static_cast<uint8_t>(40 + k);
  JsOmObj* o = Old(4, b);
  ASSERT_EQ(CdPlistRevise(0, o), 0);
  EXPECT_EQ(Word(o, 156), 0x3333);
  EXPECT_EQ(Word(o, 160), 0x4444);
  EXPECT_EQ(Word(o, 164), 5);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Bytes(o)[168 + k], 40 + k) << k;
  for (int k = 176; k < 192; ++k) EXPECT_EQ(Bytes(o)[k], 0) << k;
  EXPECT_EQ(Word(o, 192), -1);
}

TEST_F(PlistReviseTest, RevisionFiveKeepsItsBytesButTheChain) {
  Slot(kCdPlistInputSlot);
  std::vector<uint8_t> b(192, 0);
  // Each byte holds its own offset, so any shift or clearing within the 192 bytes fails the
  // comparison.
  for (int k = 0; k < 192; ++k) b[k] = static_cast<uint8_t>(k);
  JsOmObj* o = Old(5, b);
  ASSERT_EQ(CdPlistRevise(0, o), 0);
  EXPECT_EQ(std::memcmp(o->record, b.data(), 192), 0);
  EXPECT_EQ(Word(o, 192), -1);
}

TEST_F(PlistObjTest, AFailedAllocationLeavesNoList) {
  const int a = Line(0, 0, 1, 0), b = Line(0, 1, 1, 1);
  const int data = Input({{-2, a}, {-2, b}});
  Slot(kCdPlistInputSlot);
  bool failed = false;
  // Makes the first allocation fail, then the second and so on, until a creation gets through with
  // none failing. Each failing round must give -1 and leave as many lists as before. The same
  // input list serves all rounds, so the final success also shows that the failures left it
  // usable.
  for (long n = 1; n < 400; ++n) {
    const int lists = [&] {
      int c = 0;
      // Counts lists by class over the indexes 1 to 199; a list with a higher index would not be
      // seen.
      for (int i = 1; i < 200; ++i) {
        JsObjHandle h{i, nullptr, 0};
        if (OmBinObjClass(input, &h) == kCdPlistClass) ++c;
      }
      return c;
    }();
    JkMemTestFailAt(n);
    int idx = -1;
    const int st = CdPlistCreate("L", data, 0, &idx);
    // Switched off before anything else runs, so that the checks do not meet the planned failure
    // themselves.
    JkMemTestFailAt(0);
    // Selects the slot again so that the counting and the next round do not depend on the bin the
    // call left active.
    Slot(kCdPlistInputSlot);
    int after = 0;
    for (int i = 1; i < 200; ++i) {
      JsObjHandle h{i, nullptr, 0};
      if (OmBinObjClass(input, &h) == kCdPlistClass) ++after;
    }
    if (st == 0) {
      EXPECT_EQ(after, lists + 1) << n;
      EXPECT_EQ(Members(idx), (std::vector<int>{a, b})) << n;
      break;
    }
    failed = true;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(after, lists) << n;
  }
  // Without at least one failing round the loop would have tested nothing but a normal creation.
  EXPECT_TRUE(failed);
}

TEST_F(PlistObjTest, ALabelMemberGivesItsWordsWithoutTheTerminator) {
  const int a = Line(0, 0, 1, 0), b = Line(0, 1, 1, 1);
  const int list = Create({{-2, a}});
  JsObjHandle lbl{Plain(78), nullptr, 0};
  // The label ends in a 0 that marks its end and is no entity, so the walk must give b as the last
  // word.
  const int label[] = {-2, b, 0};
  ASSERT_EQ(OmLblSet(&lbl, label), 0);
  ASSERT_EQ(OmDocGrpIns(doc, input, Ring(list)[0], lbl.idx, -2), 0);
  EXPECT_EQ(Members(list), (std::vector<int>{a, b}));
}

// A sketch's curve is drawn by the list while the sketch shows, or while it
// is blanked (mode 255) and takes part (variable 104 zero).
struct OwnerCase {
  uint8_t mode;
  uint8_t var104;
  int draws;
};

class PlistOwnerDrawTest : public PlistObjTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(PlistOwnerDrawTest, ASketchMemberFollowsItsSketch) {
  const OwnerCase c = GetParam();
  const int s = Sketch(), e = Ent();
  const int list = Create({{-2, s, e}});
  Slot(kCdPlistInputSlot);
  JsObjHandle sk{s, nullptr, 0};
  ASSERT_EQ(CdObjVarSet(&sk, 104, &c.var104), 0);
  ASSERT_EQ(CdObjSetMode(&sk, c.mode), 0);
  ASSERT_EQ(Msg(list, kOmMethodDisp), 0);
  EXPECT_EQ(EntRec(e)->draws, c.draws);
  // The member's own mode stays 0 in all cases: whether it is drawn is decided from the sketch,
  // and the sketch's mode is not written to the member.
  EXPECT_EQ(EntRec(e)->mode, 0);
}

// In mode 0 the sketch shows and variable 104 does not matter. In mode 255 the variable decides: 0
// draws, 1 does not. Mode 254 draws nothing even with the variable at 0, so 255 is matched exactly
// and not as a range.
INSTANTIATE_TEST_SUITE_P(Modes, PlistOwnerDrawTest,
                         ::testing::Values(OwnerCase{0, 1, 1}, OwnerCase{255, 0, 1}, OwnerCase{255, 1, 0},
                                           OwnerCase{254, 0, 0}));
