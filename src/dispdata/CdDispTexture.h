#pragma once
// The display texture (class 460): the image a display face names, with
// four values the host gives and reads back unchanged.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The stored record (40 bytes).
struct JsCdDispTexture {
  int32_t image;   // the object holding the image (an embedded file)
  int32_t value1;  // the host's values, kept as given
  int32_t value2;
  int32_t value3;
  uint8_t pad16[16];  // zero
  int32_t value4;
  int32_t pad36;  // zero
};
static_assert(sizeof(JsCdDispTexture) == 40, "the display texture record is 40 bytes");
static_assert(offsetof(JsCdDispTexture, value4) == 32, "display texture layout");

constexpr int kCdDispTextureRevision = 0;
// Variable 134 of message 27: the image (read with -134).
constexpr int kCdDispTextureVarImage = 134;

TARVO_DB_API void CdDispTextureClassSetup();

// A new texture in the active bin; *index the new object. The object
// manager's status (a failure adds nothing); 1 (logged) for a null index.
TARVO_DB_API int CdDispTextureCreate(int image, int value1, int value2, int value3, int value4, int* index);
// For a texture (class 460) with an image: the image written to a temporary
// file (its path in path, at most size bytes) and then the four values.
// 1 for another object, a texture without an image or an image that cannot
// be written, every output untouched.
TARVO_DB_API int CdDispTextureGetData(int texture, int* value2, int* value1, int* value3, int* value4, int size,
                                      char* path);
