#pragma once
// The part entity (class 72): the object that stands for a named data
// object (a sketch entity, a reference, an explicit-data backup) in a part
// or sketch; its record, creation, queries and registrar. The add command
// that fills it is CdAddPent.h.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"
#include "part/CdAddPent.h"
#include "part/CdPartState.h"

constexpr int kCdPentClass = kCdClsPent;
constexpr int kCdPentRevision = 1;
constexpr int kCdPentSizeRev0 = 104;  // revision 0: everything before the later geometry field

// The record (revision 1, 112 bytes), stored as it stands. Its first 68
// bytes are JsCdPent, the fields the add command writes (the struct pads
// them to 72).
struct JsCdPentRec {
  JsCdPent head;  // 0: name, tolerance, reference word, data and second object, flags, version, counter, network word;
                  // 68-71 padding
  uint8_t kind;   // 72: 0 own geometry, 2 external (extIdx names it)
  uint8_t backupKind;     // 73: 0 none, 1 backup entity, 2 explicit-data backup entity
  uint8_t invisibleData;  // 74: an explicit-data backup whose data is not shown
  uint8_t option;         // 75: the option the entity was made with
  int32_t extIdx;         // 76: the external object the entity stands for; -1 none
  int32_t extBackup;      // 80: the backup index of the external geometry; -1 none
  int32_t var68;          // 84: object variable 68 (1 for entities of input kind 62)
  int32_t reserved[4];    // 88: 0
  int32_t laterGeom;      // 104: the later geometry object; below 1 none (the second object holds)
  int32_t reserved2;      // 108: 0
};
static_assert(sizeof(JsCdPent) == 72, "the command's share of the record: 68 bytes and padding");
static_assert(offsetof(JsCdPent, tolerance) == 32 && offsetof(JsCdPent, refWord) == 40 &&
                  offsetof(JsCdPent, idxData) == 44 && offsetof(JsCdPent, idxSecond) == 48 &&
                  offsetof(JsCdPent, construct) == 52 && offsetof(JsCdPent, sketch) == 53 &&
                  offsetof(JsCdPent, ftrVersion) == 56 && offsetof(JsCdPent, updCount) == 60 &&
                  offsetof(JsCdPent, idxNetLink) == 64,
              "the command's fields at their places");
static_assert(sizeof(JsCdPentRec) == 112 && offsetof(JsCdPentRec, kind) == 72 &&
                  offsetof(JsCdPentRec, laterGeom) == 104,
              "part-entity fields at their places");

// Values of the kind and backup-kind bytes.
constexpr uint8_t kCdPentKindExternal = 2;
// The object variable input kind 62 sets.
constexpr int kCdPentVarKind62 = 68;

// Adds a part entity to the active bin: name (31 characters kept), the
// point tolerance, reference word -1, the data and second objects, the
// option, the construct flag, sketch flag 1, the document's feature version,
// update counter 0, network word -1, later geometry -1, no external object
// or backup; *out := {index, null, 0}. 1 when the add fails (*out {-1}),
// 1 (logged) for a null name or output or no active document.
TARVO_DB_API int CdPentCreate(const char* name, int data, int second, int option, int construct, JsObjHandle* out);

// *geometry := the later geometry field when it is 1 or more, else the
// second object (the field at 48). 1 (class error, *geometry -1) for a
// non-entity.
TARVO_DB_API int CdPentGetIdx(JsObjHandle* h, int* geometry);
// The class of the object the entity stands for: the external object when
// one is set, else its geometry (CdPentGetIdx); 1 on a wrong class (logged)
// and 0 when that object is gone.
TARVO_DB_API int CdPentGetClass(JsObjHandle* h);
// *index := the backup index of the external geometry (-1 first); 1 on a
// wrong class.
TARVO_DB_API int CdPentGetExtBackup(JsObjHandle* h, int* index);
// 1 for a part entity of external kind with an external index above 0,
// else 0.
TARVO_DB_API int CdIsPrfExtPent(JsObjHandle* h);
// The backup kind byte (1 or 2), 0 for none and for a non-entity.
TARVO_DB_API int CdPentIsBackup(JsObjHandle* h);
TARVO_DB_API int CdPentIsBackupIdx(int index);
// For an explicit-data backup entity (kind 2): whether its invisible-data
// byte is set; 0 otherwise and for a non-entity.
TARVO_DB_API int CdPentInvisibleData(JsObjHandle* h);
// 1 when the entity's data object is an input record whose type name is
// "CdPrfRefDtm" (a reference datum) or "CdPrfRefSil" (a silhouette
// reference), else 0 (also for a non-entity).
TARVO_DB_API int CdPentIsRefDtm(JsObjHandle* h);
TARVO_DB_API int CdPentIsReferToSil(JsObjHandle* h);

// The explicit-data backup's contents: for an entity of backup kind 2,
// the members of the group that the bin's index list gives (entry 4) for
// its geometry object (CdPentGetIdx) get the request. CdPentTravFtr
// answers 1 when the delivery answers non-zero, else 0 (0 also for another
// entity, a non-entity or no group); CdPartBackupTrav answers the
// delivery's status (0 for another entity or no group, 1 for a
// non-entity).
TARVO_DB_API int CdPentTravFtr(JsObjHandle* h, JsObjMsg* request);
TARVO_DB_API int CdPartBackupTrav(JsObjHandle* h, JsObjMsg* request);
// The part update of a part entity: its network word is dropped (-1, the
// entity marked changed) when it names no live object. Nothing for a
// non-entity.
TARVO_DB_API void CdPentPartUpd(JsObjHandle* h);

// Upgrades a revision 0 record (104 bytes: kept, later geometry -1) to
// revision 1, marked changed; 1 (logged) for a short record.
TARVO_DB_API int CdPentRevise(intptr_t unused, JsOmObj* head);
// The registrar: revision 1 of 112 bytes with CdPentRevise, stored as it
// stands, and the message handlers.
TARVO_DB_API void CdPentClassSetup();
