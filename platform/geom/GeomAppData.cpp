// The size of the application-data block a curve or surface owns, asked of
// the core allocator that made it.
#include "geom/GeomAppData.h"

#include "core/JkMem.h"
#include "geom/GeomFail.h"

int JkAppDataSize(const JsAppData* app, size_t* size) {
  if (size) *size = 0;
  if (!app || !size) return geomk::fail(kGeomNull, "JkAppDataSize");
  if (app->kind != JK_APPDATA_OWNED) return JK_GEOM_NOT_FOUND;
  return JkMemSize(app->data, size) != 0 ? JK_GEOM_FAIL : 0;
}
