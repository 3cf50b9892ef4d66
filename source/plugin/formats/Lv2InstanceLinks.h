#pragma once

#include "plugin/formats/HostLink.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The processor behind each LV2 instance handle this module gave out. The
// handle must stay the framework's own (its editor reaches the instance
// through it), so the entry point looks the processor up by handle.
//
// Lookups come from connect_port, which hosts call on their audio thread, so
// they take no lock: records are only ever added to the front of a list and
// reused, never freed while the module is loaded. Adding and releasing
// happen at instantiate and cleanup, which LV2 keeps off the audio thread.
class Lv2InstanceLinks
{
public:
    void add (const void* handle, HostLink* link)
    {
        const std::lock_guard<std::mutex> lock (writers);
        auto* record = findRecord (nullptr);
        if (record == nullptr)
        {
            records.push_back (std::make_unique<Record>());
            record = records.back().get();
            record->next = head.load (std::memory_order_relaxed);
            // Published once complete, so a reader never sees half a record.
            head.store (record, std::memory_order_release);
        }
        record->link.store (link, std::memory_order_relaxed);
        record->handle.store (handle, std::memory_order_release);
    }

    void remove (const void* handle)
    {
        const std::lock_guard<std::mutex> lock (writers);
        if (auto* record = findRecord (handle))
        {
            record->handle.store (nullptr, std::memory_order_release);
            record->link.store (nullptr, std::memory_order_relaxed);
        }
    }

    // The link of this handle, or null for a handle this module does not know.
    HostLink* find (const void* handle) const noexcept
    {
        if (handle == nullptr)
            return nullptr;
        const auto* record = findRecord (handle);
        return record != nullptr ? record->link.load (std::memory_order_relaxed) : nullptr;
    }

private:
    struct Record
    {
        std::atomic<const void*> handle{nullptr};
        std::atomic<HostLink*> link{nullptr};
        Record* next = nullptr; // fixed before the record is published
    };

    Record* findRecord (const void* handle) const noexcept
    {
        for (auto* record = head.load (std::memory_order_acquire); record != nullptr; record = record->next)
            if (record->handle.load (std::memory_order_acquire) == handle)
                return record;
        return nullptr;
    }

    std::mutex writers;
    std::vector<std::unique_ptr<Record>> records; // writers only
    std::atomic<Record*> head{nullptr};
};
