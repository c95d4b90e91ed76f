// The dump lines of a text attribute record.
#include "document/CdPrtRec.h"

#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "settings/CdPrt.h"
#include "style/JsStyAttr.h"

int CdPrtRec(JsObjMsg* ctx, const JsCdTextAt* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdPrtRec");
  const int base = JkDbMsgID();
  CdPrtText(ctx, JkMsg(base, 1464), DbFieldText(at->fontName).c_str());
  CdPrtVal(ctx, JkMsg(base, 1465), at->charHeight);
  CdPrtText(ctx, JkMsg(base, 1466), JkMsg(base, 796 + at->color));
  return 0;
}
