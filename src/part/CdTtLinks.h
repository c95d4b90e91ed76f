#pragma once
// The feature links of a table merge: records of (bin name, object, merge
// counter) with the object that stands for the linked one, kept in three
// lists (features, holes, textures), added and found by their triple.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"

// One link; its 1-based position in its list is its link number.
struct JsTtDbLink {
  char name[256];      // the bin active when the link was made
  int32_t obj;         // the linked object in that bin
  int32_t value;       // the object standing for it, -1 none
  int32_t generation;  // the merge counter when the link was made
  uint8_t flag1;
  uint8_t flag2;       // features and holes only
  uint8_t pad[2];
};
static_assert(sizeof(JsTtDbLink) == 272, "a link record is 272 bytes");

// The lists (null until the feature-link start makes them) and the switches
// of the links.
extern TARVO_DB_API JsListObj* FtrLinks;
extern TARVO_DB_API JsListObj* HoleLinks;
extern TARVO_DB_API JsListObj* TxtureLinks;
extern TARVO_DB_API int HoleAttrFound;
extern TARVO_DB_API int FtrLinkDisable;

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
