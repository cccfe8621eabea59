#ifndef VANTREL_MAKEVIDEOSTREAM_H
#define VANTREL_MAKEVIDEOSTREAM_H

#include "IFrameTexture.h"

#include <memory>
#include <string>

class IUserNotice;
class IVideoStream;

// The stream of an id: mjpg/... receives plain JPEG datagrams, rtp/mjpg/... RTP/JPEG; null for any
// other id. The texture of its frames may be null (frames are only counted), as may the notice.
std::shared_ptr<IVideoStream> makeVideoStream(std::unique_ptr<IFrameTexture> texture, IUserNotice* notice,
                                              const std::string& id);

#endif
