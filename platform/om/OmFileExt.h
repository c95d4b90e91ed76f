#pragma once
// The extension of document files and the step that gives a bare file name
// that extension, for references that name a document by its file.
#include "om/OmTypes.h"

// The extension of document files, dot included (".jk3").
TARVO_OM_API const char* OmFileExt();

// Appends ext to name (size bytes, terminator included) unless name already
// ends with it, compared without regard to ASCII case. 0 when the name ends
// with ext afterwards; 1 (logged, name unchanged) for a null argument, a
// size below 1 or a result that would not fit.
TARVO_OM_API int OmNameAppendJk3(char* name, int size, const char* ext);
// The same with the document extension (OmFileExt).
TARVO_OM_API int OmNameAppendJk3(char* name, int size);
