#pragma once

// What the system says about the threads of this process, for tests that wait on another
// thread's state rather than for a while: which threads there are, their names, and
// whether one sleeps in a given system call. Linux's /proc/self/task.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// The calling thread's id, as /proc/self/task names it.
inline pid_t CurrentThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// The ids of the threads that run now.
inline std::set<pid_t> ThreadIds()
{
    std::set<pid_t> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
        ids.insert(static_cast<pid_t>(std::stol(entry.path().filename().string())));
    return ids;
}

// The thread's name; empty when it has ended.
inline std::string ThreadName(pid_t thread)
{
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Whether the thread sleeps (state S) inside system call number: the system reports the
// call only for a thread that is off the processor in it, and the state tells a sleep
// from a turn the scheduler took away.
inline bool SleepsInSystemCall(pid_t thread, long number)
{
    const std::string task = "/proc/self/task/" + std::to_string(thread);
    std::ifstream call(task + "/syscall");
    long current = -1;
    if (!(call >> current) || current != number)
        return false;
    std::ifstream stat(task + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}
