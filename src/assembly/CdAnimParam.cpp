// Animation keys, parameters and values: making them, capturing and
// applying a parameter's values, finding and dropping the values of a key.
#include "assembly/CdAnimParam.h"

#include <cstring>
#include <vector>

#include "access/CdObjVar.h"
#include "assembly/CdAnimInt.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Anim;
using Halvern::Tarvo::Db::Cfg::ActiveBin;

namespace {

constexpr int kVarDimType = 110;  // a dimension's type word (low 16 bits)
// A dimension type is angular when it lies from 48 to 63, or equals 74 or -3. The negative one
// matches only if the low word is read as signed.
constexpr int kDimAngularFirst = 48, kDimAngularLast = 63, kDimAngularArc = 74, kDimAngularOld = -3;

// Shared by the three create functions. The new object is not put in a group here, so the caller
// has to attach it. On failure out holds index -1, even if the handle was partly filled on the
// way.
int Add(int cls, int size, const void* rec, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "animation object");
  *out = JsObjHandle{-1, nullptr, 0};
  if (!JgOm || !ActiveBin()) return DbErrLog(kDbErrNullArg, "animation object: no document");
  JsOmAddHead head{};
  // The head's record pointer is not const, so the cast only satisfies its type.
  head.record = const_cast<void*>(rec);
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
  if (OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0) {
    *out = JsObjHandle{-1, nullptr, 0};
    return 1;
  }
  return 0;
}

// The bytes a value holds of variable, 0 for one it does not hold.
size_t Width(int variable) {
  // The transform takes 26 words of 4 bytes, 104 in all. The result 0 doubles as the test for a
  // variable without a field, which callers make before they look at the buffer.
  switch (variable) {
    case kCdAnimVarXform: return sizeof(int32_t) * kCdAnimXformWords;
    case kCdAnimVarNumber: return sizeof(double);
    case kCdAnimVarByte: return 1;
    case kCdAnimVarView: return sizeof(double) * kCdAnimViewDoubles;
    default: return 0;
  }
}
// Copies variable's field of the record to buf (in) or from it.
void Copy(JsCdAnimValueRec* r, int variable, void* buf, bool toBuf) {
  // One lambda serves both directions, so reading and writing cannot drift apart in field or size.
  auto move = [toBuf](void* field, void* b, size_t n) {
    if (toBuf)
      std::memcpy(b, field, n);
    else
      std::memcpy(field, b, n);
  };
  auto* b = static_cast<uint8_t*>(buf);
  switch (variable) {
    case kCdAnimVarXform: move(r->xform, b, sizeof r->xform); break;
    case kCdAnimVarNumber: move(&r->number, b, sizeof r->number); break;
    case kCdAnimVarByte: move(&r->byteVal, b, 1); break;
    case kCdAnimVarView:
      // The view lies in the buffer as nine doubles followed by the scale, so the scale starts at
      // byte 72.
      move(r->view, b, sizeof r->view);
      move(&r->viewScale, b + sizeof r->view, sizeof r->viewScale);
      break;
    default: break;
  }
}

}  // namespace

namespace Halvern::Tarvo::Db::Anim {

JsCdAnimParamRec* ParamRec(JsObjHandle* h) {
  return static_cast<JsCdAnimParamRec*>(Cfg::RecOf(h, kCdAnimParamClass, kCdAnimParamSize));
}
JsCdAnimKeyRec* KeyRec(JsObjHandle* h) {
  return static_cast<JsCdAnimKeyRec*>(Cfg::RecOf(h, kCdAnimKeyClass, kCdAnimKeySize));
}
JsCdAnimValueRec* ValueRec(JsObjHandle* h) {
  return static_cast<JsCdAnimValueRec*>(Cfg::RecOf(h, kCdAnimValueClass, kCdAnimValueSize));
}
// On false the time is left as it was. The pointer is not checked, so it must not be null.
bool KeyTime(int key, double* time) {
  JsObjHandle h{key, nullptr, 0};
  const JsCdAnimKeyRec* r = KeyRec(&h);
  if (!r) return false;
  *time = r->time;
  return true;
}

}  // namespace Halvern::Tarvo::Db::Anim

int CdAnimKeyCreate(double time, JsObjHandle* out) {
  const JsCdAnimKeyRec r{time};
  return Add(kCdAnimKeyClass, kCdAnimKeySize, &r, out);
}

int CdAnimParamCreate(int variable, int object, JsObjHandle* out) {
  JsCdAnimParamRec r{};
  r.variable = variable;
  r.object = object;
  // A new parameter has no value group yet; the first CdAnimParamSetKeyVal adds a value to it.
  r.values = -1;
  r.flag132 = 1;
  return Add(kCdAnimParamClass, kCdAnimParamSize, &r, out);
}

int CdAnimValueCreate(int variable, int key, JsObjHandle* out) {
  JsCdAnimValueRec r{};
  r.key = key;
  r.variable = variable;
  return Add(kCdAnimValueClass, kCdAnimValueSize, &r, out);
}

int CdAnimValueGetVal(int value, int variable, void* buf) {
  JsObjHandle h{value, nullptr, 0};
  JsCdAnimValueRec* r = ValueRec(&h);
  if (!r) return DbErrLog(kDbErrBadArg, "CdAnimValueGetVal: not an animation value");
  const size_t n = Width(variable);
  // This comes before the buffer check, so a null buffer is accepted for a variable the value does
  // not hold.
  if (n == 0) return 0;
  if (!buf) return DbErrLog(kDbErrNullArg, "CdAnimValueGetVal");
  Copy(r, variable, buf, true);
  return 0;
}

int CdAnimValueSetVal(int value, int variable, const void* buf) {
  JsObjHandle h{value, nullptr, 0};
  if (!ValueRec(&h)) return DbErrLog(kDbErrBadArg, "CdAnimValueSetVal: not an animation value");
  const size_t n = Width(variable);
  if (n == 0) return 0;
  if (!buf) return DbErrLog(kDbErrNullArg, "CdAnimValueSetVal");
  // The object is touched only after the arguments pass, so a rejected or empty call does not mark
  // it changed. The handle is refreshed afterwards, and the copy goes to the record reached
  // through it rather than to one fetched before the touch.
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), &h, kCdAnimValueClass) != 0 || OmUpdHandle(&h) != 0) return 1;
  Copy(static_cast<JsCdAnimValueRec*>(h.obj->record), variable, const_cast<void*>(buf), false);
  return 0;
}

// A linear search in group order, so the first match wins if a key occurs twice. A member that is
// not a value ends the search with -1.
int CdAnimParamFindValue(JsObjHandle* param, int key) {
  const JsCdAnimParamRec* p = ParamRec(param);
  if (!p) return -1;
  Cfg::Members m(p->values);
  for (int i = 0; i < m.count; ++i) {
    JsObjHandle v{m.list[i], nullptr, 0};
    const JsCdAnimValueRec* r = ValueRec(&v);
    if (!r) return -1;
    if (r->key == key) return m.list[i];
  }
  return -1;
}

int CdAnimParamSetKeyVal(int param, int key) {
  JsObjHandle p{param, nullptr, 0};
  if (!ParamRec(&p)) return -1;
  return Assy::Guard("CdAnimParamSetKeyVal", [&]() -> int {
    // A copy, because creating a value and sending the add message may change the parameter's
    // record while its object and variable are still needed.
    const JsCdAnimParamRec r = *ParamRec(&p);
    int value = CdAnimParamFindValue(&p, key);
    if (value < 1) {
      JsObjHandle made{-1, nullptr, 0};
      if (CdAnimValueCreate(r.variable, key, &made) != 0) return 1;
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodAddTo);
      m.arg1 = reinterpret_cast<uintptr_t>(&made);
      // The parameter takes the new value into its group through its own add handler. If that is
      // refused, the value is deleted again, or it would stay in the bin with no owner.
      if (OmDocObjMsg(JgOm, ActiveBin(), &p, &m) != 0) {
        OmDocObjDelIdx(JgOm, ActiveBin(), made.idx);
        return 1;
      }
      value = made.idx;
    }
    // As large as a whole value record, so any single field fits, and aligned for the variables
    // made of doubles.
    alignas(double) uint8_t buf[kCdAnimValueSize] = {};
    if (Width(r.variable) == 0) return 0;
    if (CdObjVarGetIdx(r.object, r.variable, buf) != 0) return 1;
    return CdAnimValueSetVal(value, r.variable, buf);
  });
}

// This changes the live object, not a value stored at a key; capturing the new state takes a call
// to CdAnimParamSetKeyVal.
int CdAnimParamSetVal(int param, const void* buf) {
  JsObjHandle p{param, nullptr, 0};
  const JsCdAnimParamRec* r = ParamRec(&p);
  if (!r) return DbErrLog(kDbErrBadArg, "CdAnimParamSetVal: not an animation parameter");
  if (!buf) return DbErrLog(kDbErrNullArg, "CdAnimParamSetVal");
  return CdObjVarSetIdx(r->object, r->variable, buf) != 0 ? 1 : 0;
}

int CdAnimParamInqValue(int param, int key, void* buf) {
  JsObjHandle p{param, nullptr, 0};
  const JsCdAnimParamRec* pr = ParamRec(&p);
  if (!pr) return -1;
  const JsCdAnimParamRec r = *pr;
  if (!buf) return DbErrLog(kDbErrNullArg, "CdAnimParamInqValue");
  // Key -1 bypasses the value group and reads the object itself.
  if (key == -1) return CdObjVarGetIdx(r.object, r.variable, buf) != 0 ? 1 : 0;
  const int value = CdAnimParamFindValue(&p, key);
  if (value < 1) return DbErrLog(kDbErrBadArg, "CdAnimParamInqValue: no value at the key");
  return CdAnimValueGetVal(value, r.variable, buf);
}

int CdAnimParamInqKeys(JsObjHandle* anim, JsObjHandle* param, int* count, int** list) {
  if (count) *count = 0;
  if (list) *list = nullptr;
  if (!count || !list) return DbErrLog(kDbErrNullArg, "CdAnimParamInqKeys");
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a || !ParamRec(param)) return DbErrLog(kDbErrBadArg, "CdAnimParamInqKeys: not an animation and parameter");
  return Assy::Guard("CdAnimParamInqKeys", [&]() -> int {
    std::vector<int> keys;
    Cfg::Members m(a->keys);
    if (m.st != 0) return 1;
    // Each key costs a search through the parameter's values. Walking the animation's keys keeps
    // their order and lists a key once even if it has several values.
    for (int i = 0; i < m.count; ++i)
      if (CdAnimParamFindValue(param, m.list[i]) >= 1) keys.push_back(m.list[i]);
    // No match is a success with count 0 and a null list, so there is nothing to free.
    if (keys.empty()) return 0;
    if (JkMemAlloc(keys.size() * sizeof(int), list) != 0) return DbErrLog(kDbErrNoMemory, "CdAnimParamInqKeys");
    std::memcpy(*list, keys.data(), keys.size() * sizeof(int));
    *count = static_cast<int>(keys.size());
    return 0;
  });
}

int CdAnimParamDelKey(int param, int key) {
  JsObjHandle p{param, nullptr, 0};
  if (!ParamRec(&p)) return DbErrLog(kDbErrBadArg, "CdAnimParamDelKey: not an animation parameter");
  return Assy::Guard("CdAnimParamDelKey", [&]() -> int {
    // The matches are gathered first, so the group is not changed while it is being walked.
    std::vector<int> doomed;
    {
      Cfg::Members m(ParamRec(&p)->values);
      for (int i = 0; i < m.count; ++i) {
        JsObjHandle v{m.list[i], nullptr, 0};
        const JsCdAnimValueRec* r = ValueRec(&v);
        if (r && r->key == key) doomed.push_back(m.list[i]);
      }
    }
    for (int idx : doomed) {
      // Each removal touches the parameter and refreshes its handle before the record is read
      // again.
      if (OmDocObjTouch(JgOm, ActiveBin(), &p) != 0 || OmUpdHandle(&p) != 0) return 1;
      JsObjHandle v{idx, nullptr, 0};
      if (OmUpdHandle(&v) != 0) return 1;
      // The removal may change the group index, so it works on a local that is then stored in a
      // freshly fetched record.
      int field = ParamRec(&p)->values;
      if (OmGrpDelFrom(&p, &v, &field) != 0) return 1;
      ParamRec(&p)->values = field;
    }
    return 0;
  });
}

// The output may be null, which makes the call a plain test for a parameter.
int CdAnimParamInqType(int param, int* variable) {
  if (variable) *variable = -1;
  JsObjHandle p{param, nullptr, 0};
  const JsCdAnimParamRec* r = ParamRec(&p);
  if (!r) return 1;
  if (variable) *variable = r->variable;
  return 0;
}

int CdAnimParamInqObj(int param, int* object) {
  if (object) *object = -1;
  JsObjHandle p{param, nullptr, 0};
  const JsCdAnimParamRec* r = ParamRec(&p);
  if (!r) return 1;
  if (object) *object = r->object;
  return 0;
}

int CdAnimParamIsDist(int param) {
  JsObjHandle p{param, nullptr, 0};
  const JsCdAnimParamRec* r = ParamRec(&p);
  if (!r || r->variable != kCdAnimVarNumber) return 0;
  // An object other than a dimension counts as a distance without a look at any type.
  if (Cfg::ClassOf(r->object) != kCdClsDim) return 1;
  int32_t type = 0;
  if (CdObjVarGetIdx(r->object, kVarDimType, &type) != 0) return 0;
  // The cast restores the sign: a low word of 0xFFFD becomes -3 and counts as angular, whatever
  // the high bits hold. A type of 50 gives 0, while 64 gives 1.
  const int t = static_cast<int16_t>(type & 0xFFFF);
  const bool angular = (t >= kDimAngularFirst && t <= kDimAngularLast) || t == kDimAngularArc || t == kDimAngularOld;
  return angular ? 0 : 1;
}
