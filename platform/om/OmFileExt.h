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

// The file name of a stem: the stem with the document extension (none
// added when it ends with it), into out (size bytes). 0; 1 (logged, out
// empty) for a null argument, an empty stem or a name that does not fit.
TARVO_OM_API int OmFileAndExt(const char* stem, char* out, int size);
// The folder of the active bin's file into out (size bytes): "" for a bin
// not saved to a file. 0; 1 (logged, out empty) for a null argument, no
// active bin or a folder that does not fit.
TARVO_OM_API int OmFileLocGet(char* out, int size);
