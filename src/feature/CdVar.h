#pragma once
// Variables: the equations of the model read by name. Their values as
// numbers, variants and texts, the look-up in a host or in the active
// document, equation values per configuration, the evaluation guard of a
// solve of all equations and the texts with variable references replaced.
#include "DbApi.h"
#include "core/JkExpr.h"
#include "om/OmTypes.h"

// A variable's value: a number, vector, point or string (kind, JkGenExKind).
using JsCdVarVal = JsGenExVal;

// Statuses of the evaluation besides 0 and 1 (1: the expression cannot be
// evaluated: a syntax error, an unknown variable, a division by zero).
constexpr int kCdEqStCycle = 2;  // the equation depends on itself
// Errors raised by CdEqSetVal.
constexpr int kCdEqErrBelow = 430;       // the value lies below the lower limit
constexpr int kCdEqErrAbove = 431;       // the value lies above the upper limit
constexpr double kCdEqLimitTol = 1e-12;  // how far past a limit a value may lie

// Set while all equations are solved: an equation is then evaluated only
// when the evaluation record does not hold it (CdEvalRecordFind), and is
// added to it; otherwise its stored value is taken.
extern TARVO_DB_API int JgEqAllIsSolving;

// The value of an equation: its expression evaluated (variables are the
// equations of the look-up scope, below), stored in the record when it
// changed. In the simple mode (CdVarSimpleEval) and for an equation already
// evaluated in the running solve the stored value is taken. 1 (logged) for
// another class or an expression that cannot be evaluated, kCdEqStCycle
// (logged) for an equation that depends on itself; on failure *value is the
// stored value and nothing changes.
TARVO_DB_API int CdEqGetVal(JsObjHandle* eq, double* value);
// Sets the value: the expression becomes the number. A value below the
// lower limit or above the upper one by more than 1e-12 raises error 430 or
// 431 (CdEqSetValErr: the value, the limit, the record) and gives 1 with
// nothing changed; 1 (logged) for another class.
TARVO_DB_API int CdEqSetVal(JsObjHandle* eq, double value);
// The equation's value as a variant: for a part-state id of 0 or more with a
// configuration item, the item's (CdEqCfgItemDataGetValObj with 1); else the
// live value (a number, or a string, point or vector expression). The
// status of the evaluation.
TARVO_DB_API int CdEqGetValObj(JsObjHandle* eq, int stateId, JsCdVarVal* value);
// Stores an expression text for a part-state id: the configuration item of
// that id is set to the text and its number (0 when it is not one), or,
// without one and with create non-zero, made and added to the equation's
// items. 1 (logged) for another class; 1 when a step fails (an item made
// and not added is deleted).
TARVO_DB_API int CdEqConfigDataSet(JsObjHandle* eq, int stateId, int create, const char* text);
// The value a configuration item holds: a string when its integer names a
// string object; with mode 1 its text evaluated when it has one; else its
// number. 1 (logged) for another class or a text that cannot be evaluated.
TARVO_DB_API int CdEqCfgItemDataGetValObj(int item, int mode, JsCdVarVal* value);

// *result {-1, null, 0}; the first equation named text among the
// equations of host (CdObjTravEq, descending into equation sets); with a
// null host or one below 1, among the equations of the active bin. 1 when
// the traversal fails, else 0 with *result {found or -1, null, 0}.
TARVO_DB_API int CdObjFindEq(JsObjHandle* host, const char* text, JsObjHandle* result);
// As CdObjFindEq for an equation set (class 121) named text; the traversal
// does not enter the sets.
TARVO_DB_API int CdObjFindEqns(JsObjHandle* host, const char* text, JsObjHandle* result);

// The value of the variable named name: ctx1 the host whose equations are
// searched (-1: the scope of the running look-up, else the active target,
// else the active bin), ctx2 a part-state id (-1: the live value). 0 found;
// 1 when no equation has that name (a probe: nothing logged) or its value
// cannot be had.
TARVO_DB_API int CdVarGetVal(const char* name, JsCdVarVal* value, int ctx1, int ctx2);
// CdVarGetVal's value as text into out (at most size bytes, cut there;
// numbers as "%.12g", points and vectors as three such numbers): its status;
// on failure out is empty.
TARVO_DB_API int CdVarGetStr(const char* name, char* out, int size, int ctx1, int ctx2);
// Raises (on non-zero) or lowers the nesting count of the simple mode, in
// which an equation's stored value is taken without evaluating it; the
// previous count plus 1.
TARVO_DB_API int CdVarSimpleEval(int on);
// The numeric variable name of the part in the part-state id cfg (-1 live):
// *found 1 and *value, or *found 0; the three words after the name are kept
// for the callers (0, 1, 1). 1 (logged) for a null argument or a value that
// cannot be had.
TARVO_DB_API int CdVarFind(JsObjHandle* part, int cfg, const char* name, int a, int b, int c, int* found,
                           JsCdVarVal* value);
// As CdVarFind, the value as text into buf (size bytes); the last word is
// kept for the callers (0).
TARVO_DB_API int CdVarFindStr(JsObjHandle* part, int cfg, const char* name, int* found, char* buf, int size, int d);
// The feature module's flag: 1 while the variable layer looks up or
// evaluates a variable (set by the look-ups themselves), else what
// CdFtrGlobalFlagSet last set.
TARVO_DB_API int CdFtrGlobalGet();
TARVO_DB_API void CdFtrGlobalFlagSet(int value);
