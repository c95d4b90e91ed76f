// The evaluator wrappers of the dimension types and the steps every
// evaluator body takes around its family's geometry.
#include "dimcalc/DmEvalWrap.h"

#include <cstring>
#include <initializer_list>

#include "dimcalc/DmAngDim.h"
#include "dimcalc/DmArcLenDim.h"
#include "dimcalc/DmBalloonDim.h"
#include "dimcalc/DmChamferDim.h"
#include "dimcalc/DmCtrLine.h"
#include "dimcalc/DmCtrMark.h"
#include "dimcalc/DmDiaDim.h"
#include "dimcalc/DmDimPnts.h"
#include "dimcalc/DmEvalDim.h"
#include "dimcalc/DmDatumFeat.h"
#include "dimcalc/DmDatumTgt.h"
#include "dimcalc/DmFcsDim.h"
#include "dimcalc/DmIntSec.h"
#include "dimcalc/DmLabelEval.h"
#include "dimcalc/DmLabelLeader.h"
#include "dimcalc/DmLinDimEval.h"
#include "dimcalc/DmRadDim.h"
#include "dimcalc/DmOrdDim.h"
#include "dimcalc/DmTextFmt.h"
#include "dimcalc/DmTxtLayout.h"
#include "dimeval/DimenErr.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {

// Runs a dimension type's geometry body and passes its graphics on to the caller's output record.
// dmEvalDimByType picks the body, then a wrapper runs it on the work record of the private block,
// and dmDimPntsXform moves the result on. Whole-dimension modes append groups straight to the
// caller's output, while modes 1 and 2 build up the chain output and give the caller a non-owning
// copy. Inside a body the steps go information, lists, text, geometry, end. The evaluated-member
// count in the private block ties these parts together: it decides between replacing and adding a
// group, and between reusing and renewing the work lists.
bool OneOf(int t, std::initializer_list<int> set) {
  for (int v : set) {
    if (v == t) return true;
  }
  return false;
}

bool Interactive(int mode) { return mode == kDmEvalInteractive || mode == kDmEvalDrag; }

// A failure in mode 2 releases the chain output whatever the type. In mode 1 the type decides:
// with kDmChainFree12 it goes too, with kDmChainFree2 the groups built so far survive the failure.
bool FreesChain(int chain, int mode) { return mode == kDmEvalDrag || (chain == kDmChainFree12 && mode == 1); }

// Clamps the count to the range 0 to capacity, so a loop over n stays inside the buffer: count 9
// with capacity 4 gives 4, count -2 gives 0. A list of another kind or without data gives null and
// n 0, and such loops then do nothing.
template <class T>
T* Elems(JsDimVList& l, int kind, int* n) {
  *n = 0;
  if (l.kind != kind || !l.data || l.capacity <= 0) return nullptr;
  *n = l.count < 0 ? 0 : (l.count < l.capacity ? l.count : l.capacity);
  return static_cast<T*>(l.data);
}

// The failure path of the wrappers: the count 0, the chain output or the
// caller's output released, the work record released deeply.
int Fail(YeDimenPriVars* pv, int chain, int mode, JsDimOut* out) {
  pv->members = 0;
  // Pieces held by both records are dealt with while both are still intact, ahead of the releases
  // below; the deep dmWorkFree has to stay last.
  dmOutDropShared(&pv->chainOut, &pv->work);
  if (Interactive(mode)) {
    // out is a plain copy of the chain output, or still empty: its lists
    // are the chain output's.
    if (FreesChain(chain, mode)) dmFreeDimOut(&pv->chainOut);
    std::memset(static_cast<void*>(out), 0, sizeof *out);
  } else {
    // In the loop wrapper out may already hold groups of earlier members. A failure at member 3
    // therefore also discards the groups of members 1 and 2, and the caller gets no partial
    // dimension.
    dmOutDropShared(out, &pv->work);
    dmFreeDimOut(out);
  }
  dmWorkFree(1, &pv->work);
  return 1;
}

// The copy mode of a new group: both text blocks for the two texts of an
// ordinate of type 88.
int AddMode(const JsDimWork& w) { return w.type == 88 ? kDmXformAdd2 : kDmXformAdd; }

// The single wrapper's sequence of modes 1 and 2.
template <class Body>
int InteractiveRun(YeDimenPriVars* pv, Body body, int chain, JsDimInfo* info, JsDimAttr* attr, JsDimOut* out) {
  if (body(info, attr, &pv->work) != 0) return Fail(pv, chain, info->evalMode, out);
  // Compares the evaluated-member count with the groups already in the chain output. With 3
  // members and 3 groups the last member is being redone and its group is overwritten; with 3
  // members and 2 groups the member is new and its graphics become group 3.
  const int mode = pv->members <= pv->chainOut.groups ? kDmXformReplace : AddMode(pv->work);
  if (dmDimPntsXform(mode, &pv->work, &pv->chainOut) != 0) return Fail(pv, chain, info->evalMode, out);
  // The caller gets the chain output's lists as a copy that owns none of
  // them: releasing either record never frees the other's.
  std::memcpy(static_cast<void*>(out), &pv->chainOut, sizeof *out);
  for (JsDimVList* l : {&out->lines, &out->leaders, &out->shapes, &out->arcs, &out->ctrLines, &out->terms, &out->texts,
                        &out->crits, &out->dispStream, &out->pickStream})
    l->owned = 0;
  return 0;
}

// The start of a whole-dimension evaluation: the count 0, the work record
// and the chain output released.
void Fresh(YeDimenPriVars* pv) {
  // Clears what an earlier interactive evaluation may have left, so that the body starts from
  // member count 0 and an empty work record. The caller's out is not touched here; Hand appends to
  // whatever it holds.
  pv->members = 0;
  dmWorkFree(0, &pv->work);
  dmFreeDimOut(&pv->chainOut);
}

// One body's graphics appended to out as a group; the work record
// released, out owning what it took.
int Hand(YeDimenPriVars* pv, JsDimOut* out) {
  // A failure leaves the work record as it is, for Fail to release.
  if (dmDimPntsXform(AddMode(pv->work), &pv->work, out) != 0) return 1;
  // The shallow release (0, where Fail passes 1) is essential: out now owns what the elements
  // point to, and a deep release would free it under the caller.
  dmWorkFree(0, &pv->work);
  return 0;
}

YeDimenPriVars* Vars(const char* op) {
  YeDimenPriVars* pv = dmPriVarsGet(JgOm);
  if (!pv) DimenErrLog(kDimenErrVarStore, op);
  return pv;
}

// The four colours of a member's attribute record.
struct Colours {
  int32_t ext, dim, txt, dtm;
};
Colours ColoursOf(const JsDimAttr& a) { return {a.extLnColor, a.dimLnColor, a.txtColor, a.dtmPntColor}; }
void SetColours(JsDimAttr* a, Colours c) {
  a->extLnColor = c.ext;
  a->dimLnColor = c.dim;
  a->txtColor = c.txt;
  a->dtmPntColor = c.dtm;
}

}  // namespace

// The chain column only matters on failure. Type 31 gives kDmChainFree12, so a failed mode 1 run
// drops the chain output; type 48 gives kDmChainFree2 and keeps it. A type in no list gets
// kDmWrapNone, which dmEvalWrapRun reports as an error.
JsDmEvalWrap dmEvalWrapOf(int type) {
  const int loop = kDmLoopColour;
  if (OneOf(type, {2, 6, 10, 14, 18, 3, 7, 11, 15, 19, 26, 27, 28, 29, 30, 75, 80, 83}))
    return {kDmWrapLoop, kDmChainFree12, loop};
  if (type == 91) return {kDmWrapLoop, kDmChainFree12, loop | kDmLoopClearFrame};
  if (OneOf(type, {79, 86})) return {kDmWrapLoop, kDmChainFree2, 0};
  // The plain linear types, the intersection symbol and the types of the
  // per-type entry: radii, the hole callout, ordinates, the arc length.
  // Ordinates: one instance after the other, then the after-pass.
  if (OneOf(type, {4, 8, 12, 16, 20, 88})) return {kDmWrapLoop, kDmChainFree12, loop};
  if (OneOf(type, {1, 9, 89, 5, 13, 17, 21, 25, 90, 31, 43, 35, 39, 76, 87})) return {kDmWrapSingle, kDmChainFree12, 0};
  if (OneOf(type, {65, 48, 52, 56, 74, 60, 70, 71, 77, 78, 81, 82, 72, 73, 84, 85, 44, 67, 68, 69, 64}))
    return {kDmWrapSingle, kDmChainFree2, 0};
  if (type == 66) return {kDmWrapOnce, kDmChainFree2, 0};
  return {kDmWrapNone, kDmChainFree2, 0};
}

int dmEvalSingleWrap(int (*body)(JsDimInfo*, JsDimAttr*, JsDimWork*), int chain, int once, JsDimInfo* info,
                     JsDimAttr* attr, JsDimOut* out) {
  constexpr const char* kOp = "dmEvalSingleWrap";
  if (!body || !info || !attr || !out) return DimenErrLog(kDimenErrNullArg, kOp);
  try {
    YeDimenPriVars* pv = Vars(kOp);
    if (!pv) return 1;
    if (!once && Interactive(info->evalMode)) return InteractiveRun(pv, body, chain, info, attr, out);
    // With once set, mode 0 makes Fail treat out as a record that owns its lists, and frees it,
    // even if the information record says mode 1 or 2. The body still sees the record's own
    // evalMode.
    const int mode = once ? 0 : info->evalMode;
    Fresh(pv);
    // Hand runs only after a body that succeeded, so half-built graphics do not reach out.
    if (body(info, attr, &pv->work) != 0 || Hand(pv, out) != 0) return Fail(pv, chain, mode, out);
    // The count may have risen while the body ran. Back at 0, it does not make a later interactive
    // evaluation believe that members are already in the chain output.
    pv->members = 0;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

int dmEvalLoopWrap(int (*body)(JsDimInfo*, JsDimAttr*, JsDimWork*), int chain, int flags, JsDimInfo* info,
                   JsDimAttr* attr, JsDimOut* out) {
  constexpr const char* kOp = "dmEvalLoopWrap";
  if (!body || !info || !attr || !out) return DimenErrLog(kDimenErrNullArg, kOp);
  try {
    YeDimenPriVars* pv = Vars(kOp);
    if (!pv) return 1;
    int n = 0;
    JsPerDmAttr* m = Elems<JsPerDmAttr>(info->members, kDmVLMember, &n);
    // Done ahead of the mode branch, so it holds for interactive runs too. The write goes into the
    // caller's member array, not into a copy.
    if ((flags & kDmLoopClearFrame) && n > 0) m[0].attr.tolFrame = 0;
    const bool colour = (flags & kDmLoopColour) && OneOf(info->refStatus, {-1, -2, -3});
    if (Interactive(info->evalMode)) {
      // A member more than last time starts from an empty work record (what
      // its elements own stays the chain output's).
      if ((flags & kDmLoopColour) && n > pv->members) dmWorkFree(0, &pv->work);
      return InteractiveRun(pv, body, chain, info, attr, out);
    }
    Fresh(pv);
    // The copy is shallow: changing its count leaves the caller's count alone, but members.data is
    // the same array, so a value a body stores in a member reaches the caller.
    JsDimInfo local = *info;
    for (int k = 1; k <= n; ++k) {
      // Bodies take the last member of the list as the current one. With 3 members they see counts
      // 1, 2 and 3 in turn and build members 1, 2 and 3, each still able to look back at its
      // predecessors.
      local.members.count = k;
      JsDimAttr& own = m[k - 1].attr;
      const Colours kept = ColoursOf(own);
      if (colour) SetColours(&own, {attr->extLnColor, attr->extLnColor, attr->extLnColor, attr->extLnColor});
      const int st = body(&local, attr, &pv->work);
      // The colours go back before the status is tested, so a failed body does not leave the
      // override in the caller's member.
      if (colour) SetColours(&own, kept);
      if (st != 0 || Hand(pv, out) != 0) return Fail(pv, chain, info->evalMode, out);
    }
    pv->members = 0;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

int dmEvalWrapRun(int (*body)(JsDimInfo*, JsDimAttr*, JsDimWork*), JsDimInfo* info, JsDimAttr* attr, JsDimOut* out) {
  if (!info) return DimenErrLog(kDimenErrNullArg, "dmEvalWrapRun");
  const JsDmEvalWrap w = dmEvalWrapOf(info->type);
  switch (w.form) {
    case kDmWrapSingle: return dmEvalSingleWrap(body, w.chain, 0, info, attr, out);
    case kDmWrapOnce: return dmEvalSingleWrap(body, w.chain, 1, info, attr, out);
    case kDmWrapLoop: return dmEvalLoopWrap(body, w.chain, w.flags, info, attr, out);
    default: return DimenErrLog(kDimenErrInternal, "dmEvalWrapRun: a type without an evaluator");
  }
}

// Has to agree with dmEvalWrapOf. A type with a body here but no wrapper form there fails in
// dmEvalWrapRun, and one with only a wrapper form is turned away by dmEvalDimByType before it gets
// that far.
DmEvalBodyFn dmEvalBodyOf(int type) {
  switch (type) {
    case 1: return dmEvalHorzLinDim;
    case 9: return dmEvalAlnLinDim;
    case 3:
    case 7:
    case 11:
    case 15:
    case 19: return dmEvalChainMember;
    case 2:
    case 6:
    case 10:
    case 14:
    case 18: return dmBaseLinMember;
    case 5: return dmVertDimEval;
    case 13: return dmAngLnrDimEval;
    case 17: return dmRefLnLnrDimEval;
    case 21:
    case 25: return dmLnLnDimEval;
    case 90: return dmSymLnrDimEval;
    case 31:
    case 43: return dmRadDimEval;
    case 35: return dmRadDimBEval;
    case 39: return dmJogRadDimEval;
    case 76: return dmHoleCallDimEval;
    case 87: return dmArcLenDimEval;
    case 64: return dmLabelDimEval;
    case 91: return dmEvalLabelSet;
    case 67:
    case 68:
    case 69: return dmEvalFcs;
    case 70:
    case 71:
    case 77:
    case 78:
    case 81:
    case 82: return dmEvalDatumFeature;
    case 72:
    case 73:
    case 84:
    case 85: return dmEvalDatumTarget;
    case 4:
    case 8:
    case 12:
    case 16:
    case 20:
    case 88: return dmOrdDimEval;
    case 65: return dmBalloonEval;
    case 66: return dmEvalCtrMark;
    case 44: return dmEvalDiaDim;
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 75:
    case 80:
    case 83: return dmEvalChamferDim;
    case 79:
    case 86: return dmEvalCtrLine;
    case 48:
    case 52:
    case 56:
    case 74: return dmAngDimEval;
    case 60: return dmArcAngDimEval;
    case 89: return dmEvalIntSec;
    default: return nullptr;
  }
}

int dmEvalDimByType(JsDimInfo* info, JsDimAttr* attr, JsDimOut* out) {
  constexpr const char* kOp = "dmEvalDimByType";
  if (!info || !attr || !out) return DimenErrLog(kDimenErrNullArg, kOp);
  const DmEvalBodyFn body = dmEvalBodyOf(info->type);
  if (!body) return DimenErrLog(kDimenErrInternal, "dmEvalDimByType: no evaluator for the type");
  // Types that dmOrdIsType accepts leave here through their own entry, so their form in
  // dmEvalWrapOf is not consulted on this path. The body looked up above then serves only as proof
  // that the type is known.
  if (dmOrdIsType(info->type)) return dmOrdDimEntry(info, attr, out);
  return dmEvalWrapRun(body, info, attr, out);
}

namespace {

// The lists of the work record with their kinds and sizes.
struct ListSize {
  JsDimVList* list;
  int kind;
  int size;
};

// The kind given here must match the element type the geometry writes, since dmVLAlloc and the
// clearing in dmEvalBodyLists size elements by it. Each entry points into the work record itself,
// so changes through it take effect there.
void Lists(JsDimWork* w, const JsDmEvalSizes& s, ListSize out[7]) {
  out[0] = {&w->lines, kDmVLLine, s.lines};
  out[1] = {&w->leaders, kDmVLPolyline, s.leaders};
  out[2] = {&w->shapes, kDmVLCircle, s.shapes};
  out[3] = {&w->arcs, kDmVLArc, s.arcs};
  out[4] = {&w->ctrLines, kDmVLLine, s.ctrLines};
  out[5] = {&w->terms, kDmVLTerminator, s.terms};
  out[6] = {&w->crits, kDmVLCritPoint, s.crits};
}

// What the elements own released, then every element emptied; the bundles
// zeroed.
void Empty(YeDimenPriVars* pv, JsDimWork* w) {
  // Has to come before the points and text bundles are freed, because the chain output may hold
  // the same pieces from the last hand-over.
  if (pv) dmOutDropShared(&pv->chainOut, w);
  int n = 0;
  JsDmPline* p = Elems<JsDmPline>(w->leaders, kDmVLPolyline, &n);
  // The points go before the clearing below, which wipes the pointers to them and would leak the
  // memory.
  for (int i = 0; i < n; ++i) dmVLFree(&p[i].points);
  // Clears the full capacity, not just the counted elements, so a list that grows again within its
  // buffer shows no remains of an earlier evaluation. The buffers themselves are kept.
  for (JsDimVList* l : {&w->lines, &w->leaders, &w->shapes, &w->arcs, &w->ctrLines, &w->terms, &w->crits})
    if (l->data && l->capacity > 0)
      std::memset(l->data, 0, static_cast<size_t>(l->capacity) * static_cast<size_t>(dmVLElemSize(l->kind)));
  dmTextBndlFree(&w->text1);
  dmTextBndlFree(&w->text2);
  std::memset(static_cast<void*>(&w->text1), 0, sizeof w->text1);
  std::memset(static_cast<void*>(&w->text2), 0, sizeof w->text2);
}

}  // namespace

int dmEvalBodyInfo(JsDimInfo* info, JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work, int* before) {
  constexpr const char* kOp = "dmEvalBodyInfo";
  if (!info || !attr || !tp || !work || !before) return DimenErrLog(kDimenErrNullArg, kOp);
  try {
    YeDimenPriVars* pv = Vars(kOp);
    if (!pv) return 1;
    *before = pv->members;
    if (dmDimTextInfoGet(info, attr, tp) != 0) {
      dmFreeDimVLists(tp);
      return 1;
    }
    // AddMode later reads this type from the work record: with 88, both text blocks are copied
    // into the new group.
    work->type = tp->type;
    return 0;
  } catch (...) {
    dmFreeDimVLists(tp);
    return DimenErrCaught(kOp);
  }
}

namespace {

// The private block, or null with the record's own lists released.
YeDimenPriVars* VarsOf(const char* op, JsDimTextPlace* tp) {
  YeDimenPriVars* pv = Vars(op);
  if (!pv) dmFreeDimVLists(tp);
  return pv;
}

}  // namespace

int dmEvalBodyLists(const JsDmEvalSizes* sizes, int before, JsDimTextPlace* tp, JsDimWork* work) {
  constexpr const char* kOp = "dmEvalBodyLists";
  if (!sizes || !tp || !work) {
    dmFreeDimVLists(tp);
    return DimenErrLog(kDimenErrNullArg, kOp);
  }
  try {
    YeDimenPriVars* pv = VarsOf(kOp, tp);
    if (!pv) return 1;
    // The count in `before` was read ahead of dmDimTextInfoGet. If it is still not exceeded
    // (before 2, now 2), the same member is being redone and what its elements own can be
    // released; if it has risen (before 2, now 3), the member is new and the old pointers are only
    // forgotten, not freed.
    const bool reuse = pv->members <= before;
    if (reuse) {
      Empty(pv, work);
    } else {
      // A new member: what the elements of the last one own is the chain
      // output's (or was released with the record).
      std::memset(static_cast<void*>(&work->text1), 0, sizeof work->text1);
      std::memset(static_cast<void*>(&work->text2), 0, sizeof work->text2);
    }
    ListSize ls[7];
    Lists(work, *sizes, ls);
    for (const ListSize& l : ls) {
      // A negative size is refused before it can reach the allocation or become a count.
      if (l.size < 0) {
        dmFreeDimVLists(tp);
        return DimenErrLog(kDimenErrInternal, kOp);
      }
      // A list of elements from an earlier member is emptied before it
      // is used again.
      if (!reuse && l.list->capacity > 0 && l.list->data)
        std::memset(l.list->data, 0, static_cast<size_t>(l.list->capacity) * dmVLElemSize(l.kind));
      if (l.list->capacity > 0 && l.list->kind == l.kind) l.list->count = 0;
      if (dmVLAlloc(l.kind, l.size, l.list) != 0) {
        dmFreeDimVLists(tp);
        return 1;
      }
      // The counts are final before the geometry runs, so with a size of 4 lines it finds 4 slots
      // already counted. The size passed in has to match what the geometry fills.
      l.list->count = l.size;
    }
    return 0;
  } catch (...) {
    dmFreeDimVLists(tp);
    return DimenErrCaught(kOp);
  }
}

int dmEvalBodyText(JsDimInfo* info, JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  constexpr const char* kOp = "dmEvalBodyText";
  if (!info || !attr || !tp || !work) {
    dmFreeDimVLists(tp);
    return DimenErrLog(kDimenErrNullArg, kOp);
  }
  try {
    if (!VarsOf(kOp, tp)) return 1;
    // Mode 2 skips the formatting altogether, so the bundle holds no lines and dmEvalBodyTextSize
    // supplies its measurements.
    if (info->evalMode != kDmEvalDrag && dmDimTextFmt(tp, attr, &work->text1) != 0) {
      dmFreeDimVLists(tp);
      return 1;
    }
    return dmEvalBodyTextSize(info->evalMode, &work->text1);
  } catch (...) {
    dmFreeDimVLists(tp);
    return DimenErrCaught(kOp);
  }
}

int dmEvalBodyTextSize(int evalMode, JsDimTextBndl* text) {
  constexpr const char* kOp = "dmEvalBodyTextSize";
  if (!text) return DimenErrLog(kDimenErrNullArg, kOp);
  // The remaining modes leave the formatted text untouched and do not need the private block.
  if (evalMode != kDmEvalInteractive && evalMode != kDmEvalDrag) return 0;
  YeDimenPriVars* pv = dmPriVarsGet(JgOm);
  if (!pv) return DimenErrLog(kDimenErrVarStore, kOp);
  if (evalMode == kDmEvalInteractive) {
    // firstPt serves as the store for the text size, width in [0] and height in [1]. It is read
    // out before the bundle is released. A text of 12 by 3.5 formatted in mode 1 comes back in
    // mode 2 as a box of 12 by 3.5.
    pv->firstPt[0] = text->width;
    pv->firstPt[1] = text->height;
    dmTextBndlFree(text);
  } else {
    dmTextBndlFree(text);
    // There is a single stored pair, so the drag shows the size from the latest mode 1 run; mode 2
    // relies on such a run having come first.
    text->width = pv->firstPt[0];
    text->height = pv->firstPt[1];
    text->visible = kDmElemShown;
  }
  text->frameType = 1;
  return 0;
}

// The order is fixed. The lists need the count that the information step reports, and they also
// clear the text bundles, so a text formatted earlier would be lost.
int dmEvalBodyBegin(JsDimInfo* info, JsDimAttr* attr, const JsDmEvalSizes* sizes, JsDimTextPlace* tp, JsDimWork* work,
                    int* before) {
  if (!info || !attr || !sizes || !tp || !work || !before) return DimenErrLog(kDimenErrNullArg, "dmEvalBodyBegin");
  if (dmEvalBodyInfo(info, attr, tp, work, before) != 0) return 1;
  if (dmEvalBodyLists(sizes, *before, tp, work) != 0) return 1;
  return dmEvalBodyText(info, attr, tp, work);
}

int dmEvalBodyEnd(JsDimInfo* info, JsDimAttr* attr, int before, const double* measured, JsDimTextPlace* tp,
                  JsDimWork* work) {
  constexpr const char* kOp = "dmEvalBodyEnd";
  if (!info || !attr || !tp || !work) {
    dmFreeDimVLists(tp);
    return DimenErrLog(kDimenErrNullArg, kOp);
  }
  int st = 0;
  if (info->evalMode == 3 || info->evalMode == 4) {
    // A bundle without lines is passed over, and once one layout has failed the second is not
    // tried.
    for (JsDimTextBndl* b : {&work->text1, &work->text2})
      if (st == 0 && b->lines.count > 0 && dmTextBlockLayout(attr, b) != 0) st = 1;
    int n = 0;
    JsPerDmAttr* m = Elems<JsPerDmAttr>(info->members, kDmVLMember, &n);
    // The member being evaluated is the last of the list (a plain entry
    // leaves no earlier count to go by).
    (void)before;
    // Writes the same field that dmEvalDimVal returns for the first member when kDmInfoFixed is
    // set. Modes other than 3 and 4 leave the member's value as it was.
    if (st == 0 && measured && n > 0) m[n - 1].value = *measured;
  }
  if (st == 0) st = dmDimPntsAttrSet(attr, work);
  // Reached after a failed layout too, so callers must not release tp again after this call.
  dmFreeDimVLists(tp);
  return st;
}

int dmEvalBodyRun(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work, const JsDmEvalSizes* sizes,
                  int (*geometry)(const JsDimTextPlace*, JsDimInfo*, JsDimAttr*, JsDimWork*, double*), int measures) {
  if (!geometry) return DimenErrLog(kDimenErrNullArg, "dmEvalBodyRun");
  // Starts zeroed, so a release after an early failure meets empty lists instead of stray
  // pointers.
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyBegin(info, attr, sizes, &tp, work, &before) != 0) return 1;
  double value = 0.0;
  if (geometry(&tp, info, attr, work, &value) != 0) {
    // A failed geometry skips dmEvalBodyEnd, which would otherwise release these lists.
    dmFreeDimVLists(&tp);
    return 1;
  }
  // Without measures a null goes down and the member keeps its value. With measures set, a
  // geometry that does not write its result stores 0 in modes 3 and 4.
  return dmEvalBodyEnd(info, attr, before, measures ? &value : nullptr, &tp, work);
}
