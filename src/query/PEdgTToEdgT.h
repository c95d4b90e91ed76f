#pragma once
// A pre-edge's parameter mapped onto its edge's 3D curve.
#include "DbApi.h"
#include "table/TopTable.h"

// *out the parameter of the edge's 3D curve at which the pre-edge {loop,
// preEdge} stands at its own parameter t. From feature version 2000 a
// degenerate edge answers t itself. The first estimate maps the pre-edge's
// interval linearly onto the curve's (reversed for a pre-edge running
// against its edge); it is the answer when both curves are straight (a line
// or of degree 1, with the weights of their first two control points equal
// within 1e-12 when rational) and the face's surface is a plane. Otherwise
// the point of the pre-edge on its surface at t is projected onto the 3D
// curve (cut to its interval first from 1910) from the estimate, and taken
// from the nearest point of the whole curve when the projection fails or
// lands farther than TolPointBasic and the edge's tolerance. The answer is
// clamped into the edge's interval. 0; 1 (logged) for a null table or
// output; otherwise the status of the record, curve or evaluation that fails
// (*out is then t). The table's topology is not changed; what its queries
// keep may be: a pre-edge whose edge_dir is not yet known gets it worked out
// first (JkPEdgGetEdgDir), and a projection that lands far away asks for the
// edge's tolerance (JkEdgGetTol, which keeps the gap it measures).
TARVO_DB_API int JkPEdgTToEdgT(JsApplTopTable* tt, int preEdge, int loop, double t, double* out);
