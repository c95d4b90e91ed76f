// Whether two topological labels name the same entity.
#include "feature/CdLblSame.h"

#include "om/OmLbl.h"

int CdLblSame(const int* a, const int* b) {
  if (!a || !b) return 0;
  if (*a == kCdLblLeadMarker) ++a;
  if (*b == kCdLblLeadMarker) ++b;
  return OmLblSame(a, b) ? 1 : 0;
}
