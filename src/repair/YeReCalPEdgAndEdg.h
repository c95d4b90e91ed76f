#pragma once
// Recomputing a pre-edge's parameter curve from the 3D geometry so that it
// lies in its surface's parameter domain again, and, for an edge between two
// faces, the edge curve from the two surfaces' intersection.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Answers of ReCalSharedPEdg besides 0 (changed) and 1 (a write failed).
constexpr int kReCalNothing = -1;

// Recomputes the pre-edge {loop, pe}'s parameter curve; *changed 1 when it
// did. A missing or DELETED loop, pre-edge or edge, or a face without
// surface: 0, nothing changed. A degenerate edge's pre-edge gets the straight
// line between its curve's end points clamped into the domain. Otherwise,
// with du, dv the surface's parameter tolerances for t at the middle of its
// domain (else SfParamTol twice): an edge of one pre-edge whose curve lies on
// the surface gets the curve's projection (when it does not cross itself),
// put on the seam side of the old curve (YeFixNewUvCrvOnSeam) and trimmed to
// the old curve's end points (YeHealTrmUVCrvToPnts); an edge of two
// pre-edges goes to ReCalSharedPEdg. A changed pre-edge has its edge_dir and
// loop_dir set again. 1 when writing a curve or a direction fails, or an
// exception is caught.
TARVO_DB_API int YeReCalPEdgAndEdg(JsApplTopTable* tt, int loop, int pe, double t, int* changed);

// The edge of the pre-edge {loop, pe} has two pre-edges in different loops
// (else kReCalNothing): the intersection curve of the two faces' surfaces
// between the edge curve's end points (JkSSi2PtValSlvr, tolerance t) is taken
// when it is one curve whose ends are the edge curve's within t, whose
// parameter curves on both surfaces do not cross themselves and, when the
// edge curve lies on both surfaces (onSurf and ChkCrvOnSurf on the other),
// which is shorter than the edge curve: the pre-edge and the other pre-edge
// get its parameter curves (the other's directions set again) and the edge
// its 3D curve. Otherwise the edge curve's projection onto this surface (min
// du, dv), when it does not cross itself, put on the seam side of the old
// curve, becomes the pre-edge's curve. 0 changed; 1 when a write failed;
// kReCalNothing when nothing was done.
TARVO_DB_API int ReCalSharedPEdg(JsApplTopTable* tt, int loop, int pe, int onSurf, double t, double du, double dv);
