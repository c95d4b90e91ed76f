#pragma once
// Internal: the bad-loop message of table facetting, shown through the
// model prompt with the face's database object name.
#include "table/TopTable.h"

// Shows "<level>: bad loop on surface: <name>" (at most 80 characters, the
// name cut to fit) through JkDbMdlPrompt; nothing while the name or prompt
// hook is unset. A face that does not resolve throws as its handle does.
void FacetBadLoopPrompt(JsApplTopTable* tt, const JsXRef2& face, const char* level);
