#pragma once
// Entity display attributes (class 179): a display property (a texture,
// say) that a list of entities carries, its data kept in an input object:
// the attribute goes when the last entity of its list goes.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdEntDispAtClass = 179;
constexpr int kCdEntDispAtRevision = 0;
// The texture object keeps the same words at the same places, so the list
// update serves it too.
constexpr int kCdEntDispAtTextureClass = kCdClsTexture;

// The stored record of class 179, revision 0 (48 bytes).
struct JsCdEntDispAt {
  int32_t data;          // the input object holding the attribute's data (owned), -1 none
  int32_t reserved[7];   // 0, kept for the stored form
  int32_t nameId;        // the field of the input object holding its name string, 0 none
  int32_t listId;        // the field of the input object holding its entity list, 0 none
  uint8_t type;          // the type given at creation
  uint8_t reserved2[7];  // 0, kept for the stored form
};
static_assert(offsetof(JsCdEntDispAt, nameId) == 32 && offsetof(JsCdEntDispAt, listId) == 36 &&
                  offsetof(JsCdEntDispAt, type) == 40 && sizeof(JsCdEntDispAt) == 48,
              "the stored entity display attribute");

// Adds an entity display attribute to the active bin: its input object (an
// index, which it then owns), the fields of its entity list and of its
// name (0 none) and its type; *index (-1 on failure). 1 (logged) for a null
// index, an input object that is no live object or a field below 0; 1 when
// the add fails. Nothing added on failure.
TARVO_DB_API int CdEntDispAtCreate(int data, int listId, int nameId, uint8_t type, int* index);
// Takes out of the attribute's entity list the first entity whose label
// equals the label given (a label that opens with the marker -1 is compared
// from its second word); when the list is then empty the attribute is
// deleted with its network. 1 for another class (an entity display
// attribute or a texture object; class error) or a null label (logged); 0
// without change for a frozen attribute, one without entity list or a
// label no entity carries; 1 when the list cannot be read or changed (the
// list as it was) or the deletion fails (the list empty, the attribute
// kept).
TARVO_DB_API int CdEntDispAtListUpd(JsObjHandle* at, const int* label);
// The registrar of class 179.
TARVO_DB_API void CdEntDispAtClassSetup();
