/*
 * Chooses the stream class by prefix; rfind with position 0 matches at the very start, so
 * "rtp/mjpg/" is not taken for "mjpg/".
 */
#include "makeVideoStream.h"

#include "MJPGVideoStream.h"
#include "RTPMJPGVideoStream.h"

std::shared_ptr<IVideoStream> makeVideoStream(std::unique_ptr<IFrameTexture> texture, IUserNotice* notice,
                                              const std::string& id) {
  if (id.rfind("mjpg/", 0) == 0) return std::make_shared<MJPGVideoStream>(std::move(texture), notice, id);
  if (id.rfind("rtp/mjpg/", 0) == 0) return std::make_shared<RTPMJPGVideoStream>(std::move(texture), id);
  return nullptr;
}
