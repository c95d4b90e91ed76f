/*
 * Turns a table into one string, so that a test can take an image before and after an operation
 * and compare the two for equality. TableImage walks the lists in a fixed order and the small
 * helpers append to the same string. Faces are written inside their shell and pre-edges inside
 * their loop, because those lists hang on the owning record. Fields are named one by one, so a new
 * field in a record stays unseen until it is added here.
 */
#pragma once
// A topology table as text, for tests that must find a table as it was: every
// record of every list with its state, indices, flags, boxes, tolerances and
// points, the entries of the reference lists, the labels' words, the
// geometry records' kinds and use counts and the database index records.
// Attribute rings and the geometry itself are left out.
#include <cstdio>
#include <string>

#include "core/JkList.h"
#include "table/TopTable.h"
#include "table/TtEntLists.h"

namespace tttest {

namespace image {

// Seventeen significant digits tell any two different finite doubles apart; 0.1 becomes
// 0.10000000000000001. The longest number takes 24 characters, so with comma and terminator 26 of
// the 32 bytes are used.
inline void Num(std::string* s, double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.17g,", v);
  *s += b;
}
// The closing comma keeps neighbours apart: 1 and 12 would otherwise read the same as 11 and 2.
inline void Int(std::string* s, long v) { *s += std::to_string(v) + ","; }
// Only the kind of the application data is written, not its data pointer, whose address could
// differ between equal tables.
inline void Base(std::string* s, const JsTtEntBase& r) {
  Int(s, r.db_idx);
  Int(s, r.mod);
  Int(s, r.app.kind);
}
// The elements of an array list of 32-bit words, as numbers.
inline void Words(std::string* s, const JsListObj* list) {
  const int n = JkTtCount(const_cast<JsListObj*>(list));
  *s += "{" + std::to_string(n) + ":";
  // A list that fails this test shows its count alone. Otherwise each element gives elemSize / 4
  // numbers: two elements of 8 bytes print as {2: followed by four numbers.
  if (n > 0 && list->data && list->kind >= 2 && list->elemSize % 4 == 0) {
    const int32_t* w = static_cast<const int32_t*>(list->data);
    for (int i = 0; i < n * (list->elemSize / 4); ++i) Int(s, w[i]);
  }
  *s += "}";
}
template <class T>
const T* Rec(JsListObj* list, int i) {
  // The step is sizeof(T), not the list's elemSize, so T must be the list's real element type. The
  // index is not checked; callers keep it below the count.
  return static_cast<const T*>(list->data) + i;
}

}  // namespace image

inline std::string TableImage(JsApplTopTable* tt) {
  using namespace image;
  std::string s;
  // Writes the heading and returns the count. It runs once, in the loop's initialiser, so an empty
  // list still leaves its heading with 0.
  auto count = [&](const char* what, JsListObj* list) {
    s += std::string("\n") + what + " " + std::to_string(JkTtCount(list)) + ":";
    return JkTtCount(list);
  };
  for (int i = 0, n = count("shapes", tt->tbl_shape); i < n; ++i) {
    const JsShape& r = *Rec<JsShape>(tt->tbl_shape, i);
    Base(&s, r);
    Int(&s, r.shl_indx);
    s += ";";
  }
  for (int i = 0, n = count("shells", tt->tbl_shell); i < n; ++i) {
    const JsShell& r = *Rec<JsShell>(tt->tbl_shell, i);
    Base(&s, r);
    for (double b : r.box) Num(&s, b);
    // A braced list needs a single element type, hence the cast of every field to long.
    for (long v : {long(r.spare_word), long(r.open_flag), long(r.shl_nxt), long(r.shl_in), long(r.comp_out),
                   long(r.layer), long(r.spare_idx[0]), long(r.spare_idx[1]), long(r.is_blanked), long(r.at_custom)})
      Int(&s, v);
    s += " faces " + std::to_string(JkTtCount(r.list_face)) + ":";
    for (int f = 0; f < JkTtCount(r.list_face); ++f) {
      const JsFace& c = *Rec<JsFace>(r.list_face, f);
      Base(&s, c);
      Int(&s, c.geom_mod);
      Num(&s, c.tol);
      for (double b : c.box) Num(&s, b);
      for (long v : {long(c.surf), long(c.face_dir), long(c.solid_side), long(c.lp_indx), long(c.ft_indx),
                     long(c.shell_indx), long(c.comp_indx_in), long(c.comp_indx_out), long(c.attr_flag),
                     long(c.ftr_word), long(c.idx_ftr), long(c.imp_attr_idx), long(c.tmap), long(c.repl_lbl)})
        Int(&s, v);
      // Written even without a label, so a face with none reads differently from one whose four
      // words are zero.
      s += "label";
      if (c.label)
        for (int w = 0; w < 4; ++w) Int(&s, c.label[w]);
      s += ";";
    }
    s += ";";
  }
  for (int i = 0, n = count("loops", tt->tbl_loop); i < n; ++i) {
    const JsLoop& r = *Rec<JsLoop>(tt->tbl_loop, i);
    Base(&s, r);
    for (double b : r.box) Num(&s, b);
    for (long v : {long(r.face_indx.a), long(r.face_indx.b), long(r.lp_nxt), long(r.lp_in), long(r.relabel_seen)})
      Int(&s, v);
    s += " pre-edges " + std::to_string(JkTtCount(r.list_uvcv)) + ":";
    for (int p = 0; p < JkTtCount(r.list_uvcv); ++p) {
      const JsPreEdge& e = *Rec<JsPreEdge>(r.list_uvcv, p);
      Base(&s, e);
      Num(&s, e.interval[0]);
      Num(&s, e.interval[1]);
      for (long v : {long(e.uvcv), long(e.exact), long(e.edg_indx), long(e.loop_index), long(e.next), long(e.edge_dir),
                     long(e.loop_dir)})
        Int(&s, v);
      s += ";";
    }
    s += ";";
  }
  for (int i = 0, n = count("edges", tt->tbl_edge); i < n; ++i) {
    const JsEdge& r = *Rec<JsEdge>(tt->tbl_edge, i);
    Base(&s, r);
    Num(&s, r.tol);
    Num(&s, r.interval[0]);
    Num(&s, r.interval[1]);
    for (long v : {long(r.geom_idx), long(r.type), long(r.vertices[0]), long(r.vertices[1]), long(r.db_idx2),
                   long(r.spare_word), long(r.cont), long(r.exact), long(r.relabel), long(r.sorted)})
      Int(&s, v);
    // Each entry is a pair, loop and position in that loop's pre-edge list, so it prints as two
    // numbers. Reordering the entries changes the image.
    Words(&s, r.list_img);
    s += ";";
  }
  for (int i = 0, n = count("vertices", tt->tbl_vrtx); i < n; ++i) {
    const JsVertex& r = *Rec<JsVertex>(tt->tbl_vrtx, i);
    Base(&s, r);
    Num(&s, r.pnt.x);
    Num(&s, r.pnt.y);
    Num(&s, r.pnt.z);
    Num(&s, r.tol);
    Int(&s, r.shape_indx);
    Words(&s, r.edges);
    s += ";";
  }
  for (int i = 0, n = count("geometry", tt->list_geom); i < n; ++i) {
    // Pointers are reduced to 0 or 1, so a record whose geometry was replaced by another of the
    // same kind looks unchanged.
    const JsLocGeomDat& r = *Rec<JsLocGeomDat>(tt->list_geom, i);
    for (long v : {long(r.db_idx), long(r.mod), long(r.cnt), long(r.geom_ent.kind), long(r.geom_ent.blk != nullptr),
                   long(r.geom_ent.srf != nullptr)})
      Int(&s, v);
    s += ";";
  }
  s += "\nindices ";
  Words(&s, tt->list_idxs);
  return s;
}

}  // namespace tttest
