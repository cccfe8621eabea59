#include "ZSocket.h"
#include "diagnostics.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

struct ZSocket::Private {
  bool ownsInner;
  ICommunicationEndpoint* inner;
  std::vector<Bytef> sendBuffer;
  std::vector<Bytef> receiveBuffer;
  z_stream deflater{};
  z_stream inflater{};
  bool needsInput = true;
};

namespace {

// A sync flush needs more than six bytes of output room per call; with less, zlib writes flush
// markers for ever.
const unsigned minSendBufferSize = 64;

}  // namespace

ZSocket::ZSocket(ICommunicationEndpoint* inner, unsigned sendBufferSize, unsigned receiveBufferSize,
                 unsigned compressionLevel, bool ownsInner)
    : p(new Private{ownsInner, inner, std::vector<Bytef>(std::max(sendBufferSize, minSendBufferSize)),
                    std::vector<Bytef>(receiveBufferSize)}) {
  deflateInit(&p->deflater, static_cast<int>(compressionLevel));
  inflateInit(&p->inflater);
}

ZSocket::~ZSocket() {
  if (p->ownsInner) delete p->inner;
  deflateEnd(&p->deflater);
  inflateEnd(&p->inflater);
  delete p;
}

ICommunicationEndpoint* ZSocket::getInner() const { return p->inner; }

bool ZSocket::send(const char* data, unsigned size) {
  if (size == 0) return true;
  z_stream& z = p->deflater;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = size;
  bool accepted = true;
  int code = Z_OK;
  // A full output buffer may mean more output is pending.
  do {
    z.next_out = p->sendBuffer.data();
    z.avail_out = static_cast<uInt>(p->sendBuffer.size());
    code = deflate(&z, Z_SYNC_FLUSH);
    const unsigned produced = static_cast<unsigned>(p->sendBuffer.size()) - z.avail_out;
    if (produced > 0) accepted = p->inner->send(reinterpret_cast<const char*>(p->sendBuffer.data()), produced) && accepted;
  } while (z.avail_out == 0);
  // A stream that could not be set up (a level zlib refuses) sends nothing.
  return accepted && code != Z_STREAM_ERROR;
}

int ZSocket::recv(char* buffer, unsigned size) {
  z_stream& z = p->inflater;
  if (p->needsInput) {
    const int received = p->inner->recv(reinterpret_cast<char*>(p->receiveBuffer.data()),
                                        static_cast<unsigned>(p->receiveBuffer.size()));
    if (received < 1) return received;
    z.next_in = p->receiveBuffer.data();
    z.avail_in = static_cast<uInt>(received);
  }
  z.next_out = reinterpret_cast<Bytef*>(buffer);
  z.avail_out = size;
  const int code = inflate(&z, Z_SYNC_FLUSH);
  if (code == Z_MEM_ERROR || code == Z_DATA_ERROR || code == Z_NEED_DICT) {
    diag("ERROR: zlib inflate error: %d\n", code);
    // Start over with a fresh stream; what was pending is lost.
    inflateEnd(&z);
    z = z_stream{};
    inflateInit(&z);
    p->needsInput = true;
    return 0;
  }
  // Output space left over means inflate has used all the input it could.
  p->needsInput = z.avail_out > 0;
  return static_cast<int>(size - z.avail_out);
}
