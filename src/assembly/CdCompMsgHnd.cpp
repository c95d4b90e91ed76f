// The component's handlers of the traversal family: network messages,
// bounding boxes, transform, attributes, drawing, picking, the filtered and
// plain passes, time queries, the component visitor and the dump. Each
// descends into the referenced part through CdMsgLink.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/CdAsmCtx.h"
#include "access/CdMatrix.h"
#include "access/CdObjAttr.h"
#include "access/CdObjHelp.h"
#include "access/CdObjState.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdComp.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCompAlt.h"
#include "assembly/CdCompCfg.h"
#include "assembly/CdCompExp.h"
#include "assembly/CdCompMove.h"
#include "assembly/CdCompMsg.h"
#include "assembly/CdCompMsgInt.h"
#include "assembly/CdCompPick.h"
#include "assembly/CdCompRec.h"
#include "assembly/JkAssemCtxMove.h"
#include "common/DbCallbacks.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "part/CdPartMsg.h"
#include "pick/CdPickName.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::CompMsg;

// Non-zero narrows a wire write in Attr to color, line type and width. The record's other wire
// fields, among them the byte whose top bit marks a blanked component, then keep their values.
int JgCdSetLnAt = 0;

using namespace Halvern::Tarvo::Db::Assy;

namespace {

using R = JsCdComp;
constexpr int kMsgClassName = 2844;  // "Component" (2448 is a label of the calculated attributes' dump)
constexpr int kBoxAll = 4;           // a box request that takes blanked objects too
constexpr int kBoxWords = 6;
constexpr double kBoxFar = 1e20;
constexpr uint8_t kFiltBlanked = 1;  // message 78: blanked components are skipped
constexpr uint8_t kFiltMerged = 2;   // message 78: merged components are skipped
constexpr int kPreStop = 1;          // the visitor's answer that ends the walk
constexpr int kPreSkip = -1;         // the visitor's answer that skips the contents
// Labels of the dump.
constexpr int kMsgName = 2764, kMsgFile = 2765, kMsgKind = 2766, kMsgFlex = 2767, kMsgRoot = 2768, kMsgVersion = 2769,
              kMsgRecurse = 2770, kMsgB156 = 2771, kMsgSuppressed = 2772, kMsgB200 = 2773, kMsgUid = 2774,
              kMsgIndex = 2775, kMsgMerged = 2776, kMsgCfgBits = 2777;

JsObjDoc* Doc() { return JgOm; }
// Quiet lookup. Null comes back for a null handle, a failed class check or a record smaller than
// kCdCompSizeRev5, and most handlers answer that with 1. Take the pointer again after a call that
// may renew the handle's record, as Attr does after CdCompTouch.
R* Rec(JsObjHandle* h) { return CdCompRecOf(CdCompBinOf(h), h, true); }
// The top bit of the byte is the blanked mark, so 128 to 255 count as blanked (255 reads as -1)
// and 0 to 127 as visible.
bool Blanked(const R& r) { return static_cast<int8_t>(r.wire.last) < 0; }

// The placement that applies for the message's configuration.
JsMat3 Placement(JsObjHandle* h, int cfg) {
  // Identity is the answer when the configuration gives no matrix index of 1 or more, so callers
  // can apply the result without a test.
  JsMat3 m = JgIdentMat3;
  const int mat = CdCompConfigObjMatGet(h, cfg);
  if (mat >= 1) {
    JsObjMsg get;
    JsObjMsgInit(&get, kOmMethodGetMat);
    get.arg2 = reinterpret_cast<uintptr_t>(&m);
    // A failed read may have left something in m, so it is set back to identity here.
    if (OmDocObjMsgIdx(Doc(), CdCompBinOf(h), mat, &get) != 0) m = JgIdentMat3;
  }
  return m;
}

// ---- network message (5) ----------------------------------------------------

// Whether a name names an object of its bin (a root or a name-list entry):
// the component's names mostly name texts only, which take no message.
bool NamesObject(JsObjBin* bin, const JsOmName* n) {
  // An empty text or a missing bin names nothing. The roots are searched first, and the name list,
  // which also needs the name's kind, only when no root matches.
  const char* text = OmNameGet(n);
  if (!bin || !text || !*text) return false;
  JsObjHandle root{-1, nullptr, 0};
  int entry = -1;
  return OmBinRootGet(bin, text, &root) == 0 || OmBinNameListGet(bin, text, n->kind, &entry) == 0;
}

// The message goes to the names first, then to the objects the record refers to, and last into the
// referenced part. The first non-zero status ends the pass and is returned. A component past the
// re-entry limit answers 0, so an assembly that contains itself ends the descent without an error.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  ReentryGuard guard(h, kCdCompReentryMax);
  if (!guard.ok()) return 0;
  R* r = Rec(h);
  if (!r) return 1;
  JsObjBin* bin = CdCompBinOf(h);
  for (JsOmName* n : {&r->base, &r->file, &r->root, &r->alt}) {
    if (!NamesObject(bin, n)) continue;
    if (int st = OmNameMsg(n, msg)) return st;
    if (!(r = Rec(h))) return 1;
  }
  // The references are read from a copy, so the list below stays as it was at this point even if
  // one of the messages changes the record.
  const R c = *r;
  // While alternates are skipped, a component that has an alternates group leaves out its matrix
  // as well as the group. One without such a group still passes the message to its matrix.
  const bool hasAlts = c.altGrp >= 1;
  const bool skipAlts = JgCdCompSkipAlt != 0;
  const bool baseActive = OmNameCmp(&c.alt, &c.base) == 0;
  // The group in expGrp is left out while an alternate is being added, and also while all
  // alternates are deleted if the active alternate is the base itself.
  const bool skipExp = JgCdCompAddingAlt || (JgCdCompDelAllAlt && baseActive);
  // An entry of -1 takes the place of a reference that is left out.
  const int targets[] = {
      c.dep,      skipAlts && hasAlts ? -1 : c.mat, c.expMat,  skipExp ? -1 : c.expGrp, c.alignGrp, c.cfgGrp,
      c.pnameGrp, skipAlts ? -1 : c.altGrp,         c.relPath,
  };
  for (int idx : targets)
    if (int st = OmNetMsgIdx(idx, msg)) return st;
  // The message enters the referenced part only when its flag is set. Otherwise the pass ends with
  // the component's own objects.
  return msg->flag ? CdMsgLink(kCdMsgLinkNet, h, msg, nullptr) : 0;
}

// ---- bounding boxes (73, 120) ---------------------------------------------

int Box(JsObjHandle* h, JsObjMsg* msg) {
  // The contents are measured in a box of the component's own, which is then placed and merged
  // into the caller's box. An early return therefore leaves the caller's box as it was.
  auto* box = reinterpret_cast<double*>(msg->arg1);
  const R* r = Rec(h);
  if (!r || !box || r->merged) return 0;
  const auto* kind = reinterpret_cast<const int32_t*>(msg->arg5);
  const bool all = kind && *kind == kBoxAll;
  // Only kOmMethodBox leaves out blanked components, and a request of kind 4 takes them even
  // there. The other method measures them regardless.
  if (msg->method == kOmMethodBox && Blanked(*r) && !all) return 0;
  double own[kBoxWords];
  if (msg->method == kOmMethodBox) {
    // Low and high are stored in pairs per axis and start inverted, at 1e20 and -1e20. The first
    // real extent replaces both, and a box nothing was added to still has low above high.
    for (int k = 0; k < 3; ++k) {
      own[2 * k] = kBoxFar;
      own[2 * k + 1] = -kBoxFar;
    }
  } else {
    JkBndBoxInit(3, own);
  }
  // The contents get a copy of the message that points at own, so the caller's message keeps its
  // own box pointer.
  JsObjMsg m = *msg;
  m.arg1 = reinterpret_cast<uintptr_t>(own);
  ReentryGuard guard(h, kCdCompReentryMax);
  if (!guard.ok()) return 0;
  const JsUid uid = r->uid;
  JK::AssyCtx::JkAssemCtxComponentVisitor visit(&uid);
  if (int st = CdMsgLink(kCdMsgLinkObj, h, &m, visit.componentAt())) return st;
  // An untouched or zeroed box must stop here. Transformed and merged, it would stretch the
  // caller's box with extents that belong to no geometry.
  if (own[0] > own[1] || CdBoxIsZeroed(own)) return 0;
  // The placement is applied after the descent because own is still in the coordinates of the
  // part. The end word of the message carries the configuration.
  const JsMat3 place = Placement(h, msg->end);
  CdXformBox(&place, own);
  return JkBndBoxMrg2(3, box, own);
}

// ---- transform (77) ----------------------------------------------------------

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  // A component without a matrix first gets a new identity one, so the message has an object to
  // act on. It goes to the record's own matrix, not to the one Placement would choose for a
  // configuration.
  if (CdCompEnsureMat(h, &JsCdComp::mat, "CdComp method 77: CdMatCreate") != 0) return 1;
  const int mat = Rec(h)->mat;
  if (int st = OmDocObjMsgIdx(Doc(), CdCompBinOf(h), mat, msg)) return st;
  return CdCompMoveCheck(h);
}

// ---- attributes (35) ------------------------------------------------------

int Attr(JsObjHandle* h, JsObjMsg* msg) {
  auto* at = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!at) return DbErrLog(kDbErrNullArg, "CdComp method 35");
  R* r = Rec(h);
  if (!r) return 1;
  if (at->dir == kJsObjGenAtWrite) {
    // The request is copied before the touch, so the values written are those the caller passed
    // in.
    const JsObjGenAt in = *at;
    if (CdCompTouch(h) != 0) return 1;
    // CdCompTouch updates the handle, so the record pointer taken before it may be stale and is
    // read again from the handle.
    r = static_cast<R*>(h->obj->record);
    if (in.validSurf) std::memcpy(&r->surf, in.surf, sizeof(r->surf));
    if (in.validWire) {
      if (JgCdSetLnAt) {
        r->wire.color = in.wire.color;
        r->wire.lineType = in.wire.lineType;
        r->wire.width = in.wire.width;
      } else {
        r->wire = in.wire;
      }
    }
    if (in.validLayer) r->layer = in.layer;
    // The order b199, b200, suppressed must match the read branch below, which fills attr[0] to
    // attr[2] the same way.
    uint8_t* bytes[] = {&r->b199, &r->b200, &r->suppressed};
    for (int k = 0; k < 3; ++k)
      if (in.validAttr[k]) *bytes[k] = in.attr[k];
    return 0;
  }
  std::memcpy(at->surf, &r->surf, sizeof(r->surf));
  at->wire = r->wire;
  at->layer = r->layer;
  at->attr[0] = r->b199;
  at->attr[1] = r->b200;
  at->attr[2] = r->suppressed;
  // A read marks every part valid, so a caller who writes the same buffer back must clear the
  // marks of what should stay unchanged.
  at->validSurf = at->validWire = at->validLayer = 1;
  at->validAttr[0] = at->validAttr[1] = at->validAttr[2] = 1;
  const JsUid uid = r->uid;
  // The owner's overrides are laid over the values read and never stored in the record. A caller
  // who writes them back would make them the component's own.
  if (const JsAssemOwnCompAt* own = JK::AssyCtx::AssemCtxComponentAt(&uid)) {
    // The owner's mode replaces only 0 and 255. With an owner mode of 3, a stored 255 reads as 3
    // while a stored 7 stays 7.
    if ((own->GetOverFlag() & kCdAssyOwnAtMode) && (r->wire.last == 0 || r->wire.last == 255))
      at->wire.last = static_cast<uint8_t>(own->GetMode());
    if (own->GetOverFlag() & kCdAssyOwnAtSurf) {
      const JsSurfAt s = own->GetSurfAt();
      std::memcpy(at->surf, &s, sizeof(s));
    }
  }
  return 0;
}

// ---- drawing (6, 114 to 117) -------------------------------------------------

// Pushes the owner and the component on the standard display path for the
// scope.
class DispPathScope {
 public:
  // The length is saved before the pushes and put back as a whole, so a push dropped on a full
  // path cannot unbalance it. With one place left, only the owner goes on and the old length still
  // returns.
  DispPathScope(int owner, int comp) : count_(JgCdStdDispPpath.count) {
    for (int idx : {owner, comp})
      if (JgCdStdDispPpath.count >= 0 && JgCdStdDispPpath.count < kJsPickPathMax)
        JgCdStdDispPpath.ent[JgCdStdDispPpath.count++] = idx;
  }
  ~DispPathScope() { JgCdStdDispPpath.count = count_; }
  DispPathScope(const DispPathScope&) = delete;
  DispPathScope& operator=(const DispPathScope&) = delete;

 private:
  int32_t count_;  // the path's length before
};

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec(h);
  if (!r) return 1;
  if (r->eqSupp || r->merged) return 0;
  if (CdCompConfigObjSuppressGet(h, msg->end) > 0) return 0;
  // Without a pick context, a sub-part is drawn only when the active target path leads through it,
  // while feature sets pass the test.
  if (r->subPart && CdCompPickTest(nullptr, h->idx, r->subPart) != 0) return 0;
  const JsUid uid = r->uid;
  const int owner = r->owner;
  int render = r->render;
  PlaceScope place(h, msg->end);
  ReentryGuard guard(h, kCdCompReentryMaxDraw);
  if (!guard.ok()) return 0;
  JK::AssyCtx::JkAssemCtxComponentVisitor visit(&uid);
  const JsAssemOwnCompAt* own = visit.componentAt();
  // An owner's render mode goes before the component's. If the result is 0, the mode already set
  // for display stays in force.
  if (own && (own->GetOverFlag() & kCdAssyOwnAtRender)) render = own->GetRenderMode();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const uint8_t savedRender = pv ? pv->compRender : 0;
  if (pv && render) pv->compRender = static_cast<uint8_t>(render);
  DispPathScope path(owner, h->idx);
  int pushed = 0;
  const int pst = CdCompPushMats(h, own, &pushed);
  // A failed push of the matrices skips the descent and gives 1, but control still reaches the
  // pops and the restore of the render mode below. Keep it free of early returns.
  const int st = pst == 0 ? CdMsgLink(kCdMsgLinkObj, h, msg, own) : 1;
  CdCompPopMats(pushed);
  if (pv) pv->compRender = savedRender;
  return st;
}

// ---- picking (25) and pick names (40) ----------------------------------------

// What the pick test reads of the pick record: it has what it wanted once
// its hit count reaches the count it asks for.
JsCdCompPickCtx PickCtx(const JsPickRec& rec) {
  JsCdCompPickCtx ctx{};
  // A wanted count of 0 never stops the pick. With 2 wanted, the second hit sets the flag.
  ctx.stop = rec.wantCount > 0 && rec.hitCount >= rec.wantCount ? 1 : 0;
  ctx.ftrPick = rec.ftrPick ? 1 : 0;
  ctx.blanked = JgPickBlanked ? 1 : 0;
  return ctx;
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec(h);
  if (!r) return 1;
  // Without a record in the message, the standard pick record is used.
  const auto* rec = msg->arg1 ? reinterpret_cast<const JsPickRec*>(msg->arg1) : &JgPickStd;
  const JsCdCompPickCtx ctx = PickCtx(*rec);
  if (Blanked(*r) && !ctx.blanked) return 0;
  if (CdCompConfigObjSuppressGet(h, msg->end) > 0) return 0;
  if (CdCompPickTest(&ctx, h->idx, r->subPart) != 0) return 0;
  if (ctx.filter != 0 && r->b200 == ctx.filter - 1) return 0;
  // A search by name first checks the component's name, and a non-zero answer leaves out the
  // component with its contents.
  if (msg->method == kOmMethodFindName && CdPickNameChk(h, msg) != 0) return 0;
  // The flexible-component transform of the path down to the component.
  JsPickPath path = rec->path;
  // The component is added to a local copy, so the pick record's path is unchanged. A full path is
  // used as it is.
  if (path.count >= 0 && path.count < kJsPickPathMax) path.ent[path.count++] = h->idx;
  JK::AssyCtx::JkAssemCtxMove move(path, 0, 1);
  move.DoPush();
  return Descend(kCdMsgLinkObj, h, msg, kCdCompReentryMax);
}

// ---- filtered (78) and plain passes (48, 62, 109) ---------------------------

int Filtered(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec(h);
  if (!r) return 1;
  // The two bits are independent, so a flag of 3 leaves out both blanked and merged components.
  if ((msg->flag & kFiltBlanked) && Blanked(*r)) return 0;
  if ((msg->flag & kFiltMerged) && r->merged) return 0;
  const JsUid uid = r->uid;
  PlaceScope place(h, msg->end);
  ReentryGuard guard(h, kCdCompReentryMax);
  // Unlike drawing and picking, which answer 0 at the limit, this pass reports the recursion and
  // fails.
  if (!guard.ok()) {
    CdCompRecurseErr(h, 1);
    return 1;
  }
  JK::AssyCtx::JkAssemCtxComponentVisitor visit(&uid);
  int pushed = 0;
  const int pst = CdCompPushMats(h, visit.componentAt(), &pushed);
  const int st = pst == 0 ? CdMsgLink(kCdMsgLinkObj, h, msg, visit.componentAt()) : 1;
  CdCompPopMats(pushed);
  return st;
}

int Plain(JsObjHandle* h, JsObjMsg* msg) {
  ReentryGuard guard(h, kCdCompReentryMax);
  if (!guard.ok()) return 0;
  return CdCompMsgLink(kCdMsgLinkObj, h, msg);
}

// Message 48 with a label search in it (its flag byte) is the common
// label match; otherwise it descends only from the outermost visit.
int LblMatch(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->flag) return CdObjLblMatchLog(h, msg);
  const R* r = Rec(h);
  // The counter has to be tested before Plain, whose guard raises it. Any value but 0 means a
  // visit to this component is already under way.
  if (!r || r->reentry != 0) return 0;
  return Plain(h, msg);
}

// ---- time queries (52, 55) ---------------------------------------------------

int Time(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec(h);
  if (!r) return 1;
  // Without a word 1 the question is put to the component's owner, and a component with no owner
  // answers 0. Otherwise the message descends into the part.
  if (!msg->arg1) {
    if (r->owner < 1) return 0;
    return msg->method == kOmMethodLastMod ? CdObjLastMod(r->owner) : CdObjLastRegen(r->owner);
  }
  if (r->merged && JgCdCompCombFlag) return 0;
  return Plain(h, msg);
}

// ---- the component visitor (86) -------------------------------------------

// The part's walk record carries its callbacks inside; a message 86 with a
// callback in word 2 is one of the older walks with a record of its own,
// which a component does not read (answered 0, as before they were
// settled).
int Visit(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg2) return 0;
  auto* walk = reinterpret_cast<JsCdPartPickTrav*>(msg->arg1);
  if (!walk) return DbErrLog(kDbErrNullArg, "CdComp method 86");
  const R* r = Rec(h);
  if (!r) return 1;
  // Either the record's own flag or suppression in the message's configuration is enough to leave
  // the component out.
  if (walk->skipSuppressed && (r->suppressed || CdCompConfigObjSuppressGet(h, msg->end) > 0)) return 0;
  if (walk->skipUnresolved && r->unresolved) return 0;
  if (walk->skipMerged && r->merged) return 0;
  if (walk->skipSubParts && r->subPart == 1) return 0;
  if (walk->skipFtrSets && r->subPart == 2) return 0;
  // A full path is an error here, since the callbacks would otherwise see a path that lacks this
  // component.
  if (walk->path.count < 0 || walk->path.count >= kJsPickPathMax)
    return DbErrLog(kDbErrBadArg, "CdComp method 86: the pick path is full");
  const int32_t count = walk->path.count;
  const int32_t levels = walk->levels;
  const int32_t cfg = msg->end;
  walk->path.ent[walk->path.count++] = h->idx;
  int st = 0;
  const int pre = walk->pre ? walk->pre(walk, h) : 0;
  if (pre == kPreStop) {
    st = 1;
  } else if (walk->descend && pre != kPreSkip && levels != 1) {
    ReentryGuard guard(h, kCdCompReentryMaxDraw);
    if (!guard.ok()) {
      CdCompRecurseErr(h, 1);
      walk->error = 1;
      st = 1;
    } else {
      if (levels > 1) walk->levels = levels - 1;
      // The contents are visited in the part state that belongs to this configuration. The message
      // and the level count are put back afterwards, because the caller's next component uses the
      // same ones.
      msg->end = CdCompConfigObjPartStateGet(h, cfg);
      st = CdCompMsgLink(kCdMsgLinkObj, h, msg);
      msg->end = cfg;
      walk->levels = levels;
    }
  }
  // The closing callback also runs when the contents were skipped, but not after a stop or a
  // failure. Its status becomes the answer.
  if (st == 0 && walk->post) st = walk->post(walk, h);
  // The old length is put back whatever the outcome, so neighbours start from the same path.
  walk->path.count = count;
  return st;
}

// ---- shown components (87) and message 30 ----------------------------------

int Shown(JsObjHandle* h, JsObjMsg* msg) {
  JsObjGenAt at{};
  at.dir = kJsObjGenAtRead;
  // The blanked state comes from a full attribute read, not from the record's byte. If that read
  // fails, the component counts as shown.
  if (CdObjGenAt(h, 0, &at) == 0 && static_cast<int8_t>(at.wire.last) < 0) return 0;
  return CdCompMsg(h, msg);
}

// ---- the dump (1) ------------------------------------------------------------

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  R* rp = Rec(h);
  if (!rp) return 1;
  JsObjBin* bin = CdCompBinOf(h);
  // The names are brought up to date before the record is copied, so the copy prints the current
  // texts.
  for (JsOmName* n : {&rp->base, &rp->file, &rp->root, &rp->alt}) OmNameUpdate(bin, n);
  const R r = *rp;
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtName(msg, Label(kMsgName), OmNameGet(&r.base));
  char desc[kCdDescriptSize] = {};
  char line[2 * kCdCompNameCap + kCdDescriptSize];
  if (CdDescriptGet(h, desc) == 0 && desc[0])
    std::snprintf(line, sizeof(line), "%s : %s", OmNameGet(&r.file), desc);
  else
    std::snprintf(line, sizeof(line), "%s", OmNameGet(&r.file));
  CdPrtText(msg, Label(kMsgFile), line);
  CdPrtInt(msg, Label(kMsgKind), r.kind);
  CdPrtInt(msg, Label(kMsgFlex), r.flex);
  std::snprintf(line, sizeof(line), "%s (%d)", OmNameGet(&r.root), r.rootCls);
  CdPrtText(msg, Label(kMsgRoot), line);
  CdPrtText(msg, Label(kMsgVersion), DbFieldText(r.version).c_str());
  CdPrtInt(msg, Label(kMsgRecurse), r.reentry);
  CdPrtInt(msg, Label(kMsgB156), r.b156);
  CdPrtInt(msg, Label(kMsgSuppressed), r.suppressed);
  CdPrtInt(msg, Label(kMsgB200), r.b200);
  std::snprintf(line, sizeof(line), "%d %d %d", r.uid.id0, r.uid.id1, r.uid.seq);
  CdPrtText(msg, Label(kMsgUid), line);
  // These values all print under the same label, so their order is the only thing that tells them
  // apart in the dump.
  const int32_t idx[] = {r.partState, r.owner,  r.asmFtr,   r.i224, r.mat,   r.alignGrp,
                         r.altGrp,    r.expGrp, r.pnameGrp, r.i248, r.cfgGrp};
  for (int32_t v : idx) CdPrtIdx(msg, Label(kMsgIndex), v);
  CdPrtLayer(msg, r.layer);
  CdPrtInt(msg, Label(kMsgMerged), r.merged);
  CdPrtLbl(h->obj->lbl, msg);
  // Only the two lowest bits are printed, so flags of 6 show as 2.
  CdPrtInt(msg, Label(kMsgCfgBits), r.cfgFlags & 0x3);
  return OmDocObjMsgInh2(Doc(), bin, h, msg);
}

// The handler is a template argument, so each instance is a plain function of the two arguments
// the method table expects.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return GuardedRun(h, msg, kCdCompSizeRev5, "CdComp handler", F);
}

}  // namespace

// Handlers that serve more than one method, such as Box, Pick and Time, tell them apart by the
// method word of the message. Moving a method to another row's handler therefore means checking
// those tests too.
void CdCompMsgHandlersSet() {
  constexpr int c = kCdCompClass;
  struct Row {
    int method;
    JfOmMethodFn fn;
  };
  const Row rows[] = {
      {kOmMethodDump, Guarded<Dump>},      {kOmMethodNetMsg, Guarded<NetMsg>},
      {kOmMethodDisp, Guarded<Draw>},      {kOmMethodDispFaces, Guarded<Draw>},
      {kOmMethodDispPass3, Guarded<Draw>}, {kOmMethodDispMode, Guarded<Draw>},
      {kOmMethodDispEdges, Guarded<Draw>}, {kOmMethodPick, Guarded<Pick>},
      {kOmMethodFindName, Guarded<Pick>},  {kOmMethodCritPnt, Guarded<CdCompMsg>},
      {kOmMethodGenAt, Guarded<Attr>},     {kOmMethodLblMatch, Guarded<LblMatch>},
      {kOmMethodLimits, Guarded<Plain>},   {kOmMethodGeomLim, Guarded<Plain>},
      {kOmMethodLastMod, Guarded<Time>},   {kOmMethodLastRegen, Guarded<Time>},
      {kOmMethodBox, Guarded<Box>},        {kOmMethodShlLim, Guarded<Box>},
      {kOmMethodXform, Guarded<Xform>},    {kOmMethodCompFilt, Guarded<Filtered>},
      {kOmMethodVisit, Guarded<Visit>},    {kOmMethodCompMsgShown, Guarded<Shown>},
  };
  for (const Row& row : rows) OmMethodSet(c, row.method, row.fn);
}
