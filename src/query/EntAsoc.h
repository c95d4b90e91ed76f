#pragma once
// The entities of one kind below an entity of a topology table: the faces of
// a shell, the edges of a face, the vertices of a shape, ... collected by one
// walk down shapes, shells, faces, loops, pre-edges, edges and vertices, with
// an optional traversal filter.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

struct JsTtfFilter;

// JkTopTabGetAsoc2 without a filter.
TARVO_DB_API int JkTopTabGetAsoc(JsApplTopTable* tt, int fromKind, const JsXRef2* ref, int toKind, JsListObj* list);
// Appends to list the entities of kind toKind at or below the entity ref of
// kind fromKind (JK_TT_SHAPE .. JK_TT_VERTEX, not JK_TT_REGION): a face is
// {shell, face}, a pre-edge {loop, pre-edge}, the others {first field carried
// along, index}. A list of element size 8 takes references; one of size 4
// takes the indices of edges and vertices; a keyed list (kind 0) takes edges
// and vertices under their own index (a vertex field of -1 is left out
// there). The shells or loops of one chain come out last first, each after
// what is nested in it; faces and pre-edges in list order. Without a filter,
// DELETED shells, faces, loops, pre-edges and edges are skipped with what
// lies below them (a DELETED shape too); a face without a loop has no loops. 0 (also when nothing
// is found), 1 for an unrecognised fromKind or a cyclic chain, else the
// first failing status of a fetch or list operation; results already added
// stay. filter and list may be null (no list: the walk runs without output).
// A filter's record tests (JkTtfTest*) skip an entity with what lies below
// it, and a test's non-zero answer ends the walk with that status; its steps
// (JkTtfGet*) choose the next and the inner shells and loops. The filter's
// nesting depths are put back after each inner step, so that a chain's
// members are walked at the depth the chain was reached at.
TARVO_DB_API int JkTopTabGetAsoc2(JsApplTopTable* tt, int fromKind, const JsXRef2* ref, int toKind, JsTtfFilter* filter,
                                  JsListObj* list);
// One step of the walk for a child held in a parent's list: kind 3 a face of
// the shell record parent (ref {shell, face}), kind 5 a pre-edge of the loop
// record parent (ref {loop, pre-edge}); any other kind 1. A child the filter
// skips gives 0. The child itself is a result (list of element size 8, else
// a size error) when toKind equals kind.
TARVO_DB_API int JkTopTabGetAsocTest(JsApplTopTable* tt, int kind, void* parent, const JsXRef2* ref, int toKind,
                                     JsTtfFilter* filter, JsListObj* list);
