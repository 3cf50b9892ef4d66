#include <gtest/gtest.h>

#include <dlfcn.h>

// After the test framework: Xlib defines macros (None, Bool) that clash with it.
#include <X11/Xlib.h>

// Dialogs are windows of their own. On a virtual display without a window
// manager some window-manager atoms the framework uses for them do not exist,
// and Xlib's default error handler ends the process over such a harmless
// failure; a real desktop has the atoms. These tests ignore X errors. The
// framework loads Xlib at run time, so the handler is found the same way.
namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

struct IgnoreXErrors : ::testing::Environment
{
    void SetUp() override
    {
        if (auto* xlib = ::dlopen ("libX11.so.6", RTLD_NOW))
            if (auto* symbol = ::dlsym (xlib, "XSetErrorHandler"))
                reinterpret_cast<decltype (&XSetErrorHandler)> (symbol) (ignoreXError);
    }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new IgnoreXErrors);
} // namespace
