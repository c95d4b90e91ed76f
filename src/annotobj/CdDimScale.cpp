// The automatic dimension scale and the placement distance of a text.
#include "annotobj/CdDimScale.h"

#include <cmath>
#include <cstdio>

#include "access/CdTarg.h"
#include "annotobj/CdAnnotObjState.h"
#include "dimeval/JsDimAttr.h"
#include "disp/DispPubVars.h"

namespace {

constexpr double kScaleTol = 1e-12;

// The world height the current view shows (the first viewport's while none
// is current).
double ViewSize() {
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  if (!v) return 0.0;
  return (v->curView ? v->curView : &v->vports[0].view)->size;
}

// The scale for a view of size v: steps below 250, a quarter per hundred
// above.
double ScaleOfView(double v) {
  if (v > 250.0) return std::trunc((v - 100.0) * 0.01 + 0.5) * 0.25 + 1.0;
  struct Step {
    double above;
    double scale;
  };
  static constexpr Step kSteps[] = {{150.0, 0.85}, {100.0, 0.7}, {50.0, 0.5},  {10.0, 0.2},
                                    {5.0, 0.05},   {1.0, 0.015}, {0.5, 0.004}, {0.1, 0.0015}};
  for (const Step& s : kSteps)
    if (v > s.above) return s.scale;
  return 0.0005;
}

}  // namespace

double CdDimAutoScale(int mode) {
  const bool target = CdTargIsPart() || CdTargIsProf() || (mode == 1 && CdTargIsSheet());
  if (!JgCdAutoScaleDim || !target) return JgCdDimAttr.scale;
  if (std::fabs(JgCdDimAttr.scale - 1.0) > kScaleTol && mode != 2) return JgCdDimAttr.scale;
  if (mode == 1) JgCdDimAttr.styleId = -1;
  return ScaleOfView(ViewSize());
}

double CdDimPlaceDist(double value) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.1f", value);
  const double chars = JgCdDimAttr.precision - 1 + (n > 0 ? n : 0) + (value > 0.0 ? 1 : 0);
  return CdDimAutoScale(0) * chars * JgCdDimAttr.charHgt;
}
