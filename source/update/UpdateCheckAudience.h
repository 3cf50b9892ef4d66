#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>
#include <vector>

// The windows waiting for the answer of the one check in flight. A window
// that asks while a check runs joins it instead of starting another; when the
// check ends it closes its audience, and the answer goes to every window
// still open then. Joining happens on the message thread; closing on the
// check's thread, which passes the weak references back to the message
// thread to be used there.
class UpdateCheckAudience
{
public:
    using Target = juce::Component::SafePointer<juce::Component>;

    // Message thread. False once the check has closed its audience.
    bool join (juce::Component* target);
    bool isOpen() const;

    // Check's thread, once: nobody joins after this.
    std::vector<Target> close();

private:
    mutable std::mutex mutex;
    bool closed = false;
    std::vector<Target> targets;
};
