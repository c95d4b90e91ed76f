// The hooks the blocks call (BlockHooks.h).
#include "block/BlockHooks.h"

JsCdPjCalls JgCdPjCalls = {};
