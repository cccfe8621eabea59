/*
 * Looks up button styles in the context's skin, which may be null.
 */
#include "menuWindowParts.h"

#include "Context.h"
#include "Skin.h"

namespace menuwindowparts {

irr::s32 buttonStyle(Context* context, const char* name) {
  return context->skin ? context->skin->getButtonStyle(name) : -1;
}

}  // namespace menuwindowparts
