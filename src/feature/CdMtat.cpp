// The active material.
#include "feature/CdMtat.h"

JsMtAt JgActMtat;
