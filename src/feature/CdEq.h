#pragma once
// Equations (class 120): a named expression whose value other objects read
// as a variable, with optional limits and a value per configuration, and
// equation sets (class 121), the group of equations a sketch or part keeps.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdEqClass = 120;
constexpr int kCdEqnsClass = 121;
constexpr int kCdEqRevision = 0;
constexpr int kCdEqnsRevision = 0;
constexpr int kCdEqNameSize = 32;   // bytes of the name, terminator included
constexpr int kCdEqExpSize = 1024;  // bytes of the expression, terminator included

// Bits of JsCdEq::flags.
constexpr uint8_t kCdEqHasLower = 1;  // the lower limit holds
constexpr uint8_t kCdEqHasUpper = 2;  // the upper limit holds
constexpr uint8_t kCdEqValKnown = 4;  // value holds the last evaluation

// The sub-kind (revision byte) of the equation an object keeps attached for
// its suppression expression (components, alignments).
constexpr int kCdEqInhKind = 3;

// The stored record, revision 0. The name and the expression come first:
// error texts take the record where they expect the name.
struct JsCdEq {
  char name[kCdEqNameSize];  // the equation's (variable's) name, 0-terminated
  char expr[kCdEqExpSize];   // the expression, 0-terminated
  double value;              // the value of the last evaluation (kCdEqValKnown)
  double lower;              // the lower limit (kCdEqHasLower)
  double upper;              // the upper limit (kCdEqHasUpper)
  int32_t cfgGroup;          // the configuration items (class 194) keyed by part-state id, -1 none
  uint8_t flags;             // kCdEqHasLower, kCdEqHasUpper, kCdEqValKnown
  uint8_t reserved[3];       // kept for the stored form, 0
};
static_assert(offsetof(JsCdEq, expr) == 32 && offsetof(JsCdEq, value) == 1056 && offsetof(JsCdEq, cfgGroup) == 1080 &&
                  offsetof(JsCdEq, flags) == 1084 && sizeof(JsCdEq) == 1088,
              "the equation record");

// The stored record of an equation set, revision 0.
struct JsCdEqns {
  int32_t eqGroup;   // the equations (class 120), -1 none
  int32_t reserved;  // kept for the stored form, 0
};
static_assert(sizeof(JsCdEqns) == 8, "the equation set record");

// Adds an equation named name (cut to 31 bytes) with the expression (cut to
// 1023 bytes; null as empty) to the active bin; *index its index (-1 on
// failure). 1 for a null or empty name (logged) or a failed add: nothing
// is added.
TARVO_DB_API int CdEqCreate(const char* name, const char* expr, int* index);
// The name (at most 32 bytes, into a buffer of at least 32; null allowed)
// and the value (null allowed) of an equation: evaluated (CdEqGetVal), or
// the stored one when the evaluation fails (it logs). 1 (logged) for another
// class, the outputs untouched.
TARVO_DB_API int CdEqGetData(int equation, char* name, double* value);
// The expression into buf (at most size bytes, cut there); 1 (logged) for
// another class or a size below 1.
TARVO_DB_API int CdEqGetExp(JsObjHandle* eq, char* buf, int size);
// Replaces the expression (the equation touched; its value is evaluated
// anew when next read); 1 (logged) for another class or an expression of
// 1024 bytes or more, nothing changed.
TARVO_DB_API int CdEqSetExp(JsObjHandle* eq, const char* expr);
// Sets which limits hold (kCdEqHasLower, kCdEqHasUpper) and their values;
// 1 (logged) for another class or a lower limit above the upper one,
// nothing changed.
TARVO_DB_API int CdEqSetLimits(JsObjHandle* eq, int which, double lower, double upper);

// Adds an empty equation set to the active bin; *index (-1 on failure).
TARVO_DB_API int CdEqnsCreate(int* index);
// Adds the equation to the set's group; 1 (logged) when either is of
// another class or the add fails (the set as it was).
TARVO_DB_API int CdEqnsAddEq(JsObjHandle* set, JsObjHandle* eq);
// Delivers the traversal record to the members of the set's equation group;
// 0 for an index below 1, 1 (logged) for an object that is not an equation
// set; else the delivery's status.
TARVO_DB_API int CdEqnsTravEq(JsObjHandle* set, JsObjMsg* record);

// The registrars of classes 120 and 121.
TARVO_DB_API void CdEqClassSetup();
TARVO_DB_API void CdEqnsClassSetup();
