#ifndef VANTREL_TEST_PROGRAMWINDOW_H
#define VANTREL_TEST_PROGRAMWINDOW_H

// Runs the real program as a child process on the test's X display and drives its window from
// outside, as a user would: finds it by its caption, reads its pixels, clicks and closes it.

// Google Test first: X11 defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <IVideoDriver.h>
#include <irrlicht.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

// Gives the window the input focus, as a window manager does when it is shown: without one (as
// under Xvfb) no window ever has the focus, and the engine counts only a focused window as active.
inline void focusWindow(Display* display, Window window) {
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a window not yet viewable is no error here
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
}

class ProgramWindow {
 public:
  ProgramWindow() = default;
  // The connection ends before the program: an X server of the program's own ends with it.
  ~ProgramWindow() {
    disconnect();
    stop();
  }
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  // Opens the connection to the named display (DISPLAY's when empty); true when it is open.
  bool connect(const std::string& name = "") {
    if (!display) display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    return display != nullptr;
  }

  // How the program is started: args[0] is the file run; the environment gets the entries added
  // and loses the names unset; empty files and folder keep the test's own.
  struct Launch {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    std::vector<std::string> unset;
    std::string workingDirectory;
    std::string outputFile;
    std::string errorFile;
  };

  // Starts the program in a process group of its own (so whatever it starts ends with it).
  bool start(const Launch& launch) {
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      setpgid(0, 0);
      redirect(launch.outputFile, 1);
      redirect(launch.errorFile, 2);
      if (!launch.workingDirectory.empty() && chdir(launch.workingDirectory.c_str()) != 0) _exit(127);
      for (const std::string& name : launch.unset) unsetenv(name.c_str());
      for (const std::string& entry : launch.environment) putenv(const_cast<char*>(entry.c_str()));
      std::vector<char*> argv;
      for (const std::string& arg : launch.args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    group = pid;
    return true;
  }

  // Polls until the condition holds (true) or the time is up (false); every 50 ms.
  static bool waitFor(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
  }

  // The top-level window whose caption begins with the prefix, other than `except`; 0 when none.
  Window findWindow(const std::string& captionPrefix, Window except = 0) {
    Window root = DefaultRootWindow(display);
    Window parent;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) && name) {
        if (children[i] != except && std::string(name).rfind(captionPrefix, 0) == 0) found = children[i];
        XFree(name);
      }
    }
    if (children) XFree(children);
    return found;
  }

  // The window that has the input focus: None, PointerRoot (keys go to the window under the
  // pointer) or a window.
  Window focus() {
    Window holder = 0;
    int revert = 0;
    XGetInputFocus(display, &holder, &revert);
    return holder;
  }

  // The screen as a window: its pictures show what the user sees, windows over windows.
  Window screen() { return DefaultRootWindow(display); }

  // The pointer moved to the point of the screen, as the mouse moves it.
  void movePointerTo(int x, int y) {
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XSync(display, False);
  }

  irr::core::dimension2du size(Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return irr::core::dimension2du(0, 0);
    return irr::core::dimension2du(static_cast<irr::u32>(attributes.width), static_cast<irr::u32>(attributes.height));
  }

  // Whether the window's size hints hold it at one size: a window manager would not let it be resized.
  bool hasFixedSize(Window window) {
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    const bool known = hints && XGetWMNormalHints(display, window, hints, &supplied) != 0;
    const bool fixed = known && (hints->flags & PMinSize) && (hints->flags & PMaxSize) &&
                       hints->min_width == hints->max_width && hints->min_height == hints->max_height;
    if (hints) XFree(hints);
    return fixed;
  }

  std::string caption(Window window) {
    char* name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) && name) {
      text = name;
      XFree(name);
    }
    return text;
  }

  // The window's pixels as an engine image of the given driver (the caller drops it).
  irr::video::IImage* grab(Window window, irr::video::IVideoDriver* driver) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return nullptr;
    irr::video::IImage* copy = driver->createImage(
        irr::video::ECF_R8G8B8, irr::core::dimension2du(static_cast<irr::u32>(attributes.width),
                                                        static_cast<irr::u32>(attributes.height)));
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        copy->setPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y),
                       irr::video::SColor(255, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff));
      }
    }
    XDestroyImage(image);
    return copy;
  }

  // One pixel of the window; opaque black when it cannot be read.
  irr::video::SColor pixel(Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return irr::video::SColor(255, 0, 0, 0);
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return irr::video::SColor(255, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
  }

  void click(Window window, int x, int y) {
    for (int type : {ButtonPress, ButtonRelease}) {
      button(window, x, y, type);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // The left button pressed at one point, moved in steps to the other and held there until `moved`
  // holds (the program has drawn what the motion moved, so it took the motion however slow its
  // frames), then held still a moment more (so that the map takes no fling) and released, as a
  // finger drags; true when the motion showed within the seconds.
  bool drag(Window window, int x0, int y0, int x1, int y1, const std::function<bool()>& moved, double seconds) {
    button(window, x0, y0, ButtonPress);
    constexpr int steps = 10;
    for (int step = 1; step <= steps; ++step) {
      send<XMotionEvent>(window, &XEvent::xmotion, MotionNotify, PointerMotionMask | ButtonMotionMask, [&](XMotionEvent& motion) {
        motion.x = x0 + (x1 - x0) * step / steps;
        motion.y = y0 + (y1 - y0) * step / steps;
        motion.state = Button1Mask;
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    const bool shown = waitFor(moved, seconds);
    // Still for longer than the map's fling lasts, from a frame after the one that took the motion.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    button(window, x1, y1, ButtonRelease);
    return shown;
  }

  // The window made the size, as a desktop does when its screen turns (xdotool windowsize); without
  // a window manager the X server applies it at once.
  void resize(Window window, unsigned width, unsigned height) {
    XResizeWindow(display, window, width, height);
    XFlush(display);
  }

  // The left button pressed at the point and held still until `shows` holds, as a finger stays on
  // the screen until what its long press opens has come (however slow the frames); true when it
  // came within the seconds.
  bool pressUntil(Window window, int x, int y, const std::function<bool()>& shows, double seconds) {
    button(window, x, y, ButtonPress);
    const bool shown = waitFor(shows, seconds);
    button(window, x, y, ButtonRelease);
    return shown;
  }

  // The pointer moved to the point with no button held, and left to rest there.
  void move(Window window, int x, int y) {
    send<XMotionEvent>(window, &XEvent::xmotion, MotionNotify, PointerMotionMask, [&](XMotionEvent& motion) {
      motion.x = x;
      motion.y = y;
      motion.state = 0;
    });
  }

  // One step of the mouse wheel at the point: down the page (towards the user) or up.
  void wheel(Window window, int x, int y, bool down) {
    for (int type : {ButtonPress, ButtonRelease}) {
      button(window, x, y, type, down ? Button5 : Button4);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // A press and release of the key, sent to the window as the keyboard would.
  void pressKey(Window window, KeySym key) {
    for (int type : {KeyPress, KeyRelease}) {
      sendKey(window, key, type);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // A press of the key that is to end the program. The X server may end with the program, even
  // before a goodbye to it is answered (which Xlib takes for a reason to end the test): the
  // connection is dropped without one and never touched again.
  void pressKeyAndDisconnect(Window window, KeySym key) {
    sendKey(window, key, KeyPress);
    // The server has passed the key on once it answers; a connection dropped before that lost it.
    XSync(display, False);
    ::close(ConnectionNumber(display));
    display = nullptr;
  }

  void disconnect() {
    if (display) XCloseDisplay(display);
    display = nullptr;
  }

  // What the window manager's close button sends; the connection then ends, since the X server
  // may end with the program.
  void close(Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", True);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    disconnect();
  }

  // The process of the started group whose command name is the given one (as /proc/<pid>/stat
  // names it); -1 when there is none, as before the run script has started the program.
  pid_t findInGroup(const std::string& name) const {
    DIR* proc = opendir("/proc");
    if (!proc) return -1;
    pid_t found = -1;
    while (const dirent* entry = readdir(proc)) {
      const pid_t candidate = static_cast<pid_t>(std::atoi(entry->d_name));
      if (candidate <= 0) continue;
      std::string command;
      pid_t candidateGroup = -1;
      if (readStat(candidate, command, candidateGroup) && candidateGroup == group && command == name) {
        found = candidate;
        break;
      }
    }
    closedir(proc);
    return found;
  }

  // The processor time the process has used so far (every thread, ended ones too), in seconds,
  // to the nanosecond; a negative value when it cannot be read.
  static double cpuSeconds(pid_t process) {
    clockid_t clock;
    timespec used{};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &used) != 0) return -1.0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
  }

  // What each living thread of a process has done so far, by thread id: its name, processor time
  // and how often it went to sleep (each sleep ends in a wake-up), and whether it has work now (it
  // runs or waits for a processor, however long a busy machine keeps it waiting).
  struct ThreadActivity {
    std::string name;
    double cpuSeconds = 0.0;
    unsigned long long sleeps = 0;
    bool runnable = false;
  };
  static std::map<pid_t, ThreadActivity> threadActivity(pid_t process) {
    std::map<pid_t, ThreadActivity> threads;
    const std::string tasks = "/proc/" + std::to_string(process) + "/task/";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) return threads;
    while (const dirent* entry = readdir(folder)) {
      const pid_t thread = static_cast<pid_t>(std::atoi(entry->d_name));
      if (thread <= 0) continue;
      const std::string base = tasks + entry->d_name + "/";
      ThreadActivity activity;
      std::ifstream(base + "comm") >> activity.name;
      unsigned long long runNanoseconds = 0;
      if (!(std::ifstream(base + "schedstat") >> runNanoseconds)) continue;
      activity.cpuSeconds = static_cast<double>(runNanoseconds) * 1e-9;
      std::ifstream status(base + "status");
      for (std::string line; std::getline(status, line);) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) activity.sleeps = std::strtoull(line.c_str() + 24, nullptr, 10);
        if (line.rfind("State:", 0) == 0) {
          std::string state;
          std::istringstream(line.substr(6)) >> state;
          activity.runnable = state == "R";
        }
      }
      threads[thread] = activity;
    }
    closedir(folder);
    return threads;
  }

  // The exit code once the program has ended by itself within the time, -1 otherwise.
  int waitForExit(double seconds) {
    int status = 0;
    const bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds);
    if (!ended) return -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  // An event of the kind the member of XEvent holds, addressed to the window, completed by `fill`
  // and sent with the mask.
  template <typename Event>
  void send(Window window, Event XEvent::*kind, int type, long mask, const std::function<void(Event&)>& fill) {
    XEvent event;
    std::memset(&event, 0, sizeof(event));
    Event& filled = event.*kind;
    filled.type = type;
    filled.display = display;
    filled.window = window;
    filled.root = DefaultRootWindow(display);
    filled.same_screen = True;
    fill(filled);
    XSendEvent(display, window, True, mask, &event);
    XFlush(display);
  }

  void sendKey(Window window, KeySym key, int type) {
    send<XKeyEvent>(window, &XEvent::xkey, type, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                    [&](XKeyEvent& pressed) { pressed.keycode = XKeysymToKeycode(display, key); });
  }

  // One press or release of the button (the left one unless told) at the point. As the X server
  // does, the state is the one before the event: a release says the button was held, else the
  // engine takes the button for held after it (and the on-screen keyboard then takes every key
  // after the first for a finger slid onto it, taking the last character back).
  void button(Window window, int x, int y, int type, unsigned int which = Button1) {
    send<XButtonEvent>(window, &XEvent::xbutton, type, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
                       [&](XButtonEvent& pressed) {
                         pressed.x = x;
                         pressed.y = y;
                         pressed.button = which;
                         if (type == ButtonRelease) pressed.state = Button1Mask << (which - Button1);
                       });
  }

  // The command name and process group of /proc/<pid>/stat; false when it cannot be read.
  static bool readStat(pid_t process, std::string& command, pid_t& processGroup) {
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    std::string stat;
    if (!std::getline(file, stat)) return false;
    const size_t begin = stat.find('(');
    const size_t end = stat.rfind(')');
    if (begin == std::string::npos || end == std::string::npos || end < begin) return false;
    command = stat.substr(begin + 1, end - begin - 1);
    std::istringstream fields(stat.substr(end + 1));
    std::string state, parent;
    return static_cast<bool>(fields >> state >> parent >> processGroup);
  }

  static void redirect(const std::string& file, int target) {
    if (file.empty()) return;
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) dup2(fd, target);
  }

  // Ends whatever of the group still runs.
  void stop() {
    if (group > 0) kill(-group, SIGKILL);
    if (pid > 0) waitpid(pid, nullptr, 0);
    pid = -1;
    group = -1;
  }

  Display* display = nullptr;
  pid_t pid = -1;
  pid_t group = -1;
};

#endif
