#pragma once
// The trace fixture with a stand-in class for the offset geometry and the
// curve objects (it records what is drawn and picked), the builders of a
// trace with edges and offset geometry, the regeneration request and dumps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TraceFixture.h"
#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"

inline const char* L(int n) { return JkMsg(JkDbMsgID(), n); }

// The stand-in of the offset geometry's class (registered outside the
// library) and of the curve objects the edges show: it records who is drawn
// and picked, and answers a pick with a hit when told.
inline std::vector<int> gDrawn;
inline std::vector<int> gPicked;
inline std::vector<int> gCalledBack;
inline int gHitAnswer = 0;
constexpr int kProbeClass = kCdClsOffsetGeom;
constexpr int kHit = 99999;
constexpr int kCallbackAnswer = 5;

inline int ProbeDraw(JsObjHandle* h, JsObjMsg*) {
  gDrawn.push_back(h->idx);
  return 0;
}
inline int ProbePick(JsObjHandle* h, JsObjMsg*) {
  gPicked.push_back(h->idx);
  return gHitAnswer;
}
inline int Callback(JsObjHandle* h, void*) {
  gCalledBack.push_back(h->idx);
  return kCallbackAnswer;
}

class TraceObjTest : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    OmReviseSet(kProbeClass, nullptr, 0, 8);
    OmMethodSet(kProbeClass, kOmMethodDisp, ProbeDraw);
    OmMethodSet(kProbeClass, kOmMethodPick, ProbePick);
    gDrawn.clear();
    gPicked.clear();
    gCalledBack.clear();
    gHitAnswer = 0;
  }
  int Probe() {
    const int32_t bytes[2] = {0, 0};
    return AddRaw(kProbeClass, 0, bytes, 8);
  }
  // A trace with two edges shown by probes and one offset probe; its
  // offset settings as given, the offset group left out when withOffGrp is
  // false.
  struct Built {
    int trace, e1, e2, p1, p2, off;
  };
  Built Build(uint8_t option, uint8_t only, bool withOffGrp, bool head) {
    Built b{};
    b.trace = Trace();
    b.p1 = Probe();
    b.p2 = Probe();
    b.off = Probe();
    b.e1 = Edg(1, b.p1, 1, 1);
    b.e2 = Edg(1, b.p2, 1, 1);
    const int edges = Group({b.e1, b.e2}, head);
    const int offs = withOffGrp ? Group({b.off}, head) : 0;
    TrRec(b.trace)->edgGrp = edges;
    TrRec(b.trace)->offGrp = offs;
    EXPECT_EQ(CdTraceSetOffInfo(b.trace, option, only, 0, 1.5), 0);
    return b;
  }
  // A regeneration message of the mode with a fresh list of 4-byte indices.
  struct Regen {
    JsCdTrcRegen req{};
    JsObjMsg msg{};
    explicit Regen(int mode, int elemSize = 4) {
      EXPECT_EQ(JkListMk(2, elemSize, 4, 4, 0, &req.bad), 0);
      req.mode = mode;
      JsObjMsgInit(&msg, kOmMethodTrav);
      msg.arg1 = reinterpret_cast<uintptr_t>(&req);
    }
    ~Regen() { JkListDel(&req.bad); }
    std::vector<int> Bad() const {
      const int32_t* w = static_cast<const int32_t*>(req.bad->data);
      return std::vector<int>(w, w + req.bad->count);
    }
  };
  int Edge(int idx, Regen& r) {
    JsObjHandle h{idx, nullptr, 0};
    return CdRegenTrcedg(&h, &r.msg);
  }
  int Vertex(int idx, Regen& r) {
    JsObjHandle h{idx, nullptr, 0};
    return CdRegenTrcvtx(&h, &r.msg);
  }
  std::string Dump(int idx) {
    int st = -1;
    const std::string s = Printed([&](JsObjMsg* m) { st = OmDocObjMsgIdx(doc, bin, idx, m); });
    EXPECT_EQ(st, 0);
    return s;
  }
};
