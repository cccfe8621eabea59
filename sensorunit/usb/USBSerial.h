#ifndef VANTREL_USBSERIAL_H
#define VANTREL_USBSERIAL_H

#include "ICommunicationEndpoint.h"

#include <memory>

class USBSerialPrivate;

// The byte stream to a USB serial adapter, driven through libusb without a kernel tty: claims the
// interfaces, sets the adapter up, keeps ten bulk IN transfers in flight into a large receive
// buffer and writes with bulk OUT transfers. With automatic reconnection the device is reopened
// whenever a period passes without a received byte; a missing device is reopened when it arrives
// where libusb tells arrivals, else also once a period. One thread at a time; the transfers complete
// in whichever call handles libusb's events (recv and send).
class USBSerial : public ICommunicationEndpoint {
 public:
  enum USBSerialType { CH34X = 0, STM32 = 1 };

  // Opens the device at once; a negative id takes the type's own.
  USBSerial(USBSerialType type, int baud, int vendorId = -1, int productId = -1);
  ~USBSerial() override;
  USBSerial(const USBSerial&) = delete;
  USBSerial& operator=(const USBSerial&) = delete;

  // Bytes copied (0 when none wait), or -1 while the link is down.
  int recv(char* buffer, unsigned int size) override;
  // True when every byte was handed to the device.
  bool send(const char* data, unsigned int size) override;
  // While the link is up (or, with automatic reconnection, waits for the device's arrival): libusb's
  // handles, and a signal given whenever received bytes wait or the link was reopened. With
  // automatic reconnection a sleep lasts at most until the next timed reopening.
  void addWaitHandles(std::vector<pollfd>& handles) override;
  int lookAgainWithinMs() override;

  void setAutoReconnect(bool on, double periodSeconds);
  // Whether the last set-up step or transfer left the link up.
  bool isUp() const;

  static int getDefaultVendorID(USBSerialType type);
  static int getDefaultProductID(USBSerialType type);

 private:
  std::unique_ptr<USBSerialPrivate> d;
};

#endif
