// One level of detail of a plain triangle mesh, through the point-index mesh
// and the decimation that builds a pin block's levels.
#include "block/CdPinMeshLod.h"

#include <new>

#include "block/PinLodBuild.h"
#include "block/YePin.h"
#include "common/DbMsg.h"
#include "pin/PinManipulationVisitor.h"

namespace PinLod = Halvern::Tarvo::Db::PinLod;

int CdPinMeshLod(const double* pts, int nPts, const int32_t* tris, int nTris, int keep, JsStlFacetSet* out) {
  const char* op = "CdPinMeshLod";
  try {
    if (!pts || !tris || !out) return DbErrLog(kDbErrNullArg, op);
    if (nPts < 1 || nTris < 1 || keep < 1) return DbErrLog(kDbErrBadArg, op);
    for (int k = 0; k < 3 * nTris; ++k)
      if (tris[k] < 0 || tris[k] >= nPts) return DbErrLog(kDbErrBadArg, "CdPinMeshLod: a corner outside the points");
    JK::PIN pin;
    pin.Nodes().reserve(static_cast<size_t>(nPts));
    for (int i = 0; i < nPts; ++i) pin.Nodes().push_back({pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]});
    JK::EdgesMap map;
    for (int t = 0; t < nTris; ++t) pin.AddFace(tris[3 * t], tris[3 * t + 1], tris[3 * t + 2], map, true);
    JK::TPinManipulationVisitor visitor;
    PinLod::Decimator dec(pin, visitor);
    dec.Prepare();
    // Each step asks for about the triangles still too many (a collapse
    // takes two inside the mesh, one on its border).
    for (int live = dec.LiveTriangles(); live > keep; live = dec.LiveTriangles())
      if (dec.Step(static_cast<double>(live - keep) / live) == 0) break;
    JsStlFacetSet made{};
    if (pin.ToStl(&made) != 0) return DbErrLog(kDbErrNoMemory, op);
    out->count = made.count;
    out->facets = made.facets;
    return 0;
  } catch (const std::bad_alloc&) {
    return DbErrLog(kDbErrNoMemory, op);
  } catch (...) {
    return DbErrCaught(op);
  }
}
