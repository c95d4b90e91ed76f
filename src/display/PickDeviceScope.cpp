// The pick device, centre and view of a hit test, put back when it ends.
#include "display/PickDeviceScope.h"

#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"

namespace Halvern::Tarvo::Db {

PickDeviceScope::PickDeviceScope(float x, float y) {
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  dev_ = diInqDspDev();
  vport_ = dv ? dv->curVport : 0;
  diSetDspDev(1);
  const float d[3] = {x, y, 0.0f};
  float w[3] = {};
  diRdevToWld(d, w);
  const double c[3] = {w[0], w[1], w[2]};
  diSetPickCenter(c);
  diSetVu(diPntVuAct());
}

PickDeviceScope::~PickDeviceScope() {
  diSetVu(vport_);
  diSetDspDev(dev_);
}

}  // namespace Halvern::Tarvo::Db
