// The call table of the operations the part's message handlers wait for;
// empty until their owners fill it.
#include "part/CdPartMsgSlots.h"

JsCdPartMsgCalls JgCdPartMsgCalls{};
