// The positions of a pick path record's first object and first component.
#include "pick/CdPickPathAct.h"

#include "access/CdTarg.h"

namespace {

// Works out where a path's first object and first component stand from its leading words.
constexpr int kKindAbsolute = -2;
constexpr int kKindFileRooted = -4;
constexpr int kNameBlock = -12;

}  // namespace

int CdPathFirstObj(const JsPickPath* path) {
  if (!path) return -1;
  return CdPathFirstObj2(path->count, path->ent);
}

int CdPathFirstComp(const JsPickPath* path) {
  if (!path || path->count < 2) return -1;
  const int32_t* w = path->ent;
  if (w[1] == kNameBlock) {
    const int n = w[2];
    // A block with n = 3 needs a count of at least 8 and answers 8.
    return n < 0 || path->count < n + 5 ? -1 : n + 5;
  }
  const bool rooted = w[0] == kKindAbsolute || w[0] == kKindFileRooted;
  const int at = rooted ? 2 : 1;
  const bool anim = CdTargIsAnim() && path->count > at && w[at] == CdTargIdx() && CdTargIdx() > 0;
  // Positions start at 1 behind the count word, so {-2, 7, 20, 31} answers 3, the word 20, or 4
  // when 20 is the animation's object.
  return (rooted ? 3 : 2) + (anim ? 1 : 0);
}
