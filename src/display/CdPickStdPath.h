#pragma once
// The standard display path of a picked object: the standard form of its
// path (kind -1 and the components) without the object itself. Internal to
// the library.
#include <cstdint>

#include "pick/CdPickPathCvt.h"
#include "pick/JsPickPath.h"

namespace Halvern::Tarvo::Db {

// The standard form of the count words, the last word dropped when it is
// the object (a picked component); count 0 when the path has no standard
// form (not under the target, a level that cannot be entered).
inline JsPickPath CdPickStdDispPath(int count, const int32_t* words) {
  JsPickPath p{};
  if (!words || count < 2 || count > kJsPickPathMax) return p;
  for (int k = 0; k < count; ++k) p.ent[k] = words[k];
  p.count = count;
  if (CdPickPathStd(&p) != 0 || p.count < 1) return JsPickPath{};
  if (p.count > 1 && p.ent[p.count - 1] == words[count - 1]) {
    --p.count;
    p.ent[p.count] = 0;
  }
  return p;
}

}  // namespace Halvern::Tarvo::Db
