#pragma once
// The display device switched to the pick device for the life of the
// scope, with the pick centre at a device point and the view under it
// active; the device and the view put back on every way out. Internal to
// the library (the hit tests of symbols and dimensions).
namespace Halvern::Tarvo::Db {

class PickDeviceScope {
 public:
  PickDeviceScope(float x, float y);
  ~PickDeviceScope();
  PickDeviceScope(const PickDeviceScope&) = delete;
  PickDeviceScope& operator=(const PickDeviceScope&) = delete;

 private:
  int dev_ = 0;
  int vport_ = 0;
};

}  // namespace Halvern::Tarvo::Db
