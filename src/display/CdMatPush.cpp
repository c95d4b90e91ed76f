// Pushing an object's placement by its matrix object's index.
#include "display/CdMatPush.h"

#include "access/CdMatrix.h"
#include "access/CdObjMat.h"

int CdMatPushMat(int index) {
  if (index < 1) return 0;
  // An object that gives no frame (no matrix object) places by the identity.
  JsMat3 m = JgIdentMat3;
  if (CdObjGetMat(index, &m) != 0) m = JgIdentMat3;
  return CdPushMat(&m) != 0 ? 1 : 0;
}
