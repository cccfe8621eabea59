/*
 * Opens a serial device through the term functions and moves bytes over it. The handle is null
 * exactly while the port is closed; openDevice creates it and close frees it. With reconnection
 * on, recv also measures the silence on the line and, once the period is over, lets reconnect
 * search the device list, starting after currentDevice.
 */
#include "Serial.h"

#include "SerialTerm.h"
#include "timing.h"

#include <climits>
#include <dirent.h>

Serial::Serial()
    : autoReconnect(false),
      baudRate(0),
      currentDevice(devices.end()),
      reconnectPeriod(0.0),
      lastReceiveTime(0.0),
      rtscts(false),
      waitForByte(false),
      handle(nullptr) {}

Serial::~Serial() { close(); }

void Serial::close() {
  if (!handle) return;
  closeTerm(handle);
  delete handle;
  handle = nullptr;
}

bool Serial::open(int rate, std::string device, bool useRtsCts, bool waitForOneByte) {
  close();
  baudRate = rate;
  autoReconnect = false;
  devices.assign(1, device);
  // Replacing the list's contents can invalidate the old iterator, so it is set again before use.
  currentDevice = devices.begin();
  rtscts = useRtsCts;
  waitForByte = waitForOneByte;
  return openDevice(currentDevice);
}

// The port must be closed beforehand, or the old handle would be overwritten and leak. The member
// is set only on success, so after a failure the port stays closed.
bool Serial::openDevice(std::list<std::string>::iterator device) {
  speed_t speed;
  if (getBaudFlag(baudRate, &speed) != 0) return false;
  TermHandle* opened = new TermHandle();
  if (openTerm(device->c_str(), speed, opened, rtscts ? 1 : 0, waitForByte ? 1 : 0) != 0) {
    delete opened;
    return false;
  }
  handle = opened;
  return true;
}

bool Serial::openWithFields() {
  if (currentDevice == devices.end()) return false;
  close();
  return openDevice(currentDevice);
}

bool Serial::send(const char* data, unsigned int length) {
  if (!handle) return false;
  const int wanted = static_cast<int>(length > INT_MAX ? INT_MAX : length);
  return sendWholeTermData(handle, data, wanted) == wanted && wanted == static_cast<int>(length);
}

int Serial::recv(char* buffer, unsigned int size) {
  const int wanted = static_cast<int>(size > INT_MAX ? INT_MAX : size);
  int pending = -1;
  if (handle) {
    pending = recvTermData(handle, buffer, wanted);
    if (!autoReconnect) return pending;
    if (pending > 0) {
      lastReceiveTime = getSecs();
      return pending;
    }
  } else if (!autoReconnect) {
    return -1;
  }
  // With a period of 2 s and the last bytes at 10.0, a call at 11.9 returns here and one at 12.0
  // starts the search.
  if (getSecs() - lastReceiveTime < reconnectPeriod) return pending;
  reconnect();
  // Taken after the search, so a failed one also waits a full period before the next.
  lastReceiveTime = getSecs();
  return handle ? recvTermData(handle, buffer, wanted) : pending;
}

void Serial::reconnect() {
  close();
  std::list<std::string>::iterator device = currentDevice;
  for (size_t tried = 0; tried < devices.size(); ++tried) {
    // Steps on and wraps round: with A, B, C and B current, the order is C, A, B. An end iterator
    // starts at the first device.
    if (device == devices.end() || ++device == devices.end()) device = devices.begin();
    if (openDevice(device)) {
      currentDevice = device;
      return;
    }
  }
}

void Serial::setAutoReconnect(bool enable, double periodSeconds, const std::list<std::string>& moreDevices) {
  // Inserting into a std::list keeps its iterators valid, so currentDevice still marks the same
  // device.
  devices.insert(devices.end(), moreDevices.begin(), moreDevices.end());
  autoReconnect = enable && !devices.empty();
  reconnectPeriod = periodSeconds;
  lastReceiveTime = getSecs();
}

std::list<std::string> findSerialPorts() { return findSerialPorts("/dev"); }

std::list<std::string> findSerialPorts(const std::string& directory) {
  std::list<std::string> found;
  DIR* listing = opendir(directory.c_str());
  if (!listing) return found;
  const std::string prefix = directory.empty() || directory.back() != '/' ? directory + "/" : directory;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.find("ttyACM") != std::string::npos || name.find("ttyUSB") != std::string::npos ||
        name.find("ttyS") != std::string::npos)
      found.push_back(prefix + name);
  }
  closedir(listing);
  return found;
}
