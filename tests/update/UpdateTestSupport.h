#pragma once

#include "support/MessagePump.h"
#include "update/UpdateCheckRegistry.h"
#include "update/UpdatePopup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Generous bound for a check to end (its own time-out is 5 s); a safety net,
// not a timing requirement.
inline constexpr int checkEndTimeoutMs = 30000;

inline std::vector<UpdatePopup*> popupsIn (juce::Component& owner)
{
    std::vector<UpdatePopup*> popups;
    for (auto* child : owner.getChildren())
        if (auto* popup = dynamic_cast<UpdatePopup*> (child))
            popups.push_back (popup);
    return popups;
}

inline int numModalComponents()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

// Waits for every running check to end, then delivers what they posted.
inline bool finishChecks()
{
    const auto idle = UpdateCheckRegistry::getInstance()->waitUntilIdle (checkEndTimeoutMs);
    dispatchPendingMessages();
    return idle;
}

// A component on the (virtual) desktop, standing in for the editor.
struct DesktopComponent : juce::Component
{
    DesktopComponent (int width = 600, int height = 400)
    {
        setBounds (340, 312, width, height);
        addToDesktop (0);
        setVisible (true);
    }
    ~DesktopComponent() override { UpdatePopup::deleteAllIn (*this); }
};

inline juce::TextButton* findButton (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child);
            button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}
