#pragma once
// The column format object (class 138): the format of one column of a
// drawing table, a value, three texts and a few codes; creation and
// reading through the format block, and the class set-up.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdClsColfmt = 138;
constexpr int kCdColfmtRevision = 1;
// Variables of method 27.
constexpr int kCdColfmtVarName = 52;      // the second text's string object (get and set)
constexpr int kCdColfmtVarFormula = 118;  // the third text's string object (get)
constexpr int kCdColfmtVarAttr = 193;     // the column's attribute id (get)
constexpr int kCdColfmtVarShown = 221;    // the shown byte (set)
constexpr int kCdColfmtVarByte61 = 224;   // the second code byte (set)

// The stored record (revision 1, 64 bytes; revision 0 has the same size).
struct JsCdColfmtRec {
  double value;       // the column value
  uint8_t zero8[24];  // 0
  uint32_t attrId;    // the column's id in its kind's catalogue (variable 193)
  int32_t text1;      // string object of the first text, -1 none
  int32_t text2;      // string object of the second text, the column's name, -1 none (variable 52)
  int32_t text3;      // string object of the third text, the column's formula, -1 none (variable 118)
  uint8_t zero48[4];  // 0
  uint32_t word52;    // kept for the caller (the block's word at 24)
  int8_t codes[4];    // the low bytes of the block's four code words
  uint8_t shown;      // the shown flag (variable 221)
  uint8_t byte61;     // a code byte kept for the caller (variable 224)
  uint8_t zero62[2];  // 0
};
static_assert(sizeof(JsCdColfmtRec) == 64, "a column format record is 64 bytes");
static_assert(offsetof(JsCdColfmtRec, attrId) == 32 && offsetof(JsCdColfmtRec, word52) == 52 &&
                  offsetof(JsCdColfmtRec, shown) == 60,
              "column format fields");

// The format block of a column, the caller's record; the texts of a block
// CdColfmtGet filled are JkMemAlloc copies (CdColfmtFree).
struct JsCdColfmt {
  uint32_t attrId;   // the column's id in its kind's catalogue
  int32_t codes[4];  // style codes; the low byte of each is stored
  int32_t index;     // the format object (filled by CdColfmtGet; not read by create)
  uint32_t word24;   // kept for the caller
  char* text1;       // first text, null for none
  char* name;        // second text: the column's attribute name, null for none
  char* formula;     // third text: the column's formula, null for none
  uint8_t byte40;    // not stored
  uint8_t shown;     // 1: the column is shown
  uint8_t byte42;    // a code byte kept for the caller
  double value;      // the column value
};

// Adds a format object from the block to the active bin; each non-null text
// becomes a string object (a text whose string cannot be made leaves its
// index -1 without failing). 0 and *index; 1 when adding fails (logged for
// a null argument; the strings made are deleted again).
TARVO_DB_API int CdColfmtCreate(const JsCdColfmt* block, int* index);
// Zeroes *block, checks the class (reported), then fills it from the
// record: the codes sign-extended, the object's index, copies of the texts
// whose index is 1 or more. 1 on a wrong class or an unreadable text (the
// block zero).
TARVO_DB_API int CdColfmtGet(JsObjHandle* h, JsCdColfmt* block);
// Releases the texts of a block CdColfmtGet filled and nulls them.
TARVO_DB_API void CdColfmtFree(JsCdColfmt* block);

// The registrar: revision 1 of 64 bytes with its revise handler, methods 0,
// 1, 2, 5, 9, 22 (the format with its three strings) and 27.
TARVO_DB_API void CdColfmtClassSetup();
