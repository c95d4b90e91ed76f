// The drawing-view class (87): the record behind a handle, the dependent
// view types, the stored size by revision and the registration of the
// class's handlers.
#include <initializer_list>

#include "common/DbMsg.h"
#include "drawview/CdView3Msg.h"
#include "drawview/CdView3Query.h"
#include "drawview/CdView3Var.h"
#include "feature/CdObjGeneric.h"
#include "drawview/JsView3.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"

namespace {

// The size of the present record form. It is both the least size CdView3Rec accepts and the size
// registered for the current revision.
constexpr int kSize = static_cast<int>(sizeof(JsView3));

// The size follows the revision stored with the object and not sizeof(JsView3), so an object of
// another revision is measured by its own form. The revision is read through h->obj, which is why
// a bare index handle is refused.
int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "drawing view method 0");
  *size = CdView3RecSizeOf(h->obj->revision);
  return 0;
}

// Message 62 with the class check of the handle's own record.
int Limits(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, CdView3InqLim); }

}  // namespace

JsView3* CdView3Rec(JsObjHandle* view, int report) {
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  // A null view or a missing active bin gives null without a message, even when report is set.
  if (!view || !bin) return nullptr;
  // The check runs before view->obj is looked at, because callers also pass handles built from an
  // index alone, with obj null. With report 0 the quiet check is used, which suits callers that
  // only probe, such as a walk along base views.
  const int wrong = report ? OmBinObjClassErr(bin, view, kCdView3Class) : OmBinObjCheck(bin, view, kCdView3Class);
  if (wrong != 0 || !view->obj || !view->obj->record) return nullptr;
  // Callers use the result as a full JsView3, so a shorter record would be read past its end. A
  // longer one is accepted.
  if (view->obj->size < kSize) {
    if (report) DbErrLog(kDbErrBadArg, "drawing view: short record");
    return nullptr;
  }
  return static_cast<JsView3*>(view->obj->record);
}

int CdView3TypeIsDependent(int type) {
  // A view of a type listed here gets no sequence number from CdView3Create or CdView3Ref. Type 21
  // is listed while the other detail type, 19, is not, so type 19 views are numbered.
  switch (type) {
    case kCdV3TypeDetailDep:
    case kCdV3TypeSect22:
    case kCdV3TypeSect23:
    case kCdV3TypeSect25:
    case kCdV3TypeDep26:
    case kCdV3TypeSect27:
    case kCdV3TypeSect35: return 1;
    default: return 0;
  }
}

void CdView3ClassSetup() {
  constexpr int c = kCdView3Class;
  // The revision given here is the one Add in CdView3Create.cpp writes into the class word of new
  // views, so revision, size and CdView3Revise have to change together.
  OmReviseSet(c, CdView3Revise, kCdView3Revision, kSize);
  OmMethodSet(c, kOmMethodClassName, CdView3ClassNameMsg);
  OmMethodSet(c, kOmMethodClearDisp, CdView3DimsMsg);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispEdges})
    OmMethodSet(c, m, CdView3DispMsg);
  OmMethodSet(c, kOmMethodLblMatch, CdView3LblMsg);
  OmMethodSet(c, kOmMethodIdxCheck, CdView3CheckMsg);
  OmMethodSet(c, kOmMethodGetMat, CdView3GetMatMsg);
  OmMethodSet(c, kOmMethodLimits, Limits);
  OmMethodSet(c, kOmMethodLink, CdView3CompMsg);
  OmMethodSet(c, kOmMethodIsMod, CdView3IsModMsg);
  OmMethodSet(c, kOmMethodRemap, CdView3RemapMsg);
  OmMethodSet(c, kOmMethodPick, CdView3PickMsg);
  OmMethodSet(c, kOmMethodSnap, CdView3SnapMsg);
  OmMethodSet(c, kOmMethodSnapEnd2, CdView3DragPickMsg);
  OmMethodSet(c, kOmMethodSnapMid, CdView3DragPickMsg);
  OmMethodSet(c, kOmMethodDump, CdView3DumpMsg);
  OmMethodSet(c, kOmMethodSetMat, CdView3SetMatMsg);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodNetMsg, CdView3PassMsg);
  OmMethodSet(c, kOmMethodVisit, CdView3VisitMsg);
  OmMethodSet(c, kOmMethodVar, CdView3VarMsg);
  OmMethodSet(c, kOmMethodUpdName, CdView3RenameMsg);
  OmMethodSet(c, kOmMethodParent, CdView3GetOwnerMsg);
  OmMethodSet(c, kOmMethodSetParent, CdView3SetOwnerMsg);
}
