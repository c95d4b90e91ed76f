// The inquiries made of a face object: its shell, loops and edges, its box
// and surfaces (plain, covered by its first loop, trimmed), its display
// state and isolines, its shell's transparency and the hole that made it.
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "core/JkScope.h"
#include "entity/CdHoleFace.h"
#include "curve/CdNsurf.h"
#include "common/DbCallbacks.h"
#include "entity/EntityHooks.h"
#include "common/DbMsg.h"
#include "common/JkException.h"
#include "access/CdUid.h"
#include "core/JkMem.h"
#include "disp/DispVisible.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "feature/CdHole.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdBrepOps.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"
#include "part/CdFace.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceOps.h"
#include "part/CdFaceQueryInt.h"
#include "part/CdLoop.h"
#include "part/CdPart.h"
#include "part/CdPedge.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::FaceEdge;
using namespace Halvern::Tarvo::Db::FaceQ;

// Answers questions about a face by reading its record and following the indexes in it to the
// shell, loops, surface, part and label. The FaceQ helpers check class and record size before a
// record is read; FaceErr uses the reporting class check and FaceQuiet the silent one.
// CdFaceEdges2 and CdFaceGetLoops walk the loop tree with a set of visited loops, and the trimmed
// and covered surfaces are both built on CdFaceInqNrb, which hands out an owned copy. CdFaceNumIso
// writes to the face and raises the flag below.
int JgCdFaceIsoChanged = 0;

namespace {

using R = JsCdFace;
constexpr int kLoopModeNested = 2;
constexpr uint8_t kModePerma = 253;
constexpr int kTransparencyAt = 35;   // byte of surf_at: transparency
constexpr int kShellTransMark = 1;    // the shell transform's mode that marks it transparent
constexpr int kHoleLblMethodMax = 6;  // label walks find holes below this label method
constexpr int kMarkFtrUid = -16;      // a label marker followed by a feature's three-word uid
// The label markers whose sub-label the hole walk skips.
constexpr int kSkipMarkers[] = {-46, -129, -106, -69, -130, -51, -148, -44, -70, -183};
constexpr const char* kSrcFile = "src\\class\\YeDbFace";

// Counts the faces a shell traversal reaches (word 1 the counter).
int CountFace(JsObjHandle*, JsObjMsg* msg) {
  ++*reinterpret_cast<int*>(msg->arg1);
  return 0;
}

// Appends the edges of the loop's coedges to list, then (when asked) those
// of its inner and of its next loops, inner first; each loop once. 1 when a
// link comes back to a loop or a coedge cannot be read.
int LoopEdges(int loop, bool withInner, bool withNext, JsOmList* list, std::set<int>* seen) {
  if (loop < 1) return 0;
  // The loop is entered in seen before its links are followed, so a link that comes back ends in
  // an error instead of endless recursion. Edges appended up to then stay in list.
  if (!seen->insert(loop).second) return DbErrLog(kDbErrBadArg, "CdFaceEdges: the loop tree comes back to a loop");
  int count = 0;
  int* coedges = nullptr;
  if (CdLoopPedgeList(loop, &count, &coedges) != 0) return 1;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    int edge = -1;
    st = CdPedgeInqEdge(coedges[k], &edge);
    if (st == 0) st = OmAddToList(list, edge);
  }
  // Freed before the status is tested, so a coedge that cannot be read does not leak the array.
  JkMemFree(reinterpret_cast<void**>(&coedges));
  if (st != 0) return st;
  // A link look-up that fails ends its branch quietly here, whereas TreeLoops fails the whole
  // walk.
  int inner = -1, next = -1;
  if (withInner && CdLoopInqLpIn(loop, &inner) == 0 && inner >= 1) {
    if (int s = LoopEdges(inner, withInner, withNext, list, seen)) return s;
  }
  if (withNext && CdLoopInqLpNxt(loop, &next) == 0 && next >= 1) {
    if (int s = LoopEdges(next, withInner, withNext, list, seen)) return s;
  }
  return 0;
}

// The loop list of a tree in depth-first order; false for a tree that comes
// back to a loop or names something that is not one.
bool TreeLoops(int loop, std::vector<int>* out, std::set<int>* seen) {
  // Next links are followed by iteration and inner links by recursion, so the call depth grows
  // only with nesting. If loop 1 has inner 2 and next 3, and loop 2 has next 4, the order is 1, 2,
  // 4, 3.
  while (loop >= 1) {
    if (!seen->insert(loop).second) return false;
    out->push_back(loop);
    int inner = -1, next = -1;
    if (CdLoopInqLpIn(loop, &inner) != 0 || CdLoopInqLpNxt(loop, &next) != 0) return false;
    if (inner >= 1 && !TreeLoops(inner, out, seen)) return false;
    loop = next;
  }
  return true;
}

// Makes bin the active one for the scope (none: nothing changes).
struct BinScope {
  JsObjBin* saved = nullptr;
  // Tells the destructor whether to restore; a null saved cannot, because the former active bin
  // may itself have been null.
  bool on = false;
  explicit BinScope(JsObjBin* bin) {
    if (!bin || !JgOm) return;
    saved = JgOm->activeBin;
    JgOm->activeBin = bin;
    on = true;
  }
  ~BinScope() {
    // Done in the destructor so that early returns and exceptions in CdFaceInqNrb put the former
    // bin back too.
    if (on) JgOm->activeBin = saved;
  }
};

// Moves the profile entries into the surface's trim boundary; the list is
// left empty. 1 when the nodes cannot be allocated (the list kept).
int TrimFromPrf(JsCdPrfLoopList* list, JsNurbSurf* s) {
  if (list->count < 1) return 0;
  JsTrmBndNode* nodes = nullptr;
  if (JkMemAlloc(sizeof(JsTrmBndNode) * static_cast<size_t>(list->count), &nodes) != 0) return 1;
  for (int k = 0; k < list->count; ++k) {
    const JsCdPrfLoopEnt& e = list->entries[k];
    // The curve pointers move over as they are, without a copy, so from here the surface's trim
    // nodes own the curves.
    nodes[k] = JsTrmBndNode{e.ncrv, e.next, e.inner, e.crvs};
  }
  s->ntrim = list->count;
  s->trim = nodes;
  // Only the entry array is freed. The counts go to 0 with it, so a later free of the list finds
  // no entries and cannot release the curves the surface now holds.
  JkMemFree(reinterpret_cast<void**>(&list->entries));
  list->capacity = list->count = 0;
  return 0;
}

// The surface object's NURBS surface as an owned copy (*out); 1 when the
// object is no NURBS surface or the copy fails.
int SurfaceCopy(int geom, JsNurbSurf** out) {
  *out = nullptr;
  JsObjHandle g{geom, nullptr, 0};
  if (geom < 1 || OmBinObjCheck(Bin(), &g, kCdClsNurbSurf) != 0) return 1;
  JsGeomEnt ent{};
  if (CdNrbGet(&g, 0, 0, 0, &ent) != 0) return 1;
  if (ent.kind != JK_ENT_SURF || !ent.srf) {
    // An entity of another kind is given back here; on success ent.srf passes to the caller and
    // must not be freed through ent.
    CdNrbFree(&g, &ent);
    return 1;
  }
  *out = ent.srf;
  return 0;
}

// The feature of uid in the face's part, when the part's label method
// admits the label walk; -1 none.
int FtrOfUid(int part, const int32_t uid[3]) {
  // The part's label method is not tested here: CdFaceInqHoleFtr does that before it starts the
  // label walk.
  JsObjHandle p{part, nullptr, 0};
  JsUid u{uid[0], uid[1], uid[2]};
  JsObjHandle found{-1, nullptr, 0};
  if (CdPartFtrByUid(&p, &u, &found, nullptr) != 0) return -1;
  return found.idx;
}

// The walk of the face's label for the first hole feature (-1 none),
// bounded by the label's length.
int HoleByLabel(const int* lbl, int part) {
  const int len = OmLblLen(lbl);
  int k = 0;
  while (k < len && lbl[k] != 0) {
    const int w = lbl[k];
    // A skipped marker takes the positive words after it along, up to the next word that is 0 or
    // negative. In -46, 7, 9, -16, 1, 2, 3 the walk jumps from -46 to -16 and then reads the uid
    // {1, 2, 3}.
    if (std::find(std::begin(kSkipMarkers), std::end(kSkipMarkers), w) != std::end(kSkipMarkers)) {
      ++k;
      while (k < len && lbl[k] > 0) ++k;
      continue;
    }
    // All three uid words must lie inside the label; a marker cut short by the end is passed over
    // like an ordinary word.
    if (w == kMarkFtrUid && k + 3 < len) {
      const int32_t uid[3] = {lbl[k + 1], lbl[k + 2], lbl[k + 3]};
      // Moved past the uid before the look-up, so both continues below make progress. A uid
      // without a feature, or with one that is no hole, does not end the walk.
      k += 4;
      const int ftr = FtrOfUid(part, uid);
      if (ftr < 1) continue;
      if (IsHoleFtr(ftr)) return ftr;
      continue;
    }
    ++k;
  }
  return -1;
}

}  // namespace

namespace Halvern::Tarvo::Db::FaceQ {

const R* FaceErr(JsObjHandle* h) {
  if (!h || !Bin() || OmBinObjClassErr(Bin(), h, kCdFaceClass) != 0) return nullptr;
  // A record shorter than kCdFaceSize is refused, since callers read its fields as a full R. The
  // pointer returned leads into the stored object, so it must not be kept across calls that may
  // change or move that object.
  if (!h->obj || !h->obj->record || h->obj->size < kCdFaceSize) return nullptr;
  return static_cast<const R*>(h->obj->record);
}

const R* FaceQuiet(JsObjHandle* h) {
  if (!h || !Bin() || OmBinObjCheck(Bin(), h, kCdFaceClass) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kCdFaceSize) return nullptr;
  return static_cast<const R*>(h->obj->record);
}

// Gives the caller its own copy of the record, which stays usable while later calls work on the
// object. On failure out is left untouched.
bool FaceCopy(int index, R* out, bool report) {
  JsObjHandle h{index, nullptr, 0};
  const R* r = report ? FaceErr(&h) : FaceQuiet(&h);
  if (!r) return false;
  *out = *r;
  return true;
}

// The sphere is derived from the record's own box, so the box must be up to date first; the values
// are narrowed from double to float.
void SphereOfBox(R* r) {
  double s[4] = {0, 0, 0, 0};
  diDispGetSphere(r->box, s);
  for (int k = 0; k < 4; ++k) r->sphere[k] = static_cast<float>(s[k]);
}

}  // namespace Halvern::Tarvo::Db::FaceQ

int CdFaceInqShell(int index, int* shell) {
  if (!shell) return DbErrLog(kDbErrNullArg, "CdFaceInqShell");
  *shell = -1;
  R r{};
  if (!FaceCopy(index, &r, false)) return 1;
  *shell = r.idx_shell;
  return 0;
}

int CdFaceInqShell2(int index) {
  int shell = -1;
  return CdFaceInqShell(index, &shell) == 0 ? shell : -1;
}

int CdFaceInqLoop(int index, int* loop) {
  if (!loop) return DbErrLog(kDbErrNullArg, "CdFaceInqLoop");
  *loop = -1;
  R r{};
  if (!FaceCopy(index, &r, true)) return 1;
  *loop = r.idx_first_loop;
  return 0;
}

int CdFaceSingle(JsObjHandle* h, int triple[3]) {
  if (!triple) return DbErrLog(kDbErrNullArg, "CdFaceSingle");
  // Set to the "not single" answer first, so every early exit leaves it valid. As a handle that is
  // no face also returns 1, triple[0] is what tells the two cases apart.
  triple[0] = -1;
  triple[1] = triple[2] = 0;
  try {
    const R* r = FaceQuiet(h);
    if (!r) return 1;
    const int shell = r->idx_shell;
    int count = 0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&count);
    m.arg2 = reinterpret_cast<uintptr_t>(&CountFace);
    // A face without a shell, a failed traversal and a count other than 1 all give the same
    // answer, 0.
    if (shell < 1 || CdShellTravFaces(shell, &m) != 0 || count != 1) return 0;
    triple[0] = shell;
    return 1;
  } catch (...) {
    DbErrCaught("CdFaceSingle");
    return 0;
  }
}

int CdFaceGetLoops(int index, int* count, int** loops) {
  if (!count || !loops) return DbErrLog(kDbErrNullArg, "CdFaceGetLoops");
  *count = 0;
  *loops = nullptr;
  try {
    R r{};
    if (!FaceCopy(index, &r, true)) return 1;
    std::vector<int> all;
    std::set<int> seen;
    if (!TreeLoops(r.idx_first_loop, &all, &seen))
      return DbErrLog(kDbErrBadArg, "CdFaceGetLoops: the loop tree comes back to a loop");
    if (all.empty()) return 0;
    // Allocated only once the whole tree has been walked, so a broken tree leaves nothing to free;
    // a face without loops has already returned 0 with a null array.
    int* out = nullptr;
    if (JkMemAlloc(sizeof(int) * all.size(), &out) != 0) return 1;
    std::copy(all.begin(), all.end(), out);
    *count = static_cast<int>(all.size());
    *loops = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceGetLoops");
  }
}

int CdFaceLoopNum(int index, int mode, int* count) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdFaceLoopNum");
  *count = 1;
  R r{};
  if (!FaceCopy(index, &r, true)) return 1;
  return CdLoopTreeCount(r.idx_first_loop, mode, count);
}

int CdFaceEdges(int index, JsOmList* list) { return CdFaceEdges2(index, 2, list); }

int CdFaceEdges2(int index, int mode, JsOmList* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdFaceEdges2");
  try {
    R r{};
    if (!FaceCopy(index, &r, true)) return 1;
    std::set<int> seen;
    // Take a first loop A with inner loop B, whose next loop is C. Mode 2 gives the edges of A, B
    // and C, mode 1 those of A, and any other mode those of B and C.
    if (mode == 2) return LoopEdges(r.idx_first_loop, true, true, list, &seen);
    if (mode == 1) return LoopEdges(r.idx_first_loop, false, false, list, &seen);
    int inner = -1;
    // Without a first loop inner stays -1, and LoopEdges then returns 0 with nothing appended.
    if (r.idx_first_loop >= 1 && CdLoopInqLpIn(r.idx_first_loop, &inner) != 0) return 1;
    return LoopEdges(inner, false, true, list, &seen);
  } catch (...) {
    return DbErrCaught("CdFaceEdges2");
  }
}

int CdFaceOneLoop(int index) {
  R r{};
  if (!FaceCopy(index, &r, false)) return 0;
  int inner = -1, next = -1;
  if (CdLoopInqLpIn(r.idx_first_loop, &inner) != 0 || CdLoopInqLpNxt(r.idx_first_loop, &next) != 0) return 0;
  // Link indexes below 1 mean there is no such loop.
  return inner < 1 && next < 1 ? 1 : 0;
}

int CdFaceMsgEdges(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = FaceQuiet(h);
  if (!r) return 0;
  return CdLoopMsgEdges(r->idx_first_loop, msg);
}

int CdFaceBox(int index, double box[6]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdFaceBox");
  R r{};
  if (!FaceCopy(index, &r, true)) return 1;
  std::memcpy(box, r.box, sizeof(r.box));
  return 0;
}

int CdFaceIsPrim(int index) {
  R r{};
  if (!FaceCopy(index, &r, true)) return 0;
  JsObjHandle g{r.idx_geom, nullptr, 0};
  int kind = -1;
  // A face without a surface, or whose type byte cannot be read, counts as not primitive.
  if (r.idx_geom < 1 || CdNsurfInqTypeByte(&g, &kind) != 0) return 0;
  return std::find(std::begin(kCdFacePrimKinds), std::end(kCdFacePrimKinds), kind) != std::end(kCdFacePrimKinds) ? 1
                                                                                                                 : 0;
}

int CdFaceInqNrb(const char* binName, int index, int loopMode, JsNurbSurf** surface) {
  if (!surface) return DbErrLog(kDbErrNullArg, "CdFaceInqNrb");
  *surface = nullptr;
  try {
    JsObjBin* bin = nullptr;
    if (binName && binName[0]) {
      bin = OmBinGet(binName);
      if (!bin) return DbErrLog(kDbErrBadArg, "CdFaceInqNrb: no bin of that name");
    }
    // Must stand before FaceCopy, so that the face and everything reached from it are looked up
    // with the named bin active. A null or empty name leaves the active bin alone.
    BinScope scope(bin);
    R r{};
    if (!FaceCopy(index, &r, true)) return 1;
    JsNurbSurf* s = nullptr;
    if (SurfaceCopy(r.idx_geom, &s) != 0) return 1;
    s->dir = r.face_dir != -1 ? 1 : 0;
    if (loopMode != 0) {
      JsCdPrfLoopList list{1, 0, 0, nullptr};
      // Any non-zero mode other than 2 leaves the inner loops out, just as mode 1 does.
      const int noInner = loopMode == kLoopModeNested ? 0 : 1;
      // The trim step runs only when the loops were converted. If either fails, the list still
      // owns its curves, so list and surface are freed separately; after success the curves belong
      // to s.
      if (CdLoopToPrf(r.idx_first_loop, noInner, &list) != 0 || TrimFromPrf(&list, s) != 0) {
        CdPrfLoopListFree(&list);
        JkSrfFree(&s);
        return 1;
      }
    }
    *surface = s;
    return 0;
  } catch (...) {
    JkSrfFree(surface);
    return DbErrCaught("CdFaceInqNrb");
  }
}

int CdFaceInqTiteNrb(int index, JsNurbSurf** surface) {
  if (!surface) return DbErrLog(kDbErrNullArg, "CdFaceInqTiteNrb");
  *surface = nullptr;
  try {
    R r{};
    if (!FaceCopy(index, &r, true)) return 1;
    double uv[4] = {0, 0, 0, 0};
    if (CdLoopUvBox(r.idx_first_loop, uv) != 0) return 1;
    JsNurbSurf* whole = nullptr;
    if (int st = CdFaceInqNrb(nullptr, index, 0, &whole)) return st;
    // The loop's box comes as {u low, u high, v low, v high}, while the extraction wants one pair
    // for each direction.
    const double ur[2] = {uv[0], uv[1]};
    const double vr[2] = {uv[2], uv[3]};
    JsNurbSurf* part = nullptr;
    const int st = ExtractSubSf(whole, ur, vr, &part);
    // The whole surface is only input to the extraction and is released before the status is
    // looked at, so both outcomes free it.
    JkSrfFree(&whole);
    if (st != 0 || !part) {
      JkSrfFree(&part);
      // A status of 0 without a surface is turned into 1, so the caller never sees success with a
      // null result.
      return st != 0 ? st : 1;
    }
    *surface = part;
    return 0;
  } catch (...) {
    JkSrfFree(surface);
    return DbErrCaught("CdFaceInqTiteNrb");
  }
}

void CdFaceSrfFree::operator()(JsNurbSurf* s) const { JkSrfFree(&s); }

CdFaceSrfPtr CdFaceInqTrmNrb(int index) {
  JsObjHandle h{index, nullptr, 0};
  const R* r = FaceErr(&h);
  if (!r) throw JK::JkException(kSrcFile, __LINE__);
  // The loop index is taken out of the record at once, as r points into the stored object and
  // further look-ups follow.
  const int loop = r->idx_first_loop;
  double uv[4] = {0, 0, 0, 0};
  if (CdLoopUvBox(loop, uv) != 0) throw JK::JkException(kSrcFile, __LINE__);
  // The switch and the limits are put back however the fetch ends.
  const JkValueSet<decltype(JgNsurfUseLim)> use(&JgNsurfUseLim, 1);
  // CdFaceInqNrb takes no limits as arguments, so the box reaches the surface fetch through this
  // global; it counts only while JgNsurfUseLim is on.
  const JkValueSet<JsNsurfLim> lim(&JgCdNsurfLim, JsNsurfLim{{uv[0], uv[1]}, {uv[2], uv[3]}});
  JsNurbSurf* s = nullptr;
  if (CdFaceInqNrb(nullptr, index, 1, &s) != 0 || !s) throw JK::JkException(kSrcFile, __LINE__);
  return CdFaceSrfPtr(s);
}

int CdFaceInqTrmNrb(int index, JsNurbSurf** surface) {
  if (!surface) return DbErrLog(kDbErrNullArg, "CdFaceInqTrmNrb");
  *surface = nullptr;
  // The throwing overload does the work. Release hands its surface to the caller, and an exception
  // becomes a logged status with *surface still null.
  try {
    *surface = CdFaceInqTrmNrb(index).release();
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceInqTrmNrb");
  }
}

int CdFaceGeomMod(JsObjHandle* h) {
  const R* r = FaceQuiet(h);
  return r ? r->geom_mod : 0;
}

int CdFaceGetDisp(JsObjHandle* h, uint8_t* layer, uint8_t* mode, uint8_t* colour, JsSurfAt* at) {
  const R* r = FaceErr(h);
  if (!r) return 1;
  if (layer) *layer = r->layer;
  if (mode) *mode = static_cast<uint8_t>(r->mode);
  if (colour) *colour = r->colour;
  if (at) *at = r->surf_at;
  return 0;
}

int CdFaceIsPermaBlanked(JsObjHandle* h) {
  try {
    const R* r = FaceQuiet(h);
    if (!r) return 0;
    // The record holds the mode as a signed byte, so a stored -3 reads as 253 here.
    const uint8_t mode = static_cast<uint8_t>(r->mode);
    if (mode == kModePerma) return 1;
    // A negative mode alone means an ordinary blanking; it becomes permanent only through a shell
    // in mode 253.
    if (r->mode < 0 && r->idx_shell >= 1 && CdObjModeIdx(r->idx_shell) == kModePerma) return 1;
    return 0;
  } catch (...) {
    DbErrCaught("CdFaceIsPermaBlanked");
    return 0;
  }
}

int CdFaceIdxDsp(int index, int* disp) {
  if (!disp) return DbErrLog(kDbErrNullArg, "CdFaceIdxDsp");
  *disp = -1;
  R r{};
  if (!FaceCopy(index, &r, true)) return 1;
  *disp = r.idx_disp;
  return 0;
}

int CdFaceGetAttrCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = msg ? reinterpret_cast<JsObjGenAt*>(msg->arg1) : nullptr;
  const R* r = FaceQuiet(h);
  if (!r || !g || (r->lock_flags & 1) != 0) return 0;
  std::memcpy(g->surf, &r->surf_at, sizeof(g->surf));
  // Takes the byte of surf_at that directly follows the block just copied, so g->surf has to stay
  // shorter than JsSurfAt.
  g->surfByte = reinterpret_cast<const uint8_t*>(&r->surf_at)[sizeof(g->surf)];
  g->wire.color = r->colour;
  g->validSurf = g->validWire = 1;
  g->reserved[sizeof(g->reserved) - 1] = r->colour;
  return -1;
}

int CdFaceNumIso(JsObjHandle* h, int uCount, int vCount) {
  try {
    if (!FaceErr(h)) return 1;
    // The face is marked before it is changed, and the handle is refreshed afterwards so that r
    // points to the record as it stands after the mark.
    if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
    R* r = Rec<R>(h);
    if (uCount >= 0) {
      // Stored in one byte: 255 is the largest count kept as given, and 256 would be stored as 0.
      r->iso_u = static_cast<uint8_t>(uCount);
      r->iso_on = 1;
    }
    if (vCount >= 0) {
      r->iso_v = static_cast<uint8_t>(vCount);
      r->iso_on = 1;
    }
    // Counts (5, -1) set iso_u to 5, leave iso_v alone and switch the isolines on; (-1, -1) only
    // switches them off and keeps both stored counts.
    if (uCount < 0 && vCount < 0) r->iso_on = 0;
    // Drops the link to the display object, which was built for the former isoline settings.
    r->idx_disp = 0;
    JgCdFaceIsoChanged = 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceNumIso");
  }
}

int CdFaceTransShell(JsObjHandle* h) {
  const R* r = FaceErr(h);
  if (!r) return 1;
  // Read by its byte position, so a change to the layout of JsSurfAt must keep the transparency at
  // byte 35.
  const uint8_t t = reinterpret_cast<const uint8_t*>(&r->surf_at)[kTransparencyAt];
  if (t == 0) return 0;
  return CdShellTrans(r->idx_shell, kShellTransMark);
}

int CdFaceInqHoleFtr(int index, int* feature) {
  if (!feature) return DbErrLog(kDbErrNullArg, "CdFaceInqHoleFtr");
  *feature = -1;
  try {
    JsObjHandle h{index, nullptr, 0};
    const R* r = FaceErr(&h);
    if (!r) return 1;
    // Copied now because r may no longer be valid after the attribute and part look-ups; the
    // handle is refreshed before the label is read.
    const int brep = r->idx_brep;
    int ftr = -1, pattern = -1, hole = -1;
    if (FtHoleFaceAttrGetObj(index, nullptr, &ftr, &pattern, &hole) == 0 && ftr >= 1) {
      *feature = ftr;
      return 0;
    }
    int part = -1;
    JsObjHandle b{brep, nullptr, 0};
    // From here on, a missing brep, part or label is no error: the answer is 0 with *feature still
    // -1.
    if (brep < 1 || CdBrepGetPart(&b, &part) != 0 || part < 1) return 0;
    JsObjHandle p{part, nullptr, 0};
    // The size is checked before the cast, so lblMethod is read only from a record that holds a
    // full JsCdPart.
    if (OmBinObjCheck(Bin(), &p, kCdClsPart) != 0 || p.obj->size < static_cast<int>(sizeof(JsCdPart))) return 0;
    if (static_cast<const JsCdPart*>(p.obj->record)->lblMethod >= kHoleLblMethodMax) return 0;
    if (OmUpdHandle(&h) != 0) return 1;
    const int* lbl = OmLblPtr(&h);
    if (!lbl) return 0;
    // The walk looks up parts and features as it goes, so it runs on a copy of the label rather
    // than on the pointer into the object.
    std::vector<int> words(lbl, lbl + OmLblLen(lbl));
    *feature = HoleByLabel(words.data(), part);
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceInqHoleFtr");
  }
}
