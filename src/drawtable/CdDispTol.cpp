// Display tolerances of curves and facets in model units of the current view,
// and the coarseness tests of polylines and facet sets made earlier.
#include "drawtable/CdDispTol.h"

#include <algorithm>
#include <cmath>

#include "access/CdTarg.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"

int JgCdAutoCrvRefine = 1;

namespace {

constexpr double kNoTolerance = 1e19;  // a stored tolerance above it asks for a rebuild
constexpr double kSheetFactor = 10.0;  // drawing sheets draw curves ten times finer
constexpr double kFacetCap = 0.25;     // facets never coarser than a quarter of the setting

double Scale() {
  const double s = static_cast<double>(diCurVuScale());
  return std::isfinite(s) && s > 0.0 ? s : 1.0;
}

}  // namespace

double CdTolCrvDsp() {
  const double s = Scale();
  return CdTargIsSheet() ? (JgTolCrvDsp / kSheetFactor) / s : JgTolCrvDsp / s;
}

int CdDispSizeExceeds(double tolerance) {
  if (tolerance > kNoTolerance) return 1;
  return JgCdAutoCrvRefine && Scale() * tolerance > JgTolCrvDspMax ? 1 : 0;
}

double CdTolFctDsp() { return std::min(kFacetCap * JgTolFctDsp, JgTolFctDsp / Scale()); }

double CdTolFctLodDsp() { return JgTolFctDsp / Scale(); }

int CdFctDispTolExceeds(double tolerance) { return Scale() * tolerance > JgTolFctDspMax ? 1 : 0; }
