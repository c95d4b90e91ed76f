// Variables by name: the look-up in a host's equations, their values as
// variants and texts, the simple mode and the feature module's flag.
#include "feature/CdVar.h"

#include <memory>
#include <string>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "feature/CdEqInt.h"

using namespace Halvern::Tarvo::Db::Eq;

namespace {

int gFtrGlobal = 0;  // the flag CdFtrGlobalFlagSet sets
int gLookUps = 0;    // look-ups and evaluations running

// The look-up host for the life of the scope (none: the scope stays).
class HostScope {
 public:
  explicit HostScope(int host) : saved_(ScopeHost()) {
    if (host >= 1) ScopeHost() = host;
  }
  ~HostScope() { ScopeHost() = saved_; }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  int saved_;
};

void ValueText(const JsCdVarVal& v, char* out, int size) {
  switch (v.kind) {
    case kJkGenExNum: JkSprintf(out, size, "%.12g", v.num); break;
    case kJkGenExStr: JkStrCpy(out, v.str, size); break;
    case kJkGenExPnt: JkSprintf(out, size, "%.12g, %.12g, %.12g", v.pnt.x, v.pnt.y, v.pnt.z); break;
    case kJkGenExVec: JkSprintf(out, size, "%.12g, %.12g, %.12g", v.vec.x, v.vec.y, v.vec.z); break;
    default: out[0] = '\0';
  }
}

// The value of name in the scope with the host and part-state id: 0, or 1
// (nothing logged) when no equation has the name.
int LookUp(const char* name, JsCdVarVal* value, int host, int stateId, bool* found) {
  *found = false;
  FtrGlobalScope flag;
  HostScope scope(host);
  const int idx = FindEqIdx(name);
  if (idx < 1) return 1;
  *found = true;
  JsObjHandle eq{idx, nullptr, 0};
  return CdEqGetValObj(&eq, stateId, value);
}

}  // namespace

namespace Halvern::Tarvo::Db::Eq {

FtrGlobalScope::FtrGlobalScope() : saved_(gLookUps) { gLookUps = saved_ + 1; }
FtrGlobalScope::~FtrGlobalScope() { gLookUps = saved_; }

}  // namespace Halvern::Tarvo::Db::Eq

int CdFtrGlobalGet() { return gLookUps > 0 || gFtrGlobal ? 1 : 0; }
void CdFtrGlobalFlagSet(int value) { gFtrGlobal = value != 0 ? 1 : 0; }

int CdVarGetVal(const char* name, JsCdVarVal* value, int ctx1, int ctx2) {
  if (!name || !value) return DbErrLog(kDbErrNullArg, "CdVarGetVal");
  *value = JsCdVarVal{};
  try {
    bool found = false;
    return LookUp(name, value, ctx1, ctx2, &found) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdVarGetVal");
  }
}

int CdVarGetStr(const char* name, char* out, int size, int ctx1, int ctx2) {
  if (!name || !out || size < 1) return DbErrLog(kDbErrNullArg, "CdVarGetStr");
  out[0] = '\0';
  try {
    auto v = std::make_unique<JsCdVarVal>();
    if (CdVarGetVal(name, v.get(), ctx1, ctx2) != 0) return 1;
    ValueText(*v, out, size);
    return 0;
  } catch (...) {
    return DbErrCaught("CdVarGetStr");
  }
}

int CdVarSimpleEval(int on) {
  const int prev = SimpleCount();
  if (on)
    ++SimpleCount();
  else if (SimpleCount() > 0)
    --SimpleCount();
  return prev + 1;
}

int CdVarFind(JsObjHandle* part, int cfg, const char* name, int, int, int, int* found, JsCdVarVal* value) {
  if (!part || !name || !found || !value) return DbErrLog(kDbErrNullArg, "CdVarFind");
  *found = 0;
  *value = JsCdVarVal{};
  try {
    bool f = false;
    const int st = LookUp(name, value, part->idx >= 1 ? part->idx : -1, cfg, &f);
    *found = f ? 1 : 0;
    return f && st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdVarFind");
  }
}

int CdVarFindStr(JsObjHandle* part, int cfg, const char* name, int* found, char* buf, int size, int) {
  if (!part || !name || !found || !buf || size < 1) return DbErrLog(kDbErrNullArg, "CdVarFindStr");
  buf[0] = '\0';
  try {
    auto v = std::make_unique<JsCdVarVal>();
    if (CdVarFind(part, cfg, name, 0, 1, 1, found, v.get()) != 0) return 1;
    if (*found) ValueText(*v, buf, size);
    return 0;
  } catch (...) {
    return DbErrCaught("CdVarFindStr");
  }
}
