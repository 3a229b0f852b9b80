// Start-up time and memory of the program, side by side with reference windows, on
// the X display in DISPLAY (scripts/bench.sh gives it a private Xvfb).
//
// Start-up: from fork to the first damage of the screen inside the program's mapped
// top-level window, i.e. mapped and painted. Memory: resident set once the process
// has used no CPU for half a second. Idle: CPU ticks used over the next two seconds.
// The programs run in turn so that drift on the machine hits all alike.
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
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TSample {
    double StartMs;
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
        XSelectInput(Dpy, Root, SubstructureNotifyMask);
        // Damage on the root window reports drawing in every window on the screen.
        RootDamage = XDamageCreate(Dpy, Root, XDamageReportRawRectangles);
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
        Window mapped = 0;
        XRectangle place{};
        double painted = -1;
        const Clock::time_point deadline = start + std::chrono::seconds(30);
        while (painted < 0 && Clock::now() < deadline) {
            if (!XPending(Dpy)) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            XEvent event;
            XNextEvent(Dpy, &event);
            if (event.type == MapNotify && event.xmap.event == Root && !mapped) {
                // The program's window, not the small helper windows some runtimes (Wine)
                // map before it.
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(Dpy, event.xmap.window, &attributes) && attributes.width >= 100 &&
                    attributes.height >= 100) {
                    mapped = event.xmap.window;
                    place = {short(attributes.x), short(attributes.y), ushort(attributes.width),
                             ushort(attributes.height)};
                }
            } else if (event.type == DamageEvent + XDamageNotify && mapped) {
                const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
                const XRectangle& a = damage.area;
                const bool inside = a.x < place.x + place.width && place.x < a.x + a.width &&
                                    a.y < place.y + place.height && place.y < a.y + a.height;
                if (inside)
                    painted = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        }
        TSample sample{painted, -1, -1};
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
        XDamageSubtract(Dpy, RootDamage, None, None);
        XSync(Dpy, False);
    }

    Display* Dpy;
    Window Root;
    ::Damage RootDamage;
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
    std::vector<std::vector<double>> start(n), rss(n);
    std::vector<long> idle(n, 0);
    for (const std::string& program : programs) // warm the file cache for all alike
        bench.Measure(program.c_str());
    for (int run = 0; run < runs; ++run)
        for (std::size_t which = 0; which < n; ++which) {
            const TSample s = bench.Measure(programs[which].c_str());
            if (s.StartMs < 0) {
                std::fprintf(stderr, "%s: no window painted\n", programs[which].c_str());
                return 1;
            }
            start[which].push_back(s.StartMs);
            rss[which].push_back(double(s.RssKiB));
            idle[which] += s.IdleTicks;
        }
    std::printf("%d runs each, alternating; medians:\n", runs);
    for (std::size_t which = 0; which < n; ++which) {
        const std::string name = programs[which].substr(programs[which].rfind('/') + 1);
        std::printf("  %-22s start-up %6.1f ms  memory %6.0f KiB  CPU ticks while idle %ld", name.c_str(),
                    Median(start[which]), Median(rss[which]), idle[which]);
        if (which > 0)
            std::printf("  program / this: start-up %.3f, memory %.3f", Median(start[0]) / Median(start[which]),
                        Median(rss[0]) / Median(rss[which]));
        std::printf("\n");
    }
    return 0;
}
