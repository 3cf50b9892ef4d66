/*
 * Sets or removes an environment variable for the lifetime of the object, then puts back whatever
 * was there before, or removes it again if it was unset. Copying is deleted so that the restore
 * runs only once.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets (or, given nothing, removes) an environment variable while it lives.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* variableName, std::optional<std::string> value)
        : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = old;
        apply (value);
    }
    ~ScopedEnvironmentVariable() { apply (previous); }
    ScopedEnvironmentVariable (const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator= (const ScopedEnvironmentVariable&) = delete;

private:
    void apply (const std::optional<std::string>& value)
    {
        if (value.has_value())
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    // Only the pointer is kept, so the caller's name string must outlive this object.
    const char* name;
    std::optional<std::string> previous;
};
