#pragma once
// The value expression of an alignment: the text of its attached string
// (class 3, sub-kind 120), its evaluation to the enabled byte, and the
// byte's change. Internal to the library.
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::Align {

// The longest expression read (with its NUL).
constexpr int kCdAlnExprMax = 257;
// The string's sub-kind among the alignment's attached objects.
constexpr int kCdAlnExprKind = 120;

// text (kCdAlnExprMax bytes) := the expression, "" without one. 0, or 1
// when the string cannot be read.
int CdAlignExprGet(JsObjHandle* h, char* text);
// The expression text in place (null without one).
const char* CdAlignExprPtr(JsObjHandle* h);
// Writes the expression: the attached string modified, or a new one made
// and attached. 0, or 1 (a string made and not attached is deleted).
int CdAlignExprSet(JsObjHandle* h, const char* text);
// *enabled := |value| > 0.5 of the text stripped of blanks. 0, or 1 when it
// does not evaluate.
int CdAlignExprEval(const char* text, int* enabled);
// The enabled byte := enabled (0 or 1), marking the object changed only
// when it changes. 0, or 1 when the mark is refused.
int CdAlignEnabledSet(JsObjHandle* h, int enabled);

}  // namespace Halvern::Tarvo::Db::Align
