#ifndef VANTREL_SYNCMAYBE_H
#define VANTREL_SYNCMAYBE_H

// Flushes written files to storage on platforms whose storage needs an explicit step for it. Here
// every file is written whole and flushed by whoever writes it, so there is nothing left to do.
void syncMaybe();

#endif
