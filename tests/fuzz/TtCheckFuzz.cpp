// The table check and its repairs on damaged tables: a small solid (the unit
// cube, a holed sheet face, a closed cylinder, as the first byte chooses)
// gets the index, state and flag fields of its records overwritten as the
// rest of the input says, and the checks run on it. The report check and the
// full check must answer without a crash; a healing check that passes leaves
// a table that a second healing check passes without changing a field; and
// deleting the table frees every block.
#include <cstddef>
#include <climits>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TtShapes.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"
#include "ttcheck/FatalErrChk.h"
#include "ttcheck/TtChkDriver.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& edits) {
  std::fprintf(stderr, "ttcheck_fuzz: %s\nedits:%s\n", what.c_str(), edits.c_str());
  std::abort();
}

struct Reader {
  const uint8_t* p;
  size_t n;
  size_t at = 0;
  bool done() const { return at >= n; }
  uint8_t next() { return at < n ? p[at++] : 0; }
};

// The values a damaged field gets: the usual wrong ones, then one from the
// input's next byte.
int32_t Value(Reader& in) {
  static const int32_t kValues[] = {-1, 0, 1, 2, 3, 5, -2, 7, 100, 1 << 20, INT32_MIN, INT32_MAX};
  const uint8_t b = in.next();
  if (b < 2 * std::size(kValues)) return kValues[b % std::size(kValues)];
  return static_cast<int32_t>(b) - 128;
}

// A record's int32 fields, each as the function that finds it in a record.
template <class T>
using FieldOf = int32_t* (*)(T*);

#define TT_FIELD(T, f) +[](T* r) -> int32_t* { return &r->f; }
const FieldOf<JsShape> kShapeFields[] = {TT_FIELD(JsShape, db_idx), TT_FIELD(JsShape, mod),
                                         TT_FIELD(JsShape, shl_indx)};
const FieldOf<JsShell> kShellFields[] = {
    TT_FIELD(JsShell, db_idx), TT_FIELD(JsShell, mod),      TT_FIELD(JsShell, open_flag), TT_FIELD(JsShell, shl_nxt),
    TT_FIELD(JsShell, shl_in), TT_FIELD(JsShell, comp_out), TT_FIELD(JsShell, layer)};
const FieldOf<JsFace> kFaceFields[] = {
    TT_FIELD(JsFace, db_idx),       TT_FIELD(JsFace, mod),           TT_FIELD(JsFace, geom_mod),
    TT_FIELD(JsFace, surf),         TT_FIELD(JsFace, face_dir),      TT_FIELD(JsFace, solid_side),
    TT_FIELD(JsFace, lp_indx),      TT_FIELD(JsFace, ft_indx),       TT_FIELD(JsFace, shell_indx),
    TT_FIELD(JsFace, comp_indx_in), TT_FIELD(JsFace, comp_indx_out), TT_FIELD(JsFace, idx_ftr)};
const FieldOf<JsLoop> kLoopFields[] = {TT_FIELD(JsLoop, db_idx),      TT_FIELD(JsLoop, mod),
                                       TT_FIELD(JsLoop, face_indx.a), TT_FIELD(JsLoop, face_indx.b),
                                       TT_FIELD(JsLoop, lp_nxt),      TT_FIELD(JsLoop, lp_in)};
const FieldOf<JsPreEdge> kPEdgeFields[] = {
    TT_FIELD(JsPreEdge, db_idx), TT_FIELD(JsPreEdge, mod),      TT_FIELD(JsPreEdge, uvcv),
    TT_FIELD(JsPreEdge, exact),  TT_FIELD(JsPreEdge, edg_indx), TT_FIELD(JsPreEdge, loop_index),
    TT_FIELD(JsPreEdge, next),   TT_FIELD(JsPreEdge, edge_dir), TT_FIELD(JsPreEdge, loop_dir)};
const FieldOf<JsEdge> kEdgeFields[] = {
    TT_FIELD(JsEdge, db_idx),      TT_FIELD(JsEdge, mod),         TT_FIELD(JsEdge, geom_idx), TT_FIELD(JsEdge, type),
    TT_FIELD(JsEdge, vertices[0]), TT_FIELD(JsEdge, vertices[1]), TT_FIELD(JsEdge, db_idx2)};
const FieldOf<JsVertex> kVertexFields[] = {TT_FIELD(JsVertex, db_idx), TT_FIELD(JsVertex, mod),
                                           TT_FIELD(JsVertex, shape_indx)};
const FieldOf<JsLocGeomDat> kGeomFields[] = {TT_FIELD(JsLocGeomDat, db_idx), TT_FIELD(JsLocGeomDat, mod),
                                             TT_FIELD(JsLocGeomDat, cnt)};
#undef TT_FIELD

// A record of list chosen by the input, null when the list is empty.
// The records picked for the damage being made, for its line in the edits.
std::string gPicked;

template <class T>
T* Pick(JsListObj* list, Reader& in) {
  const int n = JkTtCount(list);
  if (n <= 0) return nullptr;
  const int at = in.next() % n;
  gPicked += "[" + std::to_string(at) + "]";
  return tttest::At<T>(list, at);
}

template <class T, size_t N>
void Damage(T* rec, const FieldOf<T> (&fields)[N], Reader& in, const char* kind, std::string* edits) {
  const size_t f = in.next() % N;
  const int32_t v = Value(in);
  if (!rec) return;
  *fields[f](rec) = v;
  *edits += std::string(" ") + kind + gPicked + "." + std::to_string(f) + "=" + std::to_string(v);
}

// An entry of an int list (a vertex's edges) or of a reference list (an
// edge's pre-images) overwritten.
void DamageList(JsListObj* list, Reader& in, const char* kind, std::string* edits) {
  const int n = JkTtCount(list);
  const uint8_t at = in.next();
  const int32_t v = Value(in);
  if (n <= 0 || !list->data || list->kind < 2) return;  // arrays only
  const int words = list->elemSize / 4;
  if (words < 1) return;
  int32_t* word = reinterpret_cast<int32_t*>(list->data) + (at % n) * words + (at / n) % words;
  *word = v;
  *edits += std::string(" ") + kind + gPicked + "[" + std::to_string(at) + "]=" + std::to_string(v);
}

void DamageOne(JsApplTopTable* tt, Reader& in, std::string* edits) {
  gPicked.clear();
  switch (in.next() % 10) {
    case 0: Damage(Pick<JsShape>(tt->tbl_shape, in), kShapeFields, in, "shape", edits); break;
    case 1: Damage(Pick<JsShell>(tt->tbl_shell, in), kShellFields, in, "shell", edits); break;
    case 2: {
      JsShell* s = Pick<JsShell>(tt->tbl_shell, in);
      Damage(s ? Pick<JsFace>(s->list_face, in) : nullptr, kFaceFields, in, "face", edits);
      break;
    }
    case 3: Damage(Pick<JsLoop>(tt->tbl_loop, in), kLoopFields, in, "loop", edits); break;
    case 4: {
      JsLoop* l = Pick<JsLoop>(tt->tbl_loop, in);
      Damage(l ? Pick<JsPreEdge>(l->list_uvcv, in) : nullptr, kPEdgeFields, in, "pre-edge", edits);
      break;
    }
    case 5: Damage(Pick<JsEdge>(tt->tbl_edge, in), kEdgeFields, in, "edge", edits); break;
    case 6: Damage(Pick<JsVertex>(tt->tbl_vrtx, in), kVertexFields, in, "vertex", edits); break;
    case 7: Damage(Pick<JsLocGeomDat>(tt->list_geom, in), kGeomFields, in, "geom", edits); break;
    case 8: {
      JsEdge* e = Pick<JsEdge>(tt->tbl_edge, in);
      DamageList(e ? e->list_img : nullptr, in, "edge-images", edits);
      break;
    }
    default: {
      JsVertex* v = Pick<JsVertex>(tt->tbl_vrtx, in);
      DamageList(v ? v->edges : nullptr, in, "vertex-edges", edits);
      break;
    }
  }
}

template <class T, size_t N>
void Put(std::string* s, JsListObj* list, const FieldOf<T> (&fields)[N]) {
  const int n = JkTtCount(list);
  *s += "[" + std::to_string(n) + "]";
  for (int i = 0; i < n; ++i) {
    T* rec = tttest::At<T>(list, i);
    for (const FieldOf<T> f : fields) *s += std::to_string(*f(rec)) + ",";
    *s += ";";
  }
}

void PutInts(std::string* s, JsListObj* list) {
  const int n = JkTtCount(list);
  *s += "{" + std::to_string(n) + ":";
  if (n > 0 && list->data && list->kind >= 2)
    for (int i = 0; i < n * (list->elemSize / 4); ++i)
      *s += std::to_string(reinterpret_cast<int32_t*>(list->data)[i]) + ",";
  *s += "}";
}

// Every field the damage reaches, and the lists' lengths: what a second
// healing check must leave as it was.
std::string Image(JsApplTopTable* tt) {
  std::string s;
  Put<JsShape>(&s, tt->tbl_shape, kShapeFields);
  Put<JsShell>(&s, tt->tbl_shell, kShellFields);
  for (int i = 0; i < JkTtCount(tt->tbl_shell); ++i)
    Put<JsFace>(&s, tttest::At<JsShell>(tt->tbl_shell, i)->list_face, kFaceFields);
  Put<JsLoop>(&s, tt->tbl_loop, kLoopFields);
  for (int i = 0; i < JkTtCount(tt->tbl_loop); ++i)
    Put<JsPreEdge>(&s, tttest::At<JsLoop>(tt->tbl_loop, i)->list_uvcv, kPEdgeFields);
  Put<JsEdge>(&s, tt->tbl_edge, kEdgeFields);
  for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) PutInts(&s, tttest::At<JsEdge>(tt->tbl_edge, i)->list_img);
  Put<JsVertex>(&s, tt->tbl_vrtx, kVertexFields);
  for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) PutInts(&s, tttest::At<JsVertex>(tt->tbl_vrtx, i)->edges);
  Put<JsLocGeomDat>(&s, tt->list_geom, kGeomFields);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (JkTopoGlobal(0, 0) != 0) Fail("the topology globals do not start", "");
  JkErrDisable();  // the checks report what they find; the log would only grow
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const long live = JkMemTestLiveBlocks();
  std::string edits;
  {
    tttest::Table t;
    switch (in.next() % 3) {
      case 0: tttest::MakeCube(t.get()); break;
      case 1: tttest::MakeHoledFace(t.get()); break;
      default: tttest::MakeCylinder(t.get(), 1.0, 2.0, true); break;
    }
    const int kind = in.next() % 3;  // which checks run
    for (int k = 0; k < 12 && !in.done(); ++k) DamageOne(t.get(), in, &edits);
    if (kind == 0) {
      JkTopTabFatalErrChk(t.get(), 0, 1, 1);
    } else if (kind == 1) {
      JkTopTabChk(t.get());
      PuErrInit();  // the findings the check stored
    } else if (JkTopTabFatalErrChk(t.get(), 1, 1, 0) == 0) {
      const std::string healed = Image(t.get());
      if (JkTopTabFatalErrChk(t.get(), 1, 1, 0) != 0) Fail("a healed table fails the healing check", edits);
      const std::string again = Image(t.get());
      if (again != healed) {
        size_t at = 0;
        while (at < again.size() && at < healed.size() && again[at] == healed[at]) ++at;
        const size_t from = at > 60 ? at - 60 : 0;
        Fail("a second healing check changed the healed table: \"" + healed.substr(from, 120) + "\" became \"" +
                 again.substr(from, 120) + "\"",
             edits);
      }
    }
  }
  if (JkMemTestLiveBlocks() != live) Fail("blocks left after the table was deleted", edits);
  JkErrTestClear();
  return 0;
}
