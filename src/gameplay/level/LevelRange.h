#pragma once

namespace brelloq {

// The levels run from 1 to 499; the saved level wraps to the first after the last.
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 499;

}  // namespace brelloq
