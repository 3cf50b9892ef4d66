#pragma once

#include <string_view>

// Release numbers are dot-separated integers ("1.0.0", "1.0.10", "2").
// Each part reads like a C integer prefix: leading white space and a sign are
// allowed, a part without leading digits reads as 0, and whatever follows the
// digits is ignored, so "1.1-beta" reads as 1.1 and "1.0.0-rc1" as 1.0.0.
// Consecutive dots give empty parts (0), and missing trailing parts count as
// 0, so "1.0" and "1.0.0" name the same release. Parts compare as whole
// numbers of any length: 1.0.10 is later than 1.0.9.
bool isNewerVersion (std::string_view remote, std::string_view local);
