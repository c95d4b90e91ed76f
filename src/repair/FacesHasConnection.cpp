// Face-set connection through shared vertices. The steps raise the library
// exception with this unit's source and line; the exported boundary turns it
// into status 1.
#include "repair/FacesHasConnection.h"

#include <set>
#include <vector>

#include "common/JkException.h"
#include "core/JkList.h"
#include "query/EntLists.h"
#include "table/TopoErr.h"

namespace {

constexpr const char* kSrc = "src\\face\\JkFacesHasConnection";
// Raise sites (the exception's line).
enum : int {
  kLineGather1 = 32,  // the vertices of a face of the first set cannot be gathered
  kLineRead1 = 37,    // nor read
  kLineGather2 = 47,  // the same for the second set
  kLineRead2 = 52,
};

// The vertices of the face, raising at the given lines.
std::vector<int> FaceVtxs(JsApplTopTable* tt, const JsXRef2& face, int gatherLine, int readLine) {
  JsListObj* list = nullptr;
  if (JkFaceGetVtxs(tt, face.b, face.a, &list) != 0) {
    JkListDel(&list);
    throw JK::JkException(kSrc, gatherLine);
  }
  std::vector<int> out;
  for (int i = 0; i < JkTtCount(list); ++i) {
    int32_t v = -1;
    if (JkListGet(list, i, &v) != 0) {
      JkListDel(&list);
      throw JK::JkException(kSrc, readLine);
    }
    out.push_back(v);
  }
  JkListDel(&list);
  return out;
}

}  // namespace

int JkFacesHasConnectedVtx(JsApplTopTable* tt, int nFirst, const JsXRef2* faces1, int nSecond, const JsXRef2* faces2,
                           int* connected) {
  if (connected) *connected = 0;
  if (!tt || !connected || nFirst < 0 || nSecond < 0 || (nFirst > 0 && !faces1) || (nSecond > 0 && !faces2))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFacesHasConnectedVtx");
  try {
    std::set<int> first;
    for (int i = 0; i < nFirst; ++i)
      for (int v : FaceVtxs(tt, faces1[i], kLineGather1, kLineRead1)) first.insert(v);
    for (int i = 0; i < nSecond; ++i)
      for (int v : FaceVtxs(tt, faces2[i], kLineGather2, kLineRead2))
        if (first.count(v)) {
          *connected = 1;
          return 0;
        }
    return 0;
  } catch (...) {
    *connected = 0;
    return TopoErrCaught("JkFacesHasConnectedVtx");
  }
}
