#pragma once
// The fade-shell set of the shaded echo: the shells that stay drawn while
// the fade draw context applies, each kept as the pick path by which the
// standard display path reaches it.
#include "DbApi.h"

// Adds the path {-1, shell} to the set. 0.
TARVO_DB_API int CdShdEchoFadeShellAdd(int shell);
// For shell -1: 1 while any fade shell is registered, else 0. Otherwise 1
// when the standard display pick path followed by shell is in the set; 0
// for an empty set and when the standard path is already full (no room for
// the shell).
TARVO_DB_API int CdShdEchoFadeShellCheck(int shell);
// Empties the set. 0.
TARVO_DB_API int CdShdEchoFadeShellClear();
