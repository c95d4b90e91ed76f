#pragma once
// The procedural material shaders the library offers the display, one class
// per registered name, and the lookups that tie a face to its shader: the
// input data behind a feature, the shader name for it, the chrome shader's
// environment image.
#include <cstdint>
#include <new>
#include <vector>

#include "DbApi.h"
#include "disp/DispShader.h"

// The classes whose objects carry a shader's input data.
constexpr int kCdShdrClsFeature = 48;
constexpr int kCdShdrClsTexture = 180;

// Registers one prototype of each shader with the display, in this order:
// "Checker", "Chrome", "Granite", "Marble", "Metal", "MetalBrushed",
// "MetalCast", "MetalMatte", "Plastic", "Texture", "DispTexture", "Threads",
// "Wood". A prototype that cannot be made registers its name with none. The
// display owns the prototypes; registering again replaces them.
TARVO_DB_API void CdMatlRegister();

// The input-data index of a feature (class 48) or texture object (class
// 180). 1 for another class (logged), an inactive object or one without
// input data; the data lookup's status when it fails. *dataIndex is written
// only on success.
TARVO_DB_API int CdShdrGetIdx(int index, int* dataIndex);

// The shader name for an object into name (size bytes): a feature or
// texture object through its input data, any other object taken as the
// input data itself. String field 9 names the shader; else the command
// decides ("CdTMap" and "CdTextOnSurf2" -> "Texture", "CdThrdAdd" and the
// hole commands -> "Threads"). 0 when a name was found; 1 with name empty
// when none was; 1 (logged) for a null name, a size below 1 or a name that
// does not fit.
TARVO_DB_API int CdShdrGetTexName(int index, char* name, int size);

// The environment image of the chrome shader from string field `field` of
// the input data: the embedded copy of the named file, or the file found on
// the search path, or the default image (shaders/textures/default.jpg). A
// missing image is warned about (message 1435) at most once every 30 clock
// units and still returned. *file is a new JkMemAlloc string the caller
// frees with JkMemFree; 0, or 1 (*file null) when it cannot be allocated or
// file is null (logged).
TARVO_DB_API int CdShdrChromeFileName(int data, int field, char** file);

// The common base of the shader classes: clones are of the class itself,
// made for the same input data and name.
template <class Self>
class CdMatlClone : public YsDi::Material {
 public:
  YsDi::Material* Clone() const override {
    Self* m = new (std::nothrow) Self();
    if (m) m->Init(InputIndex(), Name());
    return m;
  }
};

// One class per shader. UpdateUniforms hands the face's values to the
// shader program; GetSourceIds and GetKindId name the program.
#define TARVO_CD_MATL_CLASS(Name)                       \
  class TARVO_DB_API Name : public CdMatlClone<Name> {  \
   public:                                              \
    void UpdateUniforms() override;                     \
    std::vector<int32_t> GetSourceIds() const override; \
    int GetKindId() const override;                     \
    int OverrideColor() const override;                 \
  };
TARVO_CD_MATL_CLASS(Checker)
TARVO_CD_MATL_CLASS(Chrome)
TARVO_CD_MATL_CLASS(Granite)
TARVO_CD_MATL_CLASS(Marble)
TARVO_CD_MATL_CLASS(Metal)
TARVO_CD_MATL_CLASS(MetalBrushed)
TARVO_CD_MATL_CLASS(MetalCast)
TARVO_CD_MATL_CLASS(MetalMatte)
TARVO_CD_MATL_CLASS(Plastic)
TARVO_CD_MATL_CLASS(Texture)
TARVO_CD_MATL_CLASS(DispTexture)
TARVO_CD_MATL_CLASS(Threads)
TARVO_CD_MATL_CLASS(Wood)
#undef TARVO_CD_MATL_CLASS
