// Vertex buffers, buffer sets and the buffer manager.
#include "disp/DispVbo.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <tuple>

#include "disp/DispColorBufInt.h"
#include "disp/DispInt.h"

namespace {

// Records named vertex buffers and numbered sets in one shared store, so that each create, add,
// draw and delete call can be checked, counted and logged. The entry points below reduce their
// arguments to a kind, a name and an id, and most pass them to a few shared helpers that find the
// record, change it and append a log entry. Adding needs an earlier create, apart from pending
// faces and pick-list blocks, which come into being with their first data. A deleted buffer keeps
// its record and counts until the whole store is reset. The buffer manager at the end is a
// separate registry that owns VertexBuffer objects per document.
struct Buf {
  bool exists = false;
  bool xyz = false;  // values are x, y, z triples (drawn as points)
  DiVboInfo info{};
  std::vector<float> values;
};

using Key = std::tuple<std::string, std::string, int>;  // kind, name, id

// State shared by all buffer and set functions. Records are marked as deleted instead of being
// erased, which lets later calls tell a deleted buffer from one that never was; only pending faces
// are erased when they are used up.
struct Store {
  std::map<Key, Buf> bufs;
  // Number the next set gets. It only grows until DiVboResetAll, so the number of a deleted set is
  // not handed out again before then.
  int nextSet = 1;
  // Shape of the latest diVBOBrepFace_Add, used by the diVBOBrepFace_Create overload that is given
  // no shape.
  int lastShape = 0;
};

// The store is a function-local static, so it is built on first use and does not depend on the
// initialisation order of other source files.
Store& S() {
  static Store s;
  return s;
}

// Gives buffers keyed by file number a name for the common key: file 7 becomes "#7". Calls that
// take such a buffer by name must pass this same form.
std::string FileName(int file) { return "#" + std::to_string(file); }

// Returns the record even when its buffer has been deleted, so callers must test exists
// themselves. The pointer stays valid while other keys are inserted, because std::map does not
// move its elements.
Buf* Find(const char* kind, const std::string& name, int id) {
  auto it = S().bufs.find(Key{kind, name, id});
  return it == S().bufs.end() ? nullptr : &it->second;
}

// Drops a buffer's contents; its counts stay for the tests to read.
void Drop(Buf& b) {
  b.exists = false;
  b.values.clear();
  // The record stays in the map with its created, added and drawn counts, and a later create under
  // the same key continues them.
  b.info.deleted += 1;
}

// Drops every existing buffer whose key matches; how many went.
template <class P>
int DropWhere(P match) {
  // Nothing is erased from the map here, so the loop's iterators stay valid. Buffers already
  // deleted are passed over and their deleted count does not rise twice.
  int n = 0;
  for (auto& [k, b] : S().bufs)
    if (b.exists && match(k)) {
      Drop(b);
      ++n;
    }
  return n;
}

// Makes or remakes a buffer with its values.
int Create(const char* call, const char* kind, const char* name, int id, const float* v, int n, bool xyz) {
  // The name is tested first because the key and the log calls below build on it, and a
  // std::string must not be made from a null pointer.
  if (!name) {
    DiErrLog(kDispErrNullArg, call);
    return Rec(call).done(1);
  }
  // Refused before the store is touched, so a buffer already held under this key keeps its old
  // values.
  if (DiBadPoints(call, n, v)) return Rec(call).t(name).i(id).done(1);
  return DiGuard(call, [&] {
    // Inserts a new record or takes up the existing one, deleted or not. Remaking replaces the
    // values but adds to the counts.
    Buf& b = S().bufs[Key{kind, name, id}];
    b.exists = true;
    b.xyz = xyz;
    // A null v gives an empty range whatever n is. Buffers that are filled by later add calls are
    // created this way.
    b.values.assign(v, v + (v ? n : 0));
    b.info.created += 1;
    // A buffer of placed values (circles, arcs) keeps them in the log too,
    // so that what it draws can be read back.
    Rec r(call);
    r.t(name).i(id).i(n);
    // At most eight values are logged, enough for a circle's four (centre, radius) and an arc's
    // six (centre, radius, start, end).
    if (!xyz)
      for (int k = 0; v && k < n && k < 8; ++k) r.r(v[k]);
    return r.done(0);
  });
}

// The buffer an add or load goes into, or null with a logged error.
Buf* Target(const char* call, const char* kind, const std::string& name, int id) {
  // Two different errors are logged, one for a key never created and one for a buffer since
  // deleted. Callers only write their own failed entry and return 1.
  Buf* b = Find(kind, name, id);
  if (!b) {
    DiErrLog(kDispErrNoBuffer, call, name.c_str(), id);
    return nullptr;
  }
  if (!b->exists) {
    DiErrLog(kDispErrDeletedBuffer, call, name.c_str(), id);
    return nullptr;
  }
  return b;
}

// Appends n floats to an existing buffer and counts the call as a load or an add. With a null v or
// n of 0 nothing is appended, but the call still counts; diVBOSTL_AddElements relies on this.
int Add(const char* call, const char* kind, const std::string& name, int id, const float* v, int n, bool load) {
  if (DiBadPoints(call, n, v)) return Rec(call).t(name.c_str()).i(id).done(1);
  return DiGuard(call, [&] {
    Buf* b = Target(call, kind, name, id);
    if (!b) return Rec(call).t(name.c_str()).i(id).done(1);
    if (v && n > 0) b->values.insert(b->values.end(), v, v + n);
    if (load)
      b->info.loaded += 1;
    else
      b->info.added += 1;
    return Rec(call).t(name.c_str()).i(id).i(n).done(0);
  });
}

// 1 when the buffer exists and was drawn, 0 when there is none.
int Draw(const char* call, const char* kind, const std::string& name, int id) {
  return DiGuard(call, [&] {
    Buf* b = Find(kind, name, id);
    // A missing buffer is an ordinary answer here: 0 is returned and no error is logged, unlike in
    // Target. Note that the status runs opposite to the create and add calls, where 0 means
    // success.
    if (!b || !b->exists) return Rec(call).t(name.c_str()).i(id).done(0);
    b->info.drawn += 1;
    Rec r(call);
    r.t(name.c_str()).i(id);
    // Only coordinate buffers list their points, three floats each: 12 values make 4 points.
    // Placed values such as a radius would be misread as coordinates.
    if (b->xyz) r.pts(3, b->values.data(), static_cast<int>(b->values.size() / 3));
    return r.done(1);
  });
}

int Delete(const char* call, const char* kind, const std::string& name, int id) {
  // Deleting a buffer that is missing or already deleted still returns 0, so callers may delete
  // without asking first.
  Buf* b = Find(kind, name, id);
  if (b && b->exists) Drop(*b);
  return Rec(call).t(name.c_str()).i(id).done(0);
}

// Deletes every buffer of a kind under a name (all ids).
int DeleteAll(const char* call, const char* kind, const std::string& name) {
  // The kind is compared by content, since the key holds a std::string. Buffers that share the
  // name under another kind are left alone.
  DropWhere([&](const Key& k) { return std::get<0>(k) == kind && std::get<1>(k) == name; });
  return Rec(call).t(name.c_str()).done(0);
}

// Turns a null name into a valid string, because building a std::string from null is undefined.
// Create does not use it and refuses a null name instead.
const char* NameOr(const char* n) { return n ? n : ""; }

// Flattens a placement to its origin, the fourth matrix column, followed by the extra numbers. A
// circle of radius 5 centred at (1, 2, 3) becomes 1, 2, 3, 5; the axes are not kept.
std::vector<float> Placed(const JsMat3* m, std::initializer_list<double> extra) {
  std::vector<float> v;
  if (m) {
    v.push_back(static_cast<float>(m->m[0][3]));
    v.push_back(static_cast<float>(m->m[1][3]));
    v.push_back(static_cast<float>(m->m[2][3]));
  }
  for (double d : extra) v.push_back(static_cast<float>(d));
  return v;
}

// Stops at the first null, logs one error and also writes the call's failed entry. Callers
// therefore just return 1; writing another entry would log the failure twice.
bool NullArgs(const char* call, std::initializer_list<const void*> args) {
  for (const void* a : args)
    if (!a) {
      DiErrLog(kDispErrNullArg, call);
      Rec(call).done(1);
      return true;
    }
  return false;
}

}  // namespace

void DiVboResetAll() {
  // Set numbers start again at 1 and all counts are lost, so set numbers and value pointers
  // obtained earlier no longer mean anything.
  S() = Store{};
  // Null asks the manager to drop the buffers of every document, which destroys the VertexBuffer
  // objects it owns.
  YsDi::Module::bufMan().clear(nullptr);
}

#ifdef TARVO_TEST_HOOKS
// Copies the counts and fills in the present state. Deleted buffers are reported too, with exists
// 0 and no values; 1 is returned only for a null kind or out and for a key without a record.
int DiTestVboInfo(const char* kind, const char* name, int id, DiVboInfo* out) {
  if (!kind || !out) return 1;
  Buf* b = Find(kind, NameOr(name), id);
  if (!b) return 1;
  *out = b->info;
  out->exists = b->exists ? 1 : 0;
  out->nValues = static_cast<int32_t>(b->values.size());
  // Points into the buffer's own vector, so it is valid only until the buffer is changed, deleted
  // or reset.
  out->values = b->values.empty() ? nullptr : b->values.data();
  return 0;
}

// Counts living buffers only. Deleted ones still have a record and must be left out.
int DiTestVboCount(const char* kind) {
  if (!kind) return 0;
  int n = 0;
  for (const auto& [k, b] : S().bufs)
    if (std::get<0>(k) == kind && b.exists) ++n;
  return n;
}
#endif  // TARVO_TEST_HOOKS

// Arcs, circles, curves, lines, polylines.
int diVBOArc_Create(const char* name, const JsMat3* placement, double radius, double start, double end) {
  if (NullArgs("diVBOArc_Create", {name, placement})) return 1;
  // Stored as centre x, y, z, radius, start, end; the false given to Create keeps these six from
  // being drawn as two points.
  const auto v = Placed(placement, {radius, start, end});
  return Create("diVBOArc_Create", "Arc", name, 0, v.data(), static_cast<int>(v.size()), false);
}
int diVBOArc_Draw(const char* name) { return Draw("diVBOArc_Draw", "Arc", NameOr(name), 0); }
int diVBOArc_Delete(const char* name) { return Delete("diVBOArc_Delete", "Arc", NameOr(name), 0); }

int diVBOCircle_Create(const char* name, const JsMat3* placement, double radius) {
  if (NullArgs("diVBOCircle_Create", {name, placement})) return 1;
  const auto v = Placed(placement, {radius});
  return Create("diVBOCircle_Create", "Circle", name, 0, v.data(), static_cast<int>(v.size()), false);
}
int diVBOCircle_Draw(const char* name) { return Draw("diVBOCircle_Draw", "Circle", NameOr(name), 0); }
int diVBOCircle_Delete(const char* name) { return Delete("diVBOCircle_Delete", "Circle", NameOr(name), 0); }

int diVBOCurve_Create(const char* name, int count, const float* xyz) {
  // Checked here in triples before count * 3 is computed for Create, which sees only the number of
  // floats.
  if (DiBadPoints("diVBOCurve_Create", count, xyz, 3)) return Rec("diVBOCurve_Create").done(1);
  return Create("diVBOCurve_Create", "Curve", name, 0, xyz, count * 3, true);
}
int diVBOCurve_Draw(const char* name) { return Draw("diVBOCurve_Draw", "Curve", NameOr(name), 0); }
int diVBOCurve_Delete(const char* name) { return Delete("diVBOCurve_Delete", "Curve", NameOr(name), 0); }

int diVBOLineDB_Create(const char* name, const float p0[3], const float p1[3]) {
  if (NullArgs("diVBOLineDB_Create", {name, p0, p1})) return 1;
  const float v[6] = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2]};
  return Create("diVBOLineDB_Create", "LineDB", name, 0, v, 6, true);
}
int diVBOLineDB_Draw(const char* name) { return Draw("diVBOLineDB_Draw", "LineDB", NameOr(name), 0); }
int diVBOLineDB_Delete(const char* name) { return Delete("diVBOLineDB_Delete", "LineDB", NameOr(name), 0); }

int diVBOPline_Create(const char* name, int count, const float* xyz) {
  if (DiBadPoints("diVBOPline_Create", count, xyz, 3)) return Rec("diVBOPline_Create").done(1);
  return Create("diVBOPline_Create", "Pline", name, 0, xyz, count * 3, true);
}
int diVBOPline_Draw(const char* name) { return Draw("diVBOPline_Draw", "Pline", NameOr(name), 0); }
int diVBOPline_Delete(const char* name) { return Delete("diVBOPline_Delete", "Pline", NameOr(name), 0); }

// Lines are told apart by index alone, which takes the id place of the key.
int diVBOLine_Create(int index, const float p0[3], const float p1[3]) {
  if (NullArgs("diVBOLine_Create", {p0, p1})) return 1;
  const float v[6] = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2]};
  return Create("diVBOLine_Create", "Line", "", index, v, 6, true);
}
int diVBOLine_Draw(int index) { return Draw("diVBOLine_Draw", "Line", "", index); }
int diVBOLine_Delete(int index) { return Delete("diVBOLine_Delete", "Line", "", index); }

// Needs no create: no buffer is looked up or stored, the record's colour and position go straight
// to the log.
int diVBOPoint_Draw(const DiMarkerRec* rec) {
  if (NullArgs("diVBOPoint_Draw", {rec})) return 1;
  const float p[3] = {rec->x, rec->y, rec->z};
  return Rec("diVBOPoint_Draw").i(rec->rgb[0]).i(rec->rgb[1]).i(rec->rgb[2]).pts(3, p, 1).done(0);
}

// Edges.
int diVBOEdge_Create(const char* name, int id, int count, const float* xyz) {
  if (DiBadPoints("diVBOEdge_Create", count, xyz, 3)) return Rec("diVBOEdge_Create").done(1);
  return Create("diVBOEdge_Create", "Edge", name, id, xyz, count * 3, true);
}
int diVBOEdge_Draw(const char* name, int id) { return Draw("diVBOEdge_Draw", "Edge", NameOr(name), id); }
// Without an id only edge 0 is drawn, whereas the delete overload without an id removes every edge
// under the name.
int diVBOEdge_Draw(const char* name) { return diVBOEdge_Draw(name, 0); }
int diVBOEdge_Delete(const char* name, int id) { return Delete("diVBOEdge_Delete", "Edge", NameOr(name), id); }
int diVBOEdge_Delete(const char* name) { return DeleteAll("diVBOEdge_Delete", "Edge", NameOr(name)); }

// A shaded-edge record's colour (0xRRGGBB), line style and width, edge
// flag and word count appended to an entry.
static Rec& ShEdgeRec(Rec& r, const DiShEdgeRec* rec) {
  // Attribute bytes 1 to 3 are packed with red highest: 18, 52, 86 give 0x123456. Byte 0 is not
  // logged.
  const int rgb = (rec->attr[1] << 16) | (rec->attr[2] << 8) | rec->attr[3];
  return r.i(rgb).i(rec->attr[4]).i(rec->attr[5]).i(rec->edgeFlag).i(rec->count);
}

int diVBOShEdge_Create(const char* name, const void* record) {
  if (NullArgs("diVBOShEdge_Create", {name, record})) return 1;
  const int st = Create("diVBOShEdge_Create", "ShEdge", name, 0, nullptr, 0, false);
  if (st != 0) return st;
  // Find cannot return null here, since Create has just succeeded under the same key.
  Find("ShEdge", name, 0)->info.added += 1;
  // Creating also draws once, so the drawn count is already 1 afterwards. Draw answers 1 for
  // success, which is turned round into the 0 that a create returns.
  return diVBOShEdge_Draw(name) ? 0 : 1;
}
int diVBOShEdge_Draw(const char* name) { return Draw("diVBOShEdge_Draw", "ShEdge", NameOr(name), 0); }
int diVBOShEdge_Delete(const char* name) { return Delete("diVBOShEdge_Delete", "ShEdge", NameOr(name), 0); }

// Faces by file and index.
int diVBOFaceDB_Create(int file, int index, int nTris, const float* xyz) {
  if (DiBadPoints("diVBOFaceDB_Create", nTris, xyz, 9)) return Rec("diVBOFaceDB_Create").done(1);
  // Each triangle is nine floats, three corners of x, y, z, so 2 triangles store 18 values and
  // draw as 6 points.
  return Create("diVBOFaceDB_Create", "FaceDB", FileName(file).c_str(), index, xyz, nTris * 9, true);
}
int diVBOFaceDB_Draw(int file, int index) { return Draw("diVBOFaceDB_Draw", "FaceDB", FileName(file), index); }
int diVBOFaceDB_Delete(int file, int index) { return Delete("diVBOFaceDB_Delete", "FaceDB", FileName(file), index); }
int diVBOFaceDB_Delete(const char* name) { return DeleteAll("diVBOFaceDB_Delete", "FaceDB", NameOr(name)); }

// Boundary representations.
int diVBOBrep_Delete(const char* name) {
  const std::string n = NameOr(name);
  DeleteAll("diVBOBrep_Delete", "BrepFace", n);
  DeleteAll("diVBOBrep_Delete", "BrepEdge", n);
  return DeleteAll("diVBOBrep_Delete", "BrepShEdge", n);
}

int diVBOBrepEdge_Create(const char* name, int id) {
  // Starts an empty buffer for diVBOBrepEdge_Add and diVBOBrepEdge_LoadData to fill. Calling it
  // again under the same name and id discards the values gathered so far.
  return Create("diVBOBrepEdge_Create", "BrepEdge", name, id, nullptr, 0, true);
}
int diVBOBrepEdge_Create(const char* name) { return diVBOBrepEdge_Create(name, 0); }
int diVBOBrepEdge_Add(const char* name, int id, int edgeId, int count, const float* xyz) {
  (void)edgeId;
  if (DiBadPoints("diVBOBrepEdge_Add", count, xyz, 3)) return Rec("diVBOBrepEdge_Add").done(1);
  return Add("diVBOBrepEdge_Add", "BrepEdge", NameOr(name), id, xyz, count * 3, false);
}
int diVBOBrepEdge_LoadData(const char* name, int count, const float* values) {
  // Here count is a number of floats, while diVBOBrepEdge_Add counts points and multiplies by
  // three. The data always goes to id 0, the one diVBOBrepEdge_Draw draws.
  return Add("diVBOBrepEdge_LoadData", "BrepEdge", NameOr(name), 0, values, count, true);
}
int diVBOBrepEdge_Draw(const char* name) { return Draw("diVBOBrepEdge_Draw", "BrepEdge", NameOr(name), 0); }
int diVBOBrepEdge_Delete(const char* name, int second) {
  (void)second;
  return DeleteAll("diVBOBrepEdge_Delete", "BrepEdge", NameOr(name));
}
int diVBOBrepEdge_Delete(const char* name) { return diVBOBrepEdge_Delete(name, 0); }

int diVBOBrepFace_Add(int shape, int texture, int texture2, int flag, const char* texName, const void* trip) {
  if (!trip) {
    DiErrLog(kDispErrNullArg, "diVBOBrepFace_Add");
    return Rec("diVBOBrepFace_Add").i(shape).done(1);
  }
  return DiGuard("diVBOBrepFace_Add", [&] {
    // Faces gather in the pending set of the shape until _Create makes it.
    Buf& b = S().bufs[Key{"BrepFacePending", FileName(shape), 0}];
    b.exists = true;
    b.info.added += 1;
    S().lastShape = shape;
    return Rec("diVBOBrepFace_Add").i(shape).i(texture).i(texture2).i(flag).t(texName).done(0);
  });
}

// Returns 1 when the buffer was made, and 0 for a null name or when no face has been added for the
// shape since the last create.
int diVBOBrepFace_Create(const char* name, int shape) {
  if (!name) {
    DiErrLog(kDispErrNullArg, "diVBOBrepFace_Create");
    return Rec("diVBOBrepFace_Create").done(0);
  }
  return DiGuard("diVBOBrepFace_Create", [&] {
    Buf* pending = Find("BrepFacePending", FileName(shape), 0);
    if (!pending || !pending->exists || pending->info.added == 0)
      return Rec("diVBOBrepFace_Create").t(name).i(shape).done(0);
    // Inserting this key leaves the pending pointer valid, since std::map elements do not move.
    Buf& b = S().bufs[Key{"BrepFace", name, 0}];
    b.exists = true;
    b.info.created += 1;
    // Counts add up over repeated creates: 3 faces, then 2 more after a second round of adds, give
    // 5.
    b.info.added += pending->info.added;
    // Erased, not just dropped, and only after its count has been read. The next create for this
    // shape needs new faces first.
    S().bufs.erase(Key{"BrepFacePending", FileName(shape), 0});
    return Rec("diVBOBrepFace_Create").t(name).i(shape).done(1);
  });
}
// Takes the shape of the most recent add, so adding faces of another shape in between changes
// which pending set is used.
int diVBOBrepFace_Create(const char* name) { return diVBOBrepFace_Create(name, S().lastShape); }
int diVBOBrepFace_Draw(const char* name) { return Draw("diVBOBrepFace_Draw", "BrepFace", NameOr(name), 0); }
int diVBOBrepFace_Delete(const char* name, int second) {
  (void)second;
  return DeleteAll("diVBOBrepFace_Delete", "BrepFace", NameOr(name));
}
int diVBOBrepFace_Delete(const char* name) { return diVBOBrepFace_Delete(name, 0); }

int diVBOBrepShEdge_Create(const char* name) {
  return Create("diVBOBrepShEdge_Create", "BrepShEdge", name, 0, nullptr, 0, true);
}
int diVBOBrepShEdge_Add(const char* name, int faceKey, const void* record) {
  if (!record) {
    DiErrLog(kDispErrNullArg, "diVBOBrepShEdge_Add");
    return Rec("diVBOBrepShEdge_Add").done(1);
  }
  const auto* r = static_cast<const DiShEdgeRec*>(record);
  const std::string n = NameOr(name);
  return DiGuard("diVBOBrepShEdge_Add", [&] {
    // The buffer must have been made by diVBOBrepShEdge_Create; otherwise the error is logged by
    // Target and nothing is counted.
    Buf* b = Target("diVBOBrepShEdge_Add", "BrepShEdge", n, 0);
    if (!b) return Rec("diVBOBrepShEdge_Add").t(n.c_str()).i(faceKey).done(1);
    b->info.added += 1;
    // The temporary entry lives until the end of this full expression, so the reference ShEdgeRec
    // hands back is still good when done is called on it.
    return ShEdgeRec(Rec("diVBOBrepShEdge_Add").t(n.c_str()).i(faceKey), r).done(0);
  });
}
int diVBOBrepShEdge_LoadData(const char* name, int count, const float* values) {
  return Add("diVBOBrepShEdge_LoadData", "BrepShEdge", NameOr(name), 0, values, count, true);
}
int diVBOBrepShEdge_Draw(const char* name) { return Draw("diVBOBrepShEdge_Draw", "BrepShEdge", NameOr(name), 0); }
int diVBOBrepShEdge_Delete(const char* name, int second) {
  (void)second;
  return DeleteAll("diVBOBrepShEdge_Delete", "BrepShEdge", NameOr(name));
}
int diVBOBrepShEdge_Delete(const char* name) { return diVBOBrepShEdge_Delete(name, 0); }

// Meshes.
int diVBOSTL_Create(int file, int block) {
  // Makes the block's empty buffer. Vertices, triangles and elements all need it first, and
  // vertices must come before the triangles that refer to them.
  return Create("diVBOSTL_Create", "STL", FileName(file).c_str(), block, nullptr, 0, true);
}
int diVBOSTL_AddTolerance(int file, int block, double tol) {
  // NaN and infinities are refused before the buffer is looked up. The tolerance itself is counted
  // and logged, not stored among the values, where it would upset the x, y, z triples.
  if (!std::isfinite(tol)) {
    DiErrLog(kDispErrNotFinite, "diVBOSTL_AddTolerance");
    return Rec("diVBOSTL_AddTolerance").done(1);
  }
  const std::string name = FileName(file);
  return DiGuard("diVBOSTL_AddTolerance", [&] {
    Buf* b = Target("diVBOSTL_AddTolerance", "STL", name, block);
    if (!b) return Rec("diVBOSTL_AddTolerance").t(name.c_str()).i(block).done(1);
    b->info.added += 1;
    return Rec("diVBOSTL_AddTolerance").t(name.c_str()).i(block).r(tol).done(0);
  });
}
int diVBOSTL_AddVertex(int file, int block, const float xyz[3]) {
  if (!xyz) {
    DiErrLog(kDispErrNullArg, "diVBOSTL_AddVertex");
    return Rec("diVBOSTL_AddVertex").done(1);
  }
  return Add("diVBOSTL_AddVertex", "STL", FileName(file), block, xyz, 3, false);
}
int diVBOSTL_AddTriangle(int file, int block, int a, int b, int c) {
  Buf* buf = Target("diVBOSTL_AddTriangle", "STL", FileName(file), block);
  if (!buf) return Rec("diVBOSTL_AddTriangle").done(1);
  // Indices are checked against the vertices added so far: 4 vertices are 12 floats, so 0 to 3 are
  // accepted and 4 is refused.
  const int nv = static_cast<int>(buf->values.size() / 3);
  if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) {
    DiErrLog(kDispErrRange, "diVBOSTL_AddTriangle", std::max({a, b, c}), nv - 1);
    return Rec("diVBOSTL_AddTriangle").i(a).i(b).i(c).done(1);
  }
  // A triangle is counted and logged but adds no values, so the buffer keeps holding vertices only
  // and the division by three above stays right.
  buf->info.added += 1;
  return Rec("diVBOSTL_AddTriangle").i(a).i(b).i(c).done(0);
}
int diVBOSTL_AddElements(int file, int block, int index, int count, const int* elements) {
  if (DiBadPoints("diVBOSTL_AddElements", count, elements)) return Rec("diVBOSTL_AddElements").done(1);
  // Called with no data, just to check the buffer and raise its added count; the indices are not
  // stored among the vertices. A successful call therefore logs two entries, this one with 0
  // values and the next with index and count.
  const int st = Add("diVBOSTL_AddElements", "STL", FileName(file), block, nullptr, 0, false);
  if (st == 0) Rec("diVBOSTL_AddElements").i(index).i(count).done(0);
  return st;
}
int diVBOSTL_Draw(int file, int block) { return Draw("diVBOSTL_Draw", "STL", FileName(file), block); }
int diVBOSTL_Delete(int file, int block) { return Delete("diVBOSTL_Delete", "STL", FileName(file), block); }

int diVBOPinList_Create(int file, int block, const DiPinListRec* rec) {
  if (NullArgs("diVBOPinList_Create", {rec})) return 1;
  if (DiBadPoints("diVBOPinList_Create", rec->nVerts, rec->verts, 3)) return Rec("diVBOPinList_Create").done(1);
  return Create("diVBOPinList_Create", "PinList", FileName(file).c_str(), block, rec->verts, rec->nVerts * 3, true);
}
int diVBOPinList_Draw(int file, int block) {
  const int st = Draw("diVBOPinList_Draw", "PinList", FileName(file), block);
  // Beyond the ordinary draw the vertices also go to the colour buffer, but only for a living
  // buffer. The status returned remains that of Draw.
  if (const Buf* b = Find("PinList", FileName(file), block); b && b->exists) DiColorBufPinListDraw(b->values);
  return st;
}
int diVBOPinList_Delete(int file) { return DeleteAll("diVBOPinList_Delete", "PinList", FileName(file)); }

int diVBOPinHili_Create(int file, int nEdgeFloats, const float* edges, int nFaceFloats, const float* faces) {
  // Both arrays are checked before anything is created, so bad face data does not leave a buffer
  // holding edges only.
  if (DiBadPoints("diVBOPinHili_Create", nEdgeFloats, edges) || DiBadPoints("diVBOPinHili_Create", nFaceFloats, faces))
    return Rec("diVBOPinHili_Create").done(1);
  // Edge floats come first and face floats are appended behind them. The buffer is not marked as
  // points, so drawing it logs no coordinates.
  const int st = Create("diVBOPinHili_Create", "PinHili", FileName(file).c_str(), 0, edges, nEdgeFloats, false);
  if (st == 0 && faces && nFaceFloats > 0) {
    Buf* b = Find("PinHili", FileName(file), 0);
    b->values.insert(b->values.end(), faces, faces + nFaceFloats);
  }
  return st;
}
int diVBOPinHili_Draw(int file) { return Draw("diVBOPinHili_Draw", "PinHili", FileName(file), 0); }
int diVBOPinHili_Delete(int file) { return Delete("diVBOPinHili_Delete", "PinHili", FileName(file), 0); }

int diVBOPinPreHili_Draw(const float tri[9], const float normal[3]) {
  if (NullArgs("diVBOPinPreHili_Draw", {tri, normal})) return 1;
  return Rec("diVBOPinPreHili_Draw").r(normal[0]).r(normal[1]).r(normal[2]).pts(3, tri, 3).done(0);
}

int diVBOPinPickList_Clear() {
  // Drops the blocks of every number. The next load into a block then finds it not existing and
  // registers it with the colour buffers anew.
  DropWhere([](const Key& k) { return std::get<0>(k) == "PinPickList"; });
  DiColorBufResetAll();
  return Rec("diVBOPinPickList_Clear").done(0);
}

// Shared by the face, edge and point loaders, which differ in the kind they pass: 1, 2 or 3. The
// key holds the block number but not the kind, so all three append to the same block.
static int PickLoad(const char* call, int kind, int block, int nFloats, const float* data, int first) {
  if (DiBadPoints(call, nFloats, data)) return Rec(call).i(block).done(1);
  return DiGuard(call, [&] {
    Buf& b = S().bufs[Key{"PinPickList", "", block}];
    // The first load since the block was missing or cleared creates it and passes its kind and
    // first to the colour buffers. Later loads only append data; their kind and first are not
    // passed on.
    if (!b.exists) {
      b.exists = true;
      b.values.clear();
      b.info.created += 1;
      DiColorBufPinLoad(block, kind, first);
    }
    b.xyz = true;
    b.values.insert(b.values.end(), data, data + nFloats);
    b.info.loaded += 1;
    return Rec(call).i(block).i(nFloats).i(first).done(0);
  });
}
int diVBOPinPickList_LoadFrontFaceData(int block, int nFloats, const float* data, int first) {
  return PickLoad("diVBOPinPickList_LoadFrontFaceData", 1, block, nFloats, data, first);
}
int diVBOPinPickList_LoadFrontEdgeData(int block, int nFloats, const float* data, int first) {
  return PickLoad("diVBOPinPickList_LoadFrontEdgeData", 2, block, nFloats, data, first);
}
int diVBOPinPickList_LoadFrontPntData(int block, int nFloats, const float* data, int first) {
  return PickLoad("diVBOPinPickList_LoadFrontPntData", 3, block, nFloats, data, first);
}
int diVBOPinPickList_Draw(int block) {
  const int st = Draw("diVBOPinPickList_Draw", "PinPickList", "", block);
  // The colour buffers get the block's whole data, from all its loads, and only while the block
  // exists.
  if (const Buf* b = Find("PinPickList", "", block); b && b->exists) DiColorBufPinDraw(block, b->values);
  return st;
}

// Sets.
int diVBOSet_New() {
  // Not through DiGuard: its failure status 1 would read as set 1.
  try {
    // The counter is raised only after the record is in the map, so a failed insertion uses up no
    // number. The first set is number 1.
    const int id = S().nextSet;
    Buf& b = S().bufs[Key{"Set", "", id}];
    ++S().nextSet;
    b.exists = true;
    b.xyz = true;
    b.info.created += 1;
    Rec("diVBOSet_New").i(id).done(0);
    return id;
  } catch (...) {
    DiErrCaught("diVBOSet_New");
    return Rec("diVBOSet_New").done(kDiNoSet);
  }
}

// Looks up a set for the calls below and logs the reason when it fails. Unlike Draw and Delete for
// named buffers, the set calls treat a missing or deleted set as an error.
static Buf* SetOf(const char* call, int set) {
  Buf* b = Find("Set", "", set);
  if (!b) {
    DiErrLog(kDispErrNoSet, call, set);
    return nullptr;
  }
  if (!b->exists) {
    DiErrLog(kDispErrDeletedBuffer, call, "", set);
    return nullptr;
  }
  return b;
}

int diVBOSet_LoadData(int set) {
  Buf* b = SetOf("diVBOSet_LoadData", set);
  if (!b) return Rec("diVBOSet_LoadData").i(set).done(1);
  b->info.loaded += 1;
  return Rec("diVBOSet_LoadData").i(set).done(0);
}

// Non-zero when the set drew (the group and pick-list buffers read it so),
// 0 when there is no such set.
int diVBOSet_Draw(int set) {
  Buf* b = SetOf("diVBOSet_Draw", set);
  if (!b) return Rec("diVBOSet_Draw").i(set).done(0);
  b->info.drawn += 1;
  // Every point gathered from all the add calls is listed as one run. Nothing marks where one
  // primitive ends and the next begins.
  return Rec("diVBOSet_Draw").i(set).pts(3, b->values.data(), static_cast<int>(b->values.size() / 3)).done(1);
}

int diVBOSet_Delete(int set) {
  Buf* b = SetOf("diVBOSet_Delete", set);
  if (!b) return Rec("diVBOSet_Delete").i(set).done(1);
  Drop(*b);
  return Rec("diVBOSet_Delete").i(set).done(0);
}

int diVBOSet_WireTruFace(int set, int on) {
  Buf* b = SetOf("diVBOSet_WireTruFace", set);
  if (!b) return Rec("diVBOSet_WireTruFace").i(set).done(1);
  // The stored flag becomes 0 or 1 whatever non-zero value is passed, while the log keeps the
  // value as given.
  b->info.wireTruFace = on != 0;
  return Rec("diVBOSet_WireTruFace").i(set).i(on).done(0);
}

static int SetAdd(const char* call, int set, const float* xyz, int nPts) {
  return DiGuard(call, [&] {
    Buf* b = SetOf(call, set);
    if (!b) return Rec(call).i(set).done(1);
    // nPts counts points, so three floats are read for each. Without points nothing is appended,
    // yet the add is still counted.
    if (xyz && nPts > 0) b->values.insert(b->values.end(), xyz, xyz + nPts * 3);
    b->info.added += 1;
    return Rec(call).i(set).pts(3, xyz, nPts).done(0);
  });
}

int diVBOSet_AddPoint3(int set, const DiMarkerRec* rec) {
  if (NullArgs("diVBOSet_AddPoint3", {rec})) return 1;
  const float p[3] = {rec->x, rec->y, rec->z};
  return SetAdd("diVBOSet_AddPoint3", set, p, 1);
}
int diVBOSet_AddLine2(int set, const DiWireAttr* at, const float p0[2], const float p1[2]) {
  if (NullArgs("diVBOSet_AddLine2", {at, p0, p1})) return 1;
  // Plane points get z = 0, because a set holds only triples and a pair would shift all the points
  // after it.
  const float p[6] = {p0[0], p0[1], 0, p1[0], p1[1], 0};
  return SetAdd("diVBOSet_AddLine2", set, p, 2);
}
int diVBOSet_AddLine3(int set, const DiWireAttr* at, const float p0[3], const float p1[3]) {
  if (NullArgs("diVBOSet_AddLine3", {at, p0, p1})) return 1;
  const float p[6] = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2]};
  return SetAdd("diVBOSet_AddLine3", set, p, 2);
}
int diVBOSet_AddArc3(int set, const DiWireAttr* at, const JsMat3* placement, double radius, double start, double end) {
  if (NullArgs("diVBOSet_AddArc3", {at, placement})) return 1;
  (void)radius;
  (void)start;
  (void)end;
  // Only the centre, the fourth column of the placement, represents the arc in the set's points.
  // Radius and angles are not recorded.
  const float c[3] = {static_cast<float>(placement->m[0][3]), static_cast<float>(placement->m[1][3]),
                      static_cast<float>(placement->m[2][3])};
  return SetAdd("diVBOSet_AddArc3", set, c, 1);
}
int diVBOSet_AddCircle(int set, const DiWireAttr* at, const JsMat3* placement, double radius) {
  if (NullArgs("diVBOSet_AddCircle", {at, placement})) return 1;
  (void)radius;
  const float c[3] = {static_cast<float>(placement->m[0][3]), static_cast<float>(placement->m[1][3]),
                      static_cast<float>(placement->m[2][3])};
  return SetAdd("diVBOSet_AddCircle", set, c, 1);
}
int diVBOSet_AddEdge(int set, int edgeId, int count, const float* xyz) {
  (void)edgeId;
  if (DiBadPoints("diVBOSet_AddEdge", count, xyz, 3)) return Rec("diVBOSet_AddEdge").i(set).done(1);
  return SetAdd("diVBOSet_AddEdge", set, xyz, count);
}
int diVBOSet_AddShEdge(int set, int faceKey, const void* record) {
  if (NullArgs("diVBOSet_AddShEdge", {record})) return 1;
  const auto* r = static_cast<const DiShEdgeRec*>(record);
  return DiGuard("diVBOSet_AddShEdge", [&] {
    Buf* b = SetOf("diVBOSet_AddShEdge", set);
    if (!b) return Rec("diVBOSet_AddShEdge").i(set).done(1);
    // A shaded edge raises the added count without adding points; its attributes and word count go
    // to the log only.
    b->info.added += 1;
    return ShEdgeRec(Rec("diVBOSet_AddShEdge").i(set).i(faceKey), r).done(0);
  });
}
int diVBOSet_AddFace(int set, const DiFaceAttr* at, int nVerts, const float* xyz, const float* normals, int nTris,
                     const int* tris) {
  (void)normals;
  if (NullArgs("diVBOSet_AddFace", {at})) return 1;
  if (DiBadPoints("diVBOSet_AddFace", nVerts, xyz, 3) || DiBadPoints("diVBOSet_AddFace", nTris, tris, 3))
    return Rec("diVBOSet_AddFace").i(set).done(1);
  // Every index is checked before anything is stored, so a bad triangle leaves the set unchanged.
  // With 4 vertices an index of 4 is refused and logged with the limit 3. The loop relies on the
  // check of tris above.
  for (int k = 0; k < nTris * 3; ++k)
    if (tris[k] < 0 || tris[k] >= nVerts) {
      DiErrLog(kDispErrRange, "diVBOSet_AddFace", tris[k], nVerts - 1);
      return Rec("diVBOSet_AddFace").i(set).done(1);
    }
  // Only the vertices are stored, each once, however many triangles share them.
  return SetAdd("diVBOSet_AddFace", set, xyz, nVerts);
}
int diVBOSet_AddTriag(int set, const DiWireAttr* at, const float p0[3], const float p1[3], const float p2[3]) {
  if (NullArgs("diVBOSet_AddTriag", {at, p0, p1, p2})) return 1;
  const float p[9] = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]};
  return SetAdd("diVBOSet_AddTriag", set, p, 3);
}
int diVBOSet_AddImage(int set, const char* path, const float corner[3], float w, float h) {
  if (NullArgs("diVBOSet_AddImage", {path, corner})) return 1;
  (void)w;
  (void)h;
  return SetAdd("diVBOSet_AddImage", set, corner, 1);
}

int diVBOClearFile(const char* name) {
  const std::string n = NameOr(name);
  // Matches the name alone, so buffers of every kind filed under it go together. For buffers keyed
  // by a file number the name is the "#7" form.
  const int dropped = DropWhere([&](const Key& k) { return std::get<1>(k) == n; });
  // The manager's buffers of the same document go too, but the logged number covers only the
  // store's buffers.
  YsDi::Module::bufMan().clear(n.c_str());
  return Rec("diVBOClearFile").t(n.c_str()).i(dropped).done(0);
}

// The buffer manager.
namespace YsDi {

VertexBuffer::VertexBuffer(int id, int type) : id_(id), type_(type) {}
VertexBuffer::~VertexBuffer() = default;
int VertexBuffer::draw() { return Rec("VertexBuffer::draw").i(id_).i(type_).done(0); }

// Keyed by document, id and type, so one id may have a buffer of each type. The unique_ptr makes
// the manager the owner; callers get plain pointers that end with the entry.
struct BufferManager::Impl {
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<VertexBuffer>> bufs;
};

BufferManager::BufferManager() : impl_(new Impl) {}
// Must stay where Impl is a complete type, so that delete runs its destructor and frees the
// buffers.
BufferManager::~BufferManager() { delete impl_; }

// A type of 0 matches any type, and map order then gives the lowest: with types 1 and 2 under one
// id, the buffer of type 1. The manager keeps ownership, so the pointer is dead after erase or
// clear.
VertexBuffer* BufferManager::find(const char* doc, int id, int type) const {
  const std::string d = doc ? doc : "";
  for (auto& [k, b] : impl_->bufs)
    if (std::get<0>(k) == d && std::get<1>(k) == id && (type == 0 || std::get<2>(k) == type)) return b.get();
  return nullptr;
}

std::vector<VertexBuffer*> BufferManager::findAll(const char* doc, int type) const {
  std::vector<VertexBuffer*> out;
  const std::string d = doc ? doc : "";
  try {
    for (auto& [k, b] : impl_->bufs)
      if (std::get<0>(k) == d && (type == 0 || std::get<2>(k) == type)) out.push_back(b.get());
  } catch (...) {
    DiErrCaught("BufferManager::findAll");
    // Running out of memory part way gives an empty list, not a partial one that would pass for
    // complete.
    out.clear();
  }
  return out;
}

int BufferManager::insert(const char* doc, int id, VertexBuffer* buf) {
  if (!buf) return DiErrLog(kDispErrNullArg, "BufferManager::insert");
  // The manager owns buf only once it is stored: on any failure the caller
  // keeps it, so the owner taken here is released, never run.
  std::unique_ptr<VertexBuffer> owner(buf);
  try {
    auto key = std::make_tuple(std::string(doc ? doc : ""), id, buf->type());
    // Tested before emplace, which may move the owner into a new element and destroy the buffer
    // with it even when the key turns out to be taken. A duplicate returns 1 without a logged
    // error, and the stored buffer stays.
    if (impl_->bufs.count(key)) {
      owner.release();
      return 1;
    }
    impl_->bufs.emplace(std::move(key), std::move(owner));
    return 0;
  } catch (...) {
    owner.release();
    return DiErrCaught("BufferManager::insert");
  }
}

// Removes and destroys one buffer at most. With type 0 that is the lowest type under the id, so
// removing all types takes repeated calls until 1 is returned.
int BufferManager::erase(const char* doc, int id, int type) {
  const std::string d = doc ? doc : "";
  for (auto it = impl_->bufs.begin(); it != impl_->bufs.end(); ++it) {
    if (std::get<0>(it->first) == d && std::get<1>(it->first) == id && (type == 0 || std::get<2>(it->first) == type)) {
      // The iterator is invalid after this, so the function returns at once instead of going on
      // with the loop.
      impl_->bufs.erase(it);
      return 0;
    }
  }
  return 1;
}

int BufferManager::clear(const char* doc) {
  // Null means every document here, whereas find, findAll, insert and erase read it as an empty
  // document name.
  if (!doc) {
    impl_->bufs.clear();
    return 0;
  }
  const std::string d = doc;
  // The step is made in the body: erase returns the following element, since the erased iterator
  // can no longer be advanced.
  for (auto it = impl_->bufs.begin(); it != impl_->bufs.end();)
    it = std::get<0>(it->first) == d ? impl_->bufs.erase(it) : std::next(it);
  return 0;
}

int BufferManager::count() const { return static_cast<int>(impl_->bufs.size()); }

BufferManager& Module::bufMan() {
  // One manager serves the whole process, built on the first call, and all callers share its
  // buffers.
  static BufferManager m;
  return m;
}

}  // namespace YsDi
