// The fade-shell set: pick paths ordered by their count, then entry by
// entry.
#include "display/CdShdEchoFade.h"

#include <algorithm>
#include <set>

#include "common/DbMsg.h"
#include "pick/CdPickState.h"
#include "pick/JsPickPath.h"

namespace {

// Shorter paths sort first, so {9} comes before {1, 2}. Only the first count entries are compared,
// so whatever lies beyond them in the array never makes two paths differ.
struct PathLess {
  bool operator()(const JsPickPath& a, const JsPickPath& b) const {
    if (a.count != b.count) return a.count < b.count;
    return std::lexicographical_compare(a.ent, a.ent + a.count, b.ent, b.ent + b.count);
  }
};
std::set<JsPickPath, PathLess>& Shells() {
  static std::set<JsPickPath, PathLess> s;
  return s;
}

}  // namespace

int CdShdEchoFadeShellAdd(int shell) {
  try {
    JsPickPath p{};
    p.count = 2;
    p.ent[0] = -1;
    p.ent[1] = shell;
    Shells().insert(p);
    return 0;
  } catch (...) {
    return DbErrCaught("CdShdEchoFadeShellAdd");
  }
}

int CdShdEchoFadeShellCheck(int shell) {
  const auto& s = Shells();
  if (shell == -1) return s.empty() ? 0 : 1;
  if (s.empty()) return 0;
  const JsPickPath& std = JgCdStdDispPpath;
  // A negative count is no usable path, and a full one leaves no slot for the shell at ent[count].
  if (std.count < 0 || std.count >= kJsPickPathMax) return 0;
  JsPickPath p{};
  // With a standard path of {-1} and shell 7 this builds {-1, 7}, the same key that adding shell 7
  // stores.
  p.count = std.count + 1;
  std::copy(std.ent, std.ent + std.count, p.ent);
  p.ent[std.count] = shell;
  return s.count(p) ? 1 : 0;
}

int CdShdEchoFadeShellClear() {
  Shells().clear();
  return 0;
}
