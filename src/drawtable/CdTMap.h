#pragma once
// Texture maps: what a feature's texture map is, read from the command of
// its input data.
#include "DbApi.h"

// Bytes a texture-map command name takes with its terminator.
constexpr int kCdTMapNameSize = 16;

// The command name of the input data of the object (a feature or texture
// object) into name, which holds kCdTMapNameSize bytes. Returns the status
// of the data lookup (CdObjGetData); an object without input data leaves
// name untouched and answers 0. 1 (logged) for a null name.
TARVO_DB_API int CdTMapGetNameFromFtr(int index, char* name);
