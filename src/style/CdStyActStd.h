#pragma once
// The active drafting standard of the working set: making a standard of the
// library active with its styles, asking which is active, the names of the
// user standards, and the memory of the sheet whose style block was saved
// last.
#include <cstdint>

#include "DbApi.h"

// The sheet whose style block was saved last (-1: none; the style start-up
// resets it) and the name of the object manager's target at that time.
extern TARVO_DB_API int32_t YgStyLastSaveSheet;
extern TARVO_DB_API char YgStyLastSaveTarg[256];

// Makes the configured standard the active standard of YgStyMgr. The name
// wanted is that of JgCdDwgStd among the built-in standards, or the value of
// "Jk.DwgStd" when that key is set. Mode 1 (a new sheet) and 2 (a sheet
// without style block) first copy YgDefStdSty whole into YgStyMgr; 0 works
// on YgStyMgr as it is. Every standard is unbound; when the standard
// library (YgOrigStdSty) has a standard of the name (case matters), its 32
// referenced styles are brought in (a style of the same name takes the
// library's content but keeps its name, reference count, create time,
// default flag and state flags) and the standard itself is copied over the
// standard of its name (keeping its create time and state flags) or under a
// new id. Else the working set's standard of the name, or its first
// standard, becomes active. The active standard is then bound, it and its
// styles marked used; with mode 1 the first point and line styles of the
// default set become the defaults. 0; 1 when no memory is left for the
// library's copy, an import or a new id fails (YgStyMgr keeps what was done
// up to then) or the working set has no standard at all (nothing active;
// logged as the style library that cannot be read).
TARVO_DB_API int CdStyDefStdActSet(int mode);

// The id of YgStyMgr's active standard.
TARVO_DB_API int CdStyActStdGet();

// Appends "," and the name of each user standard of YgDefStdSty (id 6 or
// more, a name) in slot order to list, bounded by size bytes. 0.
TARVO_DB_API int CdStyGetStdNames(int size, char* list);
