// The hatch class (111): its record, attributes, inside point and curve
// lists, the reader and writer, the upgrade of revision 0 and the handlers
// of its messages other than drawing, picking and plotting.
#include "annotobj/CdHatch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "access/CdDispIdx.h"
#include "access/CdIo.h"
#include "access/CdObjMat.h"
#include "access/CdXform.h"
#include "access/DbRevise.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/AnnotText.h"
#include "annotobj/CdHatchInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "display/CdObjDisp.h"
#include "entity/CdPointMsg.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using PointMsg::ActiveBin;
using PointMsg::Guarded;
using PointMsg::Rec;

namespace {

using R = JsCdHatch;
constexpr int kCls = kCdClsHatch;

// Labels of the library's message file.
constexpr int kMsgClass = 3611;
constexpr int kMsgPlane = 3612;
constexpr int kMsgAssCrvs = 3613;
constexpr int kMsgBndGrp = 3614;
constexpr int kMsgPattern = 3615;
constexpr int kMsgSpacing = 3616;
constexpr int kMsgLayer = 67;
constexpr int kMsgDisp = 529;
constexpr int kMsgOwner = 560;
constexpr int kMsgAngle = 168;

constexpr uint8_t kFormatStyle = 2;        // the stored format from which the style fields are kept
constexpr int kMethodPassMat = 104;        // the 30-word pass block with the hatch's placement
constexpr int kPassWords = 30;             // words of that block
constexpr int kPassWireWord = 26;          // the word that takes the wire attributes
constexpr int kDispKind = 1;               // display index kind: a placeholder or a float-command object
constexpr int kFixDisp = -89;              // the integrity class of a display index
constexpr int kFixDispMaint = -99;         // the same during display maintenance
constexpr int kFixAny = -1;                // any class
constexpr int32_t kMarkNoSave = -9456790;  // the processing marks of message 101
constexpr int32_t kMarkNet = -9456789;
constexpr int32_t kMarkNetOut = -9456793;
constexpr uint8_t kFlagBackedUp = 0x1;  // head flag bits the backup skip reads
constexpr uint8_t kFlagChanged = 0x2;
constexpr int kBoxModeAll = 4;         // the box mode that takes blanked hatches too
constexpr double kSpacingFix = 0.125;  // the spacing factor of sheets before version 12

// The message file is looked up on each call, since JkDbMsgID supplies it. The numbers passed in
// are the kMsg constants above.
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// The size test demands the full 128 bytes of revision 1. A record still at 104 bytes is refused,
// because styleId starts at byte 104 and would be read past its end.
bool IsHatch(JsObjHandle* h) {
  return h && OmBinObjClassErr(ActiveBin(), h, kCls) == 0 && h->obj && h->obj->record && h->obj->size >= kCdHatchSize;
}

// The same test as IsHatch, but it also touches the object for a change. A touch may move the
// record, so callers fetch Rec<R> after this call and keep no pointer from before it.
bool TouchHatch(JsObjHandle* h) {
  return h && OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) == 0 && h->obj && h->obj->record &&
         h->obj->size >= kCdHatchSize;
}

// The answer follows the revision in the head, not the size held there: 104 bytes for revision 0,
// 128 from revision 1. CdHatchIo picks its size by the same test, and the two must agree.
int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdHatch method 0");
  *size = h->obj->revision >= kCdHatchRevision ? kCdHatchSize : kCdHatchSize0;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // A copy of the record, so the values printed stay the same whatever the print calls do to the
  // object.
  const R r = *Rec<R>(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtInt(msg, Label(kMsgLayer), r.layer);
  CdPrtIdx(msg, Label(kMsgOwner), r.owner);
  CdPrtIdx(msg, Label(kMsgPlane), r.plane);
  CdPrtIdx(msg, Label(kMsgAssCrvs), r.assCrvs);
  CdPrtIdx(msg, Label(kMsgBndGrp), r.bndGrp);
  CdPrtIdx(msg, Label(kMsgDisp), r.disp);
  CdPrtInt(msg, Label(kMsgPattern), r.pattern);
  CdPrtAng(msg, Label(kMsgAngle), r.angle);
  CdPrtValUnit(msg, Label(kMsgSpacing), r.spacing);
  CdPrtNewLine(msg);
  CdPrtWireAt(msg, &r.at);
  CdPrtNewLine(msg);
  AnnotMsg::AnnotFwdInherited(h, msg);
  return 0;
}

// The touch comes before the field pointers are taken, because they point into the record itself.
// The first index that cannot be mapped ends the work with 1, the earlier ones already changed;
// the label is mapped last.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (PointMsg::Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* f : {&r->plane, &r->owner, &r->assCrvs, &r->bndGrp, &r->disp})
    if (OmIdxMap(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// The boundary group, the source list and the display are the same three things that Delete
// removes. The owner and the plane are only referred to and stay out of the net. A new index field
// for something the hatch owns belongs both here and in Delete.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  return AnnotMsg::AnnotNetLinks1(msg, {r.bndGrp, r.assCrvs, r.disp});
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return PointMsg::ClassName(msg, kMsgClass); }

int Check(JsObjHandle* h, JsObjMsg*) {
  R* r = Rec<R>(h);
  if (AnnotMsg::AnnotFixIdx(h, kFixAny, {&r->owner, &r->plane, &r->assCrvs, &r->bndGrp}) != 0) return 1;
  // The record is fetched again because the first repair may have touched the hatch and moved it.
  // The display index has a pass of its own since it is checked against its own integrity class.
  r = Rec<R>(h);
  return AnnotMsg::AnnotFixIdx(h, kFixDisp, {&r->disp});
}

// Message 27: key 371 sets the display object from {count, display} (the
// hatch marked changed only for a non-zero count), -371 gets {1, display}.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* key = nullptr;
  void* value = nullptr;
  if (!AnnotMsg::AnnotVarArgs(msg, &key, &value)) return 1;
  auto* block = static_cast<int32_t*>(value);
  if (*key == kCdHatchVarDisp) {
    // The touch is done before Rec is called for the store, so the new index lands in the record
    // as it is after the touch. With {1, 42} the hatch is touched and gets display 42; with {0,
    // 42} it gets 42 untouched.
    if (block[0] != 0 && PointMsg::Touch(h) != 0) return 1;
    Rec<R>(h)->disp = block[1];
    return 0;
  }
  if (*key == -kCdHatchVarDisp) {
    block[0] = 1;
    block[1] = Rec<R>(h)->disp;
    return 0;
  }
  return AnnotMsg::AnnotVarUnknown(key);
}

int Parent(JsObjHandle* h, JsObjMsg* msg) {
  return AnnotMsg::AnnotOwnerGet(msg, Rec<R>(h)->owner, "CdHatch method 33");
}

int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  // The field and the touch are handed over as functions, not as a pointer, so that the owner
  // field can be located again once the touch has moved the record.
  return AnnotMsg::AnnotOwnerSet(
      h, msg, [](JsObjHandle* o) { return &Rec<R>(o)->owner; }, [](JsObjHandle* o) { return PointMsg::Touch(o); },
      "CdHatch method 36");
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  // The direction is noted before the request is handled. Only a write costs the hatch its
  // display, as the lines drawn may no longer match the attributes; a read leaves it in place.
  const bool set = g && g->dir != kJsObjGenAtRead;
  R* r = Rec<R>(h);
  if (AnnotMsg::AnnotGenAt(h, msg, {&r->at, &r->layer, &r->layer2}) != 0) return 1;
  return set ? CdObjZeroDisp(h) : 0;
}

int Dimensionality(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdHatch method 54");
  *out = Rec<R>(h)->plane >= 1 ? 3 : 2;
  return 0;
}

// Message 73: the boundary curves' boxes, unless the hatch is blanked and
// the mode word is not 4.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg5);
  const R r = *Rec<R>(h);
  // The blank state is a signed value kept in a byte, so the cast is needed: a state of -3 is
  // stored as 253 and would otherwise pass as not blanked. Mode 4 is tested first and takes the
  // hatch whatever its state.
  if ((mode && *mode == kBoxModeAll) || static_cast<int8_t>(r.at.last) >= 0)
    return r.bndGrp >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.bndGrp, msg) : 0;
  return 0;
}

// Message 77: the parent and the boundary curves follow; the inside point
// is moved; the display goes.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (AnnotMsg::AnnotXformBegin(h, msg) != 0) return 1;
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  const int grp = Rec<R>(h)->bndGrp;
  if (grp >= 1) {
    // The group passes the same message to the boundary curves. Its status goes back unchanged,
    // and in that case the inside point has not been moved yet.
    const int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), grp, msg);
    if (st != 0) return st;
    // Work on the curves may have moved the hatch's record, so the handle is brought up to date
    // before the inside point is written through it.
    if (OmUpdHandle(h) != 0) return 1;
  }
  CdXformPnt2(mat, Rec<R>(h)->inPt);
  return CdObjZeroDisp(h);
}

// Method 22: the display object, the source list and the boundary group
// with its curves, then the hatch.
int Delete(JsObjHandle* h, JsObjMsg*) {
  R* r = Rec<R>(h);
  int grp = r->bndGrp;
  // The deletion works on a local copy of the index, because the record may move while the curves
  // go. The result is written back after the handle is updated: -1 when all went, the old index
  // when a member could not be deleted.
  const int st = CdHatchGrpDel(&grp);
  if (OmUpdHandle(h) != 0) return 1;
  r = Rec<R>(h);
  r->bndGrp = grp;
  const int del = AnnotObj::DeleteOwned(h, {r->disp, r->assCrvs});
  // The hatch's own deletion runs even if the boundary failed; the boundary's status is the one
  // reported then.
  return st != 0 ? st : del;
}

// Only the index of the display object is filled in; the object pointer is null, so the receiver
// has to find the object itself. The index may be below 1 when the hatch has no display.
int Cop(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdHatch method 110");
  *out = JsObjHandle{Rec<R>(h)->disp, nullptr, 0};
  return 0;
}

// op on a copy of the display index, written back to the record found again
// (op may touch the hatch and so move it).
template <class Op>
int OnDisp(JsObjHandle* h, Op op) {
  int32_t v = Rec<R>(h)->disp;
  const int st = op(&v);
  if (OmUpdHandle(h) != 0 || !h->obj->record) return 1;
  // The index is stored even when op reports a failure, so the record keeps whatever op made of
  // it. Only a hatch that cannot be found again loses the value.
  Rec<R>(h)->disp = v;
  return st;
}

// Message 101: arg1 points to the code, or is null.
int ZeroDisp(JsObjHandle* h, JsObjMsg* msg) {
  if (h->obj->classId != kCls) return 1;
  const auto* codeP = reinterpret_cast<const int*>(msg->arg1);
  const int code = codeP ? *codeP : 0;
  // Codes -2 and -3 hand the stored index straight to the clear or placeholder call. Every other
  // code, the 0 of a null arg1 included, has the index repaired first, and disp is read below only
  // after that because the repair may change it.
  if (code != -2 && code != -3 && OnDisp(h, [&](int* v) { return CdFixIdx(h, kFixDispMaint, v); }) != 0) return 1;
  const int disp = Rec<R>(h)->disp;
  int touched = 0;
  switch (code) {
    case -1:
    case -5:
      // Codes -1 and -5 mark the hatch itself as well as the net of its display; code -7 below
      // marks the display's net only.
      h->obj->procIdx = kMarkNoSave;
      if (disp >= 1) OmNetSetProcIdx(disp, kMarkNet);
      return 0;
    case -2: return OnDisp(h, [&](int* v) { return CdDispIdxClear(h, v, &touched); });
    case -3: return OnDisp(h, [&](int* v) { return CdDispPlaceholder(h, 0, v); });
    case -6: return OnDisp(h, [&](int* v) { return CdDispIdxDelete(h, v, &touched); });
    case -7:
      if (disp >= 1) OmNetSetProcIdx(disp, kMarkNetOut);
      return 0;
    default:
      // While automatic backup is being skipped, a hatch with flag 0x1 set and 0x2 clear keeps its
      // display. With flags 0x3, or outside that mode, the display is zeroed.
      if (JgOmSkipAutoBackup && (h->obj->flags & kFlagBackedUp) && !(h->obj->flags & kFlagChanged)) return 0;
      return disp >= 1 && OmDocObjZero(JgOm, ActiveBin(), disp) != 0 ? 1 : 0;
  }
}

// Message 104: the pass block goes to the display object under the hatch's
// placement, with its wire attributes in word 26, and comes back as it was.
int PassMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* block = reinterpret_cast<int32_t*>(msg->arg1);
  if (!block) return DbErrLog(kDbErrNullArg, "CdHatch method 104");
  int32_t saved[kPassWords];
  // All 30 words are kept, as both the matrix and word 26 are overwritten below and the caller
  // goes on using the block.
  std::memcpy(saved, block, sizeof saved);
  const R r = *Rec<R>(h);
  JsMat3 outer{}, own = JgIdentMat3, placed{};
  std::memcpy(&outer, block, sizeof outer);
  // This can fail before the block has been written to, so returning here needs no restore.
  if (CdObjGetMat(h->idx, &own) != 0) return 1;
  diMultMat(&outer, &own, &placed);
  std::memcpy(block, &placed, sizeof placed);
  std::memcpy(&block[kPassWireWord], &r.at, sizeof(int32_t));
  // The record was copied above because this message may move it. Without a display nothing is
  // sent and the status is 0.
  const int st = r.disp >= 1 ? OmDocObjMsgIdx(JgOm, ActiveBin(), r.disp, msg) : 0;
  std::memcpy(block, saved, sizeof saved);
  return st;
}
// Word 26 begins at byte 104. A larger matrix would have its end overwritten by the wire
// attributes copied there in PassMat.
static_assert(sizeof(JsMat3) <= kPassWireWord * 4, "the placement ends before the wire word");

int CdHatchRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdHatchRevise");
  // A record already at the current revision is left alone, so a repeated call changes nothing.
  if (head->revision >= kCdHatchRevision) return 0;
  if (!head->record || head->size < kCdHatchSize0) return DbErrLog(kDbErrBadArg, "CdHatchRevise: short record");
  try {
    int size = 0;
    void* mem = nullptr;
    if (OmLblRevise(head, kCdHatchSize0, kCdHatchSize, &size, &mem) != 0 || !mem) return 1;
    // The first 104 bytes have the same layout in both revisions and are copied as they are. Bytes
    // 104 to 127 are new and start as zero, except styleId, which must be -1 because that is the
    // value for no style.
    std::memset(mem, 0, kCdHatchSize);
    std::memcpy(mem, head->record, kCdHatchSize0);
    static_cast<R*>(mem)->styleId = -1;
    return DbReviseEnd(head, kCdHatchSize0, mem, kCdHatchSize, kCdHatchRevision) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdHatchRevise");
  }
}

// One routine reads and writes: a null ctx means reading. Each OmIo call serves both directions,
// so the order of the calls is the stored form. Moving, adding or dropping one makes existing data
// unreadable unless it depends on the format version.
int CdHatchIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdHatchIo");
  try {
    const bool reading = ctx == nullptr;
    const int size = head->revision >= kCdHatchRevision ? kCdHatchSize : kCdHatchSize0;
    // Writing takes size bytes' worth of fields from the record, so a shorter one is refused
    // before the encoder is started.
    if (!reading && (!head->record || head->size < size)) return DbErrLog(kDbErrBadArg, "CdHatchIo");
    uint8_t version = kFormatStyle;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, size, &e, &r) != 0) return 1;
    for (int32_t* w : {&r->owner, &r->plane, &r->assCrvs, &r->bndGrp}) OmIoInt(e, w);
    // The display index goes through its own call, with the head and the kind of display object,
    // and not as a plain integer like the four indices before it.
    CdIoDispIdx(e, head, kDispKind, &r->disp);
    OmIoDouble(e, &r->inPt[0]);
    OmIoDouble(e, &r->inPt[1]);
    OmIoDouble(e, &r->origin[0]);
    OmIoDouble(e, &r->origin[1]);
    for (double* d : {&r->angle, &r->spacing, &r->reserved, &r->tol}) OmIoDouble(e, d);
    OmIoShort(e, &r->pattern);
    CdIoChar4(e, reinterpret_cast<char*>(&r->at));
    OmIoChar(e, &r->layer);
    OmIoChar(e, &r->layer2);
    OmIoChar(e, &r->bndMode);
    OmIoChar(e, &r->hasInPt);
    // The style fields lie past a record of revision 0.
    const bool full = size == kCdHatchSize;
    // Both conditions are needed: the format says whether the style fields were stored, the size
    // whether the record has room for them. A revision-0 record ends at byte 104, just where
    // styleId would begin.
    if (version >= kFormatStyle && full) {
      OmIoInt(e, &r->styleId);
      for (int32_t& w : r->reserved2) OmIoInt(e, &w);
      for (uint8_t& b : r->reserved3) OmIoChar(e, &b);
    }
    OmIoLabel(e, head);
    if (reading && head->revision < kCdHatchRevision && full) r->styleId = -1;
    return OmEncodeEnd(ctx, e, size, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdHatchIo");
  }
}

}  // namespace

// There are two ways out. A group under a head is deleted in one call that is given the field
// itself. A ring without a head is listed and its members deleted one at a time, each with its
// net.
int CdHatchGrpDel(int* field) {
  if (!field) return DbErrLog(kDbErrNullArg, "CdHatchGrpDel");
  if (*field < 1) return 0;
  // A group under a head goes with its members in one step.
  JsObjHandle g{*field, nullptr, 0};
  int isGroup = 0;
  if (OmBinObjIsGrp(ActiveBin(), &g, &isGroup) != 0) return 1;
  if (isGroup) return OmDocNetDelIdx(JgOm, ActiveBin(), field, 0);
  int n = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), *field, &n, &members) != 0) return 1;
  int st = 0;
  for (int i = 0; i < n; ++i) {
    const int s = OmDocNetDelIdx(JgOm, ActiveBin(), members[i]);
    // The loop goes on after a failure so that as many members as possible go, and the first
    // non-zero status is kept. With statuses 0, 3, 5 the result is 3 and the field keeps its
    // index.
    if (st == 0) st = s;
  }
  JkMemFree(&members);
  if (st == 0) *field = -1;
  return st;
}

// The index fields become 0 here, not -1. The tests in the handlers take any index below 1 as
// unset, so both values read alike.
void CdHatchRecInit(JsCdHatch* r) {
  if (r) *r = JsCdHatch{};
}
void CdHatAtInfoInit(JsHatAtInfo* at) {
  if (at) *at = JsHatAtInfo{};
}
void CdHatchBndInfoInit(JsHatchBndInfo* bnd) {
  if (bnd) *bnd = JsHatchBndInfo{};
}

int CdHatchAtGet(JsObjHandle* h, JsHatAtInfo* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdHatchAtGet");
  if (!IsHatch(h)) return 1;
  const R& r = *Rec<R>(h);
  *at = JsHatAtInfo{};
  at->styleId = r.styleId;
  at->pattern = r.pattern;
  at->angle = r.angle;
  at->spacing = r.spacing;
  at->reserved = 0.0;
  at->originX = r.origin[0];
  at->originY = r.origin[1];
  at->wire = r.at;
  // The line type is not reported. A caller that changes one attribute and passes this record back
  // to CdHatchAtSet must leave out the line type bit, or the hatch's own line type becomes 0.
  at->wire.lineType = 0;
  return 0;
}

int CdHatchAtSet(JsObjHandle* h, int mask, const JsHatAtInfo* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdHatchAtSet");
  if (!TouchHatch(h)) return 1;
  R& r = *Rec<R>(h);
  // The pattern is stored in 16 bits, narrower than the field it comes from, so a number above
  // 32767 does not survive.
  if (mask & kCdHatchAtPattern) r.pattern = static_cast<int16_t>(at->pattern);
  if (mask & kCdHatchAtAngle) r.angle = at->angle;
  if (mask & kCdHatchAtSpacing) r.spacing = at->spacing;
  if (mask & kCdHatchAtOrigin) {
    r.origin[0] = at->originX;
    r.origin[1] = at->originY;
  }
  if (mask & kCdHatchAtColour) r.at.color = at->wire.color;
  if (mask & kCdHatchAtLineType) r.at.lineType = at->wire.lineType;
  if (mask & kCdHatchAtWidth) r.at.width = at->wire.width;
  // The style has no mask bit and is written on each call, even with mask 0. A caller that wants
  // to keep it fills the record with CdHatchAtGet first.
  r.styleId = at->styleId;
  return CdObjZeroDisp(h);
}

int CdHatchInPtGet(int index, double pt[2]) {
  if (!pt) return DbErrLog(kDbErrNullArg, "CdHatchInPtGet");
  JsObjHandle h{index, nullptr, 0};
  if (!IsHatch(&h)) return 1;
  const R& r = *Rec<R>(&h);
  // A hatch without an inside point answers -1, apart from the 1 of an error. pt is left as it was
  // in both cases.
  if (!r.hasInPt) return -1;
  pt[0] = r.inPt[0];
  pt[1] = r.inPt[1];
  return 0;
}

int CdHatchInPtSet(JsObjHandle* h, const double pt[2]) {
  if (!pt) return DbErrLog(kDbErrNullArg, "CdHatchInPtSet");
  // The flag is checked before the touch, so a hatch without an inside point is refused without
  // being marked as changed. The record is then fetched anew for the store.
  if (!IsHatch(h) || !Rec<R>(h)->hasInPt || !TouchHatch(h)) return 1;
  Rec<R>(h)->inPt[0] = pt[0];
  Rec<R>(h)->inPt[1] = pt[1];
  return 0;
}

int CdHatchBndIdxGet(JsObjHandle* h, int* count, int** indices) {
  if (!count || !indices) return DbErrLog(kDbErrNullArg, "CdHatchBndIdxGet");
  *count = 0;
  *indices = nullptr;
  if (!IsHatch(h)) return 1;
  std::vector<int> members;
  if (PointMsg::NonHeadMembers(Rec<R>(h)->bndGrp, &members) != 0) return 1;
  if (members.empty()) return 0;
  // The members are gathered in a vector first, so the array is allocated once at its exact size.
  // The count is set last and stays 0 if the allocation fails.
  if (JkMemAlloc(sizeof(int) * members.size(), indices) != 0 || !*indices) return 1;
  std::copy(members.begin(), members.end(), *indices);
  *count = static_cast<int>(members.size());
  return 0;
}

int CdHatchAssCrvsGet(int index, int* count, int** ids) {
  if (!count || !ids) return DbErrLog(kDbErrNullArg, "CdHatchAssCrvsGet");
  *count = 0;
  *ids = nullptr;
  JsObjHandle h{index, nullptr, 0};
  if (!IsHatch(&h)) return 1;
  const int list = Rec<R>(&h)->assCrvs;
  if (list < 1) return 0;
  return OmIdxListGetAll2(1, list, count, ids) != 0 ? 1 : 0;
}

int CdHatchAssCrvsSet(int index, int count, const int* ids) {
  if (count < 1) return 0;
  if (!ids) return DbErrLog(kDbErrNullArg, "CdHatchAssCrvsSet");
  JsObjHandle h{index, nullptr, 0};
  if (!IsHatch(&h)) return 1;
  const int list = Rec<R>(&h)->assCrvs;
  // The list must exist already; none is made here. It is emptied before the new ids go in, so if
  // adding the third id fails the list holds the first two and the old ids are gone.
  if (list < 1 || OmIdxListRemAll(list) != 0) return 1;
  for (int i = 0; i < count; ++i)
    if (OmIdxListAdd(list, ids[i], 1) != 0) return 1;
  return 0;
}

int CdHatchSpacingFix(JsObjHandle* obj) {
  if (!obj || !obj->obj || obj->obj->classId != kCls || !obj->obj->record || obj->obj->size < kCdHatchSize) return 0;
  if (PointMsg::Touch(obj) != 0) return 1;
  // A spacing of 8 becomes 1. Nothing in the record shows that the step was done, so a second call
  // would scale it again, to 0.125; the caller has to run it once per hatch.
  Rec<R>(obj)->spacing *= kSpacingFix;
  Rec<R>(obj)->reserved = 0.0;
  return 0;
}

void CdHatchClassSetup() {
  using namespace HatchInt;
  OmIoSet(kCls, CdHatchIo);
  OmReviseSet(kCls, CdHatchRevise, kCdHatchRevision, kCdHatchSize);
  // Size checks its own handle and ClassName does not use one, so they are registered bare. The
  // handlers here that read the record through Rec go through Guarded, and a new one of that sort
  // should too.
  OmMethodSet(kCls, kOmMethodSize, Size);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(kCls, kOmMethodDelete, Guarded<R, Delete>);
  // Drawing and edge drawing share one handler, so a change to HatchDraw affects both messages.
  OmMethodSet(kCls, kOmMethodDisp, Guarded<R, HatchDraw>);
  OmMethodSet(kCls, kOmMethodDispEdges, Guarded<R, HatchDraw>);
  OmMethodSet(kCls, kOmMethodClassName, ClassName);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, HatchPick>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodParent, Guarded<R, Parent>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodSetParent, Guarded<R, SetParent>);
  OmMethodSet(kCls, kOmMethodDim, Guarded<R, Dimensionality>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
  OmMethodSet(kCls, kMethodPassMat, Guarded<R, PassMat>);
  OmMethodSet(kCls, kOmMethodCop, Guarded<R, Cop>);
  OmMethodSet(kCls, kOmMethodVboAdd, Guarded<R, HatchPlot>);
}
