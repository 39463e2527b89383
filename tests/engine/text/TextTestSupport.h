#pragma once
// Fonts for the text tests: Debian's CJK face (a collection, face 0 is used) and a Latin one.
#include <string>

namespace texttest {

inline const std::string kCJKFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline const std::string kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace texttest
