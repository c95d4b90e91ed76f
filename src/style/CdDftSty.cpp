// The sheet-metal defaults.
#include "style/CdDftSty.h"

// Holds the sheet-metal settings as plain globals that stay zero until CdDftStyGlobalsInit has
// run, so that call must come before anything reads them.
double JgSmdDefInnerBendRadius = 0.0;
double JgSmdDefKFactor = 0.0;
double JgSmdDefThick = 0.0;
double JgSmdDefReliefRatio = 0.0;
double JgSmdDefReliefValue = 0.0;
double JgSmdDefFlatTol = 0.0;
int JgSmdDefState = 0;
int JgSmdDefRlfInpType = 0;
double JgSmdInnerBendRadius = 0.0;
double JgSmdKFactor = 0.0;
double JgSmdThick = 0.0;
double JgSmdReliefRatio = 0.0;
double JgSmdReliefValue = 0.0;
double JgSmdFlatTol = 0.0;
int JgSmdState = 0;
int JgSmdRlfInpType = 0;
double JgSmdReliefWidth = 0.0;
int JgSmdFlngRlf = 0;
int JgSmdBendType = 0;
int JgSmdFlngPos = 0;
int JgSmdFoldState = 0;

int CdDftStyGlobalsInit() {
  // Each chain sets the current value first and copies it into the default, so both sets start out
  // equal.
  JgSmdDefInnerBendRadius = JgSmdInnerBendRadius = 5.0;
  JgSmdDefKFactor = JgSmdKFactor = 0.41;
  JgSmdDefThick = JgSmdThick = 1.0;
  JgSmdDefReliefRatio = JgSmdReliefRatio = 1.5;
  JgSmdDefReliefValue = JgSmdReliefValue = 1.0;
  JgSmdDefFlatTol = JgSmdFlatTol = 0.1;
  JgSmdDefState = JgSmdState = 2;
  JgSmdDefRlfInpType = JgSmdRlfInpType = 1;
  // These five have no JgSmdDef counterpart.
  JgSmdReliefWidth = 1.0;
  JgSmdFlngRlf = 1;
  JgSmdBendType = 0;
  JgSmdFlngPos = 2;
  JgSmdFoldState = 2;
  return 0;
}
