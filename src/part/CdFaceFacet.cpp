// Face facets and shading data: the build on demand from the face's
// topology table under two locks, the zeroing, the caller's facet sets, the
// facet tolerance and the strip and per-vertex inquiries.
#include "access/UndoOffScope.h"
#include "part/CdShellOps.h"
#include "part/CdFaceFacet.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "access/CdDispIdx.h"
#include "drawtable/CdDispTol.h"
#include "access/CdErr.h"
#include "access/CdMsg.h"
#include "access/CdNrb.h"
#include "common/DbMsg.h"
#include "geom/GeomLength.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdFace.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceFctTess.h"
#include "tess/FaceFacet.h"
#include "part/CdLoopInt.h"
#include "part/CdTtRegen.h"
#include "core/JkMem.h"
#include "tess/CdTriFacet.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"
#include "tess/ShadeVtx.h"

int JgRefineTol = 0;
double JgRefineFacetTol = 1.0;
int JgApplFacetDecimate = 0;

using Halvern::Tarvo::Db::FaceEdge::ClassOfIdx;
using Halvern::Tarvo::Db::FaceEdge::FixDispIdx;
using Halvern::Tarvo::Db::FaceEdge::ObjGeom;
using Halvern::Tarvo::Db::Topo::Err;
using Halvern::Tarvo::Db::Topo::Quiet;
namespace Fct = Halvern::Tarvo::Db::FaceFct;

namespace {

using R = JsCdFace;
// A facet_tol at or below this counts as not set. Without the floor a face with facet_tol 0 would
// win the comparison in Triangulate, and CdFaceLodTols would then refuse the tolerance.
constexpr double kTolFloor = 1e-12;
constexpr double kTolSame = 1e-6;
constexpr double kTolNone = 1e20;  // the tolerance of a class-66 facet set
constexpr int kTexMethod = 8;      // texture coordinates
constexpr int kAnalysisMode = 8;   // the analysis mode of the values CdFaceUpdVtxData stores
constexpr int kFailKind = 3;       // the kind of the empty facet set of a failure
constexpr int kCountWord = 7;      // the eighth value of a caller's facet array

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// One lock per step that touches shared state: the table made current and
// triangulated, and the results stored into the face's objects.
std::mutex gTableLock;
// Triangulate gives back gTableLock at the end of its inner scope, before Store takes this one, so
// the two are not nested. std::mutex is not recursive: nothing called under either lock may take
// the same lock again.
std::mutex gStoreLock;

// The facet data index: idx_facets when set, else idx_tri.
int FacetIdx(const R& r) { return r.idx_facets != -1 ? r.idx_facets : r.idx_tri; }

// The face {shell, face} of tt facetted at levels + 1 tolerances into out:
// the set, the levels it holds, its strip form (loose triangles) and its
// triangles' normals.
int FacetFace(JsApplTopTable* tt, int shell, int face, int levels, const double* tols, JsCdFacets* out) {
  const JsXRef2 f{shell, face};
  JsFaceFacetSet* set = nullptr;
  if (int st = JkFaceFacetSetMk(tt, &f, levels, tols, &set)) return st;
  out->set = set;
  out->levels = set->levels;
  out->kind = kFaceFacetKindTris;
  out->nNormals = set->nTris;
  out->normals = set->triNormals;
  return 0;
}
void FacetFree(JsCdFacets* f) {
  auto* set = static_cast<JsFaceFacetSet*>(f->set);
  JkFaceFacetSetFree(&set);
  f->set = nullptr;
  f->normals = nullptr;
  f->nNormals = 0;
}

// Steps 2 to 7: under the first lock the table made current, the face
// found in it and triangulated, the table released; then the normal cone
// and the texture values. The triangulation's status; *ran once it ran (a
// failed one leaves the empty set of one level, kind 3, in *out).
int Triangulate(JsObjHandle* h, const R& r, JsCdFacets* out, double cone[4], bool* ran) {
  double tol = JgRefineTol ? JgRefineFacetTol : CdTolFctDsp();
  // The face's own tolerance can refine but not coarsen: with 0.5 from the display, a facet_tol of
  // 0.1 gives 0.1, while 2.0 or 0 leaves 0.5.
  if (r.facet_tol > kTolFloor && r.facet_tol < tol) tol = r.facet_tol;
  double tols[kCdFaceLodMax];
  const int n = CdFaceLodTols(tol, tols);
  if (n < 1) return DbErrLog(kDbErrBadArg, "CdFaceFctData: facet tolerance");
  int st = 0;
  {
    // The current table is shared, so the lock covers making it current, using it and releasing
    // it. A narrower scope would let another thread make a different table current in between.
    std::lock_guard<std::mutex> lock(gTableLock);
    JsApplTopTable* tt = nullptr;
    st = CdTtCurrent(r.idx_brep, &tt);
    // A table read from the body now gives the shell and the face their
    // places in it: they are taken after it is made current.
    if (st == 0 && OmUpdHandle(h) != 0) st = 1;
    // r was copied before the table was made current, so idx_shell and tt_face_idx are taken from
    // now. The fallback to r keeps the initialiser from reading through a handle that failed to
    // update; st is then nonzero and the value goes unused.
    const R now = st == 0 ? *static_cast<const R*>(h->obj->record) : r;
    int shell = -1;
    if (st == 0 && (st = CdShellGetTtIdx(now.idx_shell, &shell)) == 0) {
      // The table is triangulated while it is still the one made current.
      st = FacetFace(tt, shell, now.tt_face_idx, n - 1, tols, out);
      // *ran is set whatever FacetFace answered. It separates a face that failed to triangulate,
      // for which an empty set is stored, from a failure to get the table or the shell, after
      // which nothing is stored.
      out->tol = tols[0];
      *ran = true;
    }
    // Tested on tt and not on st, so a table that was handed out is released also when a later
    // step failed.
    if (tt) CdTtCurrentRelease(tt);
  }
  if (st != 0) {
    char detail[64];
    std::snprintf(detail, sizeof(detail), "CdFaceFctData: face %d of class %d", h->idx, kCdFaceClass);
    DbErrLog(kDbErrInternal, detail);
    FacetFree(out);
    *out = JsCdFacets{};
    out->levels = 1;
    out->kind = kFailKind;
    cone[0] = cone[1] = cone[2] = 0.0;
    cone[3] = kCdFaceConeNever;
    return st;
  }
  float axis[3] = {0, 0, 1}, cosHalf = 1.0f;
  if (out->nNormals > 0 && out->normals && VecsToConeF(out->nNormals, out->normals, axis, &cosHalf) == 0) {
    const double c2 = static_cast<double>(cosHalf);
    // c2 is the cosine of the half angle, not its square, and the limit is the sine: a cosine of
    // 0.6 gives sqrt(1 - 0.36) = 0.8. A cosine that rounding pushed above 1 is taken as limit 0,
    // since the root of a negative number would make it NaN.
    cone[3] = c2 >= 1.0 ? 0.0 : std::sqrt(1.0 - c2 * c2);
  } else {
    cone[3] = kCdFaceConeNever;
  }
  for (int k = 0; k < 3; ++k) cone[k] = axis[k];
  if (out->set) {
    ObjGeom s(r.idx_geom);
    if (s.srf()) Fct::TexFacets(kTexMethod, s.srf(), out);
  }
  return 0;
}

// Step 8 under the second lock: the facets into idx_facets, or strips into
// idx_tri with the per-vertex data. 1 when a service is missing or fails.
int Store(JsObjHandle* h, JsCdFacets* f, JsObjHandle* out) {
  std::lock_guard<std::mutex> lock(gStoreLock);
  if (OmUpdHandle(h) != 0) return 1;
  R* r = static_cast<R*>(h->obj->record);
  if (r->idx_facets != -1) {
    int idx = r->idx_facets;
    if (int st = Fct::Gather(&idx, f, f->tol)) return st;
    *out = JsObjHandle{idx, nullptr, 0};
    return OmUpdHandle(out);
  }
  // Both indices are taken out of the record first. The pointer r is not used again after Strips,
  // and the handle is refreshed before idx_tri is written back.
  int tri = r->idx_tri;
  int vtx = r->idx_vtx;
  if (int st = Fct::Strips(&tri, vtx, f)) return st;
  if (OmUpdHandle(h) != 0) return 1;
  static_cast<R*>(h->obj->record)->idx_tri = tri;
  *out = JsObjHandle{tri, nullptr, 0};
  if (ClassOfIdx(vtx) == kCdClsTriVtx2) {
    if (int st = Fct::Vtx2Fill(vtx, f)) return st;
  } else if (vtx >= 1) {
    if (int st = Fct::VtxPack(&vtx, f)) return st;
  }
  return OmUpdHandle(out);
}

// A new empty per-vertex record (class 159) into *vtx.
int NewVtx2(int* vtx) {
  int32_t id[3] = {-1, 0, 0};
  const int st = CdTriVtx2Create(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, id);
  *vtx = id[0];
  return st;
}

}  // namespace

// From tol 1 the array is 1, 3, 9, 27, 81, 243, 729: 243 is still below 500, so 729 is added and
// ends it at 7 entries. From 1e-9 the limit of 20 entries ends it first, at about 1.16, and a
// tolerance of 600 gives one entry.
int CdFaceLodTols(double tol, double out[kCdFaceLodMax]) {
  if (!out || !(tol > 0.0) || !std::isfinite(tol)) return 0;
  int n = 0;
  double t = tol;
  while (n < kCdFaceLodMax) {
    out[n++] = t;
    if (t >= kCdFaceLodEnd) break;
    t *= kCdFaceLodStep;
  }
  return n;
}

// A request for data that is already built returns early and takes neither lock. Otherwise the
// cone is written before the facets are stored, and the set is freed after Store, which still
// reads from it.
int CdFaceFctData(JsObjHandle* h, JsObjHandle* out) {
  if (!h || !out) return DbErrLog(kDbErrNullArg, "CdFaceFctData");
  try {
    const R* p = Err<R>(h, kCdFaceClass);
    if (!p) return 1;
    const R r = *p;
    const int idx = FacetIdx(r);
    *out = JsObjHandle{idx, nullptr, 0};
    // A face with neither index fails here: the build fills an existing object and so needs at
    // least a placeholder, which CdFaceTriVtx2 provides.
    if (idx < 1 || OmUpdHandle(out) != 0 || !out->obj) return 1;
    // A null placeholder, or an object the zeroing emptied, is not built yet.
    if (out->obj->classId != kCdClsNullDisp && out->obj->size > 0) return 0;
    JsCdFacets f{};
    double cone[4] = {0, 0, 0, kCdFaceConeNever};
    bool ran = false;
    const int st = Triangulate(h, r, &f, cone, &ran);
    if (OmUpdHandle(h) != 0) return 1;
    R* w = static_cast<R*>(h->obj->record);
    for (int k = 0; k < 3; ++k) w->cone_axis[k] = cone[k];
    w->cone_limit = cone[3];
    // A face that cannot be triangulated still gets its (empty) facet data.
    const int stored = ran ? Store(h, &f, out) : 0;
    FacetFree(&f);
    if (st != 0) return st;
    // New facets: the display's buffer of the older ones goes.
    if (stored == 0 && ran) return CdFaceVBORemove(h);
    return stored;
  } catch (...) {
    return DbErrCaught("CdFaceFctData");
  }
}

// All three indices are mended before the first object is emptied. r is fetched anew after each
// refresh of the handle, because FixDispIdx is given the address of a field inside the record.
int CdFaceZeroFct(JsObjHandle* h, int) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFaceZeroFct");
  try {
    if (!Quiet<R>(h, kCdFaceClass)) return 0;
    R* r = static_cast<R*>(h->obj->record);
    if (FixDispIdx(h, &r->idx_facets, {kCdClsFacetObj, kCdClsFacetSet, kCdClsFacet158}) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    r = static_cast<R*>(h->obj->record);
    if (FixDispIdx(h, &r->idx_tri, {kCdClsTriStrip, kCdClsTriStrip161, kCdClsTriStrip160}) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    r = static_cast<R*>(h->obj->record);
    if (FixDispIdx(h, &r->idx_vtx, {kCdClsTriVtx, kCdClsTriVtx2}) != 0) return 1;
    int touched = 0;
    // Takes a field's offset and not its address, because the record is looked up again on both
    // sides of CdDispIdxZero and may then lie elsewhere. The index is written back even after a
    // failed call, as v may have changed. An index below 1 has nothing to empty.
    auto zero = [&](size_t at) {
      if (OmUpdHandle(h) != 0) return 1;
      int v = 0;
      std::memcpy(&v, static_cast<char*>(h->obj->record) + at, sizeof(v));
      if (v < 1) return 0;
      const int st = CdDispIdxZero(h, &v, &touched);
      if (OmUpdHandle(h) != 0) return 1;
      std::memcpy(static_cast<char*>(h->obj->record) + at, &v, sizeof(v));
      return st;
    };
    if (int st = zero(offsetof(R, idx_facets))) return st;
    const int vtx = static_cast<R*>(h->obj->record)->idx_vtx;
    if (ClassOfIdx(vtx) == kCdClsTriVtx2) {
      JsObjHandle rec{vtx, nullptr, 0};
      if (int st = CdTriVtx2ZeroFct(&rec, 0)) return st;
    } else if (int st = zero(offsetof(R, idx_vtx))) {
      return st;
    }
    if (int st = zero(offsetof(R, idx_tri))) return st;
    return CdFaceVBORemove(h);
  } catch (...) {
    return DbErrCaught("CdFaceZeroFct");
  }
}

int CdSetFacets(JsObjHandle* h, int flag, const float* facets) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdSetFacets");
  if (!facets) return 0;
  try {
    const R* p = Err<R>(h, kCdFaceClass);
    if (!p) return 1;
    const float word = facets[kCountWord];
    // These checks run before anything is changed. A count of 12.0 passes, 12.5 fails the floor
    // test, and the bound of 2.0e9 keeps the cast below inside the range of a 32-bit int.
    if (!std::isfinite(word) || word < 0.0f || word > 2.0e9f || std::floor(word) != word) {
      return DbErrLog(kDbErrBadArg, "CdSetFacets: the item count is no whole number from 0 up");
    }
    const int count = static_cast<int>(word);
    const int kind = flag ? kCdFacetKindFlag : kCdFacetKindPlain;
    if (p->idx_facets == -1) {
      int idx = -1;
      if (int st = CdFacetBlkCreate(kind, count, facets, &idx)) return st;
      if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) {
        OmDocObjDelIdx(JgOm, Bin(), idx);
        return 1;
      }
      static_cast<R*>(h->obj->record)->idx_facets = idx;
      return 0;
    }
    int idx = p->idx_facets;
    return CdFacetBlkCreateUid(&idx, kind, count, facets);
  } catch (...) {
    return DbErrCaught("CdSetFacets");
  }
}

int CdFaceTolFacet(JsObjHandle* h, float tol) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFaceTolFacet");
  try {
    const R* p = Err<R>(h, kCdFaceClass);
    if (!p) return 1;
    if (!std::isfinite(tol) || std::fabs(static_cast<double>(tol) - p->facet_tol) < kTolSame ||
        static_cast<double>(tol) < JgTolPoint) {
      CdMsgObjName(kDbMsgFacetTolKept, h);
      return 0;
    }
    const R before = *p;
    // Stays at this huge value when the face has a facet set, or has no strips beyond a null
    // placeholder, so that the comparison at the end then zeroes the display data.
    double current = kTolNone;
    if (ClassOfIdx(before.idx_facets) != kCdClsFacetSet && ClassOfIdx(before.idx_tri) != kCdClsNullDisp &&
        before.idx_tri >= 1) {
      JsObjHandle tri{before.idx_tri, nullptr, 0};
      current = CdFacetTolGet(&tri);
    }
    if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
    static_cast<R*>(h->obj->record)->facet_tol = tol;
    // Strips made at 0.5 are emptied for a new value of 0.1 but kept for 1.0, being finer than
    // asked. facet_tol is stored either way.
    if (current > static_cast<double>(tol)) return CdFaceZeroFct(h, 0);
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceTolFacet");
  }
}

int CdFaceReFacet(int face) {
  JsObjHandle h{face, nullptr, 0};
  if (!Err<R>(&h, kCdFaceClass)) return 1;
  // Without the zeroing CdFaceFctData would find built data and return it unchanged.
  if (CdFaceZeroFct(&h, 0) != 0) return 1;
  JsObjHandle data{-1, nullptr, 0};
  CdFaceFctData(&h, &data);
  return 0;
}

int CdFaceFacetIdx(JsObjHandle* h, int* idx) {
  if (!idx) return DbErrLog(kDbErrNullArg, "CdFaceFacetIdx");
  *idx = -1;
  JsObjHandle data{-1, nullptr, 0};
  if (CdFaceFctData(h, &data) != 0) return 1;
  *idx = data.idx;
  return 0;
}

int CdFaceGetTri(JsObjHandle* h, int triple[3]) {
  if (!triple) return DbErrLog(kDbErrNullArg, "CdFaceGetTri");
  const R* p = Err<R>(h, kCdFaceClass);
  if (!p) return 1;
  triple[0] = p->idx_tri;
  triple[1] = triple[2] = 0;
  return 0;
}

// Each step is skipped when the face already has what it gives, so a second call changes nothing.
// Once idx_facets is -1, FacetIdx falls back to idx_tri and later builds make strips.
int CdFaceTriVtx2(JsObjHandle* h, int) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFaceTriVtx2");
  try {
    const R* p = Quiet<R>(h, kCdFaceClass);
    if (!p) return 0;
    const R r = *p;
    if (r.idx_facets > 0) {
      if (OmDocObjTouch(JgOm, Bin(), h) != 0) return 1;
      if (OmDocObjDelIdx(JgOm, Bin(), r.idx_facets) != 0 || OmUpdHandle(h) != 0) return 1;
      static_cast<R*>(h->obj->record)->idx_facets = -1;
    }
    if (r.idx_vtx >= 1 && ClassOfIdx(r.idx_vtx) != kCdClsTriVtx2) {
      int vtx = -1;
      if (int st = NewVtx2(&vtx)) return st;
      // The new record is made before the old one is deleted. When marking the face or deleting
      // fails, the new record is removed and idx_vtx keeps its value.
      if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmDocObjDelIdx(JgOm, Bin(), r.idx_vtx) != 0 || OmUpdHandle(h) != 0) {
        OmDocObjDelIdx(JgOm, Bin(), vtx);
        return 1;
      }
      static_cast<R*>(h->obj->record)->idx_vtx = vtx;
      int touched = 1;
      int tri = static_cast<R*>(h->obj->record)->idx_tri;
      if (tri >= 1) {
        // Strips carry the index of their vertex record (StripInq reads it from them), so those
        // made with the replaced record are emptied and the next request builds them with the new
        // one.
        if (int st = CdDispIdxZero(h, &tri, &touched)) return st;
        if (OmUpdHandle(h) != 0) return 1;
        static_cast<R*>(h->obj->record)->idx_tri = tri;
      }
    } else if (r.idx_vtx == -1) {
      int vtx = -1;
      if (int st = NewVtx2(&vtx)) return st;
      if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) {
        OmDocObjDelIdx(JgOm, Bin(), vtx);
        return 1;
      }
      static_cast<R*>(h->obj->record)->idx_vtx = vtx;
    }
    if (static_cast<R*>(h->obj->record)->idx_tri == -1) {
      int n = -1;
      // CdFaceFctData refuses an index below 1 but builds over a null object, so this placeholder
      // is what lets the first request go on to the build.
      if (OmNullCreateForDisplay(&n) != 0) return 1;
      if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
      static_cast<R*>(h->obj->record)->idx_tri = n;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceTriVtx2");
  }
}

int CdFaceFctUpdate(JsObjHandle* h) {
  if (!Err<R>(h, kCdFaceClass)) return 1;
  return CdFaceTriVtx2(h, 0);
}

int CdFaceInqShadeInfo(JsObjHandle* h, int counts[3], int words[3], int words2[3], int* count2, uint8_t surfAt[49],
                       uint8_t* colour) {
  if (!counts || !words || !words2 || !count2 || !surfAt || !colour) {
    return DbErrLog(kDbErrNullArg, "CdFaceInqShadeInfo");
  }
  const R* p = Err<R>(h, kCdFaceClass);
  if (!p) return 1;
  const R r = *p;
  std::memcpy(surfAt, &r.surf_at, 48);
  // The 49th byte is fetched by its offset in the record and not through a field, so a change to
  // the layout of JsCdFace has to be matched here.
  surfAt[48] = reinterpret_cast<const uint8_t*>(&r)[200];
  *colour = r.colour;
  // Strips are preferred here, the reverse of FacetIdx. Nothing is built on the way: a face with
  // no more than a null placeholder answers 1.
  const bool strips = ClassOfIdx(r.idx_tri) == kCdClsTriStrip;
  if (!strips && r.idx_facets < 1) return 1;
  return Fct::ShadeInfo(strips ? r.idx_tri : r.idx_facets, JgTolPoint, counts, words, words2, count2);
}

int CdFaceInqVtxData(JsObjHandle* h, int count, int count2, float** coords, float** normals, float** tex) {
  if (!coords || !normals || !tex) return DbErrLog(kDbErrNullArg, "CdFaceInqVtxData");
  *coords = *normals = *tex = nullptr;
  const R* p = Err<R>(h, kCdFaceClass);
  if (!p || count2 == 0) return 1;
  ObjGeom s(p->idx_geom);
  if (!s.srf()) return 1;
  // The vertices' (u, v) are the per-vertex record's texture pairs.
  const float* uv = nullptr;
  if (Fct::Vtx2Uv(p->idx_vtx, count, &uv, nullptr, nullptr) != 0) {
    return DbErrLog(kDbErrBadArg, "CdFaceInqVtxData: no (u, v) of the vertices");
  }
  int st = ShadeVtxData(s.srf(), count, uv, coords, normals);
  if (st == 0) st = ShadeTexByMeth(kTexMethod, s.srf(), count, *coords, *normals, uv, tex);
  // A failure in the texture step also gives up the points and normals already made, so the caller
  // has no partial result to free.
  if (st != 0) {
    JkMemFree(coords);
    JkMemFree(normals);
    JkMemFree(tex);
  }
  return st;
}

int CdFaceInqTexPairs(JsObjHandle* h, int* count, float** pairs) {
  if (!count || !pairs) return DbErrLog(kDbErrNullArg, "CdFaceInqTexPairs");
  *count = 0;
  *pairs = nullptr;
  int counts[3] = {}, words[3] = {}, words2[3] = {}, n = 0;
  uint8_t surfAt[49] = {}, colour = 0;
  if (CdFaceInqShadeInfo(h, counts, words, words2, &n, surfAt, &colour) != 0 || n < 1) return 1;
  const R* p = Err<R>(h, kCdFaceClass);
  const float* uv = nullptr;
  if (!p || Fct::Vtx2Uv(p->idx_vtx, n, &uv, nullptr, nullptr) != 0 || !uv) return 1;
  void* copy = nullptr;
  // The pairs belong to the per-vertex record, so the caller gets a copy: 100 vertices take 2 * 4
  // * 100 = 800 bytes. The outputs are set once the copy has succeeded.
  if (JkMemDup(2 * sizeof(float) * static_cast<size_t>(n), uv, &copy) != 0) return 1;
  *pairs = static_cast<float*>(copy);
  *count = n;
  return 0;
}

int CdFaceUpdVtxData(JsObjHandle* h, float* coords, float* normals, float* analysis) {
  const R* p = Err<R>(h, kCdFaceClass);
  if (!p || ClassOfIdx(p->idx_vtx) != kCdClsTriVtx2) return 0;
  JsObjHandle vtx{p->idx_vtx, nullptr, 0};
  CdTriVtx2UpdCoordNorm(&vtx, coords, normals);
  CdTriVtx2SetAnalz(&vtx, kAnalysisMode, analysis);
  return 0;
}

int CdFaceInqFacets(JsObjHandle* h, double tol, double out[8]) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdFaceInqFacets");
  for (int k = 0; k < 8; ++k) out[k] = 0.0;
  if (!h || !JgOm) return 0;
  const Halvern::Tarvo::Db::UndoOffScope undoOff;
  try {
    JsObjHandle data{-1, nullptr, 0};
    if (CdFaceFctData(h, &data) == 0 && ClassOfIdx(data.idx) == kCdClsTriStrip) {
      int needVtx = 0, nVtx = 0;
      // For strips that lost their points this first inquiry answers 0 with needVtx set and out
      // still zero. The surface is then evaluated at nVtx vertices, the record refilled, and the
      // inquiry repeated to fill out.
      if (Fct::StripInq(data.idx, tol, out, &needVtx, &nVtx) == 0 && needVtx && nVtx > 0) {
        float* coords = nullptr;
        float* normals = nullptr;
        float* tex = nullptr;
        if (CdFaceInqVtxData(h, nVtx, nVtx, &coords, &normals, &tex) == 0) {
          CdFaceUpdVtxData(h, coords, normals, tex);
          Fct::StripInq(data.idx, tol, out, &needVtx, &nVtx);
        }
        JkMemFree(&coords);
        JkMemFree(&normals);
        JkMemFree(&tex);
      }
    }
  } catch (...) {
    DbErrCaught("CdFaceInqFacets");
  }
  return 0;
}
