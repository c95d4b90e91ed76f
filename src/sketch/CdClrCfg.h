#pragma once
// The constraint-status colour configuration: the show flag and the colour
// of every status written as "K4." keys, into the running configuration and
// to the host's configuration file.
#include <cstdio>

#include "DbApi.h"

// Modes 2 and 4 write, for statuses 0 to 7 in order, a comment line and the
// show-flag key ("yes" for a flag other than 0, "no" for 0), then a comment
// line and the colour key with the colour's name; each value is first
// stored with JkAcmMod and then written as `key = "value"`. The answer is
// that of the last write (fprintf). Any other mode writes nothing and
// answers the mode. A null file with a writing mode is logged (1).
TARVO_DB_API int CdC2ColorCfgWrite(FILE* file, int mode);
