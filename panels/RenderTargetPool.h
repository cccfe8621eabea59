#ifndef VANTREL_RENDERTARGETPOOL_H
#define VANTREL_RENDERTARGETPOOL_H

#include "ISharedRenderTargets.h"

#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>

namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// Square render-to-texture targets shared between panels by edge length. A user is an (id, owner)
// pair; a target of the asked size is shared with a new user when none of its users has the same id
// or the same owner, so one user never draws over another's image. A target lives from the request
// that made it until its last user gives it back. It also tells whether the targets' images come
// out upside down on this driver.
class RenderTargetPool : public ISharedRenderTargets {
 public:
  // Makes a square target of the edge length under the name; null when the driver cannot.
  using Maker = std::function<irr::video::ITexture*(int size, const std::string& name)>;
  using Remover = std::function<void(irr::video::ITexture*)>;

  RenderTargetPool(Maker maker, Remover remover);
  // Targets of the video driver (ECF_A8R8G8B8), removed from it when given back.
  explicit RenderTargetPool(irr::video::IVideoDriver* driver);

  // A target of size x size pixels for the user, or null when none can be made; a failed target is
  // neither kept nor handed to later users.
  irr::video::ITexture* requestRTT(void* owner, int id, int size) override;
  // The user gives the target back; the last user's return removes it.
  void removeRequest(irr::video::ITexture* texture, void* owner, int id) override;
  // Whether render-target images must be flipped vertically when drawn on screen.
  bool shallMirrorRTTsVertically() const override { return mirrorVertically; }
  void setMirrorVertically(bool mirror) { mirrorVertically = mirror; }

  size_t getTargetCount() const { return targets.size(); }
  // The users of a target in the order of their requests; empty for one not kept.
  std::list<std::pair<int, void*>> getUsers(irr::video::ITexture* texture) const;

 private:
  using Users = std::list<std::pair<int, void*>>;
  Maker maker;
  Remover remover;
  std::map<irr::video::ITexture*, std::pair<int, Users>> targets;
  bool mirrorVertically = false;
};

#endif
