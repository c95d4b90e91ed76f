#pragma once
// The rule every object name passes before it is stored: not blank, not too
// long, no character that expressions, lists and files reserve.
#include "DbApi.h"
#include "om/OmTypes.h"

// Checks (mode 0 silently, a positive mode raising an error for the first
// fault) or repairs in place (a negative mode; -1 raises an error for each
// repair) the name of at most size bytes. Reserved: control characters,
// "," and "#" anywhere; "~", "|", "!", "@" first, and "*" first in a name of
// more than one character (from feature version 1375 on). Outside mode 0 a
// name that is an integer 1 to 999 becomes four digits ("7" -> "0007").
// 1 when the name is valid or was repaired, 0 when not (a blank name in
// every mode, logged as error 88 in modes 1 and -1).
TARVO_DB_API int CdNameIsOkUtil(char* name, int size, int mode);
// CdNameIsOkUtil on the text of an object-manager name within its capacity;
// 0 for a null name (logged).
TARVO_DB_API int CdNameIsValid(JsOmName* name, int mode);
