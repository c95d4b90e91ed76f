#pragma once
// Clip objects: named holders of groups of document objects that are drawn
// in place and copied whole into another bin. A 2D clip (class 136) keeps
// one group and a base point, a 3D clip (class 128) a feature group and a
// second group.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdClip2Class = kCdClsClip2;
constexpr int kCdClip3Class = kCdClsClip3;
constexpr int kCdClip2Bytes = 96;
constexpr int kCdClip3Bytes = 84;
// Message-file labels: the class names, the name line and the group line
// of the dump.
constexpr int kCdClip2Label = 511;
constexpr int kCdClip3Label = 405;
constexpr int kCdClipNameLabel = 68;
constexpr int kCdClipGroupLabel = 230;

// The stored record of a 2D clip (revision 0, 96 bytes).
struct JsCdClip2 {
  uint8_t name[32];   // object-manager name record of the clip's name
  uint8_t name2[32];  // second name record, cleared at creation
  double base[2];     // base point x, y
  int32_t grp;        // the group of the clip's members
  int32_t res;        // -1
  uint8_t zero[8];    // zero
};
static_assert(sizeof(JsCdClip2) == kCdClip2Bytes && offsetof(JsCdClip2, grp) == 80, "2D clip record");

// The stored record of a 3D clip (revision 0, 84 bytes).
struct JsCdClip3 {
  uint8_t name[32];   // object-manager name record of the clip's name
  uint8_t name2[32];  // second name record, cleared at creation
  int32_t grp1;       // features, drawn while the feature draw is off
  int32_t grp2;       // the second group
  int32_t res[2];     // -1, -1
  int32_t zero;       // zero
};
static_assert(sizeof(JsCdClip3) == kCdClip3Bytes && offsetof(JsCdClip3, grp2) == 68, "3D clip record");

// Adds a 2D clip to the active bin: name (may be null: no name), the group,
// the base point. 0 and *index; 1 for a null index or base (logged) or a
// failed add (nothing added).
TARVO_DB_API int CdClip2Create(const char* name, int group, const double base[2], int* index);
// The same for a 3D clip with its two groups.
TARVO_DB_API int CdClip3Create(const char* name, int group1, int group2, int* index);
// The base point of a 2D clip. 1 (logged) for a null argument or another
// class, base unchanged.
TARVO_DB_API int CdClip2GetBaseP(JsObjHandle* h, double base[2]);
// Copies the clip's group into bin target (the object manager's network
// copy from the active bin): *out is {-1, 0, 0} first and stays so when the
// group has no members (0). The active bin and its number are restored in
// every case and the active vertex-buffer file set to -1. 1 (logged) for a
// null argument or another class; the object manager's status of a failed
// copy.
TARVO_DB_API int CdClip2GetCopy(JsObjHandle* h, int target, JsObjHandle* out);
// The same for a 3D clip: the first group into *out1, then the second into
// *out2; an empty first group copies neither (0), an empty second group is
// skipped.
TARVO_DB_API int CdClip3GetCopy(JsObjHandle* h, int target, JsObjHandle* out1, JsObjHandle* out2);

// The registrars of the two classes (rows 136 and 128 of the class table).
TARVO_DB_API void CdClass136Setup();
TARVO_DB_API void CdClass128Setup();
