#pragma once
// The hooks triangulation's facetting calls, offered to other libraries
// too: the model name and prompt, the display's temporary lines
// (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The name of a database object ((the object, an 80-byte buffer) ->
// status; start-up's answers an empty name) and the model prompt ((0, text)
// -> status; start-up's shows nothing). Null until start-up fills them.
TARVO_DB_API extern int (*JkDbMdlInqName)(int object, char* name);
TARVO_DB_API extern int (*JkDbMdlPrompt)(int zero, const char* text);

// Adds a temporary display line from pts[0..2] to pts[3..5] with a colour,
// line type and width ((points, colour, 0, 1, out line) -> status): the
// facet check draws the edges of an unmatched facet with it. Null until the
// display's temporary lines are built: the check then prints the facet.
TARVO_DB_API extern int (*JgTessPuAddLine)(const double pts[6], int colour, int lineType, int width, int* line);
