// The component display state the datum display reads.
#include "assembly/CdCompDtmDisp.h"

JsCdCompDtmDisp JgCdCompDtmDisp = {};
int JgCdCompDtmShow = 0;
