// The feature object (class 48): its creation and groups, the record's
// reader and writer and the class handlers (dump, copy, network, deletion,
// name, uid, parent, data object, feature, variables).
#include "feature/CdFtr.h"

#include <cstring>

#include "access/CdFtrLbl.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "feature/CdEqInt.h"
#include "feature/CdFtrInt.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;
using namespace Halvern::Tarvo::Db::Ftr;

namespace {

using R = JsCdFtr;
constexpr int kSize = static_cast<int>(sizeof(R));

R* Stored(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

bool Terminated(const char* s) { return std::memchr(s, 0, kCdFtrNameMax) != nullptr; }
bool Fits(const char* s) { return !s || std::strlen(s) < static_cast<size_t>(kCdFtrNameMax); }
bool IdxField(int v) { return v >= 1 || v == -1; }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  CdPrtClass(msg, "Feature", h->idx);
  CdPrtText(msg, "name", r.name);
  CdPrtText(msg, "template", r.tpl);
  CdPrtText(msg, "text", r.text);
  CdPrtInt(msg, "type", r.type);
  CdPrtInt(msg, "kind", r.kind);
  CdPrtInt(msg, "assembly feature", r.asmFtr);
  CdPrtInt(msg, "explicit", r.explicitFtr);
  CdPrtInt(msg, "role", r.role);
  CdPrtIdx(msg, "sub-features", r.subGrp);
  CdPrtIdx(msg, "auxiliary feature", r.auxFtr);
  CdPrtIdx(msg, "auxiliary features", r.auxGrp);
  CdPrtIdx(msg, "data", r.data);
  CdPrtIdx(msg, "parent", r.parent);
  CdPrtInt(msg, "feature version", r.ftrVersion);
  CdPrtInt(msg, "frozen", r.frozen);
  CdPrtInt(msg, "edit lock", r.lock);
  const int uid[3] = {r.uid.id0, r.uid.id1, r.uid.seq};
  return CdPrtVersion(msg, uid);
}

// After a copy: every index the record keeps, then the uid.
int Remap(JsObjHandle* h, JsObjMsg*) {
  R* w = TouchOf<R>(h, kCdFtrClass);
  if (!w) return 1;
  for (int32_t* f : {&w->subGrp, &w->auxFtr, &w->auxGrp, &w->data, &w->parent, &w->netLink})
    if (OmIdxMap1(f) != 0) return 1;
  return OmUidMap(&w->uid) != 0 ? 1 : 0;
}

// The network: the data object and the sub-features (the auxiliary
// features and the parent are the history's).
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  if (r.data >= 1 && OmNetMsgIdx(r.data, msg) != 0) return 1;
  return GroupNetMsg(r.subGrp, msg);
}

int Delete(JsObjHandle* h, JsObjMsg*) {
  const R r = *Stored(h);
  return DeleteOwned(h, {r.subGrp}, {r.data});
}

// Method 15: a counter (argument 1) gives a feature without an id its id
// and counts on; an out (argument 2) takes the id; neither clears it.
int Uid(JsObjHandle* h, JsObjMsg* msg) {
  auto* source = reinterpret_cast<JsUid*>(msg->arg1);
  auto* out = reinterpret_cast<JsUid*>(msg->arg2);
  if (source) {
    if (Stored(h)->uid.seq >= 1) return 0;
    R* w = TouchOf<R>(h, kCdFtrClass);
    if (!w) return 1;
    w->uid = *source;
    ++source->seq;
    return 0;
  }
  if (out) {
    *out = Stored(h)->uid;
    return 0;
  }
  R* w = TouchOf<R>(h, kCdFtrClass);
  if (!w) return 1;
  w->uid = JsUid{};
  return 0;
}

// Methods 33 and 38 answer a handle in argument 2; 38 without one deletes
// the data object (the object reuse takes the feature's inputs away).
int Parent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdFtr method 33");
  *out = JsObjHandle{Stored(h)->parent, nullptr, 0};
  return 0;
}

int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  const auto* p = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  const int parent = p && p->idx >= 1 ? p->idx : -1;
  if (Stored(h)->parent == parent) return 0;
  R* w = TouchOf<R>(h, kCdFtrClass);
  if (!w) return 1;
  w->parent = parent;
  return 0;
}

int Data(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) {
    *out = JsObjHandle{Stored(h)->data, nullptr, 0};
    return 0;
  }
  const int data = Stored(h)->data;
  if (data < 1) return 0;
  R* w = TouchOf<R>(h, kCdFtrClass);
  if (!w) return 1;
  w->data = -1;
  if (OmDocNetDelIdx(JgOm, ActiveBin(), data, 0) != 0) {
    Stored(h)->data = data;
    return 1;
  }
  return 0;
}

// Methods 121 (the frozen state) and 88 (the edit lock): a value in
// argument 1 is stored (unchanged: not written), argument 2 takes it.
template <uint8_t JsCdFtr::*Field, class Out>
int Byte(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* in = reinterpret_cast<const int*>(msg->arg1)) {
    const auto value = static_cast<uint8_t>(*in);
    if (Stored(h)->*Field != value) {
      R* w = TouchOf<R>(h, kCdFtrClass);
      if (!w) return 1;
      w->*Field = value;
    }
  }
  if (auto* out = reinterpret_cast<Out*>(msg->arg2)) *out = static_cast<Out>(Stored(h)->*Field);
  return 0;
}

// Method 63: a feature is its own feature.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdFtr method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  *out = h->idx;
  return 0;
}

// One variable of the record: its place and width (a text is
// kCdFtrNameMax bytes, written 0-terminated).
struct Var {
  int number;
  size_t offset;
  int width;  // 1, 4, or 0 for the text
};
constexpr Var kVars[] = {
    {kCdFtrVarTypeNo, offsetof(R, type), 4},        {kCdFtrVarText, offsetof(R, text), 0},
    {kCdFtrVarVersion, offsetof(R, ftrVersion), 4}, {kCdFtrVarLblVersion, offsetof(R, lblVersion), 1},
    {kCdFtrVarIconChar, offsetof(R, icon), 1},      {kCdFtrVarBlock, offsetof(R, block), 1},
    {kCdFtrVarFtrKind, offsetof(R, ftrKind), 1},    {kCdFtrVarNotGeomByte, offsetof(R, notGeom), 1},
};

// Method 27: a negative number reads, a positive one writes (an unchanged
// value is not written); any other number is answered with the number set
// to 0.
int VarMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdFtr method 27");
  const int n = *code < 0 ? -*code : *code;
  const Var* v = nullptr;
  for (const Var& k : kVars)
    if (k.number == n) v = &k;
  if (!v) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdFtr method 27: no value");
  auto* field = reinterpret_cast<char*>(Stored(h)) + v->offset;
  if (*code < 0) {
    if (v->width == 0) {
      JkStrCpy(static_cast<char*>(value), field, kCdFtrNameMax);
    } else {
      std::memcpy(value, field, static_cast<size_t>(v->width));
    }
    return 0;
  }
  char next[kCdFtrNameMax] = {};
  const int width = v->width == 0 ? kCdFtrNameMax : v->width;
  if (v->width == 0) {
    JkStrCpy(next, static_cast<const char*>(value), kCdFtrNameMax);
  } else {
    std::memcpy(next, value, static_cast<size_t>(width));
  }
  if (std::memcmp(field, next, static_cast<size_t>(width)) == 0) return 0;
  R* w = TouchOf<R>(h, kCdFtrClass);
  if (!w) return 1;
  std::memcpy(reinterpret_cast<char*>(w) + v->offset, next, static_cast<size_t>(width));
  return 0;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdFtr handler", F);
}

bool Valid(const R& r) {
  for (int v : {r.subGrp, r.auxFtr, r.auxGrp, r.data, r.parent, r.netLink})
    if (!IdxField(v)) return false;
  return Terminated(r.name) && Terminated(r.tpl) && Terminated(r.text) && r.kind <= kCdFtrKindLast &&
         r.role <= kCdFtrRoleLast && r.asmFtr <= 1 && r.explicitFtr <= 1;
}

int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return RecordIo<R>(
      "CdFtrIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        OmIoString(e, r->name, kCdFtrNameMax);
        OmIoString(e, r->tpl, kCdFtrNameMax);
        OmIoString(e, r->text, kCdFtrNameMax);
        OmIoUid(e, &r->uid);
        for (int32_t* f : {&r->type, &r->subGrp, &r->auxFtr, &r->auxGrp, &r->reserved1, &r->data, &r->parent,
                           &r->ftrVersion, &r->netLink})
          OmIoInt(e, f);
        for (uint8_t* b : {&r->kind, &r->asmFtr, &r->explicitFtr, &r->shape, &r->ftrKind, &r->lblVersion, &r->icon,
                           &r->block, &r->notGeom, &r->role, &r->frozen, &r->lock})
          OmIoChar(e, b);
        OmIoInt(e, &r->reserved2);
      },
      Valid);
}

// The group field of one of CdFtrGrpAdd's groups.
int32_t* GroupField(R* r, int grp) {
  switch (grp) {
    case kCdFtrGrpSub: return &r->subGrp;
    case kCdFtrGrpAux: return &r->auxGrp;
    default: return nullptr;
  }
}

}  // namespace

namespace Halvern::Tarvo::Db::Ftr {

const JsCdFtr* FtrOf(JsObjHandle* h, bool quiet) { return RecOf<R>(h, kCdFtrClass, quiet); }

const JsCdFtr* FtrOfIdx(int index, bool quiet) {
  JsObjHandle h{index, nullptr, 0};
  return index >= 1 ? FtrOf(&h, quiet) : nullptr;
}

}  // namespace Halvern::Tarvo::Db::Ftr

int CdFtrCreate(const JsCdFtrDef* def, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdFtrCreate");
  *index = -1;
  if (!def) return DbErrLog(kDbErrNullArg, "CdFtrCreate");
  if (def->kind > kCdFtrKindLast || def->role > kCdFtrRoleLast || def->asmFtr > 1 || def->explicitFtr > 1 ||
      !Fits(def->name) || !Fits(def->tpl))
    return DbErrLog(kDbErrBadArg, "CdFtrCreate");
  try {
    R r{};
    JkStrCpy(r.name, def->name ? def->name : "", kCdFtrNameMax);
    JkStrCpy(r.tpl, def->tpl ? def->tpl : "", kCdFtrNameMax);
    r.type = def->type;
    r.subGrp = r.auxFtr = r.auxGrp = r.data = r.parent = r.netLink = -1;
    r.ftrVersion = JgFtrVersion;
    r.kind = def->kind;
    r.asmFtr = def->asmFtr;
    r.explicitFtr = def->explicitFtr;
    r.shape = def->shape;
    r.role = def->role;
    r.lblVersion = static_cast<uint8_t>(CdFtrLblVersion(kCdFtrLblAsk, nullptr));
    return AddRecord(&r, kSize, kCdFtrClass, index);
  } catch (...) {
    return DbErrCaught("CdFtrCreate");
  }
}

int CdFtrGrpAdd(JsObjHandle* ftr, int grp, int member) {
  try {
    if (!ftr) return DbErrLog(kDbErrNullArg, "CdFtrGrpAdd");
    const R* r = RecOf<R>(ftr, kCdFtrClass, false);
    if (!r) return 1;
    if (grp != kCdFtrGrpSub && grp != kCdFtrGrpAux) return DbErrLog(kDbErrBadArg, "CdFtrGrpAdd: group");
    if (member == ftr->idx || !FtrOfIdx(member, true)) return DbErrLog(kDbErrBadArg, "CdFtrGrpAdd: member");
    R* w = TouchOf<R>(ftr, kCdFtrClass);
    if (!w) return 1;
    int32_t* field = GroupField(w, grp);
    int group = *field;
    JsObjHandle m{member, nullptr, 0};
    if (OmDocGrpAddTo(JgOm, ActiveBin(), ftr, &m, &group) != 0) return 1;
    *GroupField(Stored(ftr), grp) = group;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFtrGrpAdd");
  }
}

int CdFtrAuxFtrSet(JsObjHandle* ftr, int aux) {
  try {
    if (!ftr) return DbErrLog(kDbErrNullArg, "CdFtrAuxFtrSet");
    const R* r = RecOf<R>(ftr, kCdFtrClass, false);
    if (!r) return 1;
    if (aux != -1 && (aux == ftr->idx || !FtrOfIdx(aux, true)))
      return DbErrLog(kDbErrBadArg, "CdFtrAuxFtrSet: no feature");
    if (r->auxFtr == aux) return 0;
    R* w = TouchOf<R>(ftr, kCdFtrClass);
    if (!w) return 1;
    w->auxFtr = aux;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFtrAuxFtrSet");
  }
}

int CdFtrTplSet(JsObjHandle* ftr, const char* tpl) {
  try {
    if (!ftr) return DbErrLog(kDbErrNullArg, "CdFtrTplSet");
    const R* r = RecOf<R>(ftr, kCdFtrClass, false);
    if (!r) return 1;
    if (!Fits(tpl)) return DbErrLog(kDbErrBadArg, "CdFtrTplSet: long name");
    char next[kCdFtrNameMax] = {};
    JkStrCpy(next, tpl ? tpl : "", kCdFtrNameMax);
    if (std::strcmp(next, r->tpl) == 0) return 0;
    R* w = TouchOf<R>(ftr, kCdFtrClass);
    if (!w) return 1;
    std::memcpy(w->tpl, next, kCdFtrNameMax);
    return 0;
  } catch (...) {
    return DbErrCaught("CdFtrTplSet");
  }
}

int CdFtrDataSet(JsObjHandle* ftr, int data) {
  try {
    if (!ftr) return DbErrLog(kDbErrNullArg, "CdFtrDataSet");
    const R* r = RecOf<R>(ftr, kCdFtrClass, false);
    if (!r) return 1;
    if (r->data >= 1) return DbErrLog(kDbErrBadArg, "CdFtrDataSet: the feature has its data object");
    if (data < 1 || OmBinObjClassIdx(ActiveBin(), data) == kOmNoClass) {
      return DbErrLog(kDbErrBadArg, "CdFtrDataSet: no such object");
    }
    R* w = TouchOf<R>(ftr, kCdFtrClass);
    if (!w) return 1;
    w->data = data;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFtrDataSet");
  }
}

void CdFtrClassSetup() {
  constexpr int c = kCdFtrClass;
  OmReviseSet(c, ReviseNone, kCdFtrRevision, kSize);
  OmIoSet(c, Io);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodDelete, Guarded<Delete>);
  OmMethodSet(c, kOmMethodName, Guarded<RecordName<R, kCdFtrClass, kCdFtrNameMax>>);
  OmMethodSet(c, kOmMethodUid, Guarded<Uid>);
  OmMethodSet(c, kOmMethodParent, Guarded<Parent>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SetParent>);
  OmMethodSet(c, kOmMethodData, Guarded<Data>);
  OmMethodSet(c, kOmMethodFeature, Guarded<Feature>);
  OmMethodSet(c, kOmMethodVar, Guarded<VarMsg>);
  OmMethodSet(c, kOmMethodFrozen, Guarded<Byte<&JsCdFtr::frozen, int32_t>>);
  OmMethodSet(c, kOmMethodLockEdit, Guarded<Byte<&JsCdFtr::lock, uint8_t>>);
}
