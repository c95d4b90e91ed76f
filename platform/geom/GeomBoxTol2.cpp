// The parameter-plane point test against a 2D box widened by a tolerance of
// its own in each direction.
#include "geom/GeomBoxTol2.h"

#include <cmath>

int JkBndBoxPntTst2(const double* box, const double* p, double tolU, double tolV) {
  if (!box || !p) return 0;
  if (!(tolU >= 0.0) || !(tolV >= 0.0) || !std::isfinite(tolU) || !std::isfinite(tolV)) return 0;
  if (box[0] > box[1] || box[2] > box[3]) return 0;
  return p[0] >= box[0] - tolU && p[0] <= box[1] + tolU && p[1] >= box[2] - tolV && p[1] <= box[3] + tolV ? 1 : 0;
}
