/*
 * An empty body: calls return at once and change nothing.
 */
#include "syncMaybe.h"

void syncMaybe() {}
