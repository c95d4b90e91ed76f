#pragma once
// Component explosions: the explosion object (class 188) a component keeps
// per explosion view, the component's explosion group and explosion matrix,
// and the matrices a descent into a component's part pushes.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

class JsAssemOwnCompAt;

constexpr int kCdCompExpClass = kCdClsCompExp;
constexpr int kCdCompExpRevision = 0;
constexpr int kCdCompExpSize = 76;
// The object variables of the record.
constexpr int kCdCompExpVarView = 338;
constexpr int kCdCompExpVarWord = 339;

// The stored record (revision 0, 76 bytes).
struct JsCdCompExp {
  char parCfg[32];  // configuration name of the parent (assembly) part for this explosion
  int32_t view;     // explosion view object (class 187); variable 338
  int32_t mat;      // explosion matrix object; -1 or 0 none
  char refCfg[32];  // configuration name of the referenced part
  int32_t word72;   // integer; variable 339
};
static_assert(sizeof(JsCdCompExp) == kCdCompExpSize, "an explosion record is 76 bytes");
static_assert(offsetof(JsCdCompExp, view) == 32 && offsetof(JsCdCompExp, refCfg) == 40 &&
                  offsetof(JsCdCompExp, word72) == 72,
              "explosion record fields");

// Adds a zeroed class-188 record naming the view and the matrix to the
// active bin. 1 (logged) for a null output; 1 when the add fails (nothing
// made, *idx -1).
TARVO_DB_API int CdCompExpCreate(int viewIdx, int matrixIdx, int* idx);
// Copy name's first 31 bytes (terminated) into the parent's (offset 0) or
// the referenced part's (offset 40) configuration name: 0 and nothing
// touched when the stored text already equals it; 1 for another class or a
// refused mark (nothing written).
TARVO_DB_API int CdCompExpSetConfigParPart(JsObjHandle* h, const char* name);
TARVO_DB_API int CdCompExpSetConfigRefPart(JsObjHandle* h, const char* name);
// The 32 bytes at 40 (Ref) or 0 (Par) into name (32 bytes); another class:
// name emptied, 1.
TARVO_DB_API int CdCompExpConfigRefPart(JsObjHandle* h, char* name);
TARVO_DB_API int CdCompExpConfigParPart(JsObjHandle* h, char* name);
// The class-188 registrar.
TARVO_DB_API void CdCompExpClassSetup();

// The component's explosion group (field 232); the setter touches only
// when the value changes. 1 for another class.
TARVO_DB_API int CdCompGetCompExp(JsObjHandle* h, int* group);
TARVO_DB_API int CdCompSetCompExp(JsObjHandle* h, int group);
// 0 without a group, else the group's members less its head. 1 for another
// class or a group that cannot be counted.
TARVO_DB_API int CdCompExplosionCnt(JsObjHandle* h, int* count);
// The views (variable 338) of the group's class-188 members that name a
// class-187 object, in a JkMemAlloc'd array the caller frees (null and 0
// when none). 1 for another class or when memory runs out (*views null).
TARVO_DB_API int CdCompExpViewList(JsObjHandle* h, int* count, int** views);
// The first class-188 member whose view is viewIdx; -1 and 0 when none; 1
// (and -1) when a member is of another class or its view cannot be read.
TARVO_DB_API int CdCompSearchExp(JsObjHandle* h, int viewIdx, int* expIdx);
// Reads the explosion matrix; a component without one gets an identity
// matrix object (CdMatCreate) in field 180 first (touched). 1 for another
// class, a refused mark or a matrix that cannot be made (nothing stored).
TARVO_DB_API int CdCompGetExpMat(JsObjHandle* h, JsMat3* matrix);
// As the read, then writes matrix into the explosion matrix and clears the
// component's pick data.
TARVO_DB_API int CdCompSetExpMat(JsObjHandle* h, const JsMat3* matrix);
// The explosion matrix of component idx of the active bin; 1 when it has
// none or for another class.
TARVO_DB_API int CdCompExpMatIdx(int idx, JsMat3* matrix);

// The display layer's switch that keeps the run-time matrix out (0 normally).
extern TARVO_DB_API int JgCdCompNoRtMat;

// The matrices a descent into the component's part applies, pushed on the
// object layer's matrix stack in this order: the transform of the
// assembly-owned attributes (kind 8 with a matrix of 1 or more, read in the
// bin the attributes name, that bin made the target for the read and put
// back); the run-time matrix 128 when 1 or more (unless JgCdCompNoRtMat);
// while an exploded view is shown, a component with an explosion matrix
// and a step from 1 to JgCdExplodeLevel: the explosion matrix, otherwise
// the placement 168 when 1 or more. pushed := how many went on
// (CdCompPopMats takes them off). 1 when a matrix cannot be read: those
// pushed before stay counted in pushed.
TARVO_DB_API int CdCompPushMats(JsObjHandle* h, const JsAssemOwnCompAt* at, int* pushed);
TARVO_DB_API void CdCompPopMats(int pushed);
// The matrix the third push takes for the component: 180 or 168 (-1 none).
TARVO_DB_API int CdCompDrawMatIdx(JsObjHandle* h);
