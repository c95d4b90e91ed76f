// The text attribute record, the layout and its box, with the
// application's chance to rewrite the text first.
#include "text/CdTxt.h"

#include <cstring>

#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkFnDef.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "pick/CdEchoState.h"
#include "text/CdTxtEmbed.h"

int JgCdTxtFieldEval = 1;

namespace {

// The text copy that entry 149 may replace, freed on every way out.
class TextCopy {
 public:
  explicit TextCopy(const char* text) : s_(JkStrDup(text)) {
    if (!s_) return;
    if (ApBaseFunc f = ApBaseGetFunction(ApBase(149))) ApBaseCast<void(char**, int, int)>(f)(&s_, -1, -1);
  }
  ~TextCopy() {
    if (s_) JkMemFree(&s_);
  }
  TextCopy(const TextCopy&) = delete;
  TextCopy& operator=(const TextCopy&) = delete;
  const char* get() const { return s_; }

 private:
  char* s_;
};

}  // namespace

// A sheet evaluates fields while the switch is on; a 2D sketch while an
// echo runs.
int CdTxtFieldEvalOn() {
  if (CdTargIsSheet()) return JgCdTxtFieldEval != 0;
  if (CdTargIsProf()) return JgEchoIsActive != 0;
  return 0;
}

void CdTxtAtInit(float height, float f1, float f2, JsFnTextAttr* at) {
  if (!at) {
    DbErrLog(kDbErrNullArg, "CdTxtAtInit");
    return;
  }
  std::memset(at, 0, sizeof *at);
  at->horMode = 1;
  at->verMode = 1;
  at->pitchMode = 1;
  JkStrCpy(at->font, JgFnDefName, sizeof at->font);
  JkStrCpy(at->font2, JgFnDefName, sizeof at->font2);
  at->aspect = 1.0f;
  at->spacing = 0.25f;
  at->height = height;
  at->lineSpacing = 1.25f;
  at->taper = 1.0f;
  at->scale = 1.0f;
  at->point1[0] = f1;
  at->point1[1] = f2;
}

int CdTxtCreateCopData(const JsFnTextAttr* at, const char* text, int, float** list) {
  try {
    if (list) *list = nullptr;
    if (!at || !text || !list) return DbErrLog(kDbErrNullArg, "CdTxtCreateCopData");
    TextCopy copy(text);
    if (!copy.get()) return 1;
    // The layout works on a record of its own: codes change the one they
    // are laid out with.
    JsFnTextAttr a = *at;
    if (fnCreateTextA(&a, copy.get(), CdTxtFieldEvalOn(), nullptr, list) != 0) return 1;
    if (CdTxtEmbedImage(list) != 0) {
      JkMemFree(list);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTxtCreateCopData");
  }
}

int CdTxtBboxGet(const JsFnTextAttr* at, const char* text, int opt, double box[4]) {
  try {
    if (!at || !text || !box) return DbErrLog(kDbErrNullArg, "CdTxtBboxGet");
    box[0] = box[1] = box[2] = box[3] = 0.0;
    TextCopy copy(text);
    if (!copy.get()) return 1;
    JsFnTextAttr a = *at;
    float b[4] = {0, 0, 0, 0};  // x min, y min, x max, y max
    if (fnTextBboxGetA(&a, copy.get(), opt, b) != 0) return 1;
    box[0] = b[0];
    box[1] = b[2];
    box[2] = b[1];
    box[3] = b[3];
    return 0;
  } catch (...) {
    return DbErrCaught("CdTxtBboxGet");
  }
}
