// The face gap test that heals: an edge of two pre-images outside the limit
// is healed before it is measured again (declared with the other face gap
// tests in query/EdgTol.h).
#include "core/JkMem.h"
#include "query/EdgTol.h"
#include "query/EdgTolInt.h"
#include "repair/EdgHeal.h"

using EdgTolInt::AllImages;
using EdgTolInt::EachFaceEdgeGap;
using EdgTolInt::Gap;

int JkFaceEdgeGapTooBig(JsApplTopTable* tt, int shell, int face, int heal, double limit) {
  int tooBig = 0;
  EachFaceEdgeGap(tt, shell, face, [&](int edge, int n, Gap g) {
    if (g && *g > limit && n == 2 && heal) {
      int changed = 0, changed2 = 0;
      JsXRef2* arr = nullptr;
      const int st = JkEdgHeal(limit, tt, edge, 30, &changed, &changed2, &arr);
      JkMemFree(&arr);
      if (st == 0 && (changed || changed2)) g = AllImages(tt, edge, n);
    }
    if (!g || *g > limit) tooBig = 1;
    return tooBig == 0;
  });
  return tooBig;
}
