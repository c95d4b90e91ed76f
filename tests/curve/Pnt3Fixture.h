/*
 * Builds a document in which point objects can be made, sent messages and inspected: set-up adds
 * the point and pick path classes on top of those of the curve fixture. Data fills a record with
 * recognisable values, Make stores it and returns a handle holding only the index, and the small
 * readers then find the stored object by that index. PartTarget points a global at the caller's
 * object, so that object has to live as long as the global is used.
 */
#pragma once
// The 3D point fixture: the curve-object fixture with the point class and
// the helpers its tests share.
#include <cstring>
#include <string>
#include <vector>

#include "CurveObjFixture.h"
#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "access/JsObjGenAt.h"
#include "curve/CdCvEval.h"
#include "curve/CdPnt3.h"
#include "curve/CdPnt3Eval.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "access/CdIo.h"
#include "access/CdTarg.h"
#include "display/CdDispAttr.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "input/JkInpEnt.h"
#include "om/OmArray.h"
#include "om/OmEncode.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "pick/CdPickRec.h"
#include "pick/CdPpath.h"

namespace pnt3_test {

using R = JsCdPnt3Rec;

class Pnt3Test : public CurveObjTest {
 protected:
  void SetUp() override {
    CurveObjTest::SetUp();
    CdPnt3ClassSetup();
    CdPpathClassSetup();
  }
  // The bin made the main bin's (slot 4) and a part (index 1, identity
  // placement) the target *t, where target paths start.
  void PartTarget(JsTargObj* t) {
    // The slot gets the same bin, not a copy, so objects already in it are seen there too.
    doc->bins[kCdTargSlot] = bin;
    *t = JsTargObj{};
    t->cls = 89;
    t->handle = {1, nullptr, 0};
    t->mat = JgIdentMat3;
    t->inv = JgIdentMat3;
    JgTargObj = t;
  }
  static JsCdPnt3 Data(int type) {
    JsCdPnt3 d{};
    for (int k = 0; k < 3; ++k) {
      // Gives 1, 2, 3 for the point, 10, 11, 12 for the direction and 0.5, 1.5, 2.5 for the
      // parameters, so swapped components show.
      d.p[k] = 1.0 + k;
      d.dir[k] = 10.0 + k;
      d.par[k] = 0.5f + static_cast<float>(k);
    }
    d.type = type;
    d.marker = 3;
    d.subKind = 4;
    d.flags = kCdPnt3FlagInst | kCdPnt3FlagHiEnt;
    d.external = 1;
    d.inpOpt = 6;
    d.corner = 1;
    d.appFlag = 8;
    d.pickKind = 12;
    d.item = 300;
    d.pick1 = 21;
    d.pick2 = 22;
    return d;
  }
  JsObjHandle Make(JsCdPnt3 d, const char* name = nullptr) {
    int idx = -1;
    EXPECT_EQ(CdPnt3Create(&d, name, &idx), 0);
    return JsObjHandle{idx, nullptr, 0};
  }
  R* P(JsObjHandle h) { return Rec<R>(h.idx); }
  int Live() {
    int n = 0;
    for (int i = 1; i < 128; ++i) n += Head(i) != nullptr ? 1 : 0;
    return n;
  }
  int Mods(JsObjHandle h) { return Head(h.idx)->modCount; }
  int Var(JsObjHandle h, int code, void* value) {
    // Handlers may zero the code through its address, so they get a local copy.
    int c = code;
    return Send(h.idx, kOmMethodVar, &c, value);
  }
  // A line curve object from (0,0,0) to (10,0,0).
  int LineCurve() {
    JsNurbCurv* c = nullptr;
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    EXPECT_EQ(MakeLine(a, b, 3, &c), 0);
    int idx = -1;
    EXPECT_EQ(CdNcurvCreate(c, nullptr, &idx), 0);
    JkCrvFree(&c);
    return idx;
  }
};

}  // namespace pnt3_test
