// Whether two topological labels name the same entity.
#include "feature/CdLblSame.h"

#include "om/OmLbl.h"

int CdLblSame(const int* a, const int* b) {
  if (!a || !b) return 0;
  if (*a == kCdLblLeadMarker) ++a;
  if (*b == kCdLblLeadMarker) ++b;
  // An empty label names nothing, so it is the same as nothing.
  if (*a == 0 || *b == 0) return 0;
  return OmLblSame(a, b) ? 1 : 0;
}
