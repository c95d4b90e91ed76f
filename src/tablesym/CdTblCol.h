#pragma once
// The column catalogue of the drawing tables: per table kind, the columns
// it can show (id, display name, attribute name, place in a new table), one
// global array of column sets that the host's table dialogs read and edit,
// and the operations that build, reset and look names up in it.
#include <cstdint>

#include "DbApi.h"

// One column of a column set. Sets hold their columns by id: the record of
// id k at position k - 1.
struct JsCdTblCol {
  int32_t kind;      // table kind registered for; negative for the columns the host's dialogs mark
  int32_t id;        // column id, 1 .. the set's count (0 in a slot never registered)
  int32_t defined;   // 1 once registered
  int32_t defPos;    // place (1, 2, ...) in a newly created table of the kind, -1 not shown
  int32_t flags[3];  // the host dialogs' words, 0 at registration; kept and copied only
  char name[64];     // display name (a message of the library), 0-terminated
  char attr[64];     // language-independent attribute name, 0-terminated
};

// One column set: count records in a JkMemAlloc block owned by the
// catalogue.
struct JsCdTblColSet {
  int32_t count;     // number of records, 0 when none
  JsCdTblCol* recs;  // the records, null when none
};

// Column-set numbers: 1 to 5 the default sets of the kinds 1 (and 5), 2, 3,
// 6, 7; the working set of a default set is its number + 5; 0, 11 and 12
// stay empty.
constexpr int kCdTblColSets = 13;
constexpr int kCdTblColWorkOfs = 5;

// The catalogue, process-wide. The host must not rebuild it while another
// call reads it.
extern TARVO_DB_API JsCdTblColSet JgzTbl[kCdTblColSets];

// The column-set number of a table kind: kind 5 gives 1, kind 6 gives 4,
// kind 7 gives 5, any other kind itself; plus 5 when working is non-zero.
// A number, not a status.
TARVO_DB_API int CdTblColTypGet(int kind, int working);
// Gives the set count zero records (what it held is freed first) and
// stores the count. 1 (logged) for a set outside 0..12 or a count below 1
// (the set untouched); the memory call's status when it fails (the set
// then empty).
TARVO_DB_API int CdTblColAlloc(int set, int count);
// 0 frees every set, another number that set only (nothing outside 0..12);
// a freed set has count 0 and no records. Returns 0.
TARVO_DB_API int CdTblColFree(int set);
// Registers a column of kind |kind| (1, 2, 3, 6 or 7): makes the kind's
// default and working sets when they have no records, then fills record id
// of both. 1 for another kind, an id outside the set (logged) or a set that
// cannot be made (the other set may have been filled).
TARVO_DB_API int CdTblColAdd(int kind, int id, int defPos, const char* name, const char* attr);
// 0: frees the catalogue and builds it whole (the display names read from
// the message file now). A table kind 1, 2, 3, 5, 6 or 7: the kind's working
// set gets the default positions and flag words of its default set back
// (names, kinds, ids stay). Any other kind does nothing.
TARVO_DB_API void CdTblColInit(int kind);

// Lookups. The first argument is a table kind or a set number, mapped 5 to
// 1, 6 to 4, 7 to 5 first; a number outside 0..12 fails (1, logged) as
// does a null name or output. Names compare ignoring case; the first
// matching record wins.
// The attribute name of the column whose display name is name into out (at
// most size bytes); name itself when none matches.
TARVO_DB_API int CdTblColNameToAttr(int kind, const char* name, char* out, int size);
// *id := -1, then the id of the column whose attribute name is attr. 0
// whether one matched or not.
TARVO_DB_API int CdTblColAttrToIndex(int kind, const char* attr, int* id);
// The same over display names.
TARVO_DB_API int CdTblColNameToIndex(int kind, const char* name, int* id);
// out := "", then the display (attribute) name of column id. 1 also for an
// id outside 1..count.
TARVO_DB_API int CdTblColIndexToName(int kind, int id, char* out, int size);
TARVO_DB_API int CdTblColIndexToAttr(int kind, int id, char* out, int size);
