#pragma once
// Typed entity handles: small values naming one record of a topology table
// (table, base, entity index, optional record cache), with typed access that
// throws JK::JkException("topo/inc/JkTopoHndl", 102) when the record cannot
// be fetched. entPtrNE is the probe that answers null instead (it never logs).
// Nine kinds derive from the template, each naming itself as its argument.
// The other failures of the handles throw with the file
// "src/handles/JkTtEntHandle" and the line of the access kind. The throws
// are for use inside the library: every operation that returns a status
// catches them at its boundary and logs the file and line.
#include <list>
#include <memory>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/DbIdx.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"

// Raise sites of the handles' exception.
enum : int {
  JK_HNDL_LINE_FETCH = 102,        // "topo/inc/JkTopoHndl": a record cannot be fetched
  JK_HNDL_LINE_RADIAL_SORT = 421,  // "topo/inc/JkTopoHndl": the radial sort failed
  JK_HNDL_LINE_FC_SRF = 184,       // "src/handles/JkTtEntHandle": a face's surface
  JK_HNDL_LINE_PE_CRV = 328,       // a pre-edge's curve
  JK_HNDL_LINE_PE_EDGDIR = 337,    // its reversal into edge direction
  JK_HNDL_LINE_PE_PREV = 359,      // no previous pre-edge within the loop's count
  JK_HNDL_LINE_EDG_PE = 417,       // a pre-image of an edge cannot be read
  JK_HNDL_LINE_EDG_CRV = 465,      // an edge's curve
  JK_HNDL_LINE_VTX_EDG = 515,      // an edge of a vertex cannot be read
  JK_HNDL_LINE_FC_FLLT = 150,      // a face's blend method cannot be read
  JK_HNDL_LINE_FC_DEL = 161,       // a face cannot be deleted
  JK_HNDL_LINE_FC_PROF = 172,      // a face's profile loops cannot be built
  JK_HNDL_LINE_FC_NOPROF = 173,    // a face has no profile loops
  JK_HNDL_LINE_FC_AREA = 174,      // a face's area cannot be integrated
  JK_HNDL_LINE_FC_EVAL = 196,      // a face's surface cannot be evaluated
  JK_HNDL_LINE_PE_LOOPDIR = 346,   // a pre-edge's curve cannot be put in loop direction
  JK_HNDL_LINE_PE_EVAL = 404,      // a pre-edge's curve cannot be evaluated
  JK_HNDL_LINE_EDG_EVAL = 491,     // an edge's curve cannot be evaluated
  JK_HNDL_LINE_SRF_UV = 543,       // a surface record cannot be read
  JK_HNDL_LINE_GRP_EDGES = 591,    // a face group cannot record a branching edge
  JK_HNDL_LINE_GRP_FACES = 661,    // a face group cannot list a face it added
};
// Throws JK::JkException(file, line); file 0 is "topo/inc/JkTopoHndl", 1 is
// "src/handles/JkTtEntHandle".
[[noreturn]] TARVO_DB_API void JkTopoHndlThrow(int file, int line);
// The record at index i of a list of records of elemSize bytes, or null when
// the list is missing, of another element size or i is out of range (no log).
TARVO_DB_API void* JkTtHndlFind(JsListObj* list, int elemSize, int i);

// Releases a curve copy handed out by a handle.
struct TARVO_DB_API JkPurger {
  void operator()(JsNurbCurv* crv) const;
};
using JcTtCrvPtr = std::unique_ptr<JsNurbCurv, JkPurger>;

template <class K>
class JcTtEntHndl {
 public:
  JcTtEntHndl(JsApplTopTable* tt, JsXRef2 x)
      : m_tt(tt), m_base(x.a), m_ent(x.b), m_cache(nullptr), m_cacheData(nullptr) {}
  JcTtEntHndl(const JsApplTopTable* tt, JsXRef2 x) : JcTtEntHndl(const_cast<JsApplTopTable*>(tt), x) {}

  JsApplTopTable* Tt() const { return m_tt; }
  int base() const { return m_base; }
  int ent() const { return m_ent; }
  JsXRef2 xref() const { return {m_base, m_ent}; }
  // A new address; with caching on the new record is looked up at once.
  void xref(JsXRef2 x) {
    m_base = x.a;
    m_ent = x.b;
    if (m_cache) fillCache();
  }

  // Addresses only: the table and the cache are not compared.
  bool operator==(const JcTtEntHndl& o) const { return m_base == o.m_base && m_ent == o.m_ent; }
  bool operator!=(const JcTtEntHndl& o) const { return !(*this == o); }
  bool operator<(const JcTtEntHndl& o) const { return m_base != o.m_base ? m_base < o.m_base : m_ent < o.m_ent; }

  // The list of the kind (for a face or pre-edge the parent's child list).
  JsListObj* ListInTt() const { return K::list(m_tt, m_base); }
  // Past the list (counts only: DELETED records are not skipped).
  bool end() const {
    JsListObj* l = ListInTt();
    return !l || m_ent < 0 || m_ent >= l->count;
  }

  int mod() const { return genPtr()->mod; }
  // The document object of the record's database index, -1 when none.
  int dbIdx() const {
    const int idx = genPtr()->db_idx;
    int db = -1;
    if (idx < 0 || JkDbIdxGet(idx, m_tt, &db) != 0) return -1;
    return db;
  }
  // Gives the record a new database index record {1, -1, id}; the former one
  // keeps its count and the state is not touched. The status of JkDbIdxMk
  // (the record keeps its old db_idx on a failure).
  int dbIdx(int id) { return JkDbIdxMk(m_tt, -1, id, &genPtr()->db_idx); }

  // Caching: the record pointer is kept and answered until the address
  // changes or the list's storage moves (an append that grew it), when the
  // record is looked up again; a record that cannot be reached turns caching
  // off.
  void cachingOn() {
    if (!m_cache) fillCache();
  }
  void cachingOff() {
    m_cache = nullptr;
    m_cacheData = nullptr;
  }
  void resetCache() { fillCache(); }

  // Attributes of the record.
  JsTtAttr* firstAttr(int owner) const { return TtBaseGetAttr(genPtr(), owner, 0); }
  JsTtAttr* firstAttr(int owner, int type) const { return TtBaseGetAttr(genPtr(), owner, type); }
  JsTtAttr* getNextAttr(JsTtAttr* attr) const { return JkTtAttrNext(genPtr(), attr); }
  void addAttr(JsTtAttr* attr) { TtBaseAddAttr(genPtr(), attr); }
  void killAttr(JsTtAttr* attr) {
    if (attr) TtBaseKillAttr(genPtr(), attr);
  }
  void killAttr(int owner) { killAttr(owner, 0); }
  void killAttr(int owner, int type) {
    while (JsTtAttr* a = TtBaseGetAttr(genPtr(), owner, type)) TtBaseKillAttr(genPtr(), a);
  }
  void killAttr() {
    while (JsTtAttr* a = genPtr()->attrs) TtBaseKillAttr(genPtr(), a);
  }

 protected:
  void* entPtrNE() const {
    if (!m_cache) return K::lookup(m_tt, m_base, m_ent);
    const JsListObj* l = K::list(m_tt, m_base);
    if (!l || l->data != m_cacheData) fillCache();
    return m_cache;
  }
  void* entPtr() const {
    void* p = entPtrNE();
    if (!p) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
    return p;
  }
  JsTtEntBase* genPtr() const { return static_cast<JsTtEntBase*>(entPtr()); }
  void index(JsXRef2 x) { xref(x); }
  void increment() {
    ++m_ent;
    if (m_cache) fillCache();
  }
  void fillCache() const {
    m_cache = K::lookup(m_tt, m_base, m_ent);
    const JsListObj* l = m_cache ? K::list(m_tt, m_base) : nullptr;
    m_cacheData = l ? l->data : nullptr;
  }
  // Writes a field of the record and moves UN_MODIFIED to MODIFIED.
  template <class Rec, class F, class V>
  void set(F Rec::*field, V value) const {
    Rec* r = static_cast<Rec*>(entPtr());
    r->*field = static_cast<F>(value);
    JkTtTouch(r);
  }

  JsApplTopTable* m_tt;
  int32_t m_base;
  int32_t m_ent;
  mutable void* m_cache;
  // The storage of the list the cached record lies in, when it was cached.
  mutable const void* m_cacheData;
};

// A kind over one table-level list of Rec.
template <class K, class Rec, JsListObj* JsApplTopTable::*List>
class JcTtFlatHndl : public JcTtEntHndl<K> {
 public:
  using JcTtEntHndl<K>::JcTtEntHndl;
  JcTtFlatHndl(JsApplTopTable* tt, int i) : JcTtEntHndl<K>(tt, JsXRef2{-1, i}) {}
  JcTtFlatHndl(const JsApplTopTable* tt, int i) : JcTtEntHndl<K>(tt, JsXRef2{-1, i}) {}
  Rec* entPtr() const { return static_cast<Rec*>(JcTtEntHndl<K>::entPtr()); }
  Rec* entPtrNE() const { return static_cast<Rec*>(JcTtEntHndl<K>::entPtrNE()); }
  K& operator++() {
    this->increment();
    return static_cast<K&>(*this);
  }
  static JsListObj* list(const JsApplTopTable* tt, int) { return tt ? tt->*List : nullptr; }
  static void* lookup(const JsApplTopTable* tt, int base, int i) {
    return JkTtHndlFind(list(tt, base), static_cast<int>(sizeof(Rec)), i);
  }
};

class JcTtShlHndl;
class JcTtCrvHndl;
class JcTtSrfHndl;
class JcTtFcHndl;
class JcTtLpHndl;
class JcTtPEHndl;
class JcTtEdgHndl;
class JcTtVtxHndl;

class TARVO_DB_API JcTtShpHndl : public JcTtFlatHndl<JcTtShpHndl, JsShape, &JsApplTopTable::tbl_shape> {
 public:
  using JcTtFlatHndl::JcTtFlatHndl;
  JcTtShlHndl shl() const;
  void shl(int index) const { set(&JsShape::shl_indx, index); }
  JsAppData& appData() const { return entPtr()->app; }
};

class TARVO_DB_API JcTtShlHndl : public JcTtFlatHndl<JcTtShlHndl, JsShell, &JsApplTopTable::tbl_shell> {
 public:
  using JcTtFlatHndl::JcTtFlatHndl;
  JcTtShlHndl next() const { return {Tt(), entPtr()->shl_nxt}; }
  void next(int index) const { set(&JsShell::shl_nxt, index); }
  JcTtShlHndl in() const { return {Tt(), entPtr()->shl_in}; }
  void in(int index) const { set(&JsShell::shl_in, index); }
  // The lowest live face, {-1, -1} when there is none or no face list. A
  // face that cannot be read throws (the list wrapper's file, line 198).
  JcTtFcHndl firstFc() const;
  const double* bounds() const { return entPtr()->box; }
  int isBlanked() const { return static_cast<int8_t>(entPtr()->is_blanked); }
  // Stores the low 8 bits.
  void setBlanked(int value) const { set(&JsShell::is_blanked, static_cast<uint8_t>(value & 0xff)); }
  int isOpen() const { return entPtr()->open_flag; }
  JsAppData& appData() const { return entPtr()->app; }
  int nFc() const {
    const JsShell* s = entPtr();
    return s->mod == JK_TT_DELETED ? 0 : JkTtCount(s->list_face);
  }
  JcTtFcHndl fc(int position) const;
};

class TARVO_DB_API JcTtLpHndl : public JcTtFlatHndl<JcTtLpHndl, JsLoop, &JsApplTopTable::tbl_loop> {
 public:
  using JcTtFlatHndl::JcTtFlatHndl;
  JcTtFcHndl fc() const;
  void fc(JsXRef2 face) const { set(&JsLoop::face_indx, face); }
  JcTtLpHndl in() const { return {Tt(), entPtr()->lp_in}; }
  void in(int index) const { set(&JsLoop::lp_in, index); }
  JcTtLpHndl next() const { return {Tt(), entPtr()->lp_nxt}; }
  void next(int index) const { set(&JsLoop::lp_nxt, index); }
  const double* bounds() const { return entPtr()->box; }
  JsAppData& appData() const { return entPtr()->app; }
  // -1 for a DELETED loop or one without a pre-edge list.
  int nPE() const {
    const JsLoop* l = entPtr();
    return l->mod == JK_TT_DELETED || !l->list_uvcv ? -1 : l->list_uvcv->count;
  }
  // {loop, position} below the count, else {-1, -1}.
  JcTtPEHndl pe(int position) const;
  // The lowest live pre-edge, or {-1, -1}.
  JcTtPEHndl firstPE() const;
};

class TARVO_DB_API JcTtEdgHndl : public JcTtFlatHndl<JcTtEdgHndl, JsEdge, &JsApplTopTable::tbl_edge> {
 public:
  using JcTtFlatHndl::JcTtFlatHndl;
  int nPE() const { return JkTtCount(entPtr()->list_img); }
  // The i-th pre-image, {-1, -1} past the list; an unreadable one throws 417.
  JcTtPEHndl pe(int i) const;
  JcTtVtxHndl vtx(int i) const;
  const double* bounds() const { return entPtr()->interval; }
  int type() const { return entPtr()->type; }
  JcTtCrvHndl geom() const;
  int iCurv() const { return entPtr()->geom_idx; }
  JsAppData& appData() const { return entPtr()->app; }
  // The 3D curve, a copy the caller frees (JkCrvFree); throws 465.
  JsNurbCurv* crv() const;
  // The box the curve record carries (x, y, z minimum and maximum in turn).
  void bndBox(double box[6]) const;
  // The curve's length over the edge's interval; 0.0 when it cannot be
  // measured.
  double arcLen() const;
  // Point and n derivatives of the 3D curve at t; throws 491.
  JsEvalCurv eval(double t, int n) const;
  // JkEdgRadSort with JgTolPoint; a failure throws line 421.
  void radialSort() const;
};

class TARVO_DB_API JcTtVtxHndl : public JcTtFlatHndl<JcTtVtxHndl, JsVertex, &JsApplTopTable::tbl_vrtx> {
 public:
  using JcTtFlatHndl::JcTtFlatHndl;
  int nEdg() const {
    const JsVertex* v = entPtr();
    return v->edges ? v->edges->count : -1;
  }
  JcTtEdgHndl edg(int i) const;
  JsPoint coord() const { return entPtr()->pnt; }
  JcTtShpHndl shp() const { return {Tt(), entPtr()->shape_indx}; }
  // Sets the shape without touching the state.
  void shp(int index) const { entPtr()->shape_indx = index; }
  JsAppData& appData() const { return entPtr()->app; }
};

class TARVO_DB_API JcTtCrvHndl : public JcTtFlatHndl<JcTtCrvHndl, JsLocGeomDat, &JsApplTopTable::list_geom> {
 public:
  using JcTtFlatHndl::JcTtFlatHndl;
};

class TARVO_DB_API JcTtSrfHndl : public JcTtFlatHndl<JcTtSrfHndl, JsLocGeomDat, &JsApplTopTable::list_geom> {
 public:
  using JcTtFlatHndl::JcTtFlatHndl;
  // The valid parameter box of the surface: u from knot[degree] to
  // knot[count - degree - 1], then v (umin, umax, vmin, vmax); throws 543.
  void uvBounds(double box[4]) const;
};

// A kind held in the child list of a parent record (face in a shell,
// pre-edge in a loop): the parent is fetched with the element-size test.
template <class K, class Rec, class Parent, JsListObj* JsApplTopTable::*Parents, JsListObj* Parent::*Children>
class JcTtChildHndl : public JcTtEntHndl<K> {
 public:
  using JcTtEntHndl<K>::JcTtEntHndl;
  Rec* entPtr() const { return static_cast<Rec*>(JcTtEntHndl<K>::entPtr()); }
  Rec* entPtrNE() const { return static_cast<Rec*>(JcTtEntHndl<K>::entPtrNE()); }
  K& operator++() {
    this->increment();
    return static_cast<K&>(*this);
  }
  static JsListObj* list(const JsApplTopTable* tt, int base) {
    if (!tt) return nullptr;
    Parent* p = static_cast<Parent*>(JkTtHndlFind(tt->*Parents, static_cast<int>(sizeof(Parent)), base));
    return p ? p->*Children : nullptr;
  }
  static void* lookup(const JsApplTopTable* tt, int base, int i) {
    return JkTtHndlFind(list(tt, base), static_cast<int>(sizeof(Rec)), i);
  }
};

class TARVO_DB_API JcTtFcHndl
    : public JcTtChildHndl<JcTtFcHndl, JsFace, JsShell, &JsApplTopTable::tbl_shell, &JsShell::list_face> {
 public:
  using JcTtChildHndl::JcTtChildHndl;
  JcTtShlHndl shl() const { return {Tt(), base()}; }
  // Sets shell_indx; the face is not moved.
  void shl(int index) const { set(&JsFace::shell_indx, index); }
  JcTtLpHndl lp() const { return {Tt(), entPtr()->lp_indx}; }
  void lp(int index) const { set(&JsFace::lp_indx, index); }
  JcTtSrfHndl geom() const;
  int iSurf() const { return entPtr()->surf; }
  int idxFtr() const { return entPtr()->idx_ftr; }
  JsAppData& appData() const { return entPtr()->app; }
  int dir() const { return entPtr()->face_dir; }
  int solidSide() const { return entPtr()->solid_side; }
  const int32_t* label() const { return entPtr()->label; }
  const double* bounds() const { return entPtr()->box; }
  // The surface (with its trimming boundaries when trimmed), a copy the
  // caller frees (JkSrfFree); throws 184.
  JsNurbSurf* srf(bool trimmed = false) const;
  // Point and n partials (the normal from n 1) of the surface at uv, fetched
  // with the surface flavour 0 (restored on every exit); throws 184 or 196.
  JsEvalSurf eval(const JsPoint2& uv, int n) const;
  // The area of the trimmed face; throws 184, 172, 173 or 174.
  double area() const;
  // Deletes the attributes and then the face; a DELETED face is left alone.
  // Throws 161 when the deletion fails or is not installed.
  void delEnt() const;
  // The blend method (0 when not set); throws 150.
  int apprxFllt() const;
};

class TARVO_DB_API JcTtPEHndl
    : public JcTtChildHndl<JcTtPEHndl, JsPreEdge, JsLoop, &JsApplTopTable::tbl_loop, &JsLoop::list_uvcv> {
 public:
  using JcTtChildHndl::JcTtChildHndl;
  JcTtLpHndl lp() const { return {Tt(), base()}; }
  void lp(int index) const { set(&JsPreEdge::loop_index, index); }
  JcTtPEHndl next() const { return {Tt(), JsXRef2{base(), entPtr()->next}}; }
  void next(int position) const { set(&JsPreEdge::next, position); }
  // The next pre-image of the same edge after this one (the first after the
  // last); {-1, -1} when this pre-edge is not among the edge's pre-images.
  JcTtPEHndl radialNext() const;
  void edg(int index) const { set(&JsPreEdge::edg_indx, index); }
  JcTtCrvHndl geom() const { return {Tt(), entPtr()->uvcv}; }
  int iUvcv() const { return entPtr()->uvcv; }
  const double* bounds() const { return entPtr()->interval; }
  JsAppData& appData() const { return entPtr()->app; }
  // The pre-edge of the loop whose next is this one (the chain's end in an
  // open chain); more steps than the loop has pre-edges throw 359.
  JcTtPEHndl prev() const;
  JcTtEdgHndl edg() const { return {Tt(), entPtr()->edg_indx}; }
  // An unknown direction (0) is worked out first from feature version 2000.
  int edgeDir() const;
  int loopDir() const { return entPtr()->loop_dir; }
  int exact() const;
  // The direction in which the loop runs along the edge's curve.
  int loopCv3Use() const { return edgeDir() * loopDir(); }
  // True when edge_dir x face_dir x loop_dir is -1.
  bool ccwIn() const;
  JcTtPEHndl nextOnFace() const;
  JcTtPEHndl prevOnFace() const;
  // The 2D curve as stored (throws 328) and in edge direction (337).
  JcTtCrvPtr crv() const;
  JcTtCrvPtr edgDirCrv() const;
  // The 2D curve in loop direction (throws 346).
  JcTtCrvPtr loopDirCrv() const;
  // Point and n derivatives of the 2D curve at t; throws 404.
  JsEvalCurv eval(double t, int n) const;
};

// A positive value naming the hole feature that made the face, -1 or 0 when
// it is no hole (or cannot be read; never throws): the object named by the
// face's first attribute of owner 7, then the face's feature, then (with
// useDbIdx) its database object, each through the hole tests of the object
// and feature layers (JgDbHoleCalls; unset: no answer).
TARVO_DB_API int JkFaceIsHole(JsApplTopTable* tt, int shell, int face, int useDbIdx);

// A group of faces of one table grown by adjacency; each member carries a
// label attribute (owner 0, type 0) whose value is the group's code, so
// membership is a property of the face record. A face is a member when one
// of its owner-0 label attributes carries the code (another group's label
// may come first). The destructor removes the group's own label from every
// member that can still be reached. A walk over a loop throws line 102 of
// "topo/inc/JkTopoHndl" when the loop has no live pre-edge or its chain
// ends or runs on without coming back to its first pre-edge.
class TARVO_DB_API JcTtFcHndlGrp {
 public:
  JcTtFcHndlGrp();
  explicit JcTtFcHndlGrp(int code);
  JcTtFcHndlGrp(const JcTtFcHndlGrp& o);
  JcTtFcHndlGrp& operator=(const JcTtFcHndlGrp& o);
  ~JcTtFcHndlGrp();

  int code() const { return m_code; }
  void code(int c) { m_code = c; }
  // Appends the face and gives it the group's label attribute. A face that
  // cannot be fetched throws line 102 before anything is added.
  void add(JcTtFcHndl& face);
  const std::list<JcTtFcHndl>& faces() const { return m_faces; }

  // Floods the group from its members (those the flood adds included)
  // across every edge of fewer than three pre-images to the faces of those
  // pre-images. An edge of three or more is not crossed: when edges (a core
  // list of int32) is given, the entry at the edge's index is set to it; a
  // failed write throws line 591.
  void fill(JsListObj* edges);
  // Adds the faces across such edges of the members the group had when the
  // call began; each face added is appended to faces (a core list of
  // JsXRef2, when given) as {shell, face}; a failed append throws line 661.
  void adjFill(JsListObj* faces);
  // The member added last; with no member, a handle that names no face.
  JcTtFcHndl last() const;
  // The sum of the members' areas, computed once and then kept.
  double area();
  // The length of the edges of one pre-image on the members' outer loops
  // (computed once; an edge's curve that cannot be fetched throws line 465)
  // over the square root of area(); 0.0 while the area is not positive.
  double openness();
  // Deletes every member face in the order they were added.
  void kill();

 private:
  // Takes the labels off the members unless another copy still holds them.
  void dropLabels();
  std::list<JcTtFcHndl> m_faces;
  int m_code;
  double m_area;
  double m_openLen;              // length of the one-pre-image edges, 0.0 until measured
  std::shared_ptr<int> m_share;  // held by every copy of the group
};

inline JcTtShlHndl JcTtShpHndl::shl() const { return {Tt(), entPtr()->shl_indx}; }
inline JcTtCrvHndl JcTtEdgHndl::geom() const { return {Tt(), entPtr()->geom_idx}; }
inline JcTtSrfHndl JcTtFcHndl::geom() const { return {Tt(), entPtr()->surf}; }
inline JcTtFcHndl JcTtShlHndl::fc(int position) const { return {Tt(), JsXRef2{ent(), position}}; }
inline JcTtFcHndl JcTtLpHndl::fc() const { return {Tt(), entPtr()->face_indx}; }
inline JcTtPEHndl JcTtLpHndl::pe(int position) const {
  const JsLoop* l = entPtr();
  if (l->list_uvcv && position < l->list_uvcv->count) return {Tt(), JsXRef2{ent(), position}};
  return {Tt(), JsXRef2{-1, -1}};
}
inline JcTtVtxHndl JcTtEdgHndl::vtx(int i) const {
  if (static_cast<unsigned>(i) > 1u) return {Tt(), JsXRef2{-1, -1}};
  return {Tt(), entPtr()->vertices[i]};
}
