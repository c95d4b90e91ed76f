#pragma once
// Vertex buffers of the display, kept with their contents and with create,
// load, draw and delete counts (read back with DiTestVboInfo).

// Per kind: _Create makes (or remakes) a buffer, _Add/_LoadData fill one
// that exists, _Draw answers 1 when it drew and 0 when there is no buffer
// (the caller then builds it), _Delete drops it. Adding or loading into a
// buffer that does not exist or was deleted is refused with a logged error.
// diVBOSet_Draw answers like the other draws: 1 when it drew, 0 (with a
// logged error) for a set that does not exist or was deleted. Records
// (_Point_Draw, _PinPreHili_Draw) and the other set calls answer 0 for
// success.
#include <cstdint>
#include <vector>

#include "core/JsGeom.h"
#include "disp/DispApi.h"
#include "disp/DispTypes.h"

// Data of a pin-list buffer: vertices (x, y, z), normals (x, y, z) and
// triangle indices.
struct DiPinListRec {
  int32_t nVerts;
  int32_t nNormals;
  int32_t nIdx;
  int32_t pad;
  const float* verts;
  const float* normals;
  const int32_t* idx;
};

// Arcs, circles, curves, lines and polylines, keyed by object name.
TARVO_DISP_API int diVBOArc_Create(const char* name, const JsMat3* placement, double radius, double start, double end);
TARVO_DISP_API int diVBOArc_Draw(const char* name);
TARVO_DISP_API int diVBOArc_Delete(const char* name);
TARVO_DISP_API int diVBOCircle_Create(const char* name, const JsMat3* placement, double radius);
TARVO_DISP_API int diVBOCircle_Draw(const char* name);
TARVO_DISP_API int diVBOCircle_Delete(const char* name);
TARVO_DISP_API int diVBOCurve_Create(const char* name, int count, const float* xyz);
TARVO_DISP_API int diVBOCurve_Draw(const char* name);
TARVO_DISP_API int diVBOCurve_Delete(const char* name);
TARVO_DISP_API int diVBOLineDB_Create(const char* name, const float p0[3], const float p1[3]);
TARVO_DISP_API int diVBOLineDB_Draw(const char* name);
TARVO_DISP_API int diVBOLineDB_Delete(const char* name);
TARVO_DISP_API int diVBOPline_Create(const char* name, int count, const float* xyz);
TARVO_DISP_API int diVBOPline_Draw(const char* name);
TARVO_DISP_API int diVBOPline_Delete(const char* name);
// Lines keyed by object index.
TARVO_DISP_API int diVBOLine_Create(int index, const float p0[3], const float p1[3]);
TARVO_DISP_API int diVBOLine_Draw(int index);
TARVO_DISP_API int diVBOLine_Delete(int index);
// A point record drawn through a buffer (0 when drawn).
TARVO_DISP_API int diVBOPoint_Draw(const DiMarkerRec* rec);
// Edges and shaded edges of display objects.
TARVO_DISP_API int diVBOEdge_Create(const char* name, int id, int count, const float* xyz);
TARVO_DISP_API int diVBOEdge_Draw(const char* name, int id);
TARVO_DISP_API int diVBOEdge_Draw(const char* name);
TARVO_DISP_API int diVBOEdge_Delete(const char* name, int id);
TARVO_DISP_API int diVBOEdge_Delete(const char* name);
// Makes and draws the shaded-edge buffer of a shading-data record.
TARVO_DISP_API int diVBOShEdge_Create(const char* name, const void* record);
TARVO_DISP_API int diVBOShEdge_Draw(const char* name);
TARVO_DISP_API int diVBOShEdge_Delete(const char* name);
// Faces keyed by file number and index.
TARVO_DISP_API int diVBOFaceDB_Create(int file, int index, int nTris, const float* xyz);
TARVO_DISP_API int diVBOFaceDB_Draw(int file, int index);
TARVO_DISP_API int diVBOFaceDB_Delete(int file, int index);
TARVO_DISP_API int diVBOFaceDB_Delete(const char* name);
// Boundary representations: face, edge and shaded-edge sets of one body.
TARVO_DISP_API int diVBOBrep_Delete(const char* name);
TARVO_DISP_API int diVBOBrepEdge_Create(const char* name, int id);
TARVO_DISP_API int diVBOBrepEdge_Create(const char* name);
TARVO_DISP_API int diVBOBrepEdge_Add(const char* name, int id, int edgeId, int count, const float* xyz);
TARVO_DISP_API int diVBOBrepEdge_LoadData(const char* name, int count, const float* values);
TARVO_DISP_API int diVBOBrepEdge_Draw(const char* name);
TARVO_DISP_API int diVBOBrepEdge_Delete(const char* name, int second);
TARVO_DISP_API int diVBOBrepEdge_Delete(const char* name);
// Faces are added per shape index, then _Create makes the set under the
// body's name: 1 when it was made, 0 when there was nothing to make.
TARVO_DISP_API int diVBOBrepFace_Add(int shape, int texture, int texture2, int flag, const char* texName,
                                     const void* trip);
TARVO_DISP_API int diVBOBrepFace_Create(const char* name, int shape);
TARVO_DISP_API int diVBOBrepFace_Create(const char* name);
TARVO_DISP_API int diVBOBrepFace_Draw(const char* name);
TARVO_DISP_API int diVBOBrepFace_Delete(const char* name, int second);
TARVO_DISP_API int diVBOBrepFace_Delete(const char* name);
TARVO_DISP_API int diVBOBrepShEdge_Create(const char* name);
TARVO_DISP_API int diVBOBrepShEdge_Add(const char* name, int faceKey, const void* record);
TARVO_DISP_API int diVBOBrepShEdge_LoadData(const char* name, int count, const float* values);
TARVO_DISP_API int diVBOBrepShEdge_Draw(const char* name);
TARVO_DISP_API int diVBOBrepShEdge_Delete(const char* name, int second);
TARVO_DISP_API int diVBOBrepShEdge_Delete(const char* name);
// Meshes (STL) keyed by file number and block index: two blocks of one
// file keep a buffer each.
TARVO_DISP_API int diVBOSTL_Create(int file, int block);
TARVO_DISP_API int diVBOSTL_AddTolerance(int file, int block, double tol);
TARVO_DISP_API int diVBOSTL_AddVertex(int file, int block, const float xyz[3]);
TARVO_DISP_API int diVBOSTL_AddTriangle(int file, int block, int a, int b, int c);
TARVO_DISP_API int diVBOSTL_AddElements(int file, int block, int index, int count, const int* elements);
TARVO_DISP_API int diVBOSTL_Draw(int file, int block);
TARVO_DISP_API int diVBOSTL_Delete(int file, int block);
// Point-index meshes: block lists, highlight, pre-highlight, pick lists.
TARVO_DISP_API int diVBOPinList_Create(int file, int block, const DiPinListRec* rec);
TARVO_DISP_API int diVBOPinList_Draw(int file, int block);
TARVO_DISP_API int diVBOPinList_Delete(int file);
TARVO_DISP_API int diVBOPinHili_Create(int file, int nEdgeFloats, const float* edges, int nFaceFloats,
                                       const float* faces);
TARVO_DISP_API int diVBOPinHili_Draw(int file);
TARVO_DISP_API int diVBOPinHili_Delete(int file);
// One lit triangle (three corners) with its normal through the one-face
// buffer; recorded with the normal as its three reals and the corners as
// its points. 0; 1 (logged) for a null argument.
TARVO_DISP_API int diVBOPinPreHili_Draw(const float tri[9], const float normal[3]);
TARVO_DISP_API int diVBOPinPickList_Clear();
TARVO_DISP_API int diVBOPinPickList_LoadFrontFaceData(int block, int nFloats, const float* data, int first);
TARVO_DISP_API int diVBOPinPickList_LoadFrontEdgeData(int block, int nFloats, const float* data, int first);
TARVO_DISP_API int diVBOPinPickList_LoadFrontPntData(int block, int nFloats, const float* data, int first);
TARVO_DISP_API int diVBOPinPickList_Draw(int block);
// Buffer sets: New answers the set id (> 0), or kDiNoSet (logged) when none
// can be made.
constexpr int kDiNoSet = 0;
TARVO_DISP_API int diVBOSet_New();
TARVO_DISP_API int diVBOSet_LoadData(int set);
TARVO_DISP_API int diVBOSet_Draw(int set);
TARVO_DISP_API int diVBOSet_Delete(int set);
TARVO_DISP_API int diVBOSet_WireTruFace(int set, int on);
TARVO_DISP_API int diVBOSet_AddPoint3(int set, const DiMarkerRec* rec);
TARVO_DISP_API int diVBOSet_AddLine2(int set, const DiWireAttr* at, const float p0[2], const float p1[2]);
TARVO_DISP_API int diVBOSet_AddLine3(int set, const DiWireAttr* at, const float p0[3], const float p1[3]);
TARVO_DISP_API int diVBOSet_AddArc3(int set, const DiWireAttr* at, const JsMat3* placement, double radius, double start,
                                    double end);
TARVO_DISP_API int diVBOSet_AddCircle(int set, const DiWireAttr* at, const JsMat3* placement, double radius);
TARVO_DISP_API int diVBOSet_AddEdge(int set, int edgeId, int count, const float* xyz);
TARVO_DISP_API int diVBOSet_AddShEdge(int set, int faceKey, const void* record);
TARVO_DISP_API int diVBOSet_AddFace(int set, const DiFaceAttr* at, int nVerts, const float* xyz, const float* normals,
                                    int nTris, const int* tris);
TARVO_DISP_API int diVBOSet_AddTriag(int set, const DiWireAttr* at, const float p0[3], const float p1[3],
                                     const float p2[3]);
TARVO_DISP_API int diVBOSet_AddImage(int set, const char* path, const float corner[3], float w, float h);
// Drops every buffer kept under a file or object name.
TARVO_DISP_API int diVBOClearFile(const char* name);

namespace YsDi {

// A buffer object the library derives its own buffers from.
class TARVO_DISP_API VertexBuffer {
 public:
  explicit VertexBuffer(int id, int type = 0);
  virtual ~VertexBuffer();
  int id() const { return id_; }
  int type() const { return type_; }
  // Sets the buffer type; the manager keys a buffer by the type it has when
  // it is inserted, so a derived buffer sets it before the insert.
  void setType(int type) { type_ = type; }
  // Draws the buffer: non-zero when it drew, 0 when the caller must build
  // it again. The base holds nothing to draw and answers 0.
  virtual int draw();

 private:
  int id_;
  int type_;
};

// Buffers keyed by (document name, id, type); the manager owns them.
class TARVO_DISP_API BufferManager {
 public:
  BufferManager();
  ~BufferManager();
  BufferManager(const BufferManager&) = delete;
  BufferManager& operator=(const BufferManager&) = delete;
  // The buffer of that key (type 0: any type), null when none.
  VertexBuffer* find(const char* doc, int id, int type = 0) const;
  // Every buffer of a document of that type (0: all).
  std::vector<VertexBuffer*> findAll(const char* doc, int type = 0) const;
  // 0 and the manager owns buf; 1 (buf untouched) when the key is taken.
  int insert(const char* doc, int id, VertexBuffer* buf);
  // Deletes the buffer of that key (type 0: any type); 1 when none.
  int erase(const char* doc, int id, int type = 0);
  // Deletes every buffer of a document (null: of every document).
  int clear(const char* doc = nullptr);
  int count() const;

 private:
  struct Impl;
  Impl* impl_;
};

class TARVO_DISP_API Module {
 public:
  static BufferManager& bufMan();
};

}  // namespace YsDi
