// The buffered label.
#include "feature/CdLblBuffer.h"

#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmLbl.h"

namespace {
// Owned here: CdLblBuffer frees it at the start of each call, so a pointer from CdLblBufferGet is
// good only until the next one.
int* gBuf = nullptr;
}

int CdLblBuffer(int index) {
  JkMemFree(&gBuf);
  if (index < 1) return 0;
  JsObjHandle h{index, nullptr, 0};
  int* words = nullptr;
  int len = 0;
  if (OmLblGet(&h, &words, &len) != 0) return 1;
  gBuf = words;
  JkPrintf("buffered label\n");
  for (int i = 0; gBuf && gBuf[i] != 0; ++i) JkPrintf(i ? " %d" : "%d", gBuf[i]);
  JkPrintf("\n");
  return 0;
}

const int* CdLblBufferGet() { return gBuf; }
