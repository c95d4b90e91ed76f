// The datum's numbered variables (message 27) and its suppression per
// configuration (messages 124 and 125).
#include <cmath>
#include <cstring>
#include <string>

#include "access/CdObjHelp.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdDtmInt.h"
#include "common/DbMsg.h"
#include "feature/CdCfgKeyItem.h"
#include "om/OmArray.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "settings/CdExprEval.h"
#include "sketch/CdSketchCfg.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Dtm;

namespace {

using R = JsCdDtm;
constexpr double kTolChange = 0.0001;  // variable 10 changes beyond this only
constexpr double kSuppHalf = 0.5;      // an expression suppresses above this
constexpr int kEventActivate = 3;      // message 125: a configuration becomes the active one

// How a variable is written.
enum class Write {
  kNo,       // not writable
  kChanged,  // only when the value differs (the change mark then)
  kAlways,   // always, with the change mark
  kQuiet,    // always, without the change mark
};

// A variable over one field of the record: its offset and size.
struct Field {
  int key;
  size_t at;
  size_t bytes;
  Write write;
};
constexpr Field kFields[] = {
    {17, offsetof(R, option279), 1, Write::kChanged},    {29, offsetof(R, image), 4, Write::kChanged},
    {38, offsetof(R, data), 4, Write::kAlways},          {48, offsetof(R, work), 4, Write::kQuiet},
    {50, offsetof(R, option280), 1, Write::kAlways},     {81, offsetof(R, suppressed), 1, Write::kChanged},
    {84, offsetof(R, version), 4, Write::kAlways},       {99, offsetof(R, followsPtn), 1, Write::kAlways},
    {104, offsetof(R, option283), 1, Write::kChanged},   {132, offsetof(R, option312), 1, Write::kAlways},
    {135, offsetof(R, frame), 1, Write::kChanged},       {228, offsetof(R, ownColor), 1, Write::kAlways},
    {231, offsetof(R, rebuilds), 4, Write::kAlways},     {232, offsetof(R, option314), 1, Write::kChanged},
    {234, offsetof(R, geomPurpose), 1, Write::kChanged}, {235, offsetof(R, built), sizeof(JsMat3), Write::kAlways},
    {318, offsetof(R, options), 1, Write::kChanged},     {319, offsetof(R, option249), 1, Write::kQuiet},
    {388, offsetof(R, aux), 12, Write::kChanged},
};

uint8_t* Bytes(JsObjHandle* h) { return static_cast<uint8_t*>(h->obj->record); }

int WriteField(JsObjHandle* h, const Field& f, const void* value) {
  if (f.write == Write::kNo) return -1;
  if (f.write == Write::kChanged && std::memcmp(Bytes(h) + f.at, value, f.bytes) == 0) return 0;
  if (f.write != Write::kQuiet && Touch(h) != 0) return 1;
  std::memcpy(Bytes(h) + f.at, value, f.bytes);
  return 0;
}

// The variables that are no plain field; -1 for a key not held.
int Special(JsObjHandle* h, int32_t key, void* value) {
  switch (key) {
    case -10: std::memcpy(value, &Rec(h)->tol, sizeof(double)); return 0;
    case 10: {
      double to = 0.0;
      std::memcpy(&to, value, sizeof to);
      if (std::fabs(to - Rec(h)->tol) <= kTolChange) return 0;
      if (Touch(h) != 0) return 1;
      Rec(h)->tol = to;
      return 0;
    }
    case -55: return CdDescriptGet(h, static_cast<char*>(value));
    case 55: return CdDescriptSet(h, static_cast<const char*>(value)) != 0 ? 1 : 0;
    case -75: *static_cast<int32_t*>(value) = Rec(h)->option283 ? 1 : 0; return 0;
    case -316: *static_cast<uint8_t*>(value) = Rec(h)->options & 1; return 0;
    case 316: {
      const uint8_t want = *static_cast<const uint8_t*>(value) ? 1 : 0;
      if ((Rec(h)->options & 1) == want) return 0;
      if (Touch(h) != 0) return 1;
      Rec(h)->options ^= 1;
      return 0;
    }
    case -358: *static_cast<uint8_t*>(value) = (Rec(h)->state & kCdDtmStatePerCfg) ? 1 : 0; return 0;
    default: return -1;
  }
}

using Cfg = Halvern::Tarvo::Db::SketchCfg::Handlers<R, Touch>;

// The text of the inherited suppression expression, empty when none.
const char* ExprText(JsObjHandle* h) { return Halvern::Tarvo::Db::SketchCfg::InheritedExpr(h); }

// The expression evaluated first (a text that does not evaluate leaves the
// datum as it was), then stored in the inherited string, made when there
// is none; *flag := |value| > 0.5.
int TakeExpr(JsObjHandle* h, const char* expr, int* flag) {
  double value = 0.0;
  int constant = 0;
  if (CdEvalNum(0, expr, &value, &constant) != 0) return 1;
  JsObjHandle s{-1, nullptr, 0};
  if (OmBinObjGetInhSub(Bin(), h, kInhExprCls, kInhExprKind, &s) != 0) return 1;
  if (s.idx >= 1) {
    if (OmDocStringMod(JgOm, Bin(), s.idx, expr) != 0) return 1;
  } else {
    JsObjHandle made{-1, nullptr, 0};
    if (OmStringCreate(expr, kInhExprKind, &made) != 0) return 1;
    if (OmUpdHandle(h) != 0 || OmDocObjInherit(JgOm, Bin(), h, &made) != 0) return 1;
  }
  *flag = std::fabs(value) > kSuppHalf ? 1 : 0;
  return OmUpdHandle(h) != 0 ? 1 : 0;
}

}  // namespace

namespace Halvern::Tarvo::Db::Dtm {

int DtmVar(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* key = nullptr;
  void* value = nullptr;
  if (!AnnotMsg::AnnotVarArgs(msg, &key, &value)) return 1;
  const int special = Special(h, *key, value);
  if (special >= 0) return special;
  for (const Field& f : kFields) {
    if (*key == -f.key) {
      std::memcpy(value, Bytes(h) + f.at, f.bytes);
      return 0;
    }
    if (*key == f.key) {
      const int st = WriteField(h, f, value);
      if (st >= 0) return st;
      break;
    }
  }
  return AnnotMsg::AnnotVarUnknown(key);
}

int DtmSuppState(JsObjHandle* h, JsObjMsg* msg) {
  auto* b = reinterpret_cast<JsCfgSuppState*>(msg->arg1);
  if (!b) return DbErrLog(kDbErrNullArg, "CdDtm method 124");
  if (b->dir == 0) {
    auto* exprOut = reinterpret_cast<const char**>(msg->arg2);
    b->s1 = (Rec(h)->state & kCdDtmStatePerCfg) ? 1 : 0;
    int flag = 0;
    const char* text = nullptr;
    if (b->s1 && b->cfg >= 0 && CdObjCfgSuppFlagGet(Rec(h)->keyItem, b->cfg, &flag, &text) == 0) {
      b->s2 = flag;
      if (exprOut) *exprOut = text ? text : "";
      return 0;
    }
    b->s2 = Rec(h)->suppressed == 1 ? 1 : 0;
    if (exprOut) *exprOut = ExprText(h);
    return 0;
  }
  const char* expr = reinterpret_cast<const char*>(msg->arg2);
  if (!b->s1) return Cfg::DropChain(h);
  if (!(Rec(h)->state & kCdDtmStatePerCfg)) {
    if (Touch(h) != 0) return 1;
    Rec(h)->state |= kCdDtmStatePerCfg;
  }
  if (b->cfg >= 0) return Cfg::SetKeyItem(h, b->cfg, b->s2 ? 1 : 0, expr);
  int flag = b->s2 ? 1 : 0;
  if (expr && *expr && TakeExpr(h, expr, &flag) != 0) return 1;
  return Cfg::WriteSuppressed(h, flag);
}

int DtmCfgRequest(JsObjHandle* h, JsObjMsg* msg) {
  const auto* q = reinterpret_cast<const JsCfgRequest*>(msg->arg1);
  if (!q || q->mode != kEventActivate || !(Rec(h)->state & kCdDtmStatePerCfg)) return Cfg::CfgRequest(h, msg);
  // A configuration activated: its item (none: nothing to do) gives the
  // flag, or its expression, evaluated before it is stored, does.
  if (CdObjCfgItemFind(Rec(h)->keyItem, q->stateId) < 1) return 0;
  int flag = 0;
  const char* text = nullptr;
  if (CdObjCfgSuppFlagGet(Rec(h)->keyItem, q->stateId, &flag, &text) != 0) return 1;
  const std::string expr = text ? text : "";
  if (!expr.empty() && TakeExpr(h, expr.c_str(), &flag) != 0) return 1;
  return Cfg::WriteSuppressed(h, flag);
}

}  // namespace Halvern::Tarvo::Db::Dtm
