#pragma once
// The table reference object (class 150): what one row of a drawing table
// stands for (a position, the row's component link, its number and the
// balloons that show it); its exchange record, operations and class
// set-up, and the references of a table ordered by their groups.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdClsTref = 150;
constexpr int kCdTrefRevision = 3;
constexpr int kCdTrefSizeOld = 120;      // revisions 0 to 2
constexpr uint8_t kCdTrefFlagged = 0x1;  // flags byte: a flagged reference (variable 316)

// Variables of method 27.
enum CdTrefVar : int {
  kCdTrefVarLink3 = 66,      // third linked object
  kCdTrefVarComp = 105,      // the row's component link
  kCdTrefVarLink2 = 208,     // second linked object
  kCdTrefVarBalloons = 211,  // balloons
  kCdTrefVarPos = 213,       // position (set only, three doubles)
  kCdTrefVarByte117 = 215,   // byte at 117
  kCdTrefVarLink1 = 222,     // first linked object (set only)
  kCdTrefVarByte118 = 263,   // byte at 118
  kCdTrefVarFlagged = 316,   // flags bit 0
  kCdTrefVarDepend = 333,    // dependent object
};

// The stored record (revision 3, 136 bytes; revisions 0 to 2 stored the
// first 120).
struct JsCdTrefRec {
  char name[32];       // the reference's number as text
  double pos[3];       // position
  double value1;       // first value (dumped with its unit)
  double value2;       // second value
  uint8_t zero72[4];   // 0
  int32_t word76;      // kept for the caller
  int32_t link1;       // first linked object (variable 222)
  int32_t comp;        // the row's component link: a view reference (class 139) or a
                       // bill-of-materials reference (class 195) (variable 105)
  int32_t link2;       // second linked object (variable 208)
  int32_t balloons;    // one dimension (class 77) or an index list of them (variable 211)
  int32_t link3;       // third linked object (variable 66)
  int32_t number;      // the integer of the name
  int32_t group;       // group number; its low byte groups references under a head
  int32_t grpHlId;     // group highlight identifier
  int32_t depend;      // dependent object, -1 when made (variable 333)
  uint8_t head;        // 1: the reference heads a group
  uint8_t byte117;     // kept for the caller (variable 215)
  uint8_t byte118;     // kept for the caller (variable 263)
  uint8_t flags;       // kCdTrefFlagged (variable 316)
  int32_t uid[2];      // unique identifier, mapped on copy
  int32_t word128;     // kept for the caller
  uint8_t zero132[4];  // 0
};
static_assert(sizeof(JsCdTrefRec) == 136, "a table reference record is 136 bytes");
static_assert(offsetof(JsCdTrefRec, word76) == 76 && offsetof(JsCdTrefRec, number) == 100 &&
                  offsetof(JsCdTrefRec, head) == 116 && offsetof(JsCdTrefRec, uid) == 120 &&
                  offsetof(JsCdTrefRec, word128) == 128,
              "table reference fields at their places");

// The exchange record of a reference (128 bytes), the caller's.
struct JsCdTref {
  char name[32];     // the number as text
  double pos[3];     // position
  double value1;     // first value
  double value2;     // second value
  int32_t index;     // the reference object (filled by CdTrefInq only)
  int32_t link1;     // first linked object
  int32_t comp;      // component link
  int32_t link2;     // second linked object
  int32_t balloons;  // balloons
  int32_t link3;     // third linked object
  int32_t number;    // number
  int32_t group;     // group number
  int32_t grpHlId;   // group highlight identifier
  int32_t word76;    // the word stored at 76
  int32_t uid[2];    // unique identifier
  int32_t word128;   // the word stored at 128
  uint8_t head;      // head flag
  uint8_t byte117;   // the byte at 117
  uint8_t byte118;   // the byte at 118
  uint8_t byte127;   // set to 0 by CdTrefInq
};
static_assert(sizeof(JsCdTref) == 128, "the reference exchange record is 128 bytes");

// Adds a reference to the active bin from ref: the name when not empty,
// the dependent object -1, the flags byte 0. 0 and *out; 1 when adding
// fails (logged for a null argument; nothing made).
TARVO_DB_API int CdTrefCreate(const JsCdTref* ref, JsObjHandle* out);
// *out := the record's fields with the object's index (an empty name gives
// an empty text). 1 on a wrong class (reported; *out zero).
TARVO_DB_API int CdTrefInq(JsObjHandle* h, JsCdTref* out);
// Touches the reference and writes every field of ref but the own index,
// the byte at 117 and the flags byte. 1 on a wrong class or a failed touch
// (nothing written).
TARVO_DB_API int CdTrefSet(JsObjHandle* h, const JsCdTref* ref);
// name (32 bytes) := the stored name. 1 on a wrong class.
TARVO_DB_API int CdTrefGetName(JsObjHandle* h, char* name);
// Touches and stores the name (up to its end, at most 31 characters, the
// rest zero) and, when it reads as an integer ("%d"), the number. 1 on a
// wrong class or a failed touch.
TARVO_DB_API int CdTrefSetName(JsObjHandle* h, const char* name);
// Touches, writes the number as its name ("%d") and stores it. 1 on a
// wrong class or a failed touch.
TARVO_DB_API int CdTrefSetNameID(JsObjHandle* h, int number);
// The same on an exchange record: the number of characters written.
TARVO_DB_API int CdTblRefSetNameID(JsCdTref* ref, int number);
// *number := the stored number, or, when it is 0 and the name reads as an
// integer, that integer. A wrong class: 0 and 1.
TARVO_DB_API int CdTrefGetID(JsObjHandle* h, int* number);
// Touches and stores the group highlight identifier.
TARVO_DB_API int CdTrefSetGrpHlID(JsObjHandle* h, int id);
// Touches; removes the balloon from an index list of balloons, and clears
// any other balloon field (-1) whatever balloon is named. 1 on a wrong
// class or a failed step.
TARVO_DB_API int CdTrefRemoveBln(JsObjHandle* h, int balloon);
// *count := the reference's balloons (dimensions, class 77) and, when
// balloons is given, a new JkMemAlloc array of them in list order (the
// caller frees it); 1 when there is one or more, else 0 (also on any
// failure, the outputs cleared).
TARVO_DB_API int CdTrefHasBln(JsObjHandle* h, int* count, int** balloons);
// The references of a table by group: *heads the head references,
// *others the others and *refs a new JkMemAlloc array of the others (the
// caller frees it), each head's group in head order, then those in no
// head's group. A references group of 3D lines gives nothing; one whose
// first member is no reference gives its member count as others and no
// array; one holding anything but references gives nothing. 1 when the
// table is not one, a reference cannot be read or the array cannot be made
// (the outputs cleared, nothing left allocated).
TARVO_DB_API int CdTableGtTrfDat(JsObjHandle* table, int* heads, int* others, JsCdTref** refs);

// The registrar: revision 3 of 136 bytes with its revise handler, methods
// 0, 1, 2, 5, 9, 27 and 31 (a balloon added).
TARVO_DB_API void CdClass150Setup();
