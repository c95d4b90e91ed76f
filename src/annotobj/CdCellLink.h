#pragma once
// The cell link object (class 177): the two texts, the state byte and the
// time stamp a drawing-table cell keeps for its link; creation, reading and
// changing, and the class set-up.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdClsCellLink = 177;
constexpr int kCdCellLinkRevision = 0;
constexpr int kCdCellLinkVarStamp = 35;  // method 27: set (35) or read (-35) the time stamp

// The stored record (revision 0, 36 bytes).
struct JsCdCellLinkRec {
  uint8_t state;         // set together with the time stamp (variable 35)
  uint8_t pad[7];        // 0
  int32_t text1;         // string object of the first text, -1 none
  int32_t text2;         // string object of the second text, -1 none
  int32_t stamp;         // time stamp (JkTime) of the creation or of the last variable 35
  uint8_t reserved[16];  // 0
};
static_assert(sizeof(JsCdCellLinkRec) == 36, "a cell link record is 36 bytes");
static_assert(offsetof(JsCdCellLinkRec, text1) == 8 && offsetof(JsCdCellLinkRec, stamp) == 16, "cell link fields");

// The exchange block of a link: {word, first text, second text}. The word is
// the link object's index when CdCellLinkGet fills the block; the texts are
// the caller's (CdCellLinkGet's are JkMemAlloc copies the caller frees).
struct JsCdCellLink {
  int32_t index;  // the link object (filled by CdCellLinkGet; not read by create or set)
  char* text1;    // first text, null or empty for none
  char* text2;    // second text, null or empty for none
};

// Adds a link from the block to the active bin: each non-empty text becomes
// a string object, the stamp is the current time. 0 and *index; 1 (logged
// for a null argument) when a step fails, and then the strings made before
// it are deleted again, so a failure leaves the bin as it was.
TARVO_DB_API int CdCellLinkCreate(const JsCdCellLink* block, int* index);
// Zeroes *block, checks the class (reported), then the index and copies of
// the texts whose string objects exist. 1 on a wrong class or an unreadable
// text (the copies made are freed, the block zero).
TARVO_DB_API int CdCellLinkGet(JsObjHandle* h, JsCdCellLink* block);
// Checks the class and touches the link, then each text: a given text
// rewrites its string object, or makes one when there is none and the text
// is not empty; a null text removes the string object. 1 on a wrong class,
// a failed touch or a failed string step (texts before it stay changed).
TARVO_DB_API int CdCellLinkSet(JsObjHandle* h, const JsCdCellLink* block);
// Releases the texts of a block CdCellLinkGet filled and nulls them.
TARVO_DB_API void CdCellLinkFree(JsCdCellLink* block);

// The registrar: revision 0 of 36 bytes, no revise handler, methods 0, 1,
// 2, 5, 9, 22 (the link with its two strings) and 27.
TARVO_DB_API void CdCellLinkClassSetup();
