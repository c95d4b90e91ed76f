#pragma once
// Configuration entries (class 175): one override of a configuration each,
// naming the configured thing by uid (variables by name) and holding the
// value as a string object; the entry operations and the conversion of
// entries of older data.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdCfgEntryClass = kCdClsCfgEntry;
constexpr int kCdCfgEntryRevision = 0;
constexpr int kCdCfgEntrySize = 64;

// Entry types (a signed byte in the record) and the group that holds them.
enum JeCfgEntryType : int {
  kCfgEntryNull = 0,       // invalidated, waiting for CdCfgDataClearNull
  kCfgEntrySupp = 1,       // suppression state of a history object (suppression group)
  kCfgEntryDimName = 2,    // dimension by its name, older data only (dimension group)
  kCfgEntryFtrDim = 3,     // feature (uid) and dimension number (dimension group)
  kCfgEntryProfDim = 4,    // dimension object (index) and its parent's uid (dimension group)
  kCfgEntryVar = 5,        // variable value by name (variable group)
  kCfgEntryThread = 8,     // thread value of a feature (thread group)
  kCfgEntryThreadDep = 9,  // thread-dependent value of a feature (thread group)
  kCfgEntryAlignVal = 13,  // alignment (uid) and value number (alignment-value group)
};

// Names are at most 31 characters and a NUL in their 32-byte fields.
constexpr int kCdCfgNameField = 32;

// The stored record (revision 0, 64 bytes).
struct JsCdCfgEntryRec {
  int8_t type;          // JeCfgEntryType
  uint8_t unused1;      // not used (0)
  uint8_t suppState;    // type 1: 1 suppressed, 0 not
  uint8_t number;       // types 3 and 13: dimension number / value number
  int32_t text;         // string object of the value (types 3, 4, 5, 8, 9, 13); -1 for type 1 (older type-1 data: the
                        // suppressed object)
  JsUid uid;            // configured object (types 1, 3, 4, 8, 9, 13)
  int32_t dimIdx;       // type 4: dimension object
  char name[32];        // type 5: variable name; type 2: dimension name; NUL-terminated
  uint8_t unused56[8];  // not used (0)
};
static_assert(sizeof(JsCdCfgEntryRec) == kCdCfgEntrySize, "a configuration entry is 64 bytes");
static_assert(offsetof(JsCdCfgEntryRec, text) == 4 && offsetof(JsCdCfgEntryRec, uid) == 8 &&
                  offsetof(JsCdCfgEntryRec, dimIdx) == 20 && offsetof(JsCdCfgEntryRec, name) == 24,
              "configuration entry fields");

// The caller's description of one override (in; out for CdCfgEntryGet).
// Which fields count depends on the type.
struct JsCfgEntryData {
  int32_t type;       // JeCfgEntryType
  JsUid uid;          // configured object (types 1, 3, 4, 8, 9, 13)
  char name[32];      // type 5: variable name (at most 31 characters used)
  int32_t suppState;  // type 1: suppression state (its low byte)
  int32_t number;     // types 3 and 13: number (its low byte)
  int32_t dimIdx;     // type 4: dimension object
  const char* text;   // value text (types 3, 4, 5, 8, 9, 13); read: points into the string object
  int32_t changed;    // out: 1 when create or update stored something
};

// Entries. Results 0 success, 1 failure; a wrong class or type changes
// nothing.

// A new entry of data's type (in no group yet); data->changed 1. Types not
// listed: changed 0, 1. A failed string creation or add: changed 0, 1,
// nothing left made.
// *out {-1, 0, 0} first.
TARVO_DB_API int CdCfgEntryCreate(JsCfgEntryData* data, JsObjHandle* out);
// The entry of configuration that data names, *entry -1 first: same type and
// uid (types 1, 8, 9), uid and number (3, 13), dimension index (4),
// variable name byte for byte (5). 0 whether found or not (also for a type
// without a group, or a missing group).
TARVO_DB_API int CdCfgLocateEntry(JsObjHandle* cfg, JsCfgEntryData* data, int* entry);
// Stores an override: no entry yet - a suppression state 0 stores nothing,
// else a new entry joins the group of its type and the configuration is
// outdated at level 1; an entry - CdCfgEntryUpd, outdated at level 1 when it
// changed something. A type without a group: 1. A failure adding a new
// entry leaves the configuration as it was (the entry made is deleted
// again, data->changed 0).
TARVO_DB_API int CdCfgCustomUpdate(JsObjHandle* cfg, JsCfgEntryData* data);
// Updates an entry from data (the types must agree): a new suppression
// state (state 0 makes it null); an absent or empty text makes it null and
// deletes its string; a different text replaces the string's contents; the
// same text changes nothing. data->changed 1 when something was stored.
TARVO_DB_API int CdCfgEntryUpd(JsObjHandle* entry, JsCfgEntryData* data);
// Reads the value of an entry into data (types must agree): the state for
// type 1, else data->text pointing into the string object; 1 when the
// string cannot be read.
TARVO_DB_API int CdCfgEntryGet(JsObjHandle* entry, JsCfgEntryData* data);
// Deletes an entry with what hangs from it; a suppressed entry (state 1)
// first outdates cfg at level 1.
TARVO_DB_API int CdCfgEntryDel(JsObjHandle* entry, JsObjHandle* cfg);
// Inquiries by type (1 for a wrong class or type; uid outputs zeroed first,
// except by CdCfgEntryInqSuppState; text outputs point into the string
// object, null when there is none). Outputs may be null.
TARVO_DB_API int CdCfgEntryInqSuppState(JsObjHandle* entry, JsUid* uid, int* state);
TARVO_DB_API int CdCfgEntryInqFtrDim(JsObjHandle* entry, JsUid* uid, int* number, const char** text);
TARVO_DB_API int CdCfgEntryInqProfDim(JsObjHandle* entry, JsUid* uid, int* dimIdx, const char** text);
TARVO_DB_API int CdCfgEntryInqThread(JsObjHandle* entry, JsUid* uid, const char** text);
TARVO_DB_API int CdCfgEntryInqThreadDep(JsObjHandle* entry, JsUid* uid, const char** text);
TARVO_DB_API int CdCfgEntryInqVar(JsObjHandle* entry, const char** name, const char** text);
TARVO_DB_API int CdCfgEntryInqAlignVal(JsObjHandle* entry, JsUid* uid, int* number, const char** text);
// The type (sign-extended), 0 for a wrong class.
TARVO_DB_API int CdCfgEntryType(JsObjHandle* entry);

// The conversion of older entries (the part upgrade below version 23).
// A type-1 entry without a uid takes the uid of the object its text field
// names, else becomes null.
TARVO_DB_API int CdCfgEntrySuppValidate(JsObjHandle* entry);
// A type-2 entry becomes type 3 (its uid a feature of part's history, its
// number the trailing digits of its name, saturating) or type 4 (a
// dimension of that name in the history or replay list, sketches searched
// through their dimensions), else null with its string deleted.
TARVO_DB_API int CdCfgEntryDimConvert(JsObjHandle* entry, JsObjHandle* part);

// The registrar: revision 0 of 64 bytes, the revise handler accepting the
// record as stored, handlers of messages 0, 1, 2, 5 and 9.
TARVO_DB_API void CdCfgEntryClassSetup();
