/*
 * Finds the X input devices that have a valuator labelled as pressure, subscribes to their raw
 * events, and turns motion made with a button held into 0-255 pressure. Tablet::open loads libXi
 * at run time, checks the XInput extension and version, and collects the pressure axes. It returns
 * null when any step fails or no axis is found. poll drains every queued event, tracking per
 * device whether a button is held, and reports the last pressure read while it is. The display
 * connection and the loaded library are owned by XInputTablet and live as long as it does.
 */
#include "platform/tablet.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/debug_print.h"

namespace platform {

uint32_t normalisedPressure(double value, double low, double high) {
  // A zero or inverted range, or a NaN or infinite reading, gives 0 instead of dividing by zero.
  // Example: 512 on 0..1023 gives 512*255/1023 ≈ 127.6, truncated to 127.
  if (!(high > low) || !std::isfinite(value)) return 0;
  const double scaled = (value - low) * 255.0 / (high - low);
  return static_cast<uint32_t>(std::clamp(scaled, 0.0, 255.0));
}

namespace {

// The few XInput2 calls the tablet needs, from the library loaded at run
// time; missing when any of them is.
struct XInputLibrary {
  void* handle = nullptr;
  decltype(&XIQueryVersion) queryVersion = nullptr;
  decltype(&XIQueryDevice) queryDevice = nullptr;
  decltype(&XIFreeDeviceInfo) freeDeviceInfo = nullptr;
  decltype(&XISelectEvents) selectEvents = nullptr;

  bool load() {
    // RTLD_LOCAL keeps libXi's symbols out of the global namespace; every call goes through the
    // pointers below.
    handle = dlopen("libXi.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    queryVersion = reinterpret_cast<decltype(queryVersion)>(dlsym(handle, "XIQueryVersion"));
    queryDevice = reinterpret_cast<decltype(queryDevice)>(dlsym(handle, "XIQueryDevice"));
    freeDeviceInfo = reinterpret_cast<decltype(freeDeviceInfo)>(dlsym(handle, "XIFreeDeviceInfo"));
    selectEvents = reinterpret_cast<decltype(selectEvents)>(dlsym(handle, "XISelectEvents"));
    return queryVersion && queryDevice && freeDeviceInfo && selectEvents;
  }
  ~XInputLibrary() {
    if (handle) dlclose(handle);
  }
};

struct PressureAxis {
  int number = 0;
  double low = 0;
  double high = 0;
};

class XInputTablet : public Tablet {
 public:
  XInputTablet(Display* display, int opcode, std::unique_ptr<XInputLibrary> library,
               std::map<int, PressureAxis> axes)
      : display_(display), opcode_(opcode), library_(std::move(library)), axes_(std::move(axes)) {}
  // This connection was opened by Tablet::open and is owned here.
  ~XInputTablet() override { XCloseDisplay(display_); }

  bool poll(uint32_t& pressure) override {
    bool changed = false;
    // Drains everything queued so far without blocking; each read overwrites `pressure`, so only
    // the last one survives.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      XGenericEventCookie& cookie = event.xcookie;
      // Only XInput2 cookies whose data could be fetched are handled; the others skip
      // XFreeEventData because no data was taken.
      if (cookie.type != GenericEvent || cookie.extension != opcode_ ||
          !XGetEventData(display_, &cookie))
        continue;
      const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
      if (cookie.evtype == XI_RawButtonPress || cookie.evtype == XI_RawButtonRelease)
        penDown_[raw->sourceid] = cookie.evtype == XI_RawButtonPress;
      else if (cookie.evtype == XI_RawMotion && penDown_[raw->sourceid])
        changed = readPressure(*raw, pressure) || changed;
      XFreeEventData(display_, &cookie);
    }
    return changed;
  }

 private:
  // The pressure axis's value among the valuators the event carries.
  bool readPressure(const XIRawEvent& raw, uint32_t& pressure) const {
    const auto axis = axes_.find(raw.sourceid);
    if (axis == axes_.end()) return false;
    int value = 0;
    // raw_values holds only the valuators whose mask bit is set, in bit order, so `value` counts
    // the set bits below the pressure axis. Example: with bits 0, 1 and 2 set and the pressure
    // axis at 2, the value is raw_values[2]; with bit 1 clear it is raw_values[1].
    for (int bit = 0; bit < raw.valuators.mask_len * 8; ++bit) {
      if (!XIMaskIsSet(raw.valuators.mask, bit)) continue;
      if (bit == axis->second.number) {
        pressure = normalisedPressure(raw.raw_values[value], axis->second.low, axis->second.high);
        return true;
      }
      ++value;
    }
    return false;
  }

  Display* display_;
  int opcode_;
  std::unique_ptr<XInputLibrary> library_;
  std::map<int, PressureAxis> axes_;  // by device
  std::map<int, bool> penDown_;
};

// The devices with a pressure axis, by device id.
std::map<int, PressureAxis> pressureAxes(Display* display, XInputLibrary& library) {
  std::map<int, PressureAxis> axes;
  // True asks only for an existing atom, so None means no device has registered this label and
  // there can be no pressure axis.
  const Atom pressure = XInternAtom(display, "Abs Pressure", True);
  if (pressure == None) return axes;
  int count = 0;
  XIDeviceInfo* devices = library.queryDevice(display, XIAllDevices, &count);
  for (int d = 0; d < count; ++d) {
    for (int c = 0; c < devices[d].num_classes; ++c) {
      const XIAnyClassInfo* info = devices[d].classes[c];
      if (info->type != XIValuatorClass) continue;
      const auto* valuator = reinterpret_cast<const XIValuatorClassInfo*>(info);
      // When a device has several valuators with this label, the last one listed is kept.
      if (valuator->label == pressure)
        axes[devices[d].deviceid] = {valuator->number, valuator->min, valuator->max};
    }
  }
  library.freeDeviceInfo(devices);
  return axes;
}

}  // namespace

std::unique_ptr<Tablet> Tablet::open() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  auto library = std::make_unique<XInputLibrary>();
  int opcode = 0, event = 0, error = 0;
  // The client declares XInput 2.0 and needs the query to succeed before it makes other XI2
  // requests.
  int major = 2, minor = 0;
  std::map<int, PressureAxis> axes;
  if (library->load() && XQueryExtension(display, "XInputExtension", &opcode, &event, &error) &&
      library->queryVersion(display, &major, &minor) == Success)
    axes = pressureAxes(display, *library);
  if (axes.empty()) {
    XCloseDisplay(display);
    return nullptr;
  }
  // Raw events of every device reach this connection of our own, whatever
  // window has the pointer, and leave the window's own events alone.
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  // XI2 raw events are delivered only to the root window, so the mask is selected there.
  XISetMask(bits, XI_RawMotion);
  XISetMask(bits, XI_RawButtonPress);
  XISetMask(bits, XI_RawButtonRelease);
  XIEventMask mask{XIAllDevices, sizeof bits, bits};
  library->selectEvents(display, DefaultRootWindow(display), &mask, 1);
  // Flushing sends the selection to the server now rather than waiting for the first poll.
  XFlush(display);
  debugPrint("Tablet: pen pressure from %zu device(s).\n", axes.size());
  return std::make_unique<XInputTablet>(display, opcode, std::move(library), std::move(axes));
}

}  // namespace platform
