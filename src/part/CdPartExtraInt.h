#pragma once
// The pieces the part extra's files share: the checked record and the
// message to a list of its groups. Internal to the folder.
#include <initializer_list>

#include "om/OmTypes.h"
#include "part/CdPartExtra.h"

// The record of the part extra at h, h refreshed; null (a class error
// logged) for another class or a short record.
const JsCdPartExtra* PartExtraRec(JsObjHandle* h);

// The five groups in record order.
inline constexpr std::initializer_list<int32_t JsCdPartExtra::*> kCdPartExtraAllGroups = {
    &JsCdPartExtra::measures, &JsCdPartExtra::markups, &JsCdPartExtra::dispShapes, &JsCdPartExtra::dispDims,
    &JsCdPartExtra::dispTex};

// The message to the groups of the fields in order (a group below 1 is
// empty); the first non-zero answer, else 0.
int PartExtraGroups(const JsCdPartExtra& r, JsObjMsg* msg, std::initializer_list<int32_t JsCdPartExtra::*> fields);
