#ifndef VANTREL_SERIAL_H
#define VANTREL_SERIAL_H

#include "ICommunicationEndpoint.h"

#include <list>
#include <string>

struct TermHandle;

// A serial port as a byte stream. With automatic reconnection a port that has delivered nothing for
// the reconnect period is closed and the device list searched again, driven by calls to recv();
// the class has no thread or timer of its own. Not thread-safe: one polling thread owns it.
class Serial : public ICommunicationEndpoint {
 public:
  Serial();
  ~Serial() override;
  Serial(const Serial&) = delete;
  Serial& operator=(const Serial&) = delete;

  // Opens the device raw at the rate; leaves automatic reconnection off and the device list holding
  // only this device. False (port closed) for a rate outside the table or a device that cannot open.
  bool open(int baudRate, std::string device, bool rtscts, bool waitForByte);
  void close();
  // True when every byte was written; false when closed.
  bool send(const char* data, unsigned int length) override;
  // Bytes read, 0 when none is pending, -1 when closed or on a read error.
  int recv(char* buffer, unsigned int size) override;
  // Appends the devices to the list and turns reconnection on (when asked and the list is not
  // empty) with the period in seconds; the silence is counted from now.
  void setAutoReconnect(bool enable, double periodSeconds, const std::list<std::string>& moreDevices);
  // Opens the current device again with the stored rate and flags.
  bool openWithFields();

 private:
  bool openDevice(std::list<std::string>::iterator device);
  // Tries every device once, beginning after the current one and ending with it.
  void reconnect();

  bool autoReconnect;
  int baudRate;
  std::list<std::string> devices;
  std::list<std::string>::iterator currentDevice;  // devices.end() before the first open
  double reconnectPeriod;
  double lastReceiveTime;
  bool rtscts;
  bool waitForByte;
  TermHandle* handle;
};

// Paths of the serial devices in /dev: every entry whose name contains "ttyACM", "ttyUSB" or
// "ttyS", in directory order. Empty when the directory cannot be read.
std::list<std::string> findSerialPorts();
// The same search in another directory (prefix: the directory with one "/").
std::list<std::string> findSerialPorts(const std::string& directory);

#endif
