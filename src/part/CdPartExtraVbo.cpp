// The drawing of a part extra's display shapes through vertex buffers kept
// under the extra's name: a buffer that draws is used, one that does not is
// built from the display shapes' faces or edges first.
#include "access/IntScope.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "disp/DispVbo.h"
#include "dispdata/CdDispShape.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "display/CdBrepVboKey.h"
#include "part/CdPartExtra.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kKeyBytes = kBrepVboKeyBytes;

void Key(int extra, char* key) { BrepVboKey(extra, key); }

int Edges(int extra, const char* key) {
  if (diVBOBrepEdge_Draw(key) != 0) return 0;
  IntScope noEscape(JgEscapeDisable, 1);
  diVBOBrepEdge_Create(key);
  if (int st = CdPartExtraVboBuildEdges(extra)) {
    diVBOBrepEdge_Delete(key);
    return st;
  }
  diVBOBrepEdge_LoadData(key, 0, nullptr);
  diVBOBrepEdge_Draw(key);
  return 0;
}

int Faces(int extra, const char* key) {
  if (CdDispRndrNoFaces() != 0) return 0;
  if (diVBOBrepFace_Draw(key) != 0) return 0;
  IntScope noEscape(JgEscapeDisable, 1);
  if (int st = CdPartExtraVboBuildFaces(extra)) {
    diVBOBrepFace_Delete(key);
    return st;
  }
  diVBOBrepFace_Create(key);
  return 0;
}

}  // namespace

int CdPartExtraVboDraw(int extra, int method) {
  if (extra < 1 || (method != kOmMethodDispFaces && method != kOmMethodDispEdges)) return 0;
  try {
    char key[kKeyBytes];
    Key(extra, key);
    return method == kOmMethodDispEdges ? Edges(extra, key) : Faces(extra, key);
  } catch (...) {
    DbErrCaught("CdPartExtraVboDraw");
    return 0;
  }
}
