#pragma once
// The feature links of a table merge: records of (bin name, object, merge
// counter) with the object that stands for the linked one, kept in three
// lists (features, holes, textures), added and found by their triple.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "table/TopTable.h"

// One link; its 1-based position in its list is its link number.
struct JsTtDbLink {
  char name[256];      // the bin active when the link was made
  int32_t obj;         // the linked object in that bin
  int32_t value;       // the object standing for it, -1 none
  int32_t generation;  // the merge counter when the link was made
  uint8_t flag1;
  uint8_t flag2;  // features and holes only
  uint8_t pad[2];
};
static_assert(sizeof(JsTtDbLink) == 272, "a link record is 272 bytes");

// One entry of the object-to-texture list of a link run.
struct JsTtTxtureObj {
  int32_t obj;      // the object that takes a texture
  int32_t texture;  // its texture object
};

// The lists (null until the feature-link start makes them) and the switches
// of the links. NameTags holds JsTtNameTag records (part/CdTtToBrep.h),
// TxtureObjs JsTtTxtureObj entries; JgTtLinkXform is the placement a placed
// copy of a linked object takes.
extern TARVO_DB_API JsListObj* FtrLinks;
extern TARVO_DB_API JsListObj* HoleLinks;
extern TARVO_DB_API JsListObj* TxtureLinks;
extern TARVO_DB_API JsListObj* NameTags;
extern TARVO_DB_API JsListObj* TxtureObjs;
extern TARVO_DB_API JsMat3 JgTtLinkXform;
extern TARVO_DB_API int HoleAttrFound;
extern TARVO_DB_API int FtrLinkDisable;

// Starts a run of feature links: FtrLinks, HoleLinks, TxtureLinks (272-byte
// links), NameTags (304-byte name tags) and TxtureObjs are made empty (lists
// of an earlier run freed first), the link placement becomes the identity
// and HoleAttrFound 0. 1 when a list cannot be made: then none of the five
// exists (all null) and the placement and switch are as they were.
TARVO_DB_API int TtFtrLinkStart();
// Ends the run: the five lists are freed and null. 0, also when none exists.
TARVO_DB_API int TtFtrLinkEnd();

// The first record of list with that name, object and generation into *out
// (null when none; records that cannot be read are skipped): its link
// number, or 0.
TARVO_DB_API int CdTtDbListFind(JsListObj* list, const char* name, int obj, int generation, JsTtDbLink** out);
// The same in FtrLinks, HoleLinks and TxtureLinks; *value (may be null) the
// record's value, -1 when none.
TARVO_DB_API int CdTtDbFind(const char* name, int obj, int generation, int* value);
TARVO_DB_API int CdTtDbFindHole(const char* name, int obj, int generation, int* value);
TARVO_DB_API int CdTtDbListFind2(const char* name, int obj, int generation, int* value);
// Appends a link of obj under the active bin's name and the current merge
// counter to HoleLinks (toHoles) or FtrLinks; *number (may be null) its link
// number, *value (may be null) its value (-1; with copyNow the placed copy
// of the object). 1 when the list is missing or the append or the copy
// fails (number 0, value -1).
TARVO_DB_API int CdTtDbListAdd(int obj, int toHoles, int copyNow, uint8_t flag1, uint8_t flag2, int* number,
                               int* value);

// Relinks the hole and feature references a reading of brep left on its
// table's faces. Only while FtrLinks exists, FtrLinkDisable is 0 and the
// brep has a part (CdObjGetPar, an index above 0); else 0, nothing done.
// First the hole worker goes to every hole of the part (message 11 through
// CdPartTravHoles): each hole object (class 147) that has no link under the
// active bin's name and the current merge counter gets one in HoleLinks
// (CdTtDbListAdd, no copy), and HoleAttrFound is raised. Then, while
// HoleAttrFound is set, every "sat" attribute of owner 7 on each face that
// is not DELETED, of each shell that is not DELETED, names a linked object
// in its fifth item: its link is looked up (CdTtDbFindHole for a hole
// object, else CdTtDbFind); a value of 1 or more replaces the item, else
// the attribute is removed (TtBaseKillAttr). 1 for a null argument; the
// status of the part's traversal or of a failed read or removal (links
// added and attributes relinked before it stay).
TARVO_DB_API int CdTtFromBrepHoles(JsObjHandle* brep, JsApplTopTable* tt);

// A texture link of obj for a feature's first run: *number 0, *value -1
// (each may be null), and nothing added when the current feature is not
// running for the first time (CdFtrIsFirstExec 0): 0. Otherwise a link
// {active bin's name, obj, merge counter, flag1, 0, value -1} is appended
// to TxtureLinks, *number its link number. With copyNow the link's value is
// a copy of obj's net in the document's bin 4 first: the active bin the copy
// source and bin 4 the target, unique identifiers off (JgUidDisable), then
// the copy's texture input list deleted with bin 4 active
// (CdTxtureInpDel: obj is a texture object, class 180); the copy slots, the
// active bin and the switch are put back on every way out
// (JgOmActiveVBOFile -1 when the bin changed). 1 for a missing TxtureLinks
// or bin 4, a failed copy, texture deletion (a copy that is no texture
// object among them) or append; the size-error status
// for a list of another element size. On failure nothing is appended and a
// copy made is deleted again.
TARVO_DB_API int CdTtDbRecTargRun(int obj, int copyNow, int8_t flag1, int* number, int* value);
