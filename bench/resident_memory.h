// The resident memory of a process, from /proc.
#pragma once

#include <fstream>
#include <string>
#include <sys/types.h>

// In KiB; -1 when the process is gone or /proc cannot be read.
inline long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}
