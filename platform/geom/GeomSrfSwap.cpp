// The exchange of two surface records with everything they own, for putting
// a surface back from its backup.
#include "geom/GeomSrfSwap.h"

#include <utility>

#include "geom/GeomKern.h"

using namespace geomk;

int JkSrfSwap(JsNurbSurf* a, JsNurbSurf* b) {
  return Op("JkSrfSwap", kNoResults).run([&](const Op& op) -> int {
    if (!a || !b) return fail(kGeomNull, op);
    if (a != b) std::swap(*a, *b);
    return 0;
  });
}
