// Making drawing views: the record filled from the view data and the
// attributes, then CdView3Create, CdView3Ref and CdView3RefNoRegen with what
// each adds (matrix objects, the component, the sequence number, the target,
// the regeneration).
#include "drawview/CdView3Create.h"

#include <cstring>
#include <memory>
#include <utility>

#include "access/CdAccessState.h"
#include "access/CdObjState.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "assembly/CdAsmTreeBuild.h"
#include "assembly/CdCompRelPath.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkNumeric.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "entity/CdMat.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingViewLbl.h"
#include "view/CdViewState.h"

// Set to 1 by CreateScope around the regeneration of a new view and back to 0 afterwards.
// CdView3RefNoRegen never sets it.
int gsViewCreate = 0;

namespace {

using R = JsView3;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr double kRatTol = 1e-10;
constexpr int kSlotInput = 0;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record from the data and the attributes, every group and object -1
// but those the data names.
void Fill(const JsV3Data& d, const JsV3Attr& a, R* r) {
  *r = R{};
  std::memcpy(r->name1, d.name1, sizeof(r->name1));
  std::memcpy(r->name2, d.name2, sizeof(r->name2));
  std::memcpy(r->label, d.label, sizeof(r->label));
  std::memcpy(r->name3, d.name3, sizeof(r->name3));
  std::memcpy(r->name4, d.name4, sizeof(r->name4));
  // The copies above take whole fields, so a name that fills its field would arrive without a
  // terminator. The last byte is given up to guarantee one.
  for (char* n : {r->name1, r->name2, r->label, r->name3, r->name4}) n[kCdView3NameBytes - 1] = 0;
  std::memcpy(r->rect, d.rect, sizeof(r->rect));
  std::memcpy(r->circCenter, d.circCenter, sizeof(r->circCenter));
  r->radius = d.radius;
  std::memcpy(r->origin, d.origin, sizeof(r->origin));
  r->scale = d.scale;
  std::memcpy(r->vals256, d.vals256, sizeof(r->vals256));
  std::memcpy(r->refPnt, d.refPnt, sizeof(r->refPnt));
  std::memcpy(r->offset, d.offset, sizeof(r->offset));
  r->val336 = d.val336;
  CdV3AtLabelCpy(r, a);
  r->arrowSize1 = a.arrowSize1;
  r->arrowLen1 = a.arrowLen1;
  r->arrowSize2 = a.arrowSize2;
  r->arrowLen2 = a.arrowLen2;
  // Every group and object: none.
  for (int32_t* w = &r->grp25; w <= &r->grp8; ++w) *w = -1;
  r->tRegen = 0;
  // These sweeps walk from one named field to another through the record's layout. The fields
  // between the two ends must all be 32-bit indices, and moving a field of JsView3 into or out of
  // a range changes whether it starts as -1 or as 0.
  for (int32_t* w = &r->grp9; w <= &r->obj820; ++w) *w = -1;
  for (int32_t* w = &r->assocDimGrp; w <= &r->grp16; ++w) *w = -1;
  for (int32_t* w = &r->obj896; w <= &r->shellDir; ++w) *w = -1;
  r->styleId = a.styleId;
  r->val960 = d.val960;
  r->val964 = 0;
  r->obj860 = d.obj860;
  // This must follow the sweeps: obj820 ends one and obj896 begins another, so values stored
  // earlier would be lost. Zero from cleared data and -1 both become -1, while 7 stays 7.
  for (auto [field, value] : {std::pair{&r->defGrp, d.defGrp},
                              {&r->obj820, d.obj820},
                              {&r->obj868, d.obj868},
                              {&r->obj896, d.obj896},
                              {&r->obj900, d.obj900},
                              {&r->obj912, d.obj912},
                              {&r->rotMat, d.rotMat}})
    *field = value >= 1 ? value : -1;
  r->version = JgCadVersion;
  // The bytes.
  r->layer = static_cast<uint8_t>(a.layer >= 0 ? a.layer : CdLayerActiveGet());
  r->sectMeth = d.sectMeth;
  r->bndKind = d.bndKind;
  r->subOpt = d.subOpt;
  // The display mode comes from the view data here, whereas CdView3SetAt later takes it from the
  // attributes. The same holds for opt649, opt830 and opt833.
  r->dispMode = d.dispMode;
  r->type = d.type;
  r->opt568[0] = d.opt568[0];
  r->opt568[1] = d.opt568[1];
  r->opt570 = a.opt3;
  r->opt571 = a.opt2;
  r->opt572 = a.opt1;
  r->showLabel = a.showLabel;
  r->showScale = a.showScale;
  r->showDim = a.showDim;
  r->side = d.side;
  r->opt579 = a.opt5;
  r->showThreads = a.showThreads;
  r->show3DCurves = a.show3DCurves;
  r->opt582 = a.opt6;
  r->show3DAnno = a.show3DAnno;
  r->showCenterLines = a.showCenterLines;
  r->scaleFormat = a.scaleFormat;
  r->labelPrefix = a.labelPrefix;
  r->sectOpt = d.sectOpt;
  r->opt37 = d.opt37;
  r->scaleType = a.scaleType;
  r->hiddenLines = a.hiddenLines;
  r->scalePrefix = a.scalePrefix;
  r->labelFormat = a.labelFormat;
  r->noteAlign = a.noteAlign;
  r->noteLoc = a.noteLoc;
  r->sameArrow = a.sameArrow;
  r->arrowType1 = a.arrowType1;
  r->arrowType2 = a.arrowType2;
  // The section format is the starting value for every type. Ref replaces it with the auxiliary
  // one for type 26.
  r->arrowFormat = a.secArrowFormat;
  r->showArrow = a.showAuxArrow;
  r->showEntireLine = a.showEntireLine;
  r->arrowOpt = 0;
  r->showBendLines = a.showBendLines;
  r->opt643 = d.opt643 ? 1 : 0;
  r->lblMethod = JgDefaultLblMethod;
  r->showPmi = a.showPmi;
  r->opt647 = 1;
  r->showWeldBeads = a.showWeldBeads;
  r->opt649 = d.opt649;
  r->objMode = a.objMode;
  // Bit 0 is the shell flag and bit 1 the detail border. A type 19 view with both set gets 3; any
  // other type gets at most 1, whatever detailBorderType holds.
  r->flags = static_cast<uint8_t>((a.showShell ? 1 : 0) | (d.type == kCdV3TypeDetail && a.detailBorderType ? 2 : 0));
  if (d.type == kCdV3TypeDetailDep) r->dtlLabelType = a.detailLabelType;
  std::memcpy(r->lines, a.lines, sizeof(r->lines));
  std::memcpy(r->layers, a.layers, sizeof(r->layers));
  r->opt828 = d.opt828;
  r->opt829 = d.opt829;
  r->opt830 = d.opt830;
  r->offsetFlag = d.offsetFlag;
  r->opt833 = d.opt833;
  r->opt835 = d.opt835;
  r->show3DPoints = a.show3DPoints;
  int num = 0, den = 0;
  // A failed conversion is not reported from here and leaves both numbers at zero. Ref and
  // RefNoRegen convert again after settling the scale, and they return the status.
  if (JkDbl2Rat(r->scale, kRatTol, &num, &den) == 0) r->scaleNum = num, r->scaleDen = den;
}

// An identity (or given) matrix object; its index, -1 on failure.
int Matrix(const JsMat3& m) {
  // CdMatCreate takes a non-const pointer, so it is handed a copy and the caller's matrix,
  // possibly the shared identity, is not exposed to it.
  JsMat3 frame = m;
  JsObjHandle h{-1, nullptr, 0};
  return CdMatCreate(&frame, 0, &h) == 0 ? h.idx : -1;
}

// The component of the data, placed by a new identity matrix, with its path.
int Component(CdCompDesc* comp, const char* path, int32_t* out) {
  // The matrix comes first because the description must carry its index when the component is
  // created. The index is written into the caller's comp: Create passes the one inside its data,
  // the other two pass a local copy. The result is stored only once the path is set as well.
  const int mat = Matrix(JgIdentMat3);
  if (mat < 1) return 1;
  comp->mat = mat;
  int idx = -1;
  if (CdCompCreate(comp, &idx) != 0) return 1;
  JsObjHandle h{idx, nullptr, 0};
  if (CdCompPathSet(&h, 0, path, 0) != 0) return 1;
  *out = idx;
  return 0;
}

// The next sequence number of the target's active drawing; 0 without one.
int NextSequence() {
  // Without a target, without an active drawing or when the query fails the result is 0. Otherwise
  // it is one above the highest in use, so 4 gives 5.
  if (!JgTargObj) return 0;
  JsObjHandle sheet{JgTargObj->handle.idx, nullptr, 0}, dwg{-1, nullptr, 0};
  if (CdDrawingActiveGet(&sheet, &dwg) != 0) return 0;
  int most = 0;
  return CdDrawingMaxView3SequenceGet(&dwg, &most) == 0 ? most + 1 : 0;
}

int Add(R* r, JsObjHandle* out) {
  JsOmAddHead head{};
  head.record = r;
  head.reqIdx = -1;
  head.size = kSize;
  // The revision packed in here is what CdView3RecSizeOf is later asked about when the object's
  // size is wanted.
  head.classWord = OmClassWord(static_cast<uint16_t>(kCdView3Class), kCdView3Revision);
  return OmDocObjAdd(JgOm, Bin(), &head, out) != 0 ? 1 : 0;
}

// Into the target, the target's assembly-owned attributes rebuilt.
int IntoTarget(JsObjHandle* view) {
  if (CdTargAddTo(view, -1) != 0) return 1;
  if (Bin()) JK::AssyCtx::AssemblyCtxNetRebuildAssemOwnAt(Bin(), CdTargIdx());
  return 0;
}

// The old force value is saved by the member initialiser, before the constructor body overwrites
// it. Restoring in the destructor covers an exception during regeneration, so the global setting
// cannot stay forced.
struct CreateScope {
  int force = JgView3ForceRegen[0];
  bool forced;
  explicit CreateScope(bool forceRegen) : forced(forceRegen) {
    if (forced) JgView3ForceRegen[0] = 1;
    gsViewCreate = 1;
  }
  ~CreateScope() {
    if (forced) JgView3ForceRegen[0] = force;
    gsViewCreate = 0;
  }
};

// Create forces the regeneration and Ref leaves the global setting as it stands. The scope covers
// just this one call.
int Regen(JsObjHandle* view, bool forceRegen) {
  CreateScope scope(forceRegen);
  return CdObjRegen(view) != 0 ? 1 : 0;
}

// The index is handed out as soon as the object exists, so a failure in the target or regeneration
// step returns 1 with a valid index. Earlier failures leave the -1 set by Guard. The data is
// changed on the way: the component's matrix index and two bytes are written into it.
int Create(JsV3Data* d, const JsV3Attr& a, int* index) {
  auto r = std::make_unique<R>();
  Fill(*d, a, r.get());
  // 2. The own matrix of a type-38 view.
  if (d->type == kCdV3TypeOwnMat) {
    r->opt644 = d->opt644;
    r->grp7 = d->grp7;
    r->mat38 = Matrix(d->mat38);
    if (r->mat38 < 1) return 1;
  }
  // 3. The component, or the limits of a view without one.
  uint16_t rootCls = 0;
  // The 16-bit word at byte 784 of the data decides between fixed limits and a component. The
  // offset is a plain number, so a change to the layout of JsV3Data has to be carried over here
  // and to the clearing at 786.
  std::memcpy(&rootCls, reinterpret_cast<const uint8_t*>(d) + 784, sizeof(rootCls));
  if (rootCls == kCdV3NoComp) {
    // The limits reach a full width and height to each side of the origin. A rect of -2, 3, 0, 4
    // gives w 5 and h 4; with origin 10, 20 the limits are 5, 15, 16, 24.
    const double w = d->rect[1] - d->rect[0], h = d->rect[3] - d->rect[2];
    r->lim[0] = d->origin[0] - w;
    r->lim[1] = d->origin[0] + w;
    r->lim[2] = d->origin[1] - h;
    r->lim[3] = d->origin[1] + h;
  } else if (Component(&d->comp, d->comp.file, &r->comp) != 0) {
    return 1;
  }
  std::memset(reinterpret_cast<uint8_t*>(d) + 786, 0, 2);
  // 4. The sequence number.
  if (!CdView3TypeIsDependent(r->type)) r->seq = NextSequence();
  // 5. The object in the target.
  JsObjHandle view{-1, nullptr, 0};
  if (Add(r.get(), &view) != 0) return 1;
  *index = view.idx;
  if (IntoTarget(&view) != 0) return 1;
  // 6. The first regeneration.
  return Regen(&view, true);
}

int Ref(JsObjHandle* src, JsV3Data* d, const JsV3Attr& a, int* index) {
  const R* s = CdView3Rec(src, 1);
  if (!s) return 1;
  // Copied because objects are added further down while the source's values are still needed.
  const R source = *s;
  auto r = std::make_unique<R>();
  Fill(*d, a, r.get());
  // This link makes the new view depend on the source; CdView3BrkLnRestorePts follows it from
  // level to level.
  r->base = src->idx;
  r->projSrc = d->projSrc;
  r->grp7 = d->grp7;
  r->brkGrp = d->brkGrp;
  r->angle = d->angle;
  r->dtlLabelType = d->dtlLabelType;
  // A scale of exactly 0 means that the source's is inherited: 0 with a source at 2 gives 2. The
  // fraction is worked out again below because Fill converted the data's own scale.
  if (d->scale == 0.0) r->scale = source.scale;
  int num = 0, den = 0;
  if (const int st = JkDbl2Rat(r->scale, kRatTol, &num, &den); st != 0) return st;
  r->scaleNum = num;
  r->scaleDen = den;
  std::memcpy(r->offset, source.offset, sizeof(r->offset));
  r->offsetFlag = source.offsetFlag;
  // The shell bit follows the source while the other bits stay as Fill made them. Flags 3 with a
  // source whose bit 0 is clear give 2.
  r->flags = static_cast<uint8_t>((r->flags & ~1u) | (source.flags & 1u));
  r->objMode = source.objMode;
  const bool detail = r->type == kCdV3TypeDetail || r->type == kCdV3TypeDetailDep;
  r->arrowOpt = detail ? 0 : 1;
  if (detail) r->sameArrow = 1;
  if (r->type == kCdV3TypeDep26) r->arrowFormat = a.auxArrowFormat;
  const auto sectional = [](int t) { return t == kCdV3TypeSection || t == kCdV3TypeBrkOut; };
  // The caller's opt647 counts only when the new view and its source are both of the section or
  // break-out type. Every other pairing gets 1.
  r->opt647 = sectional(r->type) && sectional(source.type) ? d->opt647 : 1;
  // The new view gets a component of its own, made from the source's description with a new
  // matrix, and does not share the source's index. A source without a component leaves the new
  // view without one.
  if (source.comp > 0) {
    CdCompDesc comp{};
    if (const int st = CdCompInqComp(source.comp, &comp); st != 0) return st;
    if (const int st = Component(&comp, comp.file, &r->comp); st != 0) return st;
  }
  if (!CdView3TypeIsDependent(r->type)) r->seq = NextSequence();
  JsObjHandle view{-1, nullptr, 0};
  if (Add(r.get(), &view) != 0) return 1;
  *index = view.idx;
  // Runs once the view has an index but before it joins the target and is regenerated.
  if (r->brkGrp >= 1 && CdV3BrkLnUpdPar(&view) != 0) return 1;
  if (IntoTarget(&view) != 0) return 1;
  return Regen(&view, false);
}

// The view is only added to the input bin: no target entry, no sequence number and no
// regeneration.
int RefNoRegen(JsV3Data* d, const JsV3Attr& a, int* index) {
  auto r = std::make_unique<R>();
  Fill(*d, a, r.get());
  r->defGrp = d->defGrp > 0 ? d->defGrp : -1;
  r->obj868 = d->obj868 > 0 ? d->obj868 : -1;
  r->obj820 = d->obj820 != 0 ? d->obj820 : -1;
  r->obj912 = d->obj912 >= 1 ? d->obj912 : -1;
  r->obj860 = d->obj860;
  r->val960 = -1;
  r->echo = 1;
  r->scale = d->scale != 0.0 ? d->scale : 0.0;
  int num = 0, den = 0;
  if (const int st = JkDbl2Rat(r->scale, kRatTol, &num, &den); st != 0) return st;
  r->scaleNum = num;
  r->scaleDen = den;
  // The input bin, left current.
  JgOm->activeBin = JgOm->bins[kSlotInput];
  // Slot number and bin pointer change together, and before the component and the view are made,
  // because Bin() decides where Add puts the view. The caller finds this bin current afterwards,
  // on failure too.
  JgOm->activeSlot = kSlotInput;
  JgOmActiveVBOFile = -1;
  // The copy takes the matrix index that Component writes, so the caller's data keeps its own.
  CdCompDesc comp = d->comp;
  if (Component(&comp, comp.file, &r->comp) != 0) return 1;
  JsObjHandle view{-1, nullptr, 0};
  if (Add(r.get(), &view) != 0) return 1;
  *index = view.idx;
  return 0;
}

template <class F>
int Guard(int* index, const char* op, F f) {
  // Cleared before anything can fail, so from here on an index other than -1 means that a view was
  // added, even if a later step failed.
  if (index) *index = -1;
  if (!index || !JgOm) return DbErrLog(kDbErrNullArg, op);
  try {
    return f();
  } catch (...) {
    return DbErrCaught(op);
  }
}

}  // namespace

int CdView3Create(JsV3Data* data, const JsV3Attr* attr, int* index) {
  // Null data or attributes are refused ahead of Guard, so in that case the caller's index is not
  // reset to -1.
  if (!data || !attr) return DbErrLog(kDbErrNullArg, "CdView3Create");
  return Guard(index, "CdView3Create", [&] { return Create(data, *attr, index); });
}

int CdView3Ref(JsObjHandle* src, JsV3Data* data, const JsV3Attr* attr, int* index) {
  if (!src || !data || !attr) return DbErrLog(kDbErrNullArg, "CdView3Ref");
  return Guard(index, "CdView3Ref", [&] { return Ref(src, data, *attr, index); });
}

int CdView3RefNoRegen(JsV3Data* data, const JsV3Attr* attr, int* index) {
  if (!data || !attr) return DbErrLog(kDbErrNullArg, "CdView3RefNoRegen");
  return Guard(index, "CdView3RefNoRegen", [&] { return RefNoRegen(data, *attr, index); });
}
