#pragma once
// The equation an object keeps attached (class 120, sub-kind 3) for an
// expression of its own, such as a component's suppression expression.
#include "DbApi.h"
#include "om/OmTypes.h"

// The name the attached equations carry: no variable reference can name it.
constexpr const char* kCdEqInhName = "$inh";

// The expression of the owner's attached equation into buf (at most size
// bytes, cut there). 0; 1 with buf empty when the owner has none (a probe,
// nothing logged); 1 (logged) for a null argument or a dead owner.
TARVO_DB_API int CdObjInhEqGet(JsObjHandle* owner, char* buf, int size);
// Replaces the expression of the owner's attached equation, or makes the
// equation and attaches it. 1 when a step fails: a made equation that
// cannot be attached is deleted, an existing one keeps its text.
TARVO_DB_API int CdObjInhEqSet(JsObjHandle* owner, const char* text);
