#pragma once
// The refined pre-edges of a loop or a face: geometry entities over the
// pre-edges' 2D curves, each with the refinement that lets the geometry layer
// evaluate it against its edge or partner pre-edge; and the test of a slit,
// an edge along which a loop runs out and straight back.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// One entity per live pre-edge of the loop, in list order, on srf (the
// caller's, not owned by the entities): with refine from JkPEdgMkRefine,
// else the pre-edge's 2D curve alone; a refinement gets its useRefined word
// set. Without keepSlits the two pre-edges of a slit are left out (*count
// counts the entities filled; the array keeps its full length). *count 0 and
// *ents null when the loop has no live pre-edge. The caller releases each
// filled entity with JkGeomEntPurge and the array with JkMemFree. When the
// loop cannot be read its status is returned (1), so that an unreadable loop
// is never taken for an empty one; on any failure the caller owns nothing.
TARVO_DB_API int JkLoopGetRefinedPreEdges(JsApplTopTable* tt, int loop, JsNurbSurf* srf, int refine, int keepSlits,
                                          int* count, JsGeomEnt** ents);
// The face's pre-edges as {loop, pre-edge} pairs (every loop of the face's
// loop tree, live pre-edges in list order) and one refined entity per pair.
// A face without pre-edges answers 0 with *count 0 and leaves *ents alone.
// On failure nothing is left to the caller: *count 0, *pairs and *ents null.
TARVO_DB_API int JkFaceGetRefinedPreEdges(JsApplTopTable* tt, const JsXRef2* face, JsNurbSurf* srf, int* count,
                                          JsXRef2** pairs, JsGeomEnt** ents);
// The model-space curves of the loop's edges at a vertex, for the test of a
// point against the boundary near that vertex: for each edge of the vertex
// that the loop uses (degenerate edges left out), one entity per end of the
// edge at the vertex, on the loop's last use of the edge; an edge the loop
// uses twice (a seam or a slit) takes the use with a curve end within 0.01 of
// pt in u and v, or is left out. params[i] is the edge parameter at the
// vertex, flags[i] 1 when the use runs with the loop along the edge (edge_dir
// x loop_dir 1), else 0, and from feature version 1800 2 when both ends of
// the two uses matched. Each entity is the edge's refinement description
// (JkEdgeMkRefine) whose pre-edge and loop fields then name the use. edgeCurves
// (the intersection code's curve records) is not built: given, it answers 1.
// The caller releases each entity with JkGeomEntPurge and JkMemFree, then the
// three arrays with JkMemFree; on failure nothing is left to it.
TARVO_DB_API int JkLoopRefinePreEdgs(JsApplTopTable* tt, int vertex, int loop, const JsPoint2* pt,
                                     const void* edgeCurves, int* count, double** params, JsGeomEnt*** ents,
                                     int** flags);
// True when the pre-edge {loop, pre-edge} runs along a standard edge that
// another pre-edge of the same loop runs back along next to it.
TARVO_DB_API bool JkLoopPEdgIsSlit(JsApplTopTable* tt, const JsXRef2* pair);
