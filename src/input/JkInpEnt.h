#pragma once
// Inputs that name entities: resolving an input object (a pick-path object,
// or an input whose label holds a path) to the entity it names, reading an
// input's pick path, the last input path, walks over a field's entities and
// the generic input record that merges number, point and entity inputs.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"
#include "input/JkInp.h"

// The class of pick-path objects: their body is a stored path (the path's
// words and one closing 0); a body of more than 800 bytes is refused.
constexpr int kJkInpPpathClass = kCdClsPpath;
constexpr int kJkInpPpathBodyMax = 800;

// The generic input record (zeroed before it is filled).
struct JsInpGen {
  int32_t object;   // the resolved entity, or the object the input refers to
  JsPickPath path;  // the entity's pick path
  double value;     // a number's value
  double pnt[3];    // a point input's position
  double dir[3];    // a point input's direction
  float par[3];     // a point input's parameter words
  int32_t pntKind;  // the point's type (0 a free point)
  int32_t code;     // the sub-kind the number or point filler reports
  uint8_t isPnt;
  uint8_t hasEnt;
  uint8_t isNum;
  uint8_t hasDir;
  uint8_t pntByte;  // a byte copied from the point record
  uint8_t pad[7];
};
static_assert(offsetof(JsInpGen, value) == 808 && offsetof(JsInpGen, par) == 864 && offsetof(JsInpGen, isPnt) == 884 &&
                  sizeof(JsInpGen) == 896,
              "generic input record layout");

// Resolution: the out handle is {-1, null, 0} until an entity is found and
// the picking globals (JgChildOfTarg 0, JgParentOfPick -1) are reset first.
// 0 with the entity's handle, its bin left active; -1 when the input names
// nothing (an index below 0, a path of no entry, a label of under 2 words);
// 1 when it cannot be resolved (no object, a stored path over 200 entries,
// a failed activation, an inactive entity unless noInactiveCheck is set).
// Failures to resolve raise error 33, at most once in 5 seconds unless a
// test macro runs.
TARVO_DB_API int JkInpOhUtil(int noInactiveCheck, int input, JsObjHandle* out);
TARVO_DB_API int JkInpOh(int input, JsObjHandle* out);
// A path given directly: n entries (1 to 200; below 1 gives -1, above 200 1).
TARVO_DB_API int JkInpOh2(int n, const int* entries, JsObjHandle* out);
// Makes the input's path the active pick path (slot 0 stays selected).
TARVO_DB_API int JkInpItemAct(int input);
// The input's path without activating it; the path is stored as the last
// input path. 1 for an index of -1, no object, a lost link, no label or a
// persistent label.
TARVO_DB_API int JkInpPathOnly(int input, JsPickPath* out);
// One step of a path walk over a field: restart null or non-zero starts at
// the field's first object (stored in *first, *restart cleared), otherwise
// the walk goes on at *next (below 1: -1). *next becomes the member's next
// ring member, -1 when the ring closes. text (256 bytes when given) takes
// the member's string. An unreadable member is reported to the application
// (function 74 with data and field).
TARVO_DB_API int JkInpPathUtil(int* first, int* next, int data, int field, int* restart, JsPickPath* path, char* text);
TARVO_DB_API int JkInpPathS(int data, int field, JsPickPath* path, char* text);
// set non-zero: stores *count (0 to 200; more is refused with 1) entries and
// raises the serial. set 0: before any store, zeros (count, entries[0],
// serial); after, the stored count, the entries (at most size bytes) and
// the serial, each when asked.
TARVO_DB_API int JkInpLastPath(int set, int* count, int* entries, int size, int* serial);
#ifdef TARVO_TEST_HOOKS
// Forgets the stored path and its serial, as before any store.
TARVO_DB_API void JkInpLastPathTestReset();
#endif
// The field's objects resolved to entity indices (JkMemAlloc array); any
// failure gives count 0, no array and 1.
TARVO_DB_API int JkInpListIdx(int data, int field, int* count, int** array);
// The next input of an iteration that resolves: 0 and the handle; the
// iterator's own non-zero answer (the handle {-1, null, 0}); a failed
// resolution skips to the next input when onFailure is negative, else
// returns onFailure.
TARVO_DB_API int JkInpItrOh(JsInpItr* itr, int onFailure, int* index, JsObjHandle* h);
// The next entity of a field, keeping its place between calls (one state
// for every walk): -1 after the last member; CdWiEntIsLastEnt is 1 when the
// member returned closed the ring.
TARVO_DB_API int JkInpEnt(int data, int field, int* restart, JsObjHandle* out);
TARVO_DB_API int CdWiEntIsLastEnt();
// Every entity of a field (JkMemAlloc array); -1 for none.
TARVO_DB_API int JkInpEntList(int data, int field, int* count, int** array);
// 1 when the field names the entity (with sameBin, in the bin that was
// active at the call); slot 1's bin is bound again by name afterwards.
TARVO_DB_API int JkInpEntInList(int data, int field, int entity);
TARVO_DB_API int JkInpEntInList2(int data, int field, int entity, int sameBin);
// 1 when any pick-path field of the record names the entity (also when the
// record cannot be locked), else 0.
TARVO_DB_API int JkInpEntInData(int data, int entity);
// Position of the first input whose path equals path, or -1.
TARVO_DB_API int JkInpListIdxOf(int count, const int* inputs, const JsPickPath* path);
TARVO_DB_API int JkInpListIdxOf2(JsListObj* inputs, const JsPickPath* path);
// The field's member whose path equals path and its ordinal (from 0), or -1.
TARVO_DB_API int JkInpFindPath(int data, int field, const JsPickPath* path, int* position);
// The owner object of a picked entity, in the target's bin (slot 4).
TARVO_DB_API int CdInpPathOwner(const JsPickPath* path, int* owner);
// The entity of a path and, when geometry (a JsGeomEnt) is given, its NURBS
// geometry (CdNrbGet with kind, optionA and optionB as share, to3D and the
// placement; the caller frees it with CdNrbFree). No path raises error 29
// and gives 1; a failed read gives its status and leaves the handle.
TARVO_DB_API int CdGetGeomByPath(int n, const int* entries, int kind, int optionA, int optionB, JsObjHandle* h,
                                 void* geometry);
// Fills the generic record of an input; 1 when it holds nothing at all.
TARVO_DB_API int JkInpGen(int input, JsInpGen* rec);
TARVO_DB_API int JkInpGenZero(JsInpGen* rec);
