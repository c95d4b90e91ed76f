// The per-configuration suppression expression of an object: its inherited
// string read, replaced or made, and evaluated against one half.
#include "classes/CdCfgExpr.h"

#include <cmath>

#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "settings/CdExprEval.h"

namespace {

constexpr int kInhCls = 3;    // the inherited expression string: class 3 ...
constexpr int kInhKind = 120; // ... sub-kind 120
constexpr double kSuppHalf = 0.5;

JsObjBin *Bin() { return JgOm ? JgOm->activeBin : nullptr; }

} // namespace

// Every failure, from a null handle to an unreadable string, comes back as the same empty string,
// so a caller cannot tell it from an object without an expression.
const char *CdCfgInhExpr(JsObjHandle *h) {
  if (!h)
    return "";
  JsObjHandle s{-1, nullptr, 0};
  char *text = nullptr;
  if (OmBinObjGetInhSub(Bin(), h, kInhCls, kInhKind, &s) != 0 || s.idx < 1 ||
      OmObjInqString(&s, &text) != 0 || !text)
    return "";
  return text;
}

int CdCfgStoreExpr(JsObjHandle *h, const char *expr, int *flag) {
  if (!h || !flag)
    return DbErrLog(kDbErrNullArg, "CdCfgStoreExpr");
  // An empty expression changes nothing: the stored string and *flag both keep their values, so
  // the caller must set *flag beforehand.
  if (!expr || !*expr)
    return 0;
  try {
    JsObjHandle s{-1, nullptr, 0};
    if (OmBinObjGetInhSub(Bin(), h, kInhCls, kInhKind, &s) != 0)
      return 1;
    // An index of 1 or more means a string is already inherited and its text is replaced;
    // otherwise one is made with the sub-kind the lookup asks for.
    if (s.idx >= 1) {
      if (OmDocStringMod(JgOm, Bin(), s.idx, expr) != 0)
        return 1;
    } else {
      JsObjHandle made{-1, nullptr, 0};
      if (OmStringCreate(expr, kInhKind, &made) != 0)
        return 1;
      if (OmUpdHandle(h) != 0 || OmDocObjInherit(JgOm, Bin(), h, &made) != 0)
        return 1;
    }
    double value = 0.0;
    int constant = 0;
    // Evaluation follows storing, so on failure the new text stays and *flag is untouched. The
    // magnitude counts: -1 gives 1, exactly 0.5 gives 0.
    if (CdEvalNum(0, expr, &value, &constant) != 0)
      return 1;
    *flag = std::fabs(value) > kSuppHalf ? 1 : 0;
    return OmUpdHandle(h) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdCfgStoreExpr");
  }
}
