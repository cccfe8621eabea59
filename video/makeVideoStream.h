#ifndef VANTREL_MAKEVIDEOSTREAM_H
#define VANTREL_MAKEVIDEOSTREAM_H

#include <memory>
#include <string>

class IUserNotice;
class IVideoStream;
namespace irr {
namespace video {
class IVideoDriver;
}
}  // namespace irr

// The stream of an id: mjpg/... receives plain JPEG datagrams, rtp/mjpg/... RTP/JPEG; null for any
// other id. The driver may be null (no textures), as may the notice.
std::shared_ptr<IVideoStream> makeVideoStream(irr::video::IVideoDriver* driver, IUserNotice* notice,
                                              const std::string& id);

#endif
