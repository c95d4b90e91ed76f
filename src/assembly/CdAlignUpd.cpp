// The revision updates of alignments for documents of older releases: the
// old sub-type from the creating command's name, then the type from the
// old sub-type.
#include <cstring>

#include "assembly/CdAlign.h"
#include "assembly/CdAlignInt.h"
#include "input/InData.h"

using namespace Halvern::Tarvo::Db::Align;

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr int kOldCircleSub = 5;  // the circle alignment's old sub-type that keeps point geometry

// Whether the object is an alignment: the updates pass over every object of
// a history and leave the others alone.
bool IsAlign(JsObjHandle* h) { return h && Bin() && OmBinObjClassIdx(Bin(), h->idx) == kCdAlignClass; }

void Set(JsCdAlign* r, int sub, int g1, int g2) {
  r->oldSub = static_cast<uint8_t>(sub);
  r->geom1 = static_cast<int8_t>(g1);
  r->geom2 = static_cast<int8_t>(g2);
}

void Geom(JsCdAlign* r, int g1, int g2, int type) {
  r->geom1 = static_cast<int8_t>(g1);
  r->geom2 = static_cast<int8_t>(g2);
  r->type = type;
}

}  // namespace

int CdAlignUpdAlign2(JsObjHandle* h, void*) {
  if (!IsAlign(h)) return 0;
  if (Check(h, "CdAlignUpdAlign2") != 0 || Touch(h) != 0) return 1;
  try {
    char name[16] = {};
    JsObjHandle data{Rec(h)->inpData, nullptr, 0};
    int version = 0;
    if (data.idx < 1 || InDataInq(&data, name, &version) != 0) return 0;
    if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
    JsCdAlign* r = Rec(h);
    if (std::strcmp(name, "AsAlnPlnPln") == 0 || std::strcmp(name, "AsAlnPlnPlnS") == 0) {
      Set(r, 0, 3, 3);
    } else if (std::strcmp(name, "AsAlnPlnAngPln") == 0) {
      Set(r, 1, 3, 3);
    } else if (std::strcmp(name, "AsAlnLinLin") == 0) {
      Set(r, 4, 2, 2);
    } else if (std::strcmp(name, "AsAlnPntPnt") == 0) {
      Set(r, 8, 1, 1);
    } else if (std::strcmp(name, "AsAlnCirCir") == 0) {
      if (r->oldSub == kOldCircleSub) {
        Set(r, 8, 1, 1);
      } else {
        Set(r, 0, 3, 3);
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdAlignUpdAlign2");
  }
}

int CdAlignUpdAlign3(JsObjHandle* h, void*) {
  if (!IsAlign(h)) return 0;
  if (Check(h, "CdAlignUpdAlign3") != 0 || Touch(h) != 0) return 1;
  JsCdAlign* r = Rec(h);
  switch (r->oldSub) {
    case 0:
      Geom(r, 3, 3, 2);
      if (!r->flip) r->value = -r->value;
      break;
    case 1:
      Geom(r, 3, 3, kCdAlnTypeAngle);
      r->value *= kDegToRad;
      break;
    case 2: Geom(r, 3, 2, r->type == 1 ? 2 : r->type != 0 ? 64 : 16); break;
    case 4: Geom(r, 2, 2, 1); break;
    case 6: Geom(r, 3, 1, 64); break;
    case 7: Geom(r, 2, 1, 64); break;
    case 8: Geom(r, 1, 1, 2); break;
    default: break;
  }
  return 0;
}
