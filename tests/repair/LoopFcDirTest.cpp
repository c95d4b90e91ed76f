// The face direction of a loop: the stored flag of its face, or the one
// derived from the face's surface.
#include <gtest/gtest.h>

#include "repair/LoopFcDir.h"
#include "table/TopoInit.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

class LoopFcDir : public TableTest {
 protected:
  void SetUp() override { JkTopoGlobal(0, 0); }
};

TEST_F(LoopFcDir, IsTheDirectionOfTheLoopsFace) {
  HoledFace h = MakeHoledFace(t.get());
  int dir = 0;
  EXPECT_EQ(LoopGetFcDir(t.get(), h.hole, &dir), 0);
  EXPECT_EQ(dir, 1);
  JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, h.shell)->list_face, h.face);
  fc->face_dir = -1;
  EXPECT_EQ(LoopGetFcDir(t.get(), h.outer, &dir), 0);
  EXPECT_EQ(dir, -1);
  fc->face_dir = 0;
  static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, h.surf)->geom_ent.blk)->dir = 0;
  EXPECT_EQ(LoopGetFcDir(t.get(), h.outer, &dir), 0);
  EXPECT_EQ(dir, -1);
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, h.shell)->list_face, h.face)->face_dir, -1);
}

TEST_F(LoopFcDir, ALoopThatCannotBeReadFails) {
  HoledFace h = MakeHoledFace(t.get());
  int dir = 5;
  EXPECT_EQ(LoopGetFcDir(t.get(), JkTtCount(t->tbl_loop), &dir), 1);
  EXPECT_EQ(LoopGetFcDir(t.get(), -1, &dir), 1);
  EXPECT_EQ(LoopGetFcDir(t.get(), h.outer, nullptr), 1);
  EXPECT_EQ(dir, 5);
  // A loop whose face reference leads nowhere.
  At<JsLoop>(t->tbl_loop, h.hole)->face_indx = {h.shell, 9};
  EXPECT_EQ(LoopGetFcDir(t.get(), h.hole, &dir), 1);
  EXPECT_EQ(dir, 5);
}

}  // namespace
