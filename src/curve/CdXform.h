#pragma once
// Forwards to access/CdXform.h, where placing points by a matrix now lives
// (the object accessors place geometry with it); kept for one release.
#include "access/CdXform.h"
