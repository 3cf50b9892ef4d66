#pragma once

#include "gui/EditorProbe.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Finding and answering the preset dialogs the way a user would, without a
// modal loop: the dialogs are windows on the desktop, a button press goes
// through the message loop.
namespace PresetGui
{
// The alert windows on the desktop that are showing.
inline std::vector<juce::AlertWindow*> openAlerts()
{
    std::vector<juce::AlertWindow*> alerts;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            if (alert->isVisible())
                alerts.push_back (alert);
    return alerts;
}

// The one open alert window (a test failure if there is not exactly one).
inline juce::AlertWindow* theAlert()
{
    const auto alerts = openAlerts();
    EXPECT_EQ (alerts.size(), 1u);
    return alerts.size() == 1 ? alerts.front() : nullptr;
}

// The window's message (its accessible description is "title. message").
inline juce::String messageOf (const juce::AlertWindow& alert)
{
    return alert.getDescription().fromFirstOccurrenceOf (alert.getName() + ". ", false, false);
}

inline std::vector<std::string> buttonsOf (const juce::AlertWindow& alert)
{
    std::vector<std::string> texts;
    for (auto* child : alert.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            texts.push_back (button->getButtonText().toStdString());
    return texts;
}

// Runs the message loop until `done` holds, for at most about a second.
inline bool pumpUntil (const std::function<bool()>& done)
{
    for (int i = 0; i < 100 && !done(); ++i)
        pumpMessages (10);
    return done();
}

// Presses one of the window's buttons and lets the answer arrive.
inline void press (juce::AlertWindow* alert, const juce::String& buttonText)
{
    ASSERT_NE (alert, nullptr);
    const juce::Component::SafePointer<juce::AlertWindow> window (alert);
    alert->triggerButtonClick (buttonText);
    EXPECT_TRUE (pumpUntil ([&] { return window == nullptr || !window->isVisible(); }));
    pumpMessages (5);
}
} // namespace PresetGui
