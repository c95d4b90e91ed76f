#pragma once
// Writing a topology table back into its document objects, and its steps:
// the name-tag context, the table's database entries and the removal of the
// shell objects the table no longer uses.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmGrp.h"
#include "om/OmTypes.h"
#include "table/TopTable.h"

struct JsTtBrepCtx;

// A name-tag record: a name, eight words, a double and two words.
struct JsTtNameTag {
  char name[256];
  int32_t words[8];
  double value;
  int32_t words2[2];
};
static_assert(sizeof(JsTtNameTag) == 304, "a name-tag record is 304 bytes");

// Zeroes every field of rec; answers rec.
TARVO_DB_API JsTtNameTag* CdTtBrepCtxInit(JsTtNameTag* rec);
// Stores {name (cut to 255 characters), the 26 words} at position index of
// JgTtDb. 1 when the list is missing or of another element size or the
// store fails (nothing stored), else 0.
TARVO_DB_API int CdTtDbItemSet(int index, const char* name, const int32_t data[26]);
// For each database index number of the int32 list numbers whose record
// has use count 0 and an object above 0: the object is deleted (method 22;
// an inactive or backup object is left) and the record's object becomes -1.
// With collect, the shell objects (class 42) among them are first counted
// (CdShellHasAt), added to objects and their label blocks (CdShellLblMk with
// flag 0; null for a shell without a label) to labels. All between the two backup updates of
// the active part. A number no record has: error 63 with the number and 1;
// on any failure the collected labels are released (labels emptied).
TARVO_DB_API int CdTtToBrepShells(JsApplTopTable* tt, JsListObj* numbers, int collect, JsOmList* objects,
                                  JsOmPtrList* labels);
// The shell names a table carries to its objects: for each shell that is not
// DELETED and carries an attribute of owner 22 with a name (a blob
// attribute, not blank), the name is made valid and becomes the name
// attribute of the shell's object in place of its attribute 127. Then every
// attribute of owner 22 is removed from every shell. Nothing for a table
// without a shell list; a step that fails is skipped.
TARVO_DB_API void CdTtLblAttrDelAll(JsApplTopTable* tt);
// Carries the attribute objects (class 103) of each split record's source
// object onto the objects of its pieces that have one: 0, or 1 when a face
// of a record cannot be read, a list step fails or a copy fails.
TARVO_DB_API int CdTtToBrepIdMap(JsApplTopTable* tt);
// The object the conversion context records for table edge edgeIdx:
// *object := its index, -1 for an index below 0 or an edge the context
// gave no object. 0, or 1 with error 63 (the index) when the context's
// entries cannot be read (a null context or entry list among them).
TARVO_DB_API int CdTtBrepEntIdGet(JsTtBrepCtx* ctx, int edgeIdx, int* object);

// Asks the edges of the brep that conversion[0] names to make the labels
// they lack: message 47 with no arguments to the brep's edge group
// (CdBrepMsgGrp, which refuses a non-brep with 1). 1 for a null record;
// else the delivery's status (edges labelled before a failure keep theirs).
TARVO_DB_API int CdTtToBrepMsg(const int32_t* conversion);
// Brings the boxes of shell's tree in line after the shell tree was placed
// by placement: nothing for the identity; a pure translation (the three
// axes the unit ones) moves every box by it (JkShlTreeXlate); any other
// placement has the boxes made again from the geometry (JkShlSetBndBox2).
// 1 for a null argument; else the status of the box step.
TARVO_DB_API int CdTtXformShell(JsApplTopTable* tt, int shell, const JsMat3* placement);

// Status of CdTtToBrep called while a conversion runs (JgTtToBrep set, as
// the conversion holds it; from a handler or service it calls): logged,
// nothing done.
constexpr int kCdTtToBrepBusy = 2;

// Writes the table back into the objects of brep (class 40), so that the
// objects match the table. While JgCdPtnIndex is negative the table first
// passes the fatal-error check (JkTopTabFatalErrChk with JgCdFixFatalTtErr,
// level 0, or -1 when JgDbCorruptionCheck is set and no QA test runs, and
// JgQaReportTtErr); its non-zero status is answered, the document as it
// was (repairs the check made to the table stay).
//
// Each live entity's object is the one its database index record names in
// the current document's own bin (of the entity's class; any class for
// geometry), else a new one: shapes (CdShapeNewForBrep), shells
// (CdShellCreate, in the brep), faces (CdFaceCreateDisp, in their shell),
// loops (CdLoopCreate), coedges (CdPedgeCreate, at the end of their loop's
// group, their loop set), edges (CdEdgeCreate), vertices
// (CdVertexEdgeObjAdd) and, for a geometry record that owns its geometry
// and has no object or changed, a surface or curve object (CdNsurfCreate,
// CdNcurvCreate); all but faces and coedges join the brep's groups. Then
// only the entities that are new or not UN_MODIFIED are written
// (CdVertexEdgeSet, CdPedgeSetFromTt, CdEdgeSetFromTt, CdLoopSetFromTt,
// CdFaceFromTtFace); a shell's box, layer and display byte are written when
// it changed, its chain and tree links (the shape's top-level chain, the
// nested shells' outer, first-inner and sibling words) and each shape's
// first shell whenever they differ; a shell whose layer or display changed
// is sent message 70 (the shell traversal) so that its faces and their
// edges take them. The objects of DELETED entities are deleted (message 22,
// or the manager's net deletion for a class without a delete handler, the
// shape; coedges, loops, faces, edges and vertices, then shells through
// CdTtToBrepShells, their index records left with count 0 and no object,
// then shapes).
// The new objects' index records are appended and the attribute objects of
// split faces carried to their pieces (CdTtToBrepIdMap), and the edges
// without a label make theirs (CdTtToBrepMsg). Then the edges
// whose labels are to be made again are marked (CdTtToBrepEdgRelabel) and
// the shells' names given to their objects (CdTtLblAttrDelAll, which takes
// the owner-22 attributes off the table's shells). The objects of the other
// entities are not touched.
//
// On success the table is in step: each new object gets its database index
// record {1, -1, object}, every live record becomes UN_MODIFIED (faces with
// their geometry flag cleared), a deleted record's index record names no
// object (-1), and the face cross-reference block starts afresh (its new
// lists made before anything is written, the old ones freed at the end). The document's changes are recorded for undo
// while the call runs (its undo switch on, then put back) and stay in its undo log.
//
// Statuses: 1 for a null argument, a brep handle of another class, a table
// record that cannot be read, or a step that fails (a service a face or
// edge write needs and lacks among them); kCdTtToBrepBusy. On any failure
// after the check the document is rolled back to where it was (OmXnUndoTo)
// and the table is as it was (its index records put back; the relabel
// marks and shell names come only after the last step that can fail).
TARVO_DB_API int CdTtToBrep(JsApplTopTable* tt, JsObjHandle* brep);
