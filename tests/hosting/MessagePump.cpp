#include "MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// Defined in the framework's Linux message loop; declared in no header.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

void dispatchMessagesUntil (const std::function<bool()>& done)
{
    while (!done())
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

void dispatchMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    dispatchMessagesUntil ([end] { return juce::Time::getMillisecondCounter() >= end; });
}
