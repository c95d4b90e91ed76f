// The length of a chain of objects linked by their next links: each member
// once, whether the chain ends, comes back to its start, or runs into a
// ring that misses the start.
#include "part/CdPartStateInt.h"

namespace Halvern::Tarvo::Db::PartState {

namespace {

// The member after x on the chain from start; 0 when the chain ends there
// (a link below 1, back at start, or a member that cannot be refreshed).
int Step(JsObjBin* bin, int start, int x) {
  const int n = NextLink(bin, x);
  if (n < 1 || n == start || NextLink(bin, n) == kNoObject) return 0;
  return n;
}

}  // namespace

int RingLength(JsObjBin* bin, int start) {
  if (start < 1 || NextLink(bin, start) == kNoObject) return 0;
  // Brent's search: the hare runs ahead, the tortoise jumps to it at each
  // power of two; they meet only inside a ring.
  int power = 1, lam = 1;
  int tortoise = start, hare = Step(bin, start, start);
  while (hare != 0 && hare != tortoise) {
    if (power == lam) {
      tortoise = hare;
      power *= 2;
      lam = 0;
    }
    hare = Step(bin, start, hare);
    ++lam;
  }
  if (hare == 0) {
    int n = 1;
    for (int x = Step(bin, start, start); x != 0; x = Step(bin, start, x)) ++n;
    return n;
  }
  // A ring of lam members; mu members lead into it.
  int ahead = start;
  for (int k = 0; k < lam; ++k) ahead = Step(bin, start, ahead);
  int mu = 0;
  for (int behind = start; behind != ahead; ++mu) {
    behind = Step(bin, start, behind);
    ahead = Step(bin, start, ahead);
  }
  return mu + lam;
}

}  // namespace Halvern::Tarvo::Db::PartState
