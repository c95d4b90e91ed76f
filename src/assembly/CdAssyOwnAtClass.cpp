// The class set-up of the assembly-owned attribute objects (class 196): the
// upgrade of older records and the message handlers.
#include "assembly/CdAssyOwnAtClass.h"

#include <cstring>

#include "access/CdAccessState.h"
#include "access/CdObjAttr.h"
#include "access/DbRevise.h"
#include "access/JsObjGenAt.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdAssyOwnAt.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "part/PartHooks.h"
#include "pick/CdLayer.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdFilt.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Assy;

namespace {

using R = JsCdAssyOwnAtRec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 2450;  // "Assembly-owned attribute"
constexpr int kMsgRefPart = 158;     // "Referenced part"
constexpr int kMsgXform = 263;       // "Transform"
constexpr int kVarXform = -7;        // method 27: the transform index

// Revision-1 record: the wire attribute at 16 and the surface block at 20.
struct Rev1 {
  // CdAssyOwnAtRevise copies these four words in one block onto the start of the current record,
  // so their order has to match its first four fields.
  int32_t words[4];  // referenced part, transform, kinds, render mode
  JsWireAt wire;     // wire attribute
  JsSurfAt surf;     // surface attributes
  uint8_t pad[3];    // unused
};
static_assert(sizeof(Rev1) == kCdAssyOwnAtSizeRev1, "a revision-1 record is 72 bytes");

// Every revision other than 0 and 1 gives the current size, so CdAssyOwnAtRevise turns away
// revisions above the current one before it calls this.
int SizeOfRevision(int revision) {
  return revision == 0 ? kCdAssyOwnAtSizeRev0 : revision == 1 ? kCdAssyOwnAtSizeRev1 : kSize;
}

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
JsObjBin* Bin(JsObjHandle* h) { return h->obj->bin ? h->obj->bin : (JgOm ? JgOm->activeBin : nullptr); }
// Marks the object changed and then renews the handle, because the record may lie elsewhere
// afterwards. A pointer taken from Rec before the call must be fetched again.
int Touch(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, Bin(h), h) != 0) return 1;
  return OmUpdHandle_Bin(Bin(h), h) != 0 ? 1 : 0;
}
// Takes the size from the revision in the object's header, so an object not yet upgraded reports
// its old size: 72 at revision 1. It fills a plain int, so it is registered without Guarded.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdAssyOwnAt method 0");
  *size = SizeOfRevision(h->obj->revision);
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtIdx(msg, Label(kMsgRefPart), r.refPart);
  CdPrtIdx(msg, Label(kMsgXform), r.xform);
  if (r.kinds & kCdAssyOwnAtMode) CdPrtWireAt(msg, &r.wire);
  if (r.kinds & kCdAssyOwnAtSurf) CdPrtSurfAt(msg, &r.surf);
  CdPrtLbl(h->obj->lbl, msg);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  // The statuses are ORed so that a failed mapping doesn't stop the others: all five indices are
  // tried before 1 is returned.
  int st = OmIdxMap1(&r->refPart);
  st |= OmIdxMap1(&r->xform);
  for (int& head : r->faceAt) st |= OmIdxMap1(&head);
  return st != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (JgIgnoreAssemblyOwnData) return 0;
  // The fields are read first: a handler down the net may move the record.
  const R r = *Rec(h);
  const int targets[] = {r.refPart, r.xform, r.faceAt[0], r.faceAt[1], r.faceAt[2]};
  for (int idx : targets)
    if (OmNetMsgIdx(idx, msg) != 0) return 1;
  return 0;
}

// The code is both input and output. -7 stays and the transform index goes to the second argument;
// any other negative code is set to 0 (-3 becomes 0), and codes from 0 up are left alone.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdAssyOwnAt method 27");
  if (*code == kVarXform) {
    auto* out = reinterpret_cast<int32_t*>(msg->arg2);
    if (!out) return DbErrLog(kDbErrNullArg, "CdAssyOwnAt method 27");
    *out = Rec(h)->xform;
    return 0;
  }
  if (*code < 0) *code = 0;
  return 0;
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* b = reinterpret_cast<JsCdAssyOwnAtGenAt*>(msg->arg1);
  if (!b) return DbErrLog(kDbErrNullArg, "CdAssyOwnAt method 35");
  if (b->set == 0) {
    b->surf = Rec(h)->surf;
    b->wire = Rec(h)->wire;
    b->validSurf = b->validWire = 1;
    return 0;
  }
  if (!b->validSurf && !b->validWire) return 0;
  // The request is copied before the touch, and Rec is called anew for each write since the touch
  // may have moved the record.
  const JsCdAssyOwnAtGenAt in = *b;
  if (Touch(h) != 0) return 1;
  if (in.validSurf) Rec(h)->surf = in.surf;
  if (in.validWire) Rec(h)->wire = in.wire;
  return 0;
}

int Blank(JsObjHandle* h, JsObjMsg* msg) {
  auto* filt = reinterpret_cast<JsObjFilt*>(msg->arg1);
  const int command = static_cast<int>(static_cast<intptr_t>(msg->arg2));
  if (filt && CdFiltObj(h, filt) == 0) return 0;
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  if (CdObjGenAt(h, 0, &g) != 0) return 1;
  if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
  bool visible = true;
  // Layer 0, an invalid layer and a failed layer query all leave the object visible; it takes a
  // successful query with the frozen flag set to hold back the command.
  if (g.validLayer && g.layer != 0) {
    int frozen = 0;
    if (CdLayerFrozenVisible(g.layer, kCdLyrFvRead, &frozen, nullptr) == 0 && frozen) visible = false;
  }
  if (!visible && (command == 254 || command == 255 || command == 0 || command == 1)) return 0;
  const uint8_t old = Rec(h)->wire.last;
  uint8_t now = old;
  if (command == kCdAssyOwnAtBlankOn) {
    now = 255;
  } else if (command == kCdAssyOwnAtBlankOff) {
    now = 0;
  } else if (command == kCdAssyOwnAtBlankToggle) {
    // A byte between the two end values is kept: 0 becomes 255, 255 becomes 0, and 100 stays 100,
    // which ends the call without a touch.
    now = old == 0 ? 255 : old == 255 ? 0 : old;
  }
  if (now == old) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->wire.last = now;
  return 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) pv->redraw = 1;
  // An object without a transform gets an identity one first, so that the message forwarded below
  // has an object to go to.
  if (Rec(h)->xform < 1) {
    if (!JgDbObjCalls.matCreate) return DbErrLog(kDbErrNoService, "CdAssyOwnAt method 77: CdMatCreate");
    int made = -1;
    if (JgDbObjCalls.matCreate(&JgIdentMat3, -1, &made) != 0) return 1;
    // Creating the transform may have moved this object, so the handle is renewed before the
    // touch, and the new index is stored after both.
    if (OmUpdHandle_Bin(Bin(h), h) != 0 || Touch(h) != 0) return 1;
    Rec(h)->xform = made;
  }
  return OmDocObjMsgIdx(JgOm, Bin(h), Rec(h)->xform, msg);
}

// Takes the handler as a template argument so that each one becomes a plain function OmMethodSet
// can store.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return GuardedRun(h, msg, kSize, "CdAssyOwnAt handler", F);
}

}  // namespace

int CdAssyOwnAtRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdAssyOwnAtRevise");
  const int revision = head->revision;
  if (revision > kCdAssyOwnAtRevision) return DbErrLog(kDbErrBadArg, "CdAssyOwnAtRevise: unknown revision");
  const int oldSize = SizeOfRevision(revision);
  if (!head->record || head->size != oldSize) return DbErrLog(kDbErrBadArg, "CdAssyOwnAtRevise: record size");
  if (revision == kCdAssyOwnAtRevision) return 0;
  void* fresh = nullptr;
  if (DbReviseBegin(head, oldSize, kSize, &fresh) != 0) return 1;
  R* r = static_cast<R*>(fresh);
  // This branch doesn't write refPart: the memset starts after its four bytes and relies on that
  // word being in the new block already.
  if (revision == 0) {
    // Only the referenced part was stored.
    std::memset(reinterpret_cast<char*>(r) + sizeof(int32_t), 0, kSize - sizeof(int32_t));
    r->xform = -1;
    r->kinds = 0;
    r->render = -1;
  } else {
    // The old record stays attached to the header until DbReviseEnd, so it can still be read here
    // while the new one is filled.
    const Rev1 old = *static_cast<const Rev1*>(head->record);
    R up{};
    std::memcpy(&up, old.words, sizeof(old.words));
    up.wire = old.wire;
    up.surf = old.surf;
    *r = up;
  }
  // -1 marks an empty face list. Both branches need this step, because neither old revision had
  // these lists.
  for (int& list : r->faceAt) list = -1;
  std::memset(r->datum, 0, sizeof(r->datum));
  return DbReviseEnd(head, oldSize, fresh, kSize, kCdAssyOwnAtRevision);
}

void CdAssyOwnAtClassSetup() {
  constexpr int c = kCdAssyOwnAtClass;
  OmReviseSet(c, CdAssyOwnAtRevise, kCdAssyOwnAtRevision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassNameMsg<kMsgClassName>>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<GenAt>);
  OmMethodSet(c, kOmMethodBlank, Guarded<Blank>);
  OmMethodSet(c, kOmMethodXform, Guarded<Xform>);
}
