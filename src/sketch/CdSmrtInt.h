#pragma once
// Internal to the folder: what the smart point and smart constraint share:
// the project bin, the scale rule, the deletion of
// a constraint with its label copy.
#include "access/ActiveBinKeepScope.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::Smrt {

// The active bin and slot, put back at scope end.
using BinKeep = Halvern::Tarvo::Db::ActiveBinKeepScope;

// Makes the project bin (the target's slot) active; false when there is none.
bool ToProject();
// A frame scale of 0 counts as 1, so no frame divides by zero.
double Scale(double s);
// Deletes a smart constraint of the active bin and its label copy.
void DeleteCns(int index);

}  // namespace Halvern::Tarvo::Db::Smrt
