/*
 * Keeps at most one info window per holder and closes it in two steps. close hides the window and
 * queues an async update; handleAsyncUpdate destroys it on a later message-loop turn. Because of
 * this, a close started from the window's own close button or panel button never deletes the
 * object still running that callback. While the deletion is queued, getWindow reports no window,
 * so show builds a fresh one.
 */
#include "editor/InfoWindow.h"
#include "platform/Palette.h"
#include "update/ProductVersion.h"
#include "update/UpdateChecker.h"

InfoWindow::InfoWindow()
    : juce::DocumentWindow ("Halvenor", Palette::cream, juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (true);
    setAlwaysOnTop (true);
    setResizable (false, false);
}

void InfoWindow::closeButtonPressed()
{
    if (onClose != nullptr)
        onClose();
}

InfoWindowHolder::~InfoWindowHolder()
{
    // A queued update must not run after the holder is gone; the window itself is destroyed with
    // the member.
    cancelPendingUpdate();
}

void InfoWindowHolder::show (juce::Component& owner)
{
    if (auto* open = getWindow())
    {
        open->toFront (true);
        return;
    }

    // A window closed but not yet destroyed gives way to a fresh one.
    cancelPendingUpdate();
    // Destroys the hidden window right away, because its pending deletion was just cancelled.
    window.reset();

    auto created = std::make_unique<InfoWindow>();
    auto panel = std::make_unique<InfoPanelComponent>();
    auto& panelRef = *panel;
    panel->versionText = productVersion;
    // The panel is captured by reference; the lambda is stored in the panel, so it never outlives
    // it.
    panel->onCheckForUpdates = [&panelRef] { UpdateChecker::checkForUpdates (&panelRef); };
    panel->onClose = [this] { close(); };
    created->onClose = [this] { close(); };
    panel->setSize (InfoWindow::width, InfoWindow::height);
    created->setContentOwned (panel.release(), true);

    // Forces the fixed 460 by 420 outer size before centring, which reads the width and height
    // back.
    created->setBounds (created->getX(), created->getY(), InfoWindow::width, InfoWindow::height);
    created->setLookAndFeel (&owner.getLookAndFeel());
    panelRef.setLookAndFeel (&owner.getLookAndFeel());
    created->centreAroundComponent (&owner, created->getWidth(), created->getHeight());
    created->setVisible (true);
    window = std::move (created);
}

void InfoWindowHolder::close()
{
    if (window != nullptr)
        window->setVisible (false);
    triggerAsyncUpdate();
}

InfoWindow* InfoWindowHolder::getWindow() const noexcept
{
    return window != nullptr && !isUpdatePending() ? window.get() : nullptr;
}

void InfoWindowHolder::handleAsyncUpdate()
{
    window.reset();
}
