#include "USBSerial.h"

#include "USBReceiveBuffer.h"
#include "WakeSignal.h"
#include "diagnostics.h"
#include "timing.h"

#include <libusb.h>

#include <array>
#include <vector>

namespace {

struct AdapterTable {
  uint16_t vendorId;
  uint16_t productId;
  int interfaces;
  unsigned char bulkOut;
  unsigned char bulkIn;
};

const AdapterTable& adapterOf(USBSerial::USBSerialType type) {
  static const AdapterTable kCH34x{0x1A86, 0x7523, 1, 0x02, 0x82};
  static const AdapterTable kSTM32{0x0483, 0x5740, 2, 0x01, 0x82};
  return type == USBSerial::CH34X ? kCH34x : kSTM32;
}

constexpr int kTransfers = 10;
constexpr int kTransferBytes = 1024;
constexpr unsigned kBulkOutTimeoutMs = 200;

struct BaudWords {
  int baud;
  uint16_t divisor;
  uint16_t second;
};
constexpr std::array<BaudWords, 6> kCH34xBauds{{{2400, 0xD901, 0x38},
                                                 {4800, 0x6402, 0x1F},
                                                 {9600, 0xB202, 0x13},
                                                 {19200, 0xD902, 0x0D},
                                                 {38400, 0x6403, 0x0A},
                                                 {115200, 0xCC03, 0x08}}};

}  // namespace

// The link's state behind USBSerial: libusb's context and handle, the transfers in flight and the
// receive buffer they fill.
class USBSerialPrivate {
 public:
  // How the device is reached: a descriptor the host handed over, one asked of the host at every
  // opening, or the device opened by its ids.
  enum Opening { HANDED_OVER = 0, ASKED_OF_HOST = 1, BY_IDS = 2 };

  // The host's two calls, for a descriptor asked of the host.
  struct Host {
    USBSerial::OpenDescriptor open;
    USBSerial::CloseDescriptor close;
  };

  // A negative id takes the type's own.
  USBSerialPrivate(USBSerial::USBSerialType type_, int baud_, Opening opening_, bool releaseInterfaces_,
                   int vendorId_, int productId_, int fileDescriptor_ = USBSerial::noDescriptor, Host host_ = {})
      : type(type_), baud(baud_), opening(opening_), releaseInterfaces(releaseInterfaces_),
        vendorId(static_cast<uint16_t>(vendorId_ < 0 ? adapterOf(type_).vendorId : vendorId_)),
        productId(static_cast<uint16_t>(productId_ < 0 ? adapterOf(type_).productId : productId_)),
        fileDescriptor(fileDescriptor_), host(std::move(host_)) {}

  void open();
  void tearDown();
  int recv(char* buffer, unsigned int size);
  bool send(const char* data, unsigned int size);
  void setAutoReconnect(bool on, double period) {
    autoReconnect = on;
    reconnectPeriod = period;
    lastActivity = getSecs();
  }
  bool isUp() const { return status >= 0; }
  int getFileDescriptor() const { return fileDescriptor; }
  void addWaitHandles(std::vector<pollfd>& handles);
  int lookAgainWithinMs() const;

 private:
  static void LIBUSB_CALL onTransfer(libusb_transfer* transfer);
  static int LIBUSB_CALL onArrival(libusb_context*, libusb_device*, libusb_hotplug_event, void* self);
  void received(libusb_transfer* transfer);
  bool openDevice();
  bool askHost();
  bool initContext();
  bool wrapDescriptor();
  bool openByIds();
  void watchArrivals();
  bool devicePresent();
  // Down for want of the device, with libusb telling its arrival: no timed reopening is needed.
  bool waitsForArrival() const { return status < 0 && watchingArrivals && deviceMissing; }
  bool reopeningDue(double now) const;
  void logClaimedDevice();
  int setUpAdapter();
  int setUpCH34x();
  int setUpSTM32();
  void submitTransfers();
  void handleEvents();
  void keepFirstFailure(int result) {
    if (status >= 0) status = result;
  }

  USBSerial::USBSerialType type;
  int baud;
  Opening opening;
  bool releaseInterfaces;
  uint16_t vendorId;
  uint16_t productId;
  int fileDescriptor;
  Host host;
  libusb_context* context = nullptr;
  libusb_device_handle* handle = nullptr;
  std::array<libusb_transfer*, kTransfers> transfers{};
  std::array<std::array<unsigned char, kTransferBytes>, kTransfers> transferBuffers{};
  USBReceiveBuffer receive;
  int status = -1;
  bool autoReconnect = false;
  double reconnectPeriod = 1.0;
  double lastActivity = 0.0;
  int cancelling = 0;
  // Set while libusb reports the arrival of a device with the ids on this context.
  bool watchingArrivals = false;
  bool deviceMissing = false;
  bool deviceArrived = false;
  // Given while received bytes wait and after a reopening: libusb's handles say only that events
  // wait, and another thread's call may have handled them.
  WakeSignal arrived;
};

void USBSerialPrivate::open() {
  transfers.fill(nullptr);
  status = 0;
  receive.clear();
  context = nullptr;
  handle = nullptr;
  watchingArrivals = deviceMissing = deviceArrived = false;
  if (!openDevice()) return;
  // A failed set-up is kept: transfers on an adapter that is not set up would make it look alive.
  keepFirstFailure(setUpAdapter());
  if (status < 0) return;
  submitTransfers();
}

bool USBSerialPrivate::openDevice() {
  if (opening == ASKED_OF_HOST && !askHost()) return false;
  if (!initContext()) return false;
  return opening == BY_IDS ? openByIds() : wrapDescriptor();
}

bool USBSerialPrivate::askHost() {
  fileDescriptor = host.open ? host.open(vendorId, productId, 0) : USBSerial::noDescriptor;
  if (fileDescriptor != USBSerial::noDescriptor) return true;
  diag("Could not find/open device: the host has none for vid: %u pid: %u\n", unsigned{vendorId}, unsigned{productId});
  status = -1;
  return false;
}

bool USBSerialPrivate::initContext() {
  const int result = libusb_init(&context);
  if (result >= 0) return true;
  // Without USB access no device can be found either.
  diag("Could not find/open device: no USB access (%s)\n", libusb_error_name(result));
  context = nullptr;
  status = -1;
  return false;
}

// The adapter behind the descriptor is the host's: its interfaces are its business.
bool USBSerialPrivate::wrapDescriptor() {
  const int result = libusb_wrap_sys_device(context, static_cast<intptr_t>(fileDescriptor), &handle);
  if (result == LIBUSB_SUCCESS && handle) return true;
  diag("Could not find/open device: descriptor %d (%s)\n", fileDescriptor, libusb_error_name(result));
  handle = nullptr;
  status = -1;
  return false;
}

bool USBSerialPrivate::openByIds() {
  diag("vid: %u pid: %u\n", unsigned{vendorId}, unsigned{productId});
  // Watched before the look for the device, so that one arriving in between is told.
  watchArrivals();
  handle = libusb_open_device_with_vid_pid(context, vendorId, productId);
  if (!handle) {
    diag("Could not find/open device\n");
    // A device that is there but cannot be opened (yet: its rights may follow its arrival) is
    // tried again on time; a missing one is waited for.
    deviceMissing = !devicePresent();
    status = -1;
    return false;
  }
  const AdapterTable& adapter = adapterOf(type);
  if (libusb_set_auto_detach_kernel_driver(handle, 1) != LIBUSB_SUCCESS) {
    for (int i = 0; i < adapter.interfaces && status >= 0; ++i) {
      if (libusb_kernel_driver_active(handle, i) == 0) continue;
      const int result = libusb_detach_kernel_driver(handle, i);
      if (result < 0) {
        status = result;
        diag("Error detaching kernel driver: %s\n", libusb_error_name(result));
      }
    }
  }
  diag("interface_count: %d\n", adapter.interfaces);
  if (status < 0) return false;
  for (int i = 0; i < adapter.interfaces; ++i) {
    status = libusb_claim_interface(handle, i);
    if (status < 0) {
      diag("Error claiming interface: %s\n", libusb_error_name(status));
      return false;
    }
  }
  logClaimedDevice();
  return true;
}

void USBSerialPrivate::watchArrivals() {
  if (!libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) return;
  libusb_hotplug_callback_handle watch = 0;
  watchingArrivals = libusb_hotplug_register_callback(context, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED, 0, vendorId,
                                                      productId, LIBUSB_HOTPLUG_MATCH_ANY, &USBSerialPrivate::onArrival,
                                                      this, &watch) == LIBUSB_SUCCESS;
}

// Called while this link handles libusb's events; the watch ends with the context.
int LIBUSB_CALL USBSerialPrivate::onArrival(libusb_context*, libusb_device*, libusb_hotplug_event, void* self) {
  static_cast<USBSerialPrivate*>(self)->deviceArrived = true;
  return 0;
}

bool USBSerialPrivate::devicePresent() {
  libusb_device** devices = nullptr;
  const ssize_t count = libusb_get_device_list(context, &devices);
  // Without a list the device may well be there: it is tried again on time.
  bool present = count < 0;
  for (ssize_t i = 0; i < count && !present; ++i) {
    libusb_device_descriptor descriptor{};
    present = libusb_get_device_descriptor(devices[i], &descriptor) == 0 && descriptor.idVendor == vendorId &&
              descriptor.idProduct == productId;
  }
  if (count >= 0) libusb_free_device_list(devices, 1);
  return present;
}

// Other devices carry the same generic id: say which one was taken.
void USBSerialPrivate::logClaimedDevice() {
  libusb_device* device = libusb_get_device(handle);
  libusb_device_descriptor descriptor{};
  unsigned char product[128] = {0};
  if (libusb_get_device_descriptor(device, &descriptor) == 0 && descriptor.iProduct) {
    libusb_get_string_descriptor_ascii(handle, descriptor.iProduct, product, sizeof product - 1);
  }
  diag("Claimed USB device %04x:%04x on bus %u address %u: \"%s\"\n", unsigned{vendorId}, unsigned{productId},
       unsigned{libusb_get_bus_number(device)}, unsigned{libusb_get_device_address(device)},
       reinterpret_cast<const char*>(product));
}

int USBSerialPrivate::setUpAdapter() { return type == USBSerial::CH34X ? setUpCH34x() : setUpSTM32(); }

int USBSerialPrivate::setUpCH34x() {
  auto vendorRequest = [this](uint8_t request, uint16_t value, uint16_t index) {
    return libusb_control_transfer(handle, 0x40, request, value, index, nullptr, 0, 1000);
  };
  struct Step {
    uint8_t request;
    uint16_t value;
    uint16_t index;
    const char* failure;
  };
  const Step opening[] = {{0xA1, 0x0000, 0x0000, "failed control transfer 0xa1: "},
                          {0x9A, 0x2518, 0x0050, "failed control transfer 0x9a, 0x2518: "},
                          {0xA1, 0x501F, 0xD90A, "failed control transfer 0xa1, 0x501f "}};
  for (const Step& step : opening) {
    const int result = vendorRequest(step.request, step.value, step.index);
    if (result < 0) {
      diag("%s%s\n", step.failure, libusb_strerror(static_cast<libusb_error>(result)));
      return result;
    }
  }
  int result = -1;
  const BaudWords* words = nullptr;
  for (const BaudWords& entry : kCH34xBauds) {
    if (entry.baud == baud) words = &entry;
  }
  if (!words) {
    diag("unsupported baudrate\n");
  } else if ((result = vendorRequest(0x9A, 0x1312, words->divisor)) < 0) {
    diag("failed control transfer 0x9a,0x1312\n");
  } else if ((result = vendorRequest(0x9A, 0x0F2C, words->second)) < 0) {
    diag("failed control transfer 0x9a,0x0f2c\n");
  } else {
    result = 0;
  }
  if (vendorRequest(0xA4, 0xFFFF, 0x0000) < 0) diag("Faild to set handshake byte\n");
  return result;
}

int USBSerialPrivate::setUpSTM32() {
  int result = libusb_control_transfer(handle, 0x21, 0x22, 3, 0, nullptr, 0, 0);
  if (result < 0) {
    diag("Error during control transfer: %s\n", libusb_error_name(result));
    return result;
  }
  // 9600 baud, one stop bit, no parity, 8 data bits: the virtual port ignores the rate.
  unsigned char lineCoding[7] = {0x80, 0x25, 0x00, 0x00, 0, 0, 8};
  result = libusb_control_transfer(handle, 0x21, 0x20, 0, 0, lineCoding, sizeof lineCoding, 0);
  if (result < 0) diag("Error during control transfer: %s\n", libusb_error_name(result));
  return result;
}

void USBSerialPrivate::submitTransfers() {
  const AdapterTable& adapter = adapterOf(type);
  for (int i = 0; i < kTransfers; ++i) {
    libusb_transfer* transfer = libusb_alloc_transfer(0);
    transfers[static_cast<size_t>(i)] = transfer;
    libusb_fill_bulk_transfer(transfer, handle, adapter.bulkIn, transferBuffers[static_cast<size_t>(i)].data(),
                              kTransferBytes, &USBSerialPrivate::onTransfer, this, 0);
    const int result = libusb_submit_transfer(transfer);
    if (result < 0) {
      diag("ERROR: libusb_submit_transfer error for %d\n", i);
      libusb_free_transfer(transfer);
      transfers[static_cast<size_t>(i)] = nullptr;
    }
    keepFirstFailure(result);
  }
}

void LIBUSB_CALL USBSerialPrivate::onTransfer(libusb_transfer* transfer) {
  static_cast<USBSerialPrivate*>(transfer->user_data)->received(transfer);
}

void USBSerialPrivate::received(libusb_transfer* transfer) {
  if (transfer->status == LIBUSB_TRANSFER_COMPLETED) {
    if (transfer->actual_length > 0) {
      receive.append(transfer->buffer, static_cast<size_t>(transfer->actual_length));
      arrived.signal();
    }
    keepFirstFailure(libusb_submit_transfer(transfer));
    return;
  }
  if (transfer->status == LIBUSB_TRANSFER_CANCELLED) {
    --cancelling;
  } else {
    diag("ERROR: handleIncoming transfer status: %d\n", static_cast<int>(transfer->status));
    status = -1;
    lastActivity = 0.0;
  }
  for (libusb_transfer*& slot : transfers) {
    if (slot == transfer) slot = nullptr;
  }
  libusb_free_transfer(transfer);
}

void USBSerialPrivate::handleEvents() {
  timeval zero{0, 0};
  const int result = libusb_handle_events_timeout(context, &zero);
  if (result < 0) diag("ERROR in libusb_handle_events_timeout: %s\n", libusb_error_name(result));
}

int USBSerialPrivate::recv(char* buffer, unsigned int size) {
  int result = -1;
  // The arrival is told in libusb's event handling; the signal only woke this call.
  if (waitsForArrival()) {
    arrived.clear();
    handleEvents();
  }
  if (status >= 0) {
    handleEvents();
    // The transfers complete only in this thread's event handling: nothing arrives in between.
    const USBReceiveBuffer::Taken taken = receive.take(buffer, size);
    if (taken.drained) arrived.clear();
    result = static_cast<int>(taken.bytes);
  }
  if (result > 0) {
    lastActivity = getSecs();
    return result;
  }
  if (!autoReconnect) return result;
  const double now = getSecs();
  if (reopeningDue(now)) {
    diag("Try reconnect USBSerial\n");
    tearDown();
    open();
    lastActivity = now;
    // A reader may sleep on the handles of the link that went.
    arrived.signal();
  }
  return result;
}

// A silent link is reopened once a period passes without a byte: the unit sends all the time, so
// that is a link that has hung, a deadline of its own.
bool USBSerialPrivate::reopeningDue(double now) const {
  return waitsForArrival() ? deviceArrived : now - lastActivity >= reconnectPeriod;
}

void USBSerialPrivate::addWaitHandles(std::vector<pollfd>& handles) {
  // A link that is down waits for its reopening (its handles may stay ready), unless it waits for
  // the device's arrival, which libusb's handles tell.
  const bool waiting = autoReconnect && waitsForArrival();
  if ((status < 0 && !waiting) || !context) return;
  handles.push_back({arrived.handle(), POLLIN, 0});
  const libusb_pollfd** files = libusb_get_pollfds(context);
  if (!files) return;
  for (const libusb_pollfd** file = files; *file; ++file) handles.push_back({(*file)->fd, (*file)->events, 0});
  libusb_free_pollfds(files);
}

int USBSerialPrivate::lookAgainWithinMs() const {
  if (!autoReconnect || waitsForArrival()) return -1;
  return pollMilliseconds(lastActivity + reconnectPeriod - getSecs());
}

bool USBSerialPrivate::send(const char* data, unsigned int size) {
  if (status < 0) return false;
  const AdapterTable& adapter = adapterOf(type);
  unsigned int done = 0;
  while (done < size) {
    int transferred = 0;
    const int result = libusb_bulk_transfer(
        handle, adapter.bulkOut, reinterpret_cast<unsigned char*>(const_cast<char*>(data + done)),
        static_cast<int>(size - done), &transferred, kBulkOutTimeoutMs);
    if (result < 0 && result != LIBUSB_ERROR_TIMEOUT) {
      diag("ERROR: libusb_bulk_transfer error: %s\n", libusb_error_name(result));
      return false;
    }
    done += static_cast<unsigned int>(transferred);
  }
  handleEvents();
  return true;
}

void USBSerialPrivate::tearDown() {
  for (libusb_transfer* transfer : transfers) {
    if (transfer && libusb_cancel_transfer(transfer) == 0) ++cancelling;
  }
  // Cancelled transfers must report back before their memory goes; a lost device reports at once.
  for (int round = 0; cancelling > 0 && context && round < 50; ++round) {
    timeval wait{0, 20000};
    libusb_handle_events_timeout(context, &wait);
  }
  for (libusb_transfer*& transfer : transfers) {
    if (transfer) libusb_free_transfer(transfer);
    transfer = nullptr;
  }
  cancelling = 0;
  if (handle) {
    for (int i = 0; releaseInterfaces && i < adapterOf(type).interfaces && status >= 0; ++i)
      status = libusb_release_interface(handle, i);
    // A wrapped descriptor stays open: it is the host's.
    libusb_close(handle);
    handle = nullptr;
  }
  // The host closes what it gave, and is not told of an answer that it had none.
  if (opening == ASKED_OF_HOST && fileDescriptor != USBSerial::noDescriptor && host.close) host.close(fileDescriptor);
  if (context) libusb_exit(context);
  context = nullptr;
}

USBSerial::USBSerial(USBSerialType type, int baud, int vendorId, int productId)
    : d(new USBSerialPrivate(type, baud, USBSerialPrivate::BY_IDS, true, vendorId, productId)) {
  d->open();
}

USBSerial::USBSerial(USBSerialType type, int baud, int fileDescriptor, bool releaseInterfaces)
    : d(new USBSerialPrivate(type, baud, USBSerialPrivate::HANDED_OVER, releaseInterfaces, -1, -1, fileDescriptor)) {
  d->open();
}

USBSerial::USBSerial(USBSerialType type, int baud, const OpenDescriptor& openDescriptor,
                     const CloseDescriptor& closeDescriptor, int vendorId, int productId, bool releaseInterfaces)
    : d(new USBSerialPrivate(type, baud, USBSerialPrivate::ASKED_OF_HOST, releaseInterfaces, vendorId, productId,
                             noDescriptor, {openDescriptor, closeDescriptor})) {
  d->open();
}

USBSerial::~USBSerial() { d->tearDown(); }

int USBSerial::recv(char* buffer, unsigned int size) { return d->recv(buffer, size); }

bool USBSerial::send(const char* data, unsigned int size) { return d->send(data, size); }

void USBSerial::setAutoReconnect(bool on, double periodSeconds) { d->setAutoReconnect(on, periodSeconds); }

bool USBSerial::isUp() const { return d->isUp(); }

int USBSerial::getFileDescriptor() const { return d->getFileDescriptor(); }

void USBSerial::addWaitHandles(std::vector<pollfd>& handles) { d->addWaitHandles(handles); }

int USBSerial::lookAgainWithinMs() { return d->lookAgainWithinMs(); }

int USBSerial::getDefaultVendorID(USBSerialType type) { return adapterOf(type).vendorId; }

int USBSerial::getDefaultProductID(USBSerialType type) { return adapterOf(type).productId; }
