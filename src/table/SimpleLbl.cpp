// The simple label counter of merged-face labels.
#include "table/SimpleLbl.h"

namespace {
int gCounter = JK_SIMPLE_LBL_START;
}  // namespace

void JkSimpleLblInit() { gCounter = JK_SIMPLE_LBL_START; }

void JkSimpleLblIncr(int count) { gCounter -= count; }

int JkSimpleLblGet() { return gCounter; }
