#pragma once
// The operations on face objects (class 43): the inquiries other subsystems
// and the host make of a face (its shell, loops, edges, box, surfaces and
// display state), the isolines, the hole feature, and the exchange with
// topology-table faces (writing, updating, transforming, feature and edge
// representations).
#include <cstdint>
#include <memory>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

struct JsApplTopTable;
struct JsFace;
struct JsObjGenAt;
struct JsTtBrepCtx;
struct JsXRef2;

// ---- Topology neighbours. Each answers 0, or 1 on failure with its
// outputs -1 (or empty).

// The shell (idx_shell) of face index; the class check is silent.
TARVO_DB_API int CdFaceInqShell(int index, int* shell);
// The shell of face index, or -1.
TARVO_DB_API int CdFaceInqShell2(int index);
// The first loop (idx_first_loop) of face index (class error reported).
TARVO_DB_API int CdFaceInqLoop(int index, int* loop);
// 1 when the face's shell has exactly one face (triple {shell, 0, 0}), else
// 0 (triple {-1, 0, 0}); 1 too for a handle that is not a face.
TARVO_DB_API int CdFaceSingle(JsObjHandle* h, int triple[3]);
// Every loop of the face in depth-first order from its first loop (a loop,
// the loops inside it, then its next loop): *count and a JkMemAlloc array
// the caller frees (null when none). A tree whose links come back to a loop
// it holds already, or name no loop: 1, *count 0 and no array.
TARVO_DB_API int CdFaceGetLoops(int index, int* count, int** loops);
// 1, then the loop tree count of the first loop up to the stop loop mode
// (CdLoopTreeCount).
TARVO_DB_API int CdFaceLoopNum(int index, int mode, int* count);
// The edges of every coedge of the face's loops (the first loop, its inner
// and next loops), appended to list.
TARVO_DB_API int CdFaceEdges(int index, JsOmList* list);
// Mode 2: CdFaceEdges; mode 1: the edges of the first loop only; any other
// mode: the edges of the first loop's inner loop and of the loops after it.
TARVO_DB_API int CdFaceEdges2(int index, int mode, JsOmList* list);
// 1 when the face's first loop has no inner and no next loop, else 0 (also
// when a look-up fails).
TARVO_DB_API int CdFaceOneLoop(int index);
// Passes msg to the edges of the first loop's tree (CdLoopMsgEdges); 0 for
// a handle that is not a face.
TARVO_DB_API int CdFaceMsgEdges(JsObjHandle* h, JsObjMsg* msg);

// ---- Geometry.

// The face's box.
TARVO_DB_API int CdFaceBox(int index, double box[6]);
// The primitive kinds of a surface object's type byte: plane 0, cylinder 1,
// cone 2, sphere 4, torus 12, and the surfaces of revolution and extrusion
// kinds 13, 17, 18, 22 and 25.
constexpr int kCdFacePrimKinds[] = {0, 1, 2, 4, 12, 13, 17, 18, 22, 25};
// 1 when the face's surface is of a primitive kind, else 0.
TARVO_DB_API int CdFaceIsPrim(int index);
// The face's surface as a new NURBS surface record (*surface; the caller
// frees it with JkSrfFree). binName (or null) makes that bin the target for
// the call. The record's orientation word is 1 unless face_dir is -1. With
// loopMode 1 the loops become its trim boundary (the first loop and its
// next loops), with 2 nested (their inner loops too). 1 when the surface
// object is no NURBS surface (class 49) and on any failure: *surface null,
// what was made freed.
TARVO_DB_API int CdFaceInqNrb(const char* binName, int index, int loopMode, JsNurbSurf** surface);
// The part of the surface the first loop's (u, v) box covers, as a new
// surface record. Non-zero on failure, *surface null.
TARVO_DB_API int CdFaceInqTiteNrb(int index, JsNurbSurf** surface);
// The trimmed surface of the face: the surface fetched with its limits set
// to the first loop's box (JgNsurfUseLim on for the call and restored on
// every path) and its loops as the trim boundary. 1 on failure (*surface
// null).
TARVO_DB_API int CdFaceInqTrmNrb(int index, JsNurbSurf** surface);
// The same as an owning pointer; throws JK::JkException naming the source
// "src\class\YeDbFace" for a handle that is not a face, a first loop
// without a box, or a surface that cannot be made.
struct CdFaceSrfFree {
  TARVO_DB_API void operator()(JsNurbSurf* s) const;
};
using CdFaceSrfPtr = std::unique_ptr<JsNurbSurf, CdFaceSrfFree>;
TARVO_DB_API CdFaceSrfPtr CdFaceInqTrmNrb(int index);
// geom_mod; 0 for a handle that is not a face.
TARVO_DB_API int CdFaceGeomMod(JsObjHandle* h);

// ---- Display state.

// layer, mode, colour and the surface attribute (49 bytes); any may be null.
TARVO_DB_API int CdFaceGetDisp(JsObjHandle* h, uint8_t* layer, uint8_t* mode, uint8_t* colour, JsSurfAt* at);
// 1 when the face is blanked for good: mode 253, or blanked (negative) in a
// shell whose mode is 253. 0 otherwise and for a handle that is not a face.
// A failure reads as no: the answer is fixed as yes/no.
TARVO_DB_API int CdFaceIsPermaBlanked(JsObjHandle* h);
// The display object (idx_disp).
TARVO_DB_API int CdFaceIdxDsp(int index, int* disp);
// Traversal callback (method 11, word 1 a JsObjGenAt): for a face that does
// not keep its own surface attribute (lock_flags bit 0 clear) fills the
// colour, the surface attribute and the colour byte with their flags and
// answers -1 (found); 0 for anything else.
TARVO_DB_API int CdFaceGetAttrCb(JsObjHandle* h, JsObjMsg* msg);
// Isolines: a u count of 0 or more sets iso_u and switches them on, the v
// count likewise; both negative switch them off. The display object is
// zeroed and JgCdFaceIsoChanged set. 1 for a handle that is not a face or a
// failed mark.
TARVO_DB_API int CdFaceNumIso(JsObjHandle* h, int uCount, int vCount);
// Set whenever a face's isolines change (the application clears it).
extern TARVO_DB_API int JgCdFaceIsoChanged;
// A face whose transparency byte (surf_at byte 35) is above 0 marks its
// shell transparent (the shell's transform, mode 1); else 0.
TARVO_DB_API int CdFaceTransShell(JsObjHandle* h);
// The hole feature that made the face: from the hole-face attribute when it
// names one, else (documents whose part variable 131 is below 6) by the
// face's label; -1 when none. 1 when the face or its label cannot be read.
TARVO_DB_API int CdFaceInqHoleFtr(int index, int* feature);

// ---- Topology tables.

// What a face's message 20 takes besides the conversion context (word 1):
// word 2 points to it.
struct JsCdFaceTtReq {
  int32_t genericAttrs;  // non-zero: the face's generic attribute goes onto the table face
  int32_t shell;         // the table shell whose face list receives the face
};
// Error of a list entry (a transform or shell) that cannot be read.
constexpr int kDbErrFaceListEntry = 63;
// Error of a table face without a label while the QA harness runs.
constexpr int kDbErrFaceNoLabel = 690;

// Updates the face object from the table face it was written to (faceIdx
// its place in its shell's face list, brep the brep container), the face
// locked for the call: the objects the conversion made for the table
// face's surface, first loop and shell (through the context's entries), a
// new face number from the brep for a face new to it, box and sphere,
// tolerance, sense, side, texture map, the colour the application gives a
// shell's texture map (function 227) for a face without one, else the
// attribute bytes one way or the other, the isolines of its surface, the surface attributes of the table
// face's ring (its number of owner 31 an id of kind 7 on a shell without an
// entity attribute), the feature word (a negative one names the feature by its
// absolute value; a non-zero one goes to ref_224 as its absolute value and
// is cleared), the shell's layer and mode, and the label (the face's own
// goes into a table face without one). Everything the record takes is
// gathered before it is written: a failure (a missing service, entries that
// cannot be read, a table face without a label while the QA harness runs:
// error 690, an allocation) leaves the record as it was, but for the
// display-data steps, which run once the look-ups have passed (the strip
// model's per-vertex record and strips, and for a changed geometry the
// zeroed data and the brep's vertex buffers); the surface attributes and
// the label may have been taken already. Only the shell's transparency
// comes after the record is written: its failure leaves it written. 1 on
// any failure.
TARVO_DB_API int CdFaceFromTtFace(JsObjHandle* h, JsTtBrepCtx* ctx, JsFace* face, int faceIdx, int brep);
// Sets a generic attribute record (method 35's) on a table face: a valid
// surface block and the byte after it give the face's attribute bytes
// (those after the block's name) and set its attribute flag; a record without one changes nothing.
// 0; 1 (logged) for a null face or record.
TARVO_DB_API int TtFaceSetAttrib(JsFace* face, const JsObjGenAt* at);
// Sets idx_shell (marking the face when it differs) and tt_face_idx
// (without marking). 0 for a handle that is not a face.
TARVO_DB_API int CdFaceSetShellRef(int index, int shell, int faceIdx);
// Method 20 (word 1 the conversion context, word 2 a JsCdFaceTtReq):
// appends the face's table face to the face list of the request's shell:
// the box, tolerance, loop and shell objects (the conversion maps them),
// the surface's table geometry (the position its own message 20 left in
// its header), sense, side, blend type, the attribute bytes (flag 1), the
// feature, the texture map, the label copy, the surface attributes 16 (owner
// 7), 3 to 15 (owner 16) and 17 (owner 11) with their kind as type, the
// entity attribute attached to the face's shell as a number of owner 31
// holding its index, and with genericAttrs the generic attribute. A context entry above 0 places the
// box by its document's matrix; a modified context gives no database entry
// (db_idx -1, the record MODIFIED with its geometry flag), a plain one the
// entry {1, entry or -1, face}. The face keeps the position (tt_face_idx
// and the header's entry word) and tmp_232 becomes 0. Error 63 for a shell
// or a document entry that cannot be read; 1 on any failure, the table as
// it was (the database entry taken back, the record's label and attributes
// freed).

// Sets the face's feature: with replace, its inheritance becomes the
// feature; otherwise the feature is set through the object layer and, when
// the face refers into the current table, that table face's idx_ftr too.
// ref_224 (variable 177) takes value either way.
TARVO_DB_API int CdFaceSetFtr(JsObjHandle* h, int feature, int value, int replace);
// Every face of the brep whose idx_ftr names an inactive object gets -1
// (automatic backup off for the call). 0.
TARVO_DB_API int CdBrepFixFtrIdx(int brep);
// The edge representations of the face {shell, face} of tt: every edge of
// every pre-edge of its first loop and of the chain of loops from that
// loop's inner loop along their next links; the first failure stops.
TARVO_DB_API int CdFaceAddEdgRep(JsApplTopTable* tt, const JsXRef2* face, int optionA, int optionB);
// The pairs {loop, edge} of the face's edges, appended to list: with second
// -1 every edge of a coedge of the face; with second the face itself the
// edges it uses more than once (seams); otherwise the edges it shares with
// face second. One pair: the edge label maker names the edge; several: each
// with its loop and coedge, in the loop's coedge order.
TARVO_DB_API int CdFaceEdgesBetween(int face, JsOmList* list, int second);
// The converter's check of a face against its table face: tt_face_idx
// against position, idx_shell, idx_first_loop and idx_geom against the
// objects of the table face's shell, first loop and surface, each reported
// into check (a JsTtChkReport). 1 for a handle that is not a face.
TARVO_DB_API int CdFaceTtCompare(void* check, JsTtBrepCtx* ctx, int position, const JsFace* face, JsObjHandle* h);

// Traversal callbacks (method 11) of a brep's faces: the box recomputed
// from the first loop's (u, v) box and the surface, merged into the box
// word 1 points to; and the transformed mark of the face's surface cleared
// after a transform pass.
TARVO_DB_API int CdFaceBoxCb(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdFaceXformDoneCb(JsObjHandle* h, JsObjMsg* msg);

// The face's messages, registered by CdFaceClassSetup: the queries and
// attributes (21, 23, 27, 29, 32, 35, 37, 44, 50, 62, 63, 64, 68, 70, 73,
// 75, 76, 83, 91) and the table exchange (20, 77).
void CdFaceQueryMsgSetup(int cls);
void CdFaceTtMsgSetup(int cls);
