#pragma once
// Names a user types for objects that expressions refer to, and the next
// number of a numbered name ("Part009" -> "Part0" and 10).
#include "DbApi.h"

// 1 when the text can name an object in expressions: it begins with a
// letter and holds letters, digits, '_' and blanks (characters beyond ASCII
// are accepted), and it is not "then", "else" or "pi" in any case. Else 0,
// with tools error 63 (the position of the first bad character, from 1, and
// the text) or 82 (the text) logged. A null or empty text is not a name.
TARVO_DB_API int CdObjNameValid(const char* text);

// Cuts a numbered name to the base the next number is printed after and
// gives that number. The trailing decimal digits are the number N and next
// := N + 1. Without a separator (*separator 0) the name keeps the number's
// leading zeros, one fewer when N + 1 is 10, 100 or 1000 and a zero leads.
// With one, the name is cut at a '.' or '_' right before the digits; with
// neither before them the name stays whole and next := 1. A name without
// digits, all digits, or with more digits than an int holds stays whole with
// next := 1; an all-digit name without a separator gets the separator '_'.
// 0, or 1 (logged) for a null argument.
TARVO_DB_API int CdNameNextNum(char* name, char* separator, int* next);
