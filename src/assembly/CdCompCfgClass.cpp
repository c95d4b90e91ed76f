// The class of the per-configuration component records (class 303): the
// size, dump, remap, network, name and matrix handlers and the registrar
// CdObjClass303Setup.
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCompCfg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Assy;

namespace {

using C = JsCdCompCfg;
constexpr int kMsgClassName = 2449;    // "Component configuration data"
constexpr int kMsgSuppression = 2451;  // "Suppression"
constexpr int kMsgMatrix = 2453;       // "Position matrix"

// Fetches the record from the handle at each call. Code that touches, deletes or creates objects
// calls it again afterwards instead of keeping an earlier pointer.
C* Rec303(JsObjHandle* h) { return static_cast<C*>(h->obj->record); }

// Takes an int pointer where the other handlers take a message, so it is registered without
// Guarded303 and tests its own argument.
int Size303(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "class 303 method 0");
  *size = kCdCompCfgSize;
  return 0;
}

int Dump303(JsObjHandle* h, JsObjMsg* msg) {
  const C c = *Rec303(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtInt(msg, Label(kMsgSuppression), c.supp);
  CdPrtIdx(msg, Label(kMsgMatrix), c.mat);
  return 0;
}

int Remap303(JsObjHandle* h, JsObjMsg*) {
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
  // Fetched only after the touch, so the indexes are mapped in the record the handle then refers
  // to.
  C* c = Rec303(h);
  OmIdxMap1(&c->expr);
  OmIdxMap1(&c->mat);
  return 0;
}

int Net303(JsObjHandle* h, JsObjMsg* msg) {
  const C c = *Rec303(h);
  // The expression object gets the message before the matrix. An index below 1 means there is none
  // and is skipped; a failure here keeps the message from the matrix.
  if (c.expr >= 1 && OmDocObjMsgIdx(JgOm, h->obj->bin, c.expr, msg) != 0) return 1;
  if (c.mat >= 1) return OmDocObjMsgIdx(JgOm, h->obj->bin, c.mat, msg);
  return 0;
}

// A record without a matrix answers 1, so a caller can tell that nothing received the message.
int ToMat303(JsObjHandle* h, JsObjMsg* msg) {
  const int mat = Rec303(h)->mat;
  return mat >= 1 ? OmDocObjMsgIdx(JgOm, h->obj->bin, mat, msg) : 1;
}

int SetMatIdx303(JsObjHandle* h, JsObjMsg* msg) {
  const auto* in = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "class 303 method 42");
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
  int old = Rec303(h)->mat;
  if (old >= 1 && OmDocNetDelIdx(JgOm, h->obj->bin, &old, 0) != 0) return 1;
  // Deleting the old matrix may leave the handle out of date, so it is refreshed before the new
  // index is written.
  if (OmUpdHandle_Bin(h->obj->bin, h) != 0) return 1;
  Rec303(h)->mat = *in;
  return 0;
}

// Creates an identity matrix only when the index is below 1, then passes the same message on to
// the matrix, new or old.
int EnsureMat303(JsObjHandle* h, JsObjMsg* msg) {
  if (Rec303(h)->mat < 1) {
    if (!JgDbObjCalls.matCreate) return DbErrLog(kDbErrNoService, "class 303 method 69: CdMatCreate");
    int made = -1;
    if (JgDbObjCalls.matCreate(&JgIdentMat3, -1, &made) != 0) return 1;
    // The new index is stored only once the handle is refreshed and the record touched.
    if (OmUpdHandle_Bin(h->obj->bin, h) != 0 || OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
    Rec303(h)->mat = made;
  }
  return ToMat303(h, msg);
}

int MatIdx303(JsObjHandle* h, JsObjMsg* msg) {
  // A null output pointer is accepted and still counts as success.
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) *out = Rec303(h)->mat;
  return 0;
}

int Revise303(intptr_t, JsOmObj*) { return 0; }

// The handler is a template argument, so each instantiation is a plain function that fits the
// method table.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded303(JsObjHandle* h, JsObjMsg* msg) {
  return GuardedRun(h, msg, kCdCompCfgSize, "class 303 handler", F);
}

}  // namespace

void CdObjClass303Setup() {
  constexpr int c = kCdCompCfgClass;
  OmReviseSet(c, Revise303, kCdCompCfgRevision, kCdCompCfgSize);
  OmMethodSet(c, kOmMethodSize, Size303);
  OmMethodSet(c, kOmMethodDump, Guarded303<Dump303>);
  OmMethodSet(c, kOmMethodRemap, Guarded303<Remap303>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded303<Net303>);
  OmMethodSet(c, kOmMethodClassName, Guarded303<ClassNameMsg<kMsgClassName>>);
  OmMethodSet(c, kOmMethodGetMat, Guarded303<ToMat303>);
  OmMethodSet(c, kOmMethodSetMatIdx, Guarded303<SetMatIdx303>);
  OmMethodSet(c, kOmMethodSetMat, Guarded303<EnsureMat303>);
  OmMethodSet(c, kOmMethodGetMatIdx, Guarded303<MatIdx303>);
}
