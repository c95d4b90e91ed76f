// Clipping by view boundaries: boundary curves, point test, curve and
// region clip, release, and the identity of a clipped piece.
#include "drawview/CdViewClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "feature/CdId.h"
#include "feature/CdLblOps.h"
#include "geom/GeomBrkStrip.h"
#include "geom/GeomClipBnd.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCpts.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomPrfClip.h"
#include "geom/GeomPrfHatch.h"
#include "geom/GeomPrfMk.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmLbl.h"

namespace {

constexpr int kLabelTag = 30;
// Compared in CdClipCrv with the curve's kind less 1 when its flags are set, so kind 3 without
// flags and kind 4 with flags both match.
constexpr int kCrvKindNoClip = 3;
constexpr double kNoStrip = 1e-12;  // an offset shorter leaves no strip  // a curve record of this kind is not clipped

int Fail(const char* op) { return DbErrLog(kDbErrBadArg, op); }

// Takes 2D points and sets z to 0. Ends closer than JgTolPoint are refused, which is how a
// rectangle of no width or a repeated polygon vertex makes the whole boundary fail.
int MakeLine(const double* a, const double* b, JsNurbCurv** out) {
  *out = nullptr;
  const double e[6] = {a[0], a[1], 0.0, b[0], b[1], 0.0};
  if (std::hypot(b[0] - a[0], b[1] - a[1]) < JgTolPoint) return 1;
  return JkNrbMkCrv(1, 2, e, JgTolPoint, out) != 0 || !*out ? 1 : 0;
}

// Copies first and moves the copy, leaving c untouched. If the move fails, *out still holds the
// copy and the caller's cleanup must free it.
int Moved(const JsNurbCurv* c, const double d[2], JsNurbCurv** out) {
  *out = JkCrvCpy(c);
  if (!*out) return 1;
  // Row by row, the shift sits in the fourth column, at positions 3 and 7.
  const double m4[16] = {1, 0, 0, d[0], 0, 1, 0, d[1], 0, 0, 1, 0, 0, 0, 0, 1};
  return JkCrvXform(*out, m4);
}

// Releases the curves that MakeCurves derives from shape and pts. An outline's curves are the
// boundary's own input and could not be rebuilt, so they and their count stay. CdClipBndPurge is
// the one that frees those.
void FreeCurves(JsClipBnd* b) {
  for (JsNurbCurv*& c : b->slot) JkCrvFree(&c);
  if (b->kind != kCdClipOutline) {
    for (int i = 0; b->crvs && i < b->ncrv; ++i) JkCrvFree(&b->crvs[i]);
    JkMemFree(&b->crvs);
    b->ncrv = 0;
  }
}

// Rectangles and circles use the fixed slots, the point-based kinds use an allocated array. On
// failure the curves made so far are left in the boundary for CdClipBndMk to free.
int MakeCurves(JsClipBnd* b) {
  const double* p = b->pts;
  const int n = b->npts;
  switch (b->kind) {
    case kCdClipRect: {
      // The corners run around the box from two opposite ones: shape 0, 0, 4, 3 gives (0,0),
      // (4,0), (4,3), (0,3), and the modulo joins the last back to the first.
      const double c[4][2] = {{b->shape[0], b->shape[1]},
                              {b->shape[2], b->shape[1]},
                              {b->shape[2], b->shape[3]},
                              {b->shape[0], b->shape[3]}};
      for (int i = 0; i < 4; ++i)
        if (MakeLine(c[i], c[(i + 1) % 4], &b->slot[i]) != 0) return 1;
      b->ncrv = 4;
      return 0;
    }
    case kCdClipCircle: {
      // The shape holds the centre and a point on the circle, so 0, 0, 3, 4 gives radius 5.
      const double r = std::hypot(b->shape[2] - b->shape[0], b->shape[3] - b->shape[1]);
      if (r < JgTolPoint) return 1;
      const double def[3] = {b->shape[0], b->shape[1], r};
      if (JkNrbMkCrv(22, 2, def, JgTolPoint, &b->slot[0]) != 0 || !b->slot[0]) return 1;
      b->ncrv = 1;
      return 0;
    }
    case kCdClipPolygon:
    case kCdClipBrkStrip:
    case kCdClipBrkCurve: break;
    case kCdClipOutline: return b->ncrv >= 1 && b->crvs ? 0 : 1;
    default: return 1;
  }
  // The last point of a break only marks the offset, so n points give n - 1 break vertices and n -
  // 2 segments, each with a moved copy. Five points make three segments and 2 * 3 = 6 curves. A
  // break curve has one curve and its copy.
  const int count = b->kind == kCdClipPolygon ? n : b->kind == kCdClipBrkStrip ? 2 * (n - 2) : 2;
  if (!p || n < 3 || count <= 0) return 1;
  if (JkMemAlloc(sizeof(JsNurbCurv*) * static_cast<size_t>(count), &b->crvs) != 0) return 1;
  // The entries are nulled and the count set before any curve is made, so a failure halfway leaves
  // an array that can be freed entry by entry.
  std::fill(b->crvs, b->crvs + count, nullptr);
  b->ncrv = count;
  // For the break kinds this is the strip's offset, from the first vertex to the last point.
  const double d[2] = {p[2 * (n - 1)] - p[0], p[2 * (n - 1) + 1] - p[1]};
  if (b->kind == kCdClipPolygon) {
    for (int i = 0; i < n; ++i)
      if (MakeLine(p + 2 * i, p + 2 * ((i + 1) % n), &b->crvs[i]) != 0) return 1;
    return 0;
  }
  if (b->kind == kCdClipBrkStrip) {
    // Segments take the even places and their moved copies the odd ones after them. StripOutline
    // depends on this layout.
    for (int i = 0; i + 2 < n; ++i)
      if (MakeLine(p + 2 * i, p + 2 * (i + 1), &b->crvs[2 * i]) != 0 ||
          Moved(b->crvs[2 * i], d, &b->crvs[2 * i + 1]) != 0)
        return 1;
    return 0;
  }
  const JsCptsParm parm{JgTolPoint};
  // The curve is made from the first n - 1 points, leaving out the offset point.
  if (JkCptsMkCrv(n - 1, 2, 2, p, &parm, &b->crvs[0]) != 0 || !b->crvs[0]) return 1;
  return Moved(b->crvs[0], d, &b->crvs[1]);
}

// A borrowed view of the boundary for the clipper: it points into b, so b must outlive it and
// nothing in it is freed.
JsClipBndGeom GeomOf(const JsClipBnd& b) {
  const bool slots = b.kind == kCdClipRect || b.kind == kCdClipCircle;
  return JsClipBndGeom{b.kind, b.size, b.shape, b.npts, b.pts, b.ncrv, slots ? b.slot : b.crvs};
}

// Each boundary of the list, in order; stops at the first non-zero answer.
template <class F>
int EachBnd(JsListObj* list, F f) {
  // A list that was never made counts as empty. The visitor's 1 means failure, the same as an
  // entry that cannot be fetched, so a visitor that just wants to stop early returns -1 and
  // callers can tell the two apart.
  for (int i = 0; list && i < list->count; ++i) {
    JsClipBnd* b = nullptr;
    if (JkListGetPtr(list, i, reinterpret_cast<void**>(&b)) != 0 || !b) return 1;
    if (const int st = f(b); st != 0) return st;
  }
  return 0;
}

// The context's own boundary counts unless noOwn is set, so a context with neither lists nor noOwn
// still has one.
bool HasBoundary(const JsClipCtx& c) {
  return !c.noOwn || (c.first && c.first->count > 0) || (c.second && c.second->count > 0);
}

// The input curve can be among the working pieces and belongs to the caller, hence the one pointer
// that is spared.
void FreeAll(std::vector<JsNurbCurv*>* v, const JsNurbCurv* keep) {
  for (JsNurbCurv*& c : *v)
    if (c != keep) JkCrvFree(&c);
  v->clear();
}

// The working pieces clipped by one boundary, keeping the first or second
// output; the pieces before are freed (never the input).
int ClipBy(const JsClipBnd& b, bool keepFirst, const JsNurbCurv* input, std::vector<JsNurbCurv*>* work) {
  const JsClipBndGeom g = GeomOf(b);
  std::vector<JsNurbCurv*> next;
  int st = 0;
  for (JsNurbCurv* w : *work) {
    int n1 = 0, n2 = 0;
    JsNurbCurv **first = nullptr, **second = nullptr;
    st = JkClipCrvByBnd(w, JgTolPoint, &g, &n1, &first, &n2, &second);
    if (st == 0) {
      // The first output is kept for the own boundary and the first list, the second output for
      // the second list. The pieces on the other side are freed at once, and after that just the
      // two arrays remain to be released.
      JsNurbCurv** keep = keepFirst ? first : second;
      const int nk = keepFirst ? n1 : n2;
      next.insert(next.end(), keep, keep + nk);
      JsNurbCurv** drop = keepFirst ? second : first;
      for (int i = 0; i < (keepFirst ? n2 : n1); ++i) JkCrvFree(&drop[i]);
    }
    JkMemFree(&first);
    JkMemFree(&second);
    if (st != 0) break;
  }
  // Done on failure too: work then holds the pieces gathered so far, which the caller has to free.
  FreeAll(work, input);
  *work = std::move(next);
  return st;
}

}  // namespace

// Takes over what the boundary owns in every case: the list's entry holds it on success, and on
// failure it is freed here. The caller must not purge or use its own struct afterwards, because
// its pointers may be dead.
int CdClipBndAdd(JsClipCtx* clip, int which, const JsClipBnd* bnd) {
  if (!clip || !bnd || (which != kCdClipFirst && which != kCdClipSecond)) {
    if (bnd) {
      JsClipBnd b = *bnd;
      CdClipBndPurge(&b);
    }
    return Fail("CdClipBndAdd");
  }
  JsListObj*& list = which == kCdClipFirst ? clip->first : clip->second;
  if ((!list && JkListMk(2, sizeof(JsClipBnd), 4, 4, 0, &list) != 0) || JkListSet(list, list->count, bnd) != 0) {
    // bnd is const, so a local copy is purged. The memory goes but the caller's struct keeps its
    // old pointers.
    JsClipBnd b = *bnd;
    CdClipBndPurge(&b);
    return 1;
  }
  return 0;
}

// Can be repeated after pts or shape change, since the earlier curves are freed first. A
// degenerate boundary ends up with no derived curves rather than with some of them.
int CdClipBndMk(JsClipBnd* bnd) {
  if (!bnd) return Fail("CdClipBndMk");
  FreeCurves(bnd);
  if (MakeCurves(bnd) == 0) return 0;
  FreeCurves(bnd);
  return DbErrLog(kDbErrBadArg, "CdClipBndMk: a degenerate boundary");
}

// Goes on after a failure, so one degenerate boundary does not keep the others from getting their
// curves. The answer is 1 if any failed.
int CdClipBndsGet(JsClipCtx* clip) {
  if (!clip) return Fail("CdClipBndsGet");
  int failed = 0;
  if (!clip->noOwn && CdClipBndMk(&clip->own) != 0) failed = 1;
  for (JsListObj* list : {clip->first, clip->second})
    for (int i = 0; list && i < list->count; ++i) {
      JsClipBnd* b = nullptr;
      if (JkListGetPtr(list, i, reinterpret_cast<void**>(&b)) != 0 || !b || CdClipBndMk(b) != 0) failed = 1;
    }
  return failed;
}

// Sets *res to 1 for a point that survives and -1 for one cut away. A point beyond a break is also
// moved in place by the break's shift, so p may come back changed.
int CdClipBndPntTest(double p[2], const JsClipBnd* bnd, int* res) {
  if (!p || !bnd || !res) return Fail("CdClipBndPntTest");
  *res = -1;
  int r = kJkClipBad;
  switch (bnd->kind) {
    case kCdClipRect:
    case kCdClipCircle: r = StcChkInOutClip(bnd->kind - 1, bnd->shape, p); break;
    case kCdClipPolygon: r = JkPolyInPtChk(2, bnd->npts, bnd->pts, p); break;
    case kCdClipOutline: r = JkCrvsInPtCk(bnd->ncrv, bnd->crvs, p, JgTolPoint); break;
    case kCdClipBrkStrip:
    case kCdClipBrkCurve: {
      double shift[2] = {0.0, 0.0};
      if (JkBrkShiftVec(bnd->npts, bnd->pts, bnd->size, shift) != 0) return 1;
      const int n = bnd->npts;
      if (std::hypot(bnd->pts[2 * (n - 1)] - bnd->pts[0], bnd->pts[2 * (n - 1) + 1] - bnd->pts[1]) < kNoStrip) {
        *res = 1;  // a break without offset removes nothing
        return 0;
      }
      // The straight break is tested from its points alone. The curved one is also handed its made
      // curve, or null when CdClipBndMk has not run.
      const int s = bnd->kind == kCdClipBrkStrip
                        ? JkBrkLnInPtCk(bnd->npts, bnd->pts, p)
                        : JkBrkCrvInPtCk(bnd->npts, bnd->pts, bnd->ncrv > 0 && bnd->crvs ? bnd->crvs[0] : nullptr, p);
      if (s == kJkBrkBad) return 1;
      if (s == kJkBrkBeyond) {
        p[0] += shift[0];
        p[1] += shift[1];
      }
      *res = s == kJkBrkInStrip ? -1 : 1;
      return 0;
    }
    default: return Fail("CdClipBndPntTest: boundary kind");
  }
  if (r == kJkClipBad) return 1;
  *res = r == kJkClipOut ? -1 : 1;
  return 0;
}

// Passes the one point through the own boundary, then the first list, then the second, and stops
// at the first that cuts it. Since breaks move p, each later test sees the point where the earlier
// breaks put it, so the order matters.
int CdClipPntTest(double p[2], JsClipCtx* clip, int* res) {
  if (!p || !clip || !res) return Fail("CdClipPntTest");
  *res = 1;
  int r = 1;
  if (!clip->noOwn) {
    if (CdClipBndPntTest(p, &clip->own, &r) != 0) return 1;
    // The comma expression stores -1 and then returns 0: being cut is a result, not an error.
    if (r == -1) return *res = -1, 0;
  }
  bool cut = false;
  int st = EachBnd(clip->first, [&](JsClipBnd* b) {
    if (CdClipBndPntTest(p, b, &r) != 0) return 1;
    cut = r == -1;
    return cut ? -1 : 0;
  });
  if (st == 1) return 1;
  if (cut) return *res = -1, 0;
  st = EachBnd(clip->second, [&](JsClipBnd* b) {
    if (CdClipBndPntTest(p, b, &r) != 0) return 1;
    // The second list works the other way round: a point its boundary answers with 1 is the one
    // cut.
    cut = r == 1;
    return cut ? -1 : 0;
  });
  if (st == 1) return 1;
  if (cut) *res = -1;
  return 0;
}

// Hands out an array of curves that the caller owns, array and entries alike. A count of 0 with
// answer 0 means nothing is left, or that the curve is null or of the kind that is not clipped.
int CdClipCrv(const JsNurbCurv* crv, JsClipCtx* clip, int* count, JsNurbCurv*** pieces) {
  if (!count || !pieces || !clip) return Fail("CdClipCrv");
  *count = 0;
  *pieces = nullptr;
  if (!crv || crv->kind - (crv->flags ? 1 : 0) == kCrvKindNoClip) return 0;
  // The list starts with the input itself. The const is cast away just to fit the list's type, and
  // each cleanup spares this pointer.
  std::vector<JsNurbCurv*> work{const_cast<JsNurbCurv*>(crv)};
  int st = 0;
  if (HasBoundary(*clip)) {
    if (!clip->noOwn) st = ClipBy(clip->own, true, crv, &work);
    if (st == 0) st = EachBnd(clip->first, [&](JsClipBnd* b) { return ClipBy(*b, true, crv, &work); });
    if (st == 0) st = EachBnd(clip->second, [&](JsClipBnd* b) { return ClipBy(*b, false, crv, &work); });
  }
  const int ownKind = clip->own.kind;
  // Puts the pieces in order of their start parameter, for a rectangle, circle or polygon as own
  // boundary. Other own kinds keep the order the clipping gave.
  if (st == 0 && !clip->noOwn && ownKind >= kCdClipRect && ownKind <= kCdClipPolygon && work.size() > 1)
    std::sort(work.begin(), work.end(), [](const JsNurbCurv* a, const JsNurbCurv* b) { return a->kv.t0 < b->kv.t0; });
  // With no boundary at all the input is still the single piece. It is replaced by a copy so that
  // the caller can free each piece without losing its own curve.
  if (st == 0 && work.size() == 1 && work[0] == crv && !(work[0] = JkCrvCpy(crv))) st = 1;
  if (st == 0 && !work.empty() && JkMemAlloc(sizeof(JsNurbCurv*) * work.size(), pieces) != 0) st = 1;
  if (st != 0) {
    FreeAll(&work, crv);
    return 1;
  }
  std::copy(work.begin(), work.end(), *pieces);
  *count = static_cast<int>(work.size());
  return 0;
}

// Frees everything the boundary owns, including its points and an outline's curves, and resets the
// struct, so a second purge finds nothing to free.
int CdClipBndPurge(JsClipBnd* bnd) {
  if (!bnd) return 0;
  JkMemFree(&bnd->pts);
  for (JsNurbCurv*& c : bnd->slot) JkCrvFree(&c);
  for (int i = 0; bnd->crvs && i < bnd->ncrv; ++i) JkCrvFree(&bnd->crvs[i]);
  JkMemFree(&bnd->crvs);
  const int st = bnd->isects ? JkListDel(&bnd->isects) : 0;
  *bnd = JsClipBnd{};
  return st != 0 ? 1 : 0;
}

int CdClipListAdd(JsClipCtx* clip, int index) {
  if (!clip) return Fail("CdClipListAdd");
  // Without an array the stored count is ignored and the first index goes to place 0.
  const int count = clip->array ? clip->count : 0;
  int32_t* grown = clip->array;
  if (JkMemResize(sizeof(int32_t) * static_cast<size_t>(count + 1), &grown) != 0 || !grown) return 1;
  grown[count] = index;
  // The context is updated after the resize has succeeded, so array and count change together.
  clip->array = grown;
  clip->count = count + 1;
  return 0;
}

int CdClipPurge(JsClipCtx* clip) {
  if (!clip) return 0;
  int st = 0;
  JkMemFree(&clip->array);
  // With noOwn set, the own boundary is left alone and whatever it may hold is not freed.
  if (!clip->noOwn && CdClipBndPurge(&clip->own) != 0) st = 1;
  for (JsListObj** list : {&clip->first, &clip->second}) {
    // The entries are purged before the list goes, since each owns points and curves that would be
    // lost with it.
    if (EachBnd(*list, [](JsClipBnd* b) { return CdClipBndPurge(b) != 0 ? 1 : 0; }) != 0) st = 1;
    if (*list && JkListDel(list) != 0) st = 1;
  }
  *clip = JsClipCtx{};
  return st;
}

// Gives the copy the source's region id, then a label of its own built from the source's.
// kCdClipNoLabel after the first lookup still means the region id was set on the copy.
int CdClipPieceId(JsObjHandle* src, int piece, JsObjHandle* copy) {
  if (!src || !copy) return Fail("CdClipPieceId");
  int id = 0;
  int st = CdIdGet(src->idx, kCdIdKindRegion, &id);
  if (st == kCdIdNone) return kCdClipNoLabel;
  if (st != 0) return st;
  if ((st = CdIdCreate(copy->idx, kCdIdKindRegion, id, nullptr)) != 0) return st;
  int lblObj = -1;
  st = CdIdGet(src->idx, kCdIdKindModel, &lblObj);
  if (st == kCdIdNone) return kCdClipNoLabel;
  if (st != 0) return st;
  JsObjHandle lh{lblObj, nullptr, 0};
  int* words = nullptr;
  int len = 0;
  if (lblObj < 1 || OmLblGet(&lh, &words, &len) != 0) return kCdClipNoLabel;
  st = kCdClipNoLabel;
  int* embedded = nullptr;
  if (words && len > 1 && piece != kCdClipNoPiece) {
    // Pieces are counted from 0 but embedded from 1, so piece 0 goes in as 1. The call also
    // updates len, which below must match the embedded label and not the source's words.
    st = CdLblEmbed(words, piece + 1, &embedded, &len);
    if (st != 0) {
      JkMemFree(&words);
      return st;
    }
  }
  const int* label = embedded ? embedded : words;
  if (label && len > 1) {
    int arr = -1;
    // One word fewer than len is stored, which is why a label of length 1 or less is treated as
    // none.
    st = OmDocIntegerCreate(JgOm, JgOm->activeBin, kLabelTag, len - 1, label, &arr);
    if (st == 0) st = CdIdCreate(copy->idx, kCdIdKindModel, arr, nullptr);
  }
  JkMemFree(&embedded);
  JkMemFree(&words);
  return st;
}

namespace {

bool IsStrip(const JsClipBnd& b) { return b.kind == kCdClipBrkStrip || b.kind == kCdClipBrkCurve; }

// The outline of a break's strip: the two lines across it (made, into
// sides) and the break line's curves with their moved copies (borrowed).
int StripOutline(const JsClipBnd& b, JsNurbCurv* sides[2], std::vector<const JsNurbCurv*>& crvs) {
  sides[0] = sides[1] = nullptr;
  if (!IsStrip(b) || !b.pts || b.npts < 3 || !b.crvs || b.ncrv < 2) return 1;
  const double* p = b.pts;
  const int n = b.npts;
  const double q0[2] = {p[2 * (n - 1)], p[2 * (n - 1) + 1]};
  const double d[2] = {q0[0] - p[0], q0[1] - p[1]};
  const double q1[2] = {p[2 * (n - 2)] + d[0], p[2 * (n - 2) + 1] + d[1]};
  if (MakeLine(p, q0, &sides[0]) != 0 || MakeLine(p + 2 * (n - 2), q1, &sides[1]) != 0) {
    JkCrvFree(&sides[0]);
    JkCrvFree(&sides[1]);
    return 1;
  }
  crvs.assign(1, sides[0]);
  // Walks around the strip: the segments at even places forwards, the far line, then the moved
  // copies at odd places backwards. Four curves are taken as 0, 2, then 3, 1.
  for (int i = 0; i < b.ncrv; i += 2) crvs.push_back(b.crvs[i]);
  crvs.push_back(sides[1]);
  for (int i = b.ncrv - 1; i >= 1; i -= 2) crvs.push_back(b.crvs[i]);
  return 0;
}

// The curves closing a boundary other than a strip (borrowed).
int BndCurves(const JsClipBnd& b, std::vector<const JsNurbCurv*>& crvs) {
  crvs.clear();
  if (b.kind == kCdClipRect || b.kind == kCdClipCircle)
    for (int i = 0; i < b.ncrv && i < 4; ++i) crvs.push_back(b.slot[i]);
  else if (b.kind == kCdClipPolygon || b.kind == kCdClipOutline)
    for (int i = 0; b.crvs && i < b.ncrv; ++i) crvs.push_back(b.crvs[i]);
  else
    return Fail("CdClipBndPrf");
  // A boundary whose curves were never made has a count of 0 and fails here, as does one with a
  // null entry.
  const bool none = crvs.empty() || std::find(crvs.begin(), crvs.end(), nullptr) != crvs.end();
  return none ? 1 : 0;
}

// The profile of borrowed curves; with want the tolerance is computed into
// *tol first and the ends join at its tol (else at tol's, or JgTolPoint).
int PrfOf(const std::vector<const JsNurbCurv*>& crvs, int want, JsTol2* tol, JsGeomPrf* out) {
  double join = tol && tol->tol > 0.0 ? tol->tol : JgTolPoint;
  if (want && tol) {
    std::vector<JsPrfCrvEnt> ents(crvs.size(), JsPrfCrvEnt{});
    for (size_t i = 0; i < crvs.size(); ++i) {
      ents[i].crv = const_cast<JsNurbCurv*>(crvs[i]);  // borrowed: the entries are never freed
      ents[i].src = -1;
    }
    if (JkPrfCalcTol(static_cast<int>(ents.size()), ents.data(), tol) != 0) return 1;
    join = tol->tol;
  }
  const JsPrfMkSet set{join, {}};
  if (JkPrfMk(0, 0, static_cast<int>(crvs.size()), crvs.data(), &set, out) != 0) return 1;
  // Curves that close no loop are a failure, and the empty profile is freed so that the caller has
  // nothing to release.
  if (out->nLoops >= 1) return 0;
  JkPrfFree(out);
  return 1;
}

// A loop with its inner loops moved by d.
int MoveLoop(JsPrfLoop* lp, const double d[2], bool alone) {
  const double m4[16] = {1, 0, 0, d[0], 0, 1, 0, d[1], 0, 0, 1, 0, 0, 0, 0, 1};
  for (; lp; lp = alone ? nullptr : lp->next) {
    for (int i = 0; lp->bnd.elems && i < lp->bnd.count; ++i)
      if (lp->bnd.elems[i].crv && JkCrvXform(lp->bnd.elems[i].crv, m4) != 0) return 1;
    // The polygon points describe the same loop as the curves, so they have to shift by the same
    // amount.
    for (int i = 0; lp->bnd.poly && i < lp->bnd.npoly; ++i) {
      lp->bnd.poly[i].u += d[0];
      lp->bnd.poly[i].v += d[1];
    }
    if (MoveLoop(lp->inner, d, false) != 0) return 1;
  }
  return 0;
}

}  // namespace

int CdClipStripPrf(const JsClipBnd* bnd, int want, JsTol2* tol, JsGeomPrf* out) {
  if (!bnd || !out) return Fail("CdClipStripPrf");
  *out = JsGeomPrf{};
  JsNurbCurv* sides[2];
  std::vector<const JsNurbCurv*> crvs;
  if (StripOutline(*bnd, sides, crvs) != 0) return 1;
  const int st = PrfOf(crvs, want, tol, out);
  // The borrowed curves stay with the boundary; just the two lines across are freed, whether the
  // profile was made or not.
  JkCrvFree(&sides[0]);
  JkCrvFree(&sides[1]);
  return st;
}

int CdClipBndPrf(const JsClipBnd* bnd, int want, JsTol2* tol, JsGeomPrf* out) {
  if (!bnd || !out) return Fail("CdClipBndPrf");
  *out = JsGeomPrf{};
  if (IsStrip(*bnd)) return CdClipStripPrf(bnd, want, tol, out);
  std::vector<const JsNurbCurv*> crvs;
  if (BndCurves(*bnd, crvs) != 0) return 1;
  return PrfOf(crvs, want, tol, out);
}

int CdClipPrfBnd(const JsGeomPrf* prf, const JsClipBnd* bnd, double tol, int keepInside, JsGeomPrf* out) {
  if (!prf || !bnd || !out) return Fail("CdClipPrfBnd");
  *out = JsGeomPrf{};
  if (tol <= 0.0) tol = JgTolPoint;
  JsNurbCurv* sides[2] = {nullptr, nullptr};
  std::vector<const JsNurbCurv*> crvs;
  const bool strip = IsStrip(*bnd);
  if ((strip ? StripOutline(*bnd, sides, crvs) : BndCurves(*bnd, crvs)) != 0) return 1;
  // What survives a strip lies outside its outline.
  const int keep = strip ? !keepInside : keepInside != 0;
  const int st = JkPrfClipCrvs(prf, static_cast<int>(crvs.size()), crvs.data(), tol, keep, out);
  JkCrvFree(&sides[0]);
  JkCrvFree(&sides[1]);
  return st;
}

// Closes the gap after a strip was cut out: each loop beyond the break moves by the shift, the
// others stay. The curve midpoints decide the side, so the loops must already be clipped and not
// straddle the strip.
int CdClipStripFix(JsGeomPrf* prf, const JsClipBnd* bnd) {
  if (!prf || !bnd || !IsStrip(*bnd) || !bnd->pts || bnd->npts < 3) return Fail("CdClipStripFix");
  if (bnd->kind == kCdClipBrkCurve && (!bnd->crvs || !bnd->crvs[0])) return Fail("CdClipStripFix");
  double shift[2] = {0.0, 0.0};
  const double* p = bnd->pts;
  const int n = bnd->npts;
  // A break without offset leaves no gap to close.
  if (std::hypot(p[2 * (n - 1)] - p[0], p[2 * (n - 1) + 1] - p[1]) < kNoStrip) return 0;
  if (JkBrkShiftVec(n, p, bnd->size, shift) != 0) return 1;
  for (JsPrfLoop* lp = prf->loops; lp; lp = lp->next) {
    for (int i = 0; lp->bnd.elems && i < lp->bnd.count; ++i) {
      const JsNurbCurv* c = lp->bnd.elems[i].crv;
      JsPoint q{};
      if (!c || JkCrvEvalPnt(c, 0.5 * (c->kv.t0 + c->kv.t1), &q) != 0) return 1;
      const double at[2] = {q.x, q.y};
      const int side = bnd->kind == kCdClipBrkStrip ? JkBrkLnInPtCk(n, p, at) : JkBrkCrvInPtCk(n, p, bnd->crvs[0], at);
      if (side == kJkBrkBad) return 1;
      if (side == kJkBrkBeyond && MoveLoop(lp, shift, true) != 0) return 1;
      // The first midpoint outside the strip settles the loop. Going on after a move would test
      // shifted curves and could move the loop twice. A midpoint in the strip says nothing about
      // the side, so the next curve is tried.
      if (side != kJkBrkInStrip) break;
    }
  }
  return 0;
}

// Applies the boundaries one after another, each to the result of the one before, in the order
// CdClipPntTest uses. The caller owns *out; it has no loops when everything was clipped away, and
// that still answers 0.
int CdClipPrf(const JsGeomPrf* prf, JsClipCtx* clip, double tol, JsGeomPrf* out) {
  if (!out) return Fail("CdClipPrf");
  *out = JsGeomPrf{};
  if (!prf || !prf->loops) return 0;
  if (!clip) return Fail("CdClipPrf");
  JsGeomPrf cur{};
  bool clipped = false, empty = false;
  auto step = [&](JsClipBnd* b, int keepInside) {
    // Once nothing is left, the remaining boundaries are skipped with success.
    if (empty) return 0;
    JsGeomPrf next{};
    // The first step reads the caller's profile, later ones the result so far, so prf is neither
    // changed nor freed.
    if (CdClipPrfBnd(clipped ? &cur : prf, b, tol, keepInside, &next) != 0) return 1;
    if (IsStrip(*b) && CdClipStripFix(&next, b) != 0) {
      JkPrfFree(&next);
      return 1;
    }
    // The old result can go now that next no longer depends on it, and cur takes over next's
    // memory.
    JkPrfFree(&cur);
    cur = next;
    clipped = true;
    empty = !cur.loops;
    return 0;
  };
  int st = !clip->noOwn ? step(&clip->own, 1) : 0;
  if (st == 0) st = EachBnd(clip->first, [&](JsClipBnd* b) { return step(b, 1); });
  if (st == 0) st = EachBnd(clip->second, [&](JsClipBnd* b) { return step(b, 0); });
  if (st != 0) {
    JkPrfFree(&cur);
    return 1;
  }
  // No boundary was applied, so the caller gets a copy of its own and can free *out in every case
  // without touching prf.
  if (!clipped) return JkPcopyProf(prf, out);
  *out = cur;
  return 0;
}
