#pragma once
// The rule every object name passes before it is stored: not blank, not too
// long, no character that expressions, lists and files reserve.
#include "DbApi.h"
#include "om/OmTypes.h"

// Sizes are byte counts with the terminator: a name fits size bytes when it
// has at most size - 1 bytes, and a longer one is "too long".
//
// Checks (mode 0 silently, a positive mode raising an error for the first
// fault) or repairs in place (a negative mode; -1 raises an error for each
// repair) the name of at most size bytes. Reserved: control characters,
// "," and "#" anywhere; "~", "|", "!", "@" first, and "*" first in a name of
// more than one character (from feature version 1375 on). Outside mode 0 a
// name that is an integer 1 to 999 becomes four digits ("7" -> "0007").
// 1 when the name is valid or was repaired, 0 when not (a blank name in
// every mode, logged as error 88 in modes 1 and -1). Too long: error 616
// (name, size) in a positive mode outside a macro QA run; a repair cuts it
// (JkStrTrunc) and raises 547 (before, after) in mode -1. A null name or a
// size below 1 is 0 (logged).
TARVO_DB_API int CdNameIsOkUtil(char* name, int size, int mode);
// CdNameIsOkUtil, and the characters \ / : * ? " < > | reserved anywhere:
// a positive mode raises error 612 and gives 0, mode 0 gives 0 silently, a
// repair replaces them by "_" (error 87 for each in mode -1). A name the
// first rule refuses in a check mode gives 0 before the walk. The result is
// that of the first rule.
TARVO_DB_API int CdNameIsOkForFile(char* name, int size, int mode);
// Exactly CdNameIsOkForFile.
TARVO_DB_API int CdNameIsOkForName(char* name, int size, int mode);
// CdNameIsOkUtil on the text of an object-manager name within its capacity
// (0 for a name without text). A null name is a failure, neither valid nor
// not: kCdNameIsValidFailed (logged).
constexpr int kCdNameIsValidFailed = -1;
TARVO_DB_API int CdNameIsValid(JsOmName* name, int mode);
// CdNameIsOkUtil; when it answers 1 and the name was changed, the pair
// (new name, name before) goes to the target's description list
// (CdTargDescriptList mode -1), so the text before the repair can be found
// again. The name before is kept to 255 bytes.
TARVO_DB_API int CdNameTrunc(char* name, int size, int mode);
// A blank source gives an empty destination; otherwise the source (to 255
// bytes) repaired with CdNameIsOkUtil(work, 256, -1), each repair reported,
// copied into destination (at most size bytes). 0, or 1 (logged) for a null
// destination or a size below 1.
TARVO_DB_API int CdNameCopy(const char* source, char* destination, int size);
