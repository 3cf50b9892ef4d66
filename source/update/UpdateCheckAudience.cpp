/*
 * One mutex guards the closed flag and the waiting targets, so message-thread joins and the
 * check's single close never interleave.
 */
#include "update/UpdateCheckAudience.h"

bool UpdateCheckAudience::join (juce::Component* target)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (closed)
        return false;
    if (target != nullptr)
        targets.emplace_back (target);
    return true;
}

bool UpdateCheckAudience::isOpen() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return !closed;
}

std::vector<UpdateCheckAudience::Target> UpdateCheckAudience::close()
{
    const std::lock_guard<std::mutex> lock (mutex);
    closed = true;
    std::vector<Target> waiting;
    // Swapping empties the list, so a later close returns nothing.
    waiting.swap (targets);
    return waiting;
}
