#pragma once

// Running a part of a test as a user without root's rights, so that file permissions hold
// as they do for a player: the tests often run as root, who reads every file. The part
// runs in a child process (forked), as user and group 65534 when the test runs as root,
// else as the test's own user; what it returns (its failures in words, "" for none) comes
// back to the test.

#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class PlainUser
{
public:
    static constexpr uid_t kNobody = 65534;

    // The user the part runs as.
    static uid_t Id() { return getuid() == 0 ? kNobody : getuid(); }
    static gid_t GroupId() { return getuid() == 0 ? gid_t(kNobody) : getgid(); }

    // Makes path that user's (when the test runs as root), so the part may write there.
    static void Own(const std::string& path)
    {
        if (getuid() == 0)
            (void)!chown(path.c_str(), Id(), GroupId());
    }

    // Runs part as that user; its words, or why it could not run or what killed it.
    static std::string Run(const std::function<std::string()>& part)
    {
        int words[2];
        if (pipe(words) != 0)
            return "no pipe";
        const pid_t child = fork();
        if (child < 0)
            return "no child";
        if (child == 0) {
            close(words[0]);
            std::string told;
            if (getuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                 setresuid(kNobody, kNobody, kNobody) != 0))
                told = std::string("cannot leave root: ") + std::strerror(errno);
            else
                told = part();
            (void)!write(words[1], told.data(), told.size());
            _exit(0);
        }
        close(words[1]);
        std::string told;
        char buffer[512];
        for (ssize_t got; (got = read(words[0], buffer, sizeof(buffer))) != 0;) {
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                break;
            told.append(buffer, size_t(got));
        }
        close(words[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            told += " (the child ended with status " + std::to_string(status) + ")";
        return told;
    }
};
