#include <gtest/gtest.h>

// After the test framework: Xlib defines macros (None, Bool) that clash with it.
#include <X11/Xlib.h>

// The framework leaves X errors to Xlib's default handler (which ends the
// process) unless it runs as a stand-alone application. On a virtual display
// without a window manager some of the window-manager atoms it uses do not
// exist, and setting window properties with them fails harmlessly; a real
// desktop has them. These tests ignore such errors.
namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

struct VirtualDisplayEnvironment : ::testing::Environment
{
    void SetUp() override { XSetErrorHandler (ignoreXError); }
};

[[maybe_unused]] auto* const environment =
    ::testing::AddGlobalTestEnvironment (new VirtualDisplayEnvironment);
} // namespace
