// The configured colours of the default attributes.
#include "settings/DbAttrColors.h"

int JgWireColor = 0;
int JgLineColor = 0;
int JgPointColor = 0;
int JgTextColor = 0;
int JgThreadColor = 0;
int JgTangentColor = 0;
int JgAuxColor = 0;
