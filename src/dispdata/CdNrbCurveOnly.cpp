// The curve of a profile-curve entry's source object.
#include "dispdata/CdNrbCurveOnly.h"

#include "access/CdNrb.h"
#include "access/CdTargSet.h"
#include "common/DbMsg.h"
#include "geom/GeomRecords.h"

namespace {
constexpr int kKindCurve = 1;
}  // namespace

int CdNrbGetCurveOnly(void* entry, int word, int selector) {
  (void)word;
  if (!entry) return DbErrLog(kDbErrNullArg, "CdNrbGetCurveOnly");
  try {
    auto* e = static_cast<JsCdCrvEntry*>(entry);
    // No source is not an error: the entry keeps the curve it has.
    if (e->srcIdx < 0) return 0;
    // The source index counts in the target's bin, so the target must be active before the fetch.
    if (const int st = CdTargActivate(); st != 0) return st;
    JsObjHandle h{e->srcIdx, nullptr, 0};
    JsGeomEnt g{};
    if (const int st = CdNrbGet(&h, 0, 0, selector, &g); st != 0) return st;
    if (g.kind == kKindCurve && g.crv) {
      // The fetched curve now belongs to the entry. g is not freed on this path, as that would
      // take the curve away again.
      e->crv = g.crv;
      return 0;
    }
    CdNrbFree(nullptr, &g);
    return 1;
  } catch (...) {
    return DbErrCaught("CdNrbGetCurveOnly");
  }
}
