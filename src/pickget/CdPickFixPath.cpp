// The normalisation of assembly pick paths: paths of kind -2 rewritten
// relative to the target's file.
#include <cstring>
#include <vector>

#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkStop.h"
#include "om/OmGlobals.h"
#include "pick/CdPickPathAct.h"
#include "pickget/CdPickGet.h"

namespace {

constexpr int kAppFnBadPath = 35;
constexpr int kAppVarQuiet = 9;

// The kind -2 path that is not longer than the target's: the host hears of
// it (function 35), then the stop unless it asked for silence (variable 9).
int BadPath() {
  if (ApBaseFunc fn = ApBaseGetFunction(ApBase(kAppFnBadPath))) ApBaseCast<void()>(fn)();
  const auto* quiet = static_cast<const int*>(ApBaseGetVariable(ApBase(), kAppVarQuiet));
  if (quiet && *quiet) return 1;
  return JkStopError("Bad pick path for CdPickFixPath");
}

// The entries from position from on, the second of every pair.
void SecondOfPairs(const std::vector<int32_t>& e, size_t from, std::vector<int32_t>* out) {
  for (size_t i = from + 1; i < e.size(); i += 2) out->push_back(e[i]);
}

}  // namespace

int CdPickFixPath(int mode, JsPickPath* path, int* count) {
  if (!path || !count) return DbErrLog(kDbErrNullArg, "CdPickFixPath");
  const int n = path->count;
  if (n < 0 || n > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPickFixPath");
  try {
    *count = n;
    if (n < 1 || path->ent[0] != -2) return 0;
    const std::vector<int32_t> e(path->ent, path->ent + n);
    std::vector<int32_t> out;
    if (mode != 0) {
      // Entries 0 to 2, then (e[3], e[4]), (e[5], e[6]), ... give their second.
      out.assign(e.begin(), e.begin() + (n < 3 ? n : 3));
      if (n > 3) SecondOfPairs(e, 3, &out);
    } else if (n > 1 && e[1] == -12) {
      const int p = CdPathFirstObj2(n, path->ent) - 1;
      if (p < 1) return 0;
      const int targ = CdTargIdx();
      int q = p;
      for (int j = p; j < n; ++j) {
        if (targ > 0 && e[j] == targ) {
          q = j + 1;
          break;
        }
      }
      out.push_back(-1);
      for (int j = q; j < n; j += 2) out.push_back(e[j]);
      out.push_back(e[n - 1]);
      out.push_back(0);
    } else {
      const int t = JgTargObj ? JgTargObj->pathCount : 0;
      if (n <= t) return BadPath();
      // -1, then e[T] ... e[n-1]; from the second of those on, the second of
      // every pair.
      std::vector<int32_t> moved{-1};
      moved.insert(moved.end(), e.begin() + t, e.end());
      out.assign(moved.begin(), moved.begin() + (moved.size() < 2 ? moved.size() : 2));
      if (moved.size() > 2) SecondOfPairs(moved, 2, &out);
    }
    if (out.size() > static_cast<size_t>(kJsPickPathMax)) return DbErrLog(kDbErrBadArg, "CdPickFixPath");
    std::memcpy(path->ent, out.data(), out.size() * sizeof(int32_t));
    path->count = static_cast<int32_t>(out.size());
    *count = path->count;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickFixPath");
  }
}
