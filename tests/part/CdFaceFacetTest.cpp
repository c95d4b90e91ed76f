// Face facets and shading data: the level tolerances, the build on demand
// from the current table of the face's body through the triangulation's
// services, the zeroing, the caller's facet sets, the facet tolerance and
// the inquiries.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BodyFixture.h"
#include "DbLogged.h"
#include "base/ApBase.h"
#include "common/DbTtShared.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "gl/GlRec.h"
#include "part/CdFaceFacet.h"
#include "part/CdDispSvcSlots.h"
#include "part/CdEdgeDisp.h"
#include "part/CdShell.h"
#include "part/CdTtClear.h"
#include "part/CdTtDbItem.h"
#include "part/CdTtRegen.h"
#include "table/TableHooks.h"
#include "table/TopTable.h"
#include "pin/JkTriDecimate.h"
#include "table/TtBuild.h"
#include "table/TopoInit.h"
#include "tess/FaceFacet.h"
#include "tess/TessInit.h"
#include "tess/CdTriVtx2.h"

namespace {

// What the services saw.
struct Seen {
  int32_t firstCode = -1;  // the tolerance code of the stored set's finest level
  int storedKind = -1, storedLevels = -1;
  int blkKind = -1, blkCount = -1;
  double stripTol = 5.0;
  std::vector<std::string> lines;
};
Seen* gSeen = nullptr;
int TriStripCreate(int* tri, int, int levels, int kind, JsCdFacets* f) {
  gSeen->storedKind = kind;
  gSeen->storedLevels = levels;
  const auto* set = static_cast<const JsFaceFacetSet*>(f->set);
  gSeen->firstCode = set && set->nWords > 0 ? set->words[0] : -1;
  // One empty level whose tolerance code gives the stored tolerance.
  int32_t w[9] = {0, 0, 0, 0, 1, 1, static_cast<int32_t>(gSeen->stripTol * 100000.0), 3, 0};
  JsOmAddHead head = TestAddHead(w, sizeof(w), OmClassWord(kCdClsTriStrip, 0));
  return OmDocObjAdd(JgOm, JgOm->activeBin, &head, tri);
}
int BlkCreate(int kind, int count, const float*, int* idx) {
  gSeen->blkKind = kind;
  gSeen->blkCount = count;
  int32_t w[4] = {};
  JsOmAddHead head = TestAddHead(w, sizeof(w), OmClassWord(kCdClsFacetSet, 0));
  return OmDocObjAdd(JgOm, JgOm->activeBin, &head, idx);
}
int BlkSet(int, int kind, int count, const float*) {
  gSeen->blkKind = kind;
  gSeen->blkCount = count + 1000;
  return 0;
}
int TriStripInq(int, double tol, double out[8], int* needVtx, int* nVtx) {
  for (int k = 0; k < 8; ++k) out[k] = tol + k;
  *needVtx = 0;
  *nVtx = 0;
  return 0;
}
int ShowLine(const char* text) {
  gSeen->lines.push_back(text);
  return 0;
}

// Each face is a face of a body of objects built from a table of one plane
// face 2 x 1 with a hole; its brep's table is read from those objects.
class FaceFacet : public body_test::BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    ASSERT_EQ(CdTtClear(), 0);
    // The geometry a reading leaves in the objects loads when the
    // triangulation asks for it.
    savedNrb = JkDbInqNrb;
    JkDbInqNrb = CdTtDbInqNrb;
    JgCdEdgeDispCalls = JsCdEdgeDispCalls{};
    JgCdDispSvcCalls = JsCdDispSvcCalls{};
    JgFtrVersion = 2300;
    frac = JgFacetFaceTolFrac;
    JgFacetFaceTolFrac = 1.0;
    holed = tttest::MakeHoledFace(table.get());
    gSeen = &seen;
    JgCdFacetCalls = JsCdFacetCalls{};
    JgRefineTol = 0;
    JgRefineFacetTol = 1.0;
    Halvern::Tarvo::Ap::Base::instance()->setFunction(71, ShowLine);
    // The display's facet tolerance 1.0: a quarter of the setting 4.0 in a
    // view without extent (scale 1).
    tolFct = JgTolFctDsp;
    JgTolFctDsp = 4.0;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    viewSize = pv->vports[pv->curVport].view.size;
    pv->vports[pv->curVport].view.size = 0.0;
  }
  void TearDown() override {
    JgTolFctDsp = tolFct;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->vports[pv->curVport].view.size = viewSize;
    JgCdFacetCalls = JsCdFacetCalls{};
    Halvern::Tarvo::Ap::Base::instance()->setFunction(71, static_cast<int (*)(const char*)>(nullptr));
    gSeen = nullptr;
    EXPECT_EQ(CdTtClear(), 0);
    JkDbInqNrb = savedNrb;
    JgFtrVersion = version;
    JgFacetFaceTolFrac = frac;
    JkTopTabDel(table.get());
    JgCdEdgeDispCalls = JsCdEdgeDispCalls{};
    JgCdDispSvcCalls = JsCdDispSvcCalls{};
    BodyTest::TearDown();
  }
  void Install() {
    JsCdFacetCalls& c = JgCdFacetCalls;
    c.triStripCreate = TriStripCreate;
    c.facetBlkCreate = BlkCreate;
    c.facetBlkSet = BlkSet;
    c.triStripInq = TriStripInq;
  }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  // A plain object of class cls (no handlers).
  int Plain(int cls) {
    int32_t words[4] = {};
    return AddRecord(cls, 0, words, sizeof(words));
  }
  JsCdFace* F(int idx) { return Rec<JsCdFace>(idx); }
  // Facet data that holds something: neither a placeholder nor emptied.
  bool Built(int idx) { return Head(idx)->classId != kCdClsNullDisp && Head(idx)->size > 0; }
  // The holed face of a new body (its brep in *brep), whose strips are a
  // null placeholder and which has no facet set or vertex data.
  int Face(int* brep = nullptr) {
    const body_test::Body b = Build(table.get());
    if (brep) *brep = b.brep;
    const int face = b.faces[static_cast<size_t>(holed.shell)][static_cast<size_t>(holed.face)];
    int tri = -1;
    EXPECT_EQ(OmNullCreateForDisplay(&tri), 0);
    JsCdFace* f = F(face);
    f->idx_facets = -1;
    f->idx_vtx = -1;
    f->idx_tri = tri;
    f->cone_limit = 0.5;
    f->facet_tol = 0.0f;
    return face;
  }
  JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }
  Seen seen;
  tttest::Table table;
  tttest::HoledFace holed;
  const int version = JgFtrVersion;
  double frac = 1.0;
  decltype(JkDbInqNrb) savedNrb = nullptr;
  double tolFct = 0.0;
  double viewSize = 0.0;
};

TEST(FaceLodTols, EachTimesThreeUpToTheFirstNotBelow500) {
  struct Case {
    double tol;
    std::vector<double> want;
  };
  const Case cases[] = {
      {1.0, {1, 3, 9, 27, 81, 243, 729}},
      {500.0, {500}},
      {600.0, {600}},
      {200.0, {200, 600}},
      {-1.0, {}},
      {0.0, {}},
      {std::numeric_limits<double>::quiet_NaN(), {}},
  };
  for (const Case& c : cases) {
    double out[kCdFaceLodMax] = {};
    const int n = CdFaceLodTols(c.tol, out);
    EXPECT_EQ(std::vector<double>(out, out + n), c.want) << c.tol;
  }
  // A tolerance that would need more than 20 levels stops at 20.
  double out[kCdFaceLodMax] = {};
  EXPECT_EQ(CdFaceLodTols(1e-9, out), kCdFaceLodMax);
  EXPECT_LT(out[kCdFaceLodMax - 1], kCdFaceLodEnd);
}

TEST_F(FaceFacet, TheFacetsAreBuiltFromTheTableWhileItIsStillCurrent) {
  Install();
  int brep = -1;
  const int f = Face(&brep);
  JsObjHandle h = H(f), data{};
  GlRecClear();
  ASSERT_EQ(CdFaceFctData(&h, &data), 0);
  // The current table is the one read from the face's body, released.
  ASSERT_NE(JgTt, nullptr);
  EXPECT_EQ(JgTtIdx, brep);
  EXPECT_EQ(JgCdTtHeld, 0);
  EXPECT_EQ(seen.firstCode, JkTriTolCode(1.0));  // the display's tolerance 1.0
  EXPECT_EQ(data.idx, F(f)->idx_tri);
  EXPECT_EQ(Head(data.idx)->classId, kCdClsTriStrip);
  EXPECT_EQ(seen.storedLevels, 1);  // the strip layer makes one level
  EXPECT_EQ(seen.storedKind, kFaceFacetKindTris);
  EXPECT_EQ(F(f)->cone_axis[2], 1.0);
  EXPECT_EQ(F(f)->cone_limit, 0.0);
  // The display's buffer of the older facets goes.
  EXPECT_EQ(GlRecCountOf("diVBOFaceDB_Delete"), 1);
  // Built: answered without making a table current.
  ASSERT_EQ(CdTtClear(), 0);
  JsObjHandle again{};
  ASSERT_EQ(CdFaceFctData(&h, &again), 0);
  EXPECT_EQ(again.idx, data.idx);
  EXPECT_EQ(JgTt, nullptr);
}

TEST_F(FaceFacet, TheToleranceIsTheRefinedOneOrTheFacesOwnWhenSmaller) {
  Install();
  struct Case {
    int refine;
    float own;
    double first;
  };
  for (const Case c : {Case{1, 0.0f, 2.0}, Case{0, 0.5f, 0.5}, Case{0, 4.0f, 1.0}, Case{1, 1e-13f, 2.0}}) {
    JgRefineTol = c.refine;
    JgRefineFacetTol = 2.0;
    const int f = Face();
    F(f)->facet_tol = c.own;
    JsObjHandle h = H(f), data{};
    ASSERT_EQ(CdFaceFctData(&h, &data), 0);
    EXPECT_EQ(seen.firstCode, JkTriTolCode(c.first)) << c.refine << " " << c.own;
  }
}

TEST_F(FaceFacet, AFaceThatCannotBeTriangulatedGetsAnEmptySetAndIsNeverCulled) {
  Install();
  int brep = -1;
  const int f = Face(&brep);
  // The brep's table made current first, its face then deleted: the build
  // takes the table as it is.
  JsApplTopTable* tt = nullptr;
  ASSERT_EQ(CdTtCurrent(brep, &tt), 0);
  int shell = -1;
  ASSERT_EQ(CdShellGetTtIdx(F(f)->idx_shell, &shell), 0);
  tttest::At<JsFace>(tttest::At<JsShell>(tt->tbl_shell, shell)->list_face, F(f)->tt_face_idx)->mod = JK_TT_DELETED;
  CdTtCurrentRelease(tt);
  JsObjHandle h = H(f), data{};
  JkErrTestClear();
  EXPECT_EQ(CdFaceFctData(&h, &data), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrInternal), 1);
  EXPECT_EQ(F(f)->cone_limit, kCdFaceConeNever);
  EXPECT_EQ(seen.storedKind, 3);
  EXPECT_EQ(seen.storedLevels, 1);
  EXPECT_EQ(Head(F(f)->idx_tri)->classId, kCdClsTriStrip);
}

// The face's brep index naming no brep: no table is made current, nothing
// is triangulated or stored, and the face is never culled.
TEST_F(FaceFacet, AFaceWhoseBrepHasNoTableIsNotTriangulated) {
  Install();
  const int f = Face();
  const int tri = F(f)->idx_tri;
  F(f)->idx_brep = F(f)->idx_shell;
  JsObjHandle h = H(f), data{};
  JkErrTestClear();
  EXPECT_EQ(CdFaceFctData(&h, &data), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrInternal), 1);
  EXPECT_EQ(JgTt, nullptr);
  EXPECT_EQ(F(f)->cone_limit, kCdFaceConeNever);
  EXPECT_EQ(seen.storedKind, -1);
  EXPECT_EQ(F(f)->idx_tri, tri);
  EXPECT_EQ(Head(tri)->classId, kCdClsNullDisp);
}

TEST_F(FaceFacet, WithoutTheTriangulationTheFacetDataStaysAPlaceholder) {
  const int f = Face();
  const int tri = F(f)->idx_tri;
  JsObjHandle h = H(f), data{};
  JkErrTestClear();
  EXPECT_EQ(CdFaceFctData(&h, &data), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(F(f)->idx_tri, tri);
  EXPECT_EQ(Head(tri)->classId, kCdClsNullDisp);
  // The table was triangulated before the store was missed: the plane's cone.
  EXPECT_EQ(F(f)->cone_limit, 0.0);
  // Not a face, or no valid facet data index: 1.
  JsObjHandle notFace = H(Plain(kCdClsLoop));
  EXPECT_EQ(CdFaceFctData(&notFace, &data), 1);
  F(f)->idx_tri = -1;
  EXPECT_EQ(CdFaceFctData(&h, &data), 1);
  int idx = 0;
  EXPECT_EQ(CdFaceFacetIdx(&h, &idx), 1);
  EXPECT_EQ(idx, -1);
}

TEST_F(FaceFacet, ACallersFacetSetNeedsAWholeCountFromZeroUp) {
  Install();
  const int f = Face();
  JsObjHandle h = H(f);
  const int mods = Head(f)->modCount;
  EXPECT_EQ(CdSetFacets(&h, 1, nullptr), 0);
  EXPECT_EQ(Head(f)->modCount, mods);
  for (float bad : {-1.0f, 2.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    float facets[8] = {0, 0, 0, 0, 0, 0, 0, bad};
    EXPECT_EQ(CdSetFacets(&h, 1, facets), 1) << bad;
    EXPECT_EQ(F(f)->idx_facets, -1);
    EXPECT_EQ(seen.blkKind, -1);
  }
  struct Case {
    int flag;
    int kind;
    int count;  // 1000 added when the block is filled again
  };
  for (const Case c : {Case{1, 20, 4}, Case{0, 10, 1004}}) {
    float facets[8] = {0, 0, 0, 0, 0, 0, 0, 4.0f};
    ASSERT_EQ(CdSetFacets(&h, c.flag, facets), 0);
    EXPECT_EQ(seen.blkKind, c.kind);
    EXPECT_EQ(seen.blkCount, c.count);
    EXPECT_EQ(Head(F(f)->idx_facets)->classId, kCdClsFacetSet);
  }
}

TEST_F(FaceFacet, TheSameOrATooSmallFacetToleranceChangesNothing) {
  Install();
  const int f = Face();
  F(f)->facet_tol = 0.5f;
  JsObjHandle h = H(f);
  const int mods = Head(f)->modCount;
  for (float t : {0.5f, 0.5000001f, static_cast<float>(JgTolPoint / 2)}) {
    seen.lines.clear();
    EXPECT_EQ(CdFaceTolFacet(&h, t), 0);
    EXPECT_EQ(seen.lines.size(), 1u) << t;
    EXPECT_EQ(F(f)->facet_tol, 0.5f);
    EXPECT_EQ(Head(f)->modCount, mods);
  }
}

TEST_F(FaceFacet, ANewFacetToleranceZeroesACoarserTriangulation) {
  Install();
  struct Case {
    double stripTol;
    float tol;
    bool zeroed;
  };
  for (const Case c : {Case{5.0, 1.0f, true}, Case{0.5, 1.0f, false}}) {
    const int f = Face();
    JsObjHandle h = H(f), data{};
    seen.stripTol = c.stripTol;
    ASSERT_EQ(CdFaceFctData(&h, &data), 0);
    ASSERT_EQ(CdFaceTolFacet(&h, c.tol), 0);
    EXPECT_EQ(F(f)->facet_tol, c.tol);
    EXPECT_EQ(Built(F(f)->idx_tri), !c.zeroed) << c.stripTol;
  }
}

TEST_F(FaceFacet, TheFacetsInquiryZeroesItsOutputsAndAnswersZero) {
  Install();
  double out[8];
  for (double& v : out) v = 7.0;
  JsObjHandle notFace = H(Plain(kCdClsLoop));
  const int32_t undo = doc->undoOn;
  EXPECT_EQ(CdFaceInqFacets(&notFace, 0.1, out), 0);
  for (double v : out) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(doc->undoOn, undo);
  const int f = Face();
  JsObjHandle h = H(f);
  EXPECT_EQ(CdFaceInqFacets(&h, 0.25, out), 0);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(out[k], 0.25 + k);
  EXPECT_EQ(doc->undoOn, undo);
}

TEST_F(FaceFacet, TheTriangleStripModelReplacesTheFacetSet) {
  Install();
  const int f = Face();
  const int set = Plain(kCdClsFacetSet);
  const int vtx = Plain(kCdClsTriVtx2);
  F(f)->idx_facets = set;
  F(f)->idx_vtx = vtx;
  const int tri = F(f)->idx_tri;
  JsObjHandle h = H(f);
  ASSERT_EQ(CdFaceTriVtx2(&h, 0), 0);
  EXPECT_EQ(F(f)->idx_facets, -1);
  EXPECT_EQ(Head(set), nullptr);
  EXPECT_EQ(F(f)->idx_vtx, vtx);
  EXPECT_EQ(F(f)->idx_tri, tri);
  // Without vertex data or strips: a new per-vertex record and a null object.
  const int g = Face();
  F(g)->idx_tri = -1;
  JsObjHandle hg = H(g);
  ASSERT_EQ(CdFaceTriVtx2(&hg, 0), 0);
  EXPECT_EQ(Head(F(g)->idx_vtx)->classId, kCdClsTriVtx2);
  EXPECT_EQ(Head(F(g)->idx_tri)->classId, kCdClsNullDisp);
  int triple[3] = {9, 9, 9};
  EXPECT_EQ(CdFaceGetTri(&hg, triple), 0);
  EXPECT_EQ(triple[0], F(g)->idx_tri);
  EXPECT_EQ(triple[1], 0);
  EXPECT_EQ(triple[2], 0);
  JsObjHandle notFace = H(Plain(kCdClsLoop));
  EXPECT_EQ(CdFaceTriVtx2(&notFace, 0), 0);
  EXPECT_EQ(CdFaceFctUpdate(&notFace), 1);
}

TEST_F(FaceFacet, ZeroingMendsBadIndicesAndEmptiesTheData) {
  Install();
  const int f = Face();
  JsObjHandle h = H(f), data{};
  ASSERT_EQ(CdFaceFctData(&h, &data), 0);
  F(f)->idx_vtx = Plain(kCdClsLoop);  // of no vertex-data class
  GlRecClear();
  ASSERT_EQ(CdFaceZeroFct(&h, 0), 0);
  EXPECT_EQ(F(f)->idx_vtx, -1);
  EXPECT_FALSE(Built(F(f)->idx_tri));
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOFaceDB_Delete", 0), &e), 0);
  EXPECT_EQ(e.ints[0], f);
  JsObjHandle notFace = H(Plain(kCdClsLoop));
  EXPECT_EQ(CdFaceZeroFct(&notFace, 0), 0);
  // A per-vertex record keeps its place; its lists are emptied.
  const float pts[6] = {0, 0, 0, 1, 1, 1};
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 2, pts, pts, nullptr, nullptr, nullptr, id), 0);
  F(f)->idx_vtx = id[0];
  ASSERT_EQ(CdFaceZeroFct(&h, 0), 0);
  EXPECT_EQ(F(f)->idx_vtx, id[0]);
  JsObjHandle vtx = H(id[0]);
  int n = 0;
  const float *p = nullptr, *nm = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&vtx, nullptr, &n, &p, &nm, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(nm, nullptr);
  // Rebuilt on the next request, from the body's table again.
  ASSERT_EQ(CdTtClear(), 0);
  ASSERT_EQ(CdFaceReFacet(f), 0);
  EXPECT_EQ(JgTtIdx, F(f)->idx_brep);
  EXPECT_TRUE(Built(F(f)->idx_tri));
  EXPECT_EQ(CdFaceReFacet(notFace.idx), 1);
}

TEST_F(FaceFacet, TheShadingInquiriesWaitForTheTriangulation) {
  const int f = Face();
  JsObjHandle h = H(f), notFace = H(Plain(kCdClsLoop));
  F(f)->colour = 6;
  int counts[3], words[3], words2[3], count2 = 0;
  uint8_t at[49] = {};
  uint8_t colour = 0;
  struct Info {
    bool strips;   // idx_tri names triangle strips
    int noService; // Db 9012 logged
  };
  // Neither strips nor a facet set: 1 at once; strips: the inquiry is missing.
  for (const Info i : {Info{false, 0}, Info{true, 1}}) {
    if (i.strips) F(f)->idx_tri = Plain(kCdClsTriStrip);
    JkErrTestClear();
    colour = 0;
    EXPECT_EQ(CdFaceInqShadeInfo(&h, counts, words, words2, &count2, at, &colour), 1) << i.strips;
    EXPECT_EQ(colour, 6);  // the attribute and colour are given first
    EXPECT_EQ(DbLoggedCount(kDbErrNoService), i.noService) << i.strips;
  }
  EXPECT_EQ(CdFaceInqShadeInfo(&notFace, counts, words, words2, &count2, at, &colour), 1);
  float* c = nullptr;
  float* n = nullptr;
  float* t = nullptr;
  struct Case {
    JsObjHandle* h;
    int count2;
  };
  // No second count, no surface, no face: 1.
  for (const Case k : {Case{&h, 0}, Case{&h, 4}, Case{&notFace, 4}}) {
    EXPECT_EQ(CdFaceInqVtxData(k.h, 4, k.count2, &c, &n, &t), 1) << k.count2;
  }
  // Per-vertex data of another kind: nothing to update.
  EXPECT_EQ(CdFaceUpdVtxData(&h, nullptr, nullptr, nullptr), 0);
}

// A per-vertex record gets its coordinates and normals, then its analysis
// values as mode 8; either service unset: logged, nothing replaced, 0.
struct VtxUpd {
  std::vector<std::string> calls;  // the services in the order called
  int vtx = -1;                    // the record both were given
  const float* coords = nullptr;   // what the coordinate update was given
  const float* normals = nullptr;
  const float* analysis = nullptr;  // what the analysis store was given
  int mode = -1;
};
VtxUpd* gVtxUpd = nullptr;
int UpdCoordNorm(int vtx, float* coords, float* normals) {
  gVtxUpd->calls.push_back("coords");
  gVtxUpd->vtx = vtx;
  gVtxUpd->coords = coords;
  gVtxUpd->normals = normals;
  return 0;
}
int SetAnalz(int vtx, int mode, const float* values) {
  gVtxUpd->calls.push_back("analysis " + std::to_string(vtx));
  gVtxUpd->mode = mode;
  gVtxUpd->analysis = values;
  return 0;
}

TEST_F(FaceFacet, APerVertexRecordIsUpdatedCoordinatesFirst) {
  const int f = Face();
  const int vtx = Plain(kCdClsTriVtx2);
  F(f)->idx_vtx = vtx;
  JsObjHandle h = H(f);
  float coords[3] = {1, 2, 3}, normals[3] = {0, 0, 1}, analysis[1] = {0.5f};
  const struct {
    bool coordsSet, analysisSet;
    std::vector<std::string> calls;
    int logged;
  } cases[] = {
      {true, true, {"coords", "analysis " + std::to_string(vtx)}, 0},
      {false, true, {}, 1},
      {true, false, {}, 1},
  };
  for (const auto& c : cases) {
    VtxUpd seen;
    gVtxUpd = &seen;
    JgCdFacetCalls.triVtx2UpdCoordNorm = c.coordsSet ? UpdCoordNorm : nullptr;
    JgCdFacetCalls.triVtx2SetAnalz = c.analysisSet ? SetAnalz : nullptr;
    JkErrTestClear();
    EXPECT_EQ(CdFaceUpdVtxData(&h, coords, normals, analysis), 0);
    EXPECT_EQ(seen.calls, c.calls) << c.coordsSet << c.analysisSet;
    EXPECT_EQ(DbLoggedCount(kDbErrNoService), c.logged);
    if (c.calls.empty()) continue;
    EXPECT_EQ(seen.vtx, vtx);
    EXPECT_EQ(seen.coords, coords);
    EXPECT_EQ(seen.normals, normals);
    EXPECT_EQ(seen.analysis, analysis);
    EXPECT_EQ(seen.mode, 8);
  }
  gVtxUpd = nullptr;
}

}  // namespace
