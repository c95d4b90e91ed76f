#pragma once
// Pre-edge curves that leave the parameter domain of their face's surface,
// rebuilt inside it: resampled, clamped a little inside the domain and
// refitted (a line for one or two samples), then simplified when that keeps
// them inside.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// The answer of JkHealLpOutOfBound in check mode.
constexpr int kHealOutOfBoundMet = -1;

// Rebuilds every pre-edge curve of loop |loop| that leaves the domain (in
// list order), each first recalculated with its edge (YeReCalPEdgAndEdg at
// tol, a 3D tolerance); the index of each rebuilt pre-edge is appended to
// healed (a core list of int32, may be null). A negative loop asks whether
// one leaves: kHealOutOfBoundMet at the first such pre-edge, after its
// recalculation. 0 (also for a loop that cannot be read, is DELETED or
// whose face has no surface); 1 when a recalculation, a curve replacement,
// a direction update or the append fails (what was rebuilt before stays). A
// pre-edge whose curve cannot be read, whose span is below 1e-9 or for
// which a geometric step fails keeps its curve.
TARVO_DB_API int JkHealLpOutOfBound(JsApplTopTable* tt, int loop, double tol, JsListObj* healed);
// The same for the one pre-edge (no recalculation): *healed 1 when its curve
// was replaced (0 first). 1 when the replacement or a direction update
// fails (or for a null output), else 0.
TARVO_DB_API int JkHealPEOutOfBound(JsApplTopTable* tt, int loop, int preEdge, double tol, int* healed);
