#ifndef VANTREL_ICONFIGSAVECALLBACK_H
#define VANTREL_ICONFIGSAVECALLBACK_H

// Told that a fusion has written one of its files on the main thread. Belongs to the caller and
// must outlive the fusion.
class IConfigSaveCallback {
 public:
  virtual void OnConfigSaved() = 0;
  virtual ~IConfigSaveCallback() = default;
};

#endif
