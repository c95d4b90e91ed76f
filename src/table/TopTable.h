#pragma once
// The topology table: the boundary representation of one or more solids or
// sheets held as flat lists of fixed-layout records that refer to each other
// by index (-1 = none). Records are never removed while the table lives:
// deleting an entity sets its state to DELETED and keeps the record, so every
// index stays valid; new records are appended at index = count.
//
// Layout: the stored forms were fixed for a 32-bit build. In memory every
// field keeps its order and name, pointers are real pointers and alignment is
// natural; only the pointer-free records have their sizes asserted.
//
// Spare fields: the fields named spare_* are given their start values by the
// record initialiser and carried by every copy of a record, but no operation
// of the table gives them a meaning; the subsystems that set them do.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"

struct JsTtAttr;
struct JsFcXRefTable;
struct EdgRep;

// Modification state of every record.
enum : int32_t {
  JK_TT_UN_MODIFIED = 0,
  JK_TT_MODIFIED = 1,
  JK_TT_DELETED = 2,
  JK_TT_ADDED = 3,
};

// Edge types.
enum : int32_t {
  JK_EDG_UNKNOWN = -1,
  JK_EDG_STD = 0,
  JK_EDG_SEAM = 1,
  JK_EDG_DEGEN = 2,
};

// Record kinds wherever an operation takes a kind (2 is not used by any maker).
enum : int32_t {
  JK_TT_SHAPE = 0,
  JK_TT_SHELL = 1,
  JK_TT_REGION = 2,
  JK_TT_FACE = 3,
  JK_TT_LOOP = 4,
  JK_TT_PEDGE = 5,
  JK_TT_EDGE = 6,
  JK_TT_VERTEX = 7,
};

// Geometry types of a geometry record: the geometry layer's kind word
// (JsGeomKind), under the names the table code uses.
enum : int32_t {
  JK_TTGEOM_NONE = JK_ENT_NONE,
  JK_TTGEOM_CURVE = JK_ENT_CURVE,
  JK_TTGEOM_SURF = JK_ENT_SURF,
  JK_TTGEOM_SQ00TO10 = JK_ENT_SQ00TO10,  // the unit-square lines, not stored: see TopoInit.h
  JK_TTGEOM_SQ10TO11 = JK_ENT_SQ10TO11,
  JK_TTGEOM_SQ11TO01 = JK_ENT_SQ11TO01,
  JK_TTGEOM_SQ01TO00 = JK_ENT_SQ01TO00,
};

// A face {shell, index in the shell's face list}, a pre-edge {loop, index in
// the loop's pre-edge list}, or {-1, index} for a table-level entity.
struct JsXRef2 {
  int32_t a;
  int32_t b;
  bool operator==(const JsXRef2& o) const { return a == o.a && b == o.b; }
  bool operator!=(const JsXRef2& o) const { return !(*this == o); }
};
static_assert(sizeof(JsXRef2) == 8, "JsXRef2 is two int32");

// Common head of the shape, shell, region, face, loop, pre-edge, edge and
// vertex records.
struct JsTtEntBase {
  int32_t db_idx;   // index into list_idxs, -1 none
  int32_t mod;      // JK_TT_*
  JsAppData app;    // application data: kind (0 none) and pointer
  JsTtAttr* attrs;  // head of the attribute ring, null when none
};

struct JsShape : JsTtEntBase {
  int32_t shl_indx;  // first top-level shell
};

struct JsShell : JsTtEntBase {
  double box[6];         // xmin, xmax, ymin, ymax, zmin, zmax
  JsListObj* list_face;  // JsFace records, owned
  int32_t spare_word;    // 0 at creation (spare)
  int32_t open_flag;     // 0 closed, 1 open, other unknown
  int32_t shl_nxt;       // next sibling
  int32_t shl_in;        // first nested shell
  int32_t comp_out;      // -1 in every valid table
  int32_t layer;         // -1 none, else 0..255
  int32_t spare_idx[2];  // index fields, -1 at creation (spare)
  uint8_t is_blanked;    // 0..2
  uint8_t at_custom;     // 0..3
};

// Record of the table's third list: no operation makes one.
struct JsTtRegion : JsTtEntBase {
  double box[6];
  JsListObj* list;  // owned
};

struct JsFace : JsTtEntBase {
  int32_t* label;    // topological label block, owned; null when not made
  int32_t geom_mod;  // 1 when the geometry changed
  double tol;
  double box[6];
  int32_t surf;        // index in list_geom
  int32_t face_dir;    // 1 same as the surface, -1 reversed
  int32_t solid_side;  // 0, 1 or 2
  int32_t lp_indx;     // first (outer) loop
  int32_t ft_indx;     // blend method, -1 not yet known
  int32_t shell_indx;
  int32_t comp_indx_in;    // -1 in every valid table
  int32_t comp_indx_out;   // -1 in every valid table
  uint8_t attr_flag;       // 1 when attr_bytes hold the face's display attribute; 0 at creation
  uint8_t attr_bytes[17];  // the face object's surface attribute after its name (colour and shading); 0 at creation
  int32_t ftr_word;        // feature or attribute-mapping word of the object conversion; 0 at creation
  int32_t idx_ftr;         // feature that made the face
  int32_t imp_attr_idx;    // 1-based index into an import's active attribute table; -1 at creation
  int32_t tmap;            // texture map object; -1 at creation
  int32_t spare_idx;       // an index field, -1 at creation (spare)
  int32_t repl_lbl;  // label word of the face a split replaced; cleared when written from an object; 0 at creation
};

struct JsLoop : JsTtEntBase {
  double box[4];         // umin, umax, vmin, vmax
  JsListObj* list_uvcv;  // JsPreEdge records, owned
  JsXRef2 face_indx;     // {shell, face}
  int32_t lp_nxt;
  int32_t lp_in;
  uint8_t relabel_seen;  // 1: visited by the edge relabel marking
};

struct JsPreEdge : JsTtEntBase {
  double interval[2];
  int32_t uvcv;   // index in list_geom of the (u, v) curve
  int32_t exact;  // 1, 0, -1 not known
  int32_t edg_indx;
  int32_t loop_index;
  int32_t next;      // next pre-edge of the loop
  int32_t edge_dir;  // 1 / -1 against the edge
  int32_t loop_dir;  // 1 / -1 against the loop
};

struct JsEdge : JsTtEntBase {
  double tol;  // gap, -1.0 not computed
  double interval[2];
  int32_t geom_idx;     // index in list_geom of the 3D curve
  int32_t type;         // JK_EDG_*
  JsListObj* list_img;  // JsXRef2 {loop, pre-edge}, owned
  EdgRep* edge_rep;     // display representation, owned
  int32_t vertices[2];
  int32_t db_idx2;     // a second database index, -1 none
  int32_t spare_word;  // -1 at creation (spare)
  int8_t cont;         // 1, 0, -1 not known
  int8_t exact;        // 1, 0, -1 not known
  uint8_t relabel;     // 1: the label is made again when the table is written back
  uint8_t sorted;      // 1: list_img is in radial order
  uint8_t ext;         // extension flag, exchanged with the edge object
};

struct JsVertex : JsTtEntBase {
  JsPoint pnt;
  double tol;        // -1.0 not computed
  JsListObj* edges;  // int32 edge indices, owned
  int32_t shape_indx;
};

// Geometry record (no attribute ring). geom_ent: type (JK_TTGEOM_*), the
// owned curve or surface in its first pointer (null for types 11 to 14), two
// words 0 and two words -1.
struct JsLocGeomDat {
  int32_t db_idx;
  int32_t mod;
  int32_t cnt;  // use count
  JsGeomEnt geom_ent;
};

// Database index record: use count, entry of the topology-table document list
// (-1: the current document's own bin) and the document object's index.
struct JsDbIdx {
  int32_t cnt;
  int32_t idx;
  int32_t db;
};
static_assert(sizeof(JsDbIdx) == 12, "JsDbIdx is three int32");

struct JsApplTopTable {
  JsListObj* tbl_shape;     // JsShape
  JsListObj* tbl_shell;     // JsShell
  JsListObj* tbl_reserved;  // JsTtRegion; no operation fills it
  JsListObj* tbl_loop;      // JsLoop
  JsListObj* tbl_edge;      // JsEdge
  JsListObj* tbl_vrtx;      // JsVertex
  JsListObj* list_geom;     // JsLocGeomDat
  JsListObj* list_idxs;     // JsDbIdx
  JsFcXRefTable* fc_xref;   // face cross-reference table, owned
};

// Printable names: "UN_MODIFIED", "MODIFIED", "DELETED", "ADDED", else
// "<Invalid>"; "EDG_UNKNOWN", "EDG_STD", "EDG_SEAM", "EDG_DEGEN", else
// "<Invalid>".
TARVO_DB_API const char* JkTtModName(int mod);
TARVO_DB_API const char* JkTtEdgTypeName(int type);

// Moves an UN_MODIFIED record to MODIFIED; any other state stays.
inline void JkTtTouch(JsTtEntBase* rec) {
  if (rec->mod == JK_TT_UN_MODIFIED) rec->mod = JK_TT_MODIFIED;
}

// Face state accessors.
TARVO_DB_API int JkFaceGetMod(const JsFace* face);
// Sets mod; states 1 and 3 also set geom_mod to 1, state 0 clears it, state 2
// leaves it. Returns the state.
TARVO_DB_API int JkFaceSetMod(JsFace* face, int mod);
TARVO_DB_API int JkFaceGetGeomMod(const JsFace* face);
// mod 0 becomes 1; with alsoGeometry geom_mod becomes 1.
TARVO_DB_API void JkFaceMarkMod(JsFace* face, int alsoGeometry);

// The shell and (for a face index >= 0) the face record; both outputs are
// cleared first and either may be null. 1 when a fetch fails or the shell has
// no face list.
TARVO_DB_API int JkFaceGet(JsApplTopTable* tt, int shell, int face, JsShell** shellOut, JsFace** faceOut);
// Status of the pre-edge operations (JkPEdgGetEdg, JkPEdgDel2) when the loop
// has no pre-edge list, so that no pre-edge index of it is valid.
constexpr int JK_TT_NO_PEDGE_LIST = 3;

// The pre-edge's edge: 1 when the loop or pre-edge cannot be fetched,
// JK_TT_NO_PEDGE_LIST when the loop has no pre-edge list or edge is null.
TARVO_DB_API int JkPEdgGetEdg(JsApplTopTable* tt, int pe, int loop, int* edge);
// The db field of database index record dbIdx: 1 for a negative index (or a
// null table or output), the list's status otherwise.
TARVO_DB_API int JkDbIdxGet(int dbIdx, JsApplTopTable* tt, int* db);

// The plain form of the element-size test: the address of element i of a
// list read as records of elemSize bytes. A null list reaches the core call
// (which fails); a list of another element size answers JkListSizeError().
TARVO_DB_API int JkTtListGetPtr(JsListObj* list, int elemSize, int i, void** p);
template <class T>
inline int JkTtGetPtr(JsListObj* list, int i, T** p) {
  return JkTtListGetPtr(list, static_cast<int>(sizeof(T)), i, reinterpret_cast<void**>(p));
}
// The same test before a write (i == count appends).
TARVO_DB_API int JkTtListSet(JsListObj* list, int elemSize, int i, const void* elem);
template <class T>
inline int JkTtSet(JsListObj* list, int i, const T* rec) {
  return JkTtListSet(list, static_cast<int>(sizeof(T)), i, rec);
}
// Element count of a list (0 for a null list).
inline int JkTtCount(const JsListObj* list) { return list ? list->count : 0; }
