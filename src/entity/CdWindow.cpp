// The window object (class 115).
#include "entity/CdWindow.h"

#include <cstring>

#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

constexpr int kSize = static_cast<int>(sizeof(JsCdWin));
constexpr int kMsgClassName = 268;  // "Window"

int WinName(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int WinDump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  return DumpInherited(h, msg);
}

}  // namespace

int CdWinCreate(uint8_t kind, const JsMat3* mat, const double v[4], int* index) {
  if (!mat || !v || !index) return DbErrLog(kDbErrNullArg, "CdWinCreate");
  // Value-initialising clears the pad bytes too; the record is stored as it stands, so they would
  // otherwise carry stray stack contents into the document.
  JsCdWin r{};
  r.mat = *mat;
  std::memcpy(r.v, v, sizeof(r.v));
  // The byte is kept signed, so values above 127 come back negative: a kind of 200 is stored as
  // -56, and CdWinInq then answers -56, not 200.
  r.kind = static_cast<int8_t>(kind);
  return AddRecord(kCdWinClass, kCdWinRevision, &r, kSize, index);
}

int CdWinInq(JsObjHandle* h, JsMat3* mat, double v[4], int* kind) {
  if (!h || !mat || !v) return DbErrLog(kDbErrNullArg, "CdWinInq");
  if (OmBinObjClassErr(ActiveBin(), h, kCdWinClass) != 0) return 1;
  // The class alone does not prove the length; a record shorter than kSize would be read past its
  // end by the copies below.
  if (!h->obj || !h->obj->record || h->obj->size < kSize) return 1;
  const JsCdWin* r = Rec<JsCdWin>(h);
  *mat = r->mat;
  std::memcpy(v, r->v, sizeof(r->v));
  if (kind) *kind = r->kind;
  return 0;
}

void CdWinClassSetup() {
  OmReviseSet(kCdWinClass, nullptr, kCdWinRevision, kSize);
  OmMethodSet(kCdWinClass, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCdWinClass, kOmMethodDump, Guarded<JsCdWin, WinDump>);
  // WinName uses neither the handle nor the record, only the message, so it is registered without
  // the Guarded wrapper.
  OmMethodSet(kCdWinClass, kOmMethodClassName, WinName);
}
