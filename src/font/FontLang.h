#pragma once
// The default font of the current language.
#include "DbApi.h"

// Sets the core's default font name JgFnDefName for the current language:
// Korean "Tarvo Korean Dansun", Japanese "Tarvo Reserved 26", simplified
// and traditional Chinese the SimSun and PMingLiU faces (code page 936),
// Thai "Tarvo Thaiprop Regular", any other "Tarvo Simplex Roman".
TARVO_DB_API void fnLangVerify();
