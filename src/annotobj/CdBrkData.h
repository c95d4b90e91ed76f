#pragma once
// The break-data object (class 176): one piece of a broken drawing table,
// with its rows, its top-left corner on the sheet and two null objects that
// hold the piece's drawn form; its creation, accessors and class set-up.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdBrkDataRevision = 0;
// The flag of a transform (method 77) a drawing table passes on to its
// pieces after moving itself: the first piece then leaves the table's
// insertion point alone.
constexpr uint8_t kCdBrkDataXformByTable = 0x01;

// The stored record (revision 0, 48 bytes).
struct JsCdBrkData {
  int32_t parent;        // the drawing table (class 144), -1 when none
  int32_t firstRow;      // first row of the piece
  int32_t lastRow;       // last row of the piece
  int32_t disp1;         // first display object (a null object)
  int32_t disp2;         // second display object (a null object)
  uint8_t reserved[12];  // 0
  double x;              // x of the piece's top-left corner
  double y;              // y of the piece's top-left corner
};
static_assert(sizeof(JsCdBrkData) == 48, "a break-data record is 48 bytes");
static_assert(offsetof(JsCdBrkData, disp2) == 16 && offsetof(JsCdBrkData, x) == 32, "break-data fields");

// One break of a table: the creator's input and what CdBrkDataGet fills.
struct JsCdBrkDesc {
  int32_t index;     // the break-data object (filled by CdBrkDataGet; never read)
  int32_t firstRow;  // first row of the piece
  int32_t lastRow;   // last row of the piece
  double x;          // x of the piece's top-left corner
  double y;          // y of the piece's top-left corner
};

// Adds a break-data object for desc to the active bin: parent -1, the rows
// and corner of desc, two new null objects as its display objects. 0 and
// *out = {index, entry, 0}; 1 (logged) on a null argument or when a step
// fails, and then the null objects made before it are deleted again, so a
// failure leaves the bin as it was.
TARVO_DB_API int CdBrkDataCreate(const JsCdBrkDesc* desc, JsObjHandle* out);
// Clears *desc, then 1 (the manager's class error) when h is not a live
// break-data object; else 0 with the index, the rows and the corner.
TARVO_DB_API int CdBrkDataGet(JsObjHandle* h, JsCdBrkDesc* desc);
// Checks the class and touches the object (1 on failure, nothing written),
// then stores the rows and the corner of desc; desc's index is not read.
TARVO_DB_API int CdBrkDataSet(JsObjHandle* h, const JsCdBrkDesc* desc);

// The registrar: revision 0 of 48 bytes, no revise handler, the handlers of
// methods 0, 1, 2, 5, 6, 9, 25, 27, 33, 36, 77, 101, 110 and 117.
TARVO_DB_API void CdClass176Setup();
