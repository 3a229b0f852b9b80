// Start-up time and memory of the program, side by side with reference windows, on
// the X display in DISPLAY (scripts/bench.sh gives it a private Xvfb, with and without
// a window manager).
//
// Start-up, twice: from fork to the program's window shown (its top-level window, or
// the frame a window manager put around it, mapped on the screen), and to its content
// first painted (the first drawing into the program's own window). Without a window
// manager the two come together; with one, the frame may show before the content.
// Memory: resident set once the process has used no CPU for half a second. Idle: CPU
// ticks used over the next two seconds. The programs run in turn so that drift on the
// machine hits all alike.
//
// Usage: startup_bench RUNS PROGRAM REFERENCE... (ratios are of PROGRAM to each)
#include "resident_memory.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TSample {
    double ShownMs;
    double PaintedMs;
    long RssKiB;
    long IdleTicks;
};

long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command name, which is in brackets and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

class TBench {
public:
    TBench() : Dpy(XOpenDisplay(nullptr)) {
        // A helper window may be gone by the time its attributes are asked for.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (!Dpy) {
            std::fprintf(stderr, "no X display\n");
            std::exit(2);
        }
        int error = 0;
        if (!XDamageQueryExtension(Dpy, &DamageEvent, &error)) {
            std::fprintf(stderr, "the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        Root = DefaultRootWindow(Dpy);
        // Windows created, mapped and reparented (framed) on the screen.
        XSelectInput(Dpy, Root, SubstructureNotifyMask);
        XSync(Dpy, False);
    }
    ~TBench() { XCloseDisplay(Dpy); }

    TSample Measure(const char* program) {
        Drain();
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto now = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
        // Every large window created on the screen is watched for drawing, since which of
        // them is the program's (and not a window manager's frame, or a runtime's helper)
        // is known only once one is framed or mapped.
        std::map<Window, ::Damage> watched;
        std::map<Window, double> firstDrawn;
        Window content = 0;
        double shown = -1;
        double painted = -1;
        const Clock::time_point deadline = start + std::chrono::seconds(30);
        while ((shown < 0 || painted < 0) && Clock::now() < deadline) {
            if (!XPending(Dpy)) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            XEvent event;
            XNextEvent(Dpy, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == Root && event.xcreatewindow.width >= 100 &&
                event.xcreatewindow.height >= 100 && !event.xcreatewindow.override_redirect) {
                const Window window = event.xcreatewindow.window;
                watched[window] = XDamageCreate(Dpy, window, XDamageReportRawRectangles);
            } else if (event.type == ReparentNotify && event.xreparent.event == Root && !content &&
                       watched.count(event.xreparent.window)) {
                content = event.xreparent.window; // framed by a window manager
            } else if (event.type == MapNotify && event.xmap.event == Root && shown < 0 &&
                       (content || watched.count(event.xmap.window))) {
                shown = now(); // the frame around the program's window, or the window itself
                if (!content)
                    content = event.xmap.window; // no window manager: shown as it is
            } else if (event.type == DamageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
                firstDrawn.emplace(damage.drawable, now());
                XDamageSubtract(Dpy, damage.damage, None, None);
            }
            if (content && painted < 0 && firstDrawn.count(content))
                painted = firstDrawn[content];
        }
        for (const auto& [window, damage] : watched)
            XDamageDestroy(Dpy, damage);
        TSample sample{shown, painted, -1, -1};
        if (painted >= 0) {
            // Idle: no CPU tick for half a second (at most ten seconds of waiting).
            long last = CpuTicks(pid);
            auto quietSince = Clock::now();
            const auto giveUp = Clock::now() + std::chrono::seconds(10);
            while (Clock::now() - quietSince < std::chrono::milliseconds(500) && Clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                const long now = CpuTicks(pid);
                if (now != last) {
                    last = now;
                    quietSince = Clock::now();
                }
            }
            sample.RssKiB = ResidentKiB(pid);
            std::this_thread::sleep_for(std::chrono::seconds(2));
            sample.IdleTicks = CpuTicks(pid) - last;
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return sample;
    }

private:
    void Drain() {
        XSync(Dpy, False);
        while (XPending(Dpy)) {
            XEvent event;
            XNextEvent(Dpy, &event);
        }
        XSync(Dpy, False);
    }

    Display* Dpy;
    Window Root;
    int DamageEvent = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM REFERENCE...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> programs(argv + 2, argv + argc);
    unsetenv("QT_QPA_PLATFORM");
    TBench bench;
    const std::size_t n = programs.size();
    std::vector<std::vector<double>> shown(n), painted(n), rss(n);
    std::vector<long> idle(n, 0);
    for (const std::string& program : programs) // warm the file cache for all alike
        bench.Measure(program.c_str());
    for (int run = 0; run < runs; ++run)
        for (std::size_t which = 0; which < n; ++which) {
            const TSample s = bench.Measure(programs[which].c_str());
            if (s.ShownMs < 0 || s.PaintedMs < 0) {
                std::fprintf(stderr, "%s: no window shown and painted\n", programs[which].c_str());
                return 1;
            }
            shown[which].push_back(s.ShownMs);
            painted[which].push_back(s.PaintedMs);
            rss[which].push_back(double(s.RssKiB));
            idle[which] += s.IdleTicks;
        }
    std::printf("%d runs each, alternating; medians:\n", runs);
    for (std::size_t which = 0; which < n; ++which) {
        const std::string name = programs[which].substr(programs[which].rfind('/') + 1);
        std::printf("  %-20s shown %6.1f ms  painted %6.1f ms  memory %6.0f KiB  CPU ticks while idle %ld",
                    name.c_str(), Median(shown[which]), Median(painted[which]), Median(rss[which]), idle[which]);
        if (which > 0)
            std::printf("  program / this: shown %.3f, painted %.3f, memory %.3f",
                        Median(shown[0]) / Median(shown[which]), Median(painted[0]) / Median(painted[which]),
                        Median(rss[0]) / Median(rss[which]));
        std::printf("\n");
    }
    return 0;
}
