#pragma once
// The legacy table-settings object (class 137): the settings of a drawing
// table as older sheets kept them, read once into the table's format by the
// table upgrade and then deleted.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdTblFmt;

constexpr int kCdObj137Class = 137;
constexpr int kCdObj137Revision = 0;
// Object variables (message 27).
constexpr int kCdObj137VarFirst = 66;     // the first referenced object (read and write)
constexpr int kCdObj137VarPercent = 103;  // the percentage (read only)
constexpr int kCdObj137VarFourth = 105;   // the fourth referenced object (read and write)

// The record (revision 0, 88 bytes, stored raw).
struct JsCdObj137 {
  double anchor[2];      // 0: the anchor point (x, y); transformed by message 77
  double real;           // 16: the real setting
  uint8_t unused24[24];  // 24: not used
  int32_t first;         // 48: the first referenced object (variable 66)
  int32_t owner;         // 52: the owner (messages 33 and 36)
  int32_t second;        // 56: the second referenced object
  int32_t third;         // 60: the third referenced object
  uint32_t word;         // 64: the setting word
  uint8_t unused68[4];   // 68: not used
  int32_t percent;       // 72: the percentage (variable 103)
  int32_t fourth;        // 76: the fourth referenced object (variable 105)
  int8_t choice[3];      // 80: the first, second and third choice
  uint8_t unused83[2];   // 83: not used
  int8_t sw;             // 85: the switch
  uint8_t unused86[2];   // 86: not used
};
static_assert(sizeof(JsCdObj137) == 88, "a table-settings record is 88 bytes");
static_assert(offsetof(JsCdObj137, first) == 48 && offsetof(JsCdObj137, word) == 64 &&
                  offsetof(JsCdObj137, fourth) == 76 && offsetof(JsCdObj137, sw) == 85,
              "table-settings fields");

// Reads a class-137 object into the table format (the fields it holds: the
// three choices, the setting word, the switch, the first and fourth
// referenced objects, the percentage, the real setting; an index of 0 as
// -1) and hands back its third (*second) and second (*third) referenced
// objects, then resets what it handed over in the object (choices, switch,
// anchor, real, setting word and percentage 0, the four indices -1) without
// marking it changed. 1 for another class, nothing changed. The anchor
// point has no place in the format and is not handed over.
TARVO_DB_API int CdObj137DataGet(int index, JsCdTblFmt* settings, int* second, int* third);

// The registrar: messages 0, 1, 2, 5, 9, 27, 33, 36 and 77.
TARVO_DB_API void CdObjClass137Setup();
