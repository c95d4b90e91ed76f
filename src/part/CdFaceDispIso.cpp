// The isolines of faces: made from the trimmed surface (or the fallback
// list when that fails), stored in the face's display object, zeroed, and
// handed to a brep's line buffers.
#include <cmath>
#include <cstring>

#include "curve/CdCop3.h"
#include "core/JkMem.h"
#include "settings/CdColor.h"
#include "disp/DispGlobals.h"
#include "disp/DispVisible.h"
#include "display/CdDispRndr.h"
#include "geom/GeomCopy.h"
#include "access/CdDispIdx.h"
#include "drawtable/CdDispTol.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceDispInt.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceOps.h"
#include "part/CdLoopInt.h"
#include "query/CopData.h"
#include "settings/DbPartDispSettings.h"

namespace Halvern::Tarvo::Db::FaceDisp {

// The record is zeroed before the slot is checked, so a caller that gets 1 from an unset slot
// holds zeros, not leftovers.
int State(JsCdFaceDispState* out) {
  *out = JsCdFaceDispState{};
  if (!Has(JgCdFaceDispCalls.dispState, "the display's settings")) return 1;
  return JgCdFaceDispCalls.dispState(out);
}

int RndrIs(int mode) { return CdDispRndrIs(mode) ? 1 : 0; }

JsCdFace* Face(JsObjHandle* h) { return Topo::Quiet<JsCdFace>(h, kCdFaceClass); }

namespace {

// An isoline count of the record: 255 (none asked) gives 0.
int IsoCount(uint8_t n) { return n == 255 ? 0 : n; }

// One attempt at the real isolines. On 0 the caller owns *data; on failure after the surface was
// read, *data is null, so the caller can simply try again.
int TryIso(int index, double tol, int nU, int nV, int* count, float** data) {
  JsNurbSurf* srf = nullptr;
  if (CdFaceInqTrmNrb(index, &srf) != 0 || !srf) return 1;
  *count = 0;
  *data = nullptr;
  const int st = JkSrfGetIso(srf, tol, nU, nV, 0, count, data);
  JkSrfFree(&srf);
  // A list left by a failed call is freed here, because the next attempt sets *data to null and
  // would lose the pointer.
  if (st != 0 && *data) {
    void* p = *data;
    JkMemFree(&p);
    *data = nullptr;
    *count = 0;
  }
  return st;
}

}  // namespace

int IsoMake(JsObjHandle* h, double tol, int* count, float** data, bool* fallback) {
  *count = 0;
  *data = nullptr;
  *fallback = false;
  // The counts, box corner and index are copied out before the attempts; r is not read afterwards,
  // so it does not matter if the record moves meanwhile.
  const JsCdFace* r = Face(h);
  if (!r) return 1;
  const int nU = IsoCount(r->iso_u), nV = IsoCount(r->iso_v);
  const double boxMin[3] = {r->box[0], r->box[1], r->box[2]};
  const int index = h->idx;
  for (int attempt = 0; attempt < 2; ++attempt)
    if (TryIso(index, tol, nU, nV, count, data) == 0) return 0;
  DbErrLog(kDbErrInternal, "face isolines: the fallback list is stored");
  void* p = nullptr;
  // The fallback also ends in 0, so only *fallback tells a caller that the list is not the real
  // isolines.
  if (JkMemAlloc(kCdFaceIsoFallbackCount * sizeof(float), &p) != 0 || !p) return 1;
  CdFaceIsoFallback(boxMin, static_cast<float*>(p));
  *data = static_cast<float*>(p);
  *count = kCdFaceIsoFallbackCount;
  *fallback = true;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::FaceDisp

using namespace Halvern::Tarvo::Db::FaceDisp;

namespace {

constexpr double kNoList = 1e20;  // the stored tolerance of a display object without a list
constexpr int kReqBrep = 11;      // a request for a brep's line buffers
constexpr int kReqLight = 118;    // a request for a light's line buffers

// The list's owner: freed at scope end.
struct FloatList {
  int count = 0;
  float* data = nullptr;
  ~FloatList() {
    void* p = data;
    if (p) JkMemFree(&p);
  }
};

}  // namespace

// Only the box's low corner is used, narrowed to float and written twice: for (1, 2, 3), entries 7
// to 9 and 14 to 16 of the 17 both hold 1, 2, 3.
void CdFaceIsoFallback(const double boxMin[3], float out[kCdFaceIsoFallbackCount]) {
  const float x = static_cast<float>(boxMin[0]), y = static_cast<float>(boxMin[1]), z = static_cast<float>(boxMin[2]);
  const float list[kCdFaceIsoFallbackCount] = {3, 11, 0, 13, 0, 1, 3, x, y, z, 13, 0, 5, 3, x, y, z};
  // The size is taken from the local array; out is a pointer here, and its sizeof would be a
  // pointer's size.
  std::memcpy(out, list, sizeof(list));
}

// Builds the list only when the stored one no longer serves, and returns 0 both when it is kept
// and when the box test skips the face. The face's record is written only if the display index
// changes or a fallback is first used.
int CdFaceIsoBuild(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFaceIsoBuild");
  try {
    JsCdFace* r = Face(h);
    if (!r) return DbErrLog(kDbErrBadArg, "CdFaceIsoBuild: not a face");
    JsCdFaceDispState st{};
    if (State(&st) != 0) return 1;
    const JsCdFaceDispCalls& c = JgCdFaceDispCalls;
    int disp = r->idx_disp;
    double stored = kNoList;
    // A null display object is not asked for a tolerance; stored stays 1e20, which leads to a
    // build.
    if (disp >= 1 && Halvern::Tarvo::Db::FaceEdge::ClassOfIdx(disp) != kCdClsNullDisp) {
      if (!Has(c.cop3InqTol, "the tolerance of a display list")) return 1;
      if (c.cop3InqTol(disp, &stored) != 0) stored = kNoList;
    }
    // The exact comparison works because the slot answers the same 1e20 when there is no list.
    if (stored != kNoList && CdDispSizeExceeds(stored) == 0) return 0;
    if (st.boxTest) {
      const float lo[3] = {float(r->box[0]), float(r->box[1]), float(r->box[2])};
      const float hi[3] = {float(r->box[3]), float(r->box[4]), float(r->box[5])};
      // Nothing is stored for a skipped face, so a later call can still build its list.
      if (diBoxCheck(lo, hi) != 0) return 0;
    }
    FloatList list;
    bool fallback = false;
    if (IsoMake(h, CdTolCrvDsp(), &list.count, &list.data, &fallback) != 0) return 1;
    // The create call may change disp. If 40 stays 40 and the list is a real one, the face is not
    // marked changed.
    const int before = disp;
    if (int s = CdCop3CreateDuringDisplay(&disp, list.count, list.data)) return s;
    // Creating the display object may move the face's record, so r is looked up again before it is
    // read.
    if (OmUpdHandle(h) != 0) return 1;
    r = static_cast<JsCdFace*>(h->obj->record);
    if (disp != before || (fallback && !r->iso_on)) {
      r = Halvern::Tarvo::Db::Topo::Touch<JsCdFace>(h);
      if (!r) {
        // A display object made for the face that cannot take it goes again.
        if (disp != before && disp >= 1) OmDocObjDelIdx(JgOm, JgOm->activeBin, disp);
        return 1;
      }
      r->idx_disp = disp;
      // Set here but not cleared when a later build succeeds with real isolines.
      if (fallback) r->iso_on = 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceIsoBuild");
  }
}

int CdFaceZeroIso(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFaceZeroIso");
  try {
    JsCdFace* r = Face(h);
    if (!r) return 0;
    int disp = r->idx_disp;
    int touched = 0;
    // The call works on a local copy of the index, since the record may move under it. The copy is
    // written back even when st reports a failure.
    const int st = CdDispIdxZero(h, &disp, &touched);
    if (OmUpdHandle(h) != 0) return 1;
    static_cast<JsCdFace*>(h->obj->record)->idx_disp = disp;
    return st;
  } catch (...) {
    return DbErrCaught("CdFaceZeroIso");
  }
}

// Answers 0 on every path, so a caller cannot tell a skipped face or a failure from lines added.
int CdFaceVBOAddBrepUV(JsObjHandle* h, JsObjMsg* request) {
  if (!h || !request) {
    DbErrLog(kDbErrNullArg, "CdFaceVBOAddBrepUV");
    return 0;
  }
  try {
    const JsCdFace* r = Face(h);
    if (!r || r->mode < 0 || r->idx_brep < 1) return 0;
    JsCdFaceDispState st{};
    if (State(&st) != 0 || !st.shades) return 0;
    const int kind = static_cast<int>(request->method);
    if (kind != kReqBrep && kind != kReqLight) return 0;
    if (!Has(JgCdFaceDispCalls.crvVboEdgeAdd, "CdCrvVBOEdgeAdd")) return 0;
    unsigned char idx = 0;
    // The lines take the colour table's entry at this index, not the face's own front colour.
    CdColorRgbToIdx(r->surf_at.front[0], r->surf_at.front[1], r->surf_at.front[2], &idx);
    const DiColor col = JgColorEnv.color[idx];
    const DiWireAttr at{0, {col.r, col.g, col.b}, r->edge_style, JgEdgeThickness};
    FloatList list;
    bool fallback = false;
    // Tolerance is scaled for the buffers, and a fallback list is handed over like a real one
    // without setting iso_on.
    if (IsoMake(h, CdTolCrvDsp() * JgVBOPartEdgeTolFac, &list.count, &list.data, &fallback) != 0) return 0;
    // The list is freed when this function returns, so it is valid only during the call.
    JgCdFaceDispCalls.crvVboEdgeAdd(kind, static_cast<int>(request->arg1), &at, list.count, list.data);
    return 0;
  } catch (...) {
    DbErrCaught("CdFaceVBOAddBrepUV");
    return 0;
  }
}
