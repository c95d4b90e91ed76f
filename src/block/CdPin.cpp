// The pin object (class 184): creation from a mesh, its two fields, and
// its handlers.
#include "block/CdPin.h"

#include <initializer_list>
#include <vector>

#include "block/CdBlockMsgInt.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

namespace {

using namespace Halvern::Tarvo::Db::BlockMsg;
using R = JsCdPin;
template <int (*F)(JsObjHandle*, JsObjMsg*)>
constexpr JfOmMethodFn G = Guarded<R, F>;
constexpr int kMsgClassName = 2011;  // "Point-index mesh"

const R* Pin(int idx, JsObjHandle* h) {
  *h = JsObjHandle{idx, nullptr, 0};
  return Checked<R>(h, kCdPinClass, "pin: short record");
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, JkMsg(JkDbMsgID(), kMsgClassName), h->idx);
  CdPrtInt(msg, "count", r.count);
  CdPrtIdx(msg, "edges", r.edges);
  CdPrtNewLine(msg);
  // The class's own fields are printed first, then the message goes on to the inherited handler,
  // whose status becomes the answer.
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Touch has to succeed before the stored index is rewritten. Each step runs only if the one before
// it succeeded, so a failure in the label step leaves edges already mapped.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->edges) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const int e = Rec<R>(h)->edges;
  // A pin without half-edges holds -1 here and answers 0 without sending anything on.
  return e >= 1 ? OmNetMsgIdx(e, msg) : 0;
}

// The display messages draw nothing of a pin object.
int NoDisplay(JsObjHandle*, JsObjMsg*) { return 0; }

}  // namespace

int CdPinCreate(const JK::PIN& pin, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPinCreate");
  try {
    const auto& edges = pin.Edges();
    // Twelve bytes are three 4-byte words, so the limit is 178,956,970 half-edges. It keeps the
    // array's byte size, and with it 3 * count below, within a signed int.
    if (edges.size() > static_cast<size_t>(0x7fffffff / 12))
      return DbErrLog(kDbErrBadArg, "CdPinCreate: too many half-edges");
    const int count = static_cast<int>(edges.size());
    // An empty mesh keeps this -1 and gets no array object, yet its pin object is still made.
    R r{count, -1};
    if (count > 0) {
      std::vector<int> words(3 * edges.size());
      for (size_t e = 0; e < edges.size(); ++e) {
        // Half-edge e fills words 3e to 3e + 2, so half-edge 2 has its next, twin and node in
        // words 6, 7 and 8.
        words[3 * e] = edges[e].next;
        words[3 * e + 1] = edges[e].twin;
        words[3 * e + 2] = edges[e].node;
      }
      // The array comes before the pin object because the record added below must already carry
      // its index.
      if (OmDocIntegerCreate(JgOm, ActiveBin(), 0, 3 * count, words.data(), &r.edges) != 0) return 1;
    }
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdPinBytes;
    head.classWord = OmClassWord(kCdPinClass, kCdPinRev);
    JsObjHandle made{-1, nullptr, 0};
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, &made) != 0) {
      // No pin object names the array after a refused add, so it is deleted here or it would stay
      // in the document as an orphan.
      if (r.edges >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), r.edges);
      return 1;
    }
    *out = made;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPinCreate");
  }
}

int CdPinGetNumEdge(int pinIdx, int* n) {
  if (!n) return DbErrLog(kDbErrNullArg, "CdPinGetNumEdge");
  JsObjHandle h{};
  const R* r = Pin(pinIdx, &h);
  if (!r) return 1;
  *n = r->count;
  return 0;
}

int CdPinGetIdxEdge(int pinIdx, int* idx) {
  if (!idx) return DbErrLog(kDbErrNullArg, "CdPinGetIdxEdge");
  JsObjHandle h{};
  // The index handed out is -1 for a pin without half-edges, so callers must test it before using
  // it.
  const R* r = Pin(pinIdx, &h);
  if (!r) return 1;
  *idx = r->edges;
  return 0;
}

void CdPinClassSetup() {
  constexpr int c = kCdPinClass;
  OmReviseSet(c, nullptr, kCdPinRev, kCdPinBytes);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, G<Dump>);
  OmMethodSet(c, kOmMethodRemap, G<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, G<NetMsg>);
  OmMethodSet(c, kOmMethodClassName, G<ClassName<kMsgClassName>>);
  // NoDisplay goes in without the G wrapper; it reads neither the handle nor the record.
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(c, m, NoDisplay);
}
