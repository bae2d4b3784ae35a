/*
 * Polls stdout without waiting: true only when a write can go through now.
 */
#include "engine/platform/TStandardOutput.h"

#include <cstdio>
#include <poll.h>

bool TStandardOutput::TakesAPieceNow()
{
    pollfd output = {};
    output.fd = fileno(stdout);
    output.events = POLLOUT;
    return poll(&output, 1, 0) == 1 && (output.revents & POLLOUT) != 0;
}
