// The mesh blocks' hook table, empty until its providers fill it.
#include "block/BlockHooks.h"

JsCdBlockCalls JgCdBlockCalls = {};
