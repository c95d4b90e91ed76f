#pragma once
// The brep container (class 40): the record that gathers the topology
// objects of one body of a part in six object groups and hands out the
// running numbers of its shells, faces and edges; its creation, its revise
// handler and its registrar. The other operations are in CdBrepOps.h.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdBrepClass = kCdClsBrep;
constexpr int kCdBrepRevision = 2;
constexpr int kCdBrepSizeRev0 = 32;  // revision 0: the six groups and the label words
constexpr int kCdBrepSizeRev1 = 44;  // revision 1: and the three running numbers

// The record (revision 2, 56 bytes), stored as it stands.
struct JsCdBrep {
  int32_t shapeGrp;     // object group of the shape objects (class 41); -1 when none
  int32_t shellGrp;     // object group of the shell objects (class 42); -1 when none
  int32_t loopGrp;      // object group of the loop objects (class 44); -1 when none
  int32_t edgeGrp;      // object group of the edge objects (class 46); -1 when none
  int32_t vertexGrp;    // object group of the vertex objects (class 47); -1 when none
  int32_t otherGrp;     // object group of every other member (curves, surfaces, ...); -1 when none
  int32_t lblGen;       // generation (or feature) under which the shell labels were last made; -1 initially
  int32_t lblCounter;   // running count of shell-label batches within that generation; 1 initially
  int32_t nextShellId;  // next free shell id; 1 initially
  int32_t nextFaceNum;  // next face number; 1 initially
  int32_t nextEdgeNum;  // next edge number; 1 initially
  int32_t parent;       // the part (89), feature (48) or part entity (72) that owns the brep; -1 when none
  int32_t reserved[2];  // 0
};
static_assert(sizeof(JsCdBrep) == 56, "a brep record is 56 bytes");
static_assert(offsetof(JsCdBrep, lblGen) == 24 && offsetof(JsCdBrep, nextShellId) == 32 &&
                  offsetof(JsCdBrep, parent) == 44 && offsetof(JsCdBrep, reserved) == 48,
              "brep fields at their places");

// The number of object groups, in record order (shape group first).
constexpr int kCdBrepGroups = 6;
// The group words of a record, shape group first.
inline int32_t* CdBrepGroupWords(JsCdBrep* r) { return &r->shapeGrp; }

// Object variables (method 27) of a brep and of its members.
constexpr int kCdBrepVarShapeGrp = 57;    // brep: the shape group; vertex: its shape
constexpr int kCdBrepVarEdgeGrp = 58;     // brep: the edge group
constexpr int kCdBrepVarBrep = 59;        // part, shell, edge, face: the brep
constexpr int kCdBrepVarShellId = 176;    // brep: the next shell id; shell: its id
constexpr int kCdBrepVarModCount = 231;   // brep (read only), part: the part's modification count
constexpr int kCdBrepVarNextShell = 347;  // shell: the next shell of its shape's chain, -1 at the end
constexpr int kCdBrepVarUseCount = 369;   // a shell's entity: its use count

// Database alerts of the brep operations.
constexpr int kDbErrBrepMemberClass = 145;   // an object of a class a brep does not hold (class, index)
constexpr int kDbErrBrepNoOuterShell = 716;  // a shell chain cannot be rebuilt: no outer shell
// A bad parent (class, index) is kDbErrBadStoredIdx (feature/CdFixIdx.h).

// CdBrepCreate2 with parent -1.
TARVO_DB_API int CdBrepCreate(int* index);
// Adds a brep object with the initial record (six groups -1, label
// generation -1, counter, next shell id, next face and edge numbers 1, the
// parent given, reserved words 0) to the active bin; *index the new brep.
// 1 when the add fails (*index -1, nothing made), 1 (logged) for a null
// output or no active document.
TARVO_DB_API int CdBrepCreate2(int parent, int* index);

// Upgrades a stored record of revision 0 (32 bytes: eight words kept, next
// shell id, face and edge numbers 1, parent -1) or 1 (44 bytes: eleven
// words kept, parent -1) to revision 2; reserved words 0, marked changed.
// 1 when the new record cannot be made (the stored one kept); 1 (logged) for
// a record shorter than its revision's size.
TARVO_DB_API int CdBrepRevise(intptr_t unused, JsOmObj* head);

// The registrar: revision 2 of 56 bytes with CdBrepRevise, stored as it
// stands (no reader or writer of its own), and the message handlers.
TARVO_DB_API void CdBrepClassSetup();
