/*
 * Loads the VST3 shared object directly and reads its plug-in factory the way a host does before
 * creating anything. Vst3Module owns the handle, whether entry succeeded and the factory
 * reference, and its destructor undoes them in reverse order. The test then checks the factory's
 * vendor data and, for both classes, category, names, version and the class identifier that
 * classId builds.
 */
#include "HostedPlugin.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstring>

// What a VST3 host reads from the module's factory before it creates
// anything. The class identifiers are keys in every saved project: they must
// never change from one build to the next.
namespace
{
using Uid = std::array<unsigned char, 16>;

// Packs four characters most significant first, so "ABCD" gives 0x41424344. Casting through
// uint8_t keeps a char above 127 from sign-extending into the higher bytes.
constexpr uint32_t fourCharCode (const char (&code)[5])
{
    return (uint32_t (uint8_t (code[0])) << 24) | (uint32_t (uint8_t (code[1])) << 16) |
           (uint32_t (uint8_t (code[2])) << 8) | uint32_t (uint8_t (code[3]));
}

// The wrapper builds each class identifier from two fixed words and the
// manufacturer and plug-in codes, stored most significant byte first.
Uid classId (uint32_t first, uint32_t second)
{
    const uint32_t words[] = {first, second, fourCharCode ("Trnw"), fourCharCode ("Thlv")};
    Uid uid{};
    // Byte w*4+b takes word w shifted right by 24, 16, 8, then 0, so 0x12345678 becomes bytes
    // 0x12, 0x34, 0x56, 0x78.
    for (size_t w = 0; w < 4; ++w)
        for (size_t b = 0; b < 4; ++b)
            uid[w * 4 + b] = static_cast<unsigned char> (words[w] >> (24 - 8 * b));
    return uid;
}

Uid toUid (const Steinberg::TUID tuid)
{
    Uid uid{};
    // Copying the 16 bytes into a std::array lets EXPECT_EQ compare identifiers.
    std::memcpy (uid.data(), tuid, uid.size());
    return uid;
}

class Vst3Module
{
public:
    Vst3Module()
    {
        const auto path = HostedPlugin::bundlePath() + "/Contents/x86_64-linux/Halvenor.so";
        // RTLD_NOW resolves every symbol at load, so an unresolved one fails here and the test's
        // first assertion shows dlerror's message.
        handle = dlopen (path.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return;
        using Entry = bool (*) (void*);
        using GetFactory = Steinberg::IPluginFactory* (*)();
        auto entry = reinterpret_cast<Entry> (dlsym (handle, "ModuleEntry"));
        auto getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory"));
        // The factory is fetched only after ModuleEntry returns true, and entered records that, so
        // ModuleExit is called only after a successful entry.
        if (entry != nullptr && getFactory != nullptr && entry (handle))
        {
            entered = true;
            factory = getFactory();
        }
    }

    ~Vst3Module()
    {
        // Release the factory before ModuleExit and dlclose, while its code is still mapped.
        if (factory != nullptr)
            factory->release();
        if (entered)
            if (auto exit = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit")))
                exit();
        if (handle != nullptr)
            dlclose (handle);
    }

    // A copy would release the factory and close the handle a second time.
    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;

    void* handle = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* factory = nullptr;
};
} // namespace

TEST (Vst3Factory, ClassIdsComeFromTheMakerAndPluginCodesAndTheClassesDescribeTheProduct)
{
    Vst3Module module;
    ASSERT_NE (module.handle, nullptr) << dlerror();
    ASSERT_NE (module.factory, nullptr);

    Steinberg::PFactoryInfo info{};
    ASSERT_EQ (module.factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "trnw");
    EXPECT_STREQ (info.url, "https://trnw.example");
    EXPECT_STREQ (info.email, "");

    Steinberg::IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ (
        module.factory->queryInterface (Steinberg::IPluginFactory2_iid, reinterpret_cast<void**> (&factory2)),
        Steinberg::kResultOk);
    ASSERT_NE (factory2, nullptr);

    struct ExpectedClass
    {
        const char* category;
        Uid uid;
    };
    // Matched by index: the processor class first, then the controller.
    const ExpectedClass expected[] = {
        {"Audio Module Class", classId (0xABCDEF01, 0x9182FAEB)},
        {"Component Controller Class", classId (0xABCDEF01, 0x1234ABCD)},
    };
    ASSERT_EQ (module.factory->countClasses(), 2);
    for (int i = 0; i < 2; ++i)
    {
        Steinberg::PClassInfo2 classInfo{};
        ASSERT_EQ (factory2->getClassInfo2 (i, &classInfo), Steinberg::kResultOk);
        EXPECT_STREQ (classInfo.category, expected[i].category);
        EXPECT_EQ (toUid (classInfo.cid), expected[i].uid) << "class " << i;
        EXPECT_STREQ (classInfo.name, "Halvenor");
        EXPECT_STREQ (classInfo.vendor, "trnw");
        EXPECT_STREQ (classInfo.version, "1.0.0");
        if (i == 0)
        {
            EXPECT_STREQ (classInfo.subCategories, "Fx|Reverb");
        }
    }
    // queryInterface added its own reference, separate from the one the destructor releases.
    factory2->release();
}
