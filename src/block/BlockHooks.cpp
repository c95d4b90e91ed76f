// The blocks' upward hooks, empty until their providers fill them.
#include "block/BlockHooks.h"

JsCdBlockPartCalls JgCdBlockPartCalls = {};
JsCdBlankCalls JgCdBlankCalls = {};
