// The state the user interface sets while it works on documents.
#include "settings/CdGuiState.h"

int JgCdGuiFileNew = 0;
