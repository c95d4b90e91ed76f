// A drawing view's attributes exchanged with the attribute record, field by
// field in both directions from one table, and its view data record read
// back for a new view made like it.
#include "drawview/CdView3At.h"

#include <cstring>
#include <iterator>

#include "access/ActiveSlotScope.h"
#include "access/CdObjMat.h"
#include "assembly/CdComp.h"
#include "common/DbMsg.h"
#include "core/JsGeom.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

using A = JsV3Attr;
using R = JsView3;
constexpr int kDrawingSlot = 4;     // the drawing bin
constexpr uint8_t kFlagShell = 1;   // flag byte bit 0: show shells
constexpr uint8_t kFlagBorder = 2;  // flag byte bit 1: detail border (type 19)

// Read again at each call and not kept, because ActiveSlotScope changes which bin is active.
// Without an object manager the result is null.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The one-byte fields exchanged as they are.
constexpr struct {
  // One row serves both directions: Put copies a to r and Take copies r to a, so a field added
  // here is exchanged by Get and Set alike. Paired names need not match: opt2 goes with opt571 and
  // opt3 with opt570.
  uint8_t A::*a;
  uint8_t R::*r;
} kBytes[] = {{&A::dispMode, &R::dispMode},
              {&A::opt2, &R::opt571},
              {&A::opt3, &R::opt570},
              {&A::showDim, &R::showDim},
              {&A::showLabel, &R::showLabel},
              {&A::showScale, &R::showScale},
              {&A::showPmi, &R::showPmi},
              {&A::opt5, &R::opt579},
              {&A::showThreads, &R::showThreads},
              {&A::showCenterLines, &R::showCenterLines},
              {&A::showBendLines, &R::showBendLines},
              {&A::show3DCurves, &R::show3DCurves},
              {&A::opt6, &R::opt582},
              {&A::show3DAnno, &R::show3DAnno},
              {&A::showWeldBeads, &R::showWeldBeads},
              {&A::scaleFormat, &R::scaleFormat},
              {&A::labelPrefix, &R::labelPrefix},
              {&A::show3DPoints, &R::show3DPoints},
              {&A::opt7, &R::opt830},
              {&A::opt8, &R::opt833},
              {&A::opt9, &R::opt649},
              {&A::scaleType, &R::scaleType},
              {&A::hiddenLines, &R::hiddenLines},
              {&A::scalePrefix, &R::scalePrefix},
              {&A::labelFormat, &R::labelFormat},
              {&A::noteAlign, &R::noteAlign},
              {&A::noteLoc, &R::noteLoc},
              {&A::sameArrow, &R::sameArrow},
              {&A::arrowType1, &R::arrowType1},
              {&A::arrowType2, &R::arrowType2},
              {&A::showAuxArrow, &R::showArrow},
              {&A::showEntireLine, &R::showEntireLine},
              {&A::objMode, &R::objMode}};

// The arrow reals.
constexpr double A::*kArrowA[] = {&A::arrowSize1, &A::arrowLen1, &A::arrowSize2, &A::arrowLen2};
// Entry k pairs with entry k of kArrowA. The loops in Put and Take take their bound from this
// array alone, so both must keep the same length and order.
constexpr double R::*kArrowR[] = {&R::arrowSize1, &R::arrowLen1, &R::arrowSize2, &R::arrowLen2};

// Whether Set stores the auxiliary arrow format: type 26, or an auxiliary
// view (18, 36) with a projection source.
bool AuxArrow(const R& r) {
  // Type 26 qualifies whatever its projSrc holds. The other two types depend on it.
  if (r.type == kCdV3TypeDep26) return true;
  return (r.type == kCdV3TypeAux || r.type == kCdV3TypeAux36) && r.projSrc != 0;
}

// The type and projSrc of the record are read here but never written, so the view's own type
// decides which conditional fields are stored. The layer of the attributes is not stored at all.
void Put(const A& a, R* r) {
  for (const auto& f : kBytes) r->*f.r = a.*f.a;
  for (size_t k = 0; k < std::size(kArrowR); ++k) r->*kArrowR[k] = a.*kArrowA[k];
  // The size comes from the destination, here and in Take, so lines and layers must have the same
  // size and layout in both structures.
  std::memcpy(r->lines, a.lines, sizeof(r->lines));
  std::memcpy(r->layers, a.layers, sizeof(r->layers));
  r->styleId = a.styleId;
  r->arrowFormat = AuxArrow(*r) ? a.auxArrowFormat : a.secArrowFormat;
  // Only bit 0 changes. With flags 3 and showShell 0 the result is 3 & ~1 = 2, which keeps the
  // border bit; with flags 2 and showShell 1 it is 3.
  r->flags = static_cast<uint8_t>(a.showShell ? r->flags | kFlagShell : r->flags & ~kFlagShell);
  if (r->type == kCdV3TypeDetailDep) r->dtlLabelType = a.detailLabelType;
  if (r->type == kCdV3TypeDetail)
    r->flags = static_cast<uint8_t>(a.detailBorderType ? r->flags | kFlagBorder : r->flags & ~kFlagBorder);
}

void Take(const R& r, A* a) {
  for (const auto& f : kBytes) a->*f.a = r.*f.r;
  for (size_t k = 0; k < std::size(kArrowR); ++k) a->*kArrowA[k] = r.*kArrowR[k];
  std::memcpy(a->lines, r.lines, sizeof(a->lines));
  std::memcpy(a->layers, r.layers, sizeof(a->layers));
  a->styleId = r.styleId;
  // The record has one arrow format where the attributes have two. Filling both means that a later
  // Put writes the same value back, whichever of the two AuxArrow selects.
  a->secArrowFormat = a->auxArrowFormat = r.arrowFormat;
  a->showShell = (r.flags & kFlagShell) != 0 ? 1 : 0;
  if (r.type == kCdV3TypeDetailDep) a->detailLabelType = r.dtlLabelType;
  // The bit read either way, so that a Get then a Set keeps it.
  if (r.type == kCdV3TypeDetail) a->detailBorderType = (r.flags & kFlagBorder) != 0 ? 1 : 0;
  a->layer = r.layer;
}

// An index handed out: -1 for a stored index below 1.
int32_t Idx(int32_t v) { return v >= 1 ? v : -1; }

// A name copied when it is not empty.
void Name(char* out, const char* in) {
  // The whole fixed-size field is copied, not just the text up to its terminator. For an empty
  // name the output is left alone, so the caller must have cleared it first, as CdView3GetData
  // does.
  if (in[0] != 0) std::memcpy(out, in, kCdView3NameBytes);
}

}  // namespace

// The view is looked up in whichever bin is active at the call, while CdView3SetAt switches to the
// drawing bin first.
int CdView3GetAt(JsObjHandle* view, JsV3Attr* at) {
  if (!view || !at) return DbErrLog(kDbErrNullArg, "CdView3GetAt");
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  Take(*r, at);
  return CdView3AnnoAt(view, 0, at);
}

int CdView3SetAt(JsObjHandle* view, const JsV3Attr* at) {
  if (!view || !at) return DbErrLog(kDbErrNullArg, "CdView3SetAt");
  // This has to come before the mark and the record lookup, since both go through the active bin.
  // The destructor ends the switch on the early returns too.
  ActiveSlotScope drawing(kDrawingSlot);
  if (drawing.status() != 0) return DbErrLog(kDbErrBadArg, "CdView3SetAt: no drawing bin");
  // Class check and change mark come before the first write, so a failure here leaves the record
  // unaltered. The record pointer is fetched only after the mark.
  if (OmDocObjChkAndTouch(JgOm, Bin(), view, kCdView3Class) != 0) return 1;
  R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  Put(*at, r);
  // The label fields under the one mark made above.
  CdV3AtLabelCpy(r, *at);
  return 0;
}

int CdView3AnnoAt(JsObjHandle* view, int set, JsV3Attr* at) {
  if (!view || !at) return DbErrLog(kDbErrNullArg, "CdView3AnnoAt");
  // Only a write marks the view as changed. A read goes straight to the record and leaves the
  // view's state alone.
  if (set && OmDocObjChkAndTouch(JgOm, Bin(), view, kCdView3Class) != 0) return 1;
  R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  if (set)
    CdV3AtLabelCpy(r, *at);
  else
    CdV3AtLabelCpy(at, *r);
  return 0;
}

int CdView3GetData(JsObjHandle* view, JsV3Data* d) {
  if (!view || !d) return DbErrLog(kDbErrNullArg, "CdView3GetData");
  try {
    const R* p = CdView3Rec(view, 1);
    if (!p) return 1;
    // Working from a local copy keeps the later fields independent of the record pointer, which
    // would otherwise be used again after the component and matrix calls.
    const R r = *p;
    // Clearing waits until the view has passed its checks, so a wrong handle leaves the caller's
    // data as it was. Fields not assigned below stay zero, among them rotMat, which Fill in
    // CdView3Create.cpp turns into -1.
    std::memset(static_cast<void*>(d), 0, sizeof(*d));
    d->type = r.type;
    d->subOpt = r.subOpt;
    if (r.comp > 0 && CdCompInqComp_ActBin(r.comp, &d->comp) != 0) return 1;
    Name(d->name1, r.name1);
    Name(d->name2, r.name2);
    Name(d->label, r.label);
    Name(d->name3, r.name3);
    Name(d->name4, r.name4);
    std::memcpy(d->origin, r.origin, sizeof(d->origin));
    std::memcpy(d->refPnt, r.refPnt, sizeof(d->refPnt));
    std::memcpy(d->rect, r.rect, sizeof(d->rect));
    std::memcpy(d->circCenter, r.circCenter, sizeof(d->circCenter));
    d->radius = r.radius;
    d->scale = r.scale;
    d->angle = r.angle;
    std::memcpy(d->vals256, r.vals256, sizeof(d->vals256));
    d->val336 = r.val336;
    // A stored 0 becomes -1 and a stored 12 stays 12. CdView3Ref copies grp7, projSrc and brkGrp
    // into the new record without a range test, so the normal form for none is made here.
    d->grp7 = Idx(r.grp7);
    d->projSrc = Idx(r.projSrc);
    d->obj900 = Idx(r.obj900);
    d->sectMeth = r.sectMeth;
    d->dtlLabelType = r.dtlLabelType;
    d->bndKind = r.bndKind;
    d->opt568[0] = r.opt568[0];
    d->opt568[1] = r.opt568[1];
    d->dispMode = r.dispMode;
    d->side = r.side;
    d->defGrp = Idx(r.defGrp);
    d->sectOpt = r.sectOpt;
    d->obj820 = Idx(r.obj820);
    d->obj868 = Idx(r.obj868);
    d->obj860 = Idx(r.obj860);
    d->obj896 = Idx(r.obj896);
    d->obj912 = Idx(r.obj912);
    d->brkGrp = Idx(r.brkGrp);
    d->opt835 = r.opt835;
    d->opt828 = r.opt828;
    d->opt829 = r.opt829;
    d->opt830 = r.opt830;
    d->offsetFlag = r.offsetFlag;
    d->opt833 = r.opt833;
    d->opt649 = r.opt649;
    d->opt37 = r.opt37;
    d->opt644 = r.opt644;
    // Set before the test because the clearing above left an all-zero matrix. A view without a
    // matrix object thus still hands a usable frame to CdView3Create.
    d->mat38 = JgIdentMat3;
    if (r.mat38 >= 1) {
      JsObjHandle m{r.mat38, nullptr, 0};
      if (CdObjGetMat2(&m, &d->mat38) != 0) return 1;
    }
    std::memcpy(d->offset, r.offset, sizeof(d->offset));
    return 0;
  } catch (...) {
    // No exception leaves this exported function; it is turned into a status.
    return DbErrCaught("CdView3GetData");
  }
}
