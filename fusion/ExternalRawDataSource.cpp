/*
 * Reads NMEA text from a serial link and keeps the newest fix. Each pass of receiveAndLockData
 * connects if an attempt is due, then reads, parses and drops a link that has fallen silent. It
 * returns with the mutex held, so every pass must be followed by unLock once the data has been
 * read. The link state steers both the passes and the waiting time given to the caller.
 */
#include "ExternalRawDataSource.h"

#include "BluetoothDevice.h"
#include "ConcurrentComSocket.h"
#include "NMEAParser.h"
#include "RFCommSocket.h"
#include "mathUtils.h"
#include "timing.h"

#include <algorithm>

ExternalRawDataSource::ExternalRawDataSource(const BluetoothDevice& device, ThreadInfo*, int receiveBufferSize,
                                             int dataTimeoutMs, int parserTimeoutMs)
    : ExternalRawDataSource(device, std::unique_ptr<IComSocket>(new RFCommSocket()), receiveBufferSize,
                            dataTimeoutMs, parserTimeoutMs) {}

// Negative time-outs become 0, since the unsigned member would turn them into huge ones, and the
// buffer holds at least one byte. The link wrapper works on the raw pointer of the socket owned
// here.
ExternalRawDataSource::ExternalRawDataSource(const BluetoothDevice& device, std::unique_ptr<IComSocket> link,
                                             int receiveBufferSize, int dataTimeoutMs, int parserTimeoutMs)
    : comSocket(std::move(link)),
      linkSocket(new ConcurrentComSocket(comSocket.get())),
      dataTimeoutMs(static_cast<unsigned int>(std::max(dataTimeoutMs, 0))),
      receiveBuffer(static_cast<size_t>(std::max(receiveBufferSize, 1))),
      lastAttemptTime(static_cast<unsigned int>(getMilliSecs())),
      deviceAddress(device.address),
      name("Bluetooth device: " + device.name + " | " + device.address),
      parser(new NMEAParser(NMEAParser::NMEA_ANY_TALKER, parserTimeoutMs)) {}

// Defined here because the owning pointers need the complete socket and parser types to delete
// them.
ExternalRawDataSource::~ExternalRawDataSource() = default;

void ExternalRawDataSource::receiveAndLockData(ThreadInfo*, unsigned int now) {
  if (linkState == NOT_TRIED || (retriesPay() && TimeDiff(now, lastAttemptTime) > RETRY_INTERVAL_MS)) connect(now);
  if (linkState == CONNECTED) {
    receive(now);
    dropWhenSilent(now);
  } else {
    // Without a link the text of the last read must not be handed out again.
    rawNMEA.clear();
  }
  mutex.lock();
}

void ExternalRawDataSource::unLock() { mutex.unlock(); }

void ExternalRawDataSource::connect(unsigned int now) {
  lastAttemptTime = now;
  // An attempt still in progress counts as waiting, so it is asked about again after the retry
  // interval. Answers not listed leave the state unchanged.
  switch (linkSocket->tryConnectSocket(deviceAddress)) {
    case ConcurrentComSocket::CONNECTED:
    case ConcurrentComSocket::ATTEMPT_SUCCEEDED:
      linkState = CONNECTED;
      // Both clocks start with the link, so silence from before it does not count.
      connectTime = lastDataTime = now;
      break;
    case ConcurrentComSocket::CONNECTING: linkState = WAITING; break;
    case ConcurrentComSocket::NOT_CONNECTED:
      linkState = WAITING;
      linkSocket->closeSocket();
      break;
    default: break;
  }
}

// Silence is counted from the last completed sentence, so a device that sends only noise is
// dropped like a silent one.
void ExternalRawDataSource::receive(unsigned int now) {
  const int n = linkSocket->recv(receiveBuffer.data(), static_cast<unsigned int>(receiveBuffer.size()));
  // A failed read, reported as a negative count, is treated like an empty one.
  rawNMEA.assign(receiveBuffer.data(), n > 0 ? static_cast<size_t>(n) : 0);
  const unsigned int sentencesBefore = parser->getValidSentenceCount();
  // The loop relies on parse to move next forward. One read may complete several fixes, of which
  // the last is kept.
  for (const char *next = rawNMEA.data(), *end = next + rawNMEA.size(); next < end;) {
    if (!parser->parse(next, end)) continue;
    gps = parser->getGPSData();
    hasGPS = true;
    compatibility = COMPATIBLE;
  }
  if (parser->getValidSentenceCount() != sentencesBefore) lastDataTime = now;
}

void ExternalRawDataSource::dropWhenSilent(unsigned int now) {
  // With a time-out of 5000 ms, a link is dropped after more than 5 s of silence, but not until it
  // is more than 15 s old.
  if (TimeDiff(now, lastDataTime) <= dataTimeoutMs || TimeDiff(now, connectTime) <= dataTimeoutMs + CONNECT_GRACE_MS)
    return;
  // A device that has delivered a fix stays compatible when it falls silent, and a later fix lifts
  // an earlier negative verdict.
  if (compatibility == UNKNOWN) compatibility = INCOMPATIBLE;
  linkState = WAITING;
  linkSocket->closeSocket();
  // Restarts the retry interval, so the next attempt does not follow at once.
  lastAttemptTime = now;
}

bool ExternalRawDataSource::retriesPay() const { return linkState == WAITING && comSocket->canConnect(); }

int ExternalRawDataSource::lookAgainWithinMs(unsigned int now) {
  if (linkState == CONNECTED) return RECEIVE_PACE_MS;
  if (linkState == NOT_TRIED) return 0;
  // A negative result means that no further attempt is due.
  if (!retriesPay()) return -1;
  const unsigned int waited = TimeDiff(now, lastAttemptTime);
  // The extra millisecond is needed because a retry requires more than the interval: after 400 ms
  // the answer is 601.
  return waited > RETRY_INTERVAL_MS ? 0 : static_cast<int>(RETRY_INTERVAL_MS - waited) + 1;
}

// The argument is overwritten even when the result is false.
bool ExternalRawDataSource::getGPS(GPS_Data& fix) {
  fix = gps;
  return hasGPS;
}
