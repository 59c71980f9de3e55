// SPDX-License-Identifier: Apache-2.0
#include "tools/report/report_drawing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tools/lib/tuning_library.h"

extern char** environ;

namespace velsora::tools {

namespace {

bool is_executable_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string report_script(const std::string& name) {
    return program_directory() + "/" VELSORA_DATADIR_FROM_BINDIR "/velsora-inspect/report/" + name;
}

std::string python_with_matplotlib() {
    const char* path = std::getenv("PATH");
    std::istringstream entries(path ? path : "");
    std::string dir;
    while (std::getline(entries, dir, ':')) {
        // A relative entry would run whatever python3 the current directory holds.
        if (!dir.starts_with("/")) continue;
        const std::string python = dir + "/python3";
        if (!is_executable_file(python)) continue;
        const run_result probe = run_program({python, "-c", "import matplotlib"}, true);
        if (probe.failure.empty() && probe.status == 0) return python;
    }
    return {};
}

run_result run_program(const std::vector<std::string>& argv, bool quiet) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    const int error = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return {0, "cannot start " + argv[0] + ": " + std::strerror(error)};

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return {0, "cannot wait for " + argv[0] + ": " + std::strerror(errno)};
    }
    if (WIFEXITED(status)) return {WEXITSTATUS(status), ""};
    if (WIFSIGNALED(status))
        return {0, argv[0] + " was killed by signal " + std::to_string(WTERMSIG(status))};
    return {0, argv[0] + " ended abnormally"};
}

}  // namespace velsora::tools
