#include "makeVideoStream.h"

#include "MJPGVideoStream.h"
#include "RTPMJPGVideoStream.h"

std::shared_ptr<IVideoStream> makeVideoStream(irr::video::IVideoDriver* driver, IUserNotice* notice,
                                              const std::string& id) {
  if (id.rfind("mjpg/", 0) == 0) return std::make_shared<MJPGVideoStream>(driver, notice, id);
  if (id.rfind("rtp/mjpg/", 0) == 0) return std::make_shared<RTPMJPGVideoStream>(driver, id);
  return nullptr;
}
