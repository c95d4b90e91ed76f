#pragma once
// Forwards to edit/ChkQuery.h, which holds every read-only query of the
// table checks now; kept for one release so that includes of the old path
// still build.
#include "edit/ChkQuery.h"
