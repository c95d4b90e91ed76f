// The release of the curves of a gathering's records.
#include "curve/CdCrvRec.h"

#include "geom/GeomCopy.h"

int CdCrvRecFreeCurves(JsCdCrvRec* recs, int count) {
  for (int i = 0; recs && i < count; ++i) JkCrvFree(&recs[i].curve);
  return 0;
}
