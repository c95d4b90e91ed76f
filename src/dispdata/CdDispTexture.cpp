// The display texture (class 460): its creation, its image written out with
// its four values, and its message handlers.
#include "dispdata/CdDispTexture.h"

#include "access/CdObjName.h"
#include "common/DbClasses.h"
#include "dispdata/DispDataInt.h"
#include "feature/CdEmbed.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMsg.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::DispData;

namespace {

using R = JsCdDispTexture;
constexpr int kCls = kCdClsDispTex;
constexpr int kMsgClass = 2859;  // the display-data texts (DispDataInt.h)

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  return DumpTail(h, msg);
}

// The record is fetched after Touch, so the image index is rewritten in the record as it stands
// once that call has succeeded.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (!Touch(h)) return 1;
  return OmIdxMap1(&Rec<R>(h)->image) != 0 ? 1 : 0;
}

// Message 27: -134 reads the image, 134 sets it; any other number is cleared.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  // Both signs of 134 are handled in VarField, which works on the image field through the member
  // pointer.
  const int st = VarField(h, msg, kCdDispTextureVarImage, &R::image);
  // Any answer but kVarNotOurs, a failure included, ends the handler here, so only a number that
  // VarField did not take has its argument zeroed.
  if (st != kVarNotOurs) return st;
  *reinterpret_cast<int32_t*>(msg->arg1) = 0;
  return 0;
}

}  // namespace

int CdDispTextureCreate(int image, int value1, int value2, int value3, int value4, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdDispTextureCreate");
  try {
    // Value-initialised so that pad16 and pad36 are zero: AddRecord is handed all 40 bytes, the
    // padding with them.
    R r{};
    r.image = image;
    r.value1 = value1;
    r.value2 = value2;
    r.value3 = value3;
    r.value4 = value4;
    return AddRecord(&r, sizeof(r), kCls, index);
  } catch (...) {
    return DbErrCaught("CdDispTextureCreate");
  }
}

int CdDispTextureGetData(int texture, int* value2, int* value1, int* value3, int* value4, int size, char* path) {
  if (!value1 || !value2 || !value3 || !value4 || !path) return DbErrLog(kDbErrNullArg, "CdDispTextureGetData");
  try {
    JsObjHandle h{texture, nullptr, 0};
    const R* p = Of<R>(&h, kCls);
    // An image index below 1 names no object: a texture created with image 0 or -1 is accepted by
    // the create and refused here with 1.
    if (!p || p->image < 1) return 1;
    // A copy rather than the pointer, because the name lookup and the file writing run before the
    // values are handed out.
    const R r = *p;
    char buf[kOmNameCap] = {};
    JsOmName name{};
    // The proxy works in buf, so buf must live as long as name is read.
    OmNameProxy(&name, buf, sizeof(buf));
    if (CdObjGetNameIdx(r.image, &name) != 0) return 1;
    // The last step that can fail. The four values are assigned only after it, which keeps them
    // untouched on every answer of 1.
    if (CdEmbedTemp2(OmNameGet(&name), path, size) != 0) return 1;
    *value2 = r.value2;
    *value1 = r.value1;
    *value3 = r.value3;
    *value4 = r.value4;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispTextureGetData");
  }
}

void CdDispTextureClassSetup() {
  OmReviseSet(kCls, NoRevise, kCdDispTextureRevision, static_cast<int>(sizeof(R)));
  OmMethodSet(kCls, kOmMethodSize, Size<R>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodClassName, Guarded<R, ClassName<kMsgClass>>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
}
