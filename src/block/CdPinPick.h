#pragma once
// The picks of point-index mesh entities (faces, edges, vertices), kept
// apart from the document's pick list: per input field the picked (mesh,
// entity) pairs in pick order, a pick counter per entity, the pin
// highlight set and the one prehighlighted entity.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "DbApi.h"

// Entity kinds.
inline constexpr int kCdPinEntFace = 1;
inline constexpr int kCdPinEntEdge = 2;
inline constexpr int kCdPinEntVtx = 3;
// CdPinPickDisp modes.
inline constexpr int kCdPinPickAdd = 1;
inline constexpr int kCdPinPickDel = 2;
inline constexpr int kCdPinPickHilite = 50;
// The host function that names the current input field (-1 for none), and
// the one told (with 2) that the highlight changed.
inline constexpr int kCdApFnInputField = 85;
inline constexpr int kCdApFnHiliteChanged = 230;

// A picked entity: kind, the pin mesh object, the entity; ordered by the
// fields in this order.
struct JsPinEnt {
  int32_t kind;    // kCdPinEntFace, kCdPinEntEdge or kCdPinEntVtx; 0 none
  int32_t mesh;    // the pin mesh (block) object index
  int32_t entity;  // the face, edge or vertex index
  bool operator<(const JsPinEnt& o) const {
    if (kind != o.kind) return kind < o.kind;
    if (mesh != o.mesh) return mesh < o.mesh;
    return entity < o.entity;
  }
  bool operator==(const JsPinEnt& o) const { return kind == o.kind && mesh == o.mesh && entity == o.entity; }
};
// A field's picks: the kind it was made with and the (mesh, entity) pairs.
struct JsPinEntList {
  int32_t kind;                                   // the kind of the field's entities
  std::vector<std::pair<int32_t, int32_t>> ents;  // (mesh, entity) in pick order
};

TARVO_DB_API extern std::map<int, JsPinEntList> gsPinPickList;
// Per mesh, per kind, one counter per entity index (saturating at 255).
TARVO_DB_API extern std::map<int, std::map<int, std::vector<uint8_t>>> gsPinPickFlag;
TARVO_DB_API extern std::set<JsPinEnt> gsPinPickHiliteList;
TARVO_DB_API extern JsPinEnt gsPinPickPreHilite;

// Mode 1 adds the entity to the current field's list (host function 85),
// mode 2 deletes it, mode 50 draws it highlighted (CdPinPickEntHili of
// block/CdPinPickDraw.h); other modes do nothing. 0; 1 for a negative
// entity, and mode 50's status.
TARVO_DB_API int CdPinPickDisp(int kind, int mesh, int entity, int mode);
// Appends the pair to the field's list (made with kind when missing) and
// raises the entity's counter (kept at 255 at most); the active file's pin
// highlight buffer is dropped. Field 0: nothing. 0; 1 for a negative
// entity or a kind outside 1 .. 3 (nothing changed).
TARVO_DB_API int CdPinPickListAdd(int field, int kind, int mesh, int entity);
// Removes the field's first equal pair and, only when one was removed,
// lowers the entity's counter; the buffer dropped. Field 0: nothing. 0; 1
// for a negative entity.
TARVO_DB_API int CdPinPickListDel(int field, int kind, int mesh, int entity);
// 1 when the entity's counter is above 0, else 0.
TARVO_DB_API int CdPinIsPicked(int kind, int mesh, int entity);
// Empties the lists, the counters and the highlight set, clears the
// prehighlight and drops the buffer.
TARVO_DB_API void CdPinPickListClear();
// For a field above 0 with a list: every counter cleared when its list is
// the only one, else the counter of each of its pairs lowered; its list
// emptied. Then (any field above 0) the highlight
// set emptied, the buffer dropped, host function 230 told 2.
TARVO_DB_API void CdPinPickDelAll(int field);
// The highlight set: a triple added, or all removed; host function 230 told 2.
TARVO_DB_API void CdPinPickHiListAdd(int kind, int mesh, int entity);
TARVO_DB_API void CdPinPickHiListDelAll();
// The prehighlight: 0 and its triple, 1 when there is none (outputs
// untouched); whether a triple is it (1) or not (0).
TARVO_DB_API int CdPinGetPreHilite(int* kind, int* mesh, int* entity);
TARVO_DB_API int CdPinPickIsPrehili(int kind, int mesh, int entity);
// The pairs of the field's list; its kind and i-th pair (0), 1 for i
// negative or past the end (outputs untouched) or a null output.
TARVO_DB_API int CdPinInpListCnt(int field);
TARVO_DB_API int CdPinInpIth(int field, int i, int* kind, int* mesh, int* entity);
// callback(kind, mesh, entity, arg) for each pair of the field's list in
// order, or of every field in key order. 0; 1 for a null callback.
using JfCdPinEntCb = void (*)(int kind, int mesh, int entity, void* arg);
TARVO_DB_API int CdPinForEachPickEntInFld(int field, void* arg, JfCdPinEntCb callback);
TARVO_DB_API int CdPinForEachPickEnt(void* arg, JfCdPinEntCb callback);
// The pairs over all fields.
TARVO_DB_API int CdPinPickListCnt();
