#pragma once
// What the message files of the Cop3 object share: the item walk bounded by
// the values of the record, the values behind a handle and the guard every
// handler runs under. Internal to the folder.
#include <cmath>

#include "curve/CdCop3.h"
#include "curve/CdCop3Msg.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::Cop3MsgInt {

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
inline const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
inline int Ival(float f) { return std::isfinite(f) && std::fabs(f) < 1e9f ? static_cast<int>(f) : -1; }

// One item of a stream: its kind, its values and their number.
struct Item {
  int kind;
  const float* v;
  int len;
};

// Walks the items of n values, f(item) for each until it answers non-zero;
// 0 at the end, f's answer, or 1 when the count or an item runs past the
// values.
template <class F>
int Walk(const float* s, int n, F&& f) {
  if (!s || n < 1) return 1;
  const float c = s[0];
  if (!std::isfinite(c) || c < 0.0f || c != std::floor(c) || c > 1e8f) return 1;
  const int count = static_cast<int>(c);
  int at = 1;
  for (int k = 0; k < count; ++k) {
    if (at >= n) return 1;
    const int kind = Ival(s[at]);
    const int len = CdCop3ItemLenIn(kind, s + at + 1, n - at - 1);
    if (len < 0) return 1;
    if (int st = f(Item{kind, s + at + 1, len})) return st;
    at += 1 + len;
  }
  return 0;
}

inline const float* Values(JsObjHandle* h, int* n) {
  *n = h->obj->size / static_cast<int>(sizeof(float));
  return static_cast<const float*>(h->obj->record);
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return DbErrLog(kDbErrNullArg, "CdCop3 handler");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdCop3 handler");
  }
}

}  // namespace Halvern::Tarvo::Db::Cop3MsgInt
