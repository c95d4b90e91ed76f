#pragma once
// Named materials (class 116): the material attribute object a part, a
// history member or a shell keeps, and the active material new parts take.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

// A material: its name (an object-manager name) and its density.
struct JsMtAt {
  JsOmName name;
  double density;
};

// The material new parts take.
extern TARVO_DB_API JsMtAt JgActMtat;

constexpr int kCdMtatClass = kCdClsMtatInh;
constexpr int kCdMtatRevision = 0;
constexpr int kCdMtatNameMax = 32;     // the bytes of the attribute's and the material's names
constexpr int kCdMtatVarName = 26;     // variable 26: the material name (32 characters)
constexpr int kCdMtatVarDensity = 27;  // variable 27: the density (a double)

// The stored record of class 116, revision 0 (72 bytes).
struct JsCdMtat {
  char name[kCdMtatNameMax];      // the attribute's name ("<part>@MTAT"), 0-terminated
  char material[kCdMtatNameMax];  // the material's name, 0-terminated
  double density;                 // the material's density
};
static_assert(offsetof(JsCdMtat, material) == 32 && offsetof(JsCdMtat, density) == 64 && sizeof(JsCdMtat) == 72,
              "the stored material attribute");

// Adds a material attribute of that name holding the material (null: the
// active material, JgActMtat) to the active bin; its index in *index (-1 on
// failure). 1 when the add fails: nothing is added.
TARVO_DB_API int CdMtatCreate(const char* name, const JsMtAt* material, int* index);
// Adds the part's material attribute, named after the part with "@MTAT"
// (the part's name cut so the suffix fits), holding the active material.
// 1 on failure (nothing added), *index -1.
TARVO_DB_API int CdMtatCreateNamed(const char* partName, int* index);
// Gives the material attribute the name and/or the density (null keeps
// either); an unchanged value is not written. 1 for another class or a
// failed mark: the record is as it was.
TARVO_DB_API int CdMtatAssign(int mtat, const char* name, const double* density);
// The material of the attribute: its name into out->name, its density.
// 1 for another class (out untouched).
TARVO_DB_API int CdMtatGet(JsObjHandle* h, JsMtAt* out);
// The registrar of class 116.
TARVO_DB_API void CdMtatClassSetup();
