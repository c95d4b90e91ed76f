// The pre-edge an edge's pre-image names, read as a copy.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "sew/EdgGetPEdg.h"

using namespace tttest;

namespace {

class EdgGetPEdg : public TableTest {};

TEST_F(EdgGetPEdg, CopiesThePreEdgeOfEachPreImage) {
  MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  // The loop below reads pre-images 0 and 1, so the edge must have two of them, one for each face
  // that meets there.
  ASSERT_EQ(JkTtCount(e->list_img), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    JsXRef2 img{};
    ASSERT_EQ(JkListGet(e->list_img, i, &img), 0);
    JsPreEdge out{};
    // Both indices start at 9, so an output left unwritten does not pass for the one the pre-image
    // names.
    int loop = 9, pe = 9;
    ASSERT_EQ(JkEdgGetPEdg(t.get(), e, i, &loop, &pe, &out), 0);
    EXPECT_EQ(loop, img.a);
    EXPECT_EQ(pe, img.b);
    const JsPreEdge* rec = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, img.a)->list_uvcv, img.b);
    // The edge was taken from position 0 of tbl_edge, so the pre-edge must name edge 0 in return.
    EXPECT_EQ(out.edg_indx, 0);
    EXPECT_EQ(out.uvcv, rec->uvcv);
    EXPECT_EQ(out.next, rec->next);
    EXPECT_EQ(out.edge_dir, rec->edge_dir);
    EXPECT_EQ(out.loop_index, rec->loop_index);
    EXPECT_EQ(out.interval[0], rec->interval[0]);
    EXPECT_EQ(out.interval[1], rec->interval[1]);
  }
}

struct BadCase {
  const char* name;
  int i;
  JsXRef2 img;  // written over the first pre-image when a >= 0
  int status;
};

TEST_F(EdgGetPEdg, RefusesWhatCannotBeRead) {
  const BadCase cases[] = {
      {"index below", -1, {-1, -1}, 1},
      {"index past", 2, {-1, -1}, 1},
      {"loop past", 0, {99, 0}, 1},
      {"pre-edge past", 0, {0, 99}, 1},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own table, because writing {99, 0} or {0, 99} over a pre-image spoils
    // the cube for the next case.
    Table tab;
    MakeCube(tab.get());
    JsEdge* e = At<JsEdge>(tab->tbl_edge, 0);
    if (c.img.a >= 0) {
      ASSERT_EQ(JkListSet(e->list_img, 0, &c.img), 0);
    }
    JsPreEdge out{};
    // On refusal the two indices become -1 while the record is left alone, so the marker 77 has to
    // survive.
    out.next = 77;
    int loop = 9, pe = 9;
    EXPECT_EQ(JkEdgGetPEdg(tab.get(), e, c.i, &loop, &pe, &out), c.status);
    EXPECT_EQ(loop, -1);
    EXPECT_EQ(pe, -1);
    EXPECT_EQ(out.next, 77);
  }
  // A zeroed edge has no list_img, so even index 0 is refused.
  JsEdge bare{};
  JsPreEdge out{};
  EXPECT_EQ(JkEdgGetPEdg(t.get(), &bare, 0, nullptr, nullptr, &out), 1);
  EXPECT_EQ(JkEdgGetPEdg(nullptr, &bare, 0, nullptr, nullptr, &out), 1);
  EXPECT_EQ(JkEdgGetPEdg(t.get(), nullptr, 0, nullptr, nullptr, &out), 1);
  EXPECT_EQ(JkEdgGetPEdg(t.get(), &bare, 0, nullptr, nullptr, nullptr), 1);
}

}  // namespace
