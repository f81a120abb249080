// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// spiral-bench-launch SETTLE_MS PROGRAM [ARGS...]
// Starts PROGRAM on the X server of $DISPLAY and prints, on one line,
//   <ms until its first window is mapped> <CPU ms it used until then>
//   <resident KB> <proportional KB>
// The window counts as on screen when the first top-level, non-override-redirect
// window is mapped (with a window manager: its frame, mapped once the client is
// mapped inside it). The memory is read SETTLE_MS after that, when the first
// paint is long done; then the program is ended with SIGTERM.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The value in kB of the line "<key>: <n> kB" of a /proc file, or -1.
long procKilobytes(const std::string &path, const std::string &key)
{
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

// CPU time in ms that all threads of a process have used so far.
double cpuMilliseconds(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpu = 0;
        if (in >> onCpu)
            ns += onCpu;
    }
    return ns / 1e6;
}

// Waits for the first top-level window to be mapped; false after the timeout.
bool waitForMap(xcb_connection_t *x, std::chrono::milliseconds timeout)
{
    const auto giveUp = Clock::now() + timeout;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (Clock::now() < giveUp) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
            std::free(event);
            if (mapped)
                return true;
        }
        if (xcb_connection_has_error(x))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
        poll(&fd, 1, int(std::max<long long>(left.count(), 0)));
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: spiral-bench-launch SETTLE_MS PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fputs("spiral-bench-launch: cannot open the display\n", stderr);
        return 1;
    }
    // Map notifications of every child of the root window: the top-level windows.
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(x, xcb_change_window_attributes_checked(x, screen->root, XCB_CW_EVENT_MASK, &mask));

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        std::perror("spiral-bench-launch: exec");
        _exit(127);
    }
    const bool mapped = waitForMap(x, std::chrono::seconds(20));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpuMs = mapped ? cpuMilliseconds(child) : 0;
    int status = 0;
    if (mapped) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        const std::string proc = "/proc/" + std::to_string(child);
        std::printf("%.2f %.2f %ld %ld\n", ms, cpuMs, procKilobytes(proc + "/status", "VmRSS"),
                    procKilobytes(proc + "/smaps_rollup", "Pss"));
    }
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    xcb_disconnect(x);
    if (!mapped)
        std::fputs("spiral-bench-launch: no window was mapped\n", stderr);
    return mapped ? 0 : 1;
}
