// Pushing an object's placement by its matrix object's index.
#include "display/CdMatPush.h"

#include "access/CdMatrix.h"
#include "access/CdObjMat.h"

int CdMatPushMat(int index) {
  if (index < 1) return 0;
  JsMat3 m{};
  if (CdObjGetMat(index, &m) != 0) return 1;
  return CdPushMat(&m) != 0 ? 1 : 0;
}
