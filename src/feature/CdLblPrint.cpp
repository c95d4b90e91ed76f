// The printed form of a label, as errors and messages show it.
#include "feature/CdLblPrint.h"

#include <string>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"

int CdLblPrintBuf2(const int* label, int* len, int, int, int, char** text) {
  try {
    if (!label || !text) return DbErrLog(kDbErrNullArg, "CdLblPrintBuf2");
    *text = nullptr;
    if (len) *len = 0;
    if (label[0] == 0) return 1;
    std::string out;
    for (const int* w = label; *w != 0; ++w) {
      if (w != label) out += ' ';
      out += std::to_string(*w);
    }
    char* copy = JkStrDup(out.c_str());
    if (!copy) return 1;
    *text = copy;
    if (len) *len = static_cast<int>(out.size());
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblPrintBuf2");
  }
}
