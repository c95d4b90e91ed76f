// The message handlers of the shading display data (class 151): dump,
// remap, the shaded-edge draw of messages 6 and 117, class name.
#include <cstdio>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispVbo.h"
#include "display/CdDispRndr.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdShdData.h"
#include "part/CdShdDataInt.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::ShdData;
using Halvern::Tarvo::Db::kBrepVboKeyBytes;

namespace {

constexpr int kMsgClass = 1083;   // "Shading data"
constexpr int kMsgFace = 1084;    // "Face"
constexpr uint8_t kDrawByte = 9;  // byte 0 of the record of a plain draw
constexpr int kRenderShadedEdges = 3;

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  JsCdShdDataView v{};
  int n = 0;
  if (View(Words(*h, &n), n, &v) != 0) return 1;
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtIdx(msg, Label(kMsgFace), v.face);
  FILE* f = OmDumpFile(msg);
  OmIndent(msg);
  std::fprintf(f, "uid = %d %d %d\n\n", v.uid.id0, v.uid.id1, v.uid.seq);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Marks the object changed; the face index and, in the numbered layouts,
// the stored id go through the copy's maps while the face is valid.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (OmDocObjTouch(JgOm, JgOm ? JgOm->activeBin : nullptr, h) != 0 || OmUpdHandle(h) != 0) return 1;
  if (CdShdDataValidFace(h->idx) < 1) return 0;
  int n = 0;
  Words(*h, &n);
  auto* w = static_cast<int32_t*>(h->obj->record);
  JsCdShdDataView v{};
  if (View(w, n, &v) != 0) return 1;
  if (v.layout == 3) return OmIdxMap(&w[0]);
  if (OmIdxMap(&w[1]) != 0) return 1;
  JsUid uid{w[2], w[3], w[4]};
  if (OmUidMap(&uid) != 0) return 1;
  w[2] = uid.id0;
  w[3] = uid.id1;
  w[4] = uid.seq;
  return 0;
}

// Depth writes off for the draw while nothing asks for visible edges, back
// on after it.
class DepthOff {
 public:
  explicit DepthOff(bool off) : off_(off && diInqDepthMask()) {
    if (off_) diDepthMask(0);
  }
  ~DepthOff() {
    if (off_) diDepthMask(1);
  }
  DepthOff(const DepthOff&) = delete;
  DepthOff& operator=(const DepthOff&) = delete;

 private:
  bool off_;
};

// Messages 6 and 117: the buffer drawn when there is one; else the face
// validated and brought up to date, its vertex data made sure of and the
// chosen level drawn through a new buffer or the display's edge entry.
int Draw(JsObjHandle* h, JsObjMsg*) {
  char key[kBrepVboKeyBytes];
  Key(h->idx, key);
  if (diVBOShEdge_Draw(key) != 0) return 0;
  const int face = CdShdDataValidFace(h->idx);
  if (face < 1) return 0;
  JsObjHandle f{face, nullptr, 0};
  if (OmUpdHandleErr(&f) != 0) return 1;
  if (EnsureVtxData(face) != 0) return 0;
  const uint8_t attr[6] = {kDrawByte, 0, 0, 0, 0, 0};
  DiShEdgeRec rec{};
  if (LevelOf(h->idx, attr, &rec) != 0) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 1;
  const bool section = DynSection::isEnabled() && (pv->dynSection.edgeMode == 1 || pv->dynSection.edgeMode == 3);
  const bool edgesAsked = JgShadeEdgeDisp || section || CdDispRndrIs(kRenderShadedEdges) || pv->edgeSwitch;
  const DepthOff depth(!edgesAsked);
  if (pv->outputMode == 0 && JgVBODisp) {
    diVBOShEdge_Create(key, &rec);
    return 0;
  }
  return pv->fn.shEdge ? pv->fn.shEdge(h->idx, &rec) : 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdShdData method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClass));
  return 0;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdShdData handler");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdShdData handler");
  }
}

}  // namespace

void CdShadeDataClassSetup() {
  constexpr int c = kCdShdDataClass;
  OmIoSet(c, OmIntegerIo);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodDisp, Guarded<Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<Draw>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
}
