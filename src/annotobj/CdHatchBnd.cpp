// The hatch's boundary: the boundary entries built from curves, stored as
// the hatch's own curves and its list of sources, the hatch lines computed
// from them, creation, the boundary update, regeneration and the update of
// the source list.
#include <cmath>
#include <vector>

#include "access/CdNrb.h"
#include "access/CdPathAct.h"
#include "access/PathEnvScope.h"
#include "annotobj/CdHatch.h"
#include "annotobj/CdHatchInt.h"
#include "drawview/CdV3Names.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "curve/CdGeom.h"
#include "dispdata/CdNrbCurveOnly.h"
#include "display/CdDraw.h"
#include "display/CdObjDisp.h"
#include "entity/CdPointMsg.h"
#include "feature/CdPrfIsect.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPrfHatch.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"

using namespace Halvern::Tarvo::Db;
using HatchInt::CurveEntry;
using HatchInt::Ents;
using PointMsg::ActiveBin;
using PointMsg::Rec;

namespace {

using R = JsCdHatch;
// Turns source curves into a hatch's stored boundary and computes its lines. CdHatchBndBuild makes
// entries from source ids, CdHatchBndSet stores them as new curve objects in a group beside the
// list of source ids, and CdHatchLinesMake reads that group back, not the sources. Creation goes
// on to the lines at once, while an update or regeneration stops after storing and resets the
// display. Status -1 from CdHatchBndBuild means that no loop has a member: regeneration then
// deletes the hatch, an update leaves it as it is and creation fails.
constexpr int kCls = kCdClsHatch;
constexpr int kAssListKind = 253;        // the index-list kind of the associated curves
constexpr uint8_t kFlagModified = 0x04;  // head state bits the source update reads
constexpr uint8_t kFlagDeleted = 0x10;
constexpr int kCoords3D = 3;

// An array of entries from CdHatchBndBuild, taken over.
void Take(int count, JsPrfCrvEnt* arr, Ents* out) {
  // The copy is shallow: the curves now belong to out, which purges them, so just the array itself
  // is freed below.
  for (int i = 0; i < count; ++i) out->e.push_back(arr[i]);
  if (arr) JkMemFree(&arr);
}

bool IsHatch(JsObjHandle* h) {
  // The size test keeps a record shorter than JsCdHatch from being read through Rec<R> past its
  // end.
  return h && OmBinObjClassErr(ActiveBin(), h, kCls) == 0 && h->obj && h->obj->record && h->obj->size >= kCdHatchSize;
}

// A curve with three coordinates a point that leaves the plane z = 0.
bool Is3D(const JsNurbCurv* c) {
  // A rational curve's stride counts the weight as well: stride 4 with weights gives 3
  // coordinates, stride 3 with weights gives 2 and is never taken as 3D.
  return c->stride - (c->rational ? 1 : 0) == kCoords3D && (c->box[4] != 0.0 || c->box[5] != 0.0);
}

// Deletes the objects made for a boundary that could not be finished.
void DropMade(const std::vector<int>& made) {
  for (int idx : made) OmDocNetDelIdx(JgOm, ActiveBin(), idx);
}

// The source ids that still name live objects.
int LiveIds(int count, const int* ids) {
  int live = 0;
  for (int i = 0; i < count; ++i) {
    JsObjHandle s{ids[i], nullptr, 0};
    // The same conditions decide in CdHatchAssCrvsUpd whether a source is dropped, so the two must
    // stay in step.
    if (ids[i] >= 1 && OmUpdHandle_NoSwap(&s) == 0 && s.obj && !(s.obj->flags & kFlagDeleted)) ++live;
  }
  return live;
}

// The hatch and everything linked from it deleted; h reset.
int DeleteHatch(JsObjHandle* h) {
  // The handle is reset even when the delete fails, so the status tells of failure and an index of
  // -1 tells the caller not to use the hatch again.
  const int st = OmDocNetDel(JgOm, ActiveBin(), h);
  *h = JsObjHandle{-1, nullptr, 0};
  return st;
}

}  // namespace

namespace Halvern::Tarvo::Db::HatchInt {

// On success the curve passes to out and the caller must free it, which is why g is not freed
// there. On failure out holds the source id but no curve.
bool CurveEntry(int idx, JsPrfCrvEnt* out) {
  *out = JsPrfCrvEnt{};
  out->src = idx;
  JsObjHandle h{idx, nullptr, 0};
  JsGeomEnt g{};
  if (OmUpdHandle(&h) != 0 || CdNrbGet(&h, 0, 0, 0, &g) != 0) return false;
  if ((g.kind != JK_ENT_CURVE && g.kind != JK_ENT_CURVE10) || !g.crv) {
    CdNrbFree(&h, &g);
    return false;
  }
  out->crv = g.crv;
  return true;
}

// With an inside point the loops are sought around it; without one they are made from all the
// curves, and open chains are closed in a second step. The tolerance is filled first and stays the
// caller's to free even when a later step fails, while prf is freed here on failure.
int HatchLoops(const JsCdHatch& r, const Ents& ents, JsTol2* tol, JsGeomPrf* prf) {
  *prf = JsGeomPrf{};
  if (JkPrfCalcTol(ents.n(), ents.e.data(), tol) != 0) return 1;
  int st = 0;
  if (r.hasInPt) {
    const JsPoint2 in{r.inPt[0], r.inPt[1]};
    st = JkPrfMkForHat(&in, ents.n(), ents.e.data(), tol, prf);
  } else {
    // JkPrfMk takes bare curves, so the sources are not known to it; the step after it, closing or
    // source naming, gets the entries themselves.
    std::vector<const JsNurbCurv*> crvs;
    for (const JsPrfCrvEnt& x : ents.e) crvs.push_back(x.crv);
    JsPrfMkSet set{};
    set.tol = tol->tol;
    st = JkPrfMk(0, 0, ents.n(), crvs.data(), &set, prf);
    if (st == 0 && JkIsPrfOpen(prf))
      st = JkPrfCloseLoops(ents.n(), ents.e.data(), tol, prf);
    else if (st == 0)
      st = JkPrfEntSources(ents.n(), ents.e.data(), prf);
  }
  if (st != 0) {
    JkPrfFree(prf);
    return 1;
  }
  return 0;
}

int HatchSegs(const JsCdHatch& r, JsGeomPrf* prf, JsHatRes* res) {
  JsHatPat pat{};
  const JsPoint2 origin{r.origin[0], r.origin[1]};
  if (const int st = HatPatGet(r.pattern, &pat)) return st;
  // The record holds degrees and the hatching takes radians: 90 becomes about 1.5708.
  return JkPrfHatch(prf, r.spacing, &origin, r.angle * M_PI / 180.0, &pat, res);
}

}  // namespace Halvern::Tarvo::Db::HatchInt

int CdHatchBndBuild(const JsHatchBndInfo* bnd, int* count, JsPrfCrvEnt** entries) {
  // The outputs are cleared before the arguments are tested, so a caller may hand them to Take
  // after an early error: a count of 0 and a null array do nothing there.
  if (count) *count = 0;
  if (entries) *entries = nullptr;
  if (!bnd || !count || !entries || (bnd->count > 0 && !bnd->ids)) return DbErrLog(kDbErrNullArg, "CdHatchBndBuild");
  try {
    Ents list;
    for (int i = 0; i < bnd->count; ++i) {
      JsCdCrvEntry probe{};
      probe.srcIdx = bnd->ids[i];
      const int st0 = CdNrbGetCurveOnly(&probe, 0, 0);
      if (const int st = st0) {
        JkCrvFree(&probe.crv);
        return st;
      }
      JsNurbCurv* crv = probe.crv;
      // A source without a curve is passed over, not an error, so the entries can be fewer than
      // the ids. Each entry therefore carries its source id instead of relying on its position.
      if (!crv) continue;
      // The views run parallel to the ids, so they are indexed by i and not by the length of the
      // list, which falls behind once a source is skipped.
      if (bnd->views && Is3D(crv)) {
        JsNurbCurv* flat = nullptr;
        const int st = CdV3CrvTo2D(bnd->views[i], crv, &flat);
        // The 3D curve is freed whether or not the projection worked; from here on the flat one is
        // the curve to keep or free.
        JkCrvFree(&crv);
        if (st != 0) {
          JkCrvFree(&flat);
          return st;
        }
        if (!flat) continue;
        crv = flat;
      }
      JsPrfCrvEnt x{};
      x.crv = crv;
      x.src = bnd->ids[i];
      list.e.push_back(x);
    }
    const JsPoint2 in{bnd->inPt[0], bnd->inPt[1]};
    JsPrfLoop* chain = nullptr;
    if (list.e.empty() ||
        CdPrfIsectLists(bnd->hasInPt ? &in : nullptr, list.n(), list.e.data(), bnd->bndMode, &chain, 0, 1) != 0)
      return 1;
    int members = 0;
    // Members are summed over the whole chain: an outer loop of 4 curves and an inner one of 1
    // give 5. A sum of 0 skips the conversion and leaves the status at -1, apart from the 1 of a
    // failure.
    for (const JsPrfLoop* l = chain; l; l = l->next) members += l->bnd.count;
    int st = -1;
    if (members > 0) st = JkGetCrvsLpGen(chain, count, entries) != 0 ? 1 : 0;
    YeLoopGenFreeLoopOnly(&chain);
    return st;
  } catch (...) {
    return DbErrCaught("CdHatchBndBuild");
  }
}

// Stores the entries without taking them over: the caller still owns the curves. Once the handle
// has been refreshed after a step that makes or deletes objects, the record is read anew through
// Rec<R>.
int CdHatchBndSet(JsObjHandle* h, int count, const JsPrfCrvEnt* entries) {
  if (!h || (count > 0 && !entries)) return DbErrLog(kDbErrNullArg, "CdHatchBndSet");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) != 0 || !IsHatch(h)) return 1;
  try {
    // The new boundary first: a group under a head of its own with one
    // curve per entry. The old boundary stays until it exists, and what
    // was made goes again when a later step fails.
    std::vector<int> made;
    int grp = -1;
    // Captures by reference, so it removes whatever exists at the moment of failure; its result of
    // 1 is the answer of the failing step.
    auto undo = [&]() {
      if (grp >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), &grp, 0);
      DropMade(made);
      return 1;
    };
    JsObjHandle head{};
    if (OmDocHeadCreate(JgOm, ActiveBin(), 0, 0, &head) != 0) return 1;
    // Noted before the group is created, so that undo also removes a head whose group could not be
    // made.
    grp = head.idx;
    if (OmBinGrpCreate(ActiveBin(), &head) != 0) return undo();
    for (int i = 0; i < count; ++i) {
      int idx = -1;
      if (!entries[i].crv || CdGeomCreate(kCdGeomCurve, entries[i].crv, &JgCdWireAt, &idx) != 0 || idx < 1)
        return undo();
      // Noted before the curve joins the group, so that a failed join does not leave it behind.
      made.push_back(idx);
      JsObjHandle m{idx, nullptr, 0};
      int field = grp;
      if (OmUpdHandle(h) != 0 || OmDocGrpAddTo(JgOm, ActiveBin(), h, &m, &field) != 0) return undo();
    }
    // The sources: a new list, or the hatch's own emptied and filled again
    // (its old entries put back when that fails).
    if (OmUpdHandle(h) != 0) return undo();
    // An index below 1 means that the hatch has no source list yet.
    int list = Rec<R>(h)->assCrvs;
    const bool fresh = list < 1;
    int nOld = 0;
    int* oldIds = nullptr;
    if (fresh) {
      if (OmIdxListCreate(kAssListKind, count, &list) != 0) return undo();
      // A new list counts among the made objects and goes with undo; an existing one must survive
      // a failure and is refilled by restore instead.
      made.push_back(list);
    } else if (OmIdxListGetAll2(1, list, &nOld, &oldIds) != 0) {
      return undo();
    }
    auto restore = [&]() {
      if (!fresh && OmIdxListRemAll(list) == 0)
        for (int i = 0; i < nOld; ++i) OmIdxListAdd(list, oldIds[i], 1);
      JkMemFree(&oldIds);
      return undo();
    };
    if (!fresh && OmIdxListRemAll(list) != 0) return restore();
    for (int i = 0; i < count; ++i) {
      bool seen = false;
      // Several entries can come from one source, but its id is listed once: sources 7, 7, 9 store
      // 7 and 9.
      for (int j = 0; j < i && !seen; ++j) seen = entries[j].src == entries[i].src;
      if (!seen && OmIdxListAdd(list, entries[i].src, 1) != 0) return restore();
    }
    // The old boundary goes (a group under a head in one step), then the
    // new one takes its place.
    if (OmUpdHandle(h) != 0) return restore();
    int old = Rec<R>(h)->bndGrp;
    if (CdHatchGrpDel(&old) != 0 || OmUpdHandle(h) != 0) return restore();
    JkMemFree(&oldIds);
    // The record's links change only here, after the last step that can fail, so an earlier
    // failure leaves them as they were.
    Rec<R>(h)->bndGrp = grp;
    Rec<R>(h)->assCrvs = list;
    return 0;
  } catch (...) {
    return DbErrCaught("CdHatchBndSet");
  }
}

int CdHatchLinesMake(JsObjHandle* h, int* count, float** floats) {
  if (count) *count = 0;
  if (floats) *floats = nullptr;
  if (!count || !floats) return DbErrLog(kDbErrNullArg, "CdHatchLinesMake");
  if (!IsHatch(h)) return 1;
  try {
    // Works on a copy of the record, so nothing below depends on the handle while other objects
    // are read.
    const R r = *Rec<R>(h);
    PathEnvScope env;
    // The loops are found at the point tolerance noted when the hatch was created, not at the
    // current one; a stored value of 0 or less keeps the current one.
    if (r.tol > 0.0) JgTolPoint = r.tol;
    std::vector<int> members;
    if (PointMsg::NonHeadMembers(r.bndGrp, &members) != 0 || members.empty()) return 1;
    Ents ents;
    for (int idx : members) {
      JsPrfCrvEnt x{};
      if (!CurveEntry(idx, &x)) return 1;
      ents.e.push_back(x);
    }
    JsTol2 tol{};
    JsGeomPrf prf{};
    int st = HatchInt::HatchLoops(r, ents, &tol, &prf);
    JkTol2Del(&tol);
    if (st != 0) return 1;
    // No loop is a success with a count of 0, unlike an empty boundary group, which fails above.
    if (!prf.loops) return 0;
    JsHatRes res{};
    st = HatchInt::HatchSegs(r, &prf, &res);
    // A status from HatchSegs is passed on as it is, because CdHatchCreate must tell kHatNothing
    // from a failure.
    if (st == 0 && HatRes2Cop2(&res, count, floats) != 0) st = 1;
    HatResFree(&res);
    JkPrfFree(&prf);
    return st;
  } catch (...) {
    return DbErrCaught("CdHatchLinesMake");
  }
}

// An answer of 0 does not prove that a hatch exists: when the pattern yields no segment the new
// hatch is deleted again and h->idx is -1, so callers must test the index too.
int CdHatchCreate(JsHatchBndInfo* bnd, const JsHatAtInfo* at, int layer, JsObjHandle* h) {
  if (h) *h = JsObjHandle{-1, nullptr, 0};
  if (!bnd || !at || !h) return DbErrLog(kDbErrNullArg, "CdHatchCreate");
  if (bnd->count < 1 || !bnd->ids) return 1;
  try {
    R r{};
    // -1 marks a link to no object; CdHatchBndSet relies on it to see that there is no list or
    // group yet.
    r.owner = r.plane = r.assCrvs = r.bndGrp = r.disp = -1;
    r.bndMode = bnd->bndMode;
    if (bnd->hasInPt) {
      r.hasInPt = 1;
      r.inPt[0] = bnd->inPt[0];
      r.inPt[1] = bnd->inPt[1];
    }
    r.pattern = static_cast<int16_t>(at->pattern);
    r.angle = at->angle;
    r.spacing = at->spacing;
    r.styleId = at->styleId;
    r.reserved = 0.0;
    r.tol = JgTolPoint;
    r.origin[0] = at->originX;
    r.origin[1] = at->originY;
    JsObjHandle lyr{};
    // A negative or unknown layer falls back to the active one.
    r.layer = static_cast<uint8_t>(layer >= 0 && CdLyrGetById(layer, &lyr) == 0 ? layer : CdLayerActiveGet());
    r.at = at->wire;
    r.at.lineType = 0;
    Ents ents;
    // Direct boundaries take the objects' curves as they stand, with no intersection and no
    // projection by view.
    if (bnd->direct) {
      for (int i = 0; i < bnd->count; ++i) {
        JsPrfCrvEnt x{};
        if (!CurveEntry(bnd->ids[i], &x)) return 1;
        ents.e.push_back(x);
      }
    } else {
      JsObjBin* const bin = ActiveBin();
      int n = 0;
      JsPrfCrvEnt* arr = nullptr;
      const int st = CdHatchBndBuild(bnd, &n, &arr);
      // The active bin is put back after the build, so that the objects made below go into the bin
      // that was active before it.
      JgOm->activeBin = bin;
      if (st != 0) return 1;
      Take(n, arr, &ents);
    }
    JsObjHandle null{};
    if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &null) != 0) return 1;
    // The placeholder reserves the index of the picture; the lines are put into that same index
    // further down.
    r.disp = null.idx;
    if (PointMsg::AddRecord(kCls, kCdHatchRevision, &r, kCdHatchSize, h) != 0) {
      // No hatch record links to the placeholder yet, so it is deleted on its own; later failures
      // delete the hatch with what it links to.
      OmDocObjDelIdx(JgOm, ActiveBin(), r.disp);
      *h = JsObjHandle{-1, nullptr, 0};
      return 1;
    }
    if (CdHatchBndSet(h, ents.n(), ents.e.data()) != 0) {
      DeleteHatch(h);
      return 1;
    }
    int n = 0;
    float* floats = nullptr;
    const int st = CdHatchLinesMake(h, &n, &floats);
    if (st != 0) {
      JkMemFree(&floats);
      DeleteHatch(h);
      return st == kHatNothing ? 0 : st;
    }
    const int made = CdCop2CreateDuringDisplay(r.disp, 1, &n, &floats);
    JkMemFree(&floats);
    if (made != 0) {
      DeleteHatch(h);
      return 1;
    }
    return OmUpdHandle(h) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdHatchCreate");
  }
}

int CdHatchBndCrvsUpd(JsObjHandle* h, JsHatchBndInfo* bnd) {
  if (!bnd) return DbErrLog(kDbErrNullArg, "CdHatchBndCrvsUpd");
  if (!IsHatch(h)) return 1;
  // The mode and the use of an inside point come from the hatch and overwrite the caller's values;
  // the point itself is the caller's and is stored in the hatch below.
  bnd->bndMode = Rec<R>(h)->bndMode;
  bnd->hasInPt = Rec<R>(h)->hasInPt;
  int n = 0;
  JsPrfCrvEnt* arr = nullptr;
  const int st = CdHatchBndBuild(bnd, &n, &arr);
  Ents ents;
  Take(n, arr, &ents);
  // The new curves close no loop: the old boundary and inside point stay and the call still
  // succeeds.
  if (st == -1) return 0;
  if (st != 0) return 1;
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) != 0 || !IsHatch(h)) return 1;
  Rec<R>(h)->inPt[0] = bnd->inPt[0];
  Rec<R>(h)->inPt[1] = bnd->inPt[1];
  if (CdHatchBndSet(h, ents.n(), ents.e.data()) != 0) return 1;
  // No lines are made here; Rebuild in the display code makes them at a drawing that finds the
  // display object empty.
  return CdObjZeroDisp(h);
}

int CdHatchRegen(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdHatchRegen");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) != 0 || !IsHatch(h)) return 1;
  JsHatchBndInfo bnd{};
  bnd.bndMode = Rec<R>(h)->bndMode;
  bnd.hasInPt = Rec<R>(h)->hasInPt;
  bnd.inPt[0] = Rec<R>(h)->inPt[0];
  bnd.inPt[1] = Rec<R>(h)->inPt[1];
  int nIds = 0;
  int* ids = nullptr;
  // The sources come from the stored list, not from the boundary group, so changes to the source
  // curves reach the hatch.
  if (CdHatchAssCrvsGet(h->idx, &nIds, &ids) != 0) return 1;
  // No source left to build from: the hatch goes.
  if (nIds < 1 || LiveIds(nIds, ids) == 0) {
    JkMemFree(&ids);
    return DeleteHatch(h);
  }
  bnd.count = nIds;
  bnd.ids = ids;
  int n = 0;
  JsPrfCrvEnt* arr = nullptr;
  const int st = CdHatchBndBuild(&bnd, &n, &arr);
  JkMemFree(&ids);
  Ents ents;
  Take(n, arr, &ents);
  // Success leaves h->idx at -1, which a caller must check before it uses the hatch again.
  if (st == -1) return DeleteHatch(h);
  if (st != 0) return 1;
  if (CdHatchBndSet(h, ents.n(), ents.e.data()) != 0) return 1;
  return CdObjZeroDisp(h) != 0 ? 1 : 0;
}

// Answers 0 when no source changed or the hatch itself is gone, -1 when a source was modified or
// lost, and 1 on a failure.
int CdHatchAssCrvsUpd(int regenerate, int index) {
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle_NoSwap(&h) != 0 || !h.obj || (h.obj->flags & kFlagDeleted)) return 0;
  int n = 0;
  int* ids = nullptr;
  if (CdHatchAssCrvsGet(index, &n, &ids) != 0) return 1;
  bool changed = false, dropped = false;
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    JsObjHandle s{ids[i], nullptr, 0};
    if (ids[i] < 1 || OmUpdHandle_NoSwap(&s) != 0 || !s.obj || (s.obj->flags & kFlagDeleted)) {
      changed = dropped = true;
      continue;
    }
    if (s.obj->flags & kFlagModified) changed = true;
    // Compacts the array in place, which works because kept never passes i: ids 5, 8, 9 with 8
    // deleted become 5, 9 with kept at 2.
    ids[kept++] = ids[i];
  }
  int st = 0;
  if (changed) {
    // A source that was merely modified needs no new list, just the regeneration below.
    if (dropped) {
      if (kept > 0) {
        st = CdHatchAssCrvsSet(index, kept, ids) != 0 ? 1 : 0;
      } else {
        // Every source is gone: the list is emptied, so that regeneration
        // deletes the hatch.
        JsObjHandle hh{index, nullptr, 0};
        const int list = OmUpdHandle(&hh) == 0 && hh.obj ? Rec<R>(&hh)->assCrvs : -1;
        st = list >= 1 && OmIdxListRemAll(list) == 0 ? 0 : 1;
      }
    }
    if (st == 0 && regenerate) {
      JsObjHandle hh{index, nullptr, 0};
      if (OmUpdHandle(&hh) != 0) {
        st = 1;
      } else {
        // Erased first, while the old picture still exists; regeneration resets the display or
        // deletes the hatch.
        CdErase(&hh);
        st = CdHatchRegen(&hh) != 0 ? 1 : 0;
        // A hatch the regeneration deleted has no index left to draw.
        if (st == 0 && hh.idx >= 1) CdDraw(&hh);
      }
    }
  }
  JkMemFree(&ids);
  if (st != 0) return 1;
  return changed ? -1 : 0;
}
