#pragma once

#include <utility>

// What an LV2 host tells a plug-in instance that the framework's LV2 wrapper
// does not pass on: which sidechain ports it connected, and that it activated
// the instance again. The plug-in's LV2 entry point talks to the processor
// through this; other formats never use it.
class HostLink
{
public:
    // `port` 0 is the sidechain's left input, 1 its right. A host may call
    // this from its audio thread (LV2's connect_port), so it only stores.
    virtual void setSidechainPortConnected (int port, bool connected) noexcept = 0;

    // The host activated the instance after deactivating it: everything with
    // a history starts again from silence, as after the host's prepare. Never
    // called while audio is processed; allocates nothing.
    virtual void restartFromSilence() noexcept = 0;

    // A processor made for an LV2 host offers its link here while it is being
    // created; the entry point takes it right after the framework has created
    // the instance, on the same thread.
    static void offer (HostLink* link) noexcept { newest() = link; }
    static HostLink* take() noexcept { return std::exchange (newest(), nullptr); }
    static void withdraw (const HostLink* link) noexcept
    {
        if (newest() == link)
            newest() = nullptr;
    }

protected:
    ~HostLink() = default;

private:
    static HostLink*& newest() noexcept
    {
        static thread_local HostLink* link = nullptr;
        return link;
    }
};
