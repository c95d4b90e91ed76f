#pragma once
// Internal to the folder: what the equation, equation-set and configuration
// item code share: the active bin, the record of a handle of one class, the
// handler guard and the string objects a record names.
#include <cstdio>
#include <initializer_list>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmTypes.h"

struct JsGenExVal;

namespace Halvern::Tarvo::Db::Eq {

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of h when it names a live object of class cls holding at least
// size bytes; null otherwise (quiet: nothing logged, else the class check's
// report).
template <class R>
R* RecOf(JsObjHandle* h, int cls, bool quiet) {
  if (!h || !ActiveBin()) return nullptr;
  if (quiet) {
    if (OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != cls) return nullptr;
  } else if (OmBinObjClassErr(ActiveBin(), h, cls) != 0) {
    return nullptr;
  }
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(R))) return nullptr;
  return static_cast<R*>(h->obj->record);
}

// The record after a touch (which may move it); null when the touch fails.
template <class R>
R* TouchOf(JsObjHandle* h, int cls) {
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, cls) != 0) return nullptr;
  return RecOf<R>(h, cls, true);
}

// Runs a class handler on a record of at least size bytes; nothing thrown
// leaves it.
template <class F>
int Handler(JsObjHandle* h, JsObjMsg* msg, int size, const char* who, F f) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, who);
  if (h->obj->size < size) return DbErrLog(kDbErrBadArg, who);
  try {
    return f(h, msg);
  } catch (...) {
    return DbErrCaught(who);
  }
}

// The message sent to the net of every member of the group (first member
// group; none below 1). 1 when the group cannot be listed or a member fails.
int GroupNetMsg(int group, JsObjMsg* msg);

// Deletes every member of the group with its net (first member group; none
// below 1). 1 when the group cannot be listed or a deletion fails.
int GroupDelete(int group);
// Method 22 of the three classes: the objects the record owns (the group
// and the indices fields gives), then the object itself.
int DeleteOwned(JsObjHandle* h, std::initializer_list<int> groups, std::initializer_list<int> objects);

// Methods 2, 5 and 22 of a record that owns one object (its index in
// field F, -1 none): the index mapped after a copy, the network's message
// sent on to it, the object deleted with the record.
template <class R, int Cls, int32_t R::*F>
int OwnedRemap(JsObjHandle* h, JsObjMsg*) {
  R* w = TouchOf<R>(h, Cls);
  if (!w) return 1;
  return OmIdxMap1(&(w->*F)) != 0 ? 1 : 0;
}
template <class R, int32_t R::*F>
int OwnedNetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const int owned = static_cast<R*>(h->obj->record)->*F;
  return owned >= 1 && OmNetMsgIdx(owned, msg) != 0 ? 1 : 0;
}
template <class R, int32_t R::*F>
int OwnedDelete(JsObjHandle* h, JsObjMsg*) {
  return DeleteOwned(h, {}, {static_cast<R*>(h->obj->record)->*F});
}

// Method 0: the stored size of revision 0.
template <class R>
int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "method 0");
  *size = static_cast<int>(sizeof(R));
  return 0;
}

// The revise handler of revision 0: nothing to bring up.
inline int ReviseNone(intptr_t, JsOmObj*) { return 0; }

// A class reader and writer: the record's fields through fields(encoder,
// record) in their stored order; a record read whose valid(record) is false
// is refused (logged under who).
template <class R, class Fields, class Valid>
int RecordIo(const char* who, void* ctx, JsOmObj* head, void** outRec, int* outSize, void** outEnc, Fields fields,
             Valid valid) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, who);
  constexpr int size = static_cast<int>(sizeof(R));
  try {
    const bool reading = ctx == nullptr;
    if (!reading && (!head->record || head->size < size)) return DbErrLog(kDbErrBadArg, who);
    uint8_t version = 0;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, size, &e, &r) != 0) return 1;
    fields(e, r);
    if (reading && e->status == 0 && !valid(*r)) return DbErrLog(kDbErrBadArg, who);
    return OmEncodeEnd(ctx, e, size, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught(who);
  }
}

// Adds a record of class cls at revision 0 to the active bin; *index (-1
// on failure); the object manager's status.
inline int AddRecord(void* rec, int size, int cls, int* index) {
  JsOmAddHead head{};
  head.record = rec;
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
  return OmDocObjAdd(JgOm, ActiveBin(), &head, index) != 0 ? 1 : 0;
}

// Method 32 of a record whose first field is a name of n bytes: a new name
// (argument 1) is stored after the mark; without one the name object of
// argument 2 takes the record's.
template <class R, int Cls, int N>
int RecordName(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    R* w = TouchOf<R>(h, Cls);
    if (!w) return 1;
    JkStrCpy(w->name, text, N);
    return 0;
  }
  if (auto* name = reinterpret_cast<JsOmName*>(msg->arg2))
    return OmNameSet(name, static_cast<R*>(h->obj->record)->name) != 0 ? 1 : 0;
  return 0;
}

// The text of string object idx (class 3); null for none or another class.
const char* StringOf(int idx);

// Sets the configuration item of part-state id of the equation to the value
// and expression, or makes one and adds it to the equation's items when
// create is set (else nothing). 1 when a step fails.
int PutCfgItem(JsObjHandle* eq, int id, double value, const char* expr, bool create);
// The configuration item of part-state id of the equation, -1 none.
int CfgItemOf(JsObjHandle* eq, int id);

// The host whose equations names are looked up in while a look-up runs
// (below 1: the active target, else the active bin).
int& ScopeHost();
// The nesting count of the simple mode.
int& SimpleCount();
// The index of the equation named name in the look-up scope, -1 none.
int FindEqIdx(const char* name);
// A free text evaluated as a variable's value (a number, else a string,
// point or vector); 1 when it is none of them (logged when report is set).
int EvalText(const char* text, JsGenExVal* value, bool report);
// Raises the feature module's flag for the life of the scope.
class FtrGlobalScope {
 public:
  FtrGlobalScope();
  ~FtrGlobalScope();
  FtrGlobalScope(const FtrGlobalScope&) = delete;
  FtrGlobalScope& operator=(const FtrGlobalScope&) = delete;

 private:
  int saved_;
};

}  // namespace Halvern::Tarvo::Db::Eq
