// The evaluation of a smart-point record by kind.
#include "sketch/CdSmrtRgnPnt.h"

#include <cmath>
#include <cstring>

#include "sketch/CdSmrtcns.h"

int CdSmrtRgnSmtPnt(JsSmartPoint* sp) {
  if (!sp || sp->obj < 1 || sp->kind < 1 || sp->kind > 14) return 0;
  switch (sp->kind) {
    case kCdSmrtKindDist6:
    case kCdSmrtKindDist7:
    case kCdSmrtKindDist8:
    case kCdSmrtKindDist11:
      sp->p[0] = sp->base[0] + sp->d[0] * sp->t;
      sp->p[1] = sp->base[1] + sp->d[1] * sp->t;
      break;
    case kCdSmrtKindAngRad:
      sp->p[0] = sp->base[0] + sp->radius * std::cos(sp->t);
      sp->p[1] = sp->base[1] + sp->radius * std::sin(sp->t);
      break;
    case 9:
    case 10:
    case 13: break;
    default:  // 1 to 5 and 14
      std::memcpy(sp->p, sp->base, sizeof(sp->p));
      break;
  }
  return 0;
}
