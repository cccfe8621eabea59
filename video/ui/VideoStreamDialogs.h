#ifndef VANTREL_VIDEOSTREAMDIALOGS_H
#define VANTREL_VIDEOSTREAMDIALOGS_H

#include <functional>
#include <string>

class Context;
class EditBoxDialog;
class IniEditorGUIElement;
class VideoStreamManager;

// What a pilot asks of the stream registry on screen: the chooser of a stream by id or name, and
// the form of a stream's mounting angles, of which one is open at a time. Main thread only.
class VideoStreamDialogs {
 public:
  // The chosen text, or the current one unchanged on Cancel.
  using ChoiceFunction = std::function<void(const std::string& text)>;

  VideoStreamDialogs(Context* context, VideoStreamManager* streams);
  // An open settings form leaves the screen.
  ~VideoStreamDialogs();
  VideoStreamDialogs(const VideoStreamDialogs&) = delete;
  VideoStreamDialogs& operator=(const VideoStreamDialogs&) = delete;

  VideoStreamManager* getStreams() const { return streams; }
  // The chooser, in the GUI tree until it is answered; it reports before it removes itself.
  EditBoxDialog* startUserConfig(const ChoiceFunction& onChoice, const std::string& current);
  // The form of the id's angles; the one already open when there is one. A confirmed form is saved
  // and the id's settings read again.
  IniEditorGUIElement* startEditSettings(const std::string& id);

  static const wchar_t* const settingsDescriptor;

 private:
  void confirmSettings(const std::string& id);

  Context* context;
  VideoStreamManager* streams;
  IniEditorGUIElement* openForm = nullptr;
};

#endif
