#pragma once
// The default font of the current language.
#include "DbApi.h"

// Sets the core's default font name JgFnDefName for the current language:
// Korean "Tarvo Korean Dansun", Japanese "Tarvo Reserved 26", simplified
// and traditional Chinese the SimSun and PMingLiU faces (code page 936),
// Thai "Tarvo Thaiprop Regular", any other "Tarvo Simplex Roman"; for
// Korean, Japanese, Thai and the others the name of font 25, 26, 30 or 2
// of the table in its place when the table has that font and its name.
TARVO_DB_API void fnLangVerify();
