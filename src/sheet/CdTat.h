#pragma once
// The text, table and hatch attribute objects (classes 110, 167 and 122): a
// sheet's current text, table and hatch settings, each one attribute record
// under a name ending in "@TAT", "@TBAT" or "@HTAT" (the name that is only
// the suffix: the unnamed default).
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "style/JsStyAttr.h"

constexpr int kCdTatClass = 110;
constexpr int kCdTbatClass = 167;
constexpr int kCdHtatClass = 122;
constexpr int kCdTatRevision = 4;
constexpr int kCdTbatRevision = 1;
constexpr int kCdHtatRevision = 0;
constexpr int kCdTatNameBytes = 32;  // the stored name, 31 characters and the end

// The text attribute object's record: class 110, revision 4, 180 bytes, raw.
struct JsCdTat {
  char name[kCdTatNameBytes];  // 0: the name, ending in "@TAT"
  JsCdTextAt at;               // 32: the text attributes
};
static_assert(sizeof(JsCdTat) == 180, "the text attribute object is 180 bytes");

// The table attribute object's record: class 167, revision 1, 248 bytes, raw.
struct JsCdTbat {
  char name[kCdTatNameBytes];  // 0: the name, ending in "@TBAT"
  JsCdTblAt at;                // 32: the table attributes
};
static_assert(sizeof(JsCdTbat) == 248, "the table attribute object is 248 bytes");

// The hatch attribute object's record: class 122, revision 0, 88 bytes, raw.
struct JsCdHtat {
  char name[kCdTatNameBytes];  // 0: the name, ending in "@HTAT"
  JsHatAtInfo at;              // 32: the hatch attributes
};
static_assert(sizeof(JsCdHtat) == 88, "the hatch attribute object is 88 bytes");

// Adds a text (table) attribute object of that name (cut to 31 characters)
// and attributes to the active bin; the new object in *h. 1 when the object
// manager refuses (nothing added, *h cleared).
TARVO_DB_API int CdTatCreate(const char* name, const JsCdTextAt* at, JsObjHandle* h);
TARVO_DB_API int CdTbatCreate(const char* name, const JsCdTblAt* at, JsObjHandle* h);
// Adds the object named name + "@TAT" ("@TBAT") with the default attributes
// of the document class docClass (JkCdGblTxAt, JkCdGblTblAt): a name that
// leaves fewer than 5 (6) of the 32 bytes free loses its last 4 (5)
// characters, and stays within 27 (26) so the suffix always fits. Its index
// in *index (-1 on failure); 1 when the add fails (nothing added).
TARVO_DB_API int CdTatMake(int docClass, const char* name, int* index);
TARVO_DB_API int CdTbatMake(int docClass, const char* name, int* index);
// The attribute record; 1 for another class (*at untouched).
TARVO_DB_API int CdTatGet(JsObjHandle* h, JsCdTextAt* at);
TARVO_DB_API int CdTbatGet(JsObjHandle* h, JsCdTblAt* at);
TARVO_DB_API int CdHtatGet(JsObjHandle* h, JsHatAtInfo* at);
// Marks the object changed and stores the attribute record; 1 for another
// class or a failed mark (the record untouched).
TARVO_DB_API int CdTatSet(JsObjHandle* h, const JsCdTextAt* at);
TARVO_DB_API int CdTbatSet(JsObjHandle* h, const JsCdTblAt* at);
TARVO_DB_API int CdHtatSet(JsObjHandle* h, const JsHatAtInfo* at);
// Adds the hatch attribute object named sheetName + "@HTAT" (cut as
// CdTatMake cuts) with the current hatch attributes (JgCdHatAttr), for an
// owner of class ownerClass (a sheet); its index in *index (-1 on
// failure). 1 when the add fails (nothing added).
TARVO_DB_API int CdHtatDefaultCreate(int ownerClass, const char* sheetName, int* index);
// The upgrade of stored records of revisions 0 to 3 (class 110) and 0
// (class 167): the fields moved to their places, the newer fields given
// their defaults. 1 when the new record cannot be made (the old one kept).
TARVO_DB_API int CdTatRevise(intptr_t, JsOmObj* head);
TARVO_DB_API int CdTbatRevise(intptr_t, JsOmObj* head);
// The registrars: stored size (0), dump (1), class name (9), name (32).
TARVO_DB_API void CdClass110Setup();
TARVO_DB_API void CdClass167Setup();
TARVO_DB_API void CdHtatClassSetup();
