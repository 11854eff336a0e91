#pragma once

#include <functional>

namespace plat {

// The threads that paint parts of one draw at once, made once for the run and never ending, so
// that no draw starts a thread: work(0) to work(count - 1) at once on those threads and the
// calling one, each taking the next piece as it ends one; returns when all ended.
void runTogether(int count, const std::function<void(int)> &work);

} // namespace plat
