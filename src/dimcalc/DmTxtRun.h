#pragma once
// Text runs, lines and frame rows: a run of a dimension's user text made
// into text items, plain lines one item each, or a framed or positioned
// run with its value codes replaced, split into rows with the row rules of
// feature control frames (the second-tolerance marker, the composite first
// cell shared by several rows).
#include "DbApi.h"
#include "dimcalc/DmTxtValue.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The classes of a frame text's rows (dmTxtTolMarkScan); class 5 is a
// text-position run.
enum DmTolMarkClass : int {
  kDmRowsOwn = 1,       // each row its own first cell
  kDmRowsFirstTwo = 2,  // rows 1 and 2 share their first cell
  kDmRowsLastTwo = 3,   // rows 2 and 3 share theirs
  kDmRowsAllThree = 4,  // rows 1, 2 and 3 share it
  kDmRowsPosition = 5,  // a run that begins with "[CPos]"
};

// Appends one plain item (kind 2) per line of the request's run: a run
// that begins with a line feed starts a new line (mode 1), one that begins
// with "[", line feed, "]" a new line keeping the indent (mode 2); the
// three-character breaks count as line feeds; line feeds at the ends add
// nothing; a run of line feeds and carriage returns is one break. 0; 1
// when memory fails.
TARVO_DB_API int dmTxtLinesAdd(const JsDmTextReq* req, JsDimTextBndl* block);
// Appends the framed or positioned run of the request as items of kind 3
// (flag 1): "[Val]" becomes the text of the value (no tolerance), "[CPos]"
// the position code "[JkX]q"; rows split at line breaks; with the
// composite flag the first cell shared by rows 1 to 3 is one item of its
// own; a second tolerance cell ("[JkX]x<Tol2>" up to the next separator)
// stays only with the second-tolerance flag. A negative run length appends
// nothing. 0; 1 when memory fails.
TARVO_DB_API int dmTxtRunSplit(const JsDmTextReq* req, const JsDimAttr* attr, JsDimTextBndl* block);
// The class of a frame text by the first cells (up to 10 characters before
// the first "[JkX]x") of its first three rows (rows split at "[", line
// feed, "]"): 4 all three equal, 2 rows 1 and 2 equal, 3 rows 2 and 3
// equal (row 2 not empty), else 1; four rows or more are 1. 0; 1 (logged)
// for a null argument.
TARVO_DB_API int dmTxtTolMarkScan(const char* text, int* cls);
