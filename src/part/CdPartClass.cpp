// The registration of the part class (89): its reader and writer, field
// search and revise handler, and the table of its message handlers in the
// order they are registered.
#include <cstddef>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdPart.h"
#include "part/CdPartMsg.h"

namespace {

int StoredSize(JsObjHandle* h, JsObjMsg* msg) {
  int size = 0;
  if (!msg || CdPartStoredSize(h, &size) != 0) return 1;
  msg->method = static_cast<uint32_t>(size);
  return 0;
}

// The registrations in the order they are made; the messages whose handlers
// are not built (part/README.md) are not registered.
constexpr JsCdPartMethod kMethods[] = {
    {kOmMethodActive, CdPartActivate},
    {kOmMethodClassName, CdPartClassName},
    {kOmMethodClearDisp, CdPartUnitMsg},
    {kOmMethodDelTemp, CdPartNetUnlink},
    {kOmMethodDim, CdObjDimIs3},
    {kOmMethodDisp, CdPartDraw},
    {kOmMethodDispFaces, CdPartDraw},
    {kOmMethodDispPass3, CdPartDraw},
    {kOmMethodDispMode, CdPartDraw},
    {kOmMethodDispEdges, CdPartDraw},
    {kOmMethodLblMatch, CdPartLblFind},
    {kOmMethodIdxCheck, CdPartCheck},
    {kOmMethodGenAt, CdPartSurfAttr},
    {kOmMethodBrep, CdPartBrepGet},
    {kOmMethodPartMatrix, CdPartMatrix},
    {kOmMethodName, CdPartNameMsg},
    {kOmMethodHasHistDims, CdPartHasHistDims},
    {kOmMethodHasGeom, CdPartHasEdges},
    {kOmMethodLimits, CdPartBoxGet},
    {kOmMethodGeomLim, CdPartContentBox},
    {kOmMethodIsMod, CdPartIsModified},
    {kOmMethodLastMod, CdPartModified},
    {kOmMethodLastRegen, CdPartMark2},
    {kOmMethodLockEdit, CdPartByte1096},
    {kOmMethodRemap, CdPartRemap},
    {kOmMethodCompFilt, CdPartTtMergeTrav},
    {kOmMethodBox, CdPartTravAll},
    {kOmMethodPick, CdPartDisplay},
    {kOmMethodFindName, CdPartDisplay2},
    {kOmMethodCritPnt, CdPartRefPoint},
    {kOmMethodDump, CdPartDump},
    {kOmMethodSetMode, CdObjModeSet},
    {kOmMethodSize, StoredSize},
    {kOmMethodStartMod, CdPartMark1},
    {kOmMethodShellTrav, CdPartShellsMsg},
    {kOmMethodNetMsg, CdPartNetPass},
    {kOmMethodVisit, CdPartPickTrav},
    {kOmMethodUid, CdPartUidAssign},
    {kOmMethodUpdName, CdPartRename},
    {kOmMethodUpdPath, CdPartAsmOwnAtLoad},
    {kOmMethodCompMsgShown, CdPartShellTrav},
    {kOmMethodVar, CdPartSetting},
    {kOmMethodShlLim, CdPartGeomPass},
    {kOmMethodSetParent, CdPartIdx1156Set},
    {kOmMethodParent, CdPartIdx1156Get},
};

}  // namespace

const JsCdPartMethod* CdPartMethods(int* count) {
  if (count) *count = static_cast<int>(sizeof(kMethods) / sizeof(kMethods[0]));
  return kMethods;
}

void CdPartClassSetup() {
  constexpr int c = kCdClsPart;
  OmIoSet(c, CdPartIo);
  OmSearchSet(c, CdPartSearch);
  OmReviseSet(c, CdPartRevise, kCdPartRevision, kCdPartSize);
  for (const JsCdPartMethod& m : kMethods) OmMethodSet(c, m.method, m.fn);
}
