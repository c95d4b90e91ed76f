// The value expression of an alignment: reading, writing and evaluating the
// attached string that decides whether the alignment is enabled.
#include "assembly/CdAlignExpr.h"

#include <cmath>
#include <cstdio>

#include "assembly/CdAlignInt.h"
#include "core/JkStr.h"
#include "om/OmArray.h"
#include "om/OmInh.h"
#include "settings/CdExprEval.h"

namespace Halvern::Tarvo::Db::Align {

namespace {

// The attached string, index -1 without one; 1 for a dead owner.
int Find(JsObjHandle* h, JsObjHandle* str) {
  *str = JsObjHandle{-1, nullptr, 0};
  // A missing string is not a failure: the status stays 0 and the index stays below 1, so callers
  // test both.
  return OmBinObjGetInhSub(BinOf(h), h, kOmClassString, kCdAlnExprKind, str) != 0 ? 1 : 0;
}

}  // namespace

// Null stands for no expression as well as for a failed read; CdAlignExprGet tells the two apart
// by its status.
const char* CdAlignExprPtr(JsObjHandle* h) {
  JsObjHandle str{-1, nullptr, 0};
  if (Find(h, &str) != 0 || str.idx < 1) return nullptr;
  char* text = nullptr;
  if (OmBinStringInqStringPtr(BinOf(h), str.idx, &text) != 0) return nullptr;
  return text;
}

int CdAlignExprGet(JsObjHandle* h, char* text) {
  text[0] = 0;
  JsObjHandle str{-1, nullptr, 0};
  if (Find(h, &str) != 0) return 1;
  if (str.idx < 1) return 0;
  char* in = nullptr;
  if (OmBinStringInqStringPtr(BinOf(h), str.idx, &in) != 0 || !in) return 1;
  std::snprintf(text, kCdAlnExprMax, "%s", in);
  return 0;
}

int CdAlignExprSet(JsObjHandle* h, const char* text) {
  JsObjHandle str{-1, nullptr, 0};
  if (Find(h, &str) != 0) return 1;
  // An existing string keeps its index and its attachment; only its text changes.
  if (str.idx >= 1) return OmDocStringMod(JgOm, BinOf(h), str.idx, text) != 0 ? 1 : 0;
  if (OmDocStringCreate(JgOm, BinOf(h), text, kCdAlnExprKind, &str.idx) != 0) return 1;
  str.obj = nullptr;
  // The new string belongs to nothing until the inherit call succeeds, so a failure up to there
  // deletes it again.
  if (OmUpdHandle_Bin(BinOf(h), h) != 0 || OmDocObjInherit(JgOm, BinOf(h), h, &str) != 0) {
    OmDocObjDel(JgOm, BinOf(h), &str);
    return 1;
  }
  return OmUpdHandle_Bin(BinOf(h), h) != 0 ? 1 : 0;
}

// Null text is evaluated as an empty string. The magnitude decides, so -1 enables while 0.5 does
// not; on failure *enabled keeps its value.
int CdAlignExprEval(const char* text, int* enabled) {
  char buf[kCdAlnExprMax];
  std::snprintf(buf, sizeof(buf), "%s", text ? text : "");
  JkStrRem(buf);
  double value = 0.0;
  int constant = 0;
  if (CdEvalNum(0, buf, &value, &constant) != 0) return 1;
  *enabled = std::fabs(value) > 0.5 ? 1 : 0;
  return 0;
}

// Any non-zero argument counts as 1, so 5 on an enabled alignment changes nothing. Touch comes
// before the write, so a refused mark leaves the byte as it was.
int CdAlignEnabledSet(JsObjHandle* h, int enabled) {
  const auto now = static_cast<uint8_t>(enabled ? 1 : 0);
  if (Rec(h)->enabled == now) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->enabled = now;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Align
