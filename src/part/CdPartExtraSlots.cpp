// The call table of the display operations the part extra waits for.
#include "part/CdPartExtraSlots.h"

JsCdPartExtraCalls JgCdPartExtraCalls{};
