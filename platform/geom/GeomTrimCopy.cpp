// The trimming loops of one surface copied onto another: a full copy of
// the source is made and its tree exchanged for the target's old one.
#include "geom/GeomTrimCopy.h"

#include <utility>

#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"

using namespace geomk;

int JkSrfCpyTrmLps(const JsNurbSurf* from, JsNurbSurf* to) {
  return Op("JkSrfCpyTrmLps", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(from, to)) return 1;
    JsNurbSurf* copy = JkSrfCpy(from);
    if (!copy) return op.fail(kGeomNoMem, "copy of the source");
    std::swap(copy->ntrim, to->ntrim);
    std::swap(copy->trim, to->trim);
    JkSrfFree(&copy);  // with the target's old tree
    return 0;
  });
}
