// The hand-over of faces to the display's vertex buffers: the face
// attribute record, the triangles handed under one lock, the faces gathered
// by brep for the traversal, the removal of a face's buffers and the
// analysis values of its vertices.
#include <cstring>
#include <mutex>

#include "access/CdObjVar.h"
#include "access/UndoOffScope.h"
#include "core/JkMem.h"
#include "disp/DispVbo.h"
#include "dispdata/CdMatlShdr.h"
#include "display/CdRndrFrame.h"
#include "drawtable/CdDispTol.h"
#include "geom/GeomCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceDispInt.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceFacet.h"
#include "part/CdFaceFctTess.h"
#include "part/CdFaceOps.h"
#include "part/CdLoopInt.h"
#include "settings/DbPartDispSettings.h"
#include "tess/CdTriVtx2.h"
#include "tess/ShadeVtx.h"

using namespace Halvern::Tarvo::Db::FaceDisp;
using Halvern::Tarvo::Db::FaceEdge::ClassOfIdx;

namespace {

using R = JsCdFace;
constexpr int kVarShellMaterial = 29;  // the shell's texture map
constexpr int kAnalzKind = 8;          // the kind of analysis values the face computes
constexpr int kAnalzMinVerts = 3;
constexpr int kNoSet = -1;

// The one lock of every hand-over's additions to the display's sets.
std::mutex gVboLock;

// The material of a face's triangles.
struct Material {
  int tmap = -1;        // the texture map, -1 none (a texture or a decal by its data)
  int decal = 0;        // 1 for a decal
  int shader = 0;       // the shader record: the input data the shader reads
  char name[128] = {};  // the shader's name
};

Material ChooseMaterial(const R& r) {
  Material m;
  m.tmap = r.idx_tmap;
  if (m.tmap < 1 && r.idx_shell >= 1) {
    JsObjHandle shell{r.idx_shell, nullptr, 0};
    int32_t v = -1;
    if (CdObjVarGet(&shell, kVarShellMaterial, &v) == 0) m.tmap = v;
  }
  if (m.tmap < 1) {
    m.tmap = -1;
    return m;
  }
  // Data that cannot be read leaves a plain material.
  const TMapData d(m.tmap);
  if (!d.ok()) return m;
  m.decal = d.decal() ? 1 : 0;
  // The shader reads the input data of a feature or texture object.
  int data = m.tmap;
  m.shader = CdTMapFtrDataGet(m.tmap, &data) == 0 ? data : m.tmap;
  if (CdShdrGetTexName(m.tmap, m.name, sizeof m.name) != 0) m.name[0] = '\0';
  return m;
}

bool Grow(JsCdBrepFaces* n) {
  if (n->count < n->cap) return true;
  const int cap = n->cap > 0 ? n->cap * 2 : 16;
  void* p = nullptr;
  if (JkMemAlloc(static_cast<size_t>(cap) * sizeof(int32_t), &p) != 0 || !p) return false;
  if (n->faces) {
    std::memcpy(p, n->faces, static_cast<size_t>(n->count) * sizeof(int32_t));
    void* old = n->faces;
    JkMemFree(&old);
  }
  n->faces = static_cast<int32_t*>(p);
  n->cap = cap;
  return true;
}

// A face the vertex-buffer build takes: shown, with a brep, not skipped by
// the shading echo.
const R* Shown(JsObjHandle* h) {
  const R* r = Face(h);
  if (!r || r->mode < 0 || r->idx_brep < 1) return nullptr;
  if (CdShdEchoSkipDisp(h->idx)) return nullptr;
  return r;
}

}  // namespace

void CdFaceVboAttr(JsObjHandle* h, const uint8_t rgb[3], DiFaceAttr* out) {
  if (!out) return;
  *out = DiFaceAttr{};
  const R* r = h ? Face(h) : nullptr;
  if (!r) return;
  uint8_t* b = out->bytes;
  const int32_t word = 0x10000;
  std::memcpy(b, &word, sizeof(word));
  b[4] = (JgCdActOpenShellFlag || JgCdTransShell) ? 1 : 0;
  const uint8_t* prop = r->surf_at.prop;  // record bytes 184 to 191
  std::memcpy(b + 5, prop + 2, 6);
  b[11] = prop[0];
  b[12] = prop[1];
  std::memcpy(b + 13, rgb ? rgb : r->surf_at.front, 3);
  std::memcpy(b + 16, r->surf_at.back, 3);
  std::memcpy(b + 19, r->surf_at.third, 3);
}

int CdFaceVBOProcBrepFace(JsObjHandle* h, int brepSet, int vboSet) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFaceVBOProcBrepFace");
  try {
    if (!Face(h)) return DbErrLog(kDbErrBadArg, "CdFaceVBOProcBrepFace: not a face");
    JsCdFaceDispState st{};
    if (State(&st) != 0) return 1;
    const Halvern::Tarvo::Db::UndoOffScope undo;  // undo recording off for the hand-over
    JsObjHandle data{-1, nullptr, 0};
    if (int s = CdFaceFctData(h, &data)) return s;
    const int cls = ClassOfIdx(data.idx);
    if (cls == kCdClsTriStrip) {
      double values[8];
      CdFaceInqFacets(h, CdTolFctDsp(), values);
    } else if (cls != kCdClsFacetSet) {
      return 0;
    }
    Halvern::Tarvo::Db::FaceFct::Tris t;
    if (int s = Halvern::Tarvo::Db::FaceFct::FacetTris(data.idx, CdTolFctDsp(), &t)) return s;
    const int nTris = static_cast<int>(t.tris.size() / 3);
    if (nTris < 1) return 0;
    if (!t.normals) return DbErrLog(kDbErrBadArg, "CdFaceVBOProcBrepFace: facet data without normals");
    if (OmUpdHandle(h) != 0) return 1;
    const R r = *Face(h);
    const Material m = ChooseMaterial(r);
    uint8_t rgb[3];
    std::memcpy(rgb, r.surf_at.front, 3);
    if (JgCdPlnHiSet && JgCdPlnHiSet->on) {
      int stop = 0;
      if (int s = CdFacePlnHiAnaylzColor(rgb, h, &stop)) return s;
      if (stop) return 0;
    }
    DiFaceAttr at{};
    CdFaceVboAttr(h, rgb, &at);
    int status = 0;
    {
      std::lock_guard<std::mutex> lock(gVboLock);
      if (brepSet != kNoSet) status = diVBOBrepFace_Add(brepSet, m.tmap, m.decal, m.shader, m.name, &at);
      if (status == 0 && vboSet != kNoSet)
        status = diVBOSet_AddFace(vboSet, &at, t.nVerts, t.xyz, t.normals, nTris, t.tris.data());
    }
    // The normal-cone echo weighs the face's cone axis by its size.
    if (st.coneEcho) CdFaceVBOAccumCentroid(r.cone_axis, r.sphere[3]);
    return status;
  } catch (...) {
    return DbErrCaught("CdFaceVBOProcBrepFace");
  }
}

void CdFaceBrepListFree(JsCdBrepFaceList* list) {
  if (!list) return;
  for (JsCdBrepFaces* n = list->first; n;) {
    JsCdBrepFaces* next = n->next;
    void* faces = n->faces;
    if (faces) JkMemFree(&faces);
    void* node = n;
    JkMemFree(&node);
    n = next;
  }
  list->first = nullptr;
  list->count = 0;
}

int CdFaceVBOCollectCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* list = msg ? reinterpret_cast<JsCdBrepFaceList*>(msg->arg1) : nullptr;
  if (!h || !list) return DbErrLog(kDbErrNullArg, "CdFaceVBOCollectCb");
  try {
    const R* r = Shown(h);
    if (!r) return 0;
    const int brep = r->idx_brep;
    JsCdBrepFaces** at = &list->first;
    while (*at && (*at)->brep != brep) at = &(*at)->next;
    if (!*at) {
      void* p = nullptr;
      if (JkMemAlloc(sizeof(JsCdBrepFaces), &p) != 0 || !p) return 1;
      auto* n = static_cast<JsCdBrepFaces*>(p);
      *n = JsCdBrepFaces{brep, 0, 0, 0, nullptr, nullptr};
      *at = n;
      ++list->count;
    }
    if (!Grow(*at)) return 1;
    (*at)->faces[(*at)->count++] = h->idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceVBOCollectCb");
  }
}

int CdFaceVBOSetCb(JsObjHandle* h, JsObjMsg* msg) {
  const auto* set = msg ? reinterpret_cast<const int*>(msg->arg1) : nullptr;
  if (!h || !set) return DbErrLog(kDbErrNullArg, "CdFaceVBOSetCb");
  if (!Shown(h)) return 0;
  return CdFaceVBOProcBrepFace(h, *set, kNoSet);
}

int CdFaceVBORemove(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFaceVBORemove");
  const JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (!bin) return 0;
  return diVBOFaceDB_Delete(bin->id, h->idx);
}

int CdFaceUpdateAnalz(int index) {
  try {
    JsObjHandle h{index, nullptr, 0};
    const R* p = Halvern::Tarvo::Db::Topo::Err<R>(&h, kCdFaceClass);
    if (!p) return 1;
    const R r = *p;
    if (ClassOfIdx(r.idx_vtx) == kCdClsTriVtx2 && r.idx_facets < 1) {
      int n = 0, kind = 0;
      const float* coords = nullptr;
      const float* normals = nullptr;
      const float* uv = nullptr;
      JsObjHandle vtx{r.idx_vtx, nullptr, 0};
      if (CdTriVtx2Inq(&vtx, &kind, &n, &coords, &normals, &uv, nullptr, nullptr, nullptr) != 0) return 1;
      if (n > 0 && !coords) return 1;
      if (n < kAnalzMinVerts || kind == kAnalzKind) return 0;
      // The values are evaluated at the vertices' (u, v), the record's texture pairs.
      if (!uv) return DbErrLog(kDbErrBadArg, "CdFaceUpdateAnalz: no (u, v) of the vertices");
      JsCdFaceDispState disp{};
      if (State(&disp) != 0) return 1;
      JsNurbSurf* srf = nullptr;
      if (CdFaceInqNrb(nullptr, index, 0, &srf) != 0 || !srf) return 1;
      float* values = nullptr;
      int st = ShadeTexByMeth(disp.analysisMethod, srf, n, coords, normals, uv, &values);
      JkSrfFree(&srf);
      if (st == 0) st = CdTriVtx2SetAnalz(&vtx, kAnalzKind, values);
      void* v = values;
      if (v) JkMemFree(&v);
      return st;
    }
    if (!Halvern::Tarvo::Db::Topo::Touch<R>(&h)) return 1;
    if (int s = CdFaceTriVtx2(&h, 0)) return s;
    if (int s = CdFaceZeroFct(&h, 0)) return s;
    JsObjHandle data{-1, nullptr, 0};
    return CdFaceFctData(&h, &data);
  } catch (...) {
    return DbErrCaught("CdFaceUpdateAnalz");
  }
}
