#pragma once
// Forwards to access/CdFtrLbl.h, where the feature-label version now lives
// (the object reuse of the accessors sets and reads it); kept for one
// release.
#include "access/CdFtrLbl.h"
