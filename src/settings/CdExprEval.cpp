// Expression evaluation with units. It lives beside the unit table: plain
// numbers are lengths in the current unit unless a suffix or a default unit
// says otherwise, and documents older than 2100 follow their own rule.
#include "settings/CdExprEval.h"

#include <cstring>
#include <set>
#include <string>

#include "access/CdVersion.h"
#include "common/DbMsg.h"
#include "core/JkExpr.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "core/JkSym.h"
#include "settings/CdUnit.h"

char JgNumUnitStr[16] = "";

namespace {

constexpr int kVersionUnits = 2100;
// Room of the caller's buffer for a rewritten expression, terminator included.
constexpr int kRewriteSize = 512;
constexpr size_t kRewriteMaxIn = 500;

// Numeric evaluations in progress.
int gNest = 0;
std::set<int> gRecord;

bool IsTableUnit(const char* name) {
  for (int i = 0; i < JgCfCnt; ++i)
    if (std::strcmp(JgCf[i].name, name) == 0) return true;
  return false;
}

// Whether expr is a constant, also before a unit suffix of the table; with
// a suffix, *suffix is set when it is a constant.
int ConstTest(const char* expr, bool* suffix) {
  *suffix = false;
  const char* dot = std::strrchr(expr, '.');
  if (!dot || JgCfCnt == 0 || !IsTableUnit(dot + 1)) return JkStrIsConst(expr);
  std::string before(expr, static_cast<size_t>(dot - expr));
  if (before.size() >= 2 && before.front() == '(' && before.back() == ')') before = before.substr(1, before.size() - 2);
  const int r = JkStrIsConst(before.c_str());
  if (r) *suffix = true;
  return r;
}

bool InUnitsOfDoc() { return !CdVersionLessThan(kVersionUnits) && JgNumUnitStr[0] == '\0'; }

double LinFactor() { return JgCfLin.factor != 0.0 ? JgCfLin.factor : 1.0; }

// Each evaluation puts the count back as it found it, so that the guard's
// reset deeper down cannot drive the outer ones below zero.
struct NestScope {
  NestScope() : saved(gNest) { gNest = saved + 1; }
  ~NestScope() { gNest = saved; }
  int saved;
};

void LogWrongKind() { JkErrLogMsg(0, 5, "", 0, JkMsg(JkDbMsgID(), kCdMsgEvalKind)); }

// Parses and evaluates expr with the default unit's factor f and the
// evaluator's scale s.
int General(const char* expr, JsGenExVal* v, double* f, double* s) {
  *f = 1.0;
  if (JgfGetUnitConv) JgfGetUnitConv(JgNumUnitStr, f, nullptr, nullptr);
  *s = *f;
  JsGenEx* tree = nullptr;
  int kind = 1;
  int st = JkParseGeEx(expr, &kind, &tree);
  if (st == 0) st = JkGenExEval(tree, s, v);
  JkGenExFree(&tree);
  return st;
}

// General evaluation that must give a value of one kind: the evaluator's
// status, or 1 with message 2467 for another kind.
int EvalKind(const char* expr, int kind, JsGenExVal* v) {
  double f = 1.0;
  double s = 1.0;
  const int st = General(expr, v, &f, &s);
  if (st != 0) return st;
  if (v->kind != kind) {
    LogWrongKind();
    return 1;
  }
  return 0;
}

// CdEvalNum's steps; the 2100 conversion applies whatever the status.
int EvalNumInUnits(int isLength, const char* expr, double* value, int* constant) {
  const int st = CdEvalNum2(0, 0, isLength, const_cast<char*>(expr), value, constant);
  if (InUnitsOfDoc() && isLength && *constant == 1) *value *= LinFactor();
  return st;
}

}  // namespace

int CdEvalIsConstant(const char* expr) {
  if (!expr) {
    DbErrLog(kDbErrNullArg, "CdEvalIsConstant");
    return 0;
  }
  bool suffix = false;
  return ConstTest(expr, &suffix);
}

int CdEvalNum2(int quiet, int rewrite, int isLength, char* expr, double* value, int* constant) {
  if (!value || !constant) return DbErrLog(kDbErrNullArg, "CdEvalNum2");
  if (gNest > kCdEvalNestMax) {
    gNest = 0;
    return 1;
  }
  NestScope nest;
  try {
    *value = 0.0;
    *constant = 1;
    const JkErrOffScope q(quiet != 0);
    if (JkStrIsBlank(expr)) return 0;
    bool suffix = false;
    *constant = ConstTest(expr, &suffix) ? 1 : 0;
    if (std::strcmp(expr, "1.#QNAN") == 0 || std::strcmp(expr, "-1.#IND") == 0) return 0;
    int unitless = 0;
    const int st = JkCharExprEval(expr, JgNumUnitStr, &unitless, value);
    if (st != 0) return st;
    if (isLength && unitless && CdVersionLessThan(kVersionUnits) && JgNumUnitStr[0] == '\0') {
      *value *= LinFactor();
      if (rewrite && std::strlen(expr) < kRewriteMaxIn) {
        char out[kRewriteSize];
        JkSprintf(out, sizeof(out), *constant ? "%s.%s" : "(%s).%s", expr, JgCfLin.name);
        std::memcpy(expr, out, std::strlen(out) + 1);
      }
    }
    if (*constant && suffix) *constant = 2;
    return 0;
  } catch (...) {
    return DbErrCaught("CdEvalNum2");
  }
}

int CdEvalNum(int isLength, const char* expr, double* value, int* constant) {
  if (!value || !constant) return DbErrLog(kDbErrNullArg, "CdEvalNum");
  return EvalNumInUnits(isLength, expr, value, constant) != 0 ? 1 : 0;
}

int CdEvalNum_Err(int isLength, const char* expr, double* value, int* constant) {
  if (!value || !constant) return DbErrLog(kDbErrNullArg, "CdEvalNum_Err");
  JgErrOccurred = 0;
  int st = 0;
  {
    const JkErrOffScope quiet;
    st = EvalNumInUnits(isLength, expr, value, constant);
  }
  return st != 0 || JgErrOccurred ? 1 : 0;
}

int CdEvalNumber(const char* expr) {
  if (!expr) return DbErrLog(kDbErrNullArg, "CdEvalNumber");
  JsGenExVal v{};
  return EvalKind(expr, kJkGenExNum, &v);
}

int CdEvalStr(const char* expr, int size, char* out) {
  if (!expr || !out || size < 1) return DbErrLog(kDbErrNullArg, "CdEvalStr");
  JsGenExVal v{};
  const int st = EvalKind(expr, kJkGenExStr, &v);
  if (st != 0) return st;
  JkStrCpy(out, v.str, size);
  return 0;
}

int CdEvalPntVecValue(const char* expr, int kind, double* xyz, int report) {
  if (!expr || !xyz) return DbErrLog(kDbErrNullArg, "CdEvalPntVecValue");
  const int savedInactive = JerrLogInactive;
  if (!report) JerrLogInactive = 1;
  JsGenExVal v{};
  double f = 1.0;
  double s = 1.0;
  int st = General(expr, &v, &f, &s);
  JerrLogInactive = savedInactive;
  if (st != 0) return st;
  const double k = s / (f != 0.0 ? f : 1.0);
  if (v.kind == kJkGenExPnt && kind != 2) {
    xyz[0] = v.pnt.x * k;
    xyz[1] = v.pnt.y * k;
    xyz[2] = v.pnt.z * k;
    return 0;
  }
  if (v.kind == kJkGenExVec && kind != 1) {
    xyz[0] = v.vec.x * k;
    xyz[1] = v.vec.y * k;
    xyz[2] = v.vec.z * k;
    return 0;
  }
  if (report) LogWrongKind();
  return 1;
}

int CdEvalPnt(const char* text, double* x, double* y, double* z, int* constant) {
  if (!text || !x || !y || !z || !constant) return DbErrLog(kDbErrNullArg, "CdEvalPnt");
  // The whole default unit is saved and put back on every way out.
  struct UnitRestore {
    UnitRestore() { std::memcpy(saved, JgNumUnitStr, sizeof(saved)); }
    ~UnitRestore() { std::memcpy(JgNumUnitStr, saved, sizeof(saved)); }
    char saved[sizeof(JgNumUnitStr)];
  } restore;
  try {
    *constant = 1;
    char fields[3][256] = {};
    int count = 0;
    JkStrParse256(text, ",", 3, fields, &count);
    double xyz[3] = {0.0, 0.0, 0.0};
    if (count == 1 && CdEvalPntVecValue(fields[0], 0, xyz, 0) == 0) {
      *x = xyz[0];
      *y = xyz[1];
      *z = xyz[2];
      *constant = 0;
      return 0;
    }
    double factor = 1.0;
    if (count > 0) {
      char* last = fields[count - 1];
      const size_t n = std::strlen(last);
      if (n > 0 && last[n - 1] == '>') last[n - 1] = '\0';
      if (char* lt = std::strrchr(last, '<')) {
        JkStrCpy(JgNumUnitStr, lt + 1, sizeof(JgNumUnitStr));
        if (CdCfGetByName(JgNumUnitStr, &factor, nullptr, nullptr) != 0) {
          JgNumUnitStr[0] = '\0';
          factor = 1.0;
        }
        *lt = '\0';
      }
    }
    for (int i = 0; i < 3; ++i) {
      int flag = 0;
      if (CdEvalNum2(0, 0, 1, fields[i], &xyz[i], &flag) != 0) return 1;
      if (InUnitsOfDoc() && flag == 1) xyz[i] *= LinFactor();
      xyz[i] *= factor;
      if (flag == 0) *constant = 0;
    }
    *x = xyz[0];
    *y = xyz[1];
    *z = xyz[2];
    return 0;
  } catch (...) {
    return DbErrCaught("CdEvalPnt");
  }
}

int CdEvalRecordOn() {
  gRecord.clear();
  return 0;
}

int CdEvalRecordOff() {
  gRecord.clear();
  return 0;
}

int CdEvalRecordAdd(int index) {
  try {
    gRecord.insert(index);
    return 0;
  } catch (...) {
    return DbErrCaught("CdEvalRecordAdd");
  }
}

int CdEvalRecordFind(int index) { return gRecord.count(index) ? 1 : 0; }
