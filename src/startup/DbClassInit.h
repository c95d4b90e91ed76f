#pragma once
// The registration of every document object class with the object manager.
#include <cstdint>

#include "DbApi.h"

// How a class's records are read and written (besides its own revision).
enum DbClassIo : uint8_t {
  kDbIoRaw = 0,      // the record is stored as it stands
  kDbIoFloat = 1,    // the object manager's shared float-array reader (OmFloatIo)
  kDbIoInteger = 2,  // the shared integer-array reader (OmIntegerIo)
  kDbIoOwn = 3,      // a reader and writer of the class's own
};
// Facts of a row.
enum DbClassFlag : uint8_t {
  kDbClsMethodsOnly = 1,  // installs methods only: no revision, no reader
  kDbClsNoRevision = 2,   // installs a reader and writer but no revision
  kDbClsRev255 = 4,       // registers revision 255 without a revise handler
  kDbClsSearch = 8,       // installs a search handler
};

using DbClassSetupFn = void (*)();

// One row of the registrar table: the class, its registrar's name, the
// registrar (null: the row keeps its place and is skipped), the reader kind
// and the flags.
struct DbClassReg {
  int16_t cls;
  const char* name;
  DbClassSetupFn setup;
  DbClassIo io;
  uint8_t flags;
};

// The 160 rows, in the order they run.
TARVO_DB_API const DbClassReg* DbClassTable(int* count);

// Installs the common handlers of every class (methods 74 and 30), the pick
// answer of class 14 (method 25), then runs every registrar of the table
// once, in table order; 0, or 1 (logged) when a registrar throws or memory
// runs out (the registrars after it do not run).
TARVO_DB_API int DbClassInit();

#ifdef TARVO_TEST_HOOKS
// Test hooks: the classes whose registrar ran in the last DbClassInit, in
// order (copies at most max, returns how many); and a registrar a test puts
// in a row that has none (null takes it away; 1, logged, for a class without
// a row or a row that has its own registrar).
TARVO_DB_API int DbClassTestRan(int* classes, int max);
TARVO_DB_API int DbClassTestSetup(int cls, DbClassSetupFn fn);
#endif  // TARVO_TEST_HOOKS
