// The blocks' upward hooks, empty until their providers fill them.
#include "block/BlockHooks.h"

JsCdBlockCalls JgCdBlockCalls = {};
JsCdBlockPartCalls JgCdBlockPartCalls = {};
JsCdBlankCalls JgCdBlankCalls = {};
