/*
 * Hands out square render-to-texture targets and lets users of one size share them. A request
 * walks the kept targets for one it can join and calls the maker only when none fits; a return
 * takes the user off that target's list and calls the remover once the list is empty. Both paths
 * work on one map keyed by texture, so a user must give back the very texture, owner and id of its
 * request.
 */
#include "RenderTargetPool.h"

#include "diagnostics.h"

#include <IVideoDriver.h>

#include <algorithm>

RenderTargetPool::RenderTargetPool(Maker maker, Remover remover) : maker(std::move(maker)), remover(std::move(remover)) {}

RenderTargetPool::RenderTargetPool(irr::video::IVideoDriver* driver)
    : RenderTargetPool(
          [driver](int size, const std::string& name) {
            const irr::core::dimension2du edge(static_cast<irr::u32>(size), static_cast<irr::u32>(size));
            return driver->addRenderTargetTexture(edge, name.c_str(), irr::video::ECF_A8R8G8B8);
          },
          [driver](irr::video::ITexture* texture) { driver->removeTexture(texture); }) {}

irr::video::ITexture* RenderTargetPool::requestRTT(void* owner, int id, int size) {
  for (auto& [texture, record] : targets) {
    if (record.first != size) continue;
    Users& users = record.second;
    const bool conflicts = std::any_of(users.begin(), users.end(), [owner, id](const std::pair<int, void*>& user) {
      // With the user (1, A) on a target, (2, B) may join it, while (1, B) and (2, A) both move on
      // to the next target.
      return user.first == id || user.second == owner;
    });
    if (conflicts) continue;
    users.emplace_back(id, owner);
    diag("rtt mehrfach verwendet\n");
    return texture;
  }
  const std::string name = "rtt" + std::to_string(targets.size());
  irr::video::ITexture* texture = maker(size, name);
  if (!texture) {
    diag("render target %s of size %i could not be made\n", name.c_str(), size);
    return nullptr;
  }
  targets[texture] = {size, Users{{id, owner}}};
  diag("size: %i new count (rtts): %i\n", size, static_cast<int>(targets.size()));
  return texture;
}

void RenderTargetPool::removeRequest(irr::video::ITexture* texture, void* owner, int id) {
  const auto it = targets.find(texture);
  // A texture that is not kept is ignored, so returning it again after its last user has left does
  // nothing.
  if (it == targets.end()) return;
  Users& users = it->second.second;
  users.remove_if([owner, id](const std::pair<int, void*>& user) { return user.first == id && user.second == owner; });
  if (!users.empty()) return;
  remover(texture);
  targets.erase(it);
}

std::list<std::pair<int, void*>> RenderTargetPool::getUsers(irr::video::ITexture* texture) const {
  const auto it = targets.find(texture);
  return it == targets.end() ? Users() : it->second.second;
}
