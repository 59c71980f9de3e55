// SPDX-License-Identifier: Apache-2.0
#include "tools/report/report_drawing.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/lib/tuning_library.h"

// Finds a python3 that can import matplotlib and runs programs under a time limit, each in its own
// process group. Signals are blocked rather than handled: run_program waits for SIGCHLD and the
// stopping signals with sigtimedwait, so a stop arrives as a return value and becomes an
// interruption exception at a known point. held_signals must therefore be alive around the calls,
// or a signal between two runs ends the tool without unwinding. Both the probe and the drawing go
// through run_program, and what_went_wrong turns its result into words.
extern char** environ;

namespace velsora::tools {

namespace {

constexpr std::size_t ERRORS_KEPT = 64 << 10;

/* SIGINT, SIGTERM and SIGHUP, less those the tool was started to ignore (nohup, a background job). */
sigset_t stopping_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        // A null new action makes sigaction only report the current one. An ignored signal stays
        // out of the set, so it is neither blocked, waited for nor reset to its default in the
        // child.
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) sigaddset(&set, signal);
    }
    return set;
}

bool is_executable_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string file_end(const std::string& path) {
    // Opened at its end, so tellg gives the size. Of a file of 100000 bytes, 65536 are kept and
    // reading starts at 34464; a shorter file is read whole from 0.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
    const std::streamoff kept = std::min<std::streamoff>(size, ERRORS_KEPT);
    std::string text(static_cast<std::size_t>(kept), '\0');
    file.seekg(size - kept);
    file.read(text.data(), kept);
    return text;
}

/* What Python prints when an allocation or the mapping of an extension module fails. */
bool says_out_of_memory(const std::string& errors) {
    for (const char* sign :
         {"MemoryError", "Cannot allocate memory", "failed to map segment", "out of memory"}) {
        if (errors.find(sign) != std::string::npos) return true;
    }
    return false;
}

std::string seconds(std::chrono::milliseconds limit) {
    std::ostringstream text;
    text << static_cast<double>(limit.count()) / 1000.0 << " s";
    return text.str();
}

/* Ends the group of a child that may still run and reaps the child. */
int end_group(pid_t child) {
    // The negative id addresses the whole group. A child that has already exited is unaffected by
    // SIGKILL and still yields its own exit status below, which is why the normal end can use this
    // function too.
    kill(-child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

class spawn_setup {
public:
    spawn_setup(const std::string& errors_file, bool quiet) {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (quiet) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_file.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A group of its own, so that the limit ends the program's own children too; the signals the tool
        // holds run as usual in it.
        sigset_t none;
        sigemptyset(&none);
        const sigset_t defaults = stopping_signals();
        // Group 0 means a new group whose id is the child's pid; end_group depends on that when it
        // kills by -child.
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // The three attributes above take effect only through their flags here.
        posix_spawnattr_setflags(&attributes,
                                 POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~spawn_setup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    spawn_setup(const spawn_setup&) = delete;
    spawn_setup& operator=(const spawn_setup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

std::string report_script(const std::string& name) {
    return program_directory() + "/" VELSORA_DATADIR_FROM_BINDIR "/velsora-inspect/report/" + name;
}

interruption::interruption(int signal)
    : tool_error(std::string("interrupted by SIG") + sigabbrev_np(signal)), signal_(signal) {}

held_signals::held_signals() {
    const sigset_t set = stopping_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

held_signals::~held_signals() {
    // Unblocking delivers a signal that is still pending. One already taken by sigtimedwait is no
    // longer pending and must be raised again by whoever catches the interruption.
    const sigset_t set = stopping_signals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void held_signals::check() const {
    const sigset_t set = stopping_signals();
    // A zero timeout makes this a poll: with nothing pending sigtimedwait returns -1 at once and
    // check returns quietly.
    const timespec now{0, 0};
    const int signal = sigtimedwait(&set, nullptr, &now);
    if (signal > 0) throw interruption(signal);
}

run_result run_program(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                       const std::string& errors_file, bool quiet) {
    std::vector<char*> args;
    // The pointers refer into argv's strings, which stay unchanged until the spawn. posix_spawn
    // wants char* for historical C reasons but does not write through them.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // SIGCHLD held too, so that sigtimedwait wakes when the child ends.
    sigset_t waited = stopping_signals();
    sigaddset(&waited, SIGCHLD);
    sigset_t before;
    // The earlier mask is kept and restored on every way out below. Under held_signals the
    // stopping signals thus remain blocked afterwards.
    pthread_sigmask(SIG_BLOCK, &waited, &before);
    pid_t child = 0;
    int error = 0;
    {
        const spawn_setup setup(errors_file, quiet);
        error = posix_spawn(&child, args[0], &setup.actions, &setup.attributes, args.data(), environ);
    }
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (error != 0) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        throw tool_error("cannot start " + argv[0] + ": " + std::strerror(error));
    }

    const auto deadline = std::chrono::steady_clock::now() + limit;
    run_result result;
    int status = 0;
    for (;;) {
        // WNOWAIT: the ended child stays a zombie, so that its group id is still its own when the group is
        // ended.
        siginfo_t ended{};
        // With WNOHANG, waitid also returns 0 when the child is still running, and si_pid then
        // stays 0. Comparing it with the child's pid tells the two cases apart.
        if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == child) {
            // Children the program left behind in its group are killed here as well, even after a
            // normal exit.
            status = end_group(child);
            break;
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds(0)) {
            end_group(child);
            result.how = run_result::end::too_slow;
            break;
        }
        // Waits at most 200 ms at a time, so the child's state and the deadline are looked at
        // again even if no signal comes. With 1.25 s left the timeout is 0 s and 200000000 ns;
        // with 50 ms left it is 50000000 ns.
        const auto wait = std::min<std::chrono::nanoseconds>(left, std::chrono::milliseconds(200));
        const timespec timeout{static_cast<time_t>(wait.count() / 1000000000),
                               static_cast<long>(wait.count() % 1000000000)};
        // SIGCHLD, a timeout and EINTR all fall through to the next pass, where waitid decides
        // whether the child ended.
        const int signal = sigtimedwait(&waited, nullptr, &timeout);
        if (signal == SIGINT || signal == SIGTERM || signal == SIGHUP) {
            end_group(child);
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
            throw interruption(signal);
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);

    // Read after the group was ended, so its members no longer add to the file.
    result.errors = file_end(errors_file);
    // On the time limit the local status was never filled in and must not be decoded.
    if (result.how == run_result::end::too_slow) return result;
    if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
        // The text counts only beside a failing status: a program that prints such a warning and
        // exits 0 is a success.
        if (result.status != 0 && says_out_of_memory(result.errors))
            result.how = run_result::end::out_of_memory;
    } else {
        result.how = run_result::end::killed;
        result.status = WTERMSIG(status);
    }
    return result;
}

std::string what_went_wrong(const run_result& result, std::chrono::milliseconds limit) {
    switch (result.how) {
        case run_result::end::too_slow:
            return "took more than " + seconds(limit) + " and was stopped";
        case run_result::end::out_of_memory:
            return "ran out of memory (the machine's, or the limit of ulimit -v)";
        case run_result::end::killed:
            // Here status holds a signal number, so 9 reads "was killed by SIGKILL" with the
            // remark about memory.
            return std::string("was killed by SIG") + sigabbrev_np(result.status) +
                   (result.status == SIGKILL ? " (as the kernel ends a program when memory runs out)" : "");
        case run_result::end::exited:
            break;
    }
    return "exited with status " + std::to_string(result.status);
}

std::string python_with_matplotlib(std::chrono::milliseconds limit, const std::string& errors_file) {
    const char* path = std::getenv("PATH");
    // An unset PATH counts as an empty one: the loop does not run and the exception says there is
    // no python3.
    std::istringstream entries(path ? path : "");
    std::string dir;
    std::string tried;
    while (std::getline(entries, dir, ':')) {
        // A relative entry would run whatever python3 the current directory holds.
        if (!dir.starts_with("/")) continue;
        const std::string python = dir + "/python3";
        if (!is_executable_file(python)) continue;
        // The limit holds for each candidate on its own, so several slow ones add up. The errors
        // file is truncated at each start and therefore holds only the latest probe's output.
        const run_result probe =
            run_program({python, "-I", "-B", "-c", "import matplotlib"}, limit, errors_file, true);
        if (probe.how == run_result::end::exited && probe.status == 0) return python;
        const bool missing = probe.errors.find("No module named 'matplotlib'") != std::string::npos;
        // Each entry begins with "; ", and substr(2) drops the first of them when the message is
        // put together.
        tried += "; " + python +
                 (missing ? " has no matplotlib" : ": importing matplotlib " + what_went_wrong(probe, limit));
    }
    throw tool_error(
        "the report is drawn with matplotlib, and no python3 on PATH has it (Debian: "
        "python3-matplotlib)" +
        (tried.empty() ? std::string(": there is no python3 on PATH") : ": " + tried.substr(2)));
}

}  // namespace velsora::tools
