// The bad-loop message of table facetting through the model prompt.
#include "tess/FacetPrompt.h"

#include <cstdio>

#include "handles/JkTopoHndl.h"
#include "tess/TessHooks.h"

namespace {
constexpr int kMsgLen = 80;  // the longest text the prompt shows, terminator included
}

void FacetBadLoopPrompt(JsApplTopTable* tt, const JsXRef2& face, const char* level) {
  if (!JkDbMdlInqName || !JkDbMdlPrompt) return;
  char name[kMsgLen] = "";
  JkDbMdlInqName(JcTtFcHndl(tt, face).dbIdx(), name);
  name[kMsgLen - 1] = '\0';
  char text[kMsgLen];
  std::snprintf(text, sizeof text, "%s: bad loop on surface: %.49s", level, name);
  JkDbMdlPrompt(0, text);
}
