#pragma once
// Forwards to access/CdXformGet.h, where the current transforms of
// placements now live (the object accessors transform geometry with them);
// kept for one release.
#include "access/CdXformGet.h"
