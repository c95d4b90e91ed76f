#pragma once
// Handlers of the document events that give each document its own variable
// blocks. They are connected to the document system when the library is
// loaded and disconnected when it is unloaded; nobody calls them directly.
#include "DbApi.h"

namespace Halvern::Tarvo::Ds {
class Document;
}

// A new document: copies of the global document's public and private blocks
// in its slots 4 and 5. An empty global slot raises the verification
// failure. 0, or 1 when a copy cannot be stored.
TARVO_DB_API int DbDocVarsCreate(int ignored, Halvern::Tarvo::Ds::Document& doc);
// A document starts: docInit on its public block (with its name), then on
// its private block; 0.
TARVO_DB_API int DbDocVarsInit(int ignored, Halvern::Tarvo::Ds::Document& doc);
// A document ends: docExit on its public block, then on its private block; 0.
TARVO_DB_API int DbDocVarsExit(int ignored, Halvern::Tarvo::Ds::Document& doc);
