#pragma once
// Internal to the folder: what the 3D sketch's message files share (the
// module switches of activation, the host's numbered functions, the guard
// every handler runs under) and the handlers of the larger topics.
#include "sketch/CdProf3Int.h"
#include "sketch/CdProf3Msg.h"
#include "sketch/CdSketchMsg.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::Prof3Msg {

using Prof3Int::kSize;
using Prof3Int::R;

// Module switches of the 3D sketch editor (kept between messages).
struct Prof3Module {
  int pending = 0;      // activation ran; deactivation tells the host once
  int delayForced = 0;  // activation forced JgCnsDelaySolve to 1 (it was 0)
};
Prof3Module& Module3();

using SketchMsg::CallHost;

// The handlers of the topic files, registered by CdProf3MsgSetup.
int Activation(JsObjHandle* h, JsObjMsg* msg);  // 34
int Variable(JsObjHandle* h, JsObjMsg* msg);    // 27
int Dump(JsObjHandle* h, JsObjMsg* msg);        // 1
int Draw(JsObjHandle* h, JsObjMsg* msg);        // 6, 115, 116, 117
int PickDraw(JsObjHandle* h, JsObjMsg* msg);    // 25
int PickName(JsObjHandle* h, JsObjMsg* msg);    // 40
int Box(JsObjHandle* h, JsObjMsg* msg);         // 73
int LabelMatch(JsObjHandle* h, JsObjMsg* msg);  // 48
int SuppState(JsObjHandle* h, JsObjMsg* msg);   // 124
int CfgRequest(JsObjHandle* h, JsObjMsg* msg);  // 125

// A handler runs only on a live sketch with a whole record (a null argument
// or a short record gives 1, logged); nothing thrown leaves it.
struct Tag3 {
  using R = JsCdProf3;                                       // the record
  static constexpr const char* kWhat = "3D sketch handler";  // the log's name
};
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded3(JsObjHandle* h, JsObjMsg* msg) {
  return SketchMsg::Guarded<Tag3, F>(h, msg);
}

}  // namespace Halvern::Tarvo::Db::Prof3Msg
