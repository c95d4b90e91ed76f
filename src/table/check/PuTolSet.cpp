// The check tolerance setter.
#include "table/check/PuTolSet.h"

#include <cmath>

#include "geom/GeomTol.h"
#include "table/check/PuErr.h"

namespace {

void SetTol(double value, double* global) {
  // The explicit NaN test is needed: NaN < 0.0 is false, so NaN would otherwise reach the next
  // line and store JgTolPoint.
  if (std::isnan(value) || value < 0.0) return;
  *global = value > 0.0 ? value : JgTolPoint;
}

}  // namespace

int PuTolSet(double cvSame, double cvMin, int cvSample, double gap) {
  SetTol(cvSame, &JgChkTolCvSame);
  SetTol(cvMin, &JgChkTolCvMin);
  SetTol(gap, &JgChkTolGap);
  if (cvSample > 0)
    JgChkCvSample = cvSample;
  else if (cvSample == 0)
    JgChkCvSample = 15;
  if (JgChkCvSample < 2) JgChkCvSample = 2;
  // The tolerances start at -1.0, so a first call with negative arguments would otherwise leave
  // them negative.
  if (JgChkTolCvSame < 0.0) JgChkTolCvSame = JgTolPoint;
  if (JgChkTolCvMin < 0.0) JgChkTolCvMin = JgTolPoint;
  if (JgChkTolGap < 0.0) JgChkTolGap = JgTolPoint;
  return 0;
}
