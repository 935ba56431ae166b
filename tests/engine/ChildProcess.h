#pragma once
// Tests that need another process, or a process without root's rights: a body run in a forked
// child, which reports back what went wrong (empty for success).
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace gptest {

// A child process running body; its report is read by collect(). Children are only ever forked from
// the test's own thread: a fork while another thread holds a lock (the allocator's) can leave the
// child waiting on it for good.
struct Child {
    pid_t pid = -1;
    int report = -1;
    std::string problem;  // why it could not be started
};

inline Child spawn(const std::function<std::string()>& body) {
    int report[2];
    if (pipe(report) != 0) return {.problem = "no pipe"};
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return {.problem = "no fork"};
    }
    if (child == 0) {
        close(report[0]);
        std::string problem = body();
        ssize_t written = write(report[1], problem.data(), problem.size());
        _exit(written == static_cast<ssize_t>(problem.size()) ? 0 : 1);
    }
    close(report[1]);
    return {.pid = child, .report = report[0], .problem = {}};
}

inline std::string collect(const Child& child) {
    if (child.pid < 0) return child.problem;
    std::string problem;
    char buf[256];
    ssize_t got;
    while ((got = read(child.report, buf, sizeof buf)) > 0) problem.append(buf, static_cast<size_t>(got));
    close(child.report);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) problem += " (the child did not finish cleanly)";
    return problem;
}

/// Runs `body` in a child process and returns what it reports: empty for success, else what
/// went wrong (a crash or a lost child says so too).
inline std::string inChild(const std::function<std::string()>& body) {
    return collect(spawn(body));
}

/// Permission bits do not stop root, so a child running as root gives it up first.
inline bool becomeUnprivileged() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
}

}  // namespace gptest
