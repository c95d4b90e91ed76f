#pragma once
// The library's export macro: TARVO_DB_API marks what libTarvo_Db.so exports.
#include "TarvoExport.h"
#define TARVO_DB_API TARVO_EXPORT
