// Releasing an object's vertex buffers by its class, and a brep's sets.
#include "display/CdDispVboDel.h"

#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispVbo.h"
#include "display/CdBrepVboKey.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

namespace {

// Class numbers that CdDispVboDelete switches on. Classes with the same kind of buffer, such as 56
// and 58, share one delete call there.
enum : int {
  kClsFace = 43,
  kClsEdge = 46,
  kClsNurbsCurve = 54,
  kClsLine = 56,
  kClsLine2 = 58,
  kClsCircle = 60,
  kClsCircle2 = 61,
  kClsArc = 62,
  kClsArc2 = 63,
  kClsPart = 89,
  kClsDirection = 104,
  kClsCurve119 = 119,
  kClsShadeData = 151,
};

}  // namespace

int CdBrepVboDelete(const char* name, int second) {
  // The three deletes below take the same key, so a null name is turned into the empty one once,
  // here.
  const char* n = name ? name : "";
  diVBOBrepFace_Delete(n, second);
  diVBOBrepShEdge_Delete(n, second);
  diVBOBrepEdge_Delete(n, second);
  JgOmActiveVBOFile = -1;
  return 0;
}

int CdDispVboDelete(int index) {
  try {
    if (!JgVBODisp || index < 1 || !JgOm || !JgOm->activeBin) return 0;
    JsObjBin* bin = JgOm->activeBin;
    // Class and name are looked up in the active bin at this point, so call this while the object
    // still has both; under a changed name the buffers kept under the old one would not be found.
    const int cls = OmBinObjClassIdx(bin, index);
    const char* stored = OmNameGet(bin, index);
    const char* name = stored ? stored : "";
    switch (cls) {
      case kClsFace:
      case kClsDirection: diVBOFaceDB_Delete(bin->id, index); break;
      case kClsEdge:
        // An edge has two buffers under one name; dropping just one would leave the other with the
        // old geometry.
        diVBOEdge_Delete(name);
        diVBOShEdge_Delete(name);
        break;
      case kClsNurbsCurve:
      case kClsCurve119: diVBOCurve_Delete(name); break;
      case kClsLine:
      case kClsLine2: diVBOLineDB_Delete(name); break;
      case kClsCircle:
      case kClsCircle2: diVBOCircle_Delete(name); break;
      case kClsArc:
      case kClsArc2: diVBOArc_Delete(name); break;
      case kClsPart: CdBrepVboDelete(name, 0); break;
      case kClsShadeData: {
        // Shading data are unnamed: their buffers are keyed by bin and index.
        char key[Halvern::Tarvo::Db::kBrepVboKeyBytes];
        Halvern::Tarvo::Db::BrepVboKey(index, key);
        diVBOShEdge_Delete(key);
        break;
      }
      default: break;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispVboDelete");
  }
}
