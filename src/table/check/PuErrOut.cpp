// The check output stream, its line writer and the printers of the error
// store.
#include "table/check/PuErrOut.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

#include "core/JkList.h"
#include "core/JkMsg.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtUtil.h"
#include "table/check/PuErr.h"
#include "table/check/TtChkErrStr.h"

namespace {

// Not owned: a stream given to SetCheckFile must stay alive until another one is set.
std::ostream* gCheckOut = nullptr;

constexpr int kLineMax = 1024;  // 1023 characters and the terminator

}  // namespace

int GuiPrintf(const char* fmt, ...) {
  char line[kLineMax];
  va_list ap;
  va_start(ap, fmt);
  // A null fmt gives an empty line and never reaches vsnprintf.
  const int n = fmt ? std::vsnprintf(line, sizeof line, fmt, ap) : (line[0] = '\0', 0);
  va_end(ap);
  // After a formatting failure the buffer's content can't be relied on, so an empty line is
  // written instead.
  if (n < 0) line[0] = '\0';
  if (!gCheckOut) gCheckOut = &std::cout;
  *gCheckOut << line << '\n';
  return gCheckOut->good() ? 0 : 1;
}

void SetCheckFile(std::ostream* out) { gCheckOut = out; }

void GetCheckFile(std::ostream** out) {
  if (out) *out = gCheckOut;
}

void SetCheckLevel(int level) { JgCheckLevel = level; }

void GetCheckLevel(int* level) {
  if (level) *level = JgCheckLevel;
}

int PuErrPrint() {
  GuiPrintf("-------------------------------------------------------------------------------");
  JsListObj* codes = nullptr;
  // Without a code list, distinct is 0: the records are still printed and only the line with the
  // number of types is dropped.
  const int distinct = PuErrors.list && ttutil::IntListMk(8, 8, &codes) == 0;
  if (PuErrors.list) {
    for (int i = 0; i < PuErrors.list->count; ++i) {
      PuErrRec rec;
      if (JkListGet(PuErrors.list, i, &rec) != 0) continue;
      // Note lines are printed but don't count as a type. Three records of code 107 and one of 209
      // should make two types.
      if (distinct && rec.type != 4) JkListSetUnique(codes, &rec.errnum);
      char text[kTtChkErrStrSize];
      TtChkErrStr(&rec, text);
      GuiPrintf("%s", text);
    }
  }
  // The total comes from the store's counters, not from the list length, so printed note lines
  // don't raise it.
  const int total = PuErrors.warnings + PuErrors.errors;
  if (total == 0) {
    GuiPrintf("TopTab Checker: No error!");
  } else {
    GuiPrintf("Total of %d warnings/errors in the topology table", total);
    if (distinct) GuiPrintf("(%d types of warnings/errors)", codes->count);
  }
  PuErrPrintSum();
  JkListDel(&codes);
  return 0;
}

int PuErrPrintSum() {
  if (PuErrors.warnings > 0) JkErrLogFmt(JkTopoErrID(), TOPO_ERR_CHECK_WARNINGS, "", 0, PuErrors.warnings);
  if (PuErrors.errors > 0) JkErrLogFmt(JkTopoErrID(), TOPO_ERR_CHECK_ERRORS, "", 0, PuErrors.errors);
  return 0;
}
