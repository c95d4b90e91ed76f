#pragma once
// Internal to the folder: what the animation operations, the handlers of
// classes 163 to 166 and the parameter code share.
#include "assembly/CdAnim.h"
#include "assembly/CdAnimParam.h"

namespace Halvern::Tarvo::Db::Anim {

// The checked records at h (refreshed), null otherwise.
JsCdAnimRec* AnimRec(JsObjHandle* h);
JsCdAnimParamRec* ParamRec(JsObjHandle* h);
JsCdAnimKeyRec* KeyRec(JsObjHandle* h);
JsCdAnimValueRec* ValueRec(JsObjHandle* h);
// The time of the key at index; false when it is no key.
bool KeyTime(int key, double* time);
// Marks the animation changed (its temporary group kept out) and refreshes
// h; the record, null when the mark is refused.
JsCdAnimRec* Touch(JsObjHandle* h);
// Sends msg to every member of a group, stopping at the first failure.
int GroupMsg(int group, JsObjMsg* msg);
// Messages 25 and 40 of parameters, keys and values: the object goes on
// the pick record's path with the display's two pick counters (and off
// again) when the record's table of pickable classes admits its class.
int PickCount(JsObjHandle* h, JsObjMsg* msg);
// Registers the drawing, rename, pick, pick-name and walk handlers of
// class 163 (messages 6, 114 to 117, 16, 25, 40 and 86).
void AnimDispSetup();

}  // namespace Halvern::Tarvo::Db::Anim
