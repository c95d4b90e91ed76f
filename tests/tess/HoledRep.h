#pragma once
// A fixture of the cell tests: the plane face with a hole of a table, a
// zeroed FaceRep hung on it and the builder that fills it by hand.
#include "CellFaces.h"
#include "core/JkGlobals.h"

namespace tesstest {

class HoledRepTest : public HungRepTest {
 protected:
  void SetUp() override {
    HungRepTest::SetUp();
    JgFtrVersion = 2300;
    h = MakeHoledFace(t.get());
    rep = Hang(h.shell, h.face);
    b.rep = rep;
    face = FaceRec(t.get(), h.shell, h.face);
    xf = JsXRef2{h.shell, h.face};
  }
  HoledFace h;
  FaceRep* rep = nullptr;
  JsFace* face = nullptr;
  JsXRef2 xf{};
  RepBuilder b{nullptr};
};

}  // namespace tesstest
