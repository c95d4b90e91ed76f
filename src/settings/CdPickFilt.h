#pragma once
// The three object filters of a document's public block.
#include "DbApi.h"

class YeDbPubVars;

// Allocates the block's three filters (null: the global document's block)
// in the order first, third, second, each with the class count and two
// zeroed tables; then every class of the second (pick) filter gets 1 in its
// first table and 255 in its second. 1 when an allocation fails: the set-up
// stops there, the filters allocated before it stay and the one that failed
// may keep its first table (CdPickFiltExit frees them all); 1 (logged) when the global
// block cannot be read; else 0.
TARVO_DB_API int CdPickFiltInit(YeDbPubVars* vars);
// Frees the three filters; 0, or 1 (logged) when the global block cannot be
// read.
TARVO_DB_API int CdPickFiltExit(YeDbPubVars* vars);
