#pragma once
// The diagnostic print of an intersection table's interval location table
// on standard output. The print routine belongs to the intersection tables
// and is reached through JgIsectPrintOps until it is built.
#include <cstdio>

#include "DbApi.h"
#include "isect/IsectTab.h"

// The intersection tables' print routine of the interval location table
// ("INTERVAL LOCATION TABLE: %d pre-images, used %d rows out of %d" and its
// rows). Unset, IsectTabPrintStdout prints nothing and logs Topo alert 913.
struct JsIsectPrintOps {
  void (*intvLocTabPrint)(std::FILE* out, const JsShapeIsectTable* table);
};
extern TARVO_DB_API JsIsectPrintOps JgIsectPrintOps;

// Writes the table's interval location table to stdout with the print
// routine. A null table prints nothing (logged).
TARVO_DB_API void IsectTabPrintStdout(const JsShapeIsectTable* table);
