// Whether the faces of an edge agree across it (PassFacDirOvrEdg).
#include "repair/PassFacDirOvrEdg.h"
#include "table/CubeEdge.h"
#include "table/TtBuild.h"

using namespace tttest;

// Checks an edge shared by two cube faces before and after one is reversed, then refused input,
// keeping the returned status apart from the verdict in pass.
class PassFacDir : public TableTest {};

TEST_F(PassFacDir, AgreeingFacesPassZeroAFlippedOneOne) {
  Cube c = MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  int pass = -1;
  ASSERT_EQ(PassFacDirOvrEdg(t.get(), edge, &pass), 0);
  EXPECT_EQ(pass, 0);
  // Only face_dir changes; the loop and edge directions stay, so the two faces now disagree.
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[kFront])->face_dir = -1;
  ASSERT_EQ(PassFacDirOvrEdg(t.get(), edge, &pass), 0);
  EXPECT_EQ(pass, 1);
}

TEST_F(PassFacDir, AnEdgeWithOneFaceIsRefused) {
  MakeHoledFace(t.get());
  int pass = -1;
  EXPECT_EQ(PassFacDirOvrEdg(t.get(), 0, &pass), 1);
  // Refusal also writes 0, the value for agreement, so callers must test the status first.
  EXPECT_EQ(pass, 0);
  EXPECT_EQ(PassFacDirOvrEdg(t.get(), 99, &pass), 1);
  EXPECT_EQ(PassFacDirOvrEdg(nullptr, 0, &pass), 1);
  EXPECT_EQ(PassFacDirOvrEdg(t.get(), 0, nullptr), 1);
}
