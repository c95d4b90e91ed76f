#pragma once
// Configurations (class 174): the named variants of one part. Each owns a
// part state whose id keys the per-configuration data of the part's objects,
// keeps its own history end and frozen bar, and groups the overrides
// (configuration entries) it records.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"
#include "part/CdPartState.h"

constexpr int kCdCfgClass = kCdClsCfg;
constexpr int kCdCfgRevision = 3;
// Stored sizes: revision 3, revision 2, revisions 0 and 1 as message 0
// answers them, and the two sizes revision-0 records were stored with.
constexpr int kCdCfgSize = 104;
constexpr int kCdCfgSizeRev2 = 96;
constexpr int kCdCfgSizeRev1 = 80;
constexpr int kCdCfgSizeRev0Short = 76;

// Bit 0 of the flags byte: the configuration has its own colour.
constexpr uint8_t kCdCfgOwnColour = 0x01;

// The stored record (revision 3, 104 bytes).
struct JsCdCfgRec {
  char name[32];         // name, NUL-terminated (byte 31 forced to 0 on reading)
  int32_t part;          // owning part object
  int32_t partState;     // the configuration's part state (class 89), < 1 none
  int32_t grpSupp;       // group of suppression entries (type 1), < 1 none
  int32_t grpDim;        // group of dimension entries (types 3 and 4), < 1 none
  int32_t grpVar;        // group of variable entries (type 5), < 1 none
  int32_t frozenBar;     // this configuration's copy of the part's frozen bar, < 1 none
  int32_t beforeFrozen;  // object before the frozen bar (object variable 273)
  int32_t histEnd;       // last history object evaluated in this configuration
  int32_t unused64;      // not used (0)
  int32_t parent;        // configuration this one is derived from, < 1 not derived
  int32_t grpDerived;    // group of the configurations derived from this one, < 1 none
  uint8_t flags;         // kCdCfgOwnColour
  uint8_t unused77;      // not used (0)
  uint8_t isDefault;     // 1 for the part's default configuration (object variable 271)
  int8_t outdated;       // 0 up to date, 1 or 2 outdated (object variable 47)
  int32_t unused80;      // not used (0)
  int32_t partStateId;   // id of the part state at partState, 0 when it has none
  int32_t failList;      // integer list (class 10) of the objects whose update failed, < 1 none
  int32_t attrObj;       // part-attribute object (object variable 52), < 1 none
  int32_t grpThread;     // group of thread entries (types 8 and 9), < 1 none
  int32_t grpAlignVal;   // group of alignment-value entries (type 13), < 1 none
};
static_assert(sizeof(JsCdCfgRec) == kCdCfgSize, "a configuration record is 104 bytes");
static_assert(offsetof(JsCdCfgRec, part) == 32 && offsetof(JsCdCfgRec, frozenBar) == 52 &&
                  offsetof(JsCdCfgRec, parent) == 68 && offsetof(JsCdCfgRec, flags) == 76 &&
                  offsetof(JsCdCfgRec, outdated) == 79 && offsetof(JsCdCfgRec, partStateId) == 84 &&
                  offsetof(JsCdCfgRec, grpAlignVal) == 100,
              "configuration record fields");

// The summary CdCfgDataGet fills, twelve words.
struct JsCfgData {
  int32_t cfg;           // the configuration
  int32_t part;          // its part
  int32_t active;        // 1: its part state is the part's active one (no part state: the default flag)
  int32_t partStateId;   // its part-state id
  int32_t histEnd;       // history end
  int32_t frozenBar;     // frozen-bar copy
  int32_t beforeFrozen;  // object before the frozen bar
  int32_t grpDim;        // group of dimension entries
  int32_t grpThread;     // group of thread entries
  int32_t grpAlignVal;   // group of alignment-value entries
  int32_t failList;      // failure list
  int32_t ownColour;     // bit 0 of the flags
};
static_assert(sizeof(JsCfgData) == 48, "the configuration summary is twelve words");

// Object variables of message 27 (a positive number writes, its negation reads).
constexpr int kCdCfgVarOutdated = 47;  // outdated level (int)
constexpr int kCdCfgVarAttrObj = 52;   // attribute object (int index)
constexpr int kCdCfgVarDescript = 55;  // description (const char*; a read gives the pointer)
// 271, the default flag (a byte): kCdCfgVarDefault of part/CdPartState.h.
constexpr int kCdCfgVarBeforeFrozen = 273;  // object before the frozen bar (int index)

// Library errors ("Db.ALERT") the operations raise.
constexpr int kCdCfgErrNameExists = 640;  // a configuration of that name exists (name)
constexpr int kCdCfgErrDelDefault = 644;  // the default configuration cannot be deleted (name)
constexpr int kCdCfgErrEntryRead = 127;   // a configuration entry cannot be read (configuration)

// Every operation below first checks that the handle or index names a
// configuration of the active document (class 174) and answers 0 on success,
// 1 on failure unless it says otherwise. An operation that changes the record
// asks the object manager to mark it changed first and, refused, fails with 1
// leaving the record as it was.

// A new configuration: name (at most 32 characters), part, part state and
// parent stored; the entry groups, object before the frozen bar, derived
// group, failure list, attribute object, thread and alignment groups -1;
// part-state id the state's id (0 when negative); revision 3, 104 bytes; the
// description set. With a parent (>= 1) the parent takes it into its derived
// group (message 31), else the part's object group does. *out {-1, 0, 0}
// first. A failure after the add deletes the new object again.
TARVO_DB_API int CdCfgCreate(const char* name, const char* description, int part, int partState, int parent,
                             JsObjHandle* out);
// CdCfgCreate with a new part state linked to the configuration: the name
// trimmed; 1 for an empty name or one unfit for a file name; not derived and
// the part has a configuration of that name: error 640, 1. A failure deletes
// the part state made. *out {-1, 0, 0} first.
TARVO_DB_API int CdCfgMake(const char* name, const char* description, JsObjHandle* part, int parent, JsObjHandle* out);
// Copies the variant of source into destination: their groups deleted, the
// history end and frozen bar taken (from the live part when source is the
// active configuration), message 125 copying the objects' data, the
// dimension, variable, thread and alignment groups copied (not the
// suppression group), the colour. The destination ends outdated at level 2
// at least. Same handle: 0 at once. What was done before a failure stays.
TARVO_DB_API int CdCfgCopy(JsObjHandle* source, JsObjHandle* destination);
// Deletes a configuration, its derived configurations first, its objects'
// data (message 125, operation 1), its part state; a parent left without
// derived configurations loses its derived group. The default configuration:
// error 644, 1. A cycle of derived groups is deleted once.
TARVO_DB_API int CdCfgDel(JsObjHandle* handle);
// Removes every override of a configuration: own colour, entry groups (the
// sketch dimensions it configured unmarked), frozen-bar copy, failure list,
// derived group; history end and object before the frozen bar -1.
TARVO_DB_API int CdCfgUnconfig(int index);
// Deletes the null entries (type 0) of the five groups; 1 at the first
// failed deletion.
TARVO_DB_API int CdCfgDataClearNull(JsObjHandle* handle);
// Zeroes *out, then fills the summary.
TARVO_DB_API int CdCfgDataGet(JsObjHandle* handle, JsCfgData* out);
// Stores the history end (marks changed only when it differs).
TARVO_DB_API int CdCfgUpdateHistEnd(JsObjHandle* handle, int index);
// A frozen bar of 1 or more: it and the object before it become -1 (the
// copy itself is not deleted).
TARVO_DB_API int CdCfgDetachFrozenBar(JsObjHandle* handle);
// count > 0: the failure list holds count and the indices (made when
// missing); count <= 0: an existing failure list is deleted. count > 0 with
// null indices: 1, nothing changed.
TARVO_DB_API int CdCfgUpdateFailed(JsObjHandle* handle, int count, const int* indices);
// The part-state id (offset 84); 0 for an index that is no configuration.
TARVO_DB_API int CdCfgIdGet(int index);
// 1 when the outdated level is non-zero and at least level; else 0 (0 for a
// wrong class).
TARVO_DB_API int CdCfgIsOutdated(JsObjHandle* handle, int level);
// *parent (may be null) := -1, then the parent field; 1 when derived (parent
// >= 1), else 0 (0 for a wrong class).
TARVO_DB_API int CdCfgIsDerived(int index, int* parent);
// Own colour: flag bit 0 set and the colour (low 16 bits and bits 16 to 23
// of colour) put on the part state; the result is the part state's.
TARVO_DB_API int CdCfgSetConfigColor(JsObjHandle* handle, int colour);
// Clears flag bit 0.
TARVO_DB_API int CdCfgUnConfigColor(JsObjHandle* handle);
// Flag bit 0; 0 for a wrong class.
TARVO_DB_API int CdCfgisConfigColor(int index);
// The part state when it is 1 or more, else the part; -1 for a wrong class.
TARVO_DB_API int CdCfgPartStateInq(JsObjHandle* handle);
// The id of the part state (CdPartStateIdInq); -1 for a wrong class.
TARVO_DB_API int CdCfgPartStateIdInq(JsObjHandle* handle);
// The active flag of the summary: the part's active part state is the
// configuration's (without a part state: its default flag); 0 for a wrong
// class.
TARVO_DB_API int CdCfgIsActive(JsObjHandle* handle);
// Binds a part state to the configuration: the part-state field and the
// part-state id (0 when the state has none) stored, marked changed only when
// one differs.
TARVO_DB_API int CdCfgPartStateSet(JsObjHandle* handle, int partState);
// The part's default configuration: the first member of its configuration
// group with the default flag; -1 when none.
TARVO_DB_API int CdCfgPartDefault(JsObjHandle* part);

// The configuration steps of the part upgrade.
// Parts stored below version 23, one configuration (the part's upgrade keeps
// the context across the visit): *verdict kCdCfgCheck... (part/CdPartUpdSlots.h):
// invalid for a configuration of another part or a second default, default
// for the default; the part states made when the part has none for it
// (makeStates); suppression entries validated and dimension entries
// converted; the history end normalised.
TARVO_DB_API int CdCfgUpgradeCheck(JsObjHandle* part, JsObjHandle* cfg, int* verdict);
// Parts stored below version 25, one configuration: the part-state id
// recomputed, the suppressed history objects and variable values of its
// entries recorded for its id, outdated level 2 unless it is active.
TARVO_DB_API int CdCfgUpgradeStates(JsObjHandle* cfg);
