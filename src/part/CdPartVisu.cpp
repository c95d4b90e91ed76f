// The visible faces and edges of a part in world space: the walk over the
// part and its shown components from the active target's path, and the
// face and edge items it collects.
#include "part/CdPartVisu.h"

#include <cmath>
#include <cstring>

#include "access/CdAsmCtx.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/PathEnvScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "disp/DispMatrix.h"
#include "disp/DispView.h"
#include "drawtable/CdTMap.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdEref.h"
#include "part/CdFace.h"
#include "part/CdFaceFacet.h"
#include "part/CdFaceOps.h"
#include "part/CdPartMsg.h"
#include "part/CdPartTrav.h"
#include "tess/CdFctHdr.h"
#include "tess/CdTriStrip.h"

namespace Halvern::Tarvo::Db::PartVisu {

int ClassOf(JsObjHandle* h) {
  if (!h) return 0;
  if (h->obj) return h->obj->classId;
  JsObjHandle o{h->idx, nullptr, 0};
  return OmUpdHandle(&o) == 0 && o.obj ? o.obj->classId : 0;
}

namespace {

// The walk's own data, reached from the part walk's user word.
struct WalkCtx {
  Entities what;  // faces or edges
  JfOmTravCb cb;  // the entity callback
  void* ctx;      // its context (the traversal's arg1)
  int status;     // the first non-zero answer of an entity traversal
};

// The pre-order callback: a part's or a reference object's entities, with
// the path made current; components and other objects are passed by.
int Visit(JsCdPartPickTrav* walk, JsObjHandle* visited) {
  auto* w = static_cast<WalkCtx*>(walk->user);
  const int cls = ClassOf(visited);
  if (cls != kCdClsPart && cls != kCdClsEref) return 0;
  PathEnvScope env;
  if (CdPickPathUpdate(walk->path.count, walk->path.ent) != 0) return 0;
  JsObjHandle h{walk->path.ent[walk->path.count - 1], nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(w->ctx);
  m.arg2 = reinterpret_cast<uintptr_t>(w->cb);
  int st = 0;
  if (cls == kCdClsPart)
    st = w->what == Entities::kFaces ? CdPartTravFaces(&h, &m) : CdPartTravEdges(&h, &m);
  else
    st = w->what == Entities::kFaces ? CdErefTravFaces(&h, &m) : CdErefTravEdges(&h, &m);
  if (st != 0 && w->status == 0) w->status = st;
  return st != 0 ? 1 : 0;
}

}  // namespace

int Walk(JsObjHandle* part, Entities what, JfOmTravCb cb, void* ctx) {
  if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNullArg, "visible geometry: no current bin");
  if (!JgTargObj || JgTargObj->pathCount < 1 || JgTargObj->pathCount > kJsPickPathMax)
    return DbErrLog(kDbErrBadArg, "visible geometry: no target path to walk from");
  if (OmBinObjClassErr(JgOm->activeBin, part, kCdClsPart) != 0) return 1;
  WalkCtx w{what, cb, ctx, 0};
  JsCdPartPickTrav walk{};
  // The path starts as the target's; the part pushes itself, so a target
  // path that ends at the part gives that word back.
  walk.path.count = JgTargObj->pathCount;
  std::memcpy(walk.path.ent, JgTargObj->path, sizeof(int32_t) * static_cast<size_t>(walk.path.count));
  if (walk.path.count > 1 && walk.path.ent[walk.path.count - 1] == part->idx) --walk.path.count;
  walk.visitNotRoot = 1;
  walk.descend = 1;
  walk.skipSuppressed = 1;
  walk.skipUnresolved = 1;
  walk.pre = Visit;
  walk.user = &w;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVisit);
  m.arg1 = reinterpret_cast<uintptr_t>(&walk);
  PathEnvScope env;
  JK::AssyCtx::JkAssemCtxFork fork;
  JsObjHandle h{part->idx, nullptr, 0};
  const int st = OmDocObjMsg(JgOm, JgOm->activeBin, &h, &m);
  return w.status != 0 ? w.status : st;
}

int PathMatrix(JsMat3* m) {
  if (diMatGetAct(m) != 0) return 0;
  return m->ident ? 0 : 1;
}

}  // namespace Halvern::Tarvo::Db::PartVisu

using namespace Halvern::Tarvo::Db::PartVisu;

namespace {

constexpr int kListKind = 2;        // a plain list of fixed-size items
constexpr int kVarTextureMap = 29;  // the face's texture-map variable

// The query's record: the output list and the tolerance.
struct Query {
  JsListObj* list;  // the output
  double tol;       // facet or chord tolerance
};

// The rotation of m applied to a direction.
void Rotate(const JsMat3& m, float v[3]) {
  const double x = v[0], y = v[1], z = v[2];
  for (int r = 0; r < 3; ++r) v[r] = static_cast<float>(m.m[r][0] * x + m.m[r][1] * y + m.m[r][2] * z);
}

void XformPoints(const JsMat3& m, int n, float* pts) {
  for (int i = 0; i < n; ++i) {
    float out[3];
    diXformPt3(&m, pts + 3 * i, out);
    std::memcpy(pts + 3 * i, out, sizeof out);
  }
}

template <class T>
int Dup(const T* src, size_t n, T** out) {
  *out = nullptr;
  if (!src || n == 0) return 0;
  return JkMemDup(n * sizeof(T), src, out);
}

}  // namespace

void Halvern::Tarvo::Db::PartVisu::FreeFacets(JsCdVisuFacets* f) {
  JkMemFree(&f->idx);
  JkMemFree(&f->pts);
  JkMemFree(&f->nrm);
  JkMemFree(&f->tex);
}

namespace {

// The face's texture map (its variable 29) into the item.
void TextureOf(JsObjHandle* face, JsCdVisuFace* item) {
  JsObjHandle h{face->idx, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || !h.obj || !h.obj->record) return;
  const auto* r = static_cast<const JsCdFace*>(h.obj->record);
  const int tmap = r->idx_tmap;  // variable kVarTextureMap
  static_assert(kVarTextureMap == 29, "the texture map of a face is its variable 29");
  if (tmap < 1) return;
  int mode1 = 0, repeat = 0, mode2 = 0;
  float alpha = 1.0f;
  char* file = nullptr;
  const int st = CdTMapGetData(tmap, &mode1, &repeat, &mode2, &alpha, &file);
  // A path cut to the item would name another file: the item keeps none.
  if (st == 0 && file && JkStrCpy(item->tmapFile, file, sizeof item->tmapFile) == 0) {
    item->tmapIdx = tmap;
  } else {
    item->tmapFile[0] = '\0';
  }
  JkMemFree(&file);
}

}  // namespace

int Halvern::Tarvo::Db::PartVisu::FacetsOf(JsObjHandle* face, double tol, JsCdVisuFacets* out) {
  JsObjHandle data{-1, nullptr, 0};
  if (CdFaceFctData(face, &data) != 0 || data.idx < 1) return 1;
  int form = 0;
  JsCdFacetHdr hdr{};
  const float* texture = nullptr;
  if (CdTriStripInq(&data, tol, &form, &hdr, &texture) != 0) return 1;
  int st = 1;
  if (hdr.count > 0 && hdr.nVtx > 0 && hdr.nIdx > 0 && hdr.idx && hdr.pts) {
    JsCdVisuFacets f{};
    f.strips = hdr.strips;
    f.count = hdr.count;
    f.nIdx = hdr.nIdx;
    f.nVtx = hdr.nVtx;
    const size_t nv = static_cast<size_t>(hdr.nVtx);
    const float* tex = hdr.tex ? hdr.tex : texture;
    st = Dup(hdr.idx, static_cast<size_t>(hdr.nIdx), &f.idx);
    if (st == 0) st = Dup(hdr.pts, 3 * nv, &f.pts);
    if (st == 0) st = Dup(hdr.nrm, 3 * nv, &f.nrm);
    if (st == 0) st = Dup(tex, 2 * nv, &f.tex);
    if (st != 0) {
      FreeFacets(&f);
    } else {
      JsMat3 m{};
      if (PathMatrix(&m)) {
        XformPoints(m, f.nVtx, f.pts);
        if (f.nrm)
          for (int i = 0; i < f.nVtx; ++i) Rotate(m, f.nrm + 3 * i);
      }
      *out = f;
    }
  }
  CdFctHdrFree(&hdr);
  return st;
}

Halvern::Tarvo::Db::PartVisu::RefineScope::RefineScope(double tol)
    : on_(JgRefineTol), tol_(JgRefineFacetTol), decimate_(JgApplFacetDecimate) {
  JgRefineTol = 1;
  JgRefineFacetTol = tol;
  JgApplFacetDecimate = 0;
}

Halvern::Tarvo::Db::PartVisu::RefineScope::~RefineScope() {
  JgRefineTol = on_;
  JgRefineFacetTol = tol_;
  JgApplFacetDecimate = decimate_;
}

namespace {

int FaceCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* q = reinterpret_cast<Query*>(msg->arg1);
  if (ClassOf(h) != kCdClsFace) return 0;
  RefineScope refine(q->tol);
  JsCdVisuFace item{};
  if (FacetsOf(h, q->tol, &item.facets) != 0) return 0;
  JsSurfAt at{};
  if (CdFaceGetDisp(h, nullptr, nullptr, &item.facets.colour, &at) == 0)
    std::memcpy(item.facets.rgb, at.front, sizeof item.facets.rgb);
  TextureOf(h, &item);
  const int st = JkListSet(q->list, q->list->count, &item);
  if (st != 0) FreeFacets(&item.facets);
  return st;
}

int EdgeCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* q = reinterpret_cast<Query*>(msg->arg1);
  if (ClassOf(h) != kCdClsEdge) return 0;
  JsCdCopPlineList tmp{};
  int st = CdNrbCopDataUpd(h, q->tol, &tmp);
  JsMat3 m{};
  const int moved = PathMatrix(&m);
  int k = 0;
  for (; st == 0 && k < tmp.count; ++k) {
    JsCdCopPline& p = tmp.data[k];
    if (moved) XformPoints(m, p.count, p.pts);
    st = JkListSet(q->list, q->list->count, &p);
    if (st == 0) p.pts = nullptr;  // the output list owns them now
  }
  for (int i = 0; i < tmp.count; ++i) JkMemFree(&tmp.data[i].pts);
  JkMemFree(&tmp.data);
  return st;
}

// Frees what each item of the list holds, then the list.
template <class Item, class FreeItem>
void FreeList(JsListObj** list, FreeItem freeItem) {
  if (!list || !*list) return;
  for (int i = 0; i < (*list)->count; ++i) {
    Item item{};
    if (JkListGet(*list, i, &item) == 0) freeItem(item);
  }
  JkListDel(list);
}

template <class Free>
int Query1(JsObjHandle* part, JsListObj** out, int elemSize, double tol, Entities what, JfOmTravCb cb, Free freeList,
           const char* name) {
  if (!part || !out) return DbErrLog(kDbErrNullArg, name);
  JsListObj* list = nullptr;
  if (int st = JkListMk(kListKind, elemSize, kCdVisuListCap, kCdVisuListGrow, 0, &list)) return st;
  Query q{list, tol};
  const int st = Walk(part, what, cb, &q);
  if (st != 0 && list->count == 0) {
    freeList(&list);
    return st;
  }
  *out = list;
  return st;
}

}  // namespace

int CdVisuLevel(int level) { return level >= kCdVisuLevelMin && level <= kCdVisuLevelMax ? level : kCdVisuLevelMax; }
double CdVisuFaceTolOf(int level) {
  return kCdVisuFaceTol * std::pow(kCdVisuTolStep, kCdVisuLevelMax - CdVisuLevel(level));
}
double CdVisuEdgeTolOf(int level) {
  return kCdVisuEdgeTol * std::pow(kCdVisuTolStep, kCdVisuLevelMax - CdVisuLevel(level));
}
double CdVisuKeepOf(int level) { return std::pow(0.5, kCdVisuLevelMax - CdVisuLevel(level)); }

int CdPartInqVisuFaces(JsObjHandle* part, int level, JsListObj** faces) {
  return Query1(part, faces, static_cast<int>(sizeof(JsCdVisuFace)), CdVisuFaceTolOf(level), Entities::kFaces, FaceCb,
                CdPartVisuFacesFree, "CdPartInqVisuFaces");
}

void CdPartVisuFacesFree(JsListObj** faces) {
  FreeList<JsCdVisuFace>(faces, [](JsCdVisuFace& item) { FreeFacets(&item.facets); });
}

int CdPartInqVisuEdges(JsObjHandle* part, int level, JsListObj** edges) {
  return Query1(part, edges, static_cast<int>(sizeof(JsCdCopPline)), CdVisuEdgeTolOf(level), Entities::kEdges, EdgeCb,
                CdPartVisuEdgesFree, "CdPartInqVisuEdges");
}

void CdPartVisuEdgesFree(JsListObj** edges) {
  FreeList<JsCdCopPline>(edges, [](JsCdCopPline& p) { JkMemFree(&p.pts); });
}
