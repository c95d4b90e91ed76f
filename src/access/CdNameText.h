#pragma once
// Names built from parts and split again, cut to the 32-byte name field of
// older documents, abbreviated root names expanded, references of a file and
// a root name parsed, and the decoration of object lists stripped. Texts are
// caller buffers; sizes count the terminator.
#include "DbApi.h"
#include "om/OmTypes.h"

// out := prefix + separator (0: CdNameSepChar) + name, cut to 31 bytes, then
// copied into out (size bytes). 0, or 1 (logged) for a null argument.
TARVO_DB_API int CdNamePrefix(const char* prefix, char sep, const char* name, char* out, int size);
// source (when given) is copied into text first; the suffix separator (0:
// CdNameSepChar) + number is kept whole and the text in front of it cut so
// both fit size bytes. 0, or 1 (logged) for a null text or a size the
// suffix alone does not fit.
TARVO_DB_API int CdNameSuffix(const char* source, char* text, int size, char sep, int number);
// first + second into out. From feature version 1375 the join is cut to
// size bytes. Before, the result is an old 31-byte name: when the lengths
// add up to more than 31, that many bytes (at most all of the first text)
// are dropped from the front of the first text, and the join is cut to 31
// bytes. 0, or 1 (logged) for a null argument.
TARVO_DB_API int CdNameConcat(const char* first, const char* second, char* out, int size);
// From feature version 1370 JkStrTrunc(text, size); before, a text of size
// bytes or more loses everything from byte size - 1 on. 0, or 1 (logged).
TARVO_DB_API int CdNameShorten(char* text, int size);
// out := name; a name holding "~" (an abbreviated root name) is replaced by
// the full name (variable 55) of the root object of that name, in the active
// bin or else the target's, when that full name begins with the characters
// before the "~". 0, or 1 (logged) for a null argument.
TARVO_DB_API int CdNameExpand(const char* name, char* out, int size);
// Splits "file,root" into file and root (256 bytes each): the file part gets
// the document extension when it lacks it, and both parts are repaired with
// CdNameIsOkUtil(part, 256, -1). Without a comma the file is the target
// bin's name (when there is one), the root the whole text and *local stays
// 1; with one *local becomes 0. local may be null. 0, or 1 for an invalid
// part or (logged) a null argument. text is never changed.
TARVO_DB_API int CdNameParse(const char* text, char* file, char* root, int* local);
// Removes enclosing parentheses, then, when the text ends with ">", cuts it
// at its first " -->" (else its first " ->"). 0, or 1 (logged) for null.
TARVO_DB_API int CdNameClean(char* text);
// out (272 bytes) := the object's name (method 32), for a component (class
// 88) followed by " -->" when its byte variable 46 is set and " ->" when
// not. 0, or 1 (logged) for a null argument.
TARVO_DB_API int CdObjNameForList(JsObjHandle* h, char* out);
// Splits a trailing number off name: with sep 0 after its last non-digit
// (which stays in the base), else after its last sep (which does not). No
// such point, a point at the first or last character, a tail that is not
// all digits or a run of more than 9 digits: base := the whole name,
// number := 1. base holds 32 bytes and is cut to 31. 0, or 1 (logged).
TARVO_DB_API int CdNameDivide(const char* name, char sep, char* base, int* number);
