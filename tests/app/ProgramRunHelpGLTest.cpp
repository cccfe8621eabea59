// The program test of the help list, the manual and the aircraft set-up with its help page.
#include "ProgramRunHarness.h"

#include <optional>

namespace {

using namespace programrun;

// A part of the page's map (its right half) that the set-up and help lists and the aircraft set-up
// leave free, the manual covers.
const core::rect<s32> mapBesideMenuLists(960, 400, 1190, 640);

// The fixture of the cases of this area.
class ProgramRunHelp : public ProgramRun {};

// The middle of a manual page's first link: the lowest button in the screen's left third (the page
// bar's buttons stand above it). Its rows are those with a run of the buttons' grey at least 60
// pixels long; the link's rows lie closer together than a line of text. None without such a row
// below the page bar.
std::optional<core::vector2d<s32>> firstLinkOfManualPage(video::IImage* image) {
  const auto buttonGrey = [](video::SColor c) {
    return c.getRed() == c.getGreen() && c.getGreen() == c.getBlue() && c.getRed() >= 93 && c.getRed() <= 100;
  };
  const s32 height = static_cast<s32>(image->getDimension().Height);
  const s32 width = static_cast<s32>(image->getDimension().Width) / 3;
  s32 bottom = -1, top = -1, middleX = 0;
  for (s32 y = height - 1; y >= 0; --y) {
    s32 run = 0, longest = 0, longestEnd = 0;
    for (s32 x = 0; x < width; ++x) {
      run = buttonGrey(image->getPixel(static_cast<u32>(x), static_cast<u32>(y))) ? run + 1 : 0;
      if (run > longest) {
        longest = run;
        longestEnd = x;
      }
    }
    if (longest < 60) {
      if (bottom >= 0 && top - y > 20) break;
      continue;
    }
    if (bottom < 0) {
      bottom = y;
      middleX = longestEnd - longest / 2;
    }
    top = y;
  }
  // Buttons in the window's top eighth are the page bar's: the page has not been laid out yet.
  if (bottom < 0 || top < height / 8) return std::nullopt;
  return core::vector2d<s32>(middleX, (top + bottom) / 2);
}

// The aircraft set-up as a pilot reaches it: the menu window's gear button, then "Aircraft Setup"
// in the set-up list. The set-up stands in the middle of the screen with the current profile; its
// Help shows the aircraft page of the manual over the whole screen, whose links open their pages at
// a plain click and whose Ok goes back to the set-up, and Cancel closes the set-up over the page as
// it was.
TEST_F(ProgramRunHelp, TheAircraftSetupOpensFromTheSetUpListWithItsHelpPage) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  MakeRun run(shared->installation, "aircraft-setup", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  // The page as it stays, its map's terrain image drawn: else the map changes colour meanwhile.
  video::IImage* page = startOnSilentPage(run, handle, true);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  ASSERT_TRUE(opensMenuListEntry(run, handle, page, 0, 0, 9, 1, "program-setup-list.png"))
      << "see program-menu-window.png and program-setup-list.png";
  // Four button widths wide and seven button heights high with margins, in the middle; its last row
  // holds Cancel, Help and OK.
  const ScreenSizes sizes = ScreenSizes::of(menuTestWidth, menuTestHeight);
  const s32 bw = sizes.buttonWidth;
  const s32 bh = sizes.buttonHeight;
  const s32 m = 4 * bw / 28;
  const s32 top = menuTestHeight / 2 - (7 * bh + 2 * m) / 2;
  const core::rect<s32> setup(menuTestWidth / 2 - 2 * bw, top, menuTestWidth / 2 + 2 * bw, top + 7 * bh + 2 * m);
  const s32 lastRow = top + m + 6 * bh + bh / 2;
  EXPECT_TRUE(changesFrom(run, handle, page, setup, "program-aircraft-setup.png", 0.5))
      << "see program-aircraft-setup.png";
  // The manual's grey window covers the whole screen, the map beside the set-up too. With slow
  // frames a tap on Help as soon as the set-up shows can be dropped: Help is tapped again while the
  // manual has not come after many frames.
  const auto noManual = [&] {
    video::IImage* now = run.window.grab(handle, null->getVideoDriver());
    const bool covered = now && changedPixels(page, now, mapBesideMenuLists) > mapBesideMenuLists.getArea() / 3;
    if (now) now->drop();
    return !covered;
  };
  EXPECT_TRUE(run.clickAway(handle, {menuTestWidth / 2, lastRow}, noManual, programDeadline, 10))
      << "Help shows the manual";
  EXPECT_TRUE(changesFrom(run, handle, page, mapBesideMenuLists, "program-aircraft-help.png"))
      << "see program-aircraft-help.png";
  // A plain click on the page's first link, Contents (below its text, at the left, where the text's
  // lines put it), opens the contents with no more input: their picture of the help window shows in
  // the middle.
  video::IImage* help = nullptr;
  std::optional<core::vector2d<s32>> contents;
  const bool linkShown = ProgramWindow::waitFor(
      [&] {
        if (help) help->drop();
        help = run.window.grab(handle, null->getVideoDriver());
        contents = help ? firstLinkOfManualPage(help) : std::nullopt;
        return contents.has_value();
      },
      programDeadline);
  ASSERT_TRUE(help);
  ASSERT_TRUE(linkShown) << "no link on the page; see program-aircraft-help.png";
  run.window.click(handle, contents->X, contents->Y);
  EXPECT_TRUE(changesFrom(run, handle, help, {400, 300, 880, 600}, "program-aircraft-help-contents.png", 0.5))
      << "see program-aircraft-help-contents.png";
  help->drop();
  const core::rect<s32> barsLeftHalf(0, menuBarTop(), menuTestWidth / 2, menuTestHeight);
  // The manual's Ok stands below the middle of its page.
  run.window.click(handle, menuTestWidth / 2, menuTestHeight - 10 - bh / 2);
  EXPECT_TRUE(returnsTo(run, handle, page, barsLeftHalf, "program-aircraft-setup-again.png"))
      << "see program-aircraft-setup-again.png";
  EXPECT_TRUE(changesFrom(run, handle, page, setup, "program-aircraft-setup-again.png", 0.5))
      << "see program-aircraft-setup-again.png";
  // Cancel closes it: its red button is gone.
  const s32 cancelX = setup.UpperLeftCorner.X + 6 * bw / 7;
  const core::rect<s32> cancelsMiddle(cancelX - bw / 4, lastRow - bh / 4, cancelX + bw / 4, lastRow + bh / 4);
  const auto cancellationRed = [](video::SColor c) { return c.getRed() > 160 && c.getGreen() < 110 && c.getBlue() < 130; };
  run.window.click(handle, cancelX, lastRow);
  EXPECT_TRUE(keepsUntil(run, handle, "program-aircraft-setup-closed.png", [&](video::IImage* image) {
    return pixelsWhere(image, cancelsMiddle, cancellationRed).empty();
  })) << "see program-aircraft-setup-closed.png";
  page->drop();
  run.closeCleanly(handle);
}

// The manual as a pilot opens it: the menu window's help button, then "Manual (offline)" in the
// help list. Its contents page fills the screen.
TEST_F(ProgramRunHelp, TheManualOpensFromTheHelpList) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  MakeRun run(shared->installation, "manual", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  // The page as it stays, its map's terrain image drawn: else the map changes colour meanwhile.
  video::IImage* page = startOnSilentPage(run, handle, true);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  ASSERT_TRUE(opensMenuListEntry(run, handle, page, 1, 3, 6, 0, "program-help-list.png"))
      << "see program-menu-window.png and program-help-list.png";
  // The manual's grey window covers the whole screen, the map beside the list too.
  EXPECT_TRUE(changesFrom(run, handle, page, mapBesideMenuLists, "program-help-contents.png"))
      << "see program-help-contents.png";
  page->drop();
  run.closeCleanly(handle);
}

// Where no web browser opens, the help list's "Frequently asked questions" says so: the opener, a
// stand-in xdg-open first on the search path that records what it is given and ends with the
// status of an xdg-open that finds no browser, gets the page's address as its one argument, and a
// box in the middle of the screen tells the pilot that no browser could be opened, with the address.
TEST_F(ProgramRunHelp, AHelpPageNoBrowserOpensIsToldWithItsAddress) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  TempDir bin;
  const std::string given = bin.file("given.txt");
  const std::string opener = bin.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + given + "'\nexit 3\n");
  fs::permissions(opener, fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  MakeRun run(shared->installation, "no-browser", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)},
              {"PATH=" + bin.path() + ":" + (path ? path : "/usr/bin:/bin")});
  Window handle = 0;
  // The page as it stays: its map's terrain image drawn (else the map changes colour under the box).
  video::IImage* page = startOnSilentPage(run, handle, true);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  ASSERT_TRUE(opensMenuListEntry(run, handle, page, 1, 3, 6, 2, "program-help-no-browser-list.png"))
      << "see program-help-no-browser-list.png";
  const std::string faq = "https://www.vantrel.example/faq";
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return TempDir::read(given) == "1\n" + faq + "\n"; }, programDeadline))
      << "the opener got: " << TempDir::read(given);
  // The list goes; the box stands in the middle, below where the list's title was. The title's left
  // half lies over the 3D view's sky, which nothing changes meanwhile.
  const core::rect<s32> listTitle(330, 150, 630, 215);
  const core::rect<s32> noticeBox(440, 280, 840, 440);
  EXPECT_TRUE(keepsUntil(run, handle, "program-help-no-browser.png", [&](video::IImage* now) {
    return changedPixels(page, now, listTitle) < listTitle.getArea() / 50 &&
           changedPixels(page, now, noticeBox) > noticeBox.getArea() / 2;
  })) << "see program-help-no-browser.png";
  EXPECT_NE(TempDir::read(shared->logs + "log.txt").find("gotoURL: xdg-open ended with exit code 3: " + faq),
            std::string::npos);
  page->drop();
  run.closeCleanly(handle);
}

}  // namespace
