// The tag items of a sketch member.
#include "access/CdObjTag.h"

#include <initializer_list>

#include "access/CdObjMsg.h"
#include "common/DbClasses.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"

int CdObjDelTagCb(JsObjHandle* h) {
  if (!h || OmUpdHandle(h) != 0 || h->obj->linkIdx < 1) return 0;
  for (int cls : {kCdClsChain, kCdClsTag, kCdClsCont}) {
    OmDocObjDelInh(JgOm, Halvern::Tarvo::Db::ObjActiveBin(), h, cls, 0);
    if (OmUpdHandle(h) != 0) return 0;
  }
  return 0;
}
