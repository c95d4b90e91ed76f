// The blocks' upward hooks, empty until the part objects fill them.
#include "block/BlockHooks.h"

JsCdBlockPartCalls JgCdBlockPartCalls = {};
