#pragma once
// The part fixture for the part's message handlers: parts and part states
// added as whole records with the defaults of a new part, and receiver
// objects (a test class) that answer the messages a part passes on,
// recording the configuration field they were given.
#include <cstring>
#include <vector>

#include "PartFixture.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "part/CdPartMsg.h"

namespace part_msg_test {

constexpr int kRecvClass = 496;  // the receiver test class

// A receiver: the box it answers to message 73, the answer it gives to the
// other messages, and what it saw.
struct Recv {
  double box[6];    // merged into the box of message 73
  int32_t answer;   // answer to every other message
  int32_t calls;    // messages received
  int32_t lastEnd;  // the configuration field of the last one
};

inline Recv* RecvOf(JsObjHandle* h) { return static_cast<Recv*>(h->obj->record); }

inline int RecvBox(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  Recv* r = RecvOf(h);
  ++r->calls;
  r->lastEnd = msg->end;
  for (int k = 0; k < 3; ++k) {
    if (r->box[2 * k] < box[2 * k]) box[2 * k] = r->box[2 * k];
    if (r->box[2 * k + 1] > box[2 * k + 1]) box[2 * k + 1] = r->box[2 * k + 1];
  }
  return 0;
}
inline int RecvAny(JsObjHandle* h, JsObjMsg* msg) {
  Recv* r = RecvOf(h);
  ++r->calls;
  r->lastEnd = msg->end;
  return r->answer;
}

class PartMsgTest : public PartTest {
 protected:
  void SetUp() override {
    PartTest::SetUp();
    OmMethodSet(kRecvClass, kOmMethodBox, RecvBox);
    for (int m : {kOmMethodVisit, kOmMethodLastMod, kOmMethodShlLim, kOmMethodClearDisp, kOmMethodCompMsgShown})
      OmMethodSet(kRecvClass, m, RecvAny);
  }

 public:
  using PartTest::Head;
  using PartTest::Rec;
  // A part record with the defaults of a new part: every object index -1,
  // an empty box, data level 28, components in the history groups.
  static JsCdPart Blank() {
    JsCdPart r{};
    for (int32_t* w :
         {&r.idxActiveState,  &r.stateId,        &r.idxOwnerPart, &r.idxRefs,         &r.idxGeom,      &r.idxNetLink,
          &r.idxAnno,         &r.idxHist,        &r.idxHistDims,  &r.idxHistObjs,     &r.idxBrep,      &r.idxLayers,
          &r.idxNotes,        &r.idxLights,      &r.idxNullObj,   &r.idxReplay,       &r.idxViews,     &r.idxDmatGrp,
          &r.idxAsmReps,      &r.idxAttrib,      &r.idx956,       &r.idxMtat,         &r.idxCgat,      &r.idxAssy,
          &r.idxHoles,        &r.idx988,         &r.idxPat,       &r.idx996,          &r.idxCfgs,      &r.idxAnims,
          &r.idx1136,         &r.idxAuxFtrs,     &r.idx1880,      &r.idx1884,         &r.setting284,   &r.setting332,
          &r.idxEqns,         &r.idxAsmFtrs,     &r.idxStates,    &r.idxDefaultState, &r.idxCfg,       &r.idxPmiMgr,
          &r.idxExplicitBrep, &r.idxAssy2,       &r.idx2336,      &r.idxVisu,         &r.idxAssyOwnAt, &r.idxCalcAttr,
          &r.idxKernelPmi,    &r.idxCfgKeyItems, &r.idxIopPname,  &r.setting383,      &r.idxExtra})
      *w = -1;
    r.box[0] = r.box[2] = r.box[4] = 1e20;
    r.box[1] = r.box[3] = r.box[5] = -1e20;
    r.dataLevel = 28;
    r.timeMark1 = 100;
    r.timeMark2 = 200;
    r.timeModified = 300;
    return r;
  }
  int AddPart(const JsCdPart& r) {
    std::vector<uint8_t> b(sizeof r);
    std::memcpy(b.data(), &r, sizeof r);
    return AddRaw(b, kCdPartRevision);
  }
  // A state of part with the state id (added, its owner the part).
  int AddState(int part, int stateId) {
    JsCdPart s = Blank();
    s.idxOwnerPart = part;
    s.stateId = stateId;
    return AddPart(s);
  }
  int AddRecv(double x0, double x1, int answer = 0) {
    Recv r{{x0, x1, 0.0, 1.0, 0.0, 1.0}, answer, 0, -99};
    JsOmAddHead h = TestAddHead(&r, sizeof r, OmClassWord(kRecvClass, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &idx), 0);
    return idx;
  }
  Recv* RecvAt(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<Recv*>(o->record) : nullptr;
  }
  int Send(int idx, JsObjMsg* m) { return OmDocObjMsgIdx(doc, doc->activeBin, idx, m); }
  int Touches(int idx) { return Head(idx)->modCount; }
};

}  // namespace part_msg_test
