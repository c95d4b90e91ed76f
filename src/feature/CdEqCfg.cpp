// Configuration items (class 194): creation, reading and changing, the
// record's reader and writer and the class handlers.
#include "feature/CdEqCfg.h"

#include <cmath>
#include <cstring>

#include "common/DbMsg.h"
#include "feature/CdEqInt.h"
#include "om/OmArray.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;

namespace Halvern::Tarvo::Db::Eq {

int GroupNetMsg(int group, JsObjMsg* msg) {
  if (group < 1) return 0;
  int n = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &n, &members) != 0) return 1;
  int st = 0;
  for (int k = 0; k < n && st == 0; ++k) st = OmNetMsgIdx(members[k], msg) != 0 ? 1 : 0;
  JkMemFree(reinterpret_cast<void**>(&members));
  return st;
}

int GroupDelete(int group) {
  if (group < 1) return 0;
  int n = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &n, &members) != 0) return 1;
  int st = 0;
  for (int k = 0; k < n && st == 0; ++k) st = OmDocNetDelIdx(JgOm, ActiveBin(), members[k], 0) != 0 ? 1 : 0;
  JkMemFree(reinterpret_cast<void**>(&members));
  return st;
}

int DeleteOwned(JsObjHandle* h, std::initializer_list<int> groups, std::initializer_list<int> objects) {
  for (int g : groups)
    if (GroupDelete(g) != 0) return 1;
  for (int idx : objects)
    if (idx >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), idx, 0) != 0) return 1;
  JsObjHandle self{h->idx, nullptr, 0};
  return OmDocNetDel(JgOm, ActiveBin(), &self);
}

const char* StringOf(int idx) {
  if (idx < 1) return nullptr;
  JsObjHandle t{idx, nullptr, 0};
  if (OmUpdHandle(&t) != 0 || !t.obj || t.obj->classId != kOmClassString) return nullptr;
  char* s = nullptr;
  return OmObjInqString(&t, &s) == 0 ? s : nullptr;
}

}  // namespace Halvern::Tarvo::Db::Eq

namespace {

using R = JsCdEqCfgItem;
constexpr int kSize = static_cast<int>(sizeof(R));

R* Item(int idx, JsObjHandle* h, bool quiet) {
  *h = JsObjHandle{idx, nullptr, 0};
  return RecOf<R>(h, kCdEqCfgClass, quiet);
}

int DeleteIdx(int idx) { return idx >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), idx, 0) != 0 ? 1 : 0; }

int SetValue(JsObjHandle* h, double value) {
  const R* r = RecOf<R>(h, kCdEqCfgClass, true);
  if (!r) return 1;
  if (!(std::fabs(r->value - value) > kCdEqCfgSameTol)) return 0;
  R* w = TouchOf<R>(h, kCdEqCfgClass);
  if (!w) return 1;
  w->value = value;
  return 0;
}

int SetText(JsObjHandle* h, const char* text) {
  const R* r = RecOf<R>(h, kCdEqCfgClass, true);
  if (!r) return 1;
  const int old = r->text;
  if (!text || !*text) {
    if (old < 1) return 0;
    R* w = TouchOf<R>(h, kCdEqCfgClass);
    if (!w) return 1;
    w->text = -1;
    return DeleteIdx(old);
  }
  if (old >= 1 && StringOf(old)) return OmDocStringMod(JgOm, ActiveBin(), old, text) != 0 ? 1 : 0;
  int made = -1;
  if (OmDocStringCreate(JgOm, ActiveBin(), text, 0, &made) != 0) return 1;
  R* w = TouchOf<R>(h, kCdEqCfgClass);
  if (!w) {
    DeleteIdx(made);
    return 1;
  }
  w->text = made;
  return DeleteIdx(old);
}

int SetInteger(JsObjHandle* h, int integer) {
  const R* r = RecOf<R>(h, kCdEqCfgClass, true);
  if (!r) return 1;
  if (integer < 0 || integer == r->integer) return 0;
  const int old = r->integer;
  R* w = TouchOf<R>(h, kCdEqCfgClass);
  if (!w) return 1;
  w->integer = integer;
  return DeleteIdx(old);
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *static_cast<R*>(h->obj->record);
  CdPrtClass(msg, "Configuration item", h->idx);
  CdPrtInt(msg, "key", r.key);
  CdPrtVal(msg, "value", r.value);
  const char* text = StringOf(r.text);
  CdPrtText(msg, "text", text ? text : "");
  CdPrtInt(msg, "integer", r.integer);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  R* w = TouchOf<R>(h, kCdEqCfgClass);
  if (!w) return 1;
  return OmIdxMap1(&w->text) != 0 || OmIdxMap1(&w->integer) != 0 ? 1 : 0;
}

// The network: the string and the object the integer names.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *static_cast<R*>(h->obj->record);
  if (r.text >= 1 && OmNetMsgIdx(r.text, msg) != 0) return 1;
  if (r.integer >= 1 && OmNetMsgIdx(r.integer, msg) != 0) return 1;
  return 0;
}

int Delete(JsObjHandle* h, JsObjMsg*) {
  const R r = *static_cast<R*>(h->obj->record);
  return DeleteOwned(h, {}, {r.text, r.integer});
}

// Variable 372, the key, read only.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdEqCfg method 27");
  if (*code != -kCdEqCfgVarKey) {
    *code = 0;
    return 0;
  }
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "CdEqCfg method 27: no value");
  *value = static_cast<R*>(h->obj->record)->key;
  return 0;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdEqCfg handler", F);
}

int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return RecordIo<R>(
      "CdEqCfgIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        OmIoInt(e, &r->key);
        OmIoInt(e, &r->text);
        OmIoInt(e, &r->integer);
        OmIoInt(e, &r->reserved);
        OmIoDouble(e, &r->value);
      },
      [](const R& r) { return std::isfinite(r.value) && (r.text >= 1 || r.text == -1); });
}

}  // namespace

int CdEqCfgItemCreate(int key, double value, const char* text, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdEqCfgItemCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  try {
    R r{key, -1, -1, 0, value};
    if (text && *text && OmDocStringCreate(JgOm, ActiveBin(), text, 0, &r.text) != 0) return 1;
    int idx = -1;
    if (AddRecord(&r, kSize, kCdEqCfgClass, &idx) != 0) {
      DeleteIdx(r.text);
      return 1;
    }
    *out = JsObjHandle{idx, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdEqCfgItemCreate");
  }
}

int CdEqCfgItemGet(int item, double* value, const char** text, int* integer) {
  if (!value || !text) return DbErrLog(kDbErrNullArg, "CdEqCfgItemGet");
  *value = 0.0;
  *text = nullptr;
  if (integer) *integer = -1;
  JsObjHandle h;
  const R* r = Item(item, &h, false);
  if (!r) return 1;
  *value = r->value;
  *text = StringOf(r->text);
  if (integer) *integer = r->integer;
  return 0;
}

int CdEqCfgItemSet(int item, double value, const char* text, int integer) {
  try {
    JsObjHandle h;
    if (!Item(item, &h, false)) return 1;
    if (SetValue(&h, value) != 0 || SetText(&h, text) != 0) return 1;
    return SetInteger(&h, integer);
  } catch (...) {
    return DbErrCaught("CdEqCfgItemSet");
  }
}

int CdEqCfgSetVal(int item, double value, int integer) {
  try {
    JsObjHandle h;
    if (!Item(item, &h, false)) return 1;
    if (SetValue(&h, value) != 0) return 1;
    return SetInteger(&h, integer);
  } catch (...) {
    return DbErrCaught("CdEqCfgSetVal");
  }
}

int CdEqCfgItemKey(int item, int* key) {
  if (!key) return DbErrLog(kDbErrNullArg, "CdEqCfgItemKey");
  JsObjHandle h;
  const R* r = Item(item, &h, false);
  if (!r) return 1;
  *key = r->key;
  return 0;
}

void CdEqCfgClassSetup() {
  constexpr int c = kCdEqCfgClass;
  OmReviseSet(c, ReviseNone, kCdEqCfgRevision, kSize);
  OmIoSet(c, Io);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodDelete, Guarded<Delete>);
}
