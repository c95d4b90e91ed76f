#pragma once
// Internal to the folder: the reads and writes of one plain field that the
// variable handlers (message 27) of sheets and drawings share. A read copies
// the field into the message's buffer; a write touches the object (Touch)
// and copies the buffer into the field of the record behind the handle.
#include <cmath>
#include <cstring>

#include "common/DbMsg.h"
#include "disp/DispView.h"
#include "geom/GeomTol.h"
#include "om/OmTypes.h"
#include "pick/CdWiInput.h"

namespace Halvern::Tarvo::Db::SheetVar {

// One variable request: the object, the number read (true) or written, the
// buffer.
struct Req {
  JsObjHandle* h;
  bool read;
  void* arg;
};

template <class R>
R* Rec(JsObjHandle* h) {
  return static_cast<R*>(h->obj->record);
}

template <class T>
int Read(const Req& v, const T& field) {
  if (!v.arg) return DbErrLog(kDbErrNullArg, "method 27");
  std::memcpy(v.arg, &field, sizeof(T));
  return 0;
}

template <class R, int (*Touch)(JsObjHandle*), class T>
int Write(const Req& v, T R::*field) {
  if (!v.arg) return DbErrLog(kDbErrNullArg, "method 27");
  if (Touch(v.h) != 0) return 1;
  std::memcpy(&(Rec<R>(v.h)->*field), v.arg, sizeof(T));
  return 0;
}

template <class R, int (*Touch)(JsObjHandle*), class T>
int Plain(const Req& v, T R::*field) {
  return v.read ? Read(v, Rec<R>(v.h)->*field) : Write<R, Touch>(v, field);
}

// A text field of n characters: read whole; written (touched first) only
// when the text differs.
template <class R, int (*Touch)(JsObjHandle*)>
int Text(const Req& v, char* (*field)(R*), int n) {
  if (!v.arg) return DbErrLog(kDbErrNullArg, "method 27");
  char* f = field(Rec<R>(v.h));
  if (v.read) {
    std::memcpy(v.arg, f, static_cast<size_t>(n));
    return 0;
  }
  const char* text = static_cast<const char*>(v.arg);
  if (std::strncmp(text, f, static_cast<size_t>(n)) == 0) return 0;
  if (Touch(v.h) != 0) return 1;
  // n characters stored: the text, zeros after it.
  char* to = field(Rec<R>(v.h));
  const size_t len = strnlen(text, static_cast<size_t>(n));
  std::memcpy(to, text, len);
  std::memset(to + len, 0, static_cast<size_t>(n) - len);
  return 0;
}

// A box {x0, x1, y0, y1} (sheet extents, paper): written only when x1 or y1
// moves by more than tol; on the active object the display zooms to all.
template <class R, int (*Touch)(JsObjHandle*)>
int Box(const Req& v, double (R::*field)[4], double tol, uint8_t R::*active) {
  if (v.read) return Read(v, Rec<R>(v.h)->*field);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "method 27");
  const double* in = static_cast<const double*>(v.arg);
  const double* old = Rec<R>(v.h)->*field;
  if (!(std::fabs(in[1] - old[1]) > tol) && !(std::fabs(in[3] - old[3]) > tol)) return 0;
  if (Write<R, Touch>(v, field) != 0) return 1;
  if (Rec<R>(v.h)->*active) diZoomAll(1);
  return 0;
}

// A point {x, y} (grid origin, page origin): written only when x or y moves
// beyond the point tolerance; on the active object it becomes the point
// input's active pick point (x, y, 0).
template <class R, int (*Touch)(JsObjHandle*)>
int Origin(const Req& v, double (R::*field)[2], uint8_t R::*active) {
  if (v.read) return Read(v, Rec<R>(v.h)->*field);
  if (!v.arg) return DbErrLog(kDbErrNullArg, "method 27");
  const double* in = static_cast<const double*>(v.arg);
  const double* old = Rec<R>(v.h)->*field;
  if (!(std::fabs(in[0] - old[0]) > JgTolPoint) && !(std::fabs(in[1] - old[1]) > JgTolPoint)) return 0;
  if (Write<R, Touch>(v, field) != 0) return 1;
  if (Rec<R>(v.h)->*active) {
    const double p[3] = {in[0], in[1], 0.0};
    CdWiPntActPickSet(p);
  }
  return 0;
}

}  // namespace Halvern::Tarvo::Db::SheetVar
