#ifndef VANTREL_TEST_VIDEOPANELFIXTURE_H
#define VANTREL_TEST_VIDEOPANELFIXTURE_H

// A video panel's surroundings on a device with the program's skin and media: a context, the
// stream registry with the given stream maker and its settings file in a temporary folder, and the
// registry's dialogs.

#include "Context.h"
#include "EventReceiver.h"
#include "HomePaths.h"
#include "TempDir.h"
#include "VideoStreamDialogs.h"
#include "VideoStreamManager.h"
#include "widgets/WidgetHarness.h"

#include <memory>

class VideoPanelFixture {
 public:
  VideoPanelFixture(irr::IrrlichtDevice* device, VideoStreamManager::StreamMaker maker)
      : ui(device, Skin::DARK), media(sourceDir()) {
    context = ui.makeContext(&media);
    receiver = std::make_unique<EventReceiver>(context.get(), 200);
    context->eventReceiver = receiver.get();
    context->eventHub = receiver.get();
    streams = std::make_unique<VideoStreamManager>(std::move(maker), 0.06, tmp.file("videoConfig.ini"));
    dialogs = std::make_unique<VideoStreamDialogs>(context.get(), streams.get());
  }
  ~VideoPanelFixture() {
    dialogs.reset();
    streams.reset();
    context->eventReceiver = nullptr;
    context->eventHub = nullptr;
  }
  VideoPanelFixture(const VideoPanelFixture&) = delete;
  VideoPanelFixture& operator=(const VideoPanelFixture&) = delete;

  TempDir tmp;
  WidgetHarness ui;
  HomePaths media;
  std::unique_ptr<Context> context;
  std::unique_ptr<EventReceiver> receiver;
  std::unique_ptr<VideoStreamManager> streams;
  std::unique_ptr<VideoStreamDialogs> dialogs;
};

#endif
