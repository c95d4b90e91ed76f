// Face facets and shading data: the level tolerances, the build on demand
// from the current table of the face's body through the triangulation's
// services, the zeroing, the caller's facet sets, the facet tolerance and
// the inquiries.
#include <cmath>
#include <cstring>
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
#include "display/CdShdEchoSkip.h"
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
#include "core/JkMem.h"
#include "tess/CdFctHdr.h"
#include "tess/CdTriFacet.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx.h"
#include "tess/CdTriVtx2.h"

namespace {

// The lines the host was shown.
struct Seen {
  std::vector<std::string> lines;
};
Seen* gSeen = nullptr;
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
    CdShdEchoSkipReplace(nullptr, 0);
    JgFtrVersion = 2300;
    frac = JgFacetFaceTolFrac;
    JgFacetFaceTolFrac = 1.0;
    holed = tttest::MakeHoledFace(table.get());
    gSeen = &seen;
    CdClass66Setup();
    CdClass155Setup();
    CdTriVtxClassSetup();
    CdTriVtx2ClassSetup();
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
    Halvern::Tarvo::Ap::Base::instance()->setFunction(71, static_cast<int (*)(const char*)>(nullptr));
    gSeen = nullptr;
    EXPECT_EQ(CdTtClear(), 0);
    JkDbInqNrb = savedNrb;
    JgFtrVersion = version;
    JgFacetFaceTolFrac = frac;
    JkTopTabDel(table.get());
    JgCdEdgeDispCalls = JsCdEdgeDispCalls{};
    CdShdEchoSkipReplace(nullptr, 0);
    BodyTest::TearDown();
  }
  // The words of a strip object: the vertex object, the unique id, the
  // strip form, the level count, then the levels (the first's tolerance
  // code first).
  const int32_t* StripWords(int idx) {
    JsOmObj* o = Head(idx);
    EXPECT_NE(o, nullptr);
    EXPECT_EQ(o ? o->classId : -1, kCdClsTriStrip);
    return o && o->classId == kCdClsTriStrip ? static_cast<const int32_t*>(o->record) : nullptr;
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
  int brep = -1;
  const int f = Face(&brep);
  JsObjHandle h = H(f), data{};
  GlRecClear();
  ASSERT_EQ(CdFaceFctData(&h, &data), 0);
  // The current table is the one read from the face's body, released.
  ASSERT_NE(JgTt, nullptr);
  EXPECT_EQ(JgTtIdx, brep);
  EXPECT_EQ(JgCdTtHeld, 0);
  EXPECT_EQ(data.idx, F(f)->idx_tri);
  const int32_t* w = StripWords(data.idx);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w[6], JkTriTolCode(1.0));  // the display's tolerance 1.0
  EXPECT_EQ(w[5], 1);                  // the strip layer makes one level
  EXPECT_EQ(w[4], 0);                  // of loose triangles
  EXPECT_EQ(w[0], -1);                 // the face has no vertex data
  EXPECT_GT(w[8], 0);                  // the level's triangles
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

// A face whose facet data is a facet set gets the triangles gathered into
// it as strips of three; a face whose vertex data is a packed vertex object
// (class 154) gets the vertices packed into it.
TEST_F(FaceFacet, TheFacetsGoIntoTheFacesFacetSetOrPackedVertices) {
  const int f = Face();
  int set = -1;
  ASSERT_EQ(OmNullCreateForDisplay(&set), 0);
  F(f)->idx_facets = set;
  JsObjHandle h = H(f), data{};
  ASSERT_EQ(CdFaceFctData(&h, &data), 0);
  EXPECT_EQ(data.idx, set);
  EXPECT_EQ(F(f)->idx_facets, set);
  JsObjHandle b = H(set);
  int kind20 = -1;
  JsCdFacetHdr hdr{};
  ASSERT_EQ(CdTriInqHdr(&b, &kind20, &hdr), 0);
  EXPECT_EQ(kind20, 1);
  ASSERT_GT(hdr.count, 0);
  EXPECT_EQ(hdr.nIdx, 4 * hdr.count);
  for (int t = 0; t < hdr.count; ++t) EXPECT_EQ(hdr.idx[4 * t], 3) << t;
  const int nTris = hdr.count, nVtx = hdr.nVtx;
  CdFctHdrFree(&hdr);
  JsStlFacetSet stl{};
  ASSERT_EQ(CdTri2STL(&b, &stl), 0);
  EXPECT_EQ(stl.count, nTris);
  JkMemFree(&stl.facets);
  // The same face's vertices packed into a vertex object.
  const int g = Face();
  const double box[6] = {};
  int packed = -1;
  ASSERT_EQ(CdTriVtxCreate(kCdTriVtxPoints, box, 0, nullptr, &packed), 0);
  F(g)->idx_vtx = packed;
  JsObjHandle hg = H(g);
  ASSERT_EQ(CdFaceFctData(&hg, &data), 0);
  EXPECT_EQ(F(g)->idx_vtx, packed);
  const int32_t* w = StripWords(data.idx);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w[0], packed);
  JsObjHandle v = H(packed);
  int full = 0, n = 0;
  const float *p = nullptr, *nm = nullptr, *tex = nullptr;
  ASSERT_EQ(CdTriVtxInq(&v, &full, &n, &p, &nm, &tex, nullptr), 0);
  EXPECT_EQ(full, 1);
  EXPECT_EQ(n, nVtx);
  EXPECT_NE(nm, nullptr);
  EXPECT_NE(tex, nullptr);
}

TEST_F(FaceFacet, TheToleranceIsTheRefinedOneOrTheFacesOwnWhenSmaller) {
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
    const int32_t* w = StripWords(data.idx);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w[6], JkTriTolCode(c.first)) << c.refine << " " << c.own;
  }
}

TEST_F(FaceFacet, AFaceThatCannotBeTriangulatedGetsAnEmptySetAndIsNeverCulled) {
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
  // Its strips: one level of no triangles.
  const int32_t* w = StripWords(F(f)->idx_tri);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w[5], 1);
  EXPECT_EQ(w[8], 0);
}

// The face's brep index naming no brep: no table is made current, nothing
// is triangulated or stored, and the face is never culled.
TEST_F(FaceFacet, AFaceWhoseBrepHasNoTableIsNotTriangulated) {
  const int f = Face();
  const int tri = F(f)->idx_tri;
  F(f)->idx_brep = F(f)->idx_shell;
  JsObjHandle h = H(f), data{};
  JkErrTestClear();
  EXPECT_EQ(CdFaceFctData(&h, &data), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrInternal), 1);
  EXPECT_EQ(JgTt, nullptr);
  EXPECT_EQ(F(f)->cone_limit, kCdFaceConeNever);
  EXPECT_EQ(F(f)->idx_tri, tri);
  EXPECT_EQ(Head(tri)->classId, kCdClsNullDisp);
}

TEST_F(FaceFacet, ANonFaceOrAnInvalidFacetDataIndexAnswersOne) {
  const int f = Face();
  JsObjHandle h = H(f), data{};
  JsObjHandle notFace = H(Plain(kCdClsLoop));
  EXPECT_EQ(CdFaceFctData(&notFace, &data), 1);
  F(f)->idx_tri = -1;
  EXPECT_EQ(CdFaceFctData(&h, &data), 1);
  int idx = 0;
  EXPECT_EQ(CdFaceFacetIdx(&h, &idx), 1);
  EXPECT_EQ(idx, -1);
}

// A caller's facet arrays: the tolerance, the box, the item count, then one
// strip of one triangle over three vertices with their normals and, for
// kind 20, their texture pairs.
std::vector<float> CallerFacets(bool texture) {
  std::vector<float> a = {0.1f, 0, 0, 0, 1, 1, 0, 0};
  a.insert(a.end(), {4, 1, 0, 3, 3, 0, 1, 2});
  a.insert(a.end(), {0, 0, 0, 1, 0, 0, 0, 1, 0});  // points
  a.insert(a.end(), {0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals
  if (texture) a.insert(a.end(), {0, 0, 1, 0, 0, 1});
  a[7] = static_cast<float>(a.size());
  return a;
}

TEST_F(FaceFacet, ACallersFacetSetNeedsAWholeCountFromZeroUp) {
  const int f = Face();
  JsObjHandle h = H(f);
  const int mods = Head(f)->modCount;
  EXPECT_EQ(CdSetFacets(&h, 1, nullptr), 0);
  EXPECT_EQ(Head(f)->modCount, mods);
  for (float bad : {-1.0f, 2.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    float facets[8] = {0, 0, 0, 0, 0, 0, 0, bad};
    EXPECT_EQ(CdSetFacets(&h, 1, facets), 1) << bad;
    EXPECT_EQ(F(f)->idx_facets, -1);
  }
  // An array the block cannot be read as: 1, the face unchanged.
  float zeros[8] = {0, 0, 0, 0, 0, 0, 0, 8};
  EXPECT_EQ(CdSetFacets(&h, 1, zeros), 1);
  EXPECT_EQ(F(f)->idx_facets, -1);
  EXPECT_EQ(Head(f)->modCount, mods);
  // A new block, then the same block filled again with the other kind.
  struct Case {
    int flag;
    int kind20;  // the block's kind is 20 or above
  };
  int block = -1;
  for (const Case c : {Case{1, 1}, Case{0, 0}}) {
    const std::vector<float> a = CallerFacets(c.flag != 0);
    ASSERT_EQ(CdSetFacets(&h, c.flag, a.data()), 0) << c.flag;
    if (block == -1) block = F(f)->idx_facets;
    EXPECT_EQ(F(f)->idx_facets, block);
    JsObjHandle b = H(block);
    int kind20 = -1;
    JsCdFacetHdr hdr{};
    ASSERT_EQ(CdTriInqHdr(&b, &kind20, &hdr), 0);
    EXPECT_EQ(kind20, c.kind20);
    EXPECT_EQ(hdr.count, 1);
    EXPECT_EQ(hdr.nVtx, 3);
    EXPECT_EQ(std::vector<int32_t>(hdr.idx, hdr.idx + hdr.nIdx), (std::vector<int32_t>{3, 0, 1, 2}));
    CdFctHdrFree(&hdr);
  }
  EXPECT_GT(Head(f)->modCount, mods);
}

TEST_F(FaceFacet, ACallersFacetSetThatCannotBeStoredLeavesTheFace) {
  const int f = Face();
  JsObjHandle h = H(f);
  const std::vector<float> a = CallerFacets(true);
  const JsCdFace before = *F(f);
  int st = 1;
  long n = 1;
  for (; st != 0 && n < 50; ++n) {
    JkMemTestFailAt(n);
    st = CdSetFacets(&h, 1, a.data());
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(std::memcmp(F(f), &before, sizeof before), 0) << n;
  }
  EXPECT_EQ(st, 0);
  EXPECT_GT(n, 1);
  EXPECT_EQ(Head(F(f)->idx_facets)->classId, kCdClsFacetSet);
}

TEST_F(FaceFacet, TheSameOrATooSmallFacetToleranceChangesNothing) {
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
  // The strips of the display's tolerance 1.0 keep 1/3 as their tolerance.
  struct Case {
    float tol;
    bool zeroed;
  };
  for (const Case c : {Case{0.1f, true}, Case{1.0f, false}}) {
    const int f = Face();
    JsObjHandle h = H(f), data{};
    ASSERT_EQ(CdFaceFctData(&h, &data), 0);
    JsObjHandle tri = H(data.idx);
    EXPECT_FLOAT_EQ(CdFacetTolGet(&tri), JkTriTolCode(1.0) / 100000.0f);
    ASSERT_EQ(CdFaceTolFacet(&h, c.tol), 0);
    EXPECT_EQ(F(f)->facet_tol, c.tol);
    EXPECT_EQ(Built(F(f)->idx_tri), !c.zeroed) << c.tol;
  }
}

TEST_F(FaceFacet, TheFacetsInquiryZeroesItsOutputsAndAnswersZero) {
  double out[8];
  for (double& v : out) v = 7.0;
  JsObjHandle notFace = H(Plain(kCdClsLoop));
  const int32_t undo = doc->undoOn;
  EXPECT_EQ(CdFaceInqFacets(&notFace, 0.1, out), 0);
  for (double v : out) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(doc->undoOn, undo);
  // Strips over no vertex data cannot be read: zeros.
  const int g = Face();
  JsObjHandle hg = H(g);
  for (double& v : out) v = 7.0;
  EXPECT_EQ(CdFaceInqFacets(&hg, 0.25, out), 0);
  for (double v : out) EXPECT_EQ(v, 0.0);
  // Strips over the per-vertex record.
  const int f = Face();
  JsObjHandle h = H(f);
  ASSERT_EQ(CdFaceTriVtx2(&h, 0), 0);
  EXPECT_EQ(CdFaceInqFacets(&h, 0.25, out), 0);
  EXPECT_EQ(doc->undoOn, undo);
  JsObjHandle vtx = H(F(f)->idx_vtx);
  int n = 0;
  const float* p = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&vtx, nullptr, &n, &p, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_GT(n, 0);
  const int32_t* w = StripWords(F(f)->idx_tri);
  ASSERT_NE(w, nullptr);
  const int nTris = w[8];
  EXPECT_EQ(std::vector<double>(out, out + 8),
            (std::vector<double>{0, double(nTris), 3.0 * nTris, double(n), 1, 1, 1, double(nTris)}));
}

TEST_F(FaceFacet, StripsWhoseRecordLostItsPointsGetThemFromTheSurface) {
  const int f = Face();
  JsObjHandle h = H(f), data{};
  ASSERT_EQ(CdFaceTriVtx2(&h, 0), 0);
  ASSERT_EQ(CdFaceFctData(&h, &data), 0);
  JsObjHandle vtx = H(F(f)->idx_vtx);
  int n = 0, mode = -1;
  const float *p = nullptr, *nm = nullptr, *analysis = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&vtx, &mode, &n, &p, &nm, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_GT(n, 0);
  const std::vector<float> pts(p, p + 3 * n), nrm(nm, nm + 3 * n);
  EXPECT_EQ(mode, 0);
  ASSERT_EQ(CdTriVtx2ZeroArrays(&vtx), 0);
  double out[8];
  EXPECT_EQ(CdFaceInqFacets(&h, 0.25, out), 0);
  EXPECT_EQ(out[3], double(n));
  ASSERT_EQ(CdTriVtx2Inq(&vtx, &mode, &n, &p, &nm, nullptr, &analysis, nullptr, nullptr), 0);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(nm, nullptr);
  // The plane's points at the vertices' (u, v), its curvatures 0.
  for (int k = 0; k < 3 * n; ++k) {
    EXPECT_NEAR(p[k], pts[static_cast<size_t>(k)], 1e-5) << k;
    EXPECT_NEAR(nm[k], nrm[static_cast<size_t>(k)], 1e-5) << k;
  }
  EXPECT_EQ(mode, 8);
  ASSERT_NE(analysis, nullptr);
  for (int k = 0; k < 2 * n; ++k) EXPECT_EQ(analysis[k], 0.0f) << k;
}

TEST_F(FaceFacet, TheTriangleStripModelReplacesTheFacetSet) {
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

TEST_F(FaceFacet, TheShadingInquiriesReadTheStripsOrTheFacetSet) {
  const int f = Face();
  JsObjHandle h = H(f), notFace = H(Plain(kCdClsLoop));
  F(f)->colour = 6;
  int counts[3], words[3], words2[3], count2 = 0;
  uint8_t at[49] = {};
  uint8_t colour = 0;
  // Neither strips nor a facet set, or strips that cannot be read: 1, the
  // attribute and colour given first.
  for (const bool strips : {false, true}) {
    if (strips) F(f)->idx_tri = Plain(kCdClsTriStrip);
    colour = 0;
    EXPECT_EQ(CdFaceInqShadeInfo(&h, counts, words, words2, &count2, at, &colour), 1) << strips;
    EXPECT_EQ(colour, 6);
  }
  EXPECT_EQ(CdFaceInqShadeInfo(&notFace, counts, words, words2, &count2, at, &colour), 1);
  // A caller's facet set (strips, texture pairs) with the strips unread.
  F(f)->idx_tri = -1;
  const std::vector<float> a = CallerFacets(true);
  ASSERT_EQ(CdSetFacets(&h, 1, a.data()), 0);
  ASSERT_EQ(CdFaceInqShadeInfo(&h, counts, words, words2, &count2, at, &colour), 0);
  EXPECT_EQ(std::vector<int>(counts, counts + 3), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(std::vector<int>(words, words + 3), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(std::vector<int>(words2, words2 + 3), (std::vector<int>{kCdFctHdrFacets, 1, 1}));
  EXPECT_EQ(count2, 3);
  // The face's strips over its per-vertex record.
  const int g = Face();
  JsObjHandle hg = H(g), data{};
  ASSERT_EQ(CdFaceTriVtx2(&hg, 0), 0);
  ASSERT_EQ(CdFaceFctData(&hg, &data), 0);
  const int32_t* w = StripWords(data.idx);
  ASSERT_NE(w, nullptr);
  JsObjHandle vtx = H(F(g)->idx_vtx);
  int n = 0;
  const float* p = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&vtx, nullptr, &n, &p, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(CdFaceInqShadeInfo(&hg, counts, words, words2, &count2, at, &colour), 0);
  EXPECT_EQ(std::vector<int>(counts, counts + 3), (std::vector<int>{w[8], n, 3 * w[8]}));
  EXPECT_EQ(std::vector<int>(words, words + 3), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(std::vector<int>(words2, words2 + 3), (std::vector<int>{kCdFctHdrStrips, 1, w[8]}));
  EXPECT_EQ(count2, n);
}

TEST_F(FaceFacet, TheTexturePairsOfTheShadingVertices) {
  const int f = Face();
  JsObjHandle h = H(f), notFace = H(Plain(kCdClsLoop)), data{};
  int n = -1;
  float* st = nullptr;
  // No shading data, or no face: 1, nothing handed out.
  for (JsObjHandle* k : {&h, &notFace}) {
    EXPECT_EQ(CdFaceInqTexPairs(k, &n, &st), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(st, nullptr);
  }
  ASSERT_EQ(CdFaceTriVtx2(&h, 0), 0);
  ASSERT_EQ(CdFaceFctData(&h, &data), 0);
  JsObjHandle vtx = H(F(f)->idx_vtx);
  int count = 0;
  const float* pts = nullptr;
  const float* tex = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&vtx, nullptr, &count, &pts, nullptr, &tex, nullptr, nullptr, nullptr), 0);
  ASSERT_NE(tex, nullptr);
  ASSERT_EQ(CdFaceInqTexPairs(&h, &n, &st), 0);
  ASSERT_EQ(n, count);
  EXPECT_EQ(std::vector<float>(st, st + 2 * n), std::vector<float>(tex, tex + 2 * count));
  EXPECT_NE(st, tex);  // the caller's copy
  JkMemFree(&st);
}

TEST_F(FaceFacet, TheVertexDataAreTheSurfaceAtTheRecordsParameters) {
  const int f = Face();
  JsObjHandle h = H(f), notFace = H(Plain(kCdClsLoop));
  float* c = nullptr;
  float* n = nullptr;
  float* t = nullptr;
  // No second count, no face, no per-vertex record: 1, nothing made.
  struct Case {
    JsObjHandle* h;
    int count2;
  };
  for (const Case k : {Case{&h, 0}, Case{&notFace, 4}, Case{&h, 4}}) {
    EXPECT_EQ(CdFaceInqVtxData(k.h, 4, k.count2, &c, &n, &t), 1) << k.count2;
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(t, nullptr);
  }
  // A record of the plane's (u, v) (1, 0.5) and (0, 0); asking for more
  // vertices than it holds is refused.
  const float pts[6] = {0, 0, 0, 0, 0, 0};
  const float uv[4] = {1, 0.5f, 0, 0};
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 2, pts, pts, uv, nullptr, nullptr, id), 0);
  F(f)->idx_vtx = id[0];
  EXPECT_EQ(CdFaceInqVtxData(&h, 3, 3, &c, &n, &t), 1);
  ASSERT_EQ(CdFaceInqVtxData(&h, 2, 2, &c, &n, &t), 0);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(n, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(std::vector<float>(c, c + 6), (std::vector<float>{1, 0.5f, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<float>(t, t + 4), (std::vector<float>{0, 0, 0, 0}));
  JkMemFree(&c);
  JkMemFree(&n);
  JkMemFree(&t);
}

TEST_F(FaceFacet, APerVertexRecordIsUpdatedWithItsAnalysisValues) {
  const int f = Face();
  JsObjHandle h = H(f);
  // Another kind of record: nothing to update.
  F(f)->idx_vtx = Plain(kCdClsTriVtx);
  EXPECT_EQ(CdFaceUpdVtxData(&h, nullptr, nullptr, nullptr), 0);
  const float zero[6] = {};
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 2, zero, zero, nullptr, nullptr, nullptr, id), 0);
  F(f)->idx_vtx = id[0];
  float coords[6] = {1, 2, 3, 4, 5, 6}, normals[6] = {0, 0, 1, 0, 1, 0}, analysis[4] = {0.5f, 1, 2, 3};
  EXPECT_EQ(CdFaceUpdVtxData(&h, coords, normals, analysis), 0);
  JsObjHandle vtx = H(id[0]);
  int n = 0, mode = -1;
  const float *p = nullptr, *nm = nullptr, *an = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&vtx, &mode, &n, &p, &nm, nullptr, &an, nullptr, nullptr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(mode, 8);
  EXPECT_EQ(std::vector<float>(p, p + 6), std::vector<float>(coords, coords + 6));
  EXPECT_EQ(std::vector<float>(nm, nm + 6), std::vector<float>(normals, normals + 6));
  ASSERT_NE(an, nullptr);
  EXPECT_EQ(std::vector<float>(an, an + 4), std::vector<float>(analysis, analysis + 4));
}

}  // namespace
