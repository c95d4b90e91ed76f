// Pick processes: the object a numbered pick step of a command handed to
// its input list, read in a given bin slot.
#include "input/CdPickProc.h"

#include <optional>

#include "access/ActiveSlotScope.h"
#include "common/DbMsg.h"
#include "input/JkInp.h"

int CdPickProcGetData(int level, int inputList, int process, int* data) {
  int got = -1;
  try {
    if (inputList >= 0 && process >= 0) {
      std::optional<Halvern::Tarvo::Db::ActiveSlotScope> slot;
      if (level >= 0) slot.emplace(level);
      if (!slot || slot->status() == 0) got = JkInpIdx_ActBin(inputList, process + kCdPickProcItem0);
    }
  } catch (...) {
    DbErrCaught("CdPickProcGetData");
    got = -1;
  }
  if (got < 1) got = -1;
  if (data) *data = got;
  return got >= 1 ? 0 : 1;
}

int CdPickProcExists(int level, int inputList, int process) {
  int data = -1;
  return CdPickProcGetData(level, inputList, process, &data) == 0 ? 1 : 0;
}
