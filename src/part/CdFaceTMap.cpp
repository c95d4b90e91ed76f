// The texture-map operations on faces: the texture coordinates stored in a
// face's per-vertex record with their undo, the facet data rebuilt for them,
// a texture map taken off every face of the target part, and the faces of a
// part listed.
#include <cstring>
#include <vector>

#include "access/CdTargSet.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceDispInt.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceFacet.h"
#include "part/CdLoopInt.h"
#include "part/CdPart.h"
#include "part/CdPartHistSlots.h"
#include "part/CdTtClear.h"
#include "tess/CdTriVtx2.h"

using namespace Halvern::Tarvo::Db::FaceDisp;
using Halvern::Tarvo::Db::FaceEdge::ClassOfIdx;

namespace {

using R = JsCdFace;
constexpr int kUndoModified = -3;  // the undo code an object recorded as modified gets

// The active bin, put back at scope end.
class BinScope {
 public:
  BinScope() : saved_(JgOm ? JgOm->activeBin : nullptr) {}
  ~BinScope() {
    if (JgOm) JgOm->activeBin = saved_;
  }
  BinScope(const BinScope&) = delete;
  BinScope& operator=(const BinScope&) = delete;

 private:
  JsObjBin* saved_;
};

struct ResetCtx {
  int tmap;    // the texture map taken off
  int status;  // the first failure of a face
};

// Clears at most one slot per face, the first match in the order idx_tmap, idx_tmap2, idx_tmap3.
// With tmap 7 and slots 3, 7, 7, the second becomes -1 and the third stays 7. A face without a
// match is left untouched and unmarked.
int ResetCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* ctx = reinterpret_cast<ResetCtx*>(msg->arg1);
  const R* r = Face(h);
  if (!r) return 0;
  int32_t R::*slot = nullptr;
  for (int32_t R::*s : {&R::idx_tmap, &R::idx_tmap2, &R::idx_tmap3})
    if (!slot && r->*s == ctx->tmap) slot = s;
  if (!slot) return 0;
  // The write goes through the pointer Touch returns, not through r, which was read before the
  // touch. A failure is kept in ctx because CdFaceResetTMap does not look at the traversal's own
  // result.
  R* w = Halvern::Tarvo::Db::Topo::Touch<R>(h);
  if (!w) {
    ctx->status = 1;
    return 1;
  }
  w->*slot = -1;
  return 0;
}

int ListCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<std::vector<int>*>(msg->arg1);
  if (h->obj && h->obj->classId == kCdFaceClass) out->push_back(h->idx);
  return 0;
}

}  // namespace

// Has to run before the coordinates change, since the backup must hold the old ones. Does nothing
// while undo is off.
void CdFaceTMapDspXn(JsObjHandle* h) {
  if (!h || !JgOm || !JgOm->undoOn) return;
  const R* p = Face(h);
  if (!p) return;
  const R r = *p;
  if (ClassOfIdx(r.idx_vtx) == kCdClsTriVtx2) {
    JsObjHandle vtx{r.idx_vtx, nullptr, 0};
    CdTriVtx2XnBackup(&vtx);
  }
  if (r.idx_tri >= 1) OmDocXnAddOp(JgOm, JgOm->activeBin, r.idx_tri, kUndoModified);
}

// Works only on a face whose vertex object is of class kCdClsTriVtx2 and whose idx_facets is -1;
// others get 1 and stay unchanged. No length goes with uv, so the caller must size it to the
// vertex record.
int CdFaceSetTMap(JsObjHandle* h, const float* uv) {
  if (!h || !uv) return DbErrLog(kDbErrNullArg, "CdFaceSetTMap");
  try {
    const R* p = Face(h);
    if (!p) return 1;
    const R r = *p;
    if (ClassOfIdx(r.idx_vtx) != kCdClsTriVtx2 || r.idx_facets != -1) return 1;
    JsObjHandle vtx{r.idx_vtx, nullptr, 0};
    int n = 0;
    const float* pts = nullptr;
    // Only the status counts here: a vertex record that cannot be read ends the call before any
    // undo step is recorded.
    if (CdTriVtx2Inq(&vtx, nullptr, &n, &pts, nullptr, nullptr, nullptr, nullptr, nullptr) != 0) return 1;
    CdFaceTMapDspXn(h);
    if (int s = CdTriVtx2UpdTMap(&vtx, uv)) return s;
    return CdFaceVBORemove(h);
  } catch (...) {
    return DbErrCaught("CdFaceSetTMap");
  }
}

// Fetches the facet data only for the effect of building it: the handle is dropped, and any
// failure becomes 1.
int CdFaceTMapUpd(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFaceTMapUpd");
  JsObjHandle data{-1, nullptr, 0};
  return CdFaceFctData(h, &data) == 0 ? 0 : 1;
}

int CdFaceResetTMap(int tmap) {
  try {
    if (!JgOm) return DbErrLog(kDbErrNullArg, "CdFaceResetTMap");
    // Must precede CdTargBin so that the bin active on entry comes back on every return and on an
    // exception.
    BinScope bin;
    if (CdTargBin() != 0) return 1;
    ResetCtx ctx{tmap, 0};
    OmBinTrav(ResetCb, &ctx, 0, 0, 0);
    // After a failed face CdTtClear is not run.
    if (ctx.status != 0) return ctx.status;
    return CdTtClear();
  } catch (...) {
    return DbErrCaught("CdFaceResetTMap");
  }
}

int InqFacesInPartOh(JsObjHandle* part, int* count, int** faces) {
  // Cleared before the argument check, so a failed call or a part without faces leaves 0 and null.
  if (count) *count = 0;
  if (faces) *faces = nullptr;
  if (!part || !count || !faces) return DbErrLog(kDbErrNullArg, "InqFacesInPartOh");
  try {
    if (!Halvern::Tarvo::Db::Topo::Quiet<JsCdPart>(part, kCdClsPart))
      return DbErrLog(kDbErrBadArg, "InqFacesInPartOh: not a part");
    std::vector<int> found;
    OmBinTrav(ListCb, &found, 0, 0, 0);
    if (found.empty()) return 0;
    void* p = nullptr;
    // The vector dies with this call, so the indices are copied into a JkMem block that the caller
    // then owns.
    if (JkMemAlloc(found.size() * sizeof(int), &p) != 0 || !p) return 1;
    std::memcpy(p, found.data(), found.size() * sizeof(int));
    *faces = static_cast<int*>(p);
    *count = static_cast<int>(found.size());
    return 0;
  } catch (...) {
    return DbErrCaught("InqFacesInPartOh");
  }
}
