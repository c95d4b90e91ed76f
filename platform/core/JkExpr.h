#pragma once
// The expression evaluator: numbers, points, vectors and strings from
// expression texts with variables and unit suffixes.
//
// Syntax: numbers ("2", "2.5", "1e3"), variables (a letter or "_" then
// letters, digits, "_" and ":"; multi-byte characters count as letters),
// "+ - * / ^" (the power binds tightest and to the right), parentheses, the
// functions sqrt, abs, sin, cos, tan (degrees), the constant pi, strings in
// double quotes, and pnt(x, y, z) and vec(x, y, z) for points and vectors.
// A number or a parenthesised formula may be followed by "." and a unit
// name ("2.in", "(1+2).mm"): its value is converted through JgfGetUnitConv
// to millimetres and then expressed in the default unit. Variables are read
// through the callback installed with JkCbVarGetVal (name, double* value)
// -> 0 when known; they carry a unit of their own. A text longer than 1023
// bytes, or nested deeper than 200 levels (brackets, or a chain of
// operators such as "1+1+..."), is refused as a syntax error.
#include <string>
#include <vector>

#include "core/CoreApi.h"

struct YsVector {
  double x, y, z;
};
struct YsPoint {
  double x, y, z;
};

// The value of a general expression.
enum JkGenExKind : int { kJkGenExNum = 1, kJkGenExVec = 2, kJkGenExPnt = 3, kJkGenExStr = 4 };
struct JsGenExVal {
  int kind;  // JkGenExKind
  double num;
  YsVector vec;
  YsPoint pnt;
  char str[1024];
};

// A parsed expression (opaque).
struct JsGenEx;

// Evaluates a numeric expression whose plain numbers are in the unit named
// unit (empty or null: none). *unitless is 1 when no unit suffix and no
// variable took part. 0 with the value; 1 for a syntax error, an unknown
// variable or unit, a value that is not a number, a division by zero or a
// result that is not finite (nothing logged but an unknown unit, which the
// unit look-up reports).
TARVO_CORE_API int JkCharExprEval(const char* expr, const char* unit, int* unitless, double* value);
// Parses a general expression; *kind (preset 1) is left as it is. 0 and a
// tree to free with JkGenExFree; 1 (tree null) for a syntax error.
TARVO_CORE_API int JkParseGeEx(const char* expr, int* kind, JsGenEx** tree);
// Evaluates a tree; *scale is the factor of the default unit (millimetres
// per unit, 1.0 for none), left unchanged. 0 with the value; 1 as
// JkCharExprEval.
TARVO_CORE_API int JkGenExEval(JsGenEx* tree, double* scale, JsGenExVal* out);
// Frees the tree and clears the pointer (null allowed).
TARVO_CORE_API int JkGenExFree(JsGenEx** tree);
// The variable names of the expression in the order of first use, each
// once; empty for a text that does not parse.
TARVO_CORE_API std::vector<std::string> JkParseVarInquire(const char* expr);
// The expression with every use of variable oldName replaced by newName
// into out (1024 bytes); quoted strings and other names are left. 0, or 1
// (out holds the expression cut) when the result does not fit, or for a null
// argument (logged).
TARVO_CORE_API int JkParseVarReplace(const char* oldName, const char* newName, const char* expr, char* out);
