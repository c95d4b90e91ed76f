#pragma once
// A linear reparametrisation of a face's surface that carries the face's uv
// curves and loop boxes along.
#include "DbApi.h"
#include "table/TopTable.h"

// Maps the surface of face {shell, face} linearly onto [u0, u1] x [v0, v1]
// (its knots and clamped stored range), each uv curve of the face's
// pre-edges once (a curve also used outside the face is copied first, so
// the other user keeps it) and the face's loop boxes (those loops touched).
// 1 for bad arguments, a zero knot span or an empty new range (nothing
// changed); else a failing call's status.
TARVO_DB_API int JkFaceReparm(JsApplTopTable* tt, int shell, int face, double u0, double u1, double v0, double v1);
