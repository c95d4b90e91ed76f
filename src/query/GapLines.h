#pragma once
// Gap lines of a face's or a loop's boundary: straight (u, v) lines from the
// end of one pre-edge curve to the start of the next where the two do not
// meet, so that crossings falling into such a gap can be found. The boundary
// intersection of the intersection tables and the loop point containment
// both use them, so they stand here, below both.
#include <vector>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The source the gap-line exceptions name.
inline constexpr const char* kGapLineFile = "src/isect_tab/IsectTabGetCCi";

// The gap lines between consecutive pre-edges of all loops of a face. ents
// are count pre-edge curve entities (id the pre-edge, id2 its loop; a later
// one of equal key wins). For each entity whose pre-edge has a next one with
// an entity, the curve's point at its pre-edge's end in loop direction and
// the next curve's point at its pre-edge's start (JkCvEvalRefine, factor
// 100) are joined by a 2D line unless they lie within 1e-9 in u and in v.
// Each line is the entity {curve, the line, srf, no refinement, the pre-edge
// at whose end the gap begins, its loop}; the caller releases each with
// JkGeomEntPurge. Empty for count 0 or less. Throws JK::JkException
// (kGapLineFile 690 and 696 the two evaluations, 702 the line; the typed
// handle's for a pre-edge that cannot be read), with what was made so far
// released.
TARVO_DB_API std::vector<JsGeomEnt> FaceGetVtxEnts(const JsApplTopTable* tt, const JsTol2* tol2, const JsNurbSurf* srf,
                                                   int count, const JsGeomEnt* ents);

// The same over the entities of one loop (the first entity's), each looked
// up by its pre-edge index; from feature version 2110 a line shorter than a
// thousandth of the parametric tolerances at its start in both u and v is
// dropped. Throws JK::JkException (kGapLineFile 754 the loop, 758 and 763
// the current and the next pre-edge, 768 and 773 the evaluations, 779 the
// line, 788 the tolerances; 758 also for an entity whose pre-edge index the
// loop does not have, negative included), with what was made so far released.
TARVO_DB_API std::vector<JsGeomEnt> LoopGetVtxEnts(const JsApplTopTable* tt, const JsTol2* tol2, const JsNurbSurf* srf,
                                                   int count, const JsGeomEnt* ents);
