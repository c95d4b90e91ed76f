// Writing the constraint-status colours and show flags as configuration
// keys.
#include "sketch/CdClrCfg.h"

#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "settings/CdColor.h"
#include "settings/CdClr.h"

namespace {

// The word of each status in its keys and comments.
constexpr const char* kStatusName[kCdC2StatusCnt] = {"Ignored",       "Over_defined",    "Inconsistent",
                                                     "Under_defined", "Unconstrained",   "Unsolved",
                                                     "Well_defined",  "Weak_dimensional"};

constexpr int kModeWrite = 2;
constexpr int kModeWrite2 = 4;

// Stores key = value in the running configuration, then writes its line.
int WriteKey(FILE* file, const char* key, const char* value) {
  JkAcmMod(key, value);
  return std::fprintf(file, "%s = \"%s\"\n", key, value);
}

}  // namespace

int CdC2ColorCfgWrite(FILE* file, int mode) {
  if (mode != kModeWrite && mode != kModeWrite2) return mode;
  if (!file) return DbErrLog(kDbErrNullArg, "CdC2ColorCfgWrite");
  int st = 0;
  char key[64];
  for (int s = 0; s < kCdC2StatusCnt; ++s) {
    const char* name = kStatusName[s];
    std::fprintf(file, "\n# %s show flag \n", name);
    std::snprintf(key, sizeof key, "K4.%s", name);
    WriteKey(file, key, CdC2GetStatusShowFlag(s) != 0 ? "yes" : "no");
    std::fprintf(file, "\n# %s color \n", name);
    std::snprintf(key, sizeof key, "K4.%s_Clr", name);
    st = WriteKey(file, key, CdColorToName(CdC2GetStatusColor(static_cast<unsigned>(s))));
  }
  return st;
}
