#ifndef VANTREL_USBSERIAL_H
#define VANTREL_USBSERIAL_H

#include "ICommunicationEndpoint.h"

#include <functional>
#include <memory>

class USBSerialPrivate;

// The byte stream to a USB serial adapter, driven through libusb without a kernel tty: claims the
// interfaces, sets the adapter up, keeps ten bulk IN transfers in flight into a large receive
// buffer and writes with bulk OUT transfers. With automatic reconnection the device is reopened
// whenever a period passes without a received byte; a missing device is reopened when it arrives
// where libusb tells arrivals, else also once a period. One thread at a time; the transfers complete
// in whichever call handles libusb's events (recv and send).
//
// Besides opening the device by its ids, the link can drive a device that a host owning USB access
// opened: a descriptor handed over once (kept open, and wrapped again at every reopening), or one
// the host is asked for at every opening and told to close at every tear-down.
class USBSerial : public ICommunicationEndpoint {
 public:
  enum USBSerialType { CH34X = 0, STM32 = 1 };
  // The descriptor a link without one holds, and a host answers when it has none.
  static constexpr int noDescriptor = -32000;
  // The host's opening: (vendor id, product id, 0) to a descriptor or noDescriptor.
  using OpenDescriptor = std::function<int(int vendorId, int productId, int flags)>;
  using CloseDescriptor = std::function<void(int descriptor)>;

  // Opens the device by its ids at once, claiming its interfaces (released at tear-down); a
  // negative id takes the type's own.
  USBSerial(USBSerialType type, int baud, int vendorId = -1, int productId = -1);
  // Wraps the descriptor the host handed over and sets the adapter up; claims no interfaces. The
  // descriptor stays the host's: it is left open at tear-down.
  USBSerial(USBSerialType type, int baud, int fileDescriptor, bool releaseInterfaces);
  // Asks the host for the descriptor at every opening (a negative id takes the type's own) and
  // tells it to close each one it gave at the tear-down that follows.
  USBSerial(USBSerialType type, int baud, const OpenDescriptor& openDescriptor, const CloseDescriptor& closeDescriptor,
            int vendorId, int productId, bool releaseInterfaces);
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
  // The descriptor the link wraps; noDescriptor when it opened the device by its ids, or when the
  // host answered that it has none.
  int getFileDescriptor() const;

  static int getDefaultVendorID(USBSerialType type);
  static int getDefaultProductID(USBSerialType type);

 private:
  std::unique_ptr<USBSerialPrivate> d;
};

#endif
