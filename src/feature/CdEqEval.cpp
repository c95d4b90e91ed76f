// The values of equations: evaluation through the expression evaluator with
// the guard of a solve and the detection of equations that depend on
// themselves, setting a value within the limits, values per configuration
// and the search of an equation by name.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "access/CdErr.h"
#include "access/CdObjTrav.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "feature/CdEq.h"
#include "feature/CdEqCfg.h"
#include "feature/CdEqInt.h"
#include "feature/CdVar.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdFilt.h"
#include "pick/CdObjFindName.h"
#include "settings/CdExprEval.h"

using namespace Halvern::Tarvo::Db::Eq;

int JgEqAllIsSolving = 0;

namespace {

// The equations being evaluated, outermost first, and whether one of them
// was met again (a cycle) since the outermost began.
std::vector<int> gEvaluating;
bool gCycle = false;
int gHost = -1;
int gSimple = 0;

// The class restriction of an equation search, its class as a type
// character.
constexpr int16_t kEqTypeChar = 'x';
constexpr int16_t kEqnsTypeChar = 'y';

bool Evaluating(int idx) { return std::find(gEvaluating.begin(), gEvaluating.end(), idx) != gEvaluating.end(); }

// Keeps the equation on the evaluation stack for the life of the scope.
class EvalScope {
 public:
  explicit EvalScope(int idx) {
    if (gEvaluating.empty()) gCycle = false;
    gEvaluating.push_back(idx);
  }
  ~EvalScope() { gEvaluating.pop_back(); }
  EvalScope(const EvalScope&) = delete;
  EvalScope& operator=(const EvalScope&) = delete;
  bool Outermost() const { return gEvaluating.size() == 1; }
};

// Stores a new value (the record touched only when it differs or was not
// known).
int Store(JsObjHandle* eq, double v) {
  const JsCdEq* r = RecOf<JsCdEq>(eq, kCdEqClass, true);
  if (!r) return 1;
  if ((r->flags & kCdEqValKnown) && r->value == v) return 0;
  JsCdEq* w = TouchOf<JsCdEq>(eq, kCdEqClass);
  if (!w) return 1;
  w->value = v;
  w->flags = static_cast<uint8_t>(w->flags | kCdEqValKnown);
  return 0;
}

void LogFail(const char* name, const char* why) {
  const std::string detail = std::string("CdEqGetVal: ") + name + ": " + why;
  DbErrLog(kDbErrBadArg, detail.c_str());
}

// The numeric value of the equation; report logs a failure (the outermost
// evaluation only).
int EvalNum(JsObjHandle* eq, double* value, bool report) {
  const JsCdEq* r = RecOf<JsCdEq>(eq, kCdEqClass, false);
  if (!r) return 1;
  *value = r->value;
  const bool known = (r->flags & kCdEqValKnown) != 0;
  if (known && gSimple > 0) return 0;
  if (known && JgEqAllIsSolving && CdEvalRecordFind(eq->idx)) return 0;
  const int idx = eq->idx;
  if (Evaluating(idx)) {
    gCycle = true;
    return kCdEqStCycle;
  }
  const std::string name(r->name);
  const std::string expr(r->expr);  // the record may move while variables are read
  FtrGlobalScope flag;
  EvalScope scope(idx);
  double v = 0.0;
  int constant = 0;
  const int st = CdEvalNum2(1, 0, 0, const_cast<char*>(expr.c_str()), &v, &constant);
  if (st != 0 || gCycle || !std::isfinite(v)) {
    const int out = gCycle ? kCdEqStCycle : 1;
    if (report && scope.Outermost())
      LogFail(name.c_str(), gCycle ? "the equation depends on itself" : "the expression cannot be evaluated");
    return out;
  }
  JsObjHandle h{idx, nullptr, 0};
  if (Store(&h, v) != 0) return 1;
  if (JgEqAllIsSolving && CdEvalRecordAdd(idx) != 0) return 1;
  *value = v;
  return 0;
}

// The variant of a text: a number, else a string, point or vector.
int TextVariant(const char* text, JsCdVarVal* out) {
  *out = JsCdVarVal{};
  std::string copy(text);
  double v = 0.0;
  int constant = 0;
  if (CdEvalNum2(1, 0, 0, copy.data(), &v, &constant) == 0) {
    out->kind = kJkGenExNum;
    out->num = v;
    return 0;
  }
  // Points and vectors before strings: their look-ups report nothing.
  double xyz[3] = {0.0, 0.0, 0.0};
  if (CdEvalPntVecValue(text, 1, xyz, 0) == 0) {
    out->kind = kJkGenExPnt;
    out->pnt = YsPoint{xyz[0], xyz[1], xyz[2]};
    return 0;
  }
  if (CdEvalPntVecValue(text, 2, xyz, 0) == 0) {
    out->kind = kJkGenExVec;
    out->vec = YsVector{xyz[0], xyz[1], xyz[2]};
    return 0;
  }
  if (CdEvalStr(text, sizeof(out->str), out->str) == 0) {
    out->kind = kJkGenExStr;
    return 0;
  }
  *out = JsCdVarVal{};
  return 1;
}

// Traversal callback of an equation search: equation sets are entered,
// anything else is offered to the first-match filter.
int FindEqCb(JsObjHandle* h, JsObjMsg* msg) {
  if (h && h->obj && h->obj->classId == kCdEqnsClass) return CdEqnsTravEq(h, msg);
  return CdObjFindFirstCb(h, msg);
}

}  // namespace

namespace Halvern::Tarvo::Db::Eq {

int& ScopeHost() { return gHost; }
int& SimpleCount() { return gSimple; }

int FindEqIdx(const char* name) {
  if (!name || !*name) return -1;
  const int host = gHost >= 1 ? gHost : CdTargIdx();
  JsObjHandle h{host, nullptr, 0};
  JsObjHandle found{-1, nullptr, 0};
  if (CdObjFindEq(host >= 1 ? &h : nullptr, name, &found) != 0) return -1;
  return found.idx;
}

int EvalText(const char* text, JsGenExVal* value, bool report) {
  if (TextVariant(text, value) == 0) return 0;
  if (report) DbErrLog(kDbErrBadArg, "CdEqCfgItemDataGetValObj: the text cannot be evaluated");
  return 1;
}

}  // namespace Halvern::Tarvo::Db::Eq

int CdEqGetVal(JsObjHandle* eq, double* value) {
  if (!eq || !value) return DbErrLog(kDbErrNullArg, "CdEqGetVal");
  try {
    return EvalNum(eq, value, true);
  } catch (...) {
    return DbErrCaught("CdEqGetVal");
  }
}

int CdEqSetVal(JsObjHandle* eq, double value) {
  try {
    const JsCdEq* r = RecOf<JsCdEq>(eq, kCdEqClass, false);
    if (!r) return 1;
    if ((r->flags & kCdEqHasLower) && value < r->lower - kCdEqLimitTol) {
      CdEqSetValErr(kCdEqErrBelow, value, r->lower, r);
      return 1;
    }
    if ((r->flags & kCdEqHasUpper) && value > r->upper + kCdEqLimitTol) {
      CdEqSetValErr(kCdEqErrAbove, value, r->upper, r);
      return 1;
    }
    JsCdEq* w = TouchOf<JsCdEq>(eq, kCdEqClass);
    if (!w) return 1;
    JkSprintf(w->expr, kCdEqExpSize, "%.15g", value);
    w->value = value;
    w->flags = static_cast<uint8_t>(w->flags | kCdEqValKnown);
    return 0;
  } catch (...) {
    return DbErrCaught("CdEqSetVal");
  }
}

int CdEqGetValObj(JsObjHandle* eq, int stateId, JsCdVarVal* value) {
  if (!eq || !value) return DbErrLog(kDbErrNullArg, "CdEqGetValObj");
  try {
    *value = JsCdVarVal{};
    const JsCdEq* r = RecOf<JsCdEq>(eq, kCdEqClass, false);
    if (!r) return 1;
    if (stateId >= 0) {
      const int item = CfgItemOf(eq, stateId);
      if (item >= 1) return CdEqCfgItemDataGetValObj(item, 1, value);
    }
    double v = 0.0;
    const int st = EvalNum(eq, &v, false);
    if (st == 0) {
      value->kind = kJkGenExNum;
      value->num = v;
      return 0;
    }
    if (st == kCdEqStCycle) return EvalNum(eq, &v, true);
    r = RecOf<JsCdEq>(eq, kCdEqClass, true);
    const std::string expr(r ? r->expr : "");
    FtrGlobalScope flag;
    if (TextVariant(expr.c_str(), value) == 0 && value->kind != kJkGenExNum) return 0;
    return EvalNum(eq, &v, true);
  } catch (...) {
    return DbErrCaught("CdEqGetValObj");
  }
}

int CdEqConfigDataSet(JsObjHandle* eq, int stateId, int create, const char* text) {
  if (!eq || !text) return DbErrLog(kDbErrNullArg, "CdEqConfigDataSet");
  try {
    if (!RecOf<JsCdEq>(eq, kCdEqClass, false)) return 1;
    JsCdVarVal v{};
    const double number = TextVariant(text, &v) == 0 && v.kind == kJkGenExNum ? v.num : 0.0;
    return PutCfgItem(eq, stateId, number, text, create != 0);
  } catch (...) {
    return DbErrCaught("CdEqConfigDataSet");
  }
}

int CdEqCfgItemDataGetValObj(int item, int mode, JsCdVarVal* value) {
  if (!value) return DbErrLog(kDbErrNullArg, "CdEqCfgItemDataGetValObj");
  try {
    *value = JsCdVarVal{};
    double number = 0.0;
    const char* text = nullptr;
    int integer = -1;
    if (CdEqCfgItemGet(item, &number, &text, &integer) != 0) return 1;
    if (const char* s = StringOf(integer)) {
      value->kind = kJkGenExStr;
      JkStrCpy(value->str, s, sizeof(value->str));
      return 0;
    }
    if (mode == 1 && text && *text) {
      const std::string copy(text);
      FtrGlobalScope flag;
      return EvalText(copy.c_str(), value, true);
    }
    value->kind = kJkGenExNum;
    value->num = number;
    return 0;
  } catch (...) {
    return DbErrCaught("CdEqCfgItemDataGetValObj");
  }
}

namespace {

// The first object of class cls named text among host's equations (or the
// active bin's objects), entering equation sets when enter is set.
int FindFirst(JsObjHandle* host, const char* text, int16_t cls, bool enter, JsObjHandle* result, const char* op) {
  if (!result) return DbErrLog(kDbErrNullArg, op);
  *result = JsObjHandle{-1, nullptr, 0};
  if (!text) return DbErrLog(kDbErrNullArg, op);
  try {
    auto f = std::make_unique<JsObjFilt>();
    f->all = 1;
    // The class first: other objects are not asked their names.
    f->codes[0] = 3;
    f->codes[1] = 13;
    f->cls = cls;
    JkStrCpy(f->name, text, sizeof(f->name));
    f->found = -1;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(f.get());
    m.arg2 = enter ? reinterpret_cast<uintptr_t>(&FindEqCb) : reinterpret_cast<uintptr_t>(&CdObjFindFirstCb);
    int st = 0;
    if (host && host->idx >= 1) {
      JsObjHandle h{host->idx, nullptr, 0};
      st = CdObjTravEq(&h, &m);
    } else {
      st = OmBinMsg(&m, 0, 0);
    }
    if (st > 0) return 1;
    *result = JsObjHandle{f->found, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

}  // namespace

int CdObjFindEq(JsObjHandle* host, const char* text, JsObjHandle* result) {
  return FindFirst(host, text, kEqTypeChar, true, result, "CdObjFindEq");
}

int CdObjFindEqns(JsObjHandle* host, const char* text, JsObjHandle* result) {
  return FindFirst(host, text, kEqnsTypeChar, false, result, "CdObjFindEqns");
}
