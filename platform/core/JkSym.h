#pragma once
// The debug symbol table and the callbacks the expression evaluator uses.

// A symbol is a name with a function, an integer and a double; the host's
// command line calls functions by name and settings are read by name.
#include "core/CoreApi.h"

// Any function; callers cast to the signature they registered.
using JkSymFcn = void (*)();

// Registers (or replaces) name with a function and a value; the integer is
// the value truncated toward zero.
TARVO_CORE_API int JkSymLog(const char* name, JkSymFcn fn, double value);
TARVO_CORE_API int JkSymLogFcn(const char* name, JkSymFcn fn);
TARVO_CORE_API int JkSymLogInt(const char* name, int value);
TARVO_CORE_API int JkSymLogDbl(const char* name, double value);
// Lookups; 0 / null / 0.0 when the name is not registered.
TARVO_CORE_API int JkSymGetInt(const char* name);
TARVO_CORE_API JkSymFcn JkSymGetFcn(const char* name);
TARVO_CORE_API double JkSymGetDbl(const char* name);
// Non-zero when the name is registered.
TARVO_CORE_API int JkSymExists(const char* name);
// Removes the name; 1 (an answer, not logged) when it is not registered.
TARVO_CORE_API int JkSymDel(const char* name);

template <class R, class... A>
inline int JkSymLog(const char* name, R (*fn)(A...), double value) {
  return JkSymLog(name, reinterpret_cast<JkSymFcn>(fn), value);
}
template <class R, class... A>
inline int JkSymLogFcn(const char* name, R (*fn)(A...)) {
  return JkSymLogFcn(name, reinterpret_cast<JkSymFcn>(fn));
}

// The variable-value callbacks (number of a variable, value object of a
// variable) that start-up installs for the expression evaluator. Installing
// null removes one. The getters give what is installed.
TARVO_CORE_API int JkCbVarGetVal(JkSymFcn fn);
TARVO_CORE_API int JkCbVarGetValObj(JkSymFcn fn);
TARVO_CORE_API JkSymFcn JkCbVarGetValFcn();
TARVO_CORE_API JkSymFcn JkCbVarGetValObjFcn();
template <class R, class... A>
inline int JkCbVarGetVal(R (*fn)(A...)) {
  return JkCbVarGetVal(reinterpret_cast<JkSymFcn>(fn));
}
template <class R, class... A>
inline int JkCbVarGetValObj(R (*fn)(A...)) {
  return JkCbVarGetValObj(reinterpret_cast<JkSymFcn>(fn));
}

// Unit conversion of the evaluator: (unit name, factor in/out, 0, 0); the
// factor stays unchanged for an empty name. Null until a unit table installs it.
using JkUnitConvFcn = int (*)(const char* unit, double* factor, void*, void*);
extern TARVO_CORE_API JkUnitConvFcn JgfGetUnitConv;
