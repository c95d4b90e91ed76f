#pragma once
// The hierarchy reference object (class 99): existing shells, faces,
// components, parts and pick paths placed into the document under a matrix,
// with an optional attribute override, possibly from another bin or file.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "core/JkList.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

struct JsHierBndVol;

constexpr int kCdErefRevision = 1;
// The stored sizes of the two revisions.
constexpr int kCdErefSize = 184;
constexpr int kCdErefSizeRev0 = 104;

// Where the listed objects live (bin_kind).
constexpr uint8_t kCdErefBinPart = 0;   // the current part's bin (slot 4)
constexpr uint8_t kCdErefBinFirst = 1;  // the document's first bin (slot 0)
constexpr uint8_t kCdErefBinNamed = 2;  // the bin named by the inherited string object

// The kind of the string object that names the bin of kCdErefBinNamed.
constexpr int kCdErefBinNameKind = 5;
// The pick-path kind CdErefCreate2 makes its pick-path objects with.
constexpr uint8_t kCdErefPpathKind = 253;
// The object variable of the texture-map index.
constexpr int kCdErefVarTmap = 29;
// The message-file text of the class name ("Hierarchy reference"; 215 names
// the pick path, whose dump heads with it).
constexpr int kCdErefMsgClassName = 2842;

// The record (revision 1). The object list is the object's label: a
// zero-terminated list of object indices kept by the object manager.
struct JsCdEref {
  JsMat3 placeMat;        // 0: placement matrix of the listed objects
  uint8_t ovrSurfAt[48];  // 104: override surface attribute, the first 48 bytes of a JsSurfAt
  uint8_t ovrSurfByte;    // 152: byte 48 of that surface attribute
  JsWireAt ovrWireAt;     // 153: override wire attribute (colour first)
  uint8_t pad157[3];      // 157: zero
  int32_t idxTmap;        // 160: texture map (object variable 29), -1 none
  int32_t idxPpGrp;       // 164: group of the pick-path objects CdErefCreate2 made, -1 none
  uint8_t unused168[8];   // 168: zero
  uint8_t useAt;          // 176: 1 when the override attributes apply
  uint8_t binKind;        // 177: kCdErefBinPart, kCdErefBinFirst or kCdErefBinNamed
  uint8_t pad178[6];      // 178: zero
};
static_assert(sizeof(JsCdEref) == kCdErefSize, "the reference record is 184 bytes");
static_assert(offsetof(JsCdEref, ovrSurfAt) == 104 && offsetof(JsCdEref, ovrSurfByte) == 152 &&
                  offsetof(JsCdEref, ovrWireAt) == 153 && offsetof(JsCdEref, idxTmap) == 160 &&
                  offsetof(JsCdEref, idxPpGrp) == 164 && offsetof(JsCdEref, useAt) == 176 &&
                  offsetof(JsCdEref, binKind) == 177,
              "the reference record's layout");

// Adds a reference of the count objects of list under the matrix to the
// active bin: the attributes of JgCdSurfAt and JgCdWireAt, texture map and
// pick-path group -1, use_at 0, bin_kind 0, the list as its label; *out
// the new index (-1 on failure). A count below 1 or a null list logs Db
// 9005 and answers 1; a null matrix or output logs 9001 and answers 1.
// A failure adds nothing (the object is taken away again when its label
// cannot be written).
TARVO_DB_API int CdErefCreate(const JsMat3* mat, int count, const int* list, int* out);
// As CdErefCreate with bin_kind 1: each of the count pick paths becomes a
// pick-path object (CdPpathCreate, kind 253) in the reference's pick-path
// group, and the label lists the new pick-path objects. A failure leaves
// neither the reference nor any pick-path object.
TARVO_DB_API int CdErefCreate2(const JsMat3* mat, int count, const JsPickPath* paths, int* out);
// CdErefCreate; without a bin name bin_kind becomes 1; with a name other
// than the current file's, a string object of kind 5 holding it is made and
// inherited by the reference and bin_kind becomes 2; with the current
// file's name nothing more is done (bin_kind 0). A failure adds nothing.
TARVO_DB_API int CdErefCreateBin(const JsMat3* mat, int count, const int* list, const char* binName, int* out);
// Checks class 99, marks the reference changed and sets use_at to 1; 1 for
// another class or a failing touch.
TARVO_DB_API int CdErefSetUseAt(JsObjHandle* h);
// For a reference: with the bin of its objects made the target, each listed
// shell (class 42) hands the traversal to its edges, respectively faces;
// other entries are skipped. The first non-zero answer. The target is put
// back on every path. Any other class answers 0 without traversing.
TARVO_DB_API int CdErefTravEdges(JsObjHandle* h, JsObjMsg* trav);
TARVO_DB_API int CdErefTravFaces(JsObjHandle* h, JsObjMsg* trav);

// The request and output of the hierarchical bounding volumes: the current
// pick path, and the pick path of each shell or part reached (804-byte
// JsPickPath entries) with, in step, the volume of its faces or edges
// (JsHierBndVol* entries; one whose volume received nothing keeps neither).
// The caller makes both lists and owns what they hold.
struct JsCdErefHier {
  JsPickPath path;     // the current pick path the entries extend
  JsListObj* paths;    // JsPickPath entries
  JsListObj* volumes;  // JsHierBndVol* entries, one per path
};
// For a reference its listed objects, for a part (class 89) the object
// itself: each shell (through the shell traversal) and each part (through
// the part's traversal, in a forked assembly context) gets its pick path
// (the current one extended by the entry, activated while the entry is
// walked) and a volume of the boxes of its faces or edges, each
// transformed by the entity's matrix. Other entries are skipped. The
// target, the bins and the display matrix are put back on every path. The
// first failing status; 1 (logged) for a null argument or a path that
// cannot be extended. On a failure the entries already added stay in the
// lists (the caller frees them).
TARVO_DB_API int CdErefHierFace(JsObjHandle* h, JsCdErefHier* out);
TARVO_DB_API int CdErefHierEdge(JsObjHandle* h, JsCdErefHier* out);

// The revise handler: a revision-0 record (104 bytes, the matrix) grows to
// 184 bytes with JgCdSurfAt and JgCdWireAt as its attributes, texture map
// and pick-path group -1; revision 1. 1 when the new record cannot be had
// (the old one kept).
TARVO_DB_API int CdErefRevise(intptr_t ignored, JsOmObj* head);
// Registers class 99: the revise handler (revision 1, 184 bytes) and the
// handlers of methods 0, 1, 2, 5, 6, 9, 23, 24, 25, 27, 35, 62, 73, 77, 86
// and 114 to 117.
TARVO_DB_API void CdErefClassSetup();
