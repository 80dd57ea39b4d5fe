// The number of the Failure a step throws, for GoogleTest programs: 0 when it throws none. A
// Failure without a description fails the test, since a client would see an empty message.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "common/failure.h"

namespace torvane::testing {

inline int FailureNumber(const std::function<void()>& step) {
    try {
        step();
    } catch (const Failure& f) {
        EXPECT_FALSE(f.description().empty()) << "failure " << f.number() << " has no description";
        return f.number();
    }
    return 0;
}

}  // namespace torvane::testing
