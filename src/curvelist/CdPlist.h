#pragma once
// The pick-path list (class 102): the entities a command picked, kept as a
// ring of pick-path or label objects in the input bin (slot 4), with their
// paths, curves and geometry, redraw and message forwarding, and the
// dropping of members whose entities have gone.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "curve/CdCrvRec.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"
#include "input/InputHooks.h"

constexpr int kCdPlistClass = kCdClsPickList;
constexpr int kCdPlistRevision = 6;       // the record revision
constexpr int kCdPlistSize = 208;         // bytes of a revision-6 record
constexpr int kCdPlistInputSlot = 4;      // the bin slot the members live in
constexpr uint8_t kCdPlistKindFaces = 2;  // kind: the boundary edges of picked faces
constexpr uint8_t kCdPlistConsumed = 2;   // visibility: taken in by another list
// The answer of CdPlistGetPath at the end of the ring (not a failure).
constexpr int kCdPlistWalkEnd = -1;

// The stored record (revision 6, 208 bytes, little-endian words).
struct JsCdPlist {
  char name[32];       // 0: the name, NUL-terminated
  JsMat3 plane;        // 32: the plane matrix; the identity at creation
  int32_t parent;      // 136: the parent object, -1 at creation
  int32_t inputData;   // 140: the copy of the command's input, in the input bin
  int32_t memberList;  // 144: the index list whose item 1 starts the member ring
  int32_t objIdx;      // 148: an object index kept by remap and network messages, -1 at creation
  JsWireAt wireAt;     // 152: the list's own wire attribute ("Jk.PlistColor")
  JsUid uid;           // 156: the unique id (8 bytes) and its serial number (164)
  uint8_t layer;       // 168: the layer active at creation
  uint8_t layerByte;   // 169: the byte kept beside the layer (method 35)
  uint8_t kind;        // 170: 2 boundary edges of faces, any other picked curves
  uint8_t var17;       // 171: variable 17
  int8_t planeKind;    // 172: 0 at creation, 3 once method 69 set the plane
  uint8_t var50;       // 173: variable 50
  uint8_t suppressed;  // 174: 1 while suppressed (configuration or method 35)
  uint8_t visibility;  // 175: 0 shown, 1 blanked, 2 consumed by another list
  int32_t var48;       // 176: variable 48
  int32_t feature;     // 180: the owning feature
  int32_t modCount;    // 184: the modification counter (method 52, variable 231)
  uint8_t var132;      // 188: variable 132
  uint8_t var130;      // 189: variable 130; 1 once a positive owning feature was replaced
  uint8_t var318;      // 190: variable 318; its bit 1 is variable 317
  uint8_t state;       // 191: flags: bit 0 frozen, bit 1 configuration key items held
  int32_t keyItem;     // 192: the head of the key-item chain, -1 when none
  uint8_t spare[12];   // 196: zero, unused
};
static_assert(sizeof(JsCdPlist) == kCdPlistSize, "a pick list record is 208 bytes");
static_assert(offsetof(JsCdPlist, wireAt) == 152 && offsetof(JsCdPlist, uid) == 156, "pick list fields");
static_assert(offsetof(JsCdPlist, keyItem) == 192, "pick list key-item chain");

constexpr uint8_t kCdPlistFrozen = 0x01;    // state: frozen (method 121)
constexpr uint8_t kCdPlistCfgItems = 0x02;  // state: configuration key items held

// A member path: a count and up to 200 words; word count-1 is the entity,
// word count-2 its owner.
using JsCdPlistPath = JsPickPath;

// Creates the list from the picked items of the input data (an object of the
// bin of slot 0): the input copied into the input bin, the members built
// there (kind 2 the boundary edges of picked faces, else the picked curves),
// and the list added to the active bin (the input bin in model mode 2).
// *index the new list. A failure returns its status; what was copied or
// built before it stays (objects of the input bin), no list is added.
TARVO_DB_API int CdPlistCreate(const char* name, int inputData, int kind, int* index);
// Appends every valid member path (804-byte records) to *paths, making the
// list when *paths is null. Checked (1, logged, for another class). The walk
// state of a surrounding walk is kept.
TARVO_DB_API int CdPlistGetPpaths(JsObjHandle* h, JsListObj** paths);
// The members' curves as 40-byte curve records (JsCdCrvRec) in a new list
// *out (the caller frees the curves and the list). A failing member deletes
// the list (curves too) and returns its status. Checked.
TARVO_DB_API int CdPlistGetCrv(JsObjHandle* h, int mode, JsListObj** out);
// The members' geometry records (JsGeomEnt) in a new list *out. As above.
TARVO_DB_API int CdPlistGetGeom(JsObjHandle* h, int mode, JsListObj** out);
// *kind := the plane kind (byte 172, sign-extended). Checked.
TARVO_DB_API int CdPlistGetPlane(JsObjHandle* h, int* kind);
// 1 when a member is an edge whose two faces are positive and differ; else
// 0 (also for another class, without a report). The answer is fixed as
// 1 or 0: while the part's edge-face call is not installed the walk stops
// at the first edge with 0 and logs kDbErrNoService, and an internal fault
// answers 0, logged; a caller tells those from "no" by the log.
TARVO_DB_API int CdPlistHasAdjFaces(JsObjHandle* h);
// Sends msg to every member entity (its path but the entity made current),
// stopping at the first negative answer; nothing unless the input bin is
// active. 0.
TARVO_DB_API int CdPlistMsg(JsObjHandle* h, JsObjMsg* msg);
// Checked, then CdPlistMsg.
TARVO_DB_API int CdPlistMsgIdx(int index, JsObjMsg* msg);
// Draws every member entity (CdDraw) with its path made current; only while
// the input bin is active and h is a pick list (else 0).
TARVO_DB_API int CdPlistRedraw(JsObjHandle* h);
// Erases a pick list's display (CdErase); 0 for any other class.
TARVO_DB_API int CdPlistUpdt(JsObjHandle* h);
// CdPlistRefresh, then CdDraw, for a pick list; 0 for any other class.
TARVO_DB_API int CdPlistRedisp(JsObjHandle* h);
// The template name (16 bytes) of the input data; 1 when there is none
// (140 negative) or it cannot be read. Checked.
TARVO_DB_API int CdPlistInqTpl(JsObjHandle* h, char* tpl);
// One step of the member walk over the ring that item 1 of memberList starts
// (switchBin: read in the input bin, the active slot restored). *first
// non-zero starts the walk (and is cleared). Without a path record, *first
// := the current member's index and 0. 0 with the member's words in *path;
// kCdPlistWalkEnd at the end; 1 for a member that is neither a label nor a
// pick-path object or whose path is longer than 200 words or a label
// marker path. The walk state is shared by every walk (not re-entrant).
TARVO_DB_API int CdPlistGetPath(int switchBin, int memberList, int* first, JsCdPlistPath* path);
// Builds the member list in the bin of dstSlot from the picked curves of the
// input data (in the bin of srcSlot): a picked pick list gives its members
// (and becomes consumed, variable 104 = 2), one member per entity and
// component path. *memberList the new index list. A failing list or object
// call stops the build with its status (objects made stay); the temporary
// lists are freed on every path.
TARVO_DB_API int CdPlistAddCrvs(int srcSlot, int inputData, int dstSlot, int* memberList);
// The same from the boundary edges of picked faces: one member per edge,
// in ascending edge index.
TARVO_DB_API int CdBoundaryEdges(int srcSlot, int inputData, int dstSlot, int* memberList);
// Drops the configuration key items (192): nothing when 192 is negative;
// without bit 1 of 191 the chain's net is deleted (after a touch) and 192
// becomes -1; else a non-zero 192 is brought up to key items
// (CdPartKeyItemsUpd). Checked.
TARVO_DB_API int CdPlistNetDel(JsObjHandle* h);
// Drops the members whose entity is inactive or of class 211 (after a touch
// the modification counter rises by one); only while the input bin is active
// and h is a pick list (else 0).
TARVO_DB_API int CdPlistRefresh(JsObjHandle* h);
// The revise handler: a record of revision 0 to 5 brought to revision 6.
TARVO_DB_API int CdPlistRevise(intptr_t ignored, JsOmObj* head);
// The registrar of class 102: revise handler, revision 6, 208 bytes, and the
// handlers of its messages.
TARVO_DB_API void CdPlistClassSetup();

// The stored record size of each revision (method 0): 48, 160, 168, 176,
// 192, 192, 208.
TARVO_DB_API int CdPlistStoredSize(int revision);

// What the lists reach of the part objects (which lie above this folder)
// and of the block references (not built yet). While a member is null its
// caller logs Db 9012 and fails with 1. The faces of an edge come through
// the common JgDbInpPartCalls.edgeGetFace (unset: Db 9012, CdPlistHasAdjFaces
// answers 0).
struct JsCdPlistCalls {
  // The edges of every loop of the face (out count and a JkMemAlloc array).
  int (*faceEdges)(int face, int* count, int** edges);
  // Encodes the unique ids of the block references along a path of at least
  // four words into the curve record whose word 5 is the entity; 0 when
  // there is nothing to encode.
  int (*blkRefCrvEncodeUid)(JsObjHandle* entity, const JsCdPlistPath* path, JsCdCrvRec* rec);
};
extern TARVO_DB_API JsCdPlistCalls JgCdPlistCalls;
