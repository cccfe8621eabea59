/*
 * Passes each selection change straight to the context, without remembering whether the keyboard
 * is up.
 */
#include "KeyInput.h"

#include "ICommonAppContext.h"

KeyInput::KeyInput(ICommonAppContext* appContext, bool isPreferred) : context(appContext), preferred(isPreferred) {}

void KeyInput::OnSelect() { context->setSoftInputVisibility(true); }

void KeyInput::OnDeSelect() { context->setSoftInputVisibility(false); }
