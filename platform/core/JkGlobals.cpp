// The core's process-wide settings and their start values (the temporary
// folder from $TMPDIR).
#include "core/JkGlobals.h"

#include <cstdlib>

#include "core/JkStr.h"

int JgFtrVersion = kJkFtrVersionCurrent;
uint8_t JgLblMethod = 8;
uint8_t JgDefaultLblMethod = 8;
char JgCompanyName[64] = "Halvern";
char JgCompanyProduct[64] = "Tarvo";
int YgMultiThreadEnabled = 0;
int JgQaReportTtErr = 0;
int JgTolerantImport = 0;
char JgPathTemp[1024] = "/tmp";

namespace {

struct TempDirInit {
  TempDirInit() {
    const char* env = std::getenv("TMPDIR");
    if (env && *env && JkStrCpy(JgPathTemp, env, static_cast<int>(sizeof JgPathTemp)) != 0) {
      JkStrCpy(JgPathTemp, "/tmp", static_cast<int>(sizeof JgPathTemp));
    }
  }
} gTempDirInit;

}  // namespace
