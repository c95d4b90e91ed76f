#pragma once
// Reading a body into a topology table: the brep's objects walked shape by
// shape, each sent its table step (method 20) in an order that lets every
// reference be resolved, and the object indices those steps leave mapped to
// table positions.
#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"
#include "table/TopTable.h"

// Status of a body whose objects do not hang together (a coedge naming no
// live edge or a loop of another face, a loop no face reaches, a shell chain
// or loop tree that comes back on itself, a face without a surface, a curve
// or vertex that is gone, an object met twice): logged with what was found,
// no table made. An edge without a curve (a degenerate one) is sound.
constexpr int kCdTtFromBrepDamaged = 2;

// Reads the body of brep (class 40) into *tt. modified and dbEntry are the
// conversion context's (JsTtBrepCtx, entity/CdVertexEdge.h): modified
// non-zero gives records MODIFIED without database index records and
// copies of the geometry; a plain conversion gives UN_MODIFIED records,
// each with its database index record {1, entry (-1 for dbEntry 0),
// object}, and geometry read from its object when first asked. dbEntry
// above 0 places points and boxes by that entry of JgTtDb.
//
// The table is built apart and replaces *tt only when whole: shapes, then
// each shape's shells (its chain, then every shell of their trees), the
// geometry of faces, edges and coedges, the vertices, faces, loops,
// coedges (in their loop's group order) and edges; then every object index
// the steps left is mapped to its table position (faces' loops and
// shells, loops' faces and tree links, coedges' edges, next coedges and
// curves, edges' vertices, curves and pre-images, vertices' edges, shells'
// sibling and inner links, shapes' first shells) and each geometry
// record's use count becomes the number of records naming it; during a
// feature-link run its faces' hole and feature references are relinked
// (CdTtFromBrepHoles, whose failure fails the reading). The
// previous contents of *tt are deleted then (JkTopTabDel): when they cannot
// be, its status is answered, *tt keeps what was not freed and the new
// table is dropped.
//
// With entries non-null, *entries receives the conversion's entry list
// (JsTtBrepEnt {class, position, -1, object}: 41 shapes, 42 shells, 43
// faces by their place in their shell, 44 loops, 45 coedges by their place
// in their loop, 46 edges, 47 vertices, 69 geometry), which the caller
// deletes (JkListDel); null on failure.
//
// Statuses: 1 for a brep handle of another class (class error), a null
// table, a failed allocation or a step that fails; kCdTtFromBrepDamaged
// for a damaged body. On any failure *tt is as it was and nothing is left
// allocated; the objects' run-time table positions (their header entry
// and table-index words, never stored) may have been rewritten.
TARVO_DB_API int CdTtFromBrep(JsObjHandle* brep, int modified, int dbEntry, JsApplTopTable* tt, JsListObj** entries);

// Status of CdTtFromObj for an object that leads to no body.
constexpr int kCdTtFromObjNoBody = 3;

// The table of the body an object stands for, the sender of message 78: a
// brep (class 40) is read itself; any other object is sent message 78 with
// a JsCdPartTtMergeTrav record (flag byte 0), so that each part it reaches
// merges its tables (CdTtMerge, not final) and records its brep and its
// bin, and the last body recorded is read. A body of the active bin is read
// plainly (database entry -1); one of another bin is read in that bin, its
// records naming the JgTtDb entry CdTtDbNewId gives the bin (placed as it
// is), the target put back after. The reading is CdTtFromBrep (modified 0,
// no entry list): *tt is replaced only when the reading is whole.
// Statuses: 1 for a null argument, a message 78 that fails, a bin that is
// neither open nor in the object file (no bin made, no entry added) or one
// that cannot be bound; kCdTtFromObjNoBody (logged) when no part
// with a brep answered; a reading's own status (kCdTtFromBrepDamaged among
// them). On failure *tt is as it was.
TARVO_DB_API int CdTtFromObj(JsObjHandle* object, JsApplTopTable* tt);
