// Unsharing surfaces and edge curves between shells, and the fatal check's
// repair of a surface two shells share.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TtBuild.h"
#include "core/JkList.h"
#include "query/LocGeomCnt.h"
#include "query/ShlUnshare.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"
#include "ttcheck/FatalErrChk.h"

using namespace tttest;

namespace {

// Faces of the plane z = 0 ((u, v) -> (u, v, 0) over [0, 20] x [0, 1]), each
// the unit square at u = x0 in a shell of its own or of an earlier face, all
// on the surface record of the first (use count = their number). The
// records the later faces were made with are left unused (count 0).
struct PlaneFaces {
  JsApplTopTable* tt;
  Builder b;
  int surf = -1;
  std::vector<JsXRef2> faces;
  std::vector<int> loops;
  explicit PlaneFaces(JsApplTopTable* t) : tt(t), b(t) {}

  // A face at u = x0 in shell (-1: a new shell).
  int Add(double x0, int shell = -1) {
    const double box[6] = {x0, x0 + 1, 0, 1, 0, 0};
    if (shell < 0) shell = b.Shell(1, box);
    int own = -1;
    const int f = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 20, 0, 1), MakeLabel(1, 1, 0), box, &own);
    const JsPoint2 sq[4] = {{x0, 0}, {x0 + 1, 0}, {x0 + 1, 1}, {x0, 1}};
    loops.push_back(b.Loop(shell, f, sq, 4));
    faces.push_back({shell, f});
    if (surf < 0) {
      surf = own;
    } else {
      At<JsLocGeomDat>(tt->list_geom, own)->cnt = 0;
      Face(static_cast<int>(faces.size()) - 1)->surf = surf;
      At<JsLocGeomDat>(tt->list_geom, surf)->cnt = static_cast<int>(faces.size());
    }
    return static_cast<int>(faces.size()) - 1;
  }
  JsFace* Face(int i) {
    JsFace* fc = nullptr;
    EXPECT_EQ(JkFaceGet(tt, faces[i].a, faces[i].b, nullptr, &fc), 0);
    return fc;
  }
  const JsNurbSurf* Surface(int rec) {
    return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, rec)->geom_ent.blk);
  }
  // The edge of pre-edge p of face i's loop.
  int EdgeOf(int i, int p) { return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loops[i])->list_uvcv, p)->edg_indx; }
};

// The codes the fatal check reports.
std::vector<int> gCodes;

JsListObj* ShellList(std::vector<int> shells) {
  JsListObj* l = nullptr;
  EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  for (int s : shells) EXPECT_EQ(JkListSet(l, l->count, &s), 0);
  return l;
}

}  // namespace

class ShlUnshareTest : public TableTest {};

TEST_F(ShlUnshareTest, OneShellKeepsItsSharedSurfaceAcrossShells) {
  PlaneFaces p(t.get());
  p.Add(0);
  p.Add(2, p.faces[0].a);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkShlsUnsharSfs(t.get(), nullptr, nullptr, 0, 1), 0);
  EXPECT_EQ(p.Face(0)->surf, p.surf);
  EXPECT_EQ(p.Face(1)->surf, p.surf);
  EXPECT_EQ(JkLocGeomCntGet(p.surf, t.get()), 2);
  EXPECT_EQ(p.Face(0)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(ShlUnshareTest, EachOfTwoShellsGetsItsPartOfTheSurface) {
  PlaneFaces p(t.get());
  p.Add(0);
  p.Add(2);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  const int records = JkTtCount(t->list_geom);
  EXPECT_EQ(JkShlsUnsharSfs(t.get(), nullptr, nullptr, 0, 1), 0);
  const int first = p.Face(0)->surf;
  EXPECT_EQ(first, records);  // a new record
  EXPECT_EQ(JkLocGeomCntGet(first, t.get()), 1);
  EXPECT_EQ(p.Face(0)->mod, JK_TT_MODIFIED);
  EXPECT_DOUBLE_EQ(p.Surface(first)->uk.t0, 0.0);
  EXPECT_DOUBLE_EQ(p.Surface(first)->uk.t1, 1.0);
  // The second keeps the record, now holding its own part.
  EXPECT_EQ(p.Face(1)->surf, p.surf);
  EXPECT_EQ(JkLocGeomCntGet(p.surf, t.get()), 1);
  EXPECT_DOUBLE_EQ(p.Surface(p.surf)->uk.t0, 2.0);
  EXPECT_DOUBLE_EQ(p.Surface(p.surf)->uk.t1, 3.0);
}

// Which faces keep the record they share and what their records hold, by
// the shells asked for, the two switches and the faces' places.
struct UnshareCase {
  const char* name;
  std::vector<std::pair<double, int>> faces;  // each face's x0 and the earlier face whose shell it joins (-1: none)
  std::vector<int> listed;                    // the faces whose shells are listed; empty: no list (every shell)
  int modifiedOnly;                           // the switches of the call
  int acrossShells;
  std::vector<int> modified;                     // the faces marked MODIFIED before the call (the others UN_MODIFIED)
  std::vector<int> record;                       // per face: 0 the shared record, n > 0 the n-th other record
  std::vector<int> count;                        // per face: the use count of its record
  std::vector<std::pair<double, double>> range;  // per face: the u range of its record's surface
};

class ShlUnshareCases : public TableTest, public ::testing::WithParamInterface<UnshareCase> {};

TEST_P(ShlUnshareCases, FacesEndOnTheRecordsTheirShellsAndSwitchesGive) {
  const UnshareCase& c = GetParam();
  PlaneFaces p(t.get());
  for (const auto& [x0, with] : c.faces) p.Add(x0, with < 0 ? -1 : p.faces[with].a);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  for (int f : c.modified) p.Face(f)->mod = JK_TT_MODIFIED;
  std::vector<int> shells;
  for (int f : c.listed) shells.push_back(p.faces[f].a);
  JsListObj* list = shells.empty() ? nullptr : ShellList(shells);
  EXPECT_EQ(JkShlsUnsharSfs(t.get(), list, nullptr, c.modifiedOnly, c.acrossShells), 0);
  JkListDel(&list);
  const int n = static_cast<int>(c.faces.size());
  for (int i = 0; i < n; ++i) {
    const int rec = p.Face(i)->surf;
    EXPECT_EQ(rec == p.surf, c.record[i] == 0) << "face " << i;
    for (int j = 0; j < i; ++j) EXPECT_EQ(rec == p.Face(j)->surf, c.record[i] == c.record[j]) << i << " " << j;
    EXPECT_EQ(JkLocGeomCntGet(rec, t.get()), c.count[i]) << "face " << i;
    EXPECT_DOUBLE_EQ(p.Surface(rec)->uk.t0, c.range[i].first) << "face " << i;
    EXPECT_DOUBLE_EQ(p.Surface(rec)->uk.t1, c.range[i].second) << "face " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ShlUnshare, ShlUnshareCases,
    ::testing::Values(
        UnshareCase{"UnmodifiedFacesKeepTheirRecordWithTheFlag",
                    {{0, -1}, {2, -1}},
                    {},
                    1,
                    1,
                    {},
                    {0, 0},
                    {2, 2},
                    {{0, 20}, {0, 20}}},
        UnshareCase{
            "AModifiedFaceUnsharesWithTheFlag", {{0, -1}, {2, -1}}, {}, 1, 1, {1}, {1, 0}, {1, 1}, {{0, 1}, {2, 3}}},
        UnshareCase{"AnUnlistedUserKeepsTheRecordAlone",
                    {{0, -1}, {2, -1}, {4, -1}},
                    {0, 1},
                    0,
                    1,
                    {},
                    {1, 2, 0},
                    {1, 1, 1},
                    {{0, 1}, {2, 3}, {0, 20}}},
        UnshareCase{"FarApartFacesOfOneShellGetSeparateParts",
                    {{0, -1}, {18, 0}},
                    {},
                    0,
                    0,
                    {},
                    {1, 0},
                    {1, 1},
                    {{0, 1}, {18, 19}}},
        UnshareCase{"CloseFacesOfOneShellStayOneCluster",
                    {{0, -1}, {1.5, 0}},
                    {},
                    0,
                    0,
                    {},
                    {0, 0},
                    {2, 2},
                    {{0, 2.5}, {0, 2.5}}}),
    [](const ::testing::TestParamInfo<UnshareCase>& info) { return std::string(info.param.name); });

TEST_F(ShlUnshareTest, SeamsBetweenRecordsBecomeStandard) {
  PlaneFaces p(t.get());
  p.Add(0);
  p.Add(2);
  // Edge of face 0's first pre-edge claimed a seam with face 1; edge of its
  // third one a seam within face 0.
  const int across = p.EdgeOf(0, 0), within = p.EdgeOf(0, 2);
  At<JsEdge>(t->tbl_edge, across)->type = JK_EDG_SEAM;
  AppendRef(At<JsEdge>(t->tbl_edge, across)->list_img, {p.loops[1], 0});
  At<JsEdge>(t->tbl_edge, within)->type = JK_EDG_SEAM;
  AppendRef(At<JsEdge>(t->tbl_edge, within)->list_img, {p.loops[0], 0});
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkShlsUnsharSfs(t.get(), nullptr, nullptr, 0, 1), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, across)->type, JK_EDG_STD);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, within)->type, JK_EDG_SEAM);
}

TEST_F(ShlUnshareTest, ACurveOfTwoShellsIsSplitAndItsCountKeepsOtherUsers) {
  PlaneFaces p(t.get());
  p.Add(0);
  p.Add(2);
  p.Add(4);
  // One curve record under an edge of each face.
  const int e[3] = {p.EdgeOf(0, 0), p.EdgeOf(1, 0), p.EdgeOf(2, 0)};
  const int crv = At<JsEdge>(t->tbl_edge, e[0])->geom_idx;
  for (int i = 1; i < 3; ++i) {
    At<JsLocGeomDat>(t->list_geom, At<JsEdge>(t->tbl_edge, e[i])->geom_idx)->cnt = 0;
    At<JsEdge>(t->tbl_edge, e[i])->geom_idx = crv;
  }
  At<JsLocGeomDat>(t->list_geom, crv)->cnt = 3;
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  JsListObj* shells = ShellList({p.faces[0].a, p.faces[1].a});
  // The surface step is left out: the curves are unshared all the same.
  EXPECT_EQ(JkShlsUnsharSfs(t.get(), shells, nullptr, 1, 1), 0);
  JkListDel(&shells);
  const int moved = At<JsEdge>(t->tbl_edge, e[0])->geom_idx;
  EXPECT_NE(moved, crv);
  EXPECT_EQ(JkLocGeomCntGet(moved, t.get()), 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e[0])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e[1])->geom_idx, crv);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e[1])->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e[2])->geom_idx, crv);
  // The last group's edge and the unlisted one still use the old record.
  EXPECT_EQ(JkLocGeomCntGet(crv, t.get()), 2);
  EXPECT_EQ(p.Face(0)->surf, p.surf);
}

TEST_F(ShlUnshareTest, AFaceWhoseLoopCannotBeFetchedFails) {
  PlaneFaces p(t.get());
  p.Add(0);
  p.Add(2);
  p.Face(1)->lp_indx = 999;
  EXPECT_EQ(JkShlsUnsharSfs(t.get(), nullptr, nullptr, 0, 1), 1);
  EXPECT_EQ(JkShlsUnsharSfs(nullptr, nullptr, nullptr, 0, 1), 1);
}

TEST_F(ShlUnshareTest, FatalCheckRepairsASurfaceTwoShellsShare) {
  PlaneFaces p(t.get());
  p.Add(0);
  p.Add(2);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  JkTopoGlobal(0, 0);
  gCodes.clear();
  JgChkErrCb = [](PuErrRec* r) {
    gCodes.push_back(r->errnum);
    return 0;
  };
  EXPECT_EQ(JkTopTabFatalErrChk(t.get(), 1, 1, 0), 0);
  JgChkErrCb = nullptr;
  EXPECT_EQ(std::count(gCodes.begin(), gCodes.end(), 606), 1);
  EXPECT_NE(p.Face(0)->surf, p.Face(1)->surf);
  EXPECT_EQ(JkLocGeomCntGet(p.Face(0)->surf, t.get()), 1);
  EXPECT_EQ(JkLocGeomCntGet(p.Face(1)->surf, t.get()), 1);
}
