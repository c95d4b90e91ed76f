#pragma once
// The texture object (class 180: a named texture and the input list of the
// entities that carry it, gone with its last entity) and the texture
// location (class 117: one side of a face's unit parameter square, which
// answers as a 2D line along that side).
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "feature/CdEntDispAt.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

constexpr int kCdTxtureClass = kCdClsTexture;
constexpr int kCdTxtureLocClass = kCdClsOnePntCrv;
constexpr int kCdTxtureRevision = 0;
// The texture location's revision: never upgraded; its header's revision
// byte holds the side (kind 1 to 4) instead.
constexpr int kCdTxtureLocRevision = 255;
// The sides of the unit square by kind, and their curve type codes.
constexpr int kCdTxtureSideFirst = 1;      // (0, 0) -> (1, 0)
constexpr int kCdTxtureSideLast = 4;       // (0, 1) -> (0, 0)
constexpr int kCdTxtureSideTypeBase = 10;  // kind k answers type 10 + k
// The answer type of a geometry request that also asks for the control data.
constexpr int kCdTxtureCtlType = 1;
// The texture's variable holding its input object (method 27), and the
// longest name (method 32).
constexpr int kCdTxtureVarInput = 38;
constexpr int kCdTxtureNameMax = 64;

// The texture's record: the words of the entity display attribute at the
// same places (word 0 the input object, word 8 the name id, word 9 the
// entity-list id, byte 40 the type), so that attribute's entity-list
// update (CdEntDispAtListUpd, feature/CdEntDispAt.h) serves the texture too.
using JsCdTxtureRec = JsCdEntDispAt;

// A new texture object; 0 and *idx, 1 (logged) for a null output or the
// manager's failure (nothing added).
TARVO_DB_API int CdTxtureCreate(int input, int listId, int nameId, int type, int* idx);
// The entity-list id, the name id; -1 for another class.
TARVO_DB_API int CdTxtureFcId(JsObjHandle* h);
TARVO_DB_API int CdTxtureNameId(JsObjHandle* h);
// With a positive entity-list id, that input deleted from the input object
// (JkInpDel_ActBin). 1 for another class, else the deletion's status.
TARVO_DB_API int CdTxtureInpDel(JsObjHandle* h);
// CdEntDispAtListUpd (feature/CdEntDispAt.h) takes an entity out of a
// texture's list and deletes the texture with its last entity.

// A new texture location of kind 1 to 4 (value 0); any other kind logs the
// library's error and answers 1 with nothing added.
TARVO_DB_API int CdTxtureLocObjAdd(int kind, int* idx);
// The kind and value from a geometry answer: curve type 11 to 14 (geom->kind)
// sets the kind 1 to 4, geom->id the value; the object marked changed. Any
// other type logs the library's error and answers 1, the object unchanged;
// 1 also for another class.
TARVO_DB_API int CdTxtureLocSetFromMsg(JsObjHandle* h, const JsGeomEnt* geom);
// The object's topological label past a leading -1 word (OmLblPtr); null for
// a bad handle or an object without a label.
TARVO_DB_API const int32_t* CdTxtureLoc_GetEntLbl(JsObjHandle* h);

// The registrars: class 180 (revision 0, 48 bytes; methods 0, 1, 2, 5, 9,
// 27, 32, 38) and class 117 (revision 255, 4 bytes; methods 0, 1, 9, 21,
// 22, 53, 54).
TARVO_DB_API void CdTxtureClassSetup();
TARVO_DB_API void CdTxtureLocClassSetup();
