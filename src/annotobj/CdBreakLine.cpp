// The break-line object (class 182): creation from a geometry record, its
// attribute and geometry accessors, the push of its attributes onto its
// curves, the stored form and the handlers of its messages.
#include "annotobj/CdBreakLine.h"

#include <cstring>
#include <vector>

#include "access/CdDispIdx.h"
#include "access/CdIo.h"
#include "access/CdObjAttr.h"
#include "access/CdObjVar.h"
#include "access/CdXform.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdBreakLineDisp.h"
#include "common/DbMsg.h"
#include "display/CdObjDisp.h"
#include "entity/CdPointMsg.h"
#include "feature/CdDispRequest.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "settings/CdClr.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace AnnotMsg = Halvern::Tarvo::Db::AnnotMsg;

namespace {

using R = JsCdBreakLine;
// The record's fixed part, 264 bytes. The object's label lies behind it, so the checks in this
// file ask for at least this size, not for exactly this size.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsBreakLine;
constexpr int kDispIoKind = 1;       // display indices: a placeholder or a float-command object
constexpr int kPlaceholderKind = 0;  // a placeholder is a null object
constexpr int kFixDisp = -89;        // the integrity class of display indices
constexpr int kFixAny = -1;          // plain object indices
constexpr int kBoxAll = 4;           // the box request that takes blanked objects too
constexpr int kViewVarOrigin = 8;    // the owning view's origin on the sheet
constexpr int kViewVarScale = 2;     // the owning view's scale
constexpr int kViewVarLayer = 230;   // the owning view's layer

// The labels of the library's message file.
constexpr int kMsgClass = 2901;    // the class name
constexpr int kMsgP1 = 2902;       // first point
constexpr int kMsgP2 = 2903;       // second point
constexpr int kMsgDir = 2904;      // direction
constexpr int kMsgDisp1 = 2905;    // first display object
constexpr int kMsgDisp2 = 2906;    // second display object
constexpr int kMsgFollows = 2907;  // the layer follows the view
constexpr int kMsgOwner = 560;     // owner
constexpr int kMsgLayer = 696;     // layer

// A plain cast with no check of class or size. The pointer goes into the record, which can move
// when the object is marked changed or other objects are messaged, so take it again after each
// OmUpdHandle.
R* Of(JsObjHandle* h) { return Rec<R>(h); }

// h is a live break line with a whole record; the manager reports a wrong class.
bool IsBreakLine(JsObjHandle* h) {
  return h && OmBinObjClassErr(ActiveBin(), h, kCls) == 0 && h->obj && h->obj->record && h->obj->size >= kSize;
}

// Checked and marked changed; the record found again.
bool TouchBreakLine(JsObjHandle* h) {
  // The order matters: marking the object changed can move its record, so the handle is brought up
  // to date next, and only then are the record and its size looked at.
  return h && OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) == 0 && OmUpdHandle(h) == 0 && h->obj->record &&
         h->obj->size >= kSize;
}

// Undoes one null object of a failed creation. An index of 0 or less means none was made and is
// passed over; the result of the deletion is not reported.
void DropNull(int index) {
  if (index > 0) OmDocObjDelIdx(JgOm, ActiveBin(), index);
}

// The layer rule of the setters: -3 the owning view's layer, followed; 0 or
// another negative value the active layer; else the value.
void SetLayer(JsObjHandle* h, int32_t layer) {
  if (layer == kBrkLayerFollowView) {
    uint8_t viewLayer = 0;
    const int owner = Of(h)->owner;
    // An unset owner (-1) or a view that does not answer gives layer 0. The break line is still
    // marked as following the view below.
    if (owner < 1 || CdObjVarGetIdx(owner, kViewVarLayer, &viewLayer) != 0) viewLayer = 0;
    if (OmUpdHandle(h) != 0) return;
    Of(h)->layer = viewLayer;
    Of(h)->followView = 1;
    return;
  }
  // The value -3 was dealt with above, so here -1 and 0 both give the active layer while 5 gives
  // 5. The result is stored in one byte.
  const int value = layer <= 0 ? CdLayerActiveGet() : layer;
  if (OmUpdHandle(h) != 0) return;
  Of(h)->followView = 0;
  Of(h)->layer = static_cast<uint8_t>(value);
}

// Gives back the same -3 that the setters accept, so a record read and then set again goes on
// following the view instead of being fixed to the layer it has now.
int32_t LayerOut(const R& r) { return r.followView ? kBrkLayerFollowView : r.layer; }

// The curves of the first and second chains; 1 when a group cannot be listed.
int ChainCurves(const R& r, std::vector<int>* out) {
  // The first chain's curves go straight into out and the second's are added behind them. The
  // group between the chains (grp3) is left out, so attributes pushed through this list do not
  // reach it.
  std::vector<int> second;
  if (NonHeadMembers(r.grp1, out) != 0 || NonHeadMembers(r.grp2, &second) != 0) return 1;
  out->insert(out->end(), second.begin(), second.end());
  return 0;
}

// The push after a setter stored its fields: a break line whose chains hold
// no curve yet (the view sets them after creation) has nothing to push.
int PushAfterSet(JsObjHandle* h) {
  std::vector<int> curves;
  if (ChainCurves(*Of(h), &curves) != 0) return 1;
  // CdBreakLineUpGeomAttr answers 1 for an empty list. Without this test a setter would report
  // failure although its fields were stored.
  if (curves.empty()) return 0;
  return CdBreakLineUpGeomAttr(h);
}

// ---- message handlers ----------------------------------------------------

int ClassNameB(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClass); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  CdPrtClass(msg, DumpLabel(kMsgClass), h->idx);
  double origin[3] = {0, 0, 0};
  double scale = 0;
  // The points are kept in view coordinates and shown on the sheet: with scale 2 and origin (10,
  // 20), the point (3, 4) prints as (16, 28). Unless both origin and scale can be read, neither
  // point is printed.
  if (r.owner >= 1 && CdObjVarGetIdx(r.owner, kViewVarOrigin, origin) == 0 &&
      CdObjVarGetIdx(r.owner, kViewVarScale, &scale) == 0) {
    const double p1[2] = {r.p1[0] * scale + origin[0], r.p1[1] * scale + origin[1]};
    const double p2[2] = {r.p2[0] * scale + origin[0], r.p2[1] * scale + origin[1]};
    CdPrtPnt2Unit(msg, p1, DumpLabel(kMsgP1));
    CdPrtPnt2Unit(msg, p2, DumpLabel(kMsgP2));
  }
  // The direction is a vector, so the view's origin and scale are not applied to it.
  CdPrtPnt2(msg, r.dir, DumpLabel(kMsgDir));
  CdPrtIdx(msg, DumpLabel(kMsgOwner), r.owner);
  CdPrtIdx(msg, DumpLabel(kMsgDisp1), r.disp1);
  CdPrtIdx(msg, DumpLabel(kMsgDisp2), r.disp2);
  if (r.followView)
    CdPrtLine(msg, DumpLabel(kMsgFollows));
  else
    CdPrtInt(msg, DumpLabel(kMsgLayer), r.layer);
  CdPrtNewLine(msg);
  CdPrtWireAt(msg, &r.wire);
  CdPrtNewLine(msg);
  AnnotMsg::AnnotFwdInherited(h, msg);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  R* r = Of(h);
  // Every object index of the record must be in this list, or it would keep its old number after a
  // remap. The style is not among them.
  for (int32_t* f : {&r->owner, &r->grp1, &r->grp2, &r->grp3, &r->disp1, &r->disp2})
    if (OmIdxMap(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  // Reports the three groups and both display objects. The owner is not listed here, although
  // Remap and Check do handle it.
  return AnnotMsg::AnnotNetLinks(msg, {r.grp1, r.grp2, r.grp3, r.disp1, r.disp2});
}

int Check(JsObjHandle* h, JsObjMsg*) {
  R* r = Of(h);
  if (AnnotMsg::AnnotFixIdx(h, kFixDisp, {&r->disp1, &r->disp2}) != 0) return 1;
  // The pointer is taken again from the handle so that the second call gets addresses in the
  // record as the first call left it. The display indices go first, under an integrity class of
  // their own.
  r = Of(h);
  return AnnotMsg::AnnotFixIdx(h, kFixAny, {&r->owner, &r->grp1, &r->grp2, &r->grp3});
}

// The field of a variable and its width; null when the class holds none.
void* VarField(R* r, int n, size_t* width) {
  // The width set here is the number of bytes AnnotVarField is told to move. Variable 371 has no
  // case because its value is a count with two indices, which Var handles before coming here.
  switch (n) {
    case kCdBrkLnVarBox: *width = sizeof r->box; return r->box;
    case kCdBrkLnVarLayer: *width = 1; return &r->layer;
    case kCdBrkLnVarGrp1: *width = 4; return &r->grp1;
    case kCdBrkLnVarGrp2: *width = 4; return &r->grp2;
    case kCdBrkLnVarGrp3: *width = 4; return &r->grp3;
    case kCdBrkLnVarCut: *width = 1; return &r->cutStyle;
    default: return nullptr;
  }
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* key = nullptr;
  void* value = nullptr;
  if (!AnnotMsg::AnnotVarArgs(msg, &key, &value)) return 1;
  // The sign of the key chooses the direction: -326 reads the first chain's group and 326 sets it.
  // Key 0 is not a set and matches no variable, so it ends as unknown.
  const int n = *key < 0 ? -*key : *key;
  const bool set = *key > 0;
  if (n == kCdBrkLnVarDisp) {
    auto* w = static_cast<int32_t*>(value);
    if (!set) {
      w[0] = 2;
      w[1] = Of(h)->disp1;
      w[2] = Of(h)->disp2;
      return 0;
    }
    // A count of 0 stores the two indices without marking the object changed; with another count
    // it is marked first. Both indices are taken from the value in either case.
    if (w[0] != 0 && (Touch(h) != 0 || OmUpdHandle(h) != 0)) return 1;
    Of(h)->disp1 = w[1];
    Of(h)->disp2 = w[2];
    return 0;
  }
  size_t width = 0;
  void* field = VarField(Of(h), n, &width);
  if (!field) return AnnotMsg::AnnotVarUnknown(key);
  return AnnotMsg::AnnotVarField(h, set, field, width, value);
}

// Answers through arg2, while SetOwner reads its handle from arg1. Only the index is filled in,
// and it is -1 while no owner is set.
int Owner(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdBreakLine method 33");
  *out = JsObjHandle{Of(h)->owner, nullptr, 0};
  return 0;
}

int SetOwner(JsObjHandle* h, JsObjMsg* msg) {
  auto* owner = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!owner) return DbErrLog(kDbErrNullArg, "CdBreakLine method 36");
  // Setting the owner it already has returns before Touch, so the object is not marked changed for
  // nothing.
  if (Of(h)->owner == owner->idx) return 0;
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  Of(h)->owner = owner->idx;
  return 0;
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdBreakLine method 35");
  // A read fills the wire and both layer bytes and flags all three as valid. A write takes only
  // the parts the caller flagged.
  if (g->dir == kJsObjGenAtRead) {
    const R& r = *Of(h);
    CdClrStripStatus(&r.wire, &g->wire);
    g->layer = r.layer;
    g->layer2 = r.layer2;
    g->validWire = g->validLayer = g->validLayer2 = 1;
    return 0;
  }
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  if (g->validWire) CdClrEncodeForProf(&g->wire, &Of(h)->wire);
  if (g->validLayer2) Of(h)->layer2 = g->layer2;
  // Writing the layer already held keeps both the following and the style: a break line on layer 5
  // that is sent 5 stays as it is, while 7 fixes it to layer 7 and detaches it. Only a changed
  // layer starts the push to the curves, which then also carries the wire stored above.
  if (g->validLayer && g->layer != Of(h)->layer) {
    R* r = Of(h);
    r->layer = g->layer;
    r->followView = 0;
    r->style = -1;  // a layer of its own detaches the break line from its style
    CdBreakLineUpGeomAttr(h);
  }
  return 0;
}

int Box(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg5);
  // The blank state is read as a signed byte, so 254 counts as -2. A negative state answers 0 and
  // leaves the caller's box alone, unless the request is mode 4.
  if (!(mode && *mode == kBoxAll) && static_cast<int8_t>(Of(h)->wire.last) < 0) return 0;
  const R r = *Of(h);
  // The box comes from the curves of the two chains, not from the stored box field. A group not
  // yet set counts as success and adds nothing.
  const int st = r.grp1 >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.grp1, msg) : 0;
  if (st != 0) return st;
  return r.grp2 >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.grp2, msg) : 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdBreakLine method 77");
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  AnnotMsg::AnnotFwdInherited(h, msg);
  if (OmUpdHandle(h) != 0) return 1;
  // Work goes on from a copy, because the messages to the groups below can move the record.
  const R r = *Of(h);
  // Unlike Box, this also covers the group between the chains. The first group that answers
  // non-zero ends the transform, before the stored box and the display objects are changed.
  for (const int g : {r.grp1, r.grp2, r.grp3}) {
    if (g < 1) continue;
    if (const int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), g, msg); st != 0) return st;
  }
  if (OmUpdHandle(h) != 0) return 1;
  CdXformBox2(mat, Of(h)->box);
  // The display objects hold the chains as float coordinates from before the transform, so they
  // are zeroed instead of transformed.
  for (const int d : {r.disp1, r.disp2})
    if (d >= 1) OmDocObjZero(JgOm, ActiveBin(), d);
  return 0;
}

// Runs op on a copy of a display index, written back to the record found
// again (op may mark the break line changed and so move its record).
template <class Op>
int OnDisp(JsObjHandle* h, size_t at, Op op) {
  int32_t v = 0;
  std::memcpy(&v, static_cast<uint8_t*>(h->obj->record) + at, sizeof v);
  const int st = op(&v);
  if (OmUpdHandle(h) != 0) return 1;
  // The index is written back even when op failed; the status of op is returned only afterwards.
  std::memcpy(static_cast<uint8_t*>(h->obj->record) + at, &v, sizeof v);
  return st;
}

int ZeroDisp(JsObjHandle* h, JsObjMsg* msg) {
  if (h->obj->classId != kCls) return 0;
  // Byte offsets are used instead of pointers because handling the first index may move the record
  // before the second is reached.
  constexpr size_t kAt[2] = {offsetof(R, disp1), offsetof(R, disp2)};
  // With a request code in arg1 the indices go through CdDispRequest; without one they are zeroed
  // directly. In both loops a failure on the first index leaves the second untouched.
  if (const auto* code = reinterpret_cast<const int32_t*>(msg->arg1)) {
    int st = 0;
    for (const size_t at : kAt)
      if (st == 0) st = CdDispRequest(h, *code, at, kPlaceholderKind);
    return st;
  }
  // With JgOmSkipAutoBackup set, an object whose flags have bit 0x1 but not 0x2 keeps its display:
  // flags 1 stops here, flags 3 goes on.
  if (JgOmSkipAutoBackup && (h->obj->flags & 0x1) != 0 && (h->obj->flags & 0x2) == 0) return 0;
  int st = 0;
  for (const size_t at : kAt)
    if (st == 0) st = OnDisp(h, at, [h](int* v) { return CdDispIdxZero(h, v, nullptr); });
  return st;
}

int Revise(intptr_t, JsOmObj*) { return 0; }

}  // namespace

void JsBreakLineAtInit(JsBreakLineAt* at) {
  if (at) std::memset(at, 0, sizeof *at);
}
void JsBreakLineInfoInit(JsBreakLineInfo* info) {
  if (info) std::memset(info, 0, sizeof *info);
}
// Clears the padding and reserved fields too. CdBreakLineCreate relies on this, since it hands
// over the whole record and sets only the named fields.
void JsCdBreakLineInit(JsCdBreakLine* rec) {
  if (rec) std::memset(rec, 0, sizeof *rec);
}

int CdBreakLineCreate(const JsBreakLineInfo* info, int* index) {
  if (!info || !index) return DbErrLog(kDbErrNullArg, "CdBreakLineCreate");
  R r;
  JsCdBreakLineInit(&r);
  r.wire = info->wire;
  std::memcpy(r.p1, info->p1, sizeof r.p1);
  std::memcpy(r.dir, info->dir, sizeof r.dir);
  std::memcpy(r.p2, info->p2, sizeof r.p2);
  std::memcpy(r.box, info->box, sizeof r.box);
  r.gap = info->gap;
  // The names cross over here: the info's styleId becomes style, its orient becomes creation, and
  // its style becomes cutStyle. CdBreakLineGetInfo maps them back the same way.
  r.style = info->styleId;
  r.creation = info->orient;
  r.cutStyle = info->style;
  r.owner = r.grp1 = r.grp2 = r.grp3 = -1;
  // Here 0 is kept as layer 0, while SetLayer turns 0 into the active layer. For -3 the active
  // layer is stored as well, since no owning view is set yet whose layer could be read.
  r.layer = static_cast<uint8_t>(info->layer < 0 ? CdLayerActiveGet() : info->layer);
  r.followView = info->layer == kBrkLayerFollowView ? 1 : 0;
  int n1 = -1, n2 = -1;
  // The null objects are made before the record because it stores their indices. Each later
  // failure deletes those already made, the newest first.
  if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &n1) != 0) return 1;
  if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &n2) != 0) {
    DropNull(n1);
    return 1;
  }
  r.disp1 = n1;
  r.disp2 = n2;
  // The new index is held here, so the caller's *index is written only on success.
  int made = -1;
  if (AddRecord(kCls, kCdBreakLineRevision, &r, kSize, &made) != 0) {
    DropNull(n2);
    DropNull(n1);
    return 1;
  }
  *index = made;
  return 0;
}

int CdBreakLineGetInfo(JsObjHandle* h, JsBreakLineInfo* info) {
  if (!info) return DbErrLog(kDbErrNullArg, "CdBreakLineGetInfo");
  JsBreakLineInfoInit(info);
  if (!IsBreakLine(h)) return 1;
  const R& r = *Of(h);
  info->wire = r.wire;
  std::memcpy(info->p1, r.p1, sizeof r.p1);
  std::memcpy(info->dir, r.dir, sizeof r.dir);
  std::memcpy(info->p2, r.p2, sizeof r.p2);
  std::memcpy(info->box, r.box, sizeof r.box);
  info->gap = r.gap;
  info->layer = LayerOut(r);
  info->styleId = r.style;
  info->orient = r.creation;
  info->style = r.cutStyle;
  return 0;
}

int CdBreakLineSetInfo(JsObjHandle* h, const JsBreakLineInfo* info, int keep) {
  if (!info) return DbErrLog(kDbErrNullArg, "CdBreakLineSetInfo");
  if (!TouchBreakLine(h)) return 1;
  R* r = Of(h);
  if (keep == 0) {
    std::memcpy(r->p1, info->p1, sizeof r->p1);
    std::memcpy(r->p2, info->p2, sizeof r->p2);
  }
  r->cutStyle = info->style;
  r->wire = info->wire;
  r->gap = info->gap;
  r->style = info->styleId;
  // SetLayer brings the handle up to date, so r must not be used after it. The push comes last
  // because the curves receive the layer that is decided here.
  SetLayer(h, info->layer);
  return PushAfterSet(h);
}

int CdBreakLineGetAt(JsObjHandle* h, JsBreakLineAt* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdBreakLineGetAt");
  JsBreakLineAtInit(at);
  if (!IsBreakLine(h)) return 1;
  const R& r = *Of(h);
  at->wire = r.wire;
  at->gapSize = r.gap;
  at->layer = LayerOut(r);
  at->styleId = r.style;
  // The record keeps this byte unsigned and the attribute record signed: a stored 255 reads as -1,
  // and CdBreakLineSetAt turns -1 back into 255.
  at->cutStyle = static_cast<int8_t>(r.cutStyle);
  return 0;
}

int CdBreakLineSetAt(JsObjHandle* h, const JsBreakLineAt* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdBreakLineSetAt");
  if (!TouchBreakLine(h)) return 1;
  R* r = Of(h);
  r->cutStyle = static_cast<uint8_t>(at->cutStyle);
  r->wire = at->wire;
  r->gap = at->gapSize;
  r->style = at->styleId;
  SetLayer(h, at->layer);
  return PushAfterSet(h);
}

int CdBreakLineUpGeomAttr(JsObjHandle* h) {
  if (!IsBreakLine(h)) return 1;
  const R r = *Of(h);
  std::vector<int> curves;
  if (ChainCurves(r, &curves) != 0 || curves.empty()) return 1;
  for (const int c : curves) {
    // A fresh record for each curve, so nothing one curve writes into it reaches the next.
    // validLayer2 stays 0, which leaves the second layer byte out of the push.
    JsObjGenAt g{};
    g.dir = kJsObjGenAtWrite;
    g.wire = r.wire;
    g.layer = r.layer;
    g.validWire = g.validLayer = 1;
    JsObjHandle ch{c, nullptr, 0};
    CdObjGenAt(&ch, 0, &g);  // a curve refusing its attributes is passed over
  }
  if (OmUpdHandle(h) != 0) return 1;
  // The display lists carry colour, line type, width and layer, so they are out of date once the
  // push is done and are discarded after it.
  CdObjZeroDisp(h);
  return 0;
}

int CdBreakLineTravGeom(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdBreakLineTravGeom");
  if (!IsBreakLine(h)) return 1;
  const R r = *Of(h);
  // Takes the same path as Box but without its test of the blank state, so the curves of a blanked
  // break line are reached too.
  const int st = r.grp1 >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.grp1, msg) : 0;
  if (st != 0) return st;
  return r.grp2 >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.grp2, msg) : 0;
}

int CdBreakLineIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdBreakLineIo");
  try {
    // A null ctx means reading. Only writing needs a whole record to be there beforehand.
    const bool reading = ctx == nullptr;
    if (!reading && (!head->record || head->size < kSize)) return DbErrLog(kDbErrBadArg, "CdBreakLineIo");
    uint8_t version = kCdBreakLineIoVersion;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    // The same calls serve reading and writing, so their order is the stored format, and moving,
    // adding or dropping one makes existing data unreadable. They cover 4 + 168 + 8 + 60 + 20 =
    // 260 of the 264 record bytes; the 4 bytes left out are pad4.
    CdIoChar4(e, reinterpret_cast<char*>(&r->wire));
    for (double* d : {&r->p1[0], &r->p1[1], &r->dir[0], &r->dir[1], &r->p2[0], &r->p2[1]}) OmIoDouble(e, d);
    for (double& d : r->box) OmIoDouble(e, &d);
    OmIoDouble(e, &r->gap);
    for (double& d : r->reserved96) OmIoDouble(e, &d);
    CdIoDispIdx(e, head, kDispIoKind, &r->disp1);
    CdIoDispIdx(e, head, kDispIoKind, &r->disp2);
    for (int32_t* w : {&r->owner, &r->grp1, &r->grp2, &r->grp3, &r->style}) OmIoInt(e, w);
    for (int32_t& w : r->reserved204) OmIoInt(e, &w);
    for (uint8_t* b : {&r->layer, &r->layer2, &r->followView, &r->creation, &r->cutStyle}) OmIoChar(e, b);
    for (uint8_t& b : r->reserved249) OmIoChar(e, &b);
    OmIoLabel(e, head);
    return OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdBreakLineIo");
  }
}

void CdBreakLineClassSetup() {
  OmIoSet(kCls, CdBreakLineIo);
  OmReviseSet(kCls, Revise, kCdBreakLineRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  // Registered without the Guarded wrapper, as it answers from the message alone and does not look
  // at the record.
  OmMethodSet(kCls, kOmMethodClassName, ClassNameB);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodParent, Guarded<R, Owner>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodSetParent, Guarded<R, SetOwner>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
  // Adds the handlers for drawing, picking and snapping to the same class, so this call is needed
  // for a break line to be shown or picked.
  CdBreakLineDispSetup();
}
