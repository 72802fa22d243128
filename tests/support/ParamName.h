#pragma once
// Names the cases of a parameterised test by the `name` field of their parameter,
// so that each case's name says what it shows.

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

struct ParamName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace testsupport
