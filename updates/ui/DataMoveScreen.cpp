/*
 * Moves one kind of installed data to another storage location, driven by GUI events. Pressing
 * Move fixes the kind, source and target in members and opens a question; its "Yes" tries a
 * rename, and if that fails a second question leads to copying. The members carry the choice from
 * step to step, so the steps have to run in the order startMove(), move(), copy(). The storage
 * path changes only after the rename succeeded or the copy was verified and its old files were
 * listed for removal.
 */
#include "DataMoveScreen.h"

#include "CMBox.h"
#include "Context.h"
#include "diagnostics.h"
#include "fileTree.h"
#include "humanReadableSpace.h"
#include "packageLists.h"
#include "stringUtils.h"
#include "updateBoxes.h"
#include "utf8.h"

#include <IGUICheckBox.h>
#include <IGUIComboBox.h>
#include <IGUIStaticText.h>
#include <IrrlichtDevice.h>

namespace {

// At most this many names of files that did not arrive are listed in the box.
constexpr size_t kMissingFilesShown = 8;

// The divisor 1000 gives decimal units, for the free and the total space alike.
std::wstring spaceTextOf(const MountPoint& location) {
  return getHumanReadableSpace<wchar_t>(static_cast<double>(location.free), 1000) + L" free of " +
         getHumanReadableSpace<wchar_t>(static_cast<double>(location.total), 1000);
}

// The enum's value is the index into locationNames and spaceTexts, so their size and order must
// follow MovedData.
int movedDataIndex(MovedData kind) { return static_cast<int>(kind); }

// A box missing from the layout counts as unchecked. The cast is unchecked, so the element has to
// be a checkbox.
bool isChecked(irr::gui::IGUIElement* element) {
  return element && static_cast<irr::gui::IGUICheckBox*>(element)->isChecked();
}

// With 10 missing files it lists 8 names and then "and 2 more.", which keeps the box to a readable
// height.
std::wstring missingFilesText(const std::vector<std::string>& missing) {
  std::wstring text = L"Error while copying files.\nThese files did not arrive:\n";
  for (size_t i = 0; i < missing.size() && i < kMissingFilesShown; ++i) text += convertUtf8ToWString(missing[i]) + L"\n";
  if (missing.size() > kMissingFilesShown)
    text += L"and " + std::to_wstring(missing.size() - kMissingFilesShown) + L" more.\n";
  return text + L"The data stays where it was.";
}

}  // namespace

DataMoveScreen::DataMoveScreen(Context* context, DataMoveServices services)
    : context(context), services(std::move(services)), layout(context, context->getPath("media/GUI/moveUpdates.gui")) {
  auto* choice = static_cast<irr::gui::IGUIComboBox*>(layout.get("cLocList"));
  // Read from the member, because the parameter of the same name has been moved from. The list is
  // fetched once, and its free and total figures serve all later texts and the space check.
  storageLocations = this->services.locations ? this->services.locations() : std::vector<MountPoint>();
  if (!choice) return;
  // Entries are added in list order, so the combo box's selected index is also the index into
  // storageLocations.
  for (const MountPoint& location : storageLocations) choice->addItem(convertUtf8ToWString(location.displayName).c_str());
}

MovedData DataMoveScreen::chosenKind() const {
  return chosenMovedData(isChecked(layout.get("TerrainC")), isChecked(layout.get("ImageC")));
}

void DataMoveScreen::refreshLocations() {
  const MovedData kinds[] = {MovedData::TERRAIN, MovedData::IMAGES, MovedData::CHART_DATA};
  for (const MovedData kind : kinds) {
    const std::string folder = context->getPath(movedDataFolder(kind));
    // Cleared first, so a kind that no location holds shows blank texts instead of those of an
    // earlier call.
    locationNames[movedDataIndex(kind)].clear();
    spaceTexts[movedDataIndex(kind)].clear();
    // The last location holding the folder wins.
    for (const MountPoint& location : storageLocations) {
      if (!isStringPrefixEqual(folder, location.path)) continue;
      locationNames[movedDataIndex(kind)] = convertUtf8ToWString(location.displayName);
      spaceTexts[movedDataIndex(kind)] = spaceTextOf(location);
    }
  }
  showChosenLocation();
}

void DataMoveScreen::showChosenLocation() {
  const int kind = movedDataIndex(chosenKind());
  if (irr::gui::IGUIElement* name = layout.get("LocationText")) name->setText(locationNames[kind].c_str());
  if (irr::gui::IGUIElement* space = layout.get("FreeText")) space->setText(spaceTexts[kind].c_str());
}

void DataMoveScreen::updateSpace() {
  auto* choice = static_cast<irr::gui::IGUIComboBox*>(layout.get("cLocList"));
  irr::gui::IGUIElement* text = layout.get("newFreeText");
  if (!choice || !text) return;
  const irr::s32 selected = choice->getSelected();
  // The combo box gives -1 when nothing is selected; the text is then emptied.
  const bool valid = selected >= 0 && static_cast<size_t>(selected) < storageLocations.size();
  text->setText(valid ? spaceTextOf(storageLocations[static_cast<size_t>(selected)]).c_str() : L"");
}

// Answers to the two questions come first, as they belong to boxes outside the layout. A negative
// answer means that the event is not from that box, and 1 means "Yes".
bool DataMoveScreen::processEvent(const irr::SEvent& event) {
  if (event.EventType != irr::EET_GUI_EVENT) return false;
  if (updateBoxAnswer(event, moveBox) >= 0) {
    const bool yes = updateBoxAnswer(event, moveBox) == 1;
    // Forgotten before move() runs, because that may open the next box.
    moveBox = nullptr;
    if (yes) move();
    return true;
  }
  if (updateBoxAnswer(event, copyBox) >= 0) {
    const bool yes = updateBoxAnswer(event, copyBox) == 1;
    copyBox = nullptr;
    if (yes) copy();
    return true;
  }
  const irr::SEvent::SGUIEvent& gui = event.GUIEvent;
  if (gui.EventType == irr::gui::EGET_CHECKBOX_CHANGED) {
    showChosenLocation();
    // The event is reported as not handled although the texts changed, so the caller goes on with
    // it.
    return false;
  }
  if (gui.EventType == irr::gui::EGET_COMBO_BOX_CHANGED && gui.Caller == layout.get("cLocList")) {
    updateSpace();
    return true;
  }
  // Buttons count only while the screen is shown; the box answers above do not depend on that.
  if (gui.EventType != irr::gui::EGET_BUTTON_CLICKED || !layout.isVisible()) return false;
  if (gui.Caller == layout.get("Close")) {
    layout.show(false);
    return true;
  }
  if (gui.Caller == layout.get("Move")) {
    startMove();
    return true;
  }
  return false;
}

// Copies the choice into members, so that changing a checkbox or the list while the question is
// open does not redirect the move.
void DataMoveScreen::startMove() {
  auto* choice = static_cast<irr::gui::IGUIComboBox*>(layout.get("cLocList"));
  const irr::s32 selected = choice ? choice->getSelected() : -1;
  if (selected < 0 || static_cast<size_t>(selected) >= storageLocations.size()) return;
  movingKind = chosenKind();
  moveSource = context->getPath(movedDataFolder(movingKind));
  selectedStorage = storageLocations[static_cast<size_t>(selected)];
  moveTarget = selectedStorage.path;
  diag("source: %s, target: %s\n", moveSource.c_str(), moveTarget.c_str());
  // Data already below the chosen location's path is refused before anything is asked.
  if (isStringPrefixEqual(moveSource, moveTarget)) return tell(L"Error: Files are already located at the given position.", false);
  moveBox = openUpdateBox(context->getIrrlichtDevice(),
                          std::wstring(L"Do you really want to move ") + movedDataWord(movingKind) + L" data to:\n" +
                              convertUtf8ToWString(selectedStorage.displayName) + L"\n",
                          0.5f, 0.5f, L"Yes", L"No");
  openBox = moveBox;
}

void DataMoveScreen::move() {
  // Turns the location's path into its storage folder, in place. A second call would start from
  // the converted path, so startMove() has to set it again before each move.
  moveTarget = storageFolderOf(moveTarget);
  moveDestination = moveTarget + movedDataFolder(movingKind);
  if (!makePath(moveTarget))
    return tell(L"Error while creating directories.\nPlease check your write permissions.");
  std::string from = moveSource, to = moveDestination;
  // rename() takes a folder without its closing '/'.
  if (!from.empty() && from.back() == '/') from.pop_back();
  if (!to.empty() && to.back() == '/') to.pop_back();
  // A rename moves the folder at once without copying, so it is tried first. Any error leads on to
  // the copy, and the storage path is set only on 0.
  if (services.rename(from, to) == 0) {
    services.setStoragePath(movingKind, moveTarget);
    return tell(L"Files successfully moved.");
  }
  uint64_t bytes = 0;
  // Gives the number of files and adds up their bytes; both are needed with the block size, since
  // files take up whole blocks on disk.
  const uint64_t files = countFileSize(context->getIrrlichtDevice()->getFileSystem(), moveSource, bytes);
  const uint64_t required = requiredMoveSpace(files, bytes, getFileSystemBlockSize(moveSource));
  // A location with exactly the required space free is refused too.
  if (required >= selectedStorage.free) return tell(L"Error: Not enough space available.");
  const auto space = [](uint64_t value) { return getHumanReadableSpace<wchar_t>(static_cast<double>(value), 1000); };
  copyBox = openUpdateBox(context->getIrrlichtDevice(),
                          L"Moving accross filesystems may take a long time.\nDo you whish to continue?\nSpace "
                          L"required: " +
                              space(required) + L"\nSpace available: " + space(selectedStorage.free) + L" of " +
                              space(selectedStorage.total),
                          0.5f, 0.5f, L"Yes", L"No");
  openBox = copyBox;
}

// Runs the copy within this call and hands the copied pairs on; services.copy has no default and
// must be set.
void DataMoveScreen::copy() {
  diag("copy files from: %s to %s\n", moveSource.c_str(), moveDestination.c_str());
  finishCopy(services.copy(moveSource, moveDestination));
}

// A copy counts only when every file of the source arrived whole.
void DataMoveScreen::finishCopy(const std::vector<std::pair<std::string, std::string>>& copied) {
  // The folders are compared afresh instead of relying on the list the copy returned.
  const std::vector<std::string> missing = filesNotCopied(moveSource, moveDestination);
  if (!missing.empty()) return tell(missingFilesText(missing));
  // Nothing missing and nothing copied, as with an empty source, is still an error and leaves the
  // path alone.
  if (copied.empty()) return tell(L"Error while copying files.\n");
  std::vector<std::string> oldFiles;
  // The first of each pair is the source file; only files that were copied go on the removal list.
  for (const auto& file : copied) oldFiles.push_back(file.first);
  // The list is written before the path changes, so a failure here leaves the program using the
  // old, complete data.
  if (!appendToRemovalList(services.removalListPath, oldFiles)) {
    return tell(L"Error: The list of old files to delete cannot be written.\nThe data stays where it was.");
  }
  services.setStoragePath(movingKind, moveTarget);
  tell(L"Files successfully copied.\nOld files will be deleted on next start.");
}

// Kept in openBox only, so an "OK" is not mistaken for the answer to one of the two questions.
void DataMoveScreen::tell(const std::wstring& text, bool covering) {
  openBox = openUpdateBox(context->getIrrlichtDevice(), text, 0.75f, 0.75f, L"OK", nullptr, covering);
}
