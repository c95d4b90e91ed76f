// The debug display of a curve: a one-line description on the core's print
// channel, for tracing where no viewer is attached.
#include "geom/GeomCrvShow.h"

#include "core/JkStr.h"
#include "geom/GeomFail.h"
#include "geom/GeomValid.h"
#include "geom/NurbsCore.h"

using namespace geomk;

int CrvDisplay(const JsNurbCurv* crv, int colour) {
  return Op("CrvDisplay", kNoResults).run([&](const Op& op) -> int {
    if (int f = GeomCheckCrv(crv, op)) return f;
    const JsPoint a = nrb::CrvAt(crv, crv->kv.t0), b = nrb::CrvAt(crv, crv->kv.t1);
    JkPrintf("CrvDisplay colour %d: kind %d deg %d ncp %d <%g %g %g> -> <%g %g %g>\n", colour, crv->kind,
             crv->kv.degree, crv->ncp, a.x, a.y, a.z, b.x, b.y, b.z);
    return 0;
  });
}
